// What a file window draws, read back from a recording surface: rows, numbers, texts, colours,
// the gutter line, separators, and the layouts of the different views.
#include <QCoreApplication>
#include <map>

#include "settings/line_colours.h"
#include "view_fixture.h"

namespace quelt::testing {
namespace {

using Op = RecordingDeviceContext::Op;
using Record = RecordingDeviceContext::Record;

// Digits are 8 pixels wide: the gutter line at 5 digits, numbers end half a digit left of it,
// text starts half a digit right of it.
constexpr int kGutter = 40;
constexpr int kNumberAnchor = 36;
constexpr int kTextLeft = 44;

// One visible text row. The colour is that of the line's text; the number's colour is checked
// while the rows are grouped.
struct DrawnRow {
    int y;
    std::string number;  // empty: none drawn
    std::string text;
    Colour colour;
};

// Groups the text records of a paint into rows: a number (right-aligned TextOut) and a text.
std::vector<DrawnRow> Rows(const RecordingDeviceContext& dc, int textLeft) {
    std::vector<DrawnRow> rows;
    // A number is held here until the next text record, which takes it over. This relies on the
    // paint drawing a line's number before its text.
    std::string pendingNumber;
    int numberY = 0;
    for (const Record& r : dc.Texts()) {
        if (r.op == Op::TextOut && r.state.align == TextAlign::Right) {
            EXPECT_EQ(r.x, kNumberAnchor) << "number " << r.text;
            EXPECT_EQ(r.state.textColour, kWindowText) << "number " << r.text;
            pendingNumber = r.text;
            numberY = r.y;
            continue;
        }
        EXPECT_EQ(r.x, textLeft) << r.text;
        EXPECT_EQ(r.state.bkColour, kWindow) << r.text;
        // Opaque text paints its own background, so the background colour checked above is really
        // visible behind the characters.
        EXPECT_EQ(r.state.bkMode, BackgroundMode::Opaque) << r.text;
        if (!pendingNumber.empty()) {
            EXPECT_EQ(numberY, r.y) << "number and text share the row";
        }
        rows.push_back({r.y, pendingNumber, r.text, r.state.textColour});
        // Clearing the number keeps it from being carried over to a following row that has none.
        pendingNumber.clear();
    }
    // A number still waiting after the loop was the last thing drawn and never got its text.
    EXPECT_TRUE(pendingNumber.empty()) << "a number without its text";
    return rows;
}

// --- The normal view under each combination of switches

struct NormalCase {
    const char* name;
    bool hideLineNums;
    bool hideComments;
    bool showTabs;
    // The expected rows from top to bottom. The test takes each row's number, text and status from
    // the entry at that position, so a hidden line is simply left out.
    std::vector<int> shownLines;  // 1-based numbers, top row first
};

class NormalView : public ::testing::TestWithParam<NormalCase> {};

TEST_P(NormalView, DrawsEachRowWithItsNumberTextAndStatusColour) {
    const NormalCase& c = GetParam();
    FileWindowFixture f;
    // The switches are set before the file is opened, so that the window is built with them.
    f.options.HideLineNums = c.hideLineNums;
    f.options.HideComments = c.hideComments;
    f.options.ShowTabs = c.showTabs;
    f.OpenNumbered(8);
    // Lines 1..8: matched, differing, comment, comment, unmatched, matched, differing, matched.
    const LineStatus statuses[] = {
        LineStatus::Matched,   LineStatus::Differing, LineStatus::Comment,   LineStatus::Comment,
        LineStatus::Unmatched, LineStatus::Matched,   LineStatus::Differing, LineStatus::Matched};
    for (int i = 0; i < 8; ++i) f.SetStatus(i, statuses[i]);

    auto dc = f.PaintClient();
    int textLeft = c.hideLineNums ? 0 : kTextLeft;
    std::vector<DrawnRow> rows = Rows(*dc, textLeft);
    ASSERT_EQ(rows.size(), c.shownLines.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int number = c.shownLines[r];
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_EQ(rows[r].y, static_cast<int>(r) * 16);
        EXPECT_EQ(rows[r].number, c.hideLineNums ? "" : std::to_string(number));
        EXPECT_EQ(rows[r].text, "line " + std::to_string(number));
        // The status is looked up by line number, not by row. In the third row with comments
        // hidden, number is 5 and statuses[4] is Unmatched.
        EXPECT_EQ(rows[r].colour, f.options.LineColour[static_cast<int>(statuses[number - 1])]);
    }
    // Shown tabs go out as raw text; otherwise with the tab stops from the text's left edge.
    for (const Record& r : dc->Texts()) {
        if (r.state.align == TextAlign::Right) continue;
        EXPECT_EQ(r.op, c.showTabs ? Op::TextOut : Op::TabbedTextOut);
        if (r.op == Op::TabbedTextOut) {
            // Eight characters per tab times 8 pixels per digit, so stops are 64 pixels apart.
            EXPECT_EQ(r.tabWidth, 8 * 8);
            // Measuring the stops from the text's left edge keeps the tab layout the same with and
            // without the gutter.
            EXPECT_EQ(r.tabOrigin, textLeft);
        }
    }
    std::vector<Record> lines = dc->Lines();
    if (c.hideLineNums) {
        EXPECT_TRUE(lines.empty()) << "no gutter line";
    } else {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].from, (Point{kGutter, 0}));
        EXPECT_EQ(lines[0].x, kGutter);
        // The gutter line runs the full 320 pixels of the window, 20 rows, although the eight
        // lines end at 128.
        EXPECT_EQ(lines[0].y, 320);
        EXPECT_EQ(lines[0].state.pen, (Pen{PenStyle::Solid, 1, kWindowText}));
    }
    // The paint changes colours, alignment and pen, so it has to save the state before its first
    // change and restore it after its last. The first and last records prove that nothing is drawn
    // outside that pair.
    EXPECT_EQ(dc->Depth(), 0) << "the paint restores what it saved";
    EXPECT_EQ(dc->Records().front().op, Op::SaveDC);
    EXPECT_EQ(dc->Records().back().op, Op::RestoreDC);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, NormalView,
    ::testing::Values(
        NormalCase{"every_line_numbered_in_its_status_colour",
                   false,
                   false,
                   false,
                   {1, 2, 3, 4, 5, 6, 7, 8}},
        NormalCase{"hidden_numbers_put_the_text_at_the_left_edge_without_gutter",
                   true,
                   false,
                   false,
                   {1, 2, 3, 4, 5, 6, 7, 8}},
        NormalCase{"hidden_comments_take_no_row_and_the_lines_after_move_up",
                   false,
                   true,
                   false,
                   {1, 2, 5, 6, 7, 8}},
        NormalCase{"hidden_comments_and_numbers_together", true, true, false, {1, 2, 5, 6, 7, 8}},
        NormalCase{"shown_tabs_draw_the_raw_text", false, false, true, {1, 2, 3, 4, 5, 6, 7, 8}},
        NormalCase{"shown_tabs_with_hidden_comments", false, true, true, {1, 2, 5, 6, 7, 8}},
        NormalCase{"shown_tabs_without_numbers", true, false, true, {1, 2, 3, 4, 5, 6, 7, 8}},
        NormalCase{"every_switch_on", true, true, true, {1, 2, 5, 6, 7, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The only-differences view

struct DifferencesCase {
    const char* name;
    bool hideLineNums;
    bool hideComments;  // has no effect in this view
};

class DifferencesView : public ::testing::TestWithParam<DifferencesCase> {};

TEST_P(DifferencesView, ShowsTheListedLinesWithDashDotSeparatorsBetweenBlocks) {
    const DifferencesCase& c = GetParam();
    FileWindowFixture f;
    f.options.ShowDiffersOnly = 1;
    f.options.HideLineNums = c.hideLineNums;
    f.options.HideComments = c.hideComments;
    f.OpenNumbered(10);
    f.SetStatus(1, LineStatus::Differing);
    f.SetStatus(2, LineStatus::Differing);
    f.SetStatus(6, LineStatus::Differing);
    f.SetStatus(5, LineStatus::Comment);
    // Two blocks: lines 2-3 and line 7; one separator between them, none before the first.
    f.child->store.displayList = {1, 2, -1, 6, 0, 0, 0, 0, 0, 0};
    f.child->store.displayCount = 4;
    f.child->UpdateScrollRange();

    auto dc = f.PaintClient();
    int textLeft = c.hideLineNums ? 0 : kTextLeft;
    std::vector<DrawnRow> rows = Rows(*dc, textLeft);
    // Four entries give three text rows, because the -1 entry draws a line instead of text.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].y, 0);
    EXPECT_EQ(rows[0].text, "line 2");
    EXPECT_EQ(rows[1].y, 16);
    EXPECT_EQ(rows[1].text, "line 3");
    EXPECT_EQ(rows[2].y, 48) << "the separator takes row 2";
    EXPECT_EQ(rows[2].text, "line 7");
    EXPECT_EQ(rows[2].number, c.hideLineNums ? "" : "7") << "the line's own number";
    // Index 2 is the colour of Differing, the status of the three listed lines.
    for (const DrawnRow& r : rows) EXPECT_EQ(r.colour, f.options.LineColour[2]);

    std::vector<Record> lines = dc->Lines();
    std::vector<Record> separators, gutters;
    for (const Record& l : lines)
        (l.state.pen.style == PenStyle::DashDot ? separators : gutters).push_back(l);
    // Both kinds of line go through the same recorder, so the pen style is what tells a separator
    // from the gutter line.
    ASSERT_EQ(separators.size(), 1u);
    EXPECT_EQ(separators[0].from, (Point{0, 2 * 16 + 8})) << "across the middle of its row";
    // The separator spans the full horizontal scroll width, 255 characters of 8 pixels or 2040,
    // and so still crosses the window after scrolling sideways.
    EXPECT_EQ(separators[0].x, 255 * 8);
    EXPECT_EQ(separators[0].y, 2 * 16 + 8);
    EXPECT_EQ(separators[0].state.pen, (Pen{PenStyle::DashDot, 1, kWindowText}));
    if (c.hideLineNums) {
        EXPECT_TRUE(gutters.empty());
    } else {
        ASSERT_EQ(gutters.size(), 1u);
        EXPECT_EQ(gutters[0].from, (Point{kGutter, 0}));
        EXPECT_EQ(gutters[0].y, 320);
        EXPECT_EQ(gutters[0].state.pen, (Pen{PenStyle::Solid, 1, kWindowText}));
    }
    EXPECT_EQ(dc->Depth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, DifferencesView,
                         ::testing::Values(DifferencesCase{"with_numbers_and_gutter", false, false},
                                           DifferencesCase{"without_numbers", true, false},
                                           DifferencesCase{"hidden_comments_change_nothing", false,
                                                           true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fifty loaded lines would scroll in the normal view, so the blank and fixed window here comes
// from the empty list. With no rows the range falls below zero, and scrolling must then stay at 0
// instead of moving to a negative or unlimited position. Even the gutter line is left out.
TEST(DifferencesViewEmpty, NoDifferencesLeaveTheWindowBlankAndUnscrollable) {
    FileWindowFixture f;
    f.options.ShowDiffersOnly = 1;
    f.OpenNumbered(50);
    f.child->store.displayCount = 0;
    f.child->UpdateScrollRange();
    auto dc = f.PaintClient();
    EXPECT_TRUE(dc->Texts().empty());
    EXPECT_TRUE(dc->Lines().empty());
    EXPECT_LT(f.child->Scroller().YRange, 0);
    f.child->Scroller().ScrollTo(0, 5);
    EXPECT_EQ(f.child->Scroller().YPos, 0);
}

// --- Single rules

TEST(FileWindowPaint, NothingLoadedDrawsNothing) {
    FileWindowFixture f;
    // The expected box is registered before SetupWindow, because that call tries to load the file
    // and reports the failure.
    f.desktop.ExpectMessageBox(MessageAnswer::Ok, "File does not exist");
    f.child = std::make_unique<queltMDIChild>(f.dir.filePath("missing.txt").toStdString(),
                                              &f.options, f.desktop);
    f.child->SetupWindow();
    // An index of -1 means no line at all; 0 would mean one line.
    ASSERT_EQ(f.child->store.lastIndex, -1);
    RecordingDeviceContext dc;
    f.child->Paint(dc, true, Rect{0, 0, 640, 320});
    // Not even a SaveDC is recorded, so the paint returns before it touches the surface.
    EXPECT_TRUE(dc.Records().empty());
    EXPECT_EQ(f.child->windowTitle(), QString("Noname"));
}

struct TabCase {
    const char* name;
    bool showTabs;
    int tabSize;
    // The position in pixels from the window's left edge, gutter included, as the numbers are
    // shown in this test.
    int bX;  // where the b of "a<tab>b" starts
};

class TabLayout : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabLayout, TabsAdvanceToTabStopsFromTheTextOrShowAsOneCharacter) {
    const TabCase& c = GetParam();
    FileWindowFixture f;
    f.options.ShowTabs = c.showTabs;
    f.options.TabSize = static_cast<std::int16_t>(c.tabSize);
    f.Open({"a\tb"});
    auto dc = f.PaintClient();
    std::vector<Record> texts = dc->Texts();
    // One line gives two records: its number first, then its text.
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_EQ(texts[1].charX.size(), 3u);
    // charX holds the left edge of each character, so index 2 is the b, after the a and the tab.
    EXPECT_EQ(texts[1].charX[2], c.bX);
}

// With a tab size of 4 the first stop is at 44 + 32 = 76, and the b starts there although the a
// takes only 8 pixels. A shown tab is as wide as any character, which puts the b at 44 + 16 = 60.
INSTANTIATE_TEST_SUITE_P(
    Tabs, TabLayout,
    ::testing::Values(
        TabCase{"tab_size_4_puts_b_four_digits_right_of_text_left", false, 4, kTextLeft + 4 * 8},
        TabCase{"tab_size_8_puts_b_eight_digits_right", false, 8, kTextLeft + 8 * 8},
        TabCase{"shown_tab_is_one_character_and_b_follows", true, 4, kTextLeft + 2 * 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileWindowPaint, FiveDigitNumbersRunHalfADigitPastTheLeftEdgeFourDigitsFit) {
    FileWindowFixture f;
    f.OpenNumbered(2);
    // Overwriting the stored numbers tests wide numbers without loading ten thousand lines.
    f.child->store.Line(0).number = 9999;
    f.child->store.Line(1).number = 10000;
    auto dc = f.PaintClient();
    std::vector<Record> numbers;
    for (const Record& r : dc->Texts())
        if (r.state.align == TextAlign::Right) numbers.push_back(r);
    ASSERT_EQ(numbers.size(), 2u);
    // Numbers end at 36, so four digits start at 36 - 32 = 4 and five digits at 36 - 40 = -4.
    EXPECT_EQ(numbers[0].charX.front(), 4);
    EXPECT_EQ(numbers[1].charX.front(), -4);
    // charX gives left edges; adding one digit width yields the right edge of the last digit.
    EXPECT_EQ(numbers[1].charX.back() + 8, kNumberAnchor)
        << "right edge half a digit left of the gutter";
}

// Beyond five digits the gutter takes the largest number of the file whole, half a digit in.
TEST(FileWindowPaint, GutterWidensToLineNumbersOfMoreThanFiveDigits) {
    // Six digits put the gutter at 7 * 8 = 56, the number's right edge at 52 and its start at 52 -
    // 48 = 4. Seven digits give 64, 60 and again 4.
    for (int largest : {100000, 999920, 1234567}) {
        FileWindowFixture f;
        f.OpenNumbered(2);
        // The other line keeps a five-digit number, so the width has to come from the larger one
        // and apply to both rows.
        f.child->store.Line(0).number = 99999;
        f.child->store.Line(1).number = largest;
        const int digits = static_cast<int>(std::to_string(largest).size());
        const int gutter = (digits + 1) * 8;
        auto dc = f.PaintClient();
        std::vector<Record> numbers, texts;
        for (const Record& r : dc->Texts())
            (r.state.align == TextAlign::Right ? numbers : texts).push_back(r);
        ASSERT_EQ(numbers.size(), 2u);
        EXPECT_EQ(numbers[1].text, std::to_string(largest));
        EXPECT_EQ(numbers[1].charX.front(), 4) << largest << ": the number shows whole";
        EXPECT_EQ(numbers[1].charX.back() + 8, gutter - 4);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].x, gutter + 4);
        ASSERT_FALSE(dc->Lines().empty());
        EXPECT_EQ(dc->Lines()[0].from.x, gutter) << "the gutter line";
    }
}

// The file decides its decoding as a whole: a stray byte makes every line Latin-1, and in a
// UTF-8 file a character cut by the split shows whole on the line where it starts.
TEST(FileWindowPaint, TextIsDecodedPerFile) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> shown;
    };
    // The two bytes of the accented character are bytes 254 and 255 of the line, and the split
    // falls between them. The whole character must show on the first line, leaving "end" for the
    // second.
    const std::string cut = std::string(253, 'x') + "\xC3\xA9" + "end";
    const Case cases[] = {
        {{"caf\xC3\xA9", "plain"}, {"caf\xC3\xA9", "plain"}},
        {{"caf\xC3\xA9", "stray \xE9"}, {"caf\xC3\x83\xC2\xA9", "stray \xC3\xA9"}},
        {{cut}, {std::string(253, 'x') + "\xC3\xA9", "end"}},
    };
    for (const Case& c : cases) {
        FileWindowFixture f;
        f.Open(c.lines);
        auto dc = f.PaintClient();
        std::vector<std::string> shown;
        for (const Record& r : dc->Texts())
            if (r.state.align != TextAlign::Right) shown.push_back(r.text);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(FileWindowPaint, OnlyTheRowsMeetingTheUpdateAreaAreDrawn) {
    FileWindowFixture f;
    f.OpenNumbered(40);
    // y = 100 lies inside row 6, which starts at 96, and 164 lies inside row 10, which starts at
    // 160. Rows that are only partly covered are drawn too, which makes five.
    auto dc = f.PaintClient(100, 164);  // rows 6 to 10
    std::vector<Record> texts;
    for (const Record& r : dc->Texts())
        if (r.state.align != TextAlign::Right) texts.push_back(r);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts.front().text, "line 7");
    EXPECT_EQ(texts.back().text, "line 11");
    ASSERT_EQ(dc->Lines().size(), 1u);
    EXPECT_EQ(dc->Lines()[0].from.y, 100) << "the gutter line spans the update area only";
    EXPECT_EQ(dc->Lines()[0].y, 164);
}

TEST(FileWindowPaint, HiddenCommentsKeepTheirLayoutWhenOnlyTheLowerHalfIsRepainted) {
    FileWindowFixture f;
    f.options.HideComments = 1;
    f.OpenNumbered(40);
    // These are store indices, so the hidden lines are 3, 4, 12 to 14 and 26. Some lie above the
    // repainted half and some may fall within it, so a wrong count of hidden lines would shift the
    // lower rows.
    for (int i : {2, 3, 11, 12, 13, 25}) f.SetStatus(i, LineStatus::Comment);
    f.child->Scroller().ScrollTo(0, 1);  // the top line is line 2
    auto full = f.PaintClient();
    // A row's position depends on how many lines above it are hidden. A partial paint must
    // therefore lay out the rows above its area as well, even though it does not draw them.
    auto lower = f.PaintClient(160, 320);
    std::map<int, std::string> fullRows, lowerRows;
    for (const Record& r : full->Texts())
        if (r.state.align != TextAlign::Right) fullRows[r.y] = r.text;
    for (const Record& r : lower->Texts())
        if (r.state.align != TextAlign::Right) lowerRows[r.y] = r.text;
    ASSERT_FALSE(lowerRows.empty());
    // Looking up a row the full paint did not draw yields an empty string, so an extra row in the
    // partial paint fails here too.
    for (const auto& [y, text] : lowerRows) EXPECT_EQ(fullRows[y], text) << "row at " << y;
    Point origin = f.child->Scroller().Origin();
    EXPECT_EQ(fullRows[origin.y], "line 2");
    EXPECT_EQ(fullRows[origin.y + 16], "line 5");
    EXPECT_TRUE(f.child->Scroller().repaintAllOnScroll());
}

TEST(FileWindowPaint, ALineWithAnImpossibleStatusTakesNoRowAndIsReported) {
    FileWindowFixture f;
    f.OpenNumbered(4);
    // The cast makes a value outside the four statuses, which also has no colour of its own to
    // draw with.
    f.child->store.Line(1).status = static_cast<LineStatus>(7);
    auto dc = f.PaintClient();
    std::vector<std::string> texts;
    std::vector<int> ys;
    for (const Record& r : dc->Texts())
        if (r.state.align != TextAlign::Right) {
            texts.push_back(r.text);
            ys.push_back(r.y);
        }
    EXPECT_EQ(texts, (std::vector<std::string>{"line 1", "line 3", "line 4"}));
    EXPECT_EQ(ys, (std::vector<int>{0, 16, 32}));
    // The box is expected only now, after the paint has finished. The report has to wait for the
    // event loop, which processEvents runs, and must not open a box in the middle of painting.
    f.desktop.ExpectMessageBox(MessageAnswer::Ok, "error", "linestatus");
    QCoreApplication::processEvents();
    EXPECT_EQ(f.desktop.Pending(), 0u);
    ASSERT_FALSE(f.desktop.Calls().empty());
    EXPECT_EQ(f.desktop.Calls().back().style, MessageStyle::Ok);
}

struct ColourChangeCase {
    const char* name;
    bool followsSystem;
    // The colour the matched line must have after the system colours change.
    Colour expectedMatched;
};

// The lines keep the record's colours: the window never writes the record, whose owner makes
// the matched colour follow the system (tests/app).
class SystemColourChange : public ::testing::TestWithParam<ColourChangeCase> {};

TEST_P(SystemColourChange, NumbersAndGutterFollowLinesKeepTheRecordsColours) {
    const ColourChangeCase& c = GetParam();
    FileWindowFixture f;
    f.options.MatchesFollowsSystem = c.followsSystem;
    f.OpenNumbered(1);
    f.SetStatus(0, LineStatus::Matched);
    // The desktop's colours change first and the event follows, because the window picks up the
    // new ones when it handles the event.
    f.desktop.SetWindowColours(MakeColour(200, 0, 100), MakeColour(0, 0, 0));
    f.child->EvSysColorChange();
    auto dc = f.PaintClient();
    std::vector<Record> texts = dc->Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].state.textColour, MakeColour(200, 0, 100)) << "the number";
    EXPECT_EQ(texts[1].state.textColour, c.expectedMatched) << "the matched line";
    // The background behind the line follows the system even though the text colour does not.
    EXPECT_EQ(texts[1].state.bkColour, MakeColour(0, 0, 0));
    EXPECT_EQ(dc->Lines().at(0).state.pen.colour, MakeColour(200, 0, 100));
    EXPECT_EQ(f.options.LineColour[1], kChosenMatches) << "the record is left alone";
}

// Both cases expect the same colour: whichever way the switch is set, the window draws the matched
// colour it finds in the record.
INSTANTIATE_TEST_SUITE_P(
    Colours, SystemColourChange,
    ::testing::Values(ColourChangeCase{"following_the_system", true, kChosenMatches},
                      ColourChangeCase{"own_colour_stays", false, kChosenMatches}),
    [](const auto& info) { return std::string(info.param.name); });

// In a dark theme the built-in colours give way to readable ones; a picked colour stays.
TEST(FileWindowPaint, BuiltInColoursAreReadableOnADarkWindowAndPickedOnesStay) {
    const Colour dark = MakeColour(35, 38, 41);
    for (bool picked : {false, true}) {
        FileWindowFixture f;
        f.options.MatchesFollowsSystem = 1;
        f.desktop.SetWindowColours(MakeColour(239, 240, 241), dark);
        // What the record's owner does when the matched colour follows the system.
        f.options.LineColour[1] = MakeColour(239, 240, 241);
        // Dark blue has almost no contrast with this window, so it would be replaced if picked
        // colours were adjusted like the built-in ones.
        const Colour own = MakeColour(0, 0, 128);
        if (picked) f.options.LineColour[2] = own;
        f.OpenNumbered(4);
        f.child->EvSysColorChange();
        const LineStatus statuses[] = {LineStatus::Unmatched, LineStatus::Matched,
                                       LineStatus::Differing, LineStatus::Comment};
        for (int i = 0; i < 4; ++i) f.SetStatus(i, statuses[i]);
        auto dc = f.PaintClient();
        std::vector<Colour> colours;
        for (const Record& r : dc->Texts())
            if (r.state.align != TextAlign::Right) colours.push_back(r.state.textColour);
        ASSERT_EQ(colours.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            // The statuses are set in the order of their colour indices, so i serves as line,
            // status and colour index, and 2 is Differing.
            if (picked && i == 2) {
                EXPECT_EQ(colours[2], own) << "the picked colour is drawn as picked";
                continue;
            }
            EXPECT_GE(ContrastRatio(colours[i], dark), kReadableContrast) << "status " << i;
        }
        // The readable colour is worked out for drawing only. Writing it back would turn a
        // built-in colour into what looks like a picked one.
        EXPECT_EQ(f.options.LineColour[2], picked ? own : kDiffersColour)
            << "the settings keep what they hold";
    }
}

TEST(FileWindowPaint, AChosenFontIsSelectedForThePaintAndRestored) {
    FileWindowFixture f;
    FontDesc font;
    font.faceName = "Liberation Mono";
    font.height = -20;
    f.options.FilesFont = font;
    // The file opens with rows of 16 pixels, so the 20 measured below can only come from the
    // chosen font.
    f.OpenNumbered(3, 16);
    RecordingDeviceContext measure;
    f.child->RecomputeMetrics(measure);
    EXPECT_EQ(f.child->lineHeight, 20) << "the row height of the chosen font";
    EXPECT_EQ(f.child->digitWidth, 10);
    auto dc = f.PaintClient();
    for (const Record& r : dc->Texts()) EXPECT_EQ(r.state.font, font);
    // The paint selects the font within its saved state, so the surface must be left without one,
    // as it was before.
    EXPECT_FALSE(dc->State().font.has_value());
    // The third row starts at 2 * 20 = 40, which shows that the paint uses the new row height as
    // well.
    EXPECT_EQ(dc->Texts().back().y, 40);
}

// --- Scroll ranges and the two layout modes

TEST(FileWindowScrolling, RangesLetTheLastLineReachTheBottomAndMinimisingKeepsThem) {
    FileWindowFixture f;
    f.OpenNumbered(100);
    // The range is the number of rows minus the 20 that fit, so at the end of it the last line
    // sits in the bottom row.
    EXPECT_EQ(f.child->Scroller().YRange, 100 - 20);
    EXPECT_EQ(f.child->Scroller().XRange, 255);
    // A page height of 0 stands for the minimised window. Computing with it would give 100 - 0 =
    // 100 and let the text scroll out of view.
    f.child->Scroller().SetPageSize(640, 0);
    f.child->EvSize(true);
    EXPECT_EQ(f.child->Scroller().YRange, 100 - 20) << "minimised: unchanged";
    // The same size without the minimised flag does recompute, which proves that the flag alone
    // kept the range at 80 before.
    f.child->EvSize(false);
    EXPECT_EQ(f.child->Scroller().YRange, 100);
}

struct ModeCase {
    const char* name;
    int rowHeight;
};

class TwoThousandLines : public ::testing::TestWithParam<ModeCase> {};

TEST_P(TwoThousandLines, BothLayoutModesShowAndClickTheSameRows) {
    const ModeCase& c = GetParam();
    FileWindowFixture f;
    // The window is always 20 rows high whatever the row height, so both modes share the same
    // scroll positions and limits.
    f.OpenNumbered(2000, c.rowHeight, 20 * c.rowHeight);
    f.child->Scroller().ScrollTo(0, 500);
    RecordingDeviceContext dc;
    Point origin = f.child->Scroller().Origin();
    // The update area is given in content coordinates, so it starts at the scroll origin: y = 8000
    // for rows of 16 pixels, 8500 for rows of 17.
    f.child->Paint(dc, true, Rect{origin.x, origin.y, origin.x + 640, origin.y + 20 * c.rowHeight});
    std::vector<Record> texts;
    for (const Record& r : dc.Texts())
        if (r.state.align != TextAlign::Right) texts.push_back(r);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().text, "line 501") << "the top row is the line at the scroll position";
    EXPECT_EQ(texts.front().y, 500 * c.rowHeight);
    EXPECT_EQ(texts.at(3).text, "line 504");
    f.child->SetCommentMode(true);
    f.child->EvLButtonUp(false, Point{100, 3 * c.rowHeight + 2});
    EXPECT_EQ(f.child->store.Line(503).status, LineStatus::Comment) << "third row below the top";
    // The last line can be scrolled into the window.
    f.child->Scroller().ScrollTo(0, 100000);
    // The target is far past the end, so it is cut back to the range, 1980.
    EXPECT_EQ(f.child->Scroller().YPos, 2000 - 20) << "the last line fills the bottom row";
}

// The limit is 32767: 2000 * 16 = 32000 fits, 2000 * 17 = 34000 does not.
INSTANTIATE_TEST_SUITE_P(
    Modes, TwoThousandLines,
    // 2000 rows of 16 pixels stay within the old 16-bit coordinates, rows of 17 pixels do not.
    ::testing::Values(ModeCase{"rows_of_16_pixels_within_16_bit_coordinates", 16},
                      ModeCase{"rows_of_17_pixels_beyond_16_bit_coordinates", 17}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelt::testing

namespace quelt::testing {
namespace {

TEST(QvScrollerRepaint, HiddenCommentsHaveEveryScrollRepaintTheWholeWindow) {
    for (bool hide : {false, true}) {
        FileWindowFixture f;
        f.options.HideComments = hide;
        f.OpenNumbered(100);
        QvScroller& s = f.child->Scroller();
        int invalidated = 0;
        std::vector<int> moved;
        s.onInvalidate = [&] { ++invalidated; };
        s.onScrolled = [&](int, int dy) { moved.push_back(dy); };
        s.ScrollTo(0, 3);
        // Scrolling to the current position must neither move nor repaint anything, so the second
        // call adds nothing to either count.
        s.ScrollTo(0, 3);
        // Three rows of 16 pixels are 48. The move is reported with hidden comments too; the full
        // repaint comes in addition to it.
        EXPECT_EQ(moved, (std::vector<int>{48})) << "the picture moves by three rows";
        EXPECT_EQ(invalidated, hide ? 1 : 0) << (hide ? "hidden comments" : "all lines");
    }
}

}  // namespace
}  // namespace quelt::testing
