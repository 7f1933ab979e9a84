#pragma once

#include <string>
#include <vector>

namespace quelt {

// The Match Summary as text: what the summary window shows, Save Text writes, the summary
// printout prints and quelt-cmp prints. Owned by whoever ran the match.
struct SummaryDocument {
    // "File1 is" and "File2 is" followed by the file names: the heading of a printout with
    // ShortSummary on. Kept when a run closes a file before comparing.
    std::string headerLine1;
    std::string headerLine2;
    std::vector<std::string> lines;
    // Per block of the result, in order, the line that starts its account: the "matches" line
    // of a matched run, the first line of a differing block (for a block of Comment lines
    // only, which writes nothing, the line written next).
    std::vector<int> blockLines;
};

}  // namespace quelt
