/*
 * Checks the row list that FillDifferenceRows writes into a file's displayList and displayCount
 * from the blocks of a result. A row is a line number, or -1 for a separator between blocks. The
 * table fills both files from the same hand-written blocks, one call for each side, and the last
 * test fills one file twice to show that a second result replaces the first.
 */
#include "report/difference_rows.h"

#include <gtest/gtest.h>

#include <cctype>

#include "tests/report/report_fixture.h"

namespace quelt::test {
namespace {

// Takes just the first displayCount entries, so whatever the list may hold beyond them does not
// reach the comparison.
std::vector<int> Rows(const LineStore& file) {
    return std::vector<int>(file.displayList.begin(), file.displayList.begin() + file.displayCount);
}

struct RowsCase {
    const char* name;
    std::vector<MatchBlock> blocks;
    std::string comments1;  // C: a Comment line of file 1
    std::vector<int> rows1;
    std::vector<int> rows2;
};

void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

class DifferenceRowsTable : public ::testing::TestWithParam<RowsCase> {};

// Both files hold six lines.
TEST_P(DifferenceRowsTable, ListTheDifferingLinesOfEachSideWithSeparators) {
    const RowsCase& c = GetParam();
    ReportFixture f("0\n1\n2\n3\n4\n5", "0\n1\n2\n3\n4\n5");
    ReportFixture::MarkComments(f.file1, c.comments1);
    f.result.blocks = c.blocks;
    // The side number and the file must belong together: 0 picks the blocks' ranges for file 1, 1
    // those for file 2.
    FillDifferenceRows(f.result, 0, f.file1);
    FillDifferenceRows(f.result, 1, f.file2);
    EXPECT_EQ(Rows(f.file1), c.rows1);
    EXPECT_EQ(Rows(f.file2), c.rows2);
}

// Whether a separator is added depends on the rows already listed, not on the block's place. With
// "UCC" block 0 gives row 0, the block of two comment lines gives only its -1, and the last gives
// -1 and 3. With "UC" the first block gives nothing, so 3 comes without a separator before it.
INSTANTIATE_TEST_SUITE_P(
    Blocks, DifferenceRowsTable,
    ::testing::Values(
        RowsCase{
            "matched runs give no rows", {Block(BlockKind::Matched, {0, 5}, {0, 5})}, "", {}, {}},
        RowsCase{
            "a separator comes before every block but the first",
            {Block(BlockKind::Differing, {0, 1}, {0, 0}), Block(BlockKind::Matched, {2, 2}, {1, 1}),
             Block(BlockKind::Differing, {3, 3}, {2, 3}),
             Block(BlockKind::Leftover, {4, 5}, kNone)},
            "",
            {0, 1, -1, 3, -1, 4, 5},
            {0, -1, 2, 3}},
        RowsCase{
            "an empty side adds no separator",
            {Block(BlockKind::Differing, {0, 0}, kNone), Block(BlockKind::Differing, kNone, {1, 1}),
             Block(BlockKind::Differing, {2, 2}, {2, 2})},
            "",
            {0, -1, 2},
            {1, -1, 2}},
        RowsCase{"comment lines are left out",
                 {Block(BlockKind::Differing, {0, 2}, kNone)},
                 "UCU",
                 {0, 2},
                 {}},
        RowsCase{
            "a side of only comment lines still adds its separator",
            {Block(BlockKind::Differing, {0, 0}, kNone), Block(BlockKind::Differing, {1, 2}, kNone),
             Block(BlockKind::Differing, {3, 3}, kNone)},
            "UCC",
            {0, -1, -1, 3},
            {}},
        RowsCase{"a first side of only comment lines adds nothing",
                 {Block(BlockKind::Differing, {1, 1}, kNone),
                  Block(BlockKind::Differing, {3, 3}, kNone)},
                 "UC",
                 {3},
                 {}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "a b" becomes
        // "a_b". Two names must still differ after that. The cast matters because isalnum is
        // undefined for a negative char.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The rows of the last result replace those of the one before, in the room reserved at loading.
TEST(DifferenceRows, ReplaceThoseOfTheResultBefore) {
    ReportFixture f("0\n1\n2\n3", "0\n1\n2\n3");
    const std::size_t room = f.file1.displayList.capacity();
    f.result.blocks = {Block(BlockKind::Differing, {0, 3}, {0, 3})};
    FillDifferenceRows(f.result, 0, f.file1);
    // The first fill listed four rows and this one lists a single row. Old rows left behind would
    // show in the comparison, and a list that had to grow would show in its capacity.
    f.result.blocks = {Block(BlockKind::Differing, {2, 2}, {2, 2})};
    FillDifferenceRows(f.result, 0, f.file1);
    EXPECT_EQ(Rows(f.file1), std::vector<int>{2});
    EXPECT_EQ(f.file1.displayList.capacity(), room);
}

}  // namespace
}  // namespace quelt::test
