// The keys and the mouse in the file and summary windows: where the keys scroll, which lines a
// click, a Shift+click or a drag selects, what comment-setting mode makes of the same mouse,
// how selected lines are drawn, and what Copy and Find take from the windows.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "view_fixture.h"
#include "views/file_rows.h"

namespace quelt::testing {
namespace {

// Shows `lines` in `window` as the client shows a match's summary: the window keeps a pointer
// to the document, so the document outlives it.
void ShowSummary(queltTextWindow& window, SummaryDocument& document,
                 std::vector<std::string> lines) {
    // The lines go in before the window is told, because LinesChanged sets the scroll range from
    // what the document holds at that moment.
    document.lines = std::move(lines);
    window.ShowDocument(&document);
    window.LinesChanged();
}

std::vector<std::string> NumberedSummary(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("summary line " + std::to_string(i));
    return lines;
}

using Op = RecordingDeviceContext::Op;
using Record = RecordingDeviceContext::Record;

// Unlike kWindow and kWindowText, so a selected line drawn in the ordinary colours cannot pass for
// a highlighted one.
constexpr Colour kHighlight = MakeColour(0, 0, 200);
constexpr Colour kHighlightText = MakeColour(255, 255, 250);

void PressKey(ScrollView* view, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    // sendEvent handles the event before it returns and does not take ownership, so the event can
    // live on the stack and the caller can check the scroll position straight away.
    QCoreApplication::sendEvent(view, &press);
}

// A mouse event at the middle of the given visible row, as the platform delivers it to the
// window's client area.
void Mouse(ScrollView* view, QEvent::Type type, Qt::MouseButton button, bool shift, int viewRow,
           int rowHeight = 16) {
    // The row is counted from the top of the view, not of the document: row 3 of 16 pixels gives y
    // = 56. An x of 60 lies right of the file window's line numbers, whose area ends at 44.
    const QPointF at(60, viewRow * rowHeight + rowHeight / 2);
    // Qt reports the buttons still down after the event, so a release of the one button leaves
    // none, while a press or a drag includes it.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), button, held,
                      shift ? Qt::ShiftModifier : Qt::NoModifier);
    // Goes to the viewport and not to the view as the keys do, because the position is in the
    // viewport's coordinates.
    QCoreApplication::sendEvent(view->viewport(), &event);
}

// --- Keys

struct KeyCase {
    const char* name;
    bool summary;      // the summary window, else a file window
    bool commentMode;  // file window only
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // x counts columns and y rows. Most cases start away from zero on the axis the key should
    // leave alone, so a key that also resets that axis is caught.
    Point from;  // scroll position before, in units
    Point to;    // and after
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class WindowKeys : public ::testing::TestWithParam<KeyCase> {};

// 60 lines in a page of 20 rows: the file window scrolls to 40 (its last line in the bottom
// row), the summary to 59 (its last line in the top row). Both scroll 255 columns.
TEST_P(WindowKeys, ScrollTheViewWhereTheKeySays) {
    const KeyCase& c = GetParam();
    FileWindowFixture f;
    ScrollView* view = nullptr;
    Scroller* scroller = nullptr;
    OptionClass summaryOptions;
    // Declared before the summary window, which keeps a pointer to it, so that it is destroyed
    // after the window.
    SummaryDocument document;
    queltTextWindow summary(&summaryOptions, f.desktop);
    if (c.summary) {
        ShowSummary(summary, document, NumberedSummary(60));
        RecordingDeviceContext measure;
        summary.RecomputeMetrics(measure);
        // The same 20 rows that the file window fixture sets up. Without a page size there would
        // be no page for Page Up and Page Down to move by.
        summary.GetScroller().SetPageSize(640, 320);
        // From here on the view and the scroller stand for whichever window the case names, and
        // the remaining steps are shared.
        view = summary.ClientView();
        scroller = &summary.GetScroller();
    } else {
        f.OpenNumbered(60);
        f.child->SetCommentMode(c.commentMode);
        view = f.child->ClientView();
        scroller = &f.child->Scroller();
    }
    scroller->ScrollTo(c.from.x, c.from.y);
    // Stops the case if the start position was not reached, for example because it lies beyond the
    // scroll range; the key's effect would then prove nothing.
    ASSERT_EQ((Point{scroller->XPos, scroller->YPos}), c.from);
    PressKey(view, c.key, c.modifiers);
    EXPECT_EQ(scroller->XPos, c.to.x);
    EXPECT_EQ(scroller->YPos, c.to.y);
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// A page is 20 rows, so Page Down from 10 gives 30 and Page Up from 30 gives 10. Ctrl+End shows
// how the two windows differ: with the same 60 lines it stops at row 40 in the file window and at
// 59 in the summary.
INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeys,
    ::testing::Values(
        KeyCase{"file: Ctrl+End to the last line, column kept",
                false,
                false,
                Qt::Key_End,
                kCtrl,
                {7, 3},
                {7, 40}},
        KeyCase{"file: Ctrl+Home to the first line",
                false,
                false,
                Qt::Key_Home,
                kCtrl,
                {7, 30},
                {7, 0}},
        KeyCase{"file: End to the right end, row kept",
                false,
                false,
                Qt::Key_End,
                kNone,
                {0, 10},
                {255, 10}},
        KeyCase{
            "file: Home to the left end", false, false, Qt::Key_Home, kNone, {100, 10}, {0, 10}},
        KeyCase{"file: Down still scrolls one row",
                false,
                false,
                Qt::Key_Down,
                kNone,
                {0, 10},
                {0, 11}},
        KeyCase{"file: Page Down still scrolls a page",
                false,
                false,
                Qt::Key_PageDown,
                kNone,
                {0, 10},
                {0, 30}},
        KeyCase{"file: Right still scrolls one column",
                false,
                false,
                Qt::Key_Right,
                kNone,
                {4, 0},
                {5, 0}},
        KeyCase{"file: Up at the top stays", false, false, Qt::Key_Up, kNone, {0, 0}, {0, 0}},
        KeyCase{"file in comment mode: Ctrl+End as ever",
                false,
                true,
                Qt::Key_End,
                kCtrl,
                {0, 0},
                {0, 40}},
        KeyCase{
            "file in comment mode: Home as ever", false, true, Qt::Key_Home, kNone, {9, 5}, {0, 5}},
        KeyCase{"summary: Ctrl+End puts the last line in the top row",
                true,
                false,
                Qt::Key_End,
                kCtrl,
                {2, 0},
                {2, 59}},
        KeyCase{"summary: Ctrl+Home to the first line",
                true,
                false,
                Qt::Key_Home,
                kCtrl,
                {0, 44},
                {0, 0}},
        KeyCase{"summary: End to the right end", true, false, Qt::Key_End, kNone, {0, 5}, {255, 5}},
        KeyCase{"summary: Home to the left end", true, false, Qt::Key_Home, kNone, {30, 5}, {0, 5}},
        KeyCase{"summary: Page Up still scrolls a page",
                true,
                false,
                Qt::Key_PageUp,
                kNone,
                {0, 30},
                {0, 10}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        std::string name = info.param.name;
        // Turns "file: Ctrl+End" into "file__Ctrl_End". Names that differ only in punctuation
        // would become equal, which GoogleTest rejects.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// --- Mouse

enum class Act {
    // The actions without Right in their name use the left button.
    Press,
    ShiftPress,
    // A move to the step's row with the left button held.
    Drag,
    Release,
    ShiftRelease,
    RightPress,
    RightRelease,
    // Switches the mode between two mouse steps; the step's row is not used.
    EnterCommentMode
};

struct Step {
    Act act;
    int viewRow;
};

// The steps run in order on one window, so a later click meets the selection or the marks that
// earlier ones left. Afterwards both the selection and the marked lines are compared, which shows
// that a click outside comment mode marks nothing and one inside it selects nothing.
struct MouseCase {
    const char* name;
    // The mode before the first step. EnterCommentMode can still turn it on later.
    bool commentMode;
    bool hideComments;
    bool differsOnly;
    std::vector<Step> steps;
    int first;  // 1-based line numbers of the selection; 0: nothing selected
    int last;
    std::vector<int> comments;  // 1-based line numbers marked as comments afterwards
};

void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

class FileWindowMouse : public ::testing::TestWithParam<MouseCase> {};

// Twelve lines; lines 3 and 4 are comments when the case hides comments. In the differences
// view the blocks are lines 2-3, 6-8 and 11, one separator row between each two.
TEST_P(FileWindowMouse, SelectsOutsideCommentModeAndMarksInIt) {
    const MouseCase& c = GetParam();
    FileWindowFixture f;
    f.options.HideComments = c.hideComments;
    f.options.ShowDiffersOnly = c.differsOnly;
    f.OpenNumbered(12);
    ScrollView* view = f.child->ClientView();
    // Gives the viewport room for the 20 rows, so the events fall inside it; row 17, the lowest
    // used in these cases, has its middle at y = 280.
    view->viewport()->resize(640, 320);
    if (c.hideComments) {
        f.SetStatus(2, LineStatus::Comment);
        f.SetStatus(3, LineStatus::Comment);
    }
    if (c.differsOnly) {
        f.child->store.displayList = {1, 2, -1, 5, 6, 7, -1, 10};
        f.child->store.displayList.resize(24, 0);
        f.child->store.displayCount = 8;
    }
    // OpenNumbered set the range for twelve plain lines. The comments and the display list came
    // later and change the number of rows, so it is worked out again.
    f.child->UpdateScrollRange();
    f.child->SetCommentMode(c.commentMode);
    for (const Step& s : c.steps) {
        switch (s.act) {
            case Act::Press:
                Mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, false, s.viewRow);
                break;
            case Act::ShiftPress:
                Mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, true, s.viewRow);
                break;
            case Act::Drag:
                Mouse(view, QEvent::MouseMove, Qt::LeftButton, false, s.viewRow);
                break;
            case Act::Release:
                Mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, false, s.viewRow);
                break;
            case Act::ShiftRelease:
                Mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, true, s.viewRow);
                break;
            case Act::RightPress:
                Mouse(view, QEvent::MouseButtonPress, Qt::RightButton, false, s.viewRow);
                break;
            case Act::RightRelease:
                Mouse(view, QEvent::MouseButtonRelease, Qt::RightButton, false, s.viewRow);
                break;
            case Act::EnterCommentMode:
                f.child->SetCommentMode(true);
                break;
        }
    }
    const LineSelection& selection = f.child->selection;
    // Line numbers in the cases start at 1, which leaves 0 free to mean no selection.
    if (c.first == 0) {
        EXPECT_TRUE(selection.Empty()) << selection.First() + 1 << ".." << selection.Last() + 1;
    } else {
        // Ends the test here if nothing is selected, so that First and Last are not compared for
        // an empty selection.
        ASSERT_FALSE(selection.Empty());
        EXPECT_EQ(selection.First() + 1, c.first);
        EXPECT_EQ(selection.Last() + 1, c.last);
    }
    std::vector<int> comments;
    // Goes through the whole store, hidden lines included, so the two comments set up by a case
    // that hides them are expected again in its list.
    for (int i = 0; i <= f.child->store.lastIndex; ++i)
        if (f.child->store.Line(i).status == LineStatus::Comment) comments.push_back(i + 1);
    EXPECT_EQ(comments, c.comments);
}

// A click needs both halves: outside comment mode the press selects, while in comment mode the
// mark is set where the button is released.
std::vector<Step> ClickAt(int row) { return {{Act::Press, row}, {Act::Release, row}}; }
// Joins the clicks of a case in the order written, first the left operand's steps and then the
// right one's. The left vector is taken by value, so the operand itself stays as it was.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<Step> ShiftClickAt(int row) {
    return {{Act::ShiftPress, row}, {Act::ShiftRelease, row}};
}
std::vector<Step> RightClickAt(int row) {
    return {{Act::RightPress, row}, {Act::RightRelease, row}};
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, FileWindowMouse,
    ::testing::Values(
        MouseCase{"a click selects the line of its row", false, false, false, ClickAt(3), 4, 4, {}},
        MouseCase{"a second click selects its line instead",
                  false,
                  false,
                  false,
                  ClickAt(3) + ClickAt(8),
                  9,
                  9,
                  {}},
        MouseCase{"Shift+click extends from the clicked line down",
                  false,
                  false,
                  false,
                  ClickAt(3) + ShiftClickAt(7),
                  4,
                  8,
                  {}},
        MouseCase{"Shift+click extends up as well",
                  false,
                  false,
                  false,
                  ClickAt(7) + ShiftClickAt(2),
                  3,
                  8,
                  {}},
        MouseCase{
            "Shift+click alone selects its line", false, false, false, ShiftClickAt(5), 6, 6, {}},
        MouseCase{"dragging extends to the row under the mouse",
                  false,
                  false,
                  false,
                  {{Act::Press, 2}, {Act::Drag, 4}, {Act::Drag, 6}, {Act::Release, 6}},
                  3,
                  7,
                  {}},
        MouseCase{"dragging back past the start turns the range round",
                  false,
                  false,
                  false,
                  {{Act::Press, 5}, {Act::Drag, 8}, {Act::Drag, 2}, {Act::Release, 2}},
                  3,
                  6,
                  {}},
        MouseCase{"dragging below the last line stops at it",
                  false,
                  false,
                  false,
                  {{Act::Press, 9}, {Act::Drag, 17}, {Act::Release, 17}},
                  10,
                  12,
                  {}},
        MouseCase{"a click below the last line drops the selection",
                  false,
                  false,
                  false,
                  ClickAt(3) + ClickAt(15),
                  0,
                  0,
                  {}},
        MouseCase{"the right button selects nothing and marks nothing",
                  false,
                  false,
                  false,
                  RightClickAt(4),
                  0,
                  0,
                  {}},
        MouseCase{"hidden comments: a click selects the line shown in its row",
                  false,
                  true,
                  false,
                  ClickAt(2),
                  5,
                  5,
                  {3, 4}},
        MouseCase{"differences view: a click selects the line of its row",
                  false,
                  false,
                  true,
                  ClickAt(3),
                  6,
                  6,
                  {}},
        MouseCase{"differences view: a separator row selects nothing",
                  false,
                  false,
                  true,
                  ClickAt(0) + ClickAt(2),
                  0,
                  0,
                  {}},
        MouseCase{"differences view: Shift+click reaches across a separator",
                  false,
                  false,
                  true,
                  ClickAt(0) + ShiftClickAt(4),
                  2,
                  7,
                  {}},
        MouseCase{"comment mode: a click marks its line and selects nothing",
                  true,
                  false,
                  false,
                  ClickAt(3),
                  0,
                  0,
                  {4}},
        MouseCase{"comment mode: Shift+click marks the range",
                  true,
                  false,
                  false,
                  ClickAt(3) + ShiftClickAt(6),
                  0,
                  0,
                  {4, 5, 6, 7}},
        MouseCase{"comment mode: a drag marks only where it is let go",
                  true,
                  false,
                  false,
                  {{Act::Press, 2}, {Act::Drag, 5}, {Act::Release, 5}},
                  0,
                  0,
                  {6}},
        MouseCase{"comment mode: the right button unmarks",
                  true,
                  true,
                  false,
                  RightClickAt(2),
                  0,
                  0,
                  {3, 4}},
        MouseCase{"entering comment mode drops the selection",
                  false,
                  false,
                  false,
                  ClickAt(2) + std::vector<Step>{{Act::EnterCommentMode, 0}},
                  0,
                  0,
                  {}}),
    [](const ::testing::TestParamInfo<MouseCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The summary has no comment marking: the left button selects there whatever the mode.
TEST(SummaryWindowMouse, ClicksShiftClicksAndDragsSelectLines) {
    OptionClass options;
    ScriptedDesktop desktop;
    queltTextWindow window(&options, desktop);
    RecordingDeviceContext measure;
    // Sets the row height of 16 pixels by which a mouse position is turned into a row, so it has
    // to come before the events.
    window.RecomputeMetrics(measure);
    SummaryDocument document;
    ShowSummary(window, document, NumberedSummary(8));
    ScrollView* view = window.ClientView();
    view->viewport()->resize(640, 320);
    // Captures the window by reference and reads the selection on each call, as a range counted
    // from 1 or the word "none".
    const auto selected = [&] {
        const LineSelection& s = window.selection;
        return s.Empty() ? std::string("none")
                         : std::to_string(s.First() + 1) + ".." + std::to_string(s.Last() + 1);
    };
    Mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, false, 2);
    Mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, false, 2);
    EXPECT_EQ(selected(), "3..3");
    Mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, true, 5);
    EXPECT_EQ(selected(), "3..6");
    Mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, false, 6);
    Mouse(view, QEvent::MouseMove, Qt::LeftButton, false, 4);
    Mouse(view, QEvent::MouseMove, Qt::LeftButton, false, 1);
    EXPECT_EQ(selected(), "2..7");
    Mouse(view, QEvent::MouseMove, Qt::LeftButton, false, 15);
    EXPECT_EQ(selected(), "7..8") << "below the last line counts as the last line";
    Mouse(view, QEvent::MouseButtonPress, Qt::RightButton, false, 1);
    EXPECT_EQ(selected(), "7..8") << "the right button leaves it";
    // Unlike the drag above, a press on a row without a line clears the selection.
    Mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, false, 12);
    EXPECT_EQ(selected(), "none");
}

