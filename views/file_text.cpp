#include "views/file_text.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/line_store.h"
#include "views/byte_text.h"

namespace quelt {

namespace {

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Whether one of the eight bytes at `p` is not ASCII.
bool HasHighBit(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return (word & 0x8080808080808080ull) != 0;
}

// The length a lead byte announces, 0 for a byte that cannot start a character.
int AnnouncedLength(unsigned char c) {
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

// The character at `at`: its length when it is whole and valid; 0 when it is invalid; minus the
// number of bytes still missing when the text ends inside a character that is valid so far.
int CharacterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = AnnouncedLength(lead);
    if (length == 0) return 0;
    for (int k = 1; k < length; ++k) {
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

// Where the character cut at the end of `text` starts, or text.size() when none is cut.
std::size_t CutCharacterStart(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const std::size_t at = text.size() - back;
        if (Continuation(static_cast<unsigned char>(text[at]))) continue;
        return CharacterAt(text, at) < 0 ? at : text.size();
    }
    return text.size();
}

bool SplitAfter(const std::vector<matchline>& lines, int index) {
    return index >= 0 && index < static_cast<int>(lines.size()) &&
           lines[static_cast<std::size_t>(index)].text().size() == kMaxStoredLine;
}

// How many leading bytes of line `index` finish a character that the previous line started.
std::size_t BytesOfPreviousCharacter(const std::vector<matchline>& lines, int index) {
    if (!SplitAfter(lines, index - 1)) return 0;
    const std::string_view previous = lines[static_cast<std::size_t>(index - 1)].text();
    const std::size_t start = CutCharacterStart(previous);
    if (start == previous.size()) return 0;
    return static_cast<std::size_t>(-CharacterAt(previous, start));
}

}  // namespace

bool StoredLinesAreUtf8(const std::vector<matchline>& lines) {
    std::string cut;  // the start of a character the previous line's end cut
    for (const matchline& line : lines) {
        std::string_view text = line.text();
        std::size_t at = 0;
        if (!cut.empty()) {
            std::string joined = cut;
            joined.append(text.substr(0, 4 - cut.size()));
            const int length = CharacterAt(joined, 0);
            if (length <= static_cast<int>(cut.size())) return false;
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
            const int length = CharacterAt(text, at);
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
    return cut.empty();
}

std::string DisplayPiece(const std::vector<matchline>& lines, int index, bool utf8) {
    const std::string_view text = lines[static_cast<std::size_t>(index)].text();
    if (!utf8) return Latin1ToUtf8(text);
    std::string shown(text.substr(std::min(BytesOfPreviousCharacter(lines, index), text.size())));
    if (SplitAfter(lines, index) && index + 1 < static_cast<int>(lines.size())) {
        const std::size_t missing = BytesOfPreviousCharacter(lines, index + 1);
        shown.append(lines[static_cast<std::size_t>(index + 1)].text().substr(0, missing));
    }
    return shown;
}

bool FileTextDecoding::Same(const Seen& seen) const {
    return decided_ && seen.stamp.SameTime(seen_.stamp) && seen.stamp.size == seen_.stamp.size &&
           seen.lineCount == seen_.lineCount && seen.firstLine == seen_.firstLine;
}

void FileTextDecoding::Refresh(const LineStore& store) {
    const Seen seen{store.stamp, store.lines.size(),
                    store.lines.empty() ? nullptr : store.lines.front().text().data()};
    if (Same(seen)) return;
    utf8_ = StoredLinesAreUtf8(store.lines);
    seen_ = seen;
    decided_ = true;
}

std::string FileTextDecoding::Piece(const LineStore& store, int index) const {
    return DisplayPiece(store.lines, index, utf8_);
}

}  // namespace quelt
