#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/match_result.h"
#include "report/block_extents.h"

namespace quelt {

class LineStore;

// What a side of an aligned row holds besides a line index.
inline constexpr std::int32_t kFillerRow = -1;     // the other file has a line here, this one none
inline constexpr std::int32_t kSeparatorRow = -2;  // between two blocks of the differences view

// One row of the two file windows side by side: the line each of them shows in it.
struct RowPair {
    std::int32_t line[2];  // [0] file 1, [1] file 2: a line index, kFillerRow or kSeparatorRow
    bool operator==(const RowPair&) const = default;
};

// The display switches the rows depend on.
struct RowMapView {
    // Only the differing and leftover blocks, a separator row before each but the first; no
    // Comment lines.
    bool differencesOnly = false;
    // Comment lines take no row.
    bool hideComments = false;
    bool operator==(const RowMapView&) const = default;
};

// The rows of the aligned file windows for one result. A matched run's pairs stand on the same
// rows; a differing block of k against l lines takes max(k, l) rows, its i-th line of file 1
// beside its i-th line of file 2 and the shorter side padded with filler rows; so do the
// leftover, the lines between blocks and the lines an abandoned run never reached. Shown
// Comment lines take a row of their own, beside a Comment line of the other file when both
// have one there, otherwise beside a filler. Built from the blocks and the listed Comment lines
// (only the lines an abandoned run never reached are read), in time and memory that grow with
// the stretches of rows in which both sides go on line by line, not with the rows; kept row
// by row instead, at eight bytes a row, where those stretches are shorter than that costs.
class RowMap {
public:
    // Rows row, row + 1, ... up to the next stretch show line[s], line[s] + 1, ... on side s,
    // or a filler or separator there all along when line[s] is one.
    struct Stretch {
        std::int32_t row;
        std::int32_t line[2];
    };

    void Build(const MatchResult& result, const BlockExtents& extents, const LineStore& file1,
               const LineStore& file2, RowMapView view);
    void Clear();

    int Count() const { return count_; }
    // Row `row`, 0 <= row < Count().
    RowPair Row(int row) const;
    // The memory the rows take, never more than eight bytes a row.
    std::size_t Bytes() const;

    // Rows [BlockFirst, BlockEnd) show block `block` of the result; none in this view when
    // they are equal.
    int BlockFirst(int block) const { return blocks_[static_cast<std::size_t>(block)].first; }
    int BlockEnd(int block) const { return blocks_[static_cast<std::size_t>(block)].end; }
    // The block row `row` belongs to; -1 for a separator or a row between blocks.
    int BlockAt(int row) const;
    // The row of line `line` of file `side`; for a line without a row (a hidden Comment line,
    // a matched line in the differences view) the next row that shows a later line of that
    // file, Count() when there is none.
    int RowOf(int side, int line) const;

private:
    struct BlockRows {
        std::int32_t first;
        std::int32_t end;
    };
    int RowOfInStretches(int side, int line) const;

    std::vector<Stretch> stretches_;
    std::vector<RowPair> rows_;  // used instead of the stretches when it takes less memory
    int count_ = 0;
    std::vector<BlockRows> blocks_;
};

}  // namespace quelt