// --- Drawing the selection

TEST(FileWindowSelection, SelectedLinesAreDrawnInTheHighlightColoursRightOfTheGutter) {
    FileWindowFixture f;
    f.desktop.SetHighlightColours(kHighlightText, kHighlight);
    f.OpenNumbered(6);
    // Gives one of the two selected lines a status of its own, to show that the highlight colours
    // take the place of the status colour.
    f.SetStatus(2, LineStatus::Differing);
    f.child->selection.SelectRange(3, 2);
    auto dc = f.PaintClient();
    // Pixel 44, where the line's text begins. Text drawn further left is a line number.
    const int textLeft = 5 * 8 + 4;
    std::vector<Record> fills;
    for (const Record& r : dc->Records())
        if (r.op == Op::FillRect) fills.push_back(r);
    // One rectangle for each selected line and no other, so unselected lines get no fill of their
    // own.
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].rect, (Rect{textLeft, 32, 640, 48}));
    EXPECT_EQ(fills[1].rect, (Rect{textLeft, 48, 640, 64}));
    EXPECT_EQ(fills[0].colour, kHighlight);
    for (const Record& t : dc->Texts()) {
        // Sorts the drawn texts into line numbers, selected lines and the rest. The numbers come
        // first because the number beside a selected line must not take the highlight.
        const bool number = t.x < textLeft;
        const bool selected = t.y == 32 || t.y == 48;
        if (number) {
            EXPECT_EQ(t.state.textColour, kWindowText) << "numbers keep their colour: " << t.text;
            EXPECT_EQ(t.state.bkColour, kWindow) << t.text;
        } else if (selected) {
            EXPECT_EQ(t.state.textColour, kHighlightText) << t.text;
            EXPECT_EQ(t.state.bkColour, kHighlight) << t.text;
        } else {
            EXPECT_EQ(t.state.textColour, f.options.LineColour[0]) << t.text;
            EXPECT_EQ(t.state.bkColour, kWindow) << t.text;
        }
    }
    EXPECT_EQ(dc->Depth(), 0);
}

