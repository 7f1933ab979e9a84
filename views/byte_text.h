#pragma once

#include <optional>
#include <string>
#include <string_view>

// IsUtf8: the compared files' bytes as text are UTF-8 when valid UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF), otherwise every byte is one Latin-1 character. Copying
// and finding read lines the same way the reports do.
#include "report/html_text.h"

namespace quelt {

// The bytes as UTF-8 text: unchanged when valid UTF-8, otherwise read as Latin-1.
std::string Utf8Of(std::string_view bytes);

// Every byte as one Latin-1 character, in UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

// UTF-8 text as Latin-1 bytes; empty when the text is not valid UTF-8 or has a character beyond
// U+00FF.
std::optional<std::string> Latin1Of(std::string_view utf8);

}  // namespace quelt
