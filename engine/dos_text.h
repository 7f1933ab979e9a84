#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/matchline.h"
#include "engine/text_buffer.h"

namespace quelt {

// Turns the bytes of a DOS text file, fed block by block, into stored lines appended to
// `lines`, numbered on from the lines already there, each Unmatched, their
// characters kept in `texts`:
//  - every CR is dropped wherever it stands, and a Ctrl-Z ends the file;
//  - an LF ends a line; a physical line longer than kMaxStoredLine continues as the next line;
//  - a line's text stops at its first NUL;
//  - text ending in an LF ends with an empty line; text with no characters gives no lines.
class DosTextSplitter {
public:
    DosTextSplitter(std::vector<matchline>& lines, TextBuffer& texts);

    // Takes the next block of the file. False once a Ctrl-Z ended the text: nothing more is read.
    // A `kept` block holds no CR and lies in `texts` for good (TextBuffer::Room and Commit):
    // its lines are not copied but point into it.
    bool Feed(std::string_view block, bool kept = false);
    // The file has ended: stores the last line.
    void Finish();

private:
    const char* SplitInPlace(const char* p, const char* end);
    void AppendSegment(const char* p, std::size_t n);
    void AppendPlain(const char* p, std::size_t n, bool kept);
    void Emit(std::string_view stored, bool mayHoldNul, bool kept);
    void EmitPending();

    std::vector<matchline>& lines_;
    TextBuffer& texts_;
    std::string pending_;  // characters of the line being read, fewer than kMaxStoredLine
    std::string scratch_;  // a segment with its CRs taken out
    bool anyCharacter_ = false;
    bool blockHasCr_ = false;   // the block being fed holds a CR somewhere
    bool blockHasNul_ = false;  // ... or a NUL
    bool blockKept_ = false;    // the block being fed lies in the text for good
    bool pendingMayHoldNul_ = false;
    bool ended_ = false;
};

// Takes every CR out of the `size` bytes at `data`, in place; gives how many bytes are left.
std::size_t DropCarriageReturns(char* data, std::size_t size);

// The whole text at once.
void SplitDosText(std::string_view data, std::vector<matchline>& lines, TextBuffer& texts);

}  // namespace quelt
