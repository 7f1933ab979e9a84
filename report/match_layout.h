#pragma once

#include <vector>

#include "engine/match_result.h"
#include "report/block_extents.h"
#include "report/difference_steps.h"
#include "report/row_map.h"

namespace quelt {

class LineStore;

// What the file windows show of the current result besides the line colours: where its blocks
// lie, the aligned rows for the display switches in force, the partners of lines and the
// differences to step through. Presented once per match; it holds on to the result and both
// files, which must stay as they are until it is forgotten.
class MatchLayout {
public:
    void Present(const MatchResult& result, const LineStore& file1, const LineStore& file2);
    void Forget();
    bool Current() const { return result_ != nullptr; }

    const MatchResult& Result() const { return *result_; }
    const LineStore& File(int side) const { return *files_[side]; }
    const BlockExtents& Extents() const { return extents_; }
    // Made at the first call after a match: a match that nobody steps through pays nothing.
    const std::vector<int>& Differences() const;

    // The rows for `view`: built at the first call after a match, and again when the view
    // differs from the last one asked for.
    const RowMap& Rows(RowMapView view);

    int ScrollPartner(int side, int line) const;
    int ChangePartner(int side, int line) const;

    // Where the last Next or Previous Difference went; forgotten with the result and when the
    // rows are laid out anew.
    DifferenceCursor cursor;

private:
    const MatchResult* result_ = nullptr;
    const LineStore* files_[2] = {nullptr, nullptr};
    BlockExtents extents_;
    mutable std::vector<int> differences_;
    mutable bool differencesMade_ = false;
    RowMap rows_;
    RowMapView rowsView_;
    bool rowsBuilt_ = false;
};

}  // namespace quelt
