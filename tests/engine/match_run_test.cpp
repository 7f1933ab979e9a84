/*
 * Runs RunMatch on small files written to a temporary folder and checks what it leaves behind: the
 * outcome, the line statuses, the display lists, the summary text, the calls made on a fake host
 * and the MatchResult. MatchBench holds the stores, options and result of one comparison. Its Run
 * loads and classifies both files on the first call and reuses the same stores afterwards, so
 * options that affect classification have to be set before that. Parameterised tables cover whole
 * runs, the order of resync candidates and the listed Comment lines; single tests cover skipping,
 * rereading and limits.
 */
#include "engine/match_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "engine/comment_classifier.h"
#include "engine/line_store.h"
#include "engine_fakes.h"
#include "settings/option_class.h"

namespace quelt {
namespace {

using testing::FakeHost;
using testing::FakeOwner;
using testing::JoinLines;
using testing::TempFolder;

using Lines = std::vector<std::string>;

// Statuses written one letter a line: U unmatched, M matched, D differing, C comment.
std::string StatusLetters(const LineStore& store) {
    // Indexed by the numeric value of LineStatus, so the letters must stand in the order of that
    // enum. Reordering one without the other would relabel every expected string below.
    static const char kLetters[] = "UMDC";
    std::string out;
    for (const matchline& line : store.lines) {
        out += kLetters[static_cast<int>(line.status)];
    }
    return out;
}

// Copies the first displayCount entries, the part of displayList in use. Entries are 0-based line
// indexes, and -1 stands for a separator row between two blocks.
std::vector<int> DisplayList(const LineStore& store) {
    return std::vector<int>(store.displayList.begin(),
                            store.displayList.begin() + store.displayCount);
}

// Writes the two contents without a final line feed (so no empty last line), loads both
// files, classifies them with the options and matches them.
class MatchBench {
public:
    // Writes the files but reads nothing, which leaves a test free to change options, or even a
    // path, before Load.
    explicit MatchBench(const Lines& lines1, const Lines& lines2) {
        // The summary then says "File1. " and "File2. " in place of the paths, so the expected
        // text does not depend on where the temporary folder lies.
        options.ShortSummary = 1;
        options.Comments = 1;
        path1 = dir.Write("one.txt", Join(lines1));
        path2 = dir.Write("two.txt", Join(lines2));
    }
    static std::string Join(const Lines& lines) {
        std::string text = JoinLines(lines);
        // Empty Lines join to an empty string, on which pop_back would be undefined.
        if (!text.empty()) {
            text.pop_back();
        }
        return text;
    }
    void Load() {
        file1 = std::make_unique<LineStore>(path1, owner1);
        file2 = std::make_unique<LineStore>(path2, owner2);
        file1->Load();
        file2->Load();
        // ASSERT_ macros return from the enclosing function and so need one that returns void:
        // these checks can stand here but not in Run, which returns an outcome. A lastIndex of -1
        // would mean that no line was loaded.
        ASSERT_GE(file1->lastIndex, 0);
        ASSERT_GE(file2->lastIndex, 0);
        ClassifyComments(*file1, options);
        ClassifyComments(*file2, options);
    }
    MatchOutcome Run() {
        // A set file1 means that Load has run. Tests that change a file on disk or a status
        // between loading and matching call Load themselves first, and this then keeps their
        // state.
        if (!file1) {
            Load();
        }
        return RunMatch(*file1, *file2, options, matchDone, result, host);
    }

