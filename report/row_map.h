#pragma once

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
// have one there, otherwise beside a filler. Eight bytes a row; built in time linear in the
// rows from the blocks and the listed Comment lines (only the unreached lines are read).
class RowMap {
  public:
    void Build(const MatchResult& result, const BlockExtents& extents, const LineStore& file1,
               const LineStore& file2, RowMapView view);
    void Clear();

    int Count() const { return static_cast<int>(rows_.size()); }
    const RowPair& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    const std::vector<RowPair>& Rows() const { return rows_; }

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
    std::vector<RowPair> rows_;
    std::vector<BlockRows> blocks_;
};

}  // namespace quelt
