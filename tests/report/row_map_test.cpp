/*
 * Checks how RowMap lays two files out as rows, with blocks written by hand instead of a real
 * match run. Each test marks comment lines, sets the blocks and the way the run ended, and only
 * then calls RecordComments, which reads both the line statuses and the end. BlockExtents is made
 * from the finished result, and Build takes the two together with a pair of flags: the first picks
 * the differences view, the second hides comment lines. The rows are then mostly compared as one
 * string, so a failed check shows the whole layout at once.
 */
#include "report/row_map.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "tests/report/report_fixture.h"

namespace quelt::test {
namespace {

// Rows written as "a:b" per row: line indices, '-' for a filler, '=' for a separator.
std::string Written(const RowMap& map) {
    // An empty result means the map has no rows at all, which is what the cases with "" expect of
    // the differences view.
    std::string out;
    // The two special values are tested before the number is written, so a filler or a separator
    // shows up as its sign and not as a line index.
    auto side = [](std::int32_t v) {
        return v == kFillerRow      ? std::string("-")
               : v == kSeparatorRow ? std::string("=")
                                    : std::to_string(v);
    };
    for (int row = 0; row < map.Count(); ++row) {
        const RowPair r = map.Row(row);
        if (!out.empty()) out += ' ';
        out += side(r.line[0]) + ":" + side(r.line[1]);
    }
    return out;
}

// One layout to check: the input is the two line counts, the comment letters, the blocks and where
// the run gave up; the rest is the rows expected in each view. A letter string may be shorter than
// its file, and lines past its end are simply not marked, so "" means no comments.
struct RowMapCase {
    const char* name;
    int lines1;
    int lines2;
    std::string comments1;  // C: a Comment line
    std::string comments2;
    std::vector<MatchBlock> blocks;
    int abandonedAt1;  // -1: the run completed
    int abandonedAt2;
    std::string rows;                // all lines, comments shown
    std::string rowsHidingComments;  // Comment lines hidden
    // One string serves both settings of the hiding flag, since comment lines are left out of this
    // view either way.
    std::string differencesRows;     // the differences view
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, so a
// failure names the case instead of dumping the bytes of the struct.
void PrintTo(const RowMapCase& c, std::ostream* os) { *os << c.name; }

class RowMapTable : public ::testing::TestWithParam<RowMapCase> {};

// Builds the same map four times, once for each combination of the two flags. Reusing the map also
// checks that Build replaces the earlier rows: if it added to them, the second comparison would
// already fail.
TEST_P(RowMapTable, LaysOutBothFilesSideBySide) {
    const RowMapCase& c = GetParam();
    ReportFixture f(NumberedText(c.lines1), NumberedText(c.lines2));
    ReportFixture::MarkComments(f.file1, c.comments1);
    ReportFixture::MarkComments(f.file2, c.comments2);
    f.result.blocks = c.blocks;
    // abandonedAt1 alone decides whether the run counts as abandoned, so a case has to give both
    // positions or leave both at -1. This must stand before RecordComments, which lists comments
    // only as far as the position set here.
    if (c.abandonedAt1 >= 0) {
        f.result.end = RunEnd::Abandoned;
        f.result.abandonedAt[0] = c.abandonedAt1;
        f.result.abandonedAt[1] = c.abandonedAt2;
    }
    // Needs the marks and the end of the run in place. Called earlier, it would leave
    // result.comments without the marked lines, or list comments that an abandoned run had not
    // met.
    f.RecordComments();
    BlockExtents extents(f.result, c.lines1, c.lines2);
    RowMap map;
    map.Build(f.result, extents, f.file1, f.file2, {false, false});
    EXPECT_EQ(Written(map), c.rows) << "comments shown";
    map.Build(f.result, extents, f.file1, f.file2, {false, true});
    EXPECT_EQ(Written(map), c.rowsHidingComments) << "comments hidden";
    map.Build(f.result, extents, f.file1, f.file2, {true, false});
    EXPECT_EQ(Written(map), c.differencesRows) << "differences view";
    map.Build(f.result, extents, f.file1, f.file2, {true, true});
    EXPECT_EQ(Written(map), c.differencesRows) << "hidden comments change nothing there";
}

// A stopped run lists its Comment lines as far as it went, like an abandoned one: the lines it
// never reached follow, their comments read from the lines.
TEST(RowMap, AStoppedRunsUnreachedLinesFollowTheirCommentsReadFromTheLines) {
    ReportFixture f(NumberedText(5), NumberedText(4));
    ReportFixture::MarkComments(f.file1, "UUUCU");
    f.result.blocks = {Block(BlockKind::Matched, {0, 0}, {0, 0})};
    f.result.end = RunEnd::Stopped;
    f.result.stoppedAt[0] = 1;
    f.result.stoppedAt[1] = 1;
    f.RecordComments();
    BlockExtents extents(f.result, 5, 4);
    RowMap map;
    map.Build(f.result, extents, f.file1, f.file2, {false, false});
    EXPECT_EQ(Written(map), "0:0 1:1 2:2 3:- 4:3");
    map.Build(f.result, extents, f.file1, f.file2, {false, true});
    EXPECT_EQ(Written(map), "0:0 1:1 2:2 4:3");
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RowMapTable,
    ::testing::Values(
        RowMapCase{"a matched run stands row by row",
                   3,
                   3,
                   "",
                   "",
                   {Block(BlockKind::Matched, {0, 2}, {0, 2})},
                   -1,
                   -1,
                   "0:0 1:1 2:2",
                   "0:0 1:1 2:2",
                   ""},
        RowMapCase{
            "one line against three pads file 1 with fillers",
            3,
            5,
            "",
            "",
            {Block(BlockKind::Matched, {0, 0}, {0, 0}), Block(BlockKind::Differing, {1, 1}, {1, 3}),
             Block(BlockKind::Matched, {2, 2}, {4, 4})},
            -1,
            -1,
            "0:0 1:1 -:2 -:3 2:4",
            "0:0 1:1 -:2 -:3 2:4",
            "1:1 -:2 -:3"},
        RowMapCase{
            "lines only in file 2 stand beside fillers",
            2,
            4,
            "",
            "",
            {Block(BlockKind::Matched, {0, 0}, {0, 0}), Block(BlockKind::Differing, kNone, {1, 2}),
             Block(BlockKind::Matched, {1, 1}, {3, 3})},
            -1,
            -1,
            "0:0 -:1 -:2 1:3",
            "0:0 -:1 -:2 1:3",
            "-:1 -:2"},
        RowMapCase{
            "lines only in file 1 likewise",
            4,
            2,
            "",
            "",
            {Block(BlockKind::Matched, {0, 0}, {0, 0}), Block(BlockKind::Differing, {1, 2}, kNone),
             Block(BlockKind::Matched, {3, 3}, {1, 1})},
            -1,
            -1,
            "0:0 1:- 2:- 3:1",
            "0:0 1:- 2:- 3:1",
            "1:- 2:-"},
        RowMapCase{
            "a leftover of file 2 ends the rows",
            2,
            4,
            "",
            "",
            {Block(BlockKind::Matched, {0, 1}, {0, 1}), Block(BlockKind::Leftover, kNone, {2, 3})},
            -1,
            -1,
            "0:0 1:1 -:2 -:3",
            "0:0 1:1 -:2 -:3",
            "-:2 -:3"},
        RowMapCase{"comment lines of a matched run stand beside fillers, the pairs stay together",
                   4,
                   4,
                   "UCUU",
                   "UUCU",
                   {Block(BlockKind::Matched, {0, 3}, {0, 3})},
                   -1,
                   -1,
                   "0:0 1:- 2:1 -:2 3:3",
                   "0:0 2:1 3:3",
                   ""},
        RowMapCase{"comment lines at the same place share their row",
                   3,
                   3,
                   "UCU",
                   "UCU",
                   {Block(BlockKind::Matched, {0, 2}, {0, 2})},
                   -1,
                   -1,
                   "0:0 1:1 2:2",
                   "0:0 2:2",
                   ""},
        RowMapCase{
            "comment lines in a differing block are left out of the pairing",
            4,
            4,
            "UCUU",
            "UUUU",
            {Block(BlockKind::Matched, {0, 0}, {0, 0}), Block(BlockKind::Differing, {1, 2}, {1, 2}),
             Block(BlockKind::Matched, {3, 3}, {3, 3})},
            -1,
            -1,
            "0:0 1:- 2:1 -:2 3:3",
            "0:0 2:1 -:2 3:3",
            "2:1 -:2"},
        RowMapCase{"comments a walk stepped over before a difference belong to no block",
                   3,
                   2,
                   "CUU",
                   "UU",
                   {Block(BlockKind::Differing, {1, 1}, {0, 0}),
                    Block(BlockKind::Matched, {2, 2}, {1, 1})},
                   -1,
                   -1,
                   "0:- 1:0 2:1",
                   "1:0 2:1",
                   "1:0"},
        RowMapCase{
            "the differences view puts a separator between blocks",
            5,
            5,
            "",
            "",
            {Block(BlockKind::Matched, {0, 0}, {0, 0}), Block(BlockKind::Differing, {1, 2}, {1, 1}),
             Block(BlockKind::Matched, {3, 3}, {2, 2}),
             Block(BlockKind::Differing, {4, 4}, {3, 4})},
            -1,
            -1,
            "0:0 1:1 2:- 3:2 4:3 -:4",
            "0:0 1:1 2:- 3:2 4:3 -:4",
            "1:1 2:- =:= 4:3 -:4"},
        RowMapCase{
            "a block of comment lines only has no rows and no separator there",
            4,
            3,
            "UCUU",
            "",
            {Block(BlockKind::Matched, {0, 0}, {0, 0}), Block(BlockKind::Differing, {1, 1}, kNone),
             Block(BlockKind::Matched, {2, 2}, {1, 1}),
             Block(BlockKind::Differing, {3, 3}, {2, 2})},
            -1,
            -1,
            "0:0 1:- 2:1 3:2",
            "0:0 2:1 3:2",
            "3:2"},
        RowMapCase{"an abandoned run's unreached lines follow, their comments read from the lines",
                   5,
                   4,
                   "UUUCU",
                   "",
                   {Block(BlockKind::Matched, {0, 0}, {0, 0})},
                   1,
                   1,
                   "0:0 1:1 2:2 3:- 4:3",
                   "0:0 1:1 2:2 4:3",
                   ""},
        RowMapCase{"no blocks at all: the lines side by side",
                   2,
                   3,
                   "",
                   "",
                   {},
                   -1,
                   -1,
                   "0:0 1:1 -:2",
                   "0:0 1:1 -:2",
                   ""}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, and the names must differ
        // within the suite. Two descriptions that differ only in punctuation would collapse into
        // one name, so keep them apart by their words.
        std::string name = info.param.name;
        // The cast matters because isalnum is undefined for a negative char, which a character
        // outside ASCII would give where char is signed.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(RowMap, KnowsTheRowsOfEachBlockAndTheRowOfEachLine) {
    ReportFixture f(NumberedText(5), NumberedText(6));
    ReportFixture::MarkComments(f.file1, "UUCUU");
    f.result.blocks = {Block(BlockKind::Matched, {0, 0}, {0, 0}),
                       Block(BlockKind::Differing, {1, 3}, {1, 4}),
                       Block(BlockKind::Matched, {4, 4}, {5, 5})};
    f.RecordComments();
    BlockExtents extents(f.result, 5, 6);
    RowMap map;
    map.Build(f.result, extents, f.file1, f.file2, {false, false});
    // An ASSERT, because the row numbers below mean something only for exactly this layout.
    ASSERT_EQ(Written(map), "0:0 1:1 2:- 3:2 -:3 -:4 4:5");
    // The rows of a block are a half-open range: block 1 takes rows 1 to 5, so its end is 6, the
    // row where block 2 starts.
    EXPECT_EQ(map.BlockFirst(1), 1);
    EXPECT_EQ(map.BlockEnd(1), 6);
    EXPECT_EQ(map.BlockAt(0), 0);
    EXPECT_EQ(map.BlockAt(5), 1);
    EXPECT_EQ(map.BlockAt(6), 2);
    EXPECT_EQ(map.RowOf(0, 3), 3);
    // Row 4 is -:3, so a line is found on its own side even when the other side holds a filler.
    EXPECT_EQ(map.RowOf(1, 3), 4) << "beside a filler";
    EXPECT_EQ(map.RowOf(1, 5), 6);

    map.Build(f.result, extents, f.file1, f.file2, {false, true});
    ASSERT_EQ(Written(map), "0:0 1:1 3:2 -:3 -:4 4:5");
    EXPECT_EQ(map.RowOf(0, 2), 2) << "a hidden line goes to the next row of its file";

    map.Build(f.result, extents, f.file1, f.file2, {true, false});
    ASSERT_EQ(Written(map), "1:1 3:2 -:3 -:4");
    // A block without rows still answers, with an empty range. Code that loops from first to end
    // then does nothing for it.
    EXPECT_EQ(map.BlockFirst(0), map.BlockEnd(0)) << "matched runs have no rows here";
    EXPECT_EQ(map.BlockFirst(1), 0);
    EXPECT_EQ(map.BlockAt(2), 1);
    EXPECT_EQ(map.RowOf(0, 4), map.Count()) << "a line after the last row";
    EXPECT_EQ(map.RowOf(0, 0), 0);
}

// The rows of a real run: the pairs the run matched always stand on one row.
TEST(RowMap, EveryPairOfAMatchedRunSharesItsRow) {
    // The blank lines are the ones marked as comments, and they stand at different places in the
    // two files. Taken without them, the first matched block reads a, b, c on both sides and the
    // last one d, e, so equal texts on a row prove that the pairing skipped the comments.
    ReportFixture f("a\n\nb\nc\nx\nd\n\ne", "a\nb\n\nc\ny\nz\nd\ne");
    f.result.blocks = {Block(BlockKind::Matched, {0, 3}, {0, 3}),
                       Block(BlockKind::Differing, {4, 4}, {4, 5}),
                       Block(BlockKind::Matched, {5, 7}, {6, 7})};
    ReportFixture::MarkComments(f.file1, "UCUUUUCU");
    ReportFixture::MarkComments(f.file2, "UUCUUUUU");
    f.RecordComments();
    BlockExtents extents(f.result, f.file1.lastIndex + 1, f.file2.lastIndex + 1);
    RowMap map;
    for (bool hide : {false, true}) {
        map.Build(f.result, extents, f.file1, f.file2, {false, hide});
        for (int row = 0; row < map.Count(); ++row) {
            const RowPair r = map.Row(row);
            // A negative value is no line index, so such a row holds no pair and must not be used
            // to look up a line.
            if (r.line[0] < 0 || r.line[1] < 0) continue;
            const matchline& one = f.file1.Line(r.line[0]);
            const matchline& two = f.file2.Line(r.line[1]);
            // Two comments may share a row because of their place alone. Only their statuses have
            // to agree; their texts are not compared.
            if (one.status == LineStatus::Comment || two.status == LineStatus::Comment) {
                EXPECT_EQ(one.status, two.status) << "a comment beside a comment only";
                continue;
            }
            if (r.line[0] == 4) continue;  // the differing pair
            EXPECT_EQ(one.text(), two.text()) << "row of " << r.line[0] << " and " << r.line[1];
        }
    }
}

// Comment lines of one file between every two pairs make a stretch of every row: then the rows
// are kept row by row, at eight bytes a row. Without them a few stretches hold them all.
TEST(RowMap, NeverTakesMoreThanEightBytesARow) {
    // File 2 has half as many lines, and both rounds end with 2000 rows. Without comments there
    // are 1000 pairs followed by 1000 fillers. With every odd line of file 1 a comment, its 1000
    // other lines pair with all of file 2 and each comment adds a row with a filler.
    const int n = 2000;
    std::string alternate;
    for (int i = 0; i < n; ++i) alternate += i % 2 ? 'C' : 'U';
    // The empty string is the round without comments; comments.empty() picks the block and the
    // expected rows below.
    for (const std::string& comments : {std::string(), alternate}) {
        ReportFixture f(NumberedText(n), NumberedText(n / 2));
        ReportFixture::MarkComments(f.file1, comments);
        const int last2 = comments.empty() ? n / 2 - 1 : n / 2 - 1;
        f.result.blocks = {comments.empty() ? Block(BlockKind::Differing, {0, n - 1}, {0, last2})
                                            : Block(BlockKind::Matched, {0, n - 1}, {0, last2})};
        f.RecordComments();
        BlockExtents extents(f.result, n, n / 2);
        RowMap map;
        map.Build(f.result, extents, f.file1, f.file2, {false, false});
        // The count has to be right first, because the byte limit is worked out from it: 8 times
        // 2000, or 16000 bytes.
        ASSERT_EQ(map.Count(), n) << comments.size();
        EXPECT_LE(map.Bytes(), 8u * static_cast<std::size_t>(map.Count()));
        if (comments.empty()) {
            EXPECT_LT(map.Bytes(), 64u) << "two stretches";
        }
        // Row by row or in stretches, the same rows.
        for (int r = 0; r < n; r += 97) {
            const RowPair row = map.Row(r);
            if (comments.empty()) {
                EXPECT_EQ(row.line[0], r);
                EXPECT_EQ(row.line[1], r < n / 2 ? r : kFillerRow);
            } else {
                EXPECT_EQ(row.line[0], r);
                EXPECT_EQ(row.line[1], r % 2 ? kFillerRow : r / 2);
            }
            // File 1 has a line on each row in both rounds, so its line index and its row number
            // are the same.
            EXPECT_EQ(map.RowOf(0, r), r);
        }
    }
}

}  // namespace
}  // namespace quelt::test
