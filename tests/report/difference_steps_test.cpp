/*
 * Checks how the program steps from one difference to another. DifferenceBlocks picks the blocks
 * worth stopping at, and DifferenceCursor::Step takes the rows where differences start and a
 * window's top row and returns the index of the one to go to, or -1. A step starts from the top
 * row unless Remember has stored the last one and the window still stands where that left it;
 * Forget drops the stored step.
 */
#include "report/difference_steps.h"

#include <gtest/gtest.h>

#include <cctype>

#include "tests/report/report_fixture.h"

namespace quelt::test {
namespace {

TEST(DifferenceBlocks, AreTheBlocksWithALineThatIsNoComment) {
    ReportFixture f(NumberedText(9), NumberedText(8));
    ReportFixture::MarkComments(f.file1, "UUUCUUUU");
    f.result.blocks = {
        Block(BlockKind::Matched, {0, 1}, {0, 1}),  Block(BlockKind::Differing, {2, 2}, {2, 3}),
        Block(BlockKind::Differing, {3, 3}, kNone),  // its one line is a comment
        Block(BlockKind::Matched, {4, 5}, {4, 5}),  Block(BlockKind::Differing, kNone, {6, 6}),
        Block(BlockKind::Matched, {6, 6}, {7, 7}),  Block(BlockKind::Leftover, {7, 8}, kNone)};
    f.RecordComments();
    // Built after the marks are set and recorded, with the line counts of both files.
    BlockExtents extents(f.result, 9, 8);
    // The numbers are indexes into the blocks. Block 2 drops out because its only line, 3, is a
    // comment; block 4 stays although only file 2 has a line in it.
    EXPECT_EQ(DifferenceBlocks(f.result, extents), (std::vector<int>{1, 4, 6}));
}

struct StepCase {
    const char* name;
    int top;
    bool forward;
    int expected;  // -1: none, a beep
};

class StepsFromTheTop : public ::testing::TestWithParam<StepCase> {};

// Differences starting at rows 1, 10, 30 and 31.
TEST_P(StepsFromTheTop, GoToTheNearestDifferenceInThatDirection) {
    const StepCase& c = GetParam();
    const std::vector<int> starts = {1, 10, 30, 31};
    // A new cursor remembers no step, so the top row alone decides.
    DifferenceCursor cursor;
    EXPECT_EQ(cursor.Step(starts, 0, c.top, c.forward), c.expected);
}

// Two context rows stay above a difference, so the current row is top + 2. From top 8 that is row
// 10, hence forward gives row 30 and back gives row 1. From top 5 it is 7, and row 10 is next. Top
// 0 is special: forward gives the first difference although row 1 is above row 2, and back gives
// none.
INSTANTIATE_TEST_SUITE_P(
    Tops, StepsFromTheTop,
    ::testing::Values(StepCase{"from the very top the first one even when it shows", 0, true, 0},
                      StepCase{"nothing before the very top", 0, false, -1},
                      StepCase{"a difference shown below the context rows is next", 5, true, 1},
                      StepCase{"one in the context rows is the current one", 8, true, 2},
                      StepCase{"back from inside a difference to its start", 12, false, 1},
                      StepCase{"back from where a step leaves a difference", 8, false, 0},
                      StepCase{"nothing after the last", 29, true, -1},
                      StepCase{"back from below the last", 60, false, 3}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(DifferenceCursor, GoesOnFromTheLastStepWhileTheWindowStaysWhereItLeftIt) {
    const std::vector<int> starts = {1, 10, 30, 31};
    DifferenceCursor cursor;
    // The last two differences: the window can only scroll to row 25 and shows both lower.
    cursor.Remember(2, 25, 25);
    // Going by the top row alone would give index 2 again, as 25 + 2 = 27 lies before row 30, and
    // the last difference could never be reached.
    EXPECT_EQ(cursor.Step(starts, 0, 25, true), 3);
    cursor.Remember(3, 25, 25);
    EXPECT_EQ(cursor.Step(starts, 0, 25, true), -1) << "at the last one";
    EXPECT_EQ(cursor.Step(starts, 1, 25, false), 2) << "file 2's window stayed too";
    // Scrolled away by hand: from the top again.
    EXPECT_EQ(cursor.Step(starts, 0, 3, true), 1);
    cursor.Forget();
    EXPECT_EQ(cursor.Step(starts, 0, 25, true), 2) << "from the top: below row 27";
    EXPECT_EQ(TopForDifference(10), 8);
    // 1 - 2 would be above the first row, so the top stays at 0.
    EXPECT_EQ(TopForDifference(1), 0);
}

}  // namespace
}  // namespace quelt::test