TEST(SummaryWindowSelection, SelectedLinesAreDrawnInTheHighlightColoursAcrossTheWindow) {
    OptionClass options;
    ScriptedDesktop desktop;
    desktop.SetWindowColours(kWindowText, kWindow);
    desktop.SetHighlightColours(kHighlightText, kHighlight);
    queltTextWindow window(&options, desktop);
    RecordingDeviceContext measure;
    window.RecomputeMetrics(measure);
    SummaryDocument document;
    ShowSummary(window, document, {"first", "second", "third"});
    // The middle line, so there is an unselected line on either side to show that the highlight
    // colours neither start early nor last too long.
    window.selection.Select(1);
    RecordingDeviceContext dc;
    window.Paint(dc, true, Rect{0, 0, 640, 320});
    std::vector<Record> fills;
    for (const Record& r : dc.Records())
        if (r.op == Op::FillRect) fills.push_back(r);
    ASSERT_EQ(fills.size(), 1u);
    // Starts at x = 0, since the summary has no line numbers to leave out, and covers the 16
    // pixels of the second row.
    EXPECT_EQ(fills[0].rect, (Rect{0, 16, 640, 32}));
    EXPECT_EQ(fills[0].colour, kHighlight);
    const std::vector<Record> texts = dc.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].state.textColour, kWindowText);
    EXPECT_EQ(texts[1].state.textColour, kHighlightText);
    EXPECT_EQ(texts[1].state.bkColour, kHighlight);
    EXPECT_EQ(texts[2].state.textColour, kWindowText);
    EXPECT_EQ(texts[2].state.bkColour, kWindow);
    // A new match replaces the summary's lines and drops the selection with them.
    document.lines.clear();
    // The selection holds line indices, which would point at other lines or at none once the
    // document's lines are replaced.
    window.LinesChanged();
    EXPECT_TRUE(window.selection.Empty());
}

