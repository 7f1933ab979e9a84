/*
 * Compares two line stores and records the outcome in line statuses, display lists and summary
 * text. PlainRunMatch refreshes both files, then PlainRun alternates two steps until the files or
 * the look-ahead run out: walk equal lines in pairs, then search for the next equal pair and
 * report what lies before it as differing. The steps hand over positions through the stores, so
 * their order matters: the walk reads runStart and leaves runEnd, the search reads runEnd and
 * leaves blockEnd, and Run turns blockEnd into the next runStart.
 */
#include "plain_match.h"

#include <algorithm>
#include <cstdint>

#include "engine/line_equivalence.h"
#include "engine/line_store.h"
#include "settings/option_class.h"

namespace quelt::testing {

namespace {

// Restores the cursor however the run ends.
class WaitCursor {
public:
    explicit WaitCursor(MatchHost& host) : host_(host) { host_.ShowWaitCursor(); }
    ~WaitCursor() { host_.RestoreCursor(); }
    // A copy would restore the cursor a second time.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    MatchHost& host_;
};

// The match run exactly as written down step by step: LinesEqual on every pair, and the
// look-ahead trying its candidates one by one. The reference the engine's faster search must
// agree with.
class PlainRun {
public:
    PlainRun(LineStore& file1, LineStore& file2, const OptionClass& options, SummarySink& summary)
        : files_{&file1, &file2}, options_(options), summary_(summary) {
        // LookAhead is a 16-bit count: -1 searches 65535 lines.
        lookAhead_ = static_cast<std::uint16_t>(options.LookAhead);
        bool shortLabels = options.ShortSummary != 0;
        labels_[0] = shortLabels ? std::string("File1. ") : file1.fileName;
        labels_[1] = shortLabels ? std::string("File2. ") : file2.fileName;
    }

    bool Run();

private:
    LineStore& File(int f) { return *files_[f]; }
    bool IsComment(int f, int index) { return File(f).Line(index).status == LineStatus::Comment; }
    bool Equal(int i, int j) { return LinesEqual(File(0).Line(i), File(1).Line(j), options_); }
    void Append(std::string text);

    // Walks both files in step from runStart while lines are equal, stepping over Comment
    // lines, and marks each pair Matched. True when it stopped at an unequal pair, false when
    // a file ran out.
    bool WalkEqualLines();
    // Searches ahead from the first unequal pair for the nearest equal pair, nearest by the
    // larger of the two offsets. Comment lines never pair. Sets both blockEnds before the
    // pair; when both files run out within the look-ahead, sets them to the last lines.
    // Returns false when nothing was found; sets abandoned_ when the look-ahead ran out.
    bool FindResync();
    void ReportDiffering(int f, int first, int last);
    void ReportMatchedRun();

