/*
 * Walks the result's blocks once, replacing the file's display list and its count together.
 */
#include "report/difference_rows.h"

#include "engine/line_store.h"

namespace quelt {

void FillDifferenceRows(const MatchResult& result, int f, LineStore& file) {
    // clear() keeps the room reserved when the lines were read.
    std::vector<int>& rows = file.displayList;
    rows.clear();
    for (const MatchBlock& block : result.blocks) {
        const LineSpan& span = block.lines[f];
        if (block.kind == BlockKind::Matched || span.Empty()) continue;
        // Blocks 3-4 and 9 without Comment lines give 3, 4, -1, 9; a later all-Comment block still
        // adds its -1.
        if (!rows.empty()) rows.push_back(-1);
        for (int r = span.first; r <= span.last; ++r) {
            if (file.Line(r).status != LineStatus::Comment) rows.push_back(r);
        }
    }
    file.displayCount = static_cast<int>(rows.size());
}

}  // namespace quelt
