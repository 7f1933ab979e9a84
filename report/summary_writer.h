#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/match_result.h"
#include "report/summary_document.h"

namespace quelt {

class LineStore;
class OptionClass;

// Summary lines are composed in a 335-character buffer: longer lines are cut at this length.
inline constexpr std::size_t kMaxSummaryLine = 334;

// Replaces the header lines and the lines of `document` with the account of `result`, a run
// over `file1` and `file2`: for each matched run a blank, "A: 1 to 5 matches B: 1 to 5" and a
// blank; each line of a differing block as "A 7: text" (Comment lines left out), file 1's part
// followed by a blank; a leftover the same without the blank; an abandoned run ends in a
// blank, "No match found in N lines " and "Match abandoned "; a stopped run in a blank and
// "Match stopped". The labels A and B are the file names, or "File1. " and "File2. " with
// ShortSummary. Notes where each block's account starts.
void WriteSummary(const MatchResult& result, const LineStore& file1, const LineStore& file2,
                  const OptionClass& options, SummaryDocument& document);

// Takes the summary text a block at a time, in order.
using SummaryTextSink = std::function<void(std::string_view block)>;

// The same lines as text, each followed by `lineEnd`, handed to `sink` in blocks of about 64 KB
// as they are composed: what quelt-cmp prints, without holding the whole text.
void WriteSummaryText(const MatchResult& result, const LineStore& file1, const LineStore& file2,
                      const OptionClass& options, std::string_view lineEnd,
                      const SummaryTextSink& sink);

// The same lines as text appended to `text`, each followed by `lineEnd`, without a document:
// what quelt-cmp writes out.
void AppendSummaryText(const MatchResult& result, const LineStore& file1, const LineStore& file2,
                       const OptionClass& options, std::string_view lineEnd, std::string& text);

}  // namespace quelt
