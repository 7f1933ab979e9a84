// What the summary window stores and draws, read back from a recording surface.
#include "view_fixture.h"

namespace quelt::testing {
namespace {

using Op = RecordingDeviceContext::Op;
using Record = RecordingDeviceContext::Record;

// A summary window measured and sized without being shown on a screen. Show puts lines in the
// document and tells the window; Paint returns the surface whose records the tests read. The
// window is given a pointer to options, so a test can change them after construction and before
// the paint.
struct SummaryFixture {
    OptionClass options;
    ScriptedDesktop desktop;
    SummaryDocument document;
    // Declared last so that it is destroyed first, while the options, desktop and document it was
    // given still exist.
    queltTextWindow window{&options, desktop};

    SummaryFixture() {
        window.ShowDocument(&document);
        // Turns an error reported by the scripted desktop into a failure of the running test.
        desktop.onError = [](const std::string& e) { ADD_FAILURE() << "desktop: " << e; };
        desktop.SetWindowColours(kWindowText, kWindow);
        RecordingDeviceContext measure;  // rows of 16, characters 8 wide
        window.RecomputeMetrics(measure);
        // At 16 by 8 pixels a character, this page holds 20 rows of 80 columns.
        window.GetScroller().SetPageSize(640, 320);
    }
    // The lines are in, as a match run leaves them.
    void Show(std::vector<std::string> lines) {
        document.lines = std::move(lines);
        // Replacing the vector alone leaves the scroll range as it was; this call brings it up to
        // date.
        window.LinesChanged();
    }
    static std::vector<std::string> Numbered(int count) {
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i) lines.push_back("line " + std::to_string(i));
        return lines;
    }
    std::unique_ptr<RecordingDeviceContext> Paint(Rect rect = {0, 0, 640, 320}) {
        auto dc = std::make_unique<RecordingDeviceContext>();
        window.Paint(*dc, true, rect);
        return dc;
    }
};

TEST(SummaryWindow, AnEmptySummaryPaintsNothingAndHasNoLines) {
    SummaryFixture f;
    auto dc = f.Paint();
    EXPECT_TRUE(dc->Records().empty());
    // A marker that shows a failed GetLine leaves the caller's string alone.
    std::string text = "untouched";
    EXPECT_EQ(f.window.GetLine(0, text), -1);
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(f.window.lastIndex, -1);
}

TEST(SummaryWindow, EachLineIsDrawnInItsRowInTheSystemColoursWhateverTheLineColours) {
    SummaryFixture f;
    // Four colours that differ from the system ones, so a line drawn in one of them would fail the
    // comparison below.
    f.options.LineColour = {MakeColour(1, 1, 1), MakeColour(2, 2, 2), MakeColour(3, 3, 3),
                            MakeColour(4, 4, 4)};
    f.Show({"first", "second", "third"});
    EXPECT_EQ(f.window.GetScroller().YRange, 2) << "the third line can reach the top row";
    EXPECT_EQ(f.window.GetScroller().XRange, 255);
    auto dc = f.Paint();
    std::vector<Record> texts = dc->Texts();
    ASSERT_EQ(texts.size(), 3u);
    const char* expected[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[i].text, expected[i]);
        EXPECT_EQ(texts[i].x, 0);
        EXPECT_EQ(texts[i].y, 16 * i);
        EXPECT_EQ(texts[i].state.textColour, kWindowText);
        EXPECT_EQ(texts[i].state.bkColour, kWindow);
    }
    EXPECT_TRUE(dc->Lines().empty());
    EXPECT_EQ(dc->Depth(), 0);
    EXPECT_EQ(f.window.lastIndex, 2);
}

TEST(SummaryWindow, MoreLinesThanSixteenBitsCountStillShowAtTheEnd) {
    SummaryFixture f;
    // 40000 is above 32767, the largest signed 16-bit value, so a line count or index kept in 16
    // bits would go wrong here.
    f.Show(f.Numbered(40000));
    EXPECT_EQ(f.window.GetScroller().YRange, 39999);
    f.window.GetScroller().ScrollTo(0, 39999);
    // Read after the scroll, since the update area and the recorded positions are in document
    // coordinates. The view now starts at 16 * 39999, so only the last line is left to draw.
    Point origin = f.window.GetScroller().Origin();
    auto dc = f.Paint(Rect{0, origin.y, 640, origin.y + 320});
    std::vector<Record> texts = dc->Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "line 39999");
    EXPECT_EQ(texts[0].y, 16 * 39999);
    EXPECT_EQ(f.window.lastIndex, 39999);
}

TEST(SummaryWindow, EmptiedLinesShowNothingButKeepTheScrollRanges) {
    SummaryFixture f;
    f.Show(f.Numbered(30));
    // Done without LinesChanged on purpose: the window reads its line count from the document at
    // once, but the range still says 29.
    f.document.lines.clear();
    EXPECT_EQ(f.window.LineCount(), 0);
    EXPECT_EQ(f.window.GetScroller().YRange, 29);
    EXPECT_TRUE(f.Paint()->Records().empty());
    f.window.LinesChanged();
    EXPECT_EQ(f.window.GetScroller().YRange, 29) << "no lines: the range stays";
    f.Show({"again"});
    EXPECT_EQ(f.window.GetScroller().YRange, 0);
}

