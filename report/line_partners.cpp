/*
 * Maps a line of one file to a line of the other through the block or gap that holds it.
 * ScrollPartner finds a position for any line, while ChangePartner answers only inside differing
 * blocks and otherwise returns -1.
 */
#include "report/line_partners.h"

#include <algorithm>

namespace quelt {

int ScrollPartner(const MatchResult& result, const BlockExtents& extents, int side, int line) {
    const int other = 1 - side;
    if (extents.Lines(other) <= 0) return 0;
    int gapAfter = 0;
    const int block = extents.BlockOf(side, line, &gapAfter);
    int partner = 0;
    if (block < 0) {
        const int begin = extents.GapBegin(other, gapAfter);
        const int end = extents.GapEnd(other, gapAfter);
        partner =
            std::min(begin + (line - extents.GapBegin(side, gapAfter)), std::max(begin, end - 1));
    } else {
        const Extent& e = extents[block];
        const int length = e.end[side] - e.begin[side];
        const int otherLength = e.end[other] - e.begin[other];
        if (result.blocks[static_cast<std::size_t>(block)].kind == BlockKind::Matched) {
            const int before = NonComments(result.comments[side], e.begin[side], line);
            partner = NthNonComment(result.comments[other], e.begin[other], e.end[other], before);
            if (partner < 0) partner = std::max(e.begin[other], e.end[other] - 1);
        } else {
            // The product is formed in long long so that long blocks cannot overflow int. With 10
            // lines here and 4 there, offset 5 gives 5 * 4 / 10 = 2. The division relies on `line`
            // lying in the block, so that length is at least 1.
            partner =
                e.begin[other] + static_cast<int>(static_cast<long long>(line - e.begin[side]) *
                                                  otherLength / length);
        }
    }
    return std::clamp(partner, 0, extents.Lines(other) - 1);
}

int ChangePartner(const MatchResult& result, const BlockExtents& extents, int side, int line) {
    const int block = extents.BlockOf(side, line);
    if (block < 0 || result.blocks[static_cast<std::size_t>(block)].kind != BlockKind::Differing)
        return -1;
    const int other = 1 - side;
    const Extent& e = extents[block];
    const int length = e.end[side] - e.begin[side];
    const int otherLength = e.end[other] - e.begin[other];
    if (otherLength == 0 || length > kMaxPairedLines || otherLength > kMaxPairedLines) return -1;
    // Without this test a Comment line would get the partner of the next line that is none, as the
    // same number of lines is counted before both.
    if (IsListed(result.comments[side], line)) return -1;
    const int before = NonComments(result.comments[side], e.begin[side], line);
    return NthNonComment(result.comments[other], e.begin[other], e.end[other], before);
}

}  // namespace quelt