    LineStore* files_[2];
    const OptionClass& options_;
    SummarySink& summary_;
    std::string labels_[2];
    unsigned lookAhead_ = 0;
    // Ends the loop in Run once nothing is left to compare. Giving up the search leaves it false
    // and sets abandoned_ instead.
    bool done_ = false;
    bool abandoned_ = false;
};

void PlainRun::Append(std::string text) {
    if (text.size() > kMaxSummaryLine) {
        text.resize(kMaxSummaryLine);
    }
    summary_.AppendLine(text);
}

bool PlainRun::Run() {
    LineStore& f1 = File(0);
    LineStore& f2 = File(1);
    while (!done_) {
        if (!WalkEqualLines()) {
            // The walk ended because one index passed its lastIndex, so at most one file has lines
            // left. They have no partner and are reported as differing.
            if (f1.runEnd < f1.lastIndex) {
                ReportDiffering(0, f1.runEnd + 1, f1.lastIndex);
            } else if (f2.runEnd < f2.lastIndex) {
                ReportDiffering(1, f2.runEnd + 1, f2.lastIndex);
            }
            done_ = true;
            break;
        }
        bool found = FindResync();
        // A search that gave up has not set blockEnd, so the loop is left before anything reads
        // it.
        if (!found && abandoned_) {
            break;
        }
        int s1 = f1.runEnd + 1;
        int s2 = f2.runEnd + 1;
        if (f1.blockEnd >= s1) {
            ReportDiffering(0, s1, f1.blockEnd);
            Append(" ");
        }
        if (f2.blockEnd >= s2) {
            ReportDiffering(1, s2, f2.blockEnd);
        }
        if ((f1.blockEnd >= f1.lastIndex && f2.blockEnd >= f2.lastIndex) || !found) {
            done_ = true;
        }
        f1.runStart = f1.blockEnd + 1;
        f2.runStart = f2.blockEnd + 1;
    }
    return !abandoned_;
}

bool PlainRun::WalkEqualLines() {
    LineStore& f1 = File(0);
    LineStore& f2 = File(1);
    int i = f1.runStart;
    int j = f2.runStart;
    int pairs = 0;
    bool stopped = false;
    while (!stopped && i <= f1.lastIndex && j <= f2.lastIndex) {
        // A Comment line advances its own side alone, so the files stay paired when their numbers
        // of Comment lines differ. The pair the walk stops at therefore holds no Comment line.
        if (IsComment(0, i)) {
            ++i;
        } else if (IsComment(1, j)) {
            ++j;
        } else if (!Equal(i, j)) {
            stopped = true;
        } else {
            f1.Line(i).status = LineStatus::Matched;
            f2.Line(j).status = LineStatus::Matched;
            ++i;
            ++j;
            ++pairs;
        }
    }
    f1.runEnd = i - 1;
    f2.runEnd = j - 1;
    // The walk can stop on its first pair; there is then no matched range to report.
    if (pairs > 0) {
        ReportMatchedRun();
    }
    return stopped;
}

bool PlainRun::FindResync() {
    LineStore& f1 = File(0);
    LineStore& f2 = File(1);
    const int a1 = f1.runEnd + 1;
    const int a2 = f2.runEnd + 1;
    // Lines left in the longer remainder, the unequal line included: remainders of 3 and 7 lines
    // give 7, so offsets 0 to 6 are tried.
    const int limit = std::max(f1.lastIndex - a1, f2.lastIndex - a2) + 1;

    auto tryPair = [&](int p, int q) {
        return p <= f1.lastIndex && q <= f2.lastIndex && !IsComment(0, p) && !IsComment(1, q) &&
               Equal(p, q);
    };
    unsigned d = 0;
    for (; d < static_cast<unsigned>(limit) && d < lookAhead_; ++d) {
        const int di = static_cast<int>(d);
        // For d = 2 the offsets are tried as (2,0), (0,2), (2,1), (1,2), (2,2). This order settles
        // ties, and k != di keeps the last pair from being tried twice.
        for (int k = 0; k <= di; ++k) {
            if (tryPair(a1 + di, a2 + k)) {
                f1.blockEnd = a1 + di - 1;
                f2.blockEnd = a2 + k - 1;
                return true;
            }
            if (k != di && tryPair(a1 + k, a2 + di)) {
                f1.blockEnd = a1 + k - 1;
                f2.blockEnd = a2 + di - 1;
                return true;
            }
        }
    }
    // Reaching the look-ahead counts as giving up even when the files end at the same offset: 5
    // lines left under a look-ahead of 5 end here. A look-ahead of 0 gives up at once.
    if (d >= lookAhead_) {
        Append(" ");
        Append("No match found in " + std::to_string(lookAhead_) + " lines ");
        Append("Match abandoned ");
        abandoned_ = true;
        return false;
    }
    f1.blockEnd = f1.lastIndex;
    f2.blockEnd = f2.lastIndex;
    return false;
}

void PlainRun::ReportDiffering(int f, int first, int last) {
    LineStore& file = File(f);
    auto add = [&file](int entry) {
        if (static_cast<std::size_t>(file.displayCount) >= file.displayList.size()) {
            file.displayList.resize(static_cast<std::size_t>(file.displayCount) + 1);
        }
        file.displayList[static_cast<std::size_t>(file.displayCount++)] = entry;
    };
    // Line indexes start at 0, so -1 can divide one block from the next. The first block gets no
    // divider.
    if (file.displayCount > 0) {
        add(-1);
    }
    for (int r = first; r <= last; ++r) {
        matchline& line = file.Line(r);
        if (line.status == LineStatus::Comment) {
            continue;
        }
        line.status = LineStatus::Differing;
        add(r);
        Append(labels_[f] + " " + std::to_string(r + 1) + ": " + line.text);
    }
}

void PlainRun::ReportMatchedRun() {
    LineStore& f1 = File(0);
    LineStore& f2 = File(1);
    if (f1.runEnd == f1.lastIndex && f2.runEnd == f2.lastIndex) {
        done_ = true;
    }
    Append(" ");
    Append(labels_[0] + ": " + std::to_string(f1.runStart + 1) + " to " +
           std::to_string(f1.runEnd + 1) + " matches " + labels_[1] + ": " +
           std::to_string(f2.runStart + 1) + " to " + std::to_string(f2.runEnd + 1));
    Append(" ");
}

}  // namespace

MatchOutcome PlainRunMatch(LineStore& file1, LineStore& file2, const OptionClass& options,
                      bool& matchDone, SummarySink& summary, MatchHost& host) {
    if (matchDone && file1.IsUnchanged() && file2.IsUnchanged()) {
        return MatchOutcome::Skipped;
    }
    WaitCursor cursor(host);
    summary.Clear();

    bool ok1 = file1.RefreshFromDisk(options);
    if (!ok1) {
        host.CloseFile(0);
        matchDone = false;
    }
    // The second file is refreshed even after the first has failed, so that one call closes both
    // when both fail.
    bool ok2 = file2.RefreshFromDisk(options);
    if (!ok2) {
        host.CloseFile(1);
        matchDone = false;
    }
    if (!ok1 || !ok2) {
        return MatchOutcome::FileClosed;
    }

    summary.SetHeaderLines("File1 is" + file1.fileName, "File2 is" + file2.fileName);
    PlainRun run(file1, file2, options, summary);
    bool completed = run.Run();

    file1.Owner().UpdateScrollRange();
    file2.Owner().UpdateScrollRange();
    host.RepaintAll();
    // Set after an abandoned run too, so a repeat call with unchanged files is skipped instead of
    // searching again.
    matchDone = true;
    return completed ? MatchOutcome::Completed : MatchOutcome::Abandoned;
}

}  // namespace quelt::testing
