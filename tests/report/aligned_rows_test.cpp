// The rows of both files side by side, on results written by hand: each row names the line of
// each file it shows, -1 for a filler.
#include "report/aligned_rows.h"

#include <gtest/gtest.h>

#include "tests/report/report_fixture.h"

namespace quelt::test {
namespace {

struct AlignCase {
    const char* name;
    std::string one;
    std::string two;
    // One character for each line from the top, where "-" is an ordinary line. The text may be
    // shorter than the file: "-C" goes with a file of three lines.
    std::string comments1;  // C: a Comment line
    std::string comments2;
    std::vector<MatchBlock> blocks;
    bool abandoned;
    // The line of file 1 and then of file 2 for each row, from the top down.
    std::vector<std::pair<int, int>> rows;
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class AlignedRows : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignedRows, PutEveryLineOnOneRowInFileOrder) {
    const AlignCase& c = GetParam();
    ReportFixture f(c.one, c.two);
    ReportFixture::MarkComments(f.file1, c.comments1);
    ReportFixture::MarkComments(f.file2, c.comments2);
    // No match is run here. The blocks alone drive the alignment, so a case can describe a shape
    // without finding texts that lead to it.
    f.result.blocks = c.blocks;
    if (c.abandoned) {
        // The walk stopped at the first pair after the last block.
        f.result.end = RunEnd::Abandoned;
        // The last line of a block is included in it, so one more is the first line the walk had
        // not dealt with. In the abandoned case the block {0, 0} gives 1 for both files, and the
        // rows go on with {1, 1}. Without any block the walk stopped at the very start.
        f.result.abandonedAt[0] = c.blocks.empty() ? 0 : c.blocks.back().lines[0].last + 1;
        f.result.abandonedAt[1] = c.blocks.empty() ? 0 : c.blocks.back().lines[1].last + 1;
    }
    // Copied into pairs so that they compare directly with the expected rows and GoogleTest can
    // print both sides.
    std::vector<std::pair<int, int>> rows;
    for (const AlignedRow& row : AlignRows(f.result, f.file1, f.file2))
        rows.emplace_back(row.line[0], row.line[1]);
    EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, AlignedRows,
    ::testing::Values(AlignCase{"a matched run side by side",
                                "a\nb",
                                "a\nb",
                                "",
                                "",
                                {Block(BlockKind::Matched, {0, 1}, {0, 1})},
                                false,
                                {{0, 0}, {1, 1}}},
                      AlignCase{"a differing block of two lines against one fills file 2 below",
                                "a\nb\nc\nd",
                                "a\nx\nd",
                                "",
                                "",
                                {Block(BlockKind::Matched, {0, 0}, {0, 0}),
                                 Block(BlockKind::Differing, {1, 2}, {1, 1}),
                                 Block(BlockKind::Matched, {3, 3}, {2, 2})},
                                false,
                                {{0, 0}, {1, 1}, {2, -1}, {3, 2}}},
                      AlignCase{"a block with nothing in file 1 is all fillers there",
                                "a\nd",
                                "a\nx\ny\nd",
                                "",
                                "",
                                {Block(BlockKind::Matched, {0, 0}, {0, 0}),
                                 Block(BlockKind::Differing, {1, 0}, {1, 2}),
                                 Block(BlockKind::Matched, {1, 1}, {3, 3})},
                                false,
                                {{0, 0}, {-1, 1}, {-1, 2}, {1, 3}}},
                      AlignCase{"a leftover of file 2 stands beside fillers",
                                "a",
                                "a\nz",
                                "",
                                "",
                                {Block(BlockKind::Matched, {0, 0}, {0, 0}),
                                 Block(BlockKind::Leftover, kNone, {1, 1})},
                                false,
                                {{0, 0}, {-1, 1}}},
                      AlignCase{
                          "Comment lines inside a matched run pair up where both files have one",
                          "a\n#1\n#2\nb",
                          "a\n#9\nb",
                          "-CC",
                          "-C",
                          {Block(BlockKind::Matched, {0, 3}, {0, 2})},
                          false,
                          {{0, 0}, {1, 1}, {2, -1}, {3, 2}}},
                      AlignCase{"a Comment line in no block stands beside a filler",
                                "#1\na\nb",
                                "x\nb",
                                "C",
                                "",
                                {Block(BlockKind::Differing, {1, 1}, {0, 0}),
                                 Block(BlockKind::Matched, {2, 2}, {1, 1})},
                                false,
                                {{0, -1}, {1, 0}, {2, 1}}},
                      AlignCase{"after an abandoned run the rest of both files stands side by side",
                                "a\nb\nc\nd",
                                "a\nx",
                                "",
                                "",
                                {Block(BlockKind::Matched, {0, 0}, {0, 0})},
                                true,
                                {{0, 0}, {1, 1}, {2, -1}, {3, -1}}}),
    CaseName{});

// Here the blocks come from a real match, which ties the alignment to what the matcher puts out
// and not only to blocks made by hand.
TEST(AlignedRows, OfARealRunMatchEveryPairOnItsRow) {
    ReportFixture f("alpha\nbeta\ngamma\ndelta\nomega", "alpha\nbeta\nkappa\ndelta\nomega\nzeta");
    f.Match(OptionClass());
    const auto rows = AlignRows(f.result, f.file1, f.file2);
    // Four rows pair the lines around and including gamma against kappa, omega is the fifth pair,
    // and zeta adds one row. An ASSERT is needed because rows.back() below must not be called on
    // an empty list.
    ASSERT_EQ(rows.size(), 6u);
    for (const AlignedRow& row : rows) {
        // The filler test comes first because -1 is not a line that can be looked up.
        if (row.line[0] >= 0 && f.file1.Line(row.line[0]).status == LineStatus::Matched) {
            // This stops the test before a filler is used as a line number of file 2.
            ASSERT_GE(row.line[1], 0);
            EXPECT_EQ(f.file1.Line(row.line[0]).text(), f.file2.Line(row.line[1]).text());
        }
    }
    EXPECT_EQ(rows.back(), (AlignedRow{{-1, 5}}));
}

}  // namespace
}  // namespace quelt::test
