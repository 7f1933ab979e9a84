#pragma once

#include <ostream>

#include "engine/match_result.h"
#include "report/summary_document.h"

namespace quelt {

class LineStore;
class OptionClass;

// Writes the HTML report of `result`, a run over `file1` and `file2`: one self-contained HTML5
// page with both files side by side in the rows of AlignRows, every line with its number in the
// colour of its status (the line colours of `options`, fillers as a quiet band, tabs at
// TabSize; with HighlightChanges the characters a differing line's partner lacks marked, as
// the file windows mark them), and `summary` below. All text is escaped; a browser's dark mode
// gets the same colours made light enough to read on a dark page.
void WriteHtmlReport(const MatchResult& result, const LineStore& file1, const LineStore& file2,
                     const SummaryDocument& summary, const OptionClass& options, std::ostream& out);

}  // namespace quelt
