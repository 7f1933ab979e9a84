/*
 * Checks the summary lines composed from a match result, and that the same summary written as text
 * says the same. The blocks are written by hand with line indices from 0, while the expected lines
 * count from 1. WriteSummary fills a SummaryDocument with the lines, two header lines and the line
 * where each block starts. WriteSummaryText and AppendSummaryText are then held against those
 * document lines, so the tests of the document also cover the text.
 */
#include "report/summary_writer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

#include "settings/option_class.h"
#include "tests/report/report_fixture.h"

namespace quelt::test {
namespace {

// One list of blocks and the exact lines it should give. A line holding a single space is the
// blank that sets parts of the summary apart, so it counts in the comparison.
struct WriterCase {
    const char* name;
    std::vector<MatchBlock> blocks;
    std::string comments1;  // C: a Comment line of file 1
    Lines lines;
};

// Shows a failed case by its description instead of the bytes of the struct.
void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

class SummaryWriterTable : public ::testing::TestWithParam<WriterCase> {};

// File 1 holds a b c d e, file 2 holds a x c d e f; labels are the short ones.
TEST_P(SummaryWriterTable, WritesEachBlockAsTheMatchRunAlwaysHas) {
    const WriterCase& c = GetParam();
    ReportFixture f("a\nb\nc\nd\ne", "a\nx\nc\nd\ne\nf");
    // Only the line statuses are marked and RecordComments is not called, so result.comments stays
    // empty. The case with comments therefore passes only if the writer looks at the status of
    // each line.
    ReportFixture::MarkComments(f.file1, c.comments1);
    f.result.blocks = c.blocks;
    OptionClass options;
    // Switches the labels of the lines from the file names to the short ones.
    options.ShortSummary = 1;
    SummaryDocument document;
    // A line from an earlier summary must be gone afterwards: WriteSummary replaces the lines and
    // does not add to them.
    document.lines = {"left from before"};
    WriteSummary(f.result, f.file1, f.file2, options, document);
    EXPECT_EQ(document.lines, c.lines);
    // The header lines give the file names even when the short labels are on, so a reader can
    // still tell which file is which.
    EXPECT_EQ(document.headerLine1, "File1 isone.txt");
    EXPECT_EQ(document.headerLine2, "File2 istwo.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, SummaryWriterTable,
    ::testing::Values(
        WriterCase{"a matched run is framed by blanks",
                   {Block(BlockKind::Matched, {0, 0}, {0, 0})},
                   "",
                   {" ", "File1. : 1 to 1 matches File2. : 1 to 1", " "}},
        WriterCase{"a differing block puts a blank after file 1's part",
                   {Block(BlockKind::Differing, {1, 1}, {1, 1})},
                   "",
                   {"File1.  2: b", " ", "File2.  2: x"}},
        WriterCase{"a block with nothing in file 1 has no blank",
                   {Block(BlockKind::Differing, kNone, {1, 2})},
                   "",
                   {"File2.  2: x", "File2.  3: c"}},
        WriterCase{"a block with nothing in file 2 keeps the blank",
                   {Block(BlockKind::Differing, {1, 2}, kNone)},
                   "",
                   {"File1.  2: b", "File1.  3: c", " "}},
        WriterCase{"a leftover has no blank after it",
                   {Block(BlockKind::Leftover, {3, 4}, kNone)},
                   "",
                   {"File1.  4: d", "File1.  5: e"}},
        WriterCase{"comment lines are left out, their blank stays",
                   {Block(BlockKind::Differing, {1, 2}, kNone)},
                   "UCC",
                   {" "}},
        WriterCase{
            "blocks follow one another in order",
            {Block(BlockKind::Matched, {0, 0}, {0, 0}), Block(BlockKind::Differing, {1, 1}, {1, 1}),
             Block(BlockKind::Matched, {2, 4}, {2, 4}), Block(BlockKind::Leftover, kNone, {5, 5})},
            "",
            {" ", "File1. : 1 to 1 matches File2. : 1 to 1", " ", "File1.  2: b", " ",
             "File2.  2: x", " ", "File1. : 3 to 5 matches File2. : 3 to 5", " ", "File2.  6: f"}},
        WriterCase{"no blocks, no lines", {}, "", {}}),
    [](const auto& info) {
        // The description has to become a valid GoogleTest name, so "no blocks, no lines" turns
        // into no_blocks__no_lines.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The closing lines come after the blocks and start with a blank of their own. Together with the
// blank that ends the matched block this makes two in a row. The number in the text is the
// result's lookAhead.
TEST(SummaryWriter, AnAbandonedRunEndsWithTheLookAheadItGaveUpAt) {
    ReportFixture f("a\nb", "a\nc");
    f.result.blocks = {Block(BlockKind::Matched, {0, 0}, {0, 0})};
    f.result.end = RunEnd::Abandoned;
    f.result.lookAhead = 65535;
    f.result.abandonedAt[0] = f.result.abandonedAt[1] = 1;
    SummaryDocument document;
    WriteSummary(f.result, f.file1, f.file2, OptionClass{}, document);
    EXPECT_EQ(document.lines, (Lines{" ", "one.txt: 1 to 1 matches two.txt: 1 to 1", " ", " ",
                                     "No match found in 65535 lines ", "Match abandoned "}));
}

// A stopped run keeps its blocks, a differing block of file 2 without its blank too, and then
// says so after a blank.
TEST(SummaryWriter, AStoppedRunEndsWithMatchStopped) {
    ReportFixture f("a\nb\nc", "a\nx\nc");
    f.result.blocks = {Block(BlockKind::Matched, {0, 0}, {0, 0}),
                       Block(BlockKind::Differing, kNone, {1, 1})};
    f.result.end = RunEnd::Stopped;
    // The run went no further than these positions, so lines b and c of file 1 and line c of file
    // 2 do not appear in the summary at all.
    f.result.stoppedAt[0] = 1;
    f.result.stoppedAt[1] = 2;
    SummaryDocument document;
    WriteSummary(f.result, f.file1, f.file2, OptionClass{}, document);
    EXPECT_EQ(document.lines, (Lines{" ", "one.txt: 1 to 1 matches two.txt: 1 to 1", " ",
                                     "two.txt 2: x", " ", "Match stopped"}));
}

// The labels are the names as chosen; a line longer than 334 characters is cut there, also
// in the middle of a name.
TEST(SummaryWriter, FullNamesLabelTheLinesAndLongLinesAreCutAt334) {
    // The lengths put each cut inside a different part. The first line would be 200 + 4 + 254 =
    // 458 characters, so it ends after 130 of the w's. The matched line has 217 characters before
    // the second name, so 117 of its 340 m's remain.
    const std::string name1(200, 'n');
    const std::string name2(340, 'm');
    // The fixture has fixed file names, so this test makes its own stores to get long ones.
    FakeOwner owner;
    LineStore file1(name1, owner), file2(name2, owner);
    file1.LoadFromMemory(std::string(254, 'w'));
    file2.LoadFromMemory("x");
    MatchResult result;
    result.blocks = {Block(BlockKind::Differing, {0, 0}, kNone),
                     Block(BlockKind::Matched, {0, 0}, {0, 0})};
    SummaryDocument document;
    WriteSummary(result, file1, file2, OptionClass{}, document);
    // One line and its blank, then the matched line between its two blanks: that puts the matched
    // line at index 3.
    ASSERT_EQ(document.lines.size(), 5u);
    const std::string full = name1 + " 1: " + std::string(254, 'w');
    EXPECT_EQ(document.lines[0], full.substr(0, kMaxSummaryLine));
    EXPECT_EQ(document.lines[3], (name1 + ": 1 to 1 matches " + name2).substr(0, kMaxSummaryLine));
    EXPECT_EQ(document.lines[3].size(), kMaxSummaryLine);
    EXPECT_EQ(document.headerLine2, "File2 is" + name2) << "the header lines are not cut";
}

// Line numbers of every size come out as decimal digits, one line after another in the buffer.
TEST(SummaryWriter, LargeLineNumbersAreWrittenInFull) {
    ReportFixture f("a", "a");
    // The ranges reach far past the one-line files. That works because a matched block is written
    // from its numbers alone, without reading its lines. The last index is one below the largest
    // int, the highest that still fits after adding 1.
    f.result.blocks = {Block(BlockKind::Matched, {0, 999'999'999}, {0, 2'147'483'646})};
    OptionClass options;
    options.ShortSummary = 1;
    SummaryDocument document;
    WriteSummary(f.result, f.file1, f.file2, options, document);
    EXPECT_EQ(document.lines[1], "File1. : 1 to 1000000000 matches File2. : 1 to 2147483647");
}

// Every count of digits, at both ends: the numbers are written four digits at a time.
TEST(SummaryWriter, LineNumbersOfEveryLengthAreWrittenAsDecimals) {
    ReportFixture f("a", "a");
    std::vector<int> numbers;
    // The counter is a long long because the last step takes it to 10,000,000,000, which an int
    // cannot hold.
    for (long long ten = 1; ten <= 1'000'000'000; ten *= 10) {
        numbers.push_back(static_cast<int>(ten));                   // 1, 10, 100, ...
        numbers.push_back(static_cast<int>(ten + 1));               // 2, 11, 101, ...
        // Leaves out 0, which is no line number and would give the block index -1.
        if (ten > 1) numbers.push_back(static_cast<int>(ten - 1));  // 9, 99, 999, ...
    }
    // Eight digits make exactly two groups of four, and the next number is the largest int, with
    // ten digits.
    numbers.push_back(12'345'678);
    numbers.push_back(2'147'483'647);
    OptionClass options;
    options.ShortSummary = 1;
    for (int n : numbers) {
        // The number stands at both ends of file 1's range and at the end of file 2's, so each is
        // written in two or more places on one line.
        f.result.blocks = {Block(BlockKind::Matched, {n - 1, n - 1}, {0, n - 1})};
        SummaryDocument document;
        WriteSummary(f.result, f.file1, f.file2, options, document);
        const std::string text = std::to_string(n);
        EXPECT_EQ(document.lines[1],
                  "File1. : " + text + " to " + text + " matches File2. : 1 to " + text);
    }
}

// The text quelt-cmp prints comes in blocks as it is composed; put together, and with
// -o's text, it is the document's lines each followed by the line end.
TEST(SummaryWriter, TheTextInBlocksIsTheDocumentLineByLine) {
    // Each third line differs, which gives 2000 differing and 2000 matched blocks. At three
    // summary lines a block that is 12000 lines, enough for the text to arrive in several pieces.
    std::string one, two;
    for (int k = 0; k < 6000; ++k) {
        one += "line " + std::to_string(k) + " of the first file\n";
        two += (k % 3 == 0 ? "other " : "line ") + std::to_string(k) + " of the first file\n";
    }
    ReportFixture f(one, two);
    for (int k = 0; k < 6000; k += 3) {
        f.result.blocks.push_back(Block(BlockKind::Differing, {k, k}, {k, k}));
        f.result.blocks.push_back(Block(BlockKind::Matched, {k + 1, k + 2}, {k + 1, k + 2}));
    }
    OptionClass options;
    SummaryDocument document;
    WriteSummary(f.result, f.file1, f.file2, options, document);
    for (const std::string_view end : {std::string_view("\n"), std::string_view("\r\n")}) {
        std::string expected;
        // The document's lines carry no line end, so the one asked for is added after each, the
        // last included.
        for (const std::string& line : document.lines) expected += line + std::string(end);
        std::string streamed;
        int blocks = 0;
        WriteSummaryText(f.result, f.file1, f.file2, options, end, [&](std::string_view block) {
            ++blocks;
            // The piece is copied into the string within the call, so nothing here relies on the
            // view once the call has returned.
            streamed += block;
        });
        // With a single piece the comparison below would say nothing about the places where one
        // piece ends and the next begins.
        EXPECT_GT(blocks, 2) << "the summary is several blocks long";
        EXPECT_EQ(streamed, expected);
        // Text already in the string has to stay in front: AppendSummaryText adds to it and does
        // not clear it.
        std::string appended = "kept ";
        AppendSummaryText(f.result, f.file1, f.file2, options, end, appended);
        EXPECT_EQ(appended, "kept " + expected);
    }
}

TEST(SummaryWriter, NotesTheLineWhereEachBlocksAccountStarts) {
    ReportFixture f("a\nb\nc\nd\ne", "a\nx\nc\nd\ne\nf");
    ReportFixture::MarkComments(f.file1, "UUUC");
    f.result.blocks = {
        Block(BlockKind::Matched, {0, 0}, {0, 0}), Block(BlockKind::Differing, {1, 1}, {1, 1}),
        Block(BlockKind::Matched, {2, 2}, {2, 2}), Block(BlockKind::Differing, {3, 3}, kNone),
        Block(BlockKind::Matched, {4, 4}, {3, 4}), Block(BlockKind::Leftover, kNone, {5, 5})};
    OptionClass options;
    options.ShortSummary = 1;
    SummaryDocument document;
    // A leftover entry, to show that the list is replaced along with the lines.
    document.blockLines = {7};
    WriteSummary(f.result, f.file1, f.file2, options, document);
    // 0 blank, 1 matches, 2 blank, 3 b, 4 blank, 5 x, 6 blank, 7 matches, 8 blank, 9 blank after
    // the comment-only block, 10 blank, 11 matches, 12 blank, 13 f.
    ASSERT_EQ(document.lines.size(), 14u);
    EXPECT_EQ(document.blockLines, (std::vector<int>{1, 3, 7, 9, 11, 13}));
    EXPECT_EQ(document.lines[13], "File2.  6: f");
}

}  // namespace
}  // namespace quelt::test
