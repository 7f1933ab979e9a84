#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/matchline.h"

namespace quelt {

// How a whole file's bytes read as text: the one decision the file windows, Copy, Find and the
// HTML report share.

// The UTF-8 character at `at` of `text`: its length when it is whole and valid; 0 when it is
// invalid; minus the number of bytes still missing when the text ends inside a character that
// is valid so far.
int Utf8CharacterAt(std::string_view text, std::size_t at);

// Decodes the UTF-8 character at `at` of `bytes` into `code`: its length, or 0 when no valid
// character starts there (no overlong forms, no surrogates, nothing beyond U+10FFFF).
std::size_t DecodeUtf8(std::string_view bytes, std::size_t at, char32_t& code);

// True when `bytes` are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool IsUtf8(std::string_view bytes);

// Where the character cut at the end of `text` starts, or text.size() when none is cut.
std::size_t CutUtf8CharacterStart(std::string_view text);

// Whether the stored lines of a file read as UTF-8 as a whole: every line valid UTF-8, except
// that a line the 254-character split cut may end inside a character that the start of the next
// stored line completes.
bool StoredLinesAreUtf8(const std::vector<matchline>& lines);

}  // namespace quelt
