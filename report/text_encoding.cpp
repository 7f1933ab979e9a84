/*
 * Judges byte strings as UTF-8 and finds where characters start, end or are cut off.
 * Utf8CharacterAt tells an invalid character from one the text merely ends inside, and the checks
 * for cut characters rest on that sign. DecodeUtf8 accepts the same characters but judges them by
 * their decoded value, and IsUtf8 steps through a buffer with it. No state outlives a call;
 * StoredLinesAreUtf8 carries a cut character from line to line in a local.
 */
#include "report/text_encoding.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace quelt {

namespace {

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Whether one of the eight bytes at `p` is not ASCII.
bool HasHighBit(const char* p) {
    // Copied rather than read through a cast pointer, because `p` may have any alignment. The
    // caller makes sure that eight bytes are there.
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return (word & 0x8080808080808080ull) != 0;
}

// The length a lead byte announces, 0 for a byte that cannot start a character.
int AnnouncedLength(unsigned char c) {
    if (c < 0x80) return 1;
    // C0 and C1 could only begin overlong forms of ASCII, and F5 upward would pass U+10FFFF, so
    // both fall through to 0 along with stray continuation bytes.
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

}  // namespace

int Utf8CharacterAt(std::string_view text, std::size_t at) {
    // `at` must be below text.size(); it is not checked here.
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = AnnouncedLength(lead);
    if (length == 0) return 0;
    for (int k = 1; k < length; ++k) {
        // The bytes before k have passed, so only the rest is missing: E2 82 at the end announces
        // 3, stops at k = 2 and gives -1.
        if (at + k >= text.size()) return -(length - k);
        const auto c = static_cast<unsigned char>(text[at + k]);
        if (!Continuation(c)) return 0;
        // No overlong forms, no surrogates, nothing beyond U+10FFFF.
        if (k == 1) {
            if (lead == 0xE0 && c < 0xA0) return 0;
            if (lead == 0xED && c > 0x9F) return 0;
            if (lead == 0xF0 && c < 0x90) return 0;
            if (lead == 0xF4 && c > 0x8F) return 0;
        }
    }
    return length;
}

std::size_t CutUtf8CharacterStart(std::string_view text) {
    // A cut character has at most three of its four bytes here, so looking further back is
    // pointless. The last byte that is not a continuation decides: in 61 E2 82 that is E2 at 1,
    // one byte short, so 1 is returned.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const std::size_t at = text.size() - back;
        if (Continuation(static_cast<unsigned char>(text[at]))) continue;
        return Utf8CharacterAt(text, at) < 0 ? at : text.size();
    }
    return text.size();
}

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
    // A character cut by the end also gives 0; callers that must tell it from an invalid one need
    // Utf8CharacterAt.
    if (at + length > bytes.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC. `code` is
        // overwritten even when the result is 0, so it counts only with a nonzero length.
        code = (code << 6) | (byte(k) & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool IsUtf8(std::string_view bytes) {
    char32_t code = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = DecodeUtf8(bytes, at, code);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

bool StoredLinesAreUtf8(const std::vector<matchline>& lines) {
    std::string cut;  // the start of a character the previous line's end cut
    for (const matchline& line : lines) {
        std::string_view text = line.text();
        std::size_t at = 0;
        if (!cut.empty()) {
            std::string joined = cut;
            joined.append(text.substr(0, 4 - cut.size()));
            const int length = Utf8CharacterAt(joined, 0);
            // 0 means the joined bytes are invalid, a negative length that this line is too short
            // to complete the character.
            if (length <= static_cast<int>(cut.size())) return false;
            // Skips the bytes that finished the carried character: with E2 82 held and AC here, 3
            // - 2 starts the scan at 1.
            at = static_cast<std::size_t>(length) - cut.size();
            cut.clear();
        }
        while (at < text.size()) {
            // Plain ASCII, the most of nearly every file, eight bytes at a time.
            while (at + 8 <= text.size() && !HasHighBit(text.data() + at)) at += 8;
            if (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) {
                ++at;
                continue;
            }
            if (at >= text.size()) break;
            const int length = Utf8CharacterAt(text, at);
            if (length > 0) {
                at += static_cast<std::size_t>(length);
                continue;
            }
            // Only the split may cut a character; a real line end inside one is no UTF-8.
            if (length < 0 && text.size() == kMaxStoredLine) {
                cut.assign(text.substr(at));
                break;
            }
            return false;
        }
    }
    // A character still open after the last line has nothing to complete it.
    return cut.empty();
}

}  // namespace quelt
