#include "report/block_extents.h"

#include <algorithm>

namespace quelt {

BlockExtents::BlockExtents(const MatchResult& result, int lines1, int lines2)
    : lines_{lines1, lines2} {
    extents_.reserve(result.blocks.size());
    int cursor[2] = {0, 0};
    for (const MatchBlock& block : result.blocks) {
        Extent e;
        for (int s = 0; s < 2; ++s) {
            const LineSpan& span = block.lines[s];
            // Kept in order and inside the file whatever the spans say.
            int begin = cursor[s];
            int end = cursor[s];
            if (!span.Empty()) {
                begin = std::clamp(span.first, cursor[s], lines_[s]);
                end = std::clamp(span.last + 1, begin, lines_[s]);
            }
            e.begin[s] = begin;
            e.end[s] = end;
            cursor[s] = end;
        }
        extents_.push_back(e);
    }
}

int BlockExtents::BlockOf(int side, int line, int* gapAfter) const {
    // The last block that begins at or before the line; blocks empty on this side that stand
    // at the same place come before it and hold nothing.
    auto it = std::upper_bound(extents_.begin(), extents_.end(), line,
                               [side](int l, const Extent& e) { return l < e.begin[side]; });
    int block = static_cast<int>(it - extents_.begin()) - 1;
    if (block >= 0 && line < extents_[static_cast<std::size_t>(block)].end[side]) {
        if (gapAfter) *gapAfter = block;
        return block;
    }
    if (gapAfter) *gapAfter = block + 1;
    return -1;
}

int BlockExtents::GapBegin(int side, int block) const {
    return block <= 0 ? 0 : extents_[static_cast<std::size_t>(block - 1)].end[side];
}

int BlockExtents::GapEnd(int side, int block) const {
    return block >= Count() ? lines_[side] : extents_[static_cast<std::size_t>(block)].begin[side];
}

int NonComments(const std::vector<int>& comments, int begin, int end) {
    if (end <= begin) return 0;
    auto from = std::lower_bound(comments.begin(), comments.end(), begin);
    auto to = std::lower_bound(from, comments.end(), end);
    return (end - begin) - static_cast<int>(to - from);
}

int NthNonComment(const std::vector<int>& comments, int begin, int end, int n) {
    if (n < 0 || NonComments(comments, begin, end) <= n) return -1;
    // The first line p with n + 1 lines that are not Comment lines in [begin, p].
    int low = begin + n;
    int high = end - 1;
    while (low < high) {
        int mid = low + (high - low) / 2;
        if (NonComments(comments, begin, mid + 1) >= n + 1)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

bool IsListed(const std::vector<int>& comments, int line) {
    return std::binary_search(comments.begin(), comments.end(), line);
}

}  // namespace quelt
