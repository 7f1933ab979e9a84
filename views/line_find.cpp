/*
 * Finds the next or previous line holding a text, going round past the ends of the lines once.
 * FindLine builds one Needle per search and asks it about each line in turn, stopping at the first
 * hit. The Needle picks the byte form to look for line by line, so lines in different encodings
 * can be searched together.
 */
#include "views/line_find.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "views/byte_text.h"

namespace quelt {

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The text in the two forms a line can hold it in.
class Needle {
public:
    explicit Needle(const FindRequest& request)
        : utf8_(request.text), matchCase_(request.matchCase), ascii_(IsAscii(request.text)) {
        if (!ascii_) latin1_ = Latin1Of(request.text);
    }

    // The offset of the text in `line`, or npos.
    std::size_t In(std::string_view line) const {
        // ASCII bytes mean the same in UTF-8 and in Latin-1, and never occur inside a UTF-8
        // sequence, so an ASCII text needs no look at the line's encoding.
        if (ascii_ || IsUtf8(line)) return Search(line, utf8_);
        // Without a Latin-1 form the text cannot occur in a line that is not UTF-8.
        return latin1_ ? Search(line, *latin1_) : std::string_view::npos;
    }
    std::size_t LengthIn(std::string_view line) const {
        // Must choose the form as In does, or the reported length would not fit the match: "é" is
        // two bytes in a UTF-8 line, one in a Latin-1 line.
        return (ascii_ || IsUtf8(line) || !latin1_) ? utf8_.size() : latin1_->size();
    }

private:
    std::size_t Search(std::string_view line, std::string_view text) const {
        if (matchCase_) return line.find(text);
        const auto it = std::search(line.begin(), line.end(), text.begin(), text.end(),
                                    [](char a, char b) { return FoldAscii(a) == FoldAscii(b); });
        return it == line.end() ? std::string_view::npos
                                : static_cast<std::size_t>(it - line.begin());
    }

    std::string utf8_;
    std::optional<std::string> latin1_;
    bool matchCase_;
    bool ascii_;
};

}  // namespace

FindResult FindLine(const LineSource& lines, int current, const FindRequest& request,
                    FindDirection direction) {
    FindResult result;
    const int count = lines.LineCount();
    if (request.text.empty() || count <= 0) return result;
    const Needle needle(request);
    const bool forward = direction == FindDirection::Forward;
    current = std::clamp(current, -1, count);
    const auto look = [&](int index, bool wrapped) {
        const std::string_view text = lines.LineText(index);
        const std::size_t at = needle.In(text);
        if (at == std::string_view::npos) return false;
        result = FindResult{index, at, needle.LengthIn(text), wrapped};
        return true;
    };
    if (forward) {
        for (int i = current + 1; i < count; ++i)
            if (look(i, false)) return result;
        // The current line comes last: with 5 lines and current 2, the order is 3, 4, 0, 1, 2, the
        // last three as wrapped.
        for (int i = 0; i <= std::min(current, count - 1); ++i)
            if (look(i, true)) return result;
    } else {
        for (int i = current - 1; i >= 0; --i)
            if (look(i, false)) return result;
        for (int i = count - 1; i >= std::max(current, 0); --i)
            if (look(i, true)) return result;
    }
    return result;
}

}  // namespace quelt
