#pragma once

#include <string>
#include <vector>

#include "engine/file_stamp.h"
#include "engine/matchline.h"

namespace quelt {

class LineStore;

// Whether the stored lines of a file read as UTF-8 as a whole: every line valid UTF-8, except
// that a line the 254-character split cut may end inside a character that the start of the next
// stored line completes.
bool StoredLinesAreUtf8(const std::vector<matchline>& lines);

// The text shown for stored line `index`, as UTF-8. In a UTF-8 file a character cut by the
// 254-character split shows whole on the line where it starts and not at all on the next;
// otherwise every byte shows as its Latin-1 character. Display only: the lines keep their bytes.
std::string DisplayPiece(const std::vector<matchline>& lines, int index, bool utf8);

// The decision for one file window, taken once per load or reread of its file rather than on
// every paint: painting calls Refresh, then Piece for each line it draws.
class FileTextDecoding {
public:
    void Refresh(const LineStore& store);
    bool Utf8() const { return utf8_; }
    std::string Piece(const LineStore& store, int index) const;

private:
    // What the decision was taken for; a load or reread changes it.
    struct Seen {
        FileStamp stamp;
        std::size_t lineCount = 0;
        const void* firstLine = nullptr;
    };
    bool Same(const Seen& seen) const;

    bool decided_ = false;
    bool utf8_ = false;
    Seen seen_;
};

}  // namespace quelt
