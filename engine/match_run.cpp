#include "engine/match_run.h"

#include <algorithm>
#include <cstdint>

#include "engine/line_comparer.h"
#include "engine/line_store.h"
#include "engine/match_walk.h"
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

// Distances a search looks at candidate by candidate before it indexes the lines.
constexpr unsigned kDirectDistances = 8;

// The engine's search: lines compared by their keys, and the look-ahead through hash indexes
// of the lines already inside its window.
class FastSearch {
public:
    FastSearch(LineStore& file1, LineStore& file2, const OptionClass& options)
        : files_{&file1, &file2}, comparer_(file1, file2, options) {}

    bool Equal(int i, int j) { return comparer_.Equal(i, j); }
    bool FindResync(int a1, int a2, unsigned distances, int& end1, int& end2);

private:
    bool IsComment(int f, int index) const {
        return files_[f]->Line(index).status == LineStatus::Comment;
    }
    // The smallest offset, among the other file's lines already in `window`, whose line pairs
    // with line `index` of file `f` (pairs(offset) decides); -1 when there is none.
    template <class Pairs>
    int FirstPartner(int f, int index, const ResyncIndex& window, Pairs&& pairs);
    void AddToWindow(int f, int index, int offset, ResyncIndex& window);

    LineStore* files_[2];
    LineComparer comparer_;
    ResyncIndex windows_[2];  // per file, its lines already inside the look-ahead window
};

template <class Pairs>
int FastSearch::FirstPartner(int f, int index, const ResyncIndex& window, Pairs&& pairs) {
    int best = window.FindFirst(comparer_.TextHash(f, index), pairs);
    std::uint64_t second = 0;
    if (comparer_.HasSecondKeys() && comparer_.SecondKey(f, index, second)) {
        int other = window.FindFirst(second, pairs);
        if (other >= 0 && (best < 0 || other < best)) {
            best = other;
        }
    }
    return best;
}

void FastSearch::AddToWindow(int f, int index, int offset, ResyncIndex& window) {
    window.Add(comparer_.TextHash(f, index), offset);
    std::uint64_t second = 0;
    if (comparer_.HasSecondKeys() && comparer_.SecondKey(f, index, second)) {
        window.Add(second, offset);
    }
}

// The candidates at distance d are (a1+d, a2+k) and then (a1+k, a2+d) for k = 0 to d, the
// second form only for k < d. So the first equal candidate at distance d pairs line a1+d with
// the nearest equal line a2+k (k <= d), or line a2+d with the nearest a1+k (k < d), whichever
// k is smaller, file 1 ahead winning a tie. Most searches end within a few lines, where looking
// at every candidate costs less than hashing lines: the first kDirectDistances distances do
// that. From there on each file's lines before distance d are kept in a hash index, so each
// distance costs about constant time instead of 2d+1 comparisons.
bool FastSearch::FindResync(int a1, int a2, unsigned distances, int& end1, int& end2) {
    const int last1 = files_[0]->lastIndex;
    const int last2 = files_[1]->lastIndex;
    // Whether line a+k of file f may pair at all.
    auto usable = [&](int f, int line) {
        return line <= (f == 0 ? last1 : last2) && !IsComment(f, line);
    };
    auto found = [&](int k1, int k2, int d) {
        if (k1 >= 0 && (k2 < 0 || k1 <= k2)) {
            end1 = a1 + d - 1;
            end2 = a2 + k1 - 1;
        } else {
            end1 = a1 + k2 - 1;
            end2 = a2 + d - 1;
        }
    };
    const unsigned direct = std::min(distances, kDirectDistances);
    // Distance 0 is the pair the walk stopped at: two lines that are not Comment and differ.
    for (unsigned du = 1; du < direct; ++du) {
        const int d = static_cast<int>(du);
        const int x = a1 + d;
        const int y = a2 + d;
        int k1 = -1;
        if (usable(0, x)) {
            for (int k = 0; k <= d; ++k) {
                if (usable(1, a2 + k) && Equal(x, a2 + k)) {
                    k1 = k;
                    break;
                }
            }
        }
        int k2 = -1;
        if (usable(1, y)) {
            // Only a k below k1 can win.
            const int before = k1 >= 0 ? k1 : d;
            for (int k = 0; k < before; ++k) {
                if (usable(0, a1 + k) && Equal(a1 + k, y)) {
                    k2 = k;
                    break;
                }
            }
        }
        if (k1 >= 0 || k2 >= 0) {
            found(k1, k2, d);
            return true;
        }
    }
    if (distances <= direct) {
        return false;
    }

    ResyncIndex& window1 = windows_[0];
    ResyncIndex& window2 = windows_[1];
    // Each line of the window enters under its text key and perhaps a second one.
    const std::size_t keys = comparer_.HasSecondKeys() ? 2 : 1;
    window1.Reset(distances * keys);
    window2.Reset(distances * keys);
    for (unsigned du = 0; du < direct; ++du) {
        const int d = static_cast<int>(du);
        if (usable(0, a1 + d)) {
            AddToWindow(0, a1 + d, d, window1);
        }
        if (usable(1, a2 + d)) {
            AddToWindow(1, a2 + d, d, window2);
        }
    }
    for (unsigned du = direct; du < distances; ++du) {
        const int d = static_cast<int>(du);
        const int x = a1 + d;  // file 1's line at distance d
        const int y = a2 + d;  // file 2's line at distance d
        const bool xIn = usable(0, x);
        const bool yIn = usable(1, y);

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
        if (k1 >= 0 || k2 >= 0) {
            found(k1, k2, d);
            return true;
        }
        if (xIn) {
            AddToWindow(0, x, d, window1);
        }
        if (yIn) {
            AddToWindow(1, y, d, window2);
        }
    }
    return false;
}

}  // namespace

unsigned LookAheadLines(const OptionClass& options) {
    return static_cast<std::uint16_t>(options.LookAhead);
}

MatchOutcome RunMatchWith(LineStore& file1, LineStore& file2, const OptionClass& options,
                          bool& matchDone, MatchResult& result, MatchHost& host,
                          const CompareStep& compare) {
    if (matchDone && file1.IsUnchanged() && file2.IsUnchanged()) {
        return MatchOutcome::Skipped;
    }
    WaitCursor cursor(host);
    result.Clear();
    host.ForgetResult();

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

    compare(file1, file2, options, result);
    host.PresentResult(result, file1, file2, options);

    file1.Owner().UpdateScrollRange();
    file2.Owner().UpdateScrollRange();
    host.RepaintAll();
    // A stopped comparison shows only a part of the result.
    matchDone = result.end != RunEnd::Stopped;
    switch (result.end) {
        case RunEnd::Stopped:
            return MatchOutcome::Stopped;
        case RunEnd::Abandoned:
            return MatchOutcome::Abandoned;
        case RunEnd::Completed:
            break;
    }
    return MatchOutcome::Completed;
}

MatchOutcome RunMatch(LineStore& file1, LineStore& file2, const OptionClass& options,
                      bool& matchDone, MatchResult& result, MatchHost& host) {
    return RunMatchWith(
        file1, file2, options, matchDone, result, host,
        [&host](LineStore& f1, LineStore& f2, const OptionClass& o, MatchResult& r) {
            FastSearch search(f1, f2, o);
            WalkFiles(f1, f2, LookAheadLines(o), search, r,
                      [&host](std::uint64_t done, std::uint64_t total) {
                          return host.MatchProgress(done, total);
                      });
        });
}

}  // namespace quelt
