#pragma once

#include <string>

#include "views/line_source.h"

namespace quelt {

// What Copy puts on the clipboard: the lines from `first` to `last` (both included, clamped to
// the lines there are), each as UTF-8 text followed by LF. Tabs stay tabs; a line's bytes that
// are not UTF-8 are read as Latin-1. Empty when no line is in the range.
std::string ClipboardText(const LineSource& lines, int first, int last);

}  // namespace quelt
