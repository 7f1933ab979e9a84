/*
 * Collects the shown line indices once, in the constructor; the row lookups then search that list,
 * which must be ascending. Later option changes do not reach it, but LineText still reads the
 * store, so the store must outlive this object.
 */
#include "views/file_rows.h"

#include <algorithm>

namespace quelt {

FileRows::FileRows(const LineStore& store, const OptionClass& options) : store_(store) {
    if (options.ShowDiffersOnly) {
        const int count = std::min(store.displayCount, static_cast<int>(store.displayList.size()));
        for (int j = 0; j < count; ++j) {
            const int entry = store.displayList[static_cast<std::size_t>(j)];
            // Separator entries are negative and drop out here, so row numbers differ from display
            // list positions.
            if (entry >= 0 && entry <= store.lastIndex) rows_.push_back(entry);
        }
        return;
    }
    rows_.reserve(static_cast<std::size_t>(std::max(store.lastIndex + 1, 0)));
    for (int index = 0; index <= store.lastIndex; ++index) {
        if (options.HideComments) {
            const int code = static_cast<int>(store.Line(index).status);
            if (code == static_cast<int>(LineStatus::Comment) || code < 0 || code > 3) continue;
        }
        rows_.push_back(index);
    }
}

std::string_view FileRows::LineText(int row) const { return store_.Line(LineOf(row)).text(); }

int FileRows::RowAtOrAfter(int line) const {
    return static_cast<int>(std::lower_bound(rows_.begin(), rows_.end(), line) - rows_.begin());
}

int FileRows::RowAtOrBefore(int line) const {
    return static_cast<int>(std::upper_bound(rows_.begin(), rows_.end(), line) - rows_.begin()) - 1;
}

}  // namespace quelt
