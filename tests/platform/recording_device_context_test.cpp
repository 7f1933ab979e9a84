// The recording surface: the state rules of the old device contexts and its fixed metrics.
#include <gtest/gtest.h>

#include "tests/support/recording_device_context.h"

namespace quelt {
namespace {

using Op = RecordingDeviceContext::Op;

// Two saves are nested with a colour change after each, so every restore has something to undo:
// the first brings back colour 1, 2, 3 and the font, the second the defaults.
TEST(RecordingDeviceContext, SaveAndRestoreBringBackTheWholeState) {
    RecordingDeviceContext dc;
    FontDesc font;
    font.faceName = "Liberation Sans";
    font.height = -20;
    // SaveDC returns the new depth, counted from 1; the second save below gives 2.
    EXPECT_EQ(dc.SaveDC(), 1);
    dc.SetTextColor(MakeColour(1, 2, 3));
    dc.SetBkColor(MakeColour(4, 5, 6));
    dc.SetTextAlign(TextAlign::Right);
    dc.SelectFont(font);
    dc.SelectPen(Pen{PenStyle::DashDot, 1, MakeColour(7, 8, 9)});
    dc.SetMapMode(MapMode::Twips);
    dc.SetWindowOrg(Point{5, 6});
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetTextColor(MakeColour(9, 9, 9));
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.State().textColour, MakeColour(1, 2, 3));
    EXPECT_EQ(dc.State().font, font);
    EXPECT_TRUE(dc.RestoreDC(-1));
    const DeviceState& s = dc.State();
    EXPECT_EQ(s.textColour, MakeColour(0, 0, 0));
    EXPECT_EQ(s.bkColour, MakeColour(255, 255, 255));
    EXPECT_EQ(s.align, TextAlign::Left);
    EXPECT_FALSE(s.font.has_value());
    EXPECT_EQ(s.pen, Pen{});
    EXPECT_EQ(s.mapMode, MapMode::Text);
    EXPECT_EQ(s.windowOrg, (Point{0, 0}));
    // Both saves are used up by now, so a further restore must report failure.
    EXPECT_FALSE(dc.RestoreDC(-1)) << "nothing left to restore";
}

TEST(RecordingDeviceContext, RestoringAnOlderLevelDropsTheLaterOnes) {
    RecordingDeviceContext dc;
    int first = dc.SaveDC();
    dc.SetTextColor(MakeColour(1, 0, 0));
    dc.SaveDC();
    dc.SetTextColor(MakeColour(2, 0, 0));
    dc.SaveDC();
    // A positive argument names a level, here 1, and -1 elsewhere means the latest. Going back to
    // level 1 also discards levels 2 and 3, which is why the depth ends at 0.
    EXPECT_TRUE(dc.RestoreDC(first));
    EXPECT_EQ(dc.State().textColour, MakeColour(0, 0, 0));
    EXPECT_EQ(dc.Depth(), 0);
}

TEST(RecordingDeviceContext, SettersReturnThePreviousValue) {
    RecordingDeviceContext dc;
    EXPECT_EQ(dc.SetTextColor(MakeColour(1, 1, 1)), MakeColour(0, 0, 0));
    EXPECT_EQ(dc.SetTextColor(MakeColour(2, 2, 2)), MakeColour(1, 1, 1));
    EXPECT_EQ(dc.SetTextAlign(TextAlign::Right), TextAlign::Left);
    FontDesc font;
    font.height = -10;
    // No font was selected before, so the previous value is empty. Passing nullopt deselects the
    // font and returns the one just set.
    EXPECT_FALSE(dc.SelectFont(font).has_value());
    EXPECT_EQ(dc.SelectFont(std::nullopt), font);
}

// `charX` holds the left edge of every character, tabs included. `width` is measured from `x` and
// not from 0.
struct TabbedCase {
    const char* name;
    int x;
    std::string text;
    int tabWidth;
    int tabOrigin;
    std::vector<int> charX;
    int width;
};

class TabbedTextOut : public ::testing::TestWithParam<TabbedCase> {};

TEST_P(TabbedTextOut, TabsAdvanceToTheNextMultipleFromTheOrigin) {
    const TabbedCase& c = GetParam();
    RecordingDeviceContext dc;  // characters 8 wide
    Size size = dc.TabbedTextOut(c.x, 0, c.text, c.tabWidth, c.tabOrigin);
    ASSERT_EQ(dc.Texts().size(), 1u);
    EXPECT_EQ(dc.Texts()[0].charX, c.charX);
    EXPECT_EQ(size.cx, c.width);
    EXPECT_EQ(size.cy, 16);
}

// In the first case "a" ends at 8, the next multiple of 32 is 32, and "b" ends at 40. In the
// second the tab begins at 32, already a stop, so it moves on to 64. In the third, stops count
// from 44: 44 + 32 = 76, and the width is 84 - 44 = 40.
INSTANTIATE_TEST_SUITE_P(
    Tabs, TabbedTextOut,
    ::testing::Values(
        TabbedCase{
            "a_tab_after_one_character_goes_to_the_first_stop", 0, "a\tb", 32, 0, {0, 8, 32}, 40},
        TabbedCase{"a_tab_at_a_stop_goes_to_the_next_one",
                   0,
                   "abcd\tx",
                   32,
                   0,
                   {0, 8, 16, 24, 32, 64},
                   72},
        TabbedCase{"stops_are_measured_from_the_origin_not_from_zero",
                   44,
                   "a\tb",
                   32,
                   44,
                   {44, 52, 76},
                   40},
        TabbedCase{"two_tabs_in_a_row", 0, "\t\tx", 16, 0, {0, 16, 32}, 40},
        TabbedCase{"no_tab_width_means_eight_characters", 0, "a\tb", 0, 0, {0, 8, 64}, 72}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordingDeviceContext, RightAlignedTextEndsAtX) {
    RecordingDeviceContext dc;
    dc.SetTextAlign(TextAlign::Right);
    dc.TextOut(36, 0, "123");
    // Three characters of 8 take 24, so the text starts at 36 - 24 = 12 and its last character
    // ends at 36.
    EXPECT_EQ(dc.Texts()[0].charX, (std::vector<int>{12, 20, 28}));
}

TEST(RecordingDeviceContext, MetricsFollowTheSelectedFontAndTheTwipsMapping) {
    RecordingMetrics m;
    m.externalLeading = 2;
    RecordingDeviceContext dc(m);
    TextMetrics tm;
    ASSERT_TRUE(dc.GetTextMetrics(tm));
    EXPECT_EQ(tm.height, 16);
    EXPECT_EQ(tm.externalLeading, 2);
    EXPECT_EQ(tm.aveCharWidth, 8);
    EXPECT_EQ(dc.GetTextExtent("000").cx, 24);
    FontDesc font;
    font.height = -200;
    dc.SetMapMode(MapMode::Twips);
    dc.SelectFont(font);
    ASSERT_TRUE(dc.GetTextMetrics(tm));
    EXPECT_EQ(tm.height, 200);
    // An inch has 1440 twips, so 2 pixels at 96 per inch are 2 * 1440 / 96 = 30. The font height
    // of 200 is already in twips and is not converted.
    EXPECT_EQ(tm.externalLeading, 30) << "2 pixels at 96 per inch in twips";
}

TEST(RecordingDeviceContext, DeviceToLogicalUnderTheTwipsMappingGrowsUpward) {
    RecordingMetrics m;
    m.dpi = 300;
    RecordingDeviceContext dc(m);
    Point p{600, 3000};
    dc.DPtoLP(&p, 1);
    EXPECT_EQ(p, (Point{600, 3000})) << "pixels are the logical units at first";
    dc.SetMapMode(MapMode::Twips);
    Point q{600, 3000};
    dc.DPtoLP(&q, 1);
    // At 300 pixels per inch a pixel is 4.8 twips: 600 gives 2880 and 3000 gives 14400, negated
    // because y grows upward.
    EXPECT_EQ(q, (Point{2880, -14400}));
}

TEST(RecordingDeviceContext, DrawTextWrapsAtBlanksAndReportsTheHeight) {
    RecordingDeviceContext dc;  // 8 wide, 16 high
    Rect rect{0, 0, 80, 0};     // ten characters
    int height = dc.DrawText("one two three four", rect, dt::WordBreak | dt::NoClip);
    // "one two" has 7 characters and " three" would make 13, so the line breaks there. "three
    // four" is exactly 10 and still fits. Two lines of 16 give the height 32.
    EXPECT_EQ(dc.Texts()[0].wrapped, (std::vector<std::string>{"one two", "three four"}));
    EXPECT_EQ(height, 32);
    dc.SetMapMode(MapMode::Twips);
    Rect twips{0, 0, 1200, 0};
    // One line of 16 pixels is 16 * 15 = 240 twips.
    EXPECT_EQ(dc.DrawText("x", twips, dt::NoPrefix), -240) << "downward is negative";
    Rect tabs{0, 0, 800, 0};
    dc.SetMapMode(MapMode::Text);
    dc.DrawText("a\tb", tabs, dt::ExpandTabs);
    // The tab is replaced by blanks up to column 8, which after one letter makes seven.
    EXPECT_EQ(dc.Texts().back().wrapped, (std::vector<std::string>{"a       b"}));
}

TEST(RecordingDeviceContext, LinesRecordTheirStartAndPen) {
    RecordingDeviceContext dc;
    dc.SelectPen(Pen{PenStyle::DashDot, 1, MakeColour(1, 2, 3)});
    dc.MoveTo(0, 24);
    dc.LineTo(100, 24);
    ASSERT_EQ(dc.Lines().size(), 1u);
    EXPECT_EQ(dc.Lines()[0].from, (Point{0, 24}));
    EXPECT_EQ(dc.Lines()[0].x, 100);
    // The line keeps the state it was drawn with, so the pen can be checked from the record.
    EXPECT_EQ(dc.Lines()[0].state.pen.style, PenStyle::DashDot);
}

// Each axis is put in order on its own: left 10 and right 0 change places, as do top 20 and bottom
// 5. A rectangle already in order comes back unchanged.
TEST(Rect, NormalizedPutsTheSmallerCoordinatesFirst) {
    EXPECT_EQ((Rect{10, 20, 0, 5}.Normalized()), (Rect{0, 5, 10, 20}));
    EXPECT_EQ((Rect{0, 5, 10, 20}.Normalized()), (Rect{0, 5, 10, 20}));
}

}  // namespace
}  // namespace quelt
