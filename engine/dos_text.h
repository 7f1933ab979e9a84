#pragma once

#include <string_view>
#include <vector>

#include "engine/matchline.h"

namespace quelt {

// Splits the bytes of a DOS text file into stored lines and appends them to `lines`, numbered
// on from the lines already there, each Unmatched with indent 0:
//  - every CR is dropped wherever it stands, and a Ctrl-Z ends the file;
//  - an LF ends a line; a physical line longer than kMaxStoredLine continues as the next line;
//  - a line's text stops at its first NUL;
//  - data ending in an LF ends with an empty line; data with no characters gives no lines.
void SplitDosText(std::string_view data, std::vector<matchline>& lines);

}  // namespace quelt
