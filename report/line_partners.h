#pragma once

#include "engine/match_result.h"
#include "report/block_extents.h"

namespace quelt {

// A differing block with more lines than this on either side keeps its lines whole-coloured:
// line by line pairing means little there, and finding a pair must stay cheap.
inline constexpr int kMaxPairedLines = 1000;

// The line of the other file that stands beside line `line` of file `side` (0 or 1) through the
// result: in a matched run its pair (a Comment line goes with the next line that has one);
// inside a differing or leftover block the line at the same proportion of the other side;
// between blocks the line as far from the gap's start; never past the other file's ends.
// Where the other window scrolls to when the windows scroll together without being aligned.
int ScrollPartner(const MatchResult& result, const BlockExtents& extents, int side, int line);

// The line that line `line` of file `side` is compared with character by character: in a
// differing block, the i-th line of one side that is not a Comment line goes with the i-th of
// the other. -1 for any other line, and in blocks of more than kMaxPairedLines lines.
int ChangePartner(const MatchResult& result, const BlockExtents& extents, int side, int line);

}  // namespace quelt
