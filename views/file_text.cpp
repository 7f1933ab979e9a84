/*
 * Decides whether a file's stored lines are UTF-8 and turns single lines into display text.
 * Refresh must run before Piece, which uses the remembered decision unchecked. In UTF-8 mode, a
 * line of full stored length may end inside a character, so its neighbours are consulted to show
 * that character once.
 */
#include "views/file_text.h"

#include <string_view>

#include "engine/line_store.h"
#include "report/text_encoding.h"
#include "views/byte_text.h"

namespace quelt {

namespace {

bool SplitAfter(const std::vector<matchline>& lines, int index) {
    return index >= 0 && index < static_cast<int>(lines.size()) &&
           lines[static_cast<std::size_t>(index)].text().size() == kMaxStoredLine;
}

// How many leading bytes of line `index` finish a character that the previous line started.
std::size_t BytesOfPreviousCharacter(const std::vector<matchline>& lines, int index) {
    if (!SplitAfter(lines, index - 1)) return 0;
    const std::string_view previous = lines[static_cast<std::size_t>(index - 1)].text();
    const std::size_t start = CutUtf8CharacterStart(previous);
    if (start == previous.size()) return 0;
    // The negated result is the count of bytes still missing: -2 means the next line begins with
    // two bytes of this character.
    return static_cast<std::size_t>(-Utf8CharacterAt(previous, start));
}

}  // namespace

std::string DisplayPiece(const std::vector<matchline>& lines, int index, bool utf8) {
    const std::string_view text = lines[static_cast<std::size_t>(index)].text();
    if (!utf8) return Latin1ToUtf8(text);
    // The clamp covers a line shorter than the missing part, since substr throws when it starts
    // past the end.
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
