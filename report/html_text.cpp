/*
 * Turns stored bytes into escaped UTF-8 text for HTML. The encoding is chosen once for a whole
 * store; AppendHtmlText then takes one character at a time and hands its code point to
 * AppendCharacter, which escapes or replaces it, with AppendUtf8 writing whatever is not a fixed
 * character reference or a tab. Latin-1 input therefore comes out as UTF-8 too.
 */
#include "report/html_text.h"

#include <cstdint>

#include "engine/line_store.h"
#include "report/text_encoding.h"

namespace quelt {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsNoncharacter(char32_t code) {
    // The second test catches the last two code points of every plane: 0x1FFFE and 0x1FFFF both
    // give 0xFFFE under the mask.
    return (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
}

void AppendCharacter(char32_t code, std::string& out) {
    switch (code) {
        case '&':
            out += "&amp;";
            return;
        case '<':
            out += "&lt;";
            return;
        case '>':
            out += "&gt;";
            return;
        case '"':
            out += "&quot;";
            return;
        case '\t':
            out += '\t';
            return;
        default:
            break;
    }
    if (code < 0x20) {
        // Code 0x1B becomes 0x241B. Line feed and carriage return come here as well, since only
        // the tab has returned above.
        AppendUtf8(0x2400 + code, out);  // the picture of the control character
    } else if (code == 0x7F) {
        AppendUtf8(0x2421, out);
    } else if ((code >= 0x80 && code <= 0x9F) || IsNoncharacter(code)) {
        AppendUtf8(kReplacement, out);
    } else {
        AppendUtf8(code, out);
    }
}

}  // namespace

TextEncoding EncodingOf(const LineStore& store) {
    return StoredLinesAreUtf8(store.lines) ? TextEncoding::Utf8 : TextEncoding::Latin1;
}

void AppendHtmlText(std::string_view bytes, TextEncoding encoding, std::string& out) {
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t code = static_cast<unsigned char>(bytes[at]);
        std::size_t length = 1;
        if (encoding == TextEncoding::Utf8 && code >= 0x80) {
            length = DecodeUtf8(bytes, at, code);
            // Length 0 means nothing could be decoded here. Taking one byte keeps the loop moving
            // and lets decoding resume at the next byte.
            if (length == 0) {
                code = kReplacement;
                length = 1;
            }
        }
        AppendCharacter(code, out);
        at += length;
    }
}

}  // namespace quelt
