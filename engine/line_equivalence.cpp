/*
 * Decides whether two lines match, trying cheap tests before dear ones. LinesEqual compares the
 * raw texts first and turns to the options only when they differ: with columns restricted, the
 * selected regions are compared; with tab expansion alone, one character per line is checked
 * before both expansions are walked in step. A tab's width depends on the column it starts in, so
 * the expanding code tracks the column from the start of the text.
 */
#include "engine/line_equivalence.h"

#include <cstdint>

#include "settings/option_class.h"

namespace quelt {

std::size_t LineIndent(std::string_view text) {
    const std::size_t indent = text.find_first_not_of(" \t");
    return indent == std::string_view::npos ? 0 : indent;
}

int EffectiveTabSize(int tabSize) {
    // The options dialog accepts 0, which cannot expand anything: such tabs stop every 8.
    return tabSize > 0 ? tabSize : 8;
}

std::string ExpandTabs(std::string_view text, int tabSize) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\t') {
            // The output length is the current column, so a tab adds between 1 and tabSize blanks:
            // with tabSize 8, five after three characters, but eight after eight.
            out.append(
                static_cast<std::size_t>(
                    tabSize - static_cast<int>(out.size() % static_cast<std::size_t>(tabSize))),
                ' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool ExpandedColumns(std::string_view text, int tabSize, std::size_t start, std::size_t count,
                     std::string& region) {
    region.clear();
    const std::uint64_t first = start;
    const std::uint64_t end = first + count;
    const std::uint64_t size = static_cast<std::uint64_t>(tabSize);
    std::uint64_t column = 0;
    for (char c : text) {
        if (column >= end) {
            return true;
        }
        // With tabSize 4, start 2 and count 3, the text a, tab, b gives two blanks and b: the tab
        // covers columns 1 to 3 and is clipped to 2 and 3, and b lands in column 4.
        std::uint64_t width = c == '\t' ? size - column % size : 1;
        std::uint64_t from = column > first ? column : first;
        std::uint64_t to = column + width < end ? column + width : end;
        if (from < to) {
            if (c == '\t') {
                region.append(static_cast<std::size_t>(to - from), ' ');
            } else {
                region.push_back(c);
            }
        }
        column += width;
    }
    // An expansion exactly start columns long still succeeds, with an empty region.
    return column >= first;
}

namespace {

// The character at a line's indent, the quick check's witness; false when there is none.
bool IndentCharacter(const matchline& line, char& c) {
    const std::string_view text = line.text();
    const std::size_t indent = LineIndent(text);
    // LineIndent gives 0 for a text of blanks and tabs alone, so its first character is the
    // witness; only an empty text has none.
    if (indent >= text.size()) {
        return false;
    }
    c = text[indent];
    return true;
}

// Reads a line's expansion as it would be written, without writing it: alternately the run of
// blanks at the current column (blanks and tabs together, possibly none) and one other
// character. A large TabSize makes an expansion megabytes long; its runs are just numbers.
class ExpansionReader {
public:
    ExpansionReader(std::string_view text, int tabSize)
        : text_(text), tabSize_(static_cast<std::uint64_t>(tabSize)) {}

    bool AtEnd() const { return next_ == text_.size(); }

    std::uint64_t TakeBlanks() {
        std::uint64_t run = 0;
        for (; next_ < text_.size(); ++next_) {
            char c = text_[next_];
            std::uint64_t width;
            if (c == ' ') {
                width = 1;
            } else if (c == '\t') {
                width = tabSize_ - column_ % tabSize_;
            } else {
                break;
            }
            column_ += width;
            run += width;
        }
        return run;
    }

    // Only when not AtEnd, after TakeBlanks.
    char TakeOther() {
        ++column_;
        return text_[next_++];
    }

private:
    std::string_view text_;
    std::uint64_t tabSize_;
    std::size_t next_ = 0;
    // Column in the expansion, not an offset in the text: after a and a tab with tabSize 4 it is
    // 4, while next_ is 2.
    std::uint64_t column_ = 0;
};

bool ExpansionsEqual(std::string_view text1, std::string_view text2, int tabSize) {
    ExpansionReader one(text1, tabSize);
    ExpansionReader two(text2, tabSize);
    for (;;) {
        if (one.TakeBlanks() != two.TakeBlanks()) {
            return false;
        }
        // The blank runs matched, so both texts must end together; leaving here also keeps
        // TakeOther from reading past an end.
        if (one.AtEnd() || two.AtEnd()) {
            return one.AtEnd() && two.AtEnd();
        }
        if (one.TakeOther() != two.TakeOther()) {
            return false;
        }
    }
}

}  // namespace

bool LinesEqual(const matchline& line1, const matchline& line2, const OptionClass& options) {
    if (line1.text() == line2.text()) {
        return true;
    }
    if (!options.ExpandTabs && !options.RestrictColumns) {
        return false;
    }
    const int tabSize = EffectiveTabSize(options.TabSize);
    if (!options.RestrictColumns) {
        char c1 = 0;
        char c2 = 0;
        if (!IndentCharacter(line1, c1) || !IndentCharacter(line2, c2) || c1 != c2) {
            return false;
        }
        return ExpansionsEqual(line1.text(), line2.text(), tabSize);
    }
    std::size_t start = options.StartColumn;
    // EndColumn is included: 2 to 5 gives 4 columns. An end before the start gives 0, and then
    // lines that reach StartColumn compare equal.
    std::size_t count = options.EndColumn >= options.StartColumn
                            ? static_cast<std::size_t>(options.EndColumn - options.StartColumn) + 1
                            : 0;
    if (!options.ExpandTabs) {
        std::string_view copy1 = line1.text();
        std::string_view copy2 = line2.text();
        // substr throws when start lies beyond the text, so short lines are turned away first.
        if (copy1.size() < start || copy2.size() < start) {
            return false;
        }
        return copy1.substr(start, count) == copy2.substr(start, count);
    }
    std::string region1;
    std::string region2;
    return ExpandedColumns(line1.text(), tabSize, start, count, region1) &&
           ExpandedColumns(line2.text(), tabSize, start, count, region2) && region1 == region2;
}

}  // namespace quelt
