#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/line_store.h"
#include "engine/match_run.h"
#include "settings/program_name.h"

namespace quelt {

// The surroundings of the engine on a console: no windows, messages on standard error.

// Owner of one line store: a message box becomes the line "CAPTION: TEXT" on the error stream;
// a question is answered Yes, since there is no one to ask.
class ConsoleFileOwner : public LineStoreOwner {
  public:
    explicit ConsoleFileOwner(std::ostream& errors) : errors_(errors) {}

    void RecomputeMetrics() override {}
    void UpdateScrollRange() override {}
    bool MessageBox(const std::string& text, const std::string& caption, MessageKind kind) override;
    std::string ApplicationName() const override { return kAppName; }
    void SetCaption(const std::string&) override {}

  private:
    std::ostream& errors_;
};

// The summary lines, kept in order.
class ConsoleSummary : public SummarySink {
  public:
    void Clear() override { lines.clear(); }
    void AppendLine(const std::string& text) override { lines.push_back(text); }
    void SetHeaderLines(const std::string&, const std::string&) override {}

    std::vector<std::string> lines;
};

// The match run's host: there is nothing to repaint and no cursor; a closed file is noted.
class ConsoleMatchHost : public MatchHost {
  public:
    void CloseFile(int) override { fileClosed = true; }
    void RepaintAll() override {}
    void ShowWaitCursor() override {}
    void RestoreCursor() override {}

    bool fileClosed = false;
};

}  // namespace quelt
