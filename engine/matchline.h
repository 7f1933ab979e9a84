#pragma once

#include <cstdint>
#include <string_view>

namespace quelt {

// Status of one line; its code also indexes the line colours of the settings record.
enum class LineStatus : std::int16_t {
    Unmatched = 0,  // not compared, or not reached by the last match run
    Matched = 1,    // paired with an equal line of the other file
    Differing = 2,  // inside a block the match run reported as not matching
    Comment = 3,    // excluded from matching: comment, ignored blank, too short, marked by hand
};

// 254 characters: a longer physical line continues as the next stored line.
inline constexpr int kMaxStoredLine = 254;

// One stored line of a compared file: 16 bytes. The characters are not held here but in the
// text of the whole file (the line store's TextBuffer), which outlives every record of it.
struct matchline {
    // Without its line end, at most kMaxStoredLine characters.
    std::string_view text() const { return {data_, length_}; }
    // `stored` (at most 65535 characters) must stay where it is for as long as the line is used.
    void SetText(std::string_view stored) {
        data_ = stored.data();
        length_ = static_cast<std::uint16_t>(stored.size());
    }

private:
    const char* data_ = "";

public:
    int number = 0;  // 1-based: position in the store plus one

private:
    std::uint16_t length_ = 0;

public:
    LineStatus status = LineStatus::Unmatched;
};

static_assert(sizeof(void*) != 8 || sizeof(matchline) == 16, "a line record is 16 bytes");
static_assert(kMaxStoredLine <= UINT16_MAX, "a stored line's length fits its record");

}  // namespace quelt
