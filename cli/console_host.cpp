/*
 * Puts the engine's messages on an error stream and turns a match result into what gets printed.
 * errno travels beside the message text, so callers set or clear it before asking for a message.
 */
#include "cli/console_host.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "cli/cmp_messages.h"
#include "report/difference_rows.h"
#include "report/summary_writer.h"

namespace quelt {

namespace {

// The messages that follow a failed look-up, open or read of a file.
bool AboutFileAccess(std::string_view text) {
    return text == "File does not exist" || text == "Unable to load file" ||
           text == "Unable to reload file" ||
           text == "File no longer exists, or is in use, using previous data" ||
           text.rfind("Unable to read file ", 0) == 0;
}

}  // namespace

bool ConsoleFileOwner::MessageBox(const std::string& text, const std::string& caption,
                                  MessageKind kind) {
    // Taken before any output, since writing to the stream may change errno.
    const int reason = errno;
    *errors_ << kCmpMessagePrefix << caption << ": " << text;
    if (reason != 0 && reason != ENOENT && AboutFileAccess(text))
        *errors_ << " (" << std::strerror(reason) << ')';
    *errors_ << '\n';
    // True answers a question with Yes; every other kind gets false.
    return kind == MessageKind::YesNoQuestion;
}

void ConsoleMatchHost::PresentResult(const MatchResult& result, LineStore& file1, LineStore& file2,
                                     const OptionClass& options) {
    // The two outputs are independent: skipping the summary document still lets the rows be
    // filled.
    if (!summaryAsText) WriteSummary(result, file1, file2, options, summary);
    if (!differenceRows) return;
    FillDifferenceRows(result, 0, file1);
    FillDifferenceRows(result, 1, file2);
}

}  // namespace quelt