// --- Copy

TEST(FileWindowCopy, GivesTheShownSelectedLinesWithoutNumbersTabsAsTabs) {
    FileWindowFixture f;
    f.Open({"first", "\tindented", "// note", "caf\xE9", "last"});
    // Indices 0 to 3, so "last" stays out. The Latin-1 byte in the fourth line is expected as two
    // bytes of UTF-8, and the tab as it stands.
    f.child->selection.SelectRange(0, 3);
    EXPECT_EQ(f.child->CopyText(), "first\n\tindented\n// note\ncaf\xC3\xA9\n");
    // Only the status makes a line a comment. Its "//" text counted for nothing in the copy above,
    // which includes it.
    f.SetStatus(2, LineStatus::Comment);
    f.options.HideComments = 1;
    EXPECT_EQ(f.child->CopyText(), "first\n\tindented\ncaf\xC3\xA9\n") << "hidden lines stay out";
    f.child->SelectAll();
    // The hidden line lies inside the selected range but is still left out, because the copy goes
    // by what the view shows when CopyText is called.
    EXPECT_EQ(f.child->CopyText(), "first\n\tindented\ncaf\xC3\xA9\nlast\n");
    f.options.HideComments = 0;
    f.options.ShowDiffersOnly = 1;
    // The selection still spans the five lines. The list now narrows the copy to indices 1, 3 and
    // 4, which drops "first", and the -1 adds no empty line.
    f.child->store.displayList = {1, -1, 3, 4};
    f.child->store.displayCount = 4;
    EXPECT_EQ(f.child->CopyText(), "\tindented\ncaf\xC3\xA9\nlast\n") << "no separator rows";
    f.child->selection.Clear();
    EXPECT_EQ(f.child->CopyText(), "");
}

