/*
 * Pure arithmetic that turns a found row, pixel span or byte offset into a scroll position or
 * column.
 */
#include "views/scroll_into_view.h"

#include <algorithm>

#include "views/byte_text.h"

namespace quelt {

int TopToShow(int row, int top, int page) {
    page = std::max(page, 1);
    if (row >= top && row < top + page) return top;
    // With a page of 30, row 100 out of view gives top 90, and row 5 gives 0.
    return std::max(0, row - page / 3);
}

int LeftToShow(int left, int right, int position, int unit, int width) {
    unit = std::max(unit, 1);
    const int shownLeft = position * unit;
    if (left >= shownLeft && right <= shownLeft + width) return position;
    return std::max(0, (left - width / 3) / unit);
}

int DisplayColumn(std::string_view line, std::size_t offset, int tabSize, bool tabsShown) {
    const bool utf8 = IsUtf8(line);
    const int tab = std::max(tabSize, 1);
    int column = 0;
    for (std::size_t i = 0; i < offset && i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (utf8 && (byte & 0xC0) == 0x80) continue;  // inside a character
        // With tabSize 4, a tab at column 5 moves to (5 / 4 + 1) * 4 = 8.
        if (line[i] == '\t' && !tabsShown)
            column = (column / tab + 1) * tab;
        else
            ++column;
    }
    return column;
}

}  // namespace quelt
