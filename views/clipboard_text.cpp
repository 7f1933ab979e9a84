/*
 * Joins a clamped range of lines into one string, deciding the encoding separately for each line.
 */
#include "views/clipboard_text.h"

#include <algorithm>

#include "views/byte_text.h"

namespace quelt {

std::string ClipboardText(const LineSource& lines, int first, int last) {
    std::string text;
    first = std::max(first, 0);
    // Without lines this gives -1, so the loop is skipped.
    last = std::min(last, lines.LineCount() - 1);
    for (int i = first; i <= last; ++i) {
        text += Utf8Of(lines.LineText(i));
        text += '\n';
    }
    return text;
}

}  // namespace quelt
