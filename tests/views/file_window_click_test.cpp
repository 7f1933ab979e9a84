// Comment marking with the mouse: which lines a click or a Shift range marks or unmarks.
#include "view_fixture.h"

namespace quelt::testing {
namespace {

enum class Button { Left, Right };

struct Click {
    Button button;
    bool shift;
    int viewRow;  // row of the window, 0 at the top
};

// The clicks of a case go to one window in order, so a later click sees the marks and anchors that
// earlier ones left. List commentsAfter in ascending order: the check collects the marked lines
// from the top down and compares the two vectors as they stand.
struct ClickCase {
    const char* name;
    bool hideComments;
    bool differsOnly;
    std::vector<int> commentsBefore;  // 1-based line numbers already marked
    std::vector<Click> clicks;
    std::vector<int> commentsAfter;  // 1-based line numbers marked afterwards
};

class CommentMarking : public ::testing::TestWithParam<ClickCase> {};

TEST_P(CommentMarking, ClicksMarkAndUnmarkTheLinesOfTheirRows) {
    const ClickCase& c = GetParam();
    FileWindowFixture f;
    f.options.HideComments = c.hideComments;
    f.options.ShowDiffersOnly = c.differsOnly;
    f.OpenNumbered(12);
    // The cases name lines as the user sees them, from 1, while the store counts from 0.
    for (int n : c.commentsBefore) f.SetStatus(n - 1, LineStatus::Comment);
    if (c.differsOnly) {
        // Blocks: lines 2-3, then 6-8, then 11.
        f.child->store.displayList = {1, 2, -1, 5, 6, 7, -1, 10};
        f.child->store.displayList.resize(24, 0);
        f.child->store.displayCount = 8;
    }
    f.child->UpdateScrollRange();
    f.child->SetCommentMode(true);
    for (const Click& k : c.clicks) {
        // Rows are 16 pixels high and the click lands 5 pixels into one: row 4 gives y = 69, and
        // 69 / 16 is 4 again.
        Point p{60, k.viewRow * 16 + 5};
        if (k.button == Button::Left)
            f.child->EvLButtonUp(k.shift, p);
        else
            f.child->EvRButtonUp(k.shift, p);
    }
    std::vector<int> comments;
    // lastIndex is itself a valid index, hence the <=.
    for (int i = 0; i <= f.child->store.lastIndex; ++i)
        if (f.child->store.Line(i).status == LineStatus::Comment) comments.push_back(i + 1);
    EXPECT_EQ(comments, c.commentsAfter);
}

const Click L(int row) { return {Button::Left, false, row}; }
const Click SL(int row) { return {Button::Left, true, row}; }
const Click R(int row) { return {Button::Right, false, row}; }
const Click SR(int row) { return {Button::Right, true, row}; }

INSTANTIATE_TEST_SUITE_P(
    Clicks, CommentMarking,
    ::testing::Values(
        ClickCase{"left_click_marks_its_line", false, false, {}, {L(4)}, {5}},
        ClickCase{"right_click_unmarks_its_line", false, false, {3, 5}, {R(2)}, {5}},
        ClickCase{"left_then_shift_left_marks_the_whole_range",
                  false,
                  false,
                  {},
                  {L(3), SL(8)},
                  {4, 5, 6, 7, 8, 9}},
        ClickCase{
            "shift_range_also_runs_upward", false, false, {}, {L(8), SL(3)}, {4, 5, 6, 7, 8, 9}},
        ClickCase{"shift_left_after_a_right_click_marks_only_the_clicked_line",
                  false,
                  false,
                  {},
                  {R(3), SL(8)},
                  {9}},
        ClickCase{"shift_right_after_a_right_click_unmarks_the_range",
                  false,
                  false,
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                  {R(8), SR(2)},
                  {1, 2, 10, 11, 12}},
        ClickCase{
            "shift_without_anchor_marks_only_the_clicked_line", false, false, {}, {SL(6)}, {7}},
        ClickCase{
            "a_click_below_the_last_line_does_nothing", false, false, {}, {L(15), SL(2)}, {3}},
        ClickCase{"hidden_comments_third_row_is_line_5", true, false, {3, 4}, {L(2)}, {3, 4, 5}},
        // Marking line 2 hides it at once; the Shift click then marks rows 1 to 3 as they
        // stand when it is made (lines 5, 6, 7), not rows that move up as each one is hidden.
        ClickCase{"hidden_comments_range_marks_the_rows_as_shown_at_the_click",
                  true,
                  false,
                  {3, 4},
                  {R(0), L(1), SL(3)},
                  {2, 3, 4, 5, 6, 7}},
        ClickCase{"hidden_comments_row_below_the_last_drawn_does_nothing",
                  true,
                  false,
                  {3, 4},
                  {L(10)},
                  {3, 4}},
        ClickCase{"differences_view_click_marks_the_listed_line", false, true, {}, {L(4)}, {7}},
        ClickCase{"differences_view_separator_row_is_ignored", false, true, {}, {L(2)}, {}},
        ClickCase{"differences_view_range_skips_separators",
                  false,
                  true,
                  {},
                  {L(1), SL(7)},
                  {3, 6, 7, 8, 11}},
        ClickCase{"differences_view_row_past_the_list_does_nothing", false, true, {}, {L(8)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommentMarkingMode, ClicksOutsideCommentSettingModeDoNothing) {
    FileWindowFixture f;
    f.OpenNumbered(5);
    // y = 20 lies in row 1, a loaded line, so it is the mode and not a missed row that makes the
    // click do nothing.
    f.child->EvLButtonUp(false, Point{10, 20});
    f.child->EvRButtonUp(false, Point{10, 20});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.child->store.Line(i).status, LineStatus::Unmatched);
    EXPECT_EQ(f.child->markAnchor, -1);
}

TEST(CommentMarkingMode, AnchorsAreForgottenWhenTheModeChanges) {
    FileWindowFixture f;
    f.OpenNumbered(10);
    f.child->SetCommentMode(true);
    // y = 32 is the first pixel of row 2, so this also checks that a row's top edge belongs to it.
    f.child->EvLButtonUp(false, Point{10, 16 * 2});
    EXPECT_EQ(f.child->markAnchor, 2);
    EXPECT_EQ(f.child->unmarkAnchor, -1);
    f.child->SetCommentMode(false);
    EXPECT_EQ(f.child->markAnchor, -1);
    f.child->SetCommentMode(true);
    f.child->EvLButtonUp(true, Point{10, 16 * 6});
    int marked = 0;
    for (int i = 0; i < 10; ++i) marked += f.child->store.Line(i).status == LineStatus::Comment;
    EXPECT_EQ(marked, 2) << "line 3 from before and line 7; no range across the mode change";
}

TEST(CommentMarkingMode, RowsCountFromTheScrollPosition) {
    FileWindowFixture f;
    f.OpenNumbered(60);
    f.child->Scroller().ScrollTo(0, 30);
    f.child->SetCommentMode(true);
    // The mouse position is relative to the window, so its top pixel means the line at the scroll
    // position, index 30.
    f.child->EvLButtonUp(false, Point{10, 0});
    EXPECT_EQ(f.child->store.Line(30).status, LineStatus::Comment);
    // LineAtRow takes a row counted from the start of the content, so scrolling does not shift its
    // answer.
    EXPECT_EQ(f.child->LineAtRow(30), 30);
}

}  // namespace
}  // namespace quelt::testing
