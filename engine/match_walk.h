#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>

#include "engine/line_store.h"
#include "engine/match_result.h"
#include "engine/run_progress.h"

namespace quelt {

class OptionClass;
class MatchHost;
enum class MatchOutcome;

// The walk of one match run over two loaded files, apart from the search for the next equal
// pair. `Search` gives:
//   bool Equal(int line1, int line2);
//   // The nearest equal pair among the candidates within `distances` of (a1, a2), nearest by
//   // the larger of the two offsets, file 1 ahead winning a tie; Comment lines never pair.
//   // Sets end1 and end2 to the lines just before the pair; false when there is none.
//   // Asked only where the walk stopped: lines a1 and a2 are not Comment and not equal.
//   bool FindResync(int a1, int a2, unsigned distances, int& end1, int& end2);
// Marks matched pairs Matched and the lines of differing and leftover blocks Differing (Comment
// lines keep their status), and records the blocks in `result` in the order they were found,
// and the Comment lines it stepped over or found inside a block.
// Every kProgressLines lines walked past it tells `progress` (a ProgressReport) how far it is;
// when that answers true it stops there: the pairs matched so far stay a block, every line not
// yet reached that is not Comment becomes Unmatched, and the result ends Stopped.
// The most blocks room is made for before a walk: 20 MiB of address space.
inline constexpr std::size_t kMostReservedBlocks = std::size_t{1} << 20;

template <class Search, class Progress>
void WalkFiles(LineStore& file1, LineStore& file2, unsigned lookAhead, Search& search,
               MatchResult& result, Progress&& progress) {
    result.Clear();
    const int last1 = file1.lastIndex;
    const int last2 = file2.lastIndex;
    // Every block but the last ends before a line of one file or the other, so the lines bound
    // the blocks. The room is only taken from the system as blocks fill it, and growing would
    // copy every block so far and take fresh pages each time.
    try {
        result.blocks.reserve(std::min(
            kMostReservedBlocks,
            static_cast<std::size_t>(last1 + 1) + static_cast<std::size_t>(last2 + 1) + 1));
    } catch (const std::bad_alloc&) {
        // Only room asked for ahead: the blocks can still grow into what there is.
    }
    auto markDiffering = [&result](LineStore& file, int f, const LineSpan& span) {
        for (int r = span.first; r <= span.last; ++r) {
            matchline& line = file.Line(r);
            if (line.status != LineStatus::Comment)
                line.status = LineStatus::Differing;
            else
                result.comments[f].push_back(r);
        }
    };
    auto markUnreached = [](LineStore& file, int from) {
        for (int r = from; r <= file.lastIndex; ++r) {
            matchline& line = file.Line(r);
            if (line.status != LineStatus::Comment) line.status = LineStatus::Unmatched;
        }
    };
    // Lines walked past are counted in both files together, i + j, which only grows.
    const std::uint64_t total =
        static_cast<std::uint64_t>(last1 + 1) + static_cast<std::uint64_t>(last2 + 1);
    std::uint64_t nextReport = kProgressLines;
    bool halted = false;
    int start1 = 0;
    int start2 = 0;
    for (;;) {
        // Both files in step while lines are equal, stepping over Comment lines.
        int i = start1;
        int j = start2;
        int pairs = 0;
        bool stopped = false;
        // In stretches that end about where the next report is due, so that the loop over the
        // pairs tests no more than before: whether both files still have lines.
        while (!stopped) {
            const std::uint64_t walked = static_cast<std::uint64_t>(i) + static_cast<unsigned>(j);
            if (walked >= nextReport) {
                if (progress(walked, total)) {
                    halted = true;
                    break;
                }
                nextReport = walked + kProgressLines;
            }
            // Half the lines still to go before the report in each file: walking in step, the
            // stretch ends just at the report.
            const int half = static_cast<int>((nextReport - walked + 1) / 2);
            const int stretch1 = std::min(last1, i + half - 1);
            const int stretch2 = std::min(last2, j + half - 1);
            // The lines stay where they are during the walk; held in plain pointers, they leave
            // the registers to the loop.
            matchline* const lines1 = file1.lines.data();
            matchline* const lines2 = file2.lines.data();
            while (i <= stretch1 && j <= stretch2) {
                if (lines1[i].status == LineStatus::Comment) {
                    result.comments[0].push_back(i);
                    ++i;
                } else if (lines2[j].status == LineStatus::Comment) {
                    result.comments[1].push_back(j);
                    ++j;
                } else if (!search.Equal(i, j)) {
                    stopped = true;
                    break;
                } else {
                    lines1[i].status = LineStatus::Matched;
                    lines2[j].status = LineStatus::Matched;
                    ++i;
                    ++j;
                    ++pairs;
                }
            }
            if (i > last1 || j > last2) break;
        }
        if (pairs > 0) {
            result.blocks.push_back({BlockKind::Matched, {{start1, i - 1}, {start2, j - 1}}});
        }
        if (halted) {
            markUnreached(file1, i);
            markUnreached(file2, j);
            result.end = RunEnd::Stopped;
            result.stoppedAt[0] = i;
            result.stoppedAt[1] = j;
            return;
        }
        if (!stopped) {
            // One file ran out; what the other one has left differs.
            MatchBlock rest{BlockKind::Leftover, {}};
            if (i <= last1) {
                rest.lines[0] = {i, last1};
            } else if (j <= last2) {
                rest.lines[1] = {j, last2};
            } else {
                return;
            }
            markDiffering(file1, 0, rest.lines[0]);
            markDiffering(file2, 1, rest.lines[1]);
            result.blocks.push_back(rest);
            return;
        }
        const int limit = std::max(last1 - i, last2 - j) + 1;
        const unsigned distances = std::min(static_cast<unsigned>(limit), lookAhead);
        int end1 = 0;
        int end2 = 0;
        const bool found = search.FindResync(i, j, distances, end1, end2);
        if (!found) {
            if (distances >= lookAhead) {
                result.end = RunEnd::Abandoned;
                result.lookAhead = lookAhead;
                result.abandonedAt[0] = i;
                result.abandonedAt[1] = j;
                return;
            }
            // Both files ran out within the look-ahead: all the rest differs.
            end1 = last1;
            end2 = last2;
        }
        MatchBlock block{BlockKind::Differing, {{i, end1}, {j, end2}}};
        markDiffering(file1, 0, block.lines[0]);
        markDiffering(file2, 1, block.lines[1]);
        result.blocks.push_back(block);
        if (!found || (end1 >= last1 && end2 >= last2)) return;
        start1 = end1 + 1;
        start2 = end2 + 1;
    }
}

// The comparison step of a match run: fills `result` from the two refreshed files.
using CompareStep =
    std::function<void(LineStore& file1, LineStore& file2, const OptionClass&, MatchResult&)>;

// RunMatch with another comparison step in place of the engine's search (the tests' reference
// search); everything around it, refreshing, hooks, repaint, is the same.
MatchOutcome RunMatchWith(LineStore& file1, LineStore& file2, const OptionClass& options,
                          bool& matchDone, MatchResult& result, MatchHost& host,
                          const CompareStep& compare);

// LookAhead is a 16-bit count: -1 searches 65535 lines.
unsigned LookAheadLines(const OptionClass& options);

}  // namespace quelt
