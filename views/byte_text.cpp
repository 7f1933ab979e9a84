/*
 * Converts between raw bytes, UTF-8 and Latin-1, choosing one encoding for the whole input rather
 * than per character.
 */
#include "views/byte_text.h"

#include "report/text_encoding.h"

namespace quelt {

std::string Utf8Of(std::string_view bytes) {
    if (IsUtf8(bytes)) return std::string(bytes);
    return Latin1ToUtf8(bytes);
}

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            text += c;
        } else {
            // Values up to 0xFF fit in two UTF-8 bytes, hence the doubled reserve: 0xE9 becomes
            // 0xC3 0xA9.
            text += static_cast<char>(0xC0 | (b >> 6));
            text += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return text;
}

std::optional<std::string> Latin1Of(std::string_view utf8) {
    std::string bytes;
    char32_t code = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = DecodeUtf8(utf8, at, code);
        // Stopping on a zero length also matters because `at` would not advance.
        if (length == 0 || code > 0xFF) return std::nullopt;
        bytes += static_cast<char>(code);
        at += length;
    }
    return bytes;
}

}  // namespace quelt
