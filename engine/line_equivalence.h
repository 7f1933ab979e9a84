#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/matchline.h"

namespace quelt {

class OptionClass;

// Offset of the first character of `text` that is neither blank nor tab, 0 when there is none:
// the character there is the quick check of tab expansion.
std::size_t LineIndent(std::string_view text);

// The tab size used for expansion: TabSize, or 8 when it is 0 or below.
int EffectiveTabSize(int tabSize);

// The text with every tab replaced by the blanks up to the next multiple of tabSize (> 0).
std::string ExpandTabs(std::string_view text, int tabSize);

// Columns start to start + count - 1 of the text's expansion (cut short where it ends) into
// `region`, made without expanding anything outside them; false, with `region` undefined,
// when the expansion is shorter than start characters.
bool ExpandedColumns(std::string_view text, int tabSize, std::size_t start, std::size_t count,
                     std::string& region);

// Whether a line of file 1 and a line of file 2 count as the same line: identical texts always
// do; otherwise only under ExpandTabs (tabs as the blanks they stand for, after a quick check
// of the characters at both indents) or RestrictColumns (only StartColumn to EndColumn, both
// lines reaching StartColumn). Character comparison is exact.
bool LinesEqual(const matchline& line1, const matchline& line2, const OptionClass& options);

}  // namespace quelt
