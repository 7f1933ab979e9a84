#pragma once

#include <ostream>
#include <string>

#include "engine/line_store.h"
#include "engine/match_run.h"
#include "report/summary_document.h"
#include "settings/program_name.h"

namespace quelt {

// The surroundings of the engine on a console: no windows, messages on standard error.

// Owner of one line store: a message box becomes the line "quelt-cmp: CAPTION: TEXT" on the
// error stream, followed by the system's reason in brackets when the message is about finding
// or reading a file and the system gave one (errno as the message is asked for; "No such file
// or directory" is what "File does not exist" already says). A question is answered Yes,
// since there is no one to ask.
class ConsoleFileOwner : public LineStoreOwner {
public:
    explicit ConsoleFileOwner(std::ostream& errors) : errors_(&errors) {}
    // Where the messages go from now on.
    void SetErrors(std::ostream& errors) { errors_ = &errors; }

    void RecomputeMetrics() override {}
    void UpdateScrollRange() override {}
    bool MessageBox(const std::string& text, const std::string& caption, MessageKind kind) override;
    std::string ApplicationName() const override { return kAppName; }
    void SetCaption(const std::string&) override {}

private:
    std::ostream* errors_;
};

// The match run's host: there is nothing to repaint and no cursor; a closed file is noted. The
// result is presented as the desktop program presents it: the summary document and the rows of
// the differences-only view.
class ConsoleMatchHost : public MatchHost {
public:
    void CloseFile(int) override { fileClosed = true; }
    void RepaintAll() override {}
    void ShowWaitCursor() override {}
    void RestoreCursor() override {}
    void ForgetResult() override { summary.lines.clear(); }
    void PresentResult(const MatchResult& result, LineStore& file1, LineStore& file2,
                       const OptionClass& options) override;

    bool fileClosed = false;
    SummaryDocument summary;
    // Set when the summary is printed as text straight from the result: then no document is
    // made.
    bool summaryAsText = false;
    // Cleared when nothing prints the rows of the differences-only view.
    bool differenceRows = true;
};

}  // namespace quelt
