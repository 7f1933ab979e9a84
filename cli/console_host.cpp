#include "cli/console_host.h"

#include "report/difference_rows.h"
#include "report/summary_writer.h"

namespace quelt {

bool ConsoleFileOwner::MessageBox(const std::string& text, const std::string& caption,
                                  MessageKind kind) {
    errors_ << caption << ": " << text << '\n';
    return kind == MessageKind::YesNoQuestion;
}

void ConsoleMatchHost::PresentResult(const MatchResult& result, LineStore& file1,
                                     LineStore& file2, const OptionClass& options) {
    if (textLineEnd) {
        summaryText.clear();
        AppendSummaryText(result, file1, file2, options, *textLineEnd, summaryText);
    } else {
        WriteSummary(result, file1, file2, options, summary);
    }
    FillDifferenceRows(result, 0, file1);
    FillDifferenceRows(result, 1, file2);
}

}  // namespace quelt
