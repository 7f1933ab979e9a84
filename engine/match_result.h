#pragma once

#include <vector>

namespace quelt {

// Lines first to last of one file (indices); empty when last < first.
struct LineSpan {
    int first = 0;
    int last = -1;
    bool Empty() const { return last < first; }
    bool operator==(const LineSpan&) const = default;
};

enum class BlockKind {
    Matched,    // a run of equal pairs; Comment lines stepped over inside it belong to the run
    Differing,  // lines between two matched runs, or up to the end when no pair was left
    Leftover,   // the rest of the one file that had lines left when the other one ran out
};

// One block of a match run, in both files; either side of a Differing block may be empty, and
// a Leftover block has exactly one side. Comment lines inside a span keep their status.
struct MatchBlock {
    BlockKind kind = BlockKind::Matched;
    LineSpan lines[2];  // [0]: file 1, [1]: file 2
    bool operator==(const MatchBlock&) const = default;
};

enum class RunEnd {
    Completed,  // both files were walked to their end
    Abandoned,  // no equal pair within the look-ahead: the lines from abandonedAt on were not
                // reached
    Stopped,    // the host stopped the walk: the lines from stoppedAt on were not reached and
                // are Unmatched again
};

// What one match run found, in the order it found it. The statuses of the lines are set on the
// line stores; every presentation (summary, differences-only rows) is made from this.
struct MatchResult {
    std::vector<MatchBlock> blocks;
    RunEnd end = RunEnd::Completed;
    unsigned lookAhead = 0;       // lines searched before giving up, when Abandoned
    int abandonedAt[2] = {0, 0};  // the first unequal pair the search started from, when Abandoned
    // The first line of each file the walk had not reached, when Stopped.
    int stoppedAt[2] = {0, 0};
    // Per file, the Comment lines the run met, ascending: every one before the end of the run
    // (before abandonedAt when Abandoned). The aligned rows are laid out from these and the
    // blocks, without reading every line of both files again.
    std::vector<int> comments[2];

    void Clear() {
        blocks.clear();
        comments[0].clear();
        comments[1].clear();
        end = RunEnd::Completed;
        lookAhead = 0;
        abandonedAt[0] = abandonedAt[1] = 0;
        stoppedAt[0] = stoppedAt[1] = 0;
    }
};

}  // namespace quelt
