#include "engine/line_equivalence.h"

#include "settings/option_class.h"

namespace quelt {

int EffectiveTabSize(int tabSize) {
    // The options dialog accepts 0, which cannot expand anything: such tabs stop every 8.
    return tabSize > 0 ? tabSize : 8;
}

std::string ExpandTabs(std::string_view text, int tabSize) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\t') {
            out.append(static_cast<std::size_t>(tabSize - static_cast<int>(out.size() % static_cast<std::size_t>(tabSize))), ' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

namespace {

// The character at a line's indent, the quick check's witness; false when there is none.
bool IndentCharacter(const matchline& line, char& c) {
    if (line.indent < 0 || static_cast<std::size_t>(line.indent) >= line.text.size()) {
        return false;
    }
    c = line.text[static_cast<std::size_t>(line.indent)];
    return true;
}

}  // namespace

bool LinesEqual(const matchline& line1, const matchline& line2, const OptionClass& options) {
    if (line1.text == line2.text) {
        return true;
    }
    if (!options.ExpandTabs && !options.RestrictColumns) {
        return false;
    }
    if (!options.RestrictColumns) {
        char c1 = 0;
        char c2 = 0;
        if (!IndentCharacter(line1, c1) || !IndentCharacter(line2, c2) || c1 != c2) {
            return false;
        }
    }
    std::string copy1 = line1.text;
    std::string copy2 = line2.text;
    if (options.ExpandTabs) {
        int tabSize = EffectiveTabSize(options.TabSize);
        copy1 = ExpandTabs(copy1, tabSize);
        copy2 = ExpandTabs(copy2, tabSize);
    }
    if (!options.RestrictColumns) {
        return copy1 == copy2;
    }
    std::size_t start = options.StartColumn;
    if (copy1.size() < start || copy2.size() < start) {
        return false;
    }
    std::size_t count = options.EndColumn >= options.StartColumn
                            ? static_cast<std::size_t>(options.EndColumn - options.StartColumn) + 1
                            : 0;
    return std::string_view(copy1).substr(start, count) == std::string_view(copy2).substr(start, count);
}

}  // namespace quelt
