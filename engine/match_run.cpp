#include "engine/match_run.h"

#include <algorithm>
#include <cstdint>

#include "engine/line_comparer.h"
#include "engine/line_store.h"
#include "engine/resync_index.h"
#include "settings/option_class.h"

namespace quelt {

namespace {

// Restores the cursor however the run ends.
class WaitCursor {
public:
    explicit WaitCursor(MatchHost& host) : host_(host) { host_.ShowWaitCursor(); }
    ~WaitCursor() { host_.RestoreCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    MatchHost& host_;
};

// One comparison of two loaded files: the walk of equal lines, the look-ahead search and the
// reports, with the state that lives for one run.
class MatchRun {
public:
    MatchRun(LineStore& file1, LineStore& file2, const OptionClass& options, SummarySink& summary)
        : files_{&file1, &file2}, summary_(summary), comparer_(file1, file2, options) {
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
    bool Equal(int i, int j) { return comparer_.Equal(i, j); }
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

    // The smallest offset, among the other file's lines already in `window`, whose line pairs
    // with line `index` of file `f` (pairs(offset) decides); -1 when there is none.
    template <class Pairs>
    int FirstPartner(int f, int index, const ResyncIndex& window, Pairs&& pairs);
    void AddToWindow(int f, int index, int offset, ResyncIndex& window);

    LineStore* files_[2];
    SummarySink& summary_;
    LineComparer comparer_;
    ResyncIndex windows_[2];  // per file, its lines already inside the look-ahead window
    std::string labels_[2];
    unsigned lookAhead_ = 0;
    bool done_ = false;
    bool abandoned_ = false;
};

void MatchRun::Append(std::string text) {
    if (text.size() > kMaxSummaryLine) {
        text.resize(kMaxSummaryLine);
    }
    summary_.AppendLine(text);
}

bool MatchRun::Run() {
    LineStore& f1 = File(0);
    LineStore& f2 = File(1);
    while (!done_) {
        if (!WalkEqualLines()) {
            if (f1.runEnd < f1.lastIndex) {
                ReportDiffering(0, f1.runEnd + 1, f1.lastIndex);
            } else if (f2.runEnd < f2.lastIndex) {
                ReportDiffering(1, f2.runEnd + 1, f2.lastIndex);
            }
            done_ = true;
            break;
        }
        bool found = FindResync();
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

bool MatchRun::WalkEqualLines() {
    LineStore& f1 = File(0);
    LineStore& f2 = File(1);
    int i = f1.runStart;
    int j = f2.runStart;
    int pairs = 0;
    bool stopped = false;
    while (!stopped && i <= f1.lastIndex && j <= f2.lastIndex) {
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
    if (pairs > 0) {
        ReportMatchedRun();
    }
    return stopped;
}

template <class Pairs>
int MatchRun::FirstPartner(int f, int index, const ResyncIndex& window, Pairs&& pairs) {
    int best = window.FindFirst(comparer_.TextHash(f, index), pairs);
    std::uint64_t second = 0;
    if (comparer_.SecondKey(f, index, second)) {
        int other = window.FindFirst(second, pairs);
        if (other >= 0 && (best < 0 || other < best)) {
            best = other;
        }
    }
    return best;
}

void MatchRun::AddToWindow(int f, int index, int offset, ResyncIndex& window) {
    window.Add(comparer_.TextHash(f, index), offset);
    std::uint64_t second = 0;
    if (comparer_.SecondKey(f, index, second)) {
        window.Add(second, offset);
    }
}

// The candidates at distance d are (a1+d, a2+k) and then (a1+k, a2+d) for k = 0 to d, the
// second form only for k < d. So the first equal candidate at distance d pairs line a1+d with
// the nearest equal line a2+k (k <= d), or line a2+d with the nearest a1+k (k < d), whichever
// k is smaller, file 1 ahead winning a tie. Each file's lines before distance d are kept in a
// hash index, so each distance costs about constant time instead of 2d+1 comparisons.
bool MatchRun::FindResync() {
    LineStore& f1 = File(0);
    LineStore& f2 = File(1);
    const int a1 = f1.runEnd + 1;
    const int a2 = f2.runEnd + 1;
    const int limit = std::max(f1.lastIndex - a1, f2.lastIndex - a2) + 1;
    const unsigned distances = std::min(static_cast<unsigned>(limit), lookAhead_);

    ResyncIndex& window1 = windows_[0];
    ResyncIndex& window2 = windows_[1];
    // Each line of the window enters under its text key and perhaps a second one.
    const std::size_t keys = comparer_.HasSecondKeys() ? 2 : 1;
    window1.Reset(distances * keys);
    window2.Reset(distances * keys);
    for (unsigned du = 0; du < distances; ++du) {
        const int d = static_cast<int>(du);
        const int x = a1 + d;  // file 1's line at distance d
        const int y = a2 + d;  // file 2's line at distance d
        const bool xIn = x <= f1.lastIndex && !IsComment(0, x);
        const bool yIn = y <= f2.lastIndex && !IsComment(1, y);

        int k1 = -1;  // (x, a2 + k1)
        if (xIn) {
            k1 = FirstPartner(0, x, window2, [&](int k) { return Equal(x, a2 + k); });
            if (k1 < 0 && yIn && Equal(x, y)) {
                k1 = d;
            }
        }
        int k2 = -1;  // (a1 + k2, y), k2 < d
        if (yIn) {
            k2 = FirstPartner(1, y, window1, [&](int k) { return Equal(a1 + k, y); });
        }
        if (k1 >= 0 && (k2 < 0 || k1 <= k2)) {
            f1.blockEnd = x - 1;
            f2.blockEnd = a2 + k1 - 1;
            return true;
        }
        if (k2 >= 0) {
            f1.blockEnd = a1 + k2 - 1;
            f2.blockEnd = y - 1;
            return true;
        }
        if (xIn) {
            AddToWindow(0, x, d, window1);
        }
        if (yIn) {
            AddToWindow(1, y, d, window2);
        }
    }
    if (distances >= lookAhead_) {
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

void MatchRun::ReportDiffering(int f, int first, int last) {
    LineStore& file = File(f);
    auto add = [&file](int entry) {
        std::size_t at = static_cast<std::size_t>(file.displayCount++);
        if (at < file.displayList.size()) {
            file.displayList[at] = entry;
        } else {
            file.displayList.resize(at);
            file.displayList.push_back(entry);
        }
    };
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

void MatchRun::ReportMatchedRun() {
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

MatchOutcome RunMatch(LineStore& file1, LineStore& file2, const OptionClass& options,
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
    bool ok2 = file2.RefreshFromDisk(options);
    if (!ok2) {
        host.CloseFile(1);
        matchDone = false;
    }
    if (!ok1 || !ok2) {
        return MatchOutcome::FileClosed;
    }

    summary.SetHeaderLines("File1 is" + file1.fileName, "File2 is" + file2.fileName);
    MatchRun run(file1, file2, options, summary);
    bool completed = run.Run();

    file1.Owner().UpdateScrollRange();
    file2.Owner().UpdateScrollRange();
    host.RepaintAll();
    matchDone = true;
    return completed ? MatchOutcome::Completed : MatchOutcome::Abandoned;
}

}  // namespace quelt
