#pragma once

#include <cstddef>
#include <string>

#include "views/line_source.h"

namespace quelt {

// What Find looks for: the text as typed (UTF-8), and whether the case of its letters must
// match. Without Match case only the ASCII letters fold, as everywhere in the program.
struct FindRequest {
    std::string text;
    bool matchCase = false;
    bool operator==(const FindRequest&) const = default;
};

enum class FindDirection { Forward, Backward };

struct FindResult {
    int line = -1;           // -1: not found
    std::size_t offset = 0;  // byte offset of the text within the line
    std::size_t length = 0;  // its length in the line's bytes
    bool wrapped = false;    // found only after passing an end of the lines
    bool Found() const { return line >= 0; }
};

// Searches `lines` from `current`: forward the lines after it up to the last, then from the
// first line up to `current` itself; backward the lines before it down to the first, then from
// the last line down to `current`. A `current` of -1 (forward) or LineCount() (backward) starts
// at an end, so nothing can wrap. A line that is not UTF-8 is searched for the text's Latin-1
// bytes. An empty text is found nowhere.
FindResult FindLine(const LineSource& lines, int current, const FindRequest& request,
                    FindDirection direction);

}  // namespace quelt
