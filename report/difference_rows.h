#pragma once

#include "engine/match_result.h"

namespace quelt {

class LineStore;

// Fills the rows of the differences-only view of file `f` (0: file 1, 1: file 2) of `result`
// into its display list: the lines of every differing and leftover block on that file's side
// that are not Comment lines, in report order, with a separator row (-1) before every block but
// the first that has lines on this side, even when all of them are Comment lines.
void FillDifferenceRows(const MatchResult& result, int f, LineStore& file);

}  // namespace quelt
