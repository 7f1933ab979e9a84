/*
 * Lists the blocks that count as differences and steps through them by position in that list,
 * going on from the remembered position while the stepped window's top is unchanged and searching
 * by row otherwise.
 */
#include "report/difference_steps.h"

#include <algorithm>

namespace quelt {

std::vector<int> DifferenceBlocks(const MatchResult& result, const BlockExtents& extents) {
    std::vector<int> differences;
    for (int b = 0; b < extents.Count(); ++b) {
        if (result.blocks[static_cast<std::size_t>(b)].kind == BlockKind::Matched) continue;
        const Extent& e = extents[b];
        if (NonComments(result.comments[0], e.begin[0], e.end[0]) > 0 ||
            NonComments(result.comments[1], e.begin[1], e.end[1]) > 0)
            differences.push_back(b);
    }
    return differences;
}

int DifferenceCursor::Step(const std::vector<int>& starts, int side, int top, bool forward) const {
    const int count = static_cast<int>(starts.size());
    // Just the top of the window stepped from is compared, so scrolling the other one leaves the
    // remembered index usable here.
    if (index_ >= 0 && index_ < count && tops_[side] == top) {
        const int next = forward ? index_ + 1 : index_ - 1;
        return next >= 0 && next < count ? next : -1;
    }
    // With top 10 the anchor is 12: from starts 5, 12, 20, forward gives index 2 and backward
    // index 0. Both searches are binary, hence the ascending starts.
    const int anchor = top == 0 ? 0 : top + kDifferenceContextRows;
    if (forward) {
        // At the very top a difference in the first rows is still ahead; elsewhere the one
        // at the anchor is the one shown.
        auto it = top == 0 ? std::lower_bound(starts.begin(), starts.end(), anchor)
                           : std::upper_bound(starts.begin(), starts.end(), anchor);
        return it == starts.end() ? -1 : static_cast<int>(it - starts.begin());
    }
    auto it = std::lower_bound(starts.begin(), starts.end(), anchor);
    return it == starts.begin() ? -1 : static_cast<int>(it - starts.begin()) - 1;
}

void DifferenceCursor::Remember(int index, int top1, int top2) {
    index_ = index;
    tops_[0] = top1;
    tops_[1] = top2;
}

}  // namespace quelt
