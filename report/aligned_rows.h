#pragma once

#include <vector>

#include "engine/match_result.h"

namespace quelt {

class LineStore;

// One row of the two files side by side: a line index of each file, or -1 where that file
// shows a filler. Eight bytes a row.
struct AlignedRow {
    int line[2] = {-1, -1};
    bool operator==(const AlignedRow&) const = default;
};

// The rows of `result` with every line of both files on exactly one row, in file order: the
// pairs of a matched run side by side; a differing or leftover block of k lines against l
// lines in max(k, l) rows, the shorter side filled up below its lines; the Comment lines that
// the walk stepped over side by side as far as both files have some at that place, the rest
// beside fillers; after an abandoned run the rest of both files like one differing block.
// Linear in the number of lines.
std::vector<AlignedRow> AlignRows(const MatchResult& result, const LineStore& file1,
                                  const LineStore& file2);

}  // namespace quelt
