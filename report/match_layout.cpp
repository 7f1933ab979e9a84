/*
 * Holds one result with its two files and derives the layout from them on demand. Present computes
 * the extents at once but only resets the flags of the rest, so Differences and Rows do their work
 * when first asked. Without a result these two return empty containers, whereas the partner
 * methods dereference it and need Present first.
 */
#include "report/match_layout.h"

#include "engine/line_store.h"
#include "report/line_partners.h"

namespace quelt {

void MatchLayout::Present(const MatchResult& result, const LineStore& file1,
                          const LineStore& file2) {
    result_ = &result;
    files_[0] = &file1;
    files_[1] = &file2;
    extents_ = BlockExtents(result, file1.lastIndex + 1, file2.lastIndex + 1);
    differences_.clear();
    differencesMade_ = false;
    rowsBuilt_ = false;
    cursor.Forget();
}

void MatchLayout::Forget() {
    result_ = nullptr;
    files_[0] = files_[1] = nullptr;
    extents_ = BlockExtents();
    differences_.clear();
    differencesMade_ = false;
    // The room stays for the next match.
    rows_.Clear();
    rowsBuilt_ = false;
    cursor.Forget();
}

const std::vector<int>& MatchLayout::Differences() const {
    if (Current() && !differencesMade_) {
        differences_ = DifferenceBlocks(*result_, extents_);
        differencesMade_ = true;
    }
    return differences_;
}

const RowMap& MatchLayout::Rows(RowMapView view) {
    // Only the last view is kept. A call with another view rebuilds the same RowMap, which also
    // changes what an earlier returned reference shows.
    if (Current() && (!rowsBuilt_ || !(view == rowsView_))) {
        rows_.Build(*result_, extents_, *files_[0], *files_[1], view);
        rowsView_ = view;
        rowsBuilt_ = true;
        cursor.Forget();
    }
    return rows_;
}

int MatchLayout::ScrollPartner(int side, int line) const {
    return quelt::ScrollPartner(*result_, extents_, side, line);
}

int MatchLayout::ChangePartner(int side, int line) const {
    return quelt::ChangePartner(*result_, extents_, side, line);
}

}  // namespace quelt