TEST(SummaryWindow, WithoutADocumentThereIsNothingToShowOrPrint) {
    SummaryFixture f;
    f.Show({"a"});
    // The document still holds its line, so the zero count below comes from the window having let
    // go of it.
    f.window.ShowDocument(nullptr);
    EXPECT_EQ(f.window.LineCount(), 0);
    EXPECT_TRUE(f.Paint()->Records().empty());
    EXPECT_EQ(f.window.PrintHeaderLine1(), "");
    std::string text = "untouched";
    EXPECT_EQ(f.window.GetLine(0, text), -1);
}

TEST(SummaryWindow, OnlyTheRowsMeetingTheUpdateAreaAreDrawn) {
    SummaryFixture f;
    f.Show(f.Numbered(100));
    // The area runs from pixel 643 to 688. Row 40 covers 640 to 656 and is drawn whole from 640;
    // row 43 starts exactly at 688.
    auto dc = f.Paint(Rect{0, 16 * 40 + 3, 640, 16 * 43});
    std::vector<Record> texts = dc->Texts();
    ASSERT_EQ(texts.size(), 4u);  // rows 40 to 43, the last one meets the area's edge
    EXPECT_EQ(texts.front().text, "line 40");
    EXPECT_EQ(texts.front().y, 16 * 40);
}

// One tab setting with the expected drawing call. Both 24-pixel cases end at the same place, one
// by a tab stop and one by three characters of 8, so the call is checked as well.
struct SummaryTabCase {
    const char* name;
    bool showTabs;
    int tabSize;
    Op op;
    int afterTabX;  // where "x" of "ab\tx" starts
};

class SummaryTabs : public ::testing::TestWithParam<SummaryTabCase> {};

TEST_P(SummaryTabs, TabsAdvanceFromTheLeftEdgeOrShowAsOneCharacter) {
    const SummaryTabCase& c = GetParam();
    SummaryFixture f;
    f.options.ShowTabs = c.showTabs;
    f.options.TabSize = static_cast<std::int16_t>(c.tabSize);
    f.Show({"ab\tx"});
    auto dc = f.Paint();
    ASSERT_EQ(dc->Texts().size(), 1u);
    const Record r = dc->Texts()[0];
    EXPECT_EQ(r.op, c.op);
    // The tab width and origin are compared only for the tabbed call, since the plain one shows
    // the tab as a character.
    if (r.op == Op::TabbedTextOut) {
        EXPECT_EQ(r.tabWidth, c.tabSize * 8);
        EXPECT_EQ(r.tabOrigin, 0);
    }
    // Character 3 is the "x" after "a", "b" and the tab.
    EXPECT_EQ(r.charX.at(3), c.afterTabX);
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, SummaryTabs,
    ::testing::Values(SummaryTabCase{"tab_size_8_goes_to_eight_character_widths", false, 8,
                                     Op::TabbedTextOut, 64},
                      SummaryTabCase{"tab_size_3_goes_to_three", false, 3, Op::TabbedTextOut, 24},
                      SummaryTabCase{"shown_tab_is_one_character_wide", true, 8, Op::TextOut, 24}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SummaryWindow, GetLineReturnsTheWholeLineAndItsLengthPlusOne) {
    SummaryFixture f;
    std::string longLine(300, 'x');
    f.Show({"short", longLine});
    std::string text;
    // 300 characters plus one. A missing line gives -1 instead and, as the last check shows, keeps
    // the text of the previous call.
    EXPECT_EQ(f.window.GetLine(1, text), 301);
    EXPECT_EQ(text, longLine);
    EXPECT_EQ(f.window.GetLine(0, text), 6);
    EXPECT_EQ(text, "short");
    EXPECT_EQ(f.window.GetLine(2, text), -1);
    EXPECT_EQ(f.window.GetLine(-1, text), -1);
    EXPECT_EQ(text, "short");
}

TEST(SummaryWindow, TheSummaryFontSetsTheRowsAndIsRestoredAfterThePaint) {
    SummaryFixture f;
    FontDesc font;
    font.faceName = "Liberation Mono";
    font.height = -24;
    f.options.TextFont = font;
    RecordingDeviceContext measure;
    // The fixture measured with the default font, so rows of 16 stay in force until this second
    // measurement takes the new one.
    f.window.RecomputeMetrics(measure);
    EXPECT_EQ(f.window.lineHeight, 24);
    EXPECT_EQ(f.window.charWidth, 12);
    EXPECT_EQ(f.window.GetScroller().YUnit, 24);
    f.Show({"a", "b"});
    auto dc = f.Paint();
    ASSERT_EQ(dc->Texts().size(), 2u);
    EXPECT_EQ(dc->Texts()[1].y, 24);
    EXPECT_EQ(dc->Texts()[1].state.font, font);
    // No font remains selected on the surface, so drawing that follows does not inherit the
    // summary's.
    EXPECT_FALSE(dc->State().font.has_value());
}

TEST(SummaryWindow, TheDocumentsHeaderLinesArePrinted) {
    SummaryFixture f;
    // Set without telling the window: the header is taken from the document when it is asked for.
    f.document.headerLine1 = "File 1: a.txt";
    f.document.headerLine2 = "File 2: b.txt";
    EXPECT_EQ(f.window.PrintHeaderLine1(), "File 1: a.txt");
    EXPECT_EQ(f.window.PrintHeaderLine2(), "File 2: b.txt");
}

}  // namespace
}  // namespace quelt::testing