    // Members are destroyed in reverse order of declaration: the stores go before the owners they
    // were built with, and the folder goes after both.
    TempFolder dir;
    std::string path1, path2;
    OptionClass options;
    FakeOwner owner1, owner2;
    std::unique_ptr<LineStore> file1, file2;
    bool matchDone = false;
    MatchResult result;
    FakeHost host;
    // Refers into the host above, so it has to stay declared after it.
    SummaryDocument& summary = host.summary;
};

TEST(RunMatch, AlphaBetaGammaExample) {
    MatchBench bench({"alpha", "beta", "gamma", "delta", "omega"},
                     {"alpha", "beta", "kappa", "delta", "omega", "zeta"});
    EXPECT_EQ(bench.Run(), MatchOutcome::Completed);

    EXPECT_EQ(bench.summary.lines,
              (Lines{" ", "File1. : 1 to 2 matches File2. : 1 to 2", " ", "File1.  3: gamma", " ",
                     "File2.  3: kappa", " ", "File1. : 4 to 5 matches File2. : 4 to 5", " ",
                     "File2.  6: zeta"}));
    EXPECT_EQ(StatusLetters(*bench.file1), "MMDMM");
    EXPECT_EQ(StatusLetters(*bench.file2), "MMDMMD");
    EXPECT_EQ(DisplayList(*bench.file1), (std::vector<int>{2}));
    // The differing block gives row 2 and the leftover block row 5, with a separator between them.
    // File 1 has no line in the leftover, so its list ends without a separator.
    EXPECT_EQ(DisplayList(*bench.file2), (std::vector<int>{2, -1, 5}));
    EXPECT_EQ(bench.summary.headerLine1, "File1 is" + bench.path1);
    EXPECT_EQ(bench.summary.headerLine2, "File2 is" + bench.path2);
    EXPECT_TRUE(bench.matchDone);
    EXPECT_EQ(bench.host.forgets, 1);
    EXPECT_EQ(bench.host.waitShown, 1);
    EXPECT_EQ(bench.host.restored, 1);
    EXPECT_EQ(bench.host.repaints, 1);
    EXPECT_TRUE(bench.host.closed.empty());
    EXPECT_EQ(bench.host.presentations, 1);
    using Span = LineSpan;
    // Spans are 0-based and include both ends, while the summary counts from 1: Span{3, 4} is "4
    // to 5" there. Span{0, -1}, whose last lies before its first, is the empty side of the
    // leftover.
    EXPECT_EQ(bench.result.blocks,
              (std::vector<MatchBlock>{{BlockKind::Matched, {Span{0, 1}, Span{0, 1}}},
                                       {BlockKind::Differing, {Span{2, 2}, Span{2, 2}}},
                                       {BlockKind::Matched, {Span{3, 4}, Span{3, 4}}},
                                       {BlockKind::Leftover, {Span{0, -1}, Span{5, 5}}}}));
    EXPECT_EQ(bench.result.end, RunEnd::Completed);
}

// --- Whole runs on small files -------------------------------------------------------------

struct RunCase {
    const char* name;
    Lines lines1;
    Lines lines2;
    // Changes the options before the run; null keeps those the bench starts with.
    std::function<void(OptionClass&)> set;
    MatchOutcome outcome;
    std::string statuses1;
    std::string statuses2;
    // Rows are 0-based as in DisplayList, whereas the line numbers in the summary text start at 1.
    std::vector<int> display1;
    std::vector<int> display2;
    Lines summary;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name; without it a
// failure would dump the struct as raw bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunTable : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunTable, SetsStatusesDisplayListsAndSummary) {
    const RunCase& c = GetParam();
    MatchBench bench(c.lines1, c.lines2);
    // Calling an empty std::function throws, hence the test. The change still comes in time for
    // ClassifyComments, since the files are loaded by the Run below.
    if (c.set) {
        c.set(bench.options);
    }
    EXPECT_EQ(bench.Run(), c.outcome);
    EXPECT_EQ(StatusLetters(*bench.file1), c.statuses1);
    EXPECT_EQ(StatusLetters(*bench.file2), c.statuses2);
    EXPECT_EQ(DisplayList(*bench.file1), c.display1);
    EXPECT_EQ(DisplayList(*bench.file2), c.display2);
    EXPECT_EQ(bench.summary.lines, c.summary);
    // Holds for the abandoned rows too: giving up still sets the flag, unlike a run that closes a
    // file.
    EXPECT_TRUE(bench.matchDone);
}

void LookAhead(OptionClass& o, int n) { o.LookAhead = static_cast<std::int16_t>(n); }

// No line of one occurs in the other, so a search over them can end only at its limit or at the
// end of the files.
const Lines kDiffer1 = {"a1", "a2", "a3", "a4"};
const Lines kDiffer2 = {"b1", "b2", "b3"};

// LookAhead n tries offsets 0 to n - 1: with 3, the pair "t" at offset 2 in both files is found.
// Four lines against three unequal ones are abandoned at 3 and also at 4, and count as differing
// only under the longer default; abandoned lines stay U and give no rows. Comment lines never pair
// in the search: in the last row "// c" stands at index 1 in both files, yet the walk resyncs on
// "k", at 3 and 2. A leftover holding just a comment still adds -1 to the rows.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunTable,
    ::testing::Values(
        RunCase{"IdenticalFilesOneMatchedRun",
                {"x", "y", "z"},
                {"x", "y", "z"},
                nullptr,
                MatchOutcome::Completed,
                "MMM",
                "MMM",
                {},
                {},
                {" ", "File1. : 1 to 3 matches File2. : 1 to 3", " "}},
        RunCase{
            "ExtraLinesAtTheEndOfFile2",
            {"x", "y"},
            {"x", "y", "p", "q"},
            nullptr,
            MatchOutcome::Completed,
            "MM",
            "MMDD",
            {},
            {2, 3},
            {" ", "File1. : 1 to 2 matches File2. : 1 to 2", " ", "File2.  3: p", "File2.  4: q"}},
        RunCase{"ExtraLinesAtTheEndOfFile1NoSeparatorAfter",
                {"x", "y", "p"},
                {"x", "y"},
                nullptr,
                MatchOutcome::Completed,
                "MMD",
                "MM",
                {2},
                {},
                {" ", "File1. : 1 to 2 matches File2. : 1 to 2", " ", "File1.  3: p"}},
        RunCase{"DifferEverywhereShorterThanLookAhead",
                kDiffer1,
                kDiffer2,
                nullptr,
                MatchOutcome::Completed,
                "DDDD",
                "DDD",
                {0, 1, 2, 3},
                {0, 1, 2},
                {"File1.  1: a1", "File1.  2: a2", "File1.  3: a3", "File1.  4: a4", " ",
                 "File2.  1: b1", "File2.  2: b2", "File2.  3: b3"}},
        RunCase{"DifferEverywhereLongerThanLookAhead",
                kDiffer1,
                kDiffer2,
                [](OptionClass& o) { LookAhead(o, 3); },
                MatchOutcome::Abandoned,
                "UUUU",
                "UUU",
                {},
                {},
                {" ", "No match found in 3 lines ", "Match abandoned "}},
        RunCase{"LookAheadReachedWithTheLimitIsStillAbandoned",
                kDiffer1,
                kDiffer2,
                [](OptionClass& o) { LookAhead(o, 4); },
                MatchOutcome::Abandoned,
                "UUUU",
                "UUU",
                {},
                {},
                {" ", "No match found in 4 lines ", "Match abandoned "}},
        RunCase{"LookAheadOneAbandonsAtTheFirstDifference",
                {"s", "a", "t"},
                {"s", "b", "t"},
                [](OptionClass& o) { LookAhead(o, 1); },
                MatchOutcome::Abandoned,
                "MUU",
                "MUU",
                {},
                {},
                {" ", "File1. : 1 to 1 matches File2. : 1 to 1", " ", " ",
                 "No match found in 1 lines ", "Match abandoned "}},
        RunCase{"LookAheadZeroSearchesNothing",
                {"a", "t"},
                {"b", "t"},
                [](OptionClass& o) { LookAhead(o, 0); },
                MatchOutcome::Abandoned,
                "UU",
                "UU",
                {},
                {},
                {" ", "No match found in 0 lines ", "Match abandoned "}},
        RunCase{"PairAtLookAheadMinusOneIsUsed",
                {"a1", "a2", "t"},
                {"b1", "b2", "t"},
                [](OptionClass& o) { LookAhead(o, 3); },
                MatchOutcome::Completed,
                "DDM",
                "DDM",
                {0, 1},
                {0, 1},
                {"File1.  1: a1", "File1.  2: a2", " ", "File2.  1: b1", "File2.  2: b2", " ",
                 "File1. : 3 to 3 matches File2. : 3 to 3", " "}},
        RunCase{"InsertedLinesInFile2Only",
                {"a", "b", "c"},
                {"a", "n1", "n2", "b", "c"},
                nullptr,
                MatchOutcome::Completed,
                "MMM",
                "MDDMM",
                {},
                {1, 2},
                {" ", "File1. : 1 to 1 matches File2. : 1 to 1", " ", "File2.  2: n1",
                 "File2.  3: n2", " ", "File1. : 2 to 3 matches File2. : 4 to 5", " "}},
        RunCase{"DeletedLinesFromFile1Only",
                {"a", "d1", "b"},
                {"a", "b"},
                nullptr,
                MatchOutcome::Completed,
                "MDM",
                "MM",
                {1},
                {},
                {" ", "File1. : 1 to 1 matches File2. : 1 to 1", " ", "File1.  2: d1", " ", " ",
                 "File1. : 3 to 3 matches File2. : 2 to 2", " "}},
        RunCase{"CommentsSteppedOverGiveRangesOfDifferentLength",
                {"a", "// c1", "// c2", "b", "c"},
                {"a", "b", "c"},
                [](OptionClass& o) { o.Specific[4] = 1; },
                MatchOutcome::Completed,
                "MCCMM",
                "MMM",
                {},
                {},
                {" ", "File1. : 1 to 5 matches File2. : 1 to 3", " "}},
        RunCase{
            "CommentLinesInsideABlockKeepTheirStatusAndAreNotReported",
            {"a", "x", "// c", "y", "b"},
            {"a", "q", "b"},
            [](OptionClass& o) { o.Specific[4] = 1; },
            MatchOutcome::Completed,
            "MDCDM",
            "MDM",
            {1, 3},
            {1},
            {" ", "File1. : 1 to 1 matches File2. : 1 to 1", " ", "File1.  2: x", "File1.  4: y",
             " ", "File2.  2: q", " ", "File1. : 5 to 5 matches File2. : 3 to 3", " "}},
        RunCase{"TrailingCommentBlockStillGetsASeparator",
                {"a", "x", "b", "// c"},
                {"a", "y", "b"},
                [](OptionClass& o) { o.Specific[4] = 1; },
                MatchOutcome::Completed,
                "MDMC",
                "MDM",
                {1, -1},
                {1},
                {" ", "File1. : 1 to 1 matches File2. : 1 to 1", " ", "File1.  2: x", " ",
                 "File2.  2: y", " ", "File1. : 3 to 3 matches File2. : 3 to 3", " "}},
        RunCase{"CommentPairNeverResyncs",
                {"x", "// c", "a", "k"},
                {"y", "// c", "k"},
                [](OptionClass& o) { o.Specific[4] = 1; },
                MatchOutcome::Completed,
                "DCDM",
                "DCM",
                {0, 2},
                {0},
                {"File1.  1: x", "File1.  3: a", " ", "File2.  1: y", " ",
                 "File1. : 4 to 4 matches File2. : 3 to 3", " "}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows with file names: the names are only known once the files exist.
TEST(RunMatch, FullFileNamesLabelEveryLine) {
    MatchBench bench({"same", "a"}, {"same", "b", "extra"});
    bench.options.ShortSummary = 0;
    bench.Run();
    const std::string& n1 = bench.path1;
    const std::string& n2 = bench.path2;
    // The number follows the path after one space, where the short form shows two ("File1.  3: "),
    // because the short label itself ends in a space.
    EXPECT_EQ(bench.summary.lines, (Lines{" ", n1 + ": 1 to 1 matches " + n2 + ": 1 to 1", " ",
                                          n1 + " 2: a", " ", n2 + " 2: b", n2 + " 3: extra"}));
}

// --- The order in which the look-ahead tries its candidates -----------------------------------

struct OrderCase {
    // Statuses are enough to tell which candidate won, since each choice leaves different lines
    // marked M.
    const char* name;
    Lines lines1;
    Lines lines2;
    std::string statuses1;
    std::string statuses2;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class CandidateOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CandidateOrder, NearestPairByLargerOffsetThenSmallerThenFile1Ahead) {
    const OrderCase& c = GetParam();
    MatchBench bench(c.lines1, c.lines2);
    // The outcome needs no check here: an abandoned search would leave U letters, and no expected
    // string has one.
    bench.Run();
    EXPECT_EQ(StatusLetters(*bench.file1), c.statuses1);
    EXPECT_EQ(StatusLetters(*bench.file2), c.statuses2);
}

// Candidates are written as offsets (file 1, file 2). In the first row "p" at (1,2) beats "q" at
// (2,3), as its larger offset is 2 and not 3. In the second, (1,0) is tried before (0,1), so "y"
// wins over "x". In the third both pairs have larger offset 2, and "x" at (0,2) beats "s" at (2,1)
// by its smaller one. In the fourth (0,1) comes before the diagonal (1,1).
INSTANTIATE_TEST_SUITE_P(
    Resync, CandidateOrder,
    ::testing::Values(
        // Each file starts with an unequal pair; the candidates that are equal decide.
        OrderCase{"SmallerLargerOffsetWins",
                  {"x", "p", "q", "r"},
                  {"y", "y2", "p", "q", "r"},
                  "DMMM",
                  "DDMMM"},
        OrderCase{"File1AheadBeforeFile2Ahead", {"x", "y"}, {"y", "x"}, "DM", "MD"},
        OrderCase{"SmallerSmallOffsetWinsAtTheSameDistance",
                  {"x", "p", "s"},
                  {"y", "s", "x"},
                  "MDD",
                  "DDM"},
        OrderCase{"DiagonalComesLastAtItsDistance", {"x", "x"}, {"y", "x"}, "MD", "DM"},
        OrderCase{"OneEqualLineIsEnoughWhateverFollows",
                  {"x", "e", "1", "2"},
                  {"y", "e", "3", "4"},
                  "DMDD",
                  "DMDD"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Around the run: skip check, refresh, failed reread, truncation -------------------------

TEST(RunMatch, NegativeLookAheadSearches65535Lines) {
    // The only equal pair stands at index 150 in both files, behind 150 unequal lines, so finding
    // it takes a look-ahead of at least 151.
    Lines lines1, lines2;
    for (int i = 0; i < 150; ++i) {
        lines1.push_back("a" + std::to_string(i));
        lines2.push_back("b" + std::to_string(i));
    }
    lines1.push_back("together");
    lines2.push_back("together");
    // The option is a signed 16-bit number; -1 is taken as 65535 and reaches the pair, while 100
    // stops short of it.
    for (int lookAhead : {-1, 100}) {
        MatchBench bench(lines1, lines2);
        bench.options.LookAhead = static_cast<std::int16_t>(lookAhead);
        MatchOutcome outcome = bench.Run();
        if (lookAhead == -1) {
            EXPECT_EQ(outcome, MatchOutcome::Completed);
            EXPECT_EQ(bench.file1->Line(150).status, LineStatus::Matched);
        } else {
            EXPECT_EQ(outcome, MatchOutcome::Abandoned);
            // Entry 0 is the blank separator that comes before the message.
            EXPECT_EQ(bench.summary.lines[1], "No match found in 100 lines ");
        }
    }
}

TEST(RunMatch, NegativeLookAheadIsAbandonedAfter65535Lines) {
    Lines lines1, lines2;
    // One line more than the search covers, so it gives up before it can see both files end; in
    // shorter files the same lines would come out as differing.
    for (int i = 0; i < 65536; ++i) {
        lines1.push_back("a" + std::to_string(i));
        lines2.push_back("b" + std::to_string(i));
    }
    MatchBench bench(lines1, lines2);
    bench.options.LookAhead = -1;
    EXPECT_EQ(bench.Run(), MatchOutcome::Abandoned);
    EXPECT_EQ(bench.summary.lines,
              (Lines{" ", "No match found in 65535 lines ", "Match abandoned "}));
    EXPECT_EQ(bench.file1->Line(0).status, LineStatus::Unmatched);
    EXPECT_TRUE(bench.result.blocks.empty());
    EXPECT_EQ(bench.result.end, RunEnd::Abandoned);
    EXPECT_EQ(bench.result.lookAhead, 65535u);
    // This is the pair at which the walk stood when the search began, not the place the search had
    // reached.
    EXPECT_EQ(bench.result.abandonedAt[0], 0);
    EXPECT_EQ(bench.result.abandonedAt[1], 0);
}

TEST(RunMatch, SecondRunWithoutChangesDoesNothing) {
    MatchBench bench({"a", "b"}, {"a", "c"});
    ASSERT_EQ(bench.Run(), MatchOutcome::Completed);
    Lines first = bench.summary.lines;
    bench.file1->Line(0).status = LineStatus::Unmatched;  // left as it is by a skipped run
    EXPECT_EQ(bench.Run(), MatchOutcome::Skipped);
    EXPECT_EQ(bench.summary.lines, first);
    // Both counts are still those of the first run: a skipped run neither forgets the old result
    // nor shows the wait state.
    EXPECT_EQ(bench.host.forgets, 1);
    EXPECT_EQ(bench.host.waitShown, 1);
    EXPECT_EQ(bench.file1->Line(0).status, LineStatus::Unmatched);
}

TEST(RunMatch, TouchedFileMakesTheNextRunCompareAgain) {
    MatchBench bench({"a", "b"}, {"a", "c"});
    ASSERT_EQ(bench.Run(), MatchOutcome::Completed);
    // The new text is as long as the old one, so the size of the file does not give the change
    // away.
    bench.dir.Write("two.txt", "a\nb");
    // The entries are access and modification time. Setting a fixed value makes the file's time
    // differ from the one at loading, even when both writes fall within one tick of the file
    // system's clock.
    struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
    ::utimensat(AT_FDCWD, bench.path2.c_str(), times, 0);
    // Scripts the owner's reply to the single message the refresh shows; with true the file is
    // read again.
    bench.owner2.answers = {true};
    EXPECT_EQ(bench.Run(), MatchOutcome::Completed);
    EXPECT_EQ(bench.summary.lines, (Lines{" ", "File1. : 1 to 2 matches File2. : 1 to 2", " "}));
    EXPECT_EQ(StatusLetters(*bench.file2), "MM");
    EXPECT_EQ(bench.owner2.messages.size(), 1u);
}

TEST(RunMatch, ClearedMatchDoneComparesAgainWithoutAnyChange) {
    MatchBench bench({"a", "b"}, {"a", "c"});
    ASSERT_EQ(bench.Run(), MatchOutcome::Completed);
    // Neither file has changed, so this flag alone decides that the second run is not skipped.
    bench.matchDone = false;
    bench.options.ShortSummary = 0;
    EXPECT_EQ(bench.Run(), MatchOutcome::Completed);
    // Three lines for the matched run (blank, ranges, blank), then the row of file 1, a blank and
    // the row of file 2. That puts the first differing row at index 3.
    EXPECT_EQ(bench.summary.lines.size(), 6u);
    EXPECT_EQ(bench.summary.lines[3], bench.path1 + " 2: b");
}

TEST(RunMatch, FailedRereadClosesThatFileAndComparesNothing) {
    MatchBench bench({"a", "b"}, {"a", "c"});
    // Loads before the file is emptied below; otherwise Run would do the first load from the empty
    // file and there would be no reread to fail.
    bench.Load();
    // Set by hand so that the later check shows RunMatch clearing it, and not just a flag that was
    // never set.
    bench.matchDone = true;
    bench.file1->Line(0).status = LineStatus::Differing;
    bench.dir.Write("two.txt", "");
    struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
    ::utimensat(AT_FDCWD, bench.path2.c_str(), times, 0);
    bench.owner2.answers = {true};
    EXPECT_EQ(bench.Run(), MatchOutcome::FileClosed);
    // Files are numbered from 0 here, so 1 is the second file.
    EXPECT_EQ(bench.host.closed, std::vector<int>{1});
    EXPECT_FALSE(bench.matchDone);
    EXPECT_EQ(bench.owner2.messages.back().text, "Unable to reload file");
    EXPECT_TRUE(bench.summary.lines.empty());
    EXPECT_EQ(bench.host.forgets, 1);
    EXPECT_EQ(bench.host.restored, 1);
    // The old result is forgotten and the host restored even on this path, but nothing is
    // repainted, as there is no new result to show.
    EXPECT_EQ(bench.host.repaints, 0);
    EXPECT_EQ(bench.file1->Line(0).status, LineStatus::Differing);  // nothing compared
}

TEST(RunMatch, VanishedFileIsComparedWithItsOldLines) {
    MatchBench bench({"a", "b"}, {"a", "c"});
    bench.Load();
    // The store already holds the lines, so the match can go on without the file; the owner gets a
    // message and the run still completes.
    std::filesystem::remove(bench.path1);
    EXPECT_EQ(bench.Run(), MatchOutcome::Completed);
    EXPECT_EQ(bench.owner1.messages.back().text,
              "File no longer exists, or is in use, using previous data");
    EXPECT_EQ(StatusLetters(*bench.file1), "MD");
}

TEST(RunMatch, DisplayListsAndResultStartAfreshEachRun) {
    MatchBench bench({"a", "x", "b"}, {"a", "y", "b"});
    ASSERT_EQ(bench.Run(), MatchOutcome::Completed);
    // Without this the second run would be skipped, and the checks below would only see the first
    // run's lists again.
    bench.matchDone = false;
    ASSERT_EQ(bench.Run(), MatchOutcome::Completed);
    EXPECT_EQ(DisplayList(*bench.file1), std::vector<int>{1});
    EXPECT_EQ(DisplayList(*bench.file2), std::vector<int>{1});
    // One block each for "a", for "x" against "y", and for "b". Adding to the first run's blocks
    // would give six.
    EXPECT_EQ(bench.result.blocks.size(), 3u);
}

TEST(RunMatch, SummaryLineCutAt334Characters) {
    std::string longText(254, 'w');
    // The empty second file is never loaded: path2 is pointed at another file before Run creates
    // the stores.
    MatchBench bench({"same"}, {});
    // A full line is stored, then an empty one.
    bench.path2 = bench.dir.Write(std::string(100, 'n') + ".txt", "same\n" + longText);
    bench.options.ShortSummary = 0;
    bench.Run();
    ASSERT_EQ(bench.summary.lines.size(), 5u);
    EXPECT_EQ(bench.summary.lines[4], bench.path2 + " 3: ");
    // The name alone has 104 characters, the number part 4 and the text 254, so the line has 362
    // even before the folder is counted and must be cut.
    std::string full = bench.path2 + " 2: " + longText;
    ASSERT_GT(full.size(), 334u);
    EXPECT_EQ(bench.summary.lines[3], full.substr(0, 334));
}

// --- The Comment lines the result lists ----------------------------------------------------

struct CommentListCase {
    // The expected lists hold 0-based indexes of Comment lines, one list for each file.
    const char* name;
    Lines lines1;
    Lines lines2;
    int lookAhead;
    std::vector<int> comments1;
    std::vector<int> comments2;
};

class CommentLists : public ::testing::TestWithParam<CommentListCase> {};

// Blank lines are Comment lines here (IgnoreBlankLines).
TEST_P(CommentLists, ListEveryCommentLineTheRunMetInOrder) {
    const CommentListCase& c = GetParam();
    MatchBench bench(c.lines1, c.lines2);
    // Has to be set before Run, because the blank lines get their Comment status when the files
    // are classified on loading.
    bench.options.IgnoreBlankLines = 1;
    bench.options.LookAhead = static_cast<std::int16_t>(c.lookAhead);
    bench.Run();
    EXPECT_EQ(bench.result.comments[0], c.comments1);
    EXPECT_EQ(bench.result.comments[1], c.comments2);
    // A completed run met every Comment line of both files.
    if (bench.result.end == RunEnd::Completed) {
        // Collects the Comment lines anew from the statuses, as a check that does not rest on the
        // expected lists in the table. It holds for completed runs only, since Comment lines
        // beyond the stop of an abandoned run are not listed.
        for (int f = 0; f < 2; ++f) {
            const LineStore& file = f == 0 ? *bench.file1 : *bench.file2;
            std::vector<int> all;
            for (int i = 0; i <= file.lastIndex; ++i)
                if (file.Line(i).status == LineStatus::Comment) all.push_back(i);
            EXPECT_EQ(bench.result.comments[f], all) << "file " << f + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CommentLists,
    ::testing::Values(
        CommentListCase{
            "stepped_over_inside_a_matched_run", {"a", "", "b"}, {"a", "b", ""}, 100, {1}, {2}},
        CommentListCase{"inside_a_differing_block_and_a_leftover",
                        {"a", "x", "", "b", "", "t"},
                        {"a", "y", "b"},
                        100,
                        {2, 4},
                        {}},
        CommentListCase{"before_the_first_difference_of_a_walk_that_matched_nothing",
                        {"", "x", "a"},
                        {"y", "a", ""},
                        100,
                        {0},
                        {2}},
        CommentListCase{"an_abandoned_run_lists_none_past_where_it_stopped",
                        {"", "a", "x", "", "p", "q", ""},
                        {"a", "y", "r", "", "s"},
                        2,
                        {0},
                        {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelt
