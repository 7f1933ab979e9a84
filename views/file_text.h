#pragma once

#include <string>
#include <vector>

#include "engine/file_stamp.h"
#include "engine/matchline.h"
#include "report/text_encoding.h"  // StoredLinesAreUtf8, the decision taken here

namespace quelt {

class LineStore;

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
