#pragma once

#include <string>

#include "views/line_find.h"

namespace quelt {

// What the Edit menu does to the active file or summary window.
class LineView {
public:
    virtual ~LineView() = default;

    // Something to select and to search: the window shows at least one line.
    virtual bool HasLines() const = 0;
    virtual bool HasSelection() const = 0;
    // Every line the window shows.
    virtual void SelectAll() = 0;
    // The selected lines as Copy puts them on the clipboard: UTF-8, each followed by LF.
    virtual std::string CopyText() const = 0;
    // Searches from the current line (the end of the selection, or the top row when nothing is
    // selected); a found line becomes the selection and is scrolled into view.
    virtual FindResult Find(const FindRequest& request, FindDirection direction) = 0;
};

}  // namespace quelt
