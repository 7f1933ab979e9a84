#include "report/html_text.h"

#include <cstdint>

#include "engine/line_store.h"
#include "report/text_encoding.h"

namespace quelt {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the UTF-8 sequence at `at`; returns its length, or 0 when none starts there.
std::size_t DecodeUtf8(std::string_view bytes, std::size_t at, char32_t& code) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(k) & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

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

bool IsUtf8(std::string_view bytes) {
    char32_t code = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = DecodeUtf8(bytes, at, code);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

TextEncoding EncodingOf(const LineStore& store) {
    return StoredLinesAreUtf8(store.lines) ? TextEncoding::Utf8 : TextEncoding::Latin1;
}

void AppendHtmlText(std::string_view bytes, TextEncoding encoding, std::string& out) {
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t code = static_cast<unsigned char>(bytes[at]);
        std::size_t length = 1;
        if (encoding == TextEncoding::Utf8 && code >= 0x80) {
            length = DecodeUtf8(bytes, at, code);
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