TEST(SummaryWindowCopy, GivesTheLinesAsSaveTextWritesThemEndedByLineFeed) {
    OptionClass options;
    ScriptedDesktop desktop;
    queltTextWindow window(&options, desktop);
    const std::vector<std::string> lines = {"File1. a.txt", " ", "File1. 2: \tbeta",
                                            "1 lines match"};
    SummaryDocument document;
    ShowSummary(window, document, lines);
    EXPECT_FALSE(window.HasSelection());
    window.SelectAll();
    std::string saved;
    // Builds the expected text from GetLine, one line feed after each line, the last one included.
    for (int i = 0; i < window.LineCount(); ++i) {
        std::string text;
        window.GetLine(i, text);
        saved += text + "\n";
    }
    EXPECT_EQ(window.CopyText(), saved);
    // Spelled out as well, since the loop above would not notice a mistake that GetLine and
    // CopyText share. The line holding one space must survive untrimmed.
    EXPECT_EQ(window.CopyText(), "File1. a.txt\n \nFile1. 2: \tbeta\n1 lines match\n");
    // Reversed ends again: indices 1 and 2, the second and third lines.
    window.selection.SelectRange(2, 1);
    EXPECT_EQ(window.CopyText(), " \nFile1. 2: \tbeta\n");
}

