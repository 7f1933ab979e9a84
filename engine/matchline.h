#pragma once

#include <cstdint>
#include <string>

namespace quelt {

// Status of one line; its code also indexes the line colours of the settings record.
enum class LineStatus : std::int16_t {
    Unmatched = 0,  // not compared, or not reached by the last match run
    Matched = 1,    // paired with an equal line of the other file
    Differing = 2,  // inside a block the match run reported as not matching
    Comment = 3,    // excluded from matching: comment, ignored blank, too short, marked by hand
};

// One stored line of a compared file.
struct matchline {
    int number = 0;  // 1-based: position in the store plus one
    // Offset of the first character that is neither blank nor tab, 0 when there is none.
    // Written by comment classification; only the quick check of line equivalence reads it.
    int indent = 0;
    LineStatus status = LineStatus::Unmatched;
    std::string text;  // without its line end, at most kMaxStoredLine characters
};

// 254 characters: a longer physical line continues as the next stored line.
inline constexpr int kMaxStoredLine = 254;

}  // namespace quelt
