#pragma once

#include <vector>

#include "engine/match_result.h"
#include "report/block_extents.h"

namespace quelt {

// The differences of a result in order, as block indices: its differing and leftover blocks
// that hold a line that is not a Comment line on either side. Comment lines are no differences.
std::vector<int> DifferenceBlocks(const MatchResult& result, const BlockExtents& extents);

// Rows kept in view above a difference that Next or Previous Difference brings near the top.
inline constexpr int kDifferenceContextRows = 2;

// The top row that shows a difference starting at row `start` near the top.
inline int TopForDifference(int start) {
    return start > kDifferenceContextRows ? start - kDifferenceContextRows : 0;
}

// Where Next and Previous Difference go from the two file windows. Right after a step, while
// the window stepped from is still where the step left it, the next step goes on from the
// difference stepped to (a window that could not scroll that far shows it lower down).
// Otherwise it goes from the anchor, the row kDifferenceContextRows under the window's top,
// where a step puts the start of a difference: forward to the first difference that starts
// below it, backward to the last one that starts above it. At the very top the anchor is row 0
// and forward takes a difference that starts there too.
class DifferenceCursor {
public:
    // `starts`: the first row of each difference in window `side`, ascending; `top`: its top
    // row. The difference to go to, or -1 at the last (first) one.
    int Step(const std::vector<int>& starts, int side, int top, bool forward) const;
    // A step went to difference `index` and left the windows' tops at `top1` and `top2`.
    void Remember(int index, int top1, int top2);
    void Forget() { index_ = -1; }

private:
    int index_ = -1;
    int tops_[2] = {0, 0};
};

}  // namespace quelt
