#pragma once

#include <vector>

#include "engine/match_result.h"

namespace quelt {

// Where one block of a result lies in each file: lines [begin, end), [0] file 1, [1] file 2.
struct Extent {
    int begin[2] = {0, 0};
    int end[2] = {0, 0};
    bool operator==(const Extent&) const = default;
};

// The blocks of a result as ranges that follow one another in each file. An empty side stands
// where its block stands between its neighbours: its recorded span does not say where. Lines
// between two extents belong to no block: the Comment lines of a walk that matched nothing, and
// after the last block the lines an abandoned run never reached.
class BlockExtents {
public:
    BlockExtents() = default;
    // `lines1` and `lines2`: the number of lines of each file.
    BlockExtents(const MatchResult& result, int lines1, int lines2);

    int Count() const { return static_cast<int>(extents_.size()); }
    const Extent& operator[](int block) const { return extents_[static_cast<std::size_t>(block)]; }
    int Lines(int side) const { return lines_[side]; }

    // The block whose extent on `side` holds `line`; -1 when the line lies between extents.
    // `gapAfter` receives the block the line lies at or before: the block found, or the first
    // block after the gap (Count() past the last one).
    int BlockOf(int side, int line, int* gapAfter = nullptr) const;
    // The lines between block `block` - 1 and block `block` on `side` (block Count(): after the
    // last one).
    int GapBegin(int side, int block) const;
    int GapEnd(int side, int block) const;

private:
    std::vector<Extent> extents_;
    int lines_[2] = {0, 0};
};

// Counting with a sorted list of the Comment lines of one file.
// The lines of [begin, end) that are not Comment lines.
int NonComments(const std::vector<int>& comments, int begin, int end);
// The `n`-th (from 0) line of [begin, end) that is not a Comment line; -1 when there are fewer.
int NthNonComment(const std::vector<int>& comments, int begin, int end, int n);
bool IsListed(const std::vector<int>& comments, int line);

}  // namespace quelt