// --- Find in the windows

// The lines visible in the file window now.
std::vector<int> VisibleLines(queltMDIChild& child) {
    std::vector<int> lines;
    for (int r = 0; r < child.Scroller().YPage; ++r) {
        // A row without a line gives a negative index and is skipped. The rows counted are the
        // whole ones of the page, from the top row YPos down.
        const int line = child.LineAtRow(child.Scroller().YPos + r);
        if (line >= 0) lines.push_back(line);
    }
    return lines;
}

bool Shows(queltMDIChild& child, int line) {
    const std::vector<int> lines = VisibleLines(child);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(FileWindowFind, SelectsTheFoundLineAndScrollsItIntoView) {
    FileWindowFixture f;
    f.OpenNumbered(100);
    const FindRequest request{"LINE 75", false};
    FindResult found = f.child->Find(request, FindDirection::Forward);
    EXPECT_EQ(found.line, 74);
    EXPECT_FALSE(found.wrapped);
    // Builds the expected selection the way the window should have, with the one line chosen by
    // Select.
    EXPECT_EQ(f.child->selection, [] {
        LineSelection s;
        s.Select(74);
        return s;
    }());
    EXPECT_TRUE(Shows(*f.child, 74));
    // A third of the 20 rows is 6 in whole numbers, and 74 - 6 = 68.
    EXPECT_EQ(f.child->Scroller().YPos, 68) << "a third of the page above it";
    // Again: only line 75 has the text, so the search comes round to it.
    found = f.child->Find(request, FindDirection::Forward);
    EXPECT_EQ(found.line, 74);
    EXPECT_TRUE(found.wrapped);
    EXPECT_EQ(f.child->Scroller().YPos, 68) << "in view already: no scrolling";
    // Without a selection the search starts at the top row.
    f.child->selection.Clear();
    f.child->Scroller().ScrollTo(0, 80);
    found = f.child->Find(FindRequest{"line 8", true}, FindDirection::Forward);
    EXPECT_EQ(found.line, 80) << "line 81 is the first at or below the top row";
    found = f.child->Find(FindRequest{"line 9", true}, FindDirection::Backward);
    EXPECT_EQ(found.line, 8);
    EXPECT_TRUE(Shows(*f.child, 8));
    EXPECT_FALSE(f.child->Find(FindRequest{"absent", false}, FindDirection::Forward).Found());
    // A failed search leaves the earlier selection in place, so the next one goes on from the same
    // line.
    EXPECT_EQ(f.child->selection.Current(), 8) << "nothing found, nothing changed";
}

TEST(FileWindowFind, ScrollsToTheFoundLineInEveryView) {
    FileWindowFixture f;
    f.OpenNumbered(200);
    // Every line from 20 to 179 is a comment.
    for (int i = 19; i < 179; ++i) f.SetStatus(i, LineStatus::Comment);
    f.options.HideComments = 1;
    f.child->UpdateScrollRange();
    FindResult found = f.child->Find(FindRequest{"line 190", false}, FindDirection::Forward);
    ASSERT_EQ(found.line, 189);
    // Index 189 is in row 29 of this view, 19 lines and then 10 more. Scrolling by line index
    // instead of row would aim far past the end.
    EXPECT_TRUE(Shows(*f.child, 189));
    EXPECT_FALSE(f.child->Find(FindRequest{"line 100", false}, FindDirection::Forward).Found())
        << "hidden lines are not searched";

    f.options.HideComments = 0;
    f.options.ShowDiffersOnly = 1;
    // Fills the list with the even indices and a separator between each two, 100 lines and 99
    // separators. Index 150 is therefore entry 150 of the list, although only 75 lines come before
    // it. The search skips separators, so its row has to be translated back to the window's before
    // scrolling.
    f.child->store.displayList.clear();
    for (int i = 0; i < 200; i += 2) {
        if (i > 0) f.child->store.displayList.push_back(-1);
        f.child->store.displayList.push_back(i);
    }
    f.child->store.displayCount = static_cast<int>(f.child->store.displayList.size());
    f.child->UpdateScrollRange();
    f.child->Scroller().ScrollTo(0, 0);
    found = f.child->Find(FindRequest{"line 151", false}, FindDirection::Forward);
    ASSERT_EQ(found.line, 150);
    EXPECT_TRUE(Shows(*f.child, 150));
    EXPECT_FALSE(f.child->Find(FindRequest{"line 152", false}, FindDirection::Forward).Found())
        << "only the lines of the display list";
}

TEST(FileWindowFind, ScrollsSidewaysToAFoundTextBeyondTheRightEdge) {
    FileWindowFixture f;
    // The text starts after 200 characters of 8 pixels, well beyond the 640 pixels of the page.
    f.Open({"short", std::string(200, '.') + "needle", "short"});
    const FindResult found = f.child->Find(FindRequest{"needle", false}, FindDirection::Forward);
    ASSERT_EQ(found.line, 1);
    // A reference, so the last check reads the position after the second search without fetching
    // the scroller again.
    const Scroller& s = f.child->Scroller();
    const int left = 5 * 8 + 4 + 200 * 8;
    // The match runs from pixel 44 + 1600 = 1644 to 1692, six characters further. Both ends have
    // to be in view: this checks the left one and the next line the right one.
    EXPECT_LE(s.XPos * s.XUnit, left);
    EXPECT_GE(s.XPos * s.XUnit + s.XPage * s.XUnit, left + 6 * 8);
    // Going forward from index 1 this finds the last line, whose text starts at the left edge, so
    // the view must also return sideways.
    f.child->Find(FindRequest{"short", false}, FindDirection::Forward);
    EXPECT_EQ(s.XPos, 0) << "back at the left for a text at the start";
}

TEST(SummaryWindowFind, SelectsTheFoundLineAndScrollsItIntoView) {
    OptionClass options;
    ScriptedDesktop desktop;
    queltTextWindow window(&options, desktop);
    RecordingDeviceContext measure;
    window.RecomputeMetrics(measure);
    window.GetScroller().SetPageSize(640, 160);
    SummaryDocument document;
    ShowSummary(window, document, NumberedSummary(50));
    FindResult found = window.Find(FindRequest{"line 40", true}, FindDirection::Forward);
    EXPECT_EQ(found.line, 39);
    EXPECT_EQ(window.selection.Current(), 39);
    const int top = window.GetScroller().YPos;
    // The found row has to lie between the top row and the last row of the page; the exact
    // distance from the edge is left open here.
    EXPECT_LE(top, 39);
    EXPECT_GT(top + window.GetScroller().YPage, 39);
    found = window.Find(FindRequest{"line 4", true}, FindDirection::Backward);
    EXPECT_EQ(found.line, 3);
    EXPECT_FALSE(found.wrapped);
    found = window.Find(FindRequest{"line 4", true}, FindDirection::Backward);
    EXPECT_EQ(found.line, 48) << "line 49, after passing the first line";
    EXPECT_TRUE(found.wrapped);
}

}  // namespace
}  // namespace quelt::testing
