// Long reads and matches tell their host how far they are, and stop when it answers so: the
// host here is scripted to answer "stop" at its Nth report.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>

#include "engine/comment_classifier.h"
#include "engine/line_store.h"
#include "engine/match_run.h"
#include "engine/run_progress.h"
#include "engine_fakes.h"
#include "settings/option_class.h"

namespace quelt {
namespace {

using testing::FakeHost;
using testing::FakeOwner;
using testing::JoinLines;
using testing::ShownMessage;
using testing::TempFolder;

using Lines = std::vector<std::string>;
using Report = std::pair<std::uint64_t, std::uint64_t>;  // done, total

// Records every report and answers "stop" at report number `stopAt` (1-based; 0: never).
class ScriptedProgress {
public:
    explicit ScriptedProgress(std::size_t stopAt) : stopAt_(stopAt) {}
    bool operator()(std::uint64_t done, std::uint64_t total) {
        reports.emplace_back(done, total);
        return reports.size() == stopAt_;
    }
    std::vector<Report> reports;

private:
    std::size_t stopAt_;
};

// The match host of the desktop program, with a scripted answer to its progress reports.
class StoppingHost : public FakeHost {
public:
    explicit StoppingHost(std::size_t stopAt) : progress(stopAt) {}
    bool MatchProgress(std::uint64_t done, std::uint64_t total) override {
        return progress(done, total);
    }
    ScriptedProgress progress;
};

std::string StatusLetters(const LineStore& store) {
    static const char kLetters[] = "UMDC";
    std::string out;
    for (const matchline& line : store.lines) out += kLetters[static_cast<int>(line.status)];
    return out;
}

std::vector<int> DisplayList(const LineStore& store) {
    return std::vector<int>(store.displayList.begin(),
                            store.displayList.begin() + store.displayCount);
}

void Touch(const std::string& path) {
    struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// `count` distinct lines; the copy has every 997th line changed and, every 3001st, a line
// inserted: many matched runs with differing blocks between them.
Lines Numbered(int count) {
    Lines lines;
    for (int k = 0; k < count; ++k) lines.push_back("line " + std::to_string(k));
    return lines;
}
Lines Changed(const Lines& base) {
    Lines out;
    for (std::size_t k = 0; k < base.size(); ++k) {
        if (k % 3001 == 1500) out.push_back("inserted before " + base[k]);
        out.push_back(k % 997 == 500 ? base[k] + " changed" : base[k]);
    }
    return out;
}

// The lines without a line feed after the last, so without an empty last line.
std::string Text(const Lines& lines) {
    std::string text = JoinLines(lines);
    text.pop_back();
    return text;
}

// Where `letters` stops being `first` and the first index after that which is not `rest`:
// {a, npos} says "a letters `first`, then all `rest`". Short to print when a check fails.
std::pair<std::size_t, std::size_t> Runs(const std::string& letters, char first, char rest) {
    const std::size_t a = std::min(letters.find_first_not_of(first), letters.size());
    return {a, letters.find_first_not_of(rest, a)};
}

// Two files in a folder of their own, loaded and classified.
class Pair {
public:
    Pair(const Lines& lines1, const Lines& lines2) {
        options.ShortSummary = 1;
        path1 = dir.Write("one.txt", Text(lines1));
        path2 = dir.Write("two.txt", Text(lines2));
        file1 = std::make_unique<LineStore>(path1, owner1);
        file2 = std::make_unique<LineStore>(path2, owner2);
        file1->Load();
        file2->Load();
        ClassifyComments(*file1, options);
        ClassifyComments(*file2, options);
    }
    MatchOutcome Run(MatchHost& host) {
        return RunMatch(*file1, *file2, options, matchDone, result, host);
    }

    TempFolder dir;
    std::string path1, path2;
    OptionClass options;
    FakeOwner owner1, owner2;
    std::unique_ptr<LineStore> file1, file2;
    bool matchDone = false;
    MatchResult result;
};

// What a run stopped at `at` must have kept of the whole run's blocks: every block before the
// stop, and the matched run the walk was in, cut where it stopped.
std::vector<MatchBlock> BlocksBefore(const std::vector<MatchBlock>& whole, const int at[2]) {
    std::vector<MatchBlock> kept;
    for (const MatchBlock& block : whole) {
        const bool before = (block.lines[0].Empty() || block.lines[0].last < at[0]) &&
                            (block.lines[1].Empty() || block.lines[1].last < at[1]);
        if (before) {
            kept.push_back(block);
            continue;
        }
        if (block.kind == BlockKind::Matched && block.lines[0].first < at[0]) {
            kept.push_back(
                {BlockKind::Matched,
                 {{block.lines[0].first, at[0] - 1}, {block.lines[1].first, at[1] - 1}}});
        }
        break;
    }
    return kept;
}

// --- Matching ----------------------------------------------------------------------------

TEST(StoppedMatch, IdenticalFilesStoppedAtTheFirstReport) {
    Pair pair(Numbered(10000), Numbered(10000));
    StoppingHost host(1);
    EXPECT_EQ(pair.Run(host), MatchOutcome::Stopped);
    ASSERT_EQ(host.progress.reports.size(), 1u);
    EXPECT_EQ(host.progress.reports[0], Report(kProgressLines, 20000));
    // Walked in step: half of the lines walked past in each file.
    const int half = static_cast<int>(kProgressLines / 2);
    EXPECT_EQ(pair.result.end, RunEnd::Stopped);
    EXPECT_EQ(pair.result.stoppedAt[0], half);
    EXPECT_EQ(pair.result.stoppedAt[1], half);
    EXPECT_EQ(pair.result.blocks,
              (std::vector<MatchBlock>{{BlockKind::Matched, {{0, half - 1}, {0, half - 1}}}}));
    const std::pair<std::size_t, std::size_t> expected(half, std::string::npos);
    ASSERT_EQ(pair.file1->LineCount(), 10000);
    EXPECT_EQ(Runs(StatusLetters(*pair.file1), 'M', 'U'), expected);
    EXPECT_EQ(Runs(StatusLetters(*pair.file2), 'M', 'U'), expected);
    EXPECT_EQ(host.summary.lines, (Lines{" ", "File1. : 1 to 2048 matches File2. : 1 to 2048", " ",
                                         " ", "Match stopped"}));
    EXPECT_FALSE(pair.matchDone);
    EXPECT_EQ(host.presentations, 1);
    EXPECT_EQ(host.repaints, 1);
    EXPECT_EQ(host.restored, 1);
}

// Rerun after a change: the stopped run keeps the whole run's blocks and statuses before the
// stop, turns the lines it did not reach back to Unmatched, and leaves matchDone clear.
TEST(StoppedMatch, KeepsWhatItFoundAndMarksTheRestUnmatched) {
    const Lines lines1 = Numbered(30000);
    Pair pair(lines1, Changed(lines1));
    FakeHost whole;
    ASSERT_EQ(pair.Run(whole), MatchOutcome::Completed);
    ASSERT_TRUE(pair.matchDone);
    const std::vector<MatchBlock> wholeBlocks = pair.result.blocks;
    const std::string whole1 = StatusLetters(*pair.file1);
    const std::string whole2 = StatusLetters(*pair.file2);
    const std::vector<int> wholeRows1 = DisplayList(*pair.file1);
    ASSERT_GT(wholeBlocks.size(), 40u);

    Touch(pair.path2);
    pair.owner2.answers = {true};
    StoppingHost host(5);
    EXPECT_EQ(pair.Run(host), MatchOutcome::Stopped);
    EXPECT_FALSE(pair.matchDone);
    ASSERT_EQ(pair.result.end, RunEnd::Stopped);
    const int* at = pair.result.stoppedAt;
    ASSERT_EQ(host.progress.reports.size(), 5u);
    EXPECT_EQ(static_cast<std::uint64_t>(at[0]) + at[1], host.progress.reports.back().first);

    EXPECT_EQ(pair.result.blocks, BlocksBefore(wholeBlocks, at));
    EXPECT_GT(pair.result.blocks.size(), 2u);
    const std::string status1 = StatusLetters(*pair.file1);
    const std::string status2 = StatusLetters(*pair.file2);
    EXPECT_TRUE(status1.compare(0, at[0], whole1, 0, at[0]) == 0);
    EXPECT_TRUE(status2.compare(0, at[1], whole2, 0, at[1]) == 0);
    EXPECT_EQ(status1.find_first_not_of('U', at[0]), std::string::npos);
    EXPECT_EQ(status2.find_first_not_of('U', at[1]), std::string::npos);
    // The whole run had reached those lines: they were not Unmatched before.
    EXPECT_NE(whole1.find_first_not_of('U', at[0]), std::string::npos);

    // The rows of the differences view are those of the whole run up to the stop.
    const std::vector<int> rows1 = DisplayList(*pair.file1);
    ASSERT_FALSE(rows1.empty());
    ASSERT_LE(rows1.size(), wholeRows1.size());
    EXPECT_TRUE(std::equal(rows1.begin(), rows1.end(), wholeRows1.begin()));

    ASSERT_GE(host.summary.lines.size(), 2u);
    EXPECT_EQ(host.summary.lines.back(), "Match stopped");
    EXPECT_EQ(host.summary.lines[host.summary.lines.size() - 2], " ");
}

// Without a stop, the reports come every few thousand lines, never per line, and rise to the
// total of both files' lines.
TEST(StoppedMatch, ReportsComeEveryFewThousandLines) {
    const Lines lines1 = Numbered(30000);
    Pair pair(lines1, Changed(lines1));
    StoppingHost host(0);
    EXPECT_EQ(pair.Run(host), MatchOutcome::Completed);
    EXPECT_TRUE(pair.matchDone);
    const std::uint64_t total = static_cast<std::uint64_t>(pair.file1->LineCount()) +
                                static_cast<std::uint64_t>(pair.file2->LineCount());
    const std::vector<Report>& reports = host.progress.reports;
    ASSERT_GE(reports.size(), total / (2 * kProgressLines));
    EXPECT_LE(reports.size(), total / kProgressLines);
    std::uint64_t previous = 0;
    for (const Report& report : reports) {
        EXPECT_EQ(report.second, total);
        EXPECT_GE(report.first, previous + kProgressLines);
        EXPECT_LT(report.first, total);
        previous = report.first;
    }
    EXPECT_NE(host.summary.lines.back(), "Match stopped");
}

// --- Reading -----------------------------------------------------------------------------

// About 300 KiB: several blocks of reading.
Lines Wide(int count) {
    Lines lines;
    for (int k = 0; k < count; ++k)
        lines.push_back(std::string(60, 'a' + k % 26) + std::to_string(k));
    return lines;
}

TEST(StoppedRead, LeavesTheFileNotLoadedWithAMessage) {
    TempFolder dir;
    const std::string bytes = JoinLines(Wide(20000));
    const std::string path = dir.Write("big.txt", bytes);
    FakeOwner owner;
    LineStore store(path, owner);
    ScriptedProgress progress(2);
    store.readProgress = std::ref(progress);
    store.Load();
    // Stopped while the lines were counted, the first block read before.
    EXPECT_EQ(progress.reports,
              (std::vector<Report>{{131072, 2 * bytes.size()}, {196608, 2 * bytes.size()}}));
    EXPECT_EQ(store.lastIndex, -1);
    EXPECT_FALSE(store.loaded);
    EXPECT_TRUE(store.lines.empty());
    EXPECT_TRUE(store.fileName.empty());
    EXPECT_EQ(
        owner.messages,
        (std::vector<ShownMessage>{{"Reading stopped - file not loaded", path, MessageKind::Ok}}));
    EXPECT_EQ(owner.captions, (std::vector<std::string>{"Noname"}));
}

TEST(StoppedRead, AWatchedReadThatGoesOnReadsTheSameLines) {
    TempFolder dir;
    const std::string bytes = JoinLines(Wide(20000));
    const std::string path = dir.Write("big.txt", bytes);
    FakeOwner owner;
    LineStore plain(path, owner);
    plain.Load();
    LineStore watched(path, owner);
    ScriptedProgress progress(0);
    watched.readProgress = std::ref(progress);
    watched.Load();
    ASSERT_EQ(watched.lastIndex, plain.lastIndex);
    EXPECT_EQ(testing::TextsOf(watched), testing::TextsOf(plain));
    EXPECT_FALSE(watched.readStopped);
    // One report per block read, the last one short: counting the lines after the first
    // block, then splitting them, of twice the bytes.
    const std::size_t size = bytes.size();
    const std::size_t blocks = (size + 65535) / 65536;
    std::vector<Report> expected;
    for (std::size_t k = 1; k < blocks; ++k)
        expected.emplace_back(std::min<std::size_t>((k + 1) * 65536, size), 2 * size);
    for (std::size_t k = 0; k < blocks; ++k)
        expected.emplace_back(size + std::min<std::size_t>((k + 1) * 65536, size), 2 * size);
    EXPECT_EQ(progress.reports, expected);
    EXPECT_TRUE(owner.messages.empty());
}

// The bytes this process has read so far, or nothing where the system does not tell.
std::optional<std::uint64_t> BytesReadByProcess() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return std::nullopt;
}

// From a cold disk a file's reading is its whole time: no report may wait for more than a
// block or two of it, or the host cannot repaint or see Esc meanwhile. Also where the file is
// stopped in its first report: nothing more of it is read.
TEST(StoppedRead, NoReportWaitsWhileMuchOfTheFileIsRead) {
    if (!BytesReadByProcess()) GTEST_SKIP() << "the system does not tell the bytes read";
    TempFolder dir;
    const std::string bytes = JoinLines(Wide(20000));  // about 20 blocks
    const std::string path = dir.Write("big.txt", bytes);
    for (const std::size_t stopAt : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(stopAt);
        FakeOwner owner;
        LineStore store(path, owner);
        std::uint64_t before = *BytesReadByProcess();
        std::uint64_t most = 0;
        std::size_t reports = 0;
        store.readProgress = [&](std::uint64_t, std::uint64_t) {
            const std::uint64_t now = *BytesReadByProcess();
            most = std::max(most, now - before);
            before = now;
            return ++reports == stopAt;
        };
        store.Load();
        EXPECT_LE(most, 2u * 65536 + 4096);
        EXPECT_EQ(store.loaded, stopAt == 0);
        if (stopAt == 1) {
            EXPECT_EQ(reports, 1u);
            EXPECT_LE(*BytesReadByProcess() - before, 4096u);
            EXPECT_EQ(store.lastIndex, -1);
        }
    }
}

// A stopped reread at the start of a match: that file is closed as after a failed reread, with
// the stopped message in place of "Unable to reload file"; the other file is still refreshed.
TEST(StoppedRead, RereadStoppedInAMatchClosesThatFile) {
    const Lines lines = Wide(5000);
    Pair pair(lines, lines);
    FakeHost first;
    ASSERT_EQ(pair.Run(first), MatchOutcome::Completed);
    ScriptedProgress progress(1);
    pair.file1->readProgress = std::ref(progress);
    Touch(pair.path1);
    pair.owner1.answers = {true};
    StoppingHost host(0);
    EXPECT_EQ(pair.Run(host), MatchOutcome::FileClosed);
    EXPECT_EQ(progress.reports.size(), 1u);
    EXPECT_EQ(host.closed, std::vector<int>{0});
    EXPECT_FALSE(pair.matchDone);
    EXPECT_EQ(pair.owner1.messages.back(),
              (ShownMessage{"Reading stopped - file not loaded", pair.path1, MessageKind::Ok}));
    EXPECT_EQ(pair.file1->lastIndex, -1);
    EXPECT_EQ(pair.file2->lastIndex, 4999);
    EXPECT_TRUE(host.progress.reports.empty());  // nothing compared
    EXPECT_EQ(host.presentations, 0);
}

}  // namespace
}  // namespace quelt
