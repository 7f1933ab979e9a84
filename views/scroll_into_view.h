#pragma once

#include <cstddef>
#include <string_view>

namespace quelt {

// Where a view scrolls to show something it found. Each returns the position unchanged when
// the thing is in view already; otherwise one that puts it a third of the page from the top or
// the left edge, so that what comes before it shows too. Positions are never negative.

// `row` within a page of `page` rows whose top row is `top`.
int TopToShow(int row, int top, int page);

// The pixels from `left` to `right` (document coordinates) with the left edge at `position`
// horizontal units of `unit` pixels and `width` pixels visible.
int LeftToShow(int left, int right, int position, int unit, int width);

// The character column at which byte `offset` of `line` is drawn: tabs advance to the next
// multiple of `tabSize` unless `tabsShown` (a tab is then one character); a UTF-8 line counts
// characters, any other line bytes.
int DisplayColumn(std::string_view line, std::size_t offset, int tabSize, bool tabsShown);

}  // namespace quelt
