#pragma once

#include <string_view>
#include <vector>

#include "engine/line_store.h"
#include "settings/option_class.h"
#include "views/line_source.h"

namespace quelt {

// The lines a file window shows under its current view, in row order, without separator rows:
// every line; or, with comments hidden, the lines that are not comments; or, in the
// differences-only view, the lines of the display list. Indices rise from row to row in every
// view, so a range of lines is a range of rows. Taken afresh for each Copy and Find.
class FileRows : public LineSource {
public:
    FileRows(const LineStore& store, const OptionClass& options);

    int LineCount() const override { return static_cast<int>(rows_.size()); }
    std::string_view LineText(int row) const override;

    // The line index shown in `row`.
    int LineOf(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // The first row whose line is `line` or comes after it; LineCount() when there is none.
    int RowAtOrAfter(int line) const;
    // The last row whose line is `line` or comes before it; -1 when there is none.
    int RowAtOrBefore(int line) const;

private:
    const LineStore& store_;
    std::vector<int> rows_;
};

}  // namespace quelt
