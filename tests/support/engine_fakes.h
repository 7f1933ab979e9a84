#pragma once

// The surroundings of the engine in a test: the file window that owns a line store and the
// MDI client that hosts a match run, recording what the engine asked of them.

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "engine/line_store.h"
#include "engine/match_result.h"
#include "engine/match_run.h"
#include "report/difference_rows.h"
#include "report/summary_document.h"
#include "report/summary_writer.h"

namespace quelt::test {

// A message box the store asked for.
struct ShownMessage {
    std::string text;
    std::string caption;
    MessageKind kind;
    bool operator==(const ShownMessage&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ShownMessage& m) {
    return os << '"' << m.text << "\" (" << m.caption << ", kind " << static_cast<int>(m.kind)
              << ')';
}

// Stands in for the file window: records what the store asked for and answers questions from
// a queue; a question with nothing queued fails the test.
class FakeOwner : public LineStoreOwner {
public:
    void RecomputeMetrics() override { ++metrics; }
    void UpdateScrollRange() override { ++scrollUpdates; }
    bool MessageBox(const std::string& text, const std::string& caption,
                    MessageKind kind) override {
        messages.push_back({text, caption, kind});
        if (kind != MessageKind::YesNoQuestion) {
            return false;
        }
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    std::string ApplicationName() const override { return "Quelt for Windows"; }
    void SetCaption(const std::string& caption) override { captions.push_back(caption); }

    int metrics = 0;
    int scrollUpdates = 0;
    std::vector<ShownMessage> messages;
    std::vector<std::string> captions;
    std::deque<bool> answers;  // true: Yes
};

// Stands in for the MDI client: counts the calls, and presents each result as the desktop
// program does, into a summary document and the files' differences-only rows.
class FakeHost : public MatchHost {
public:
    void CloseFile(int slot) override { closed.push_back(slot); }
    void RepaintAll() override { ++repaints; }
    void ShowWaitCursor() override { ++waitShown; }
    void RestoreCursor() override { ++restored; }
    void ForgetResult() override {
        summary.lines.clear();
        ++forgets;
    }
    void PresentResult(const MatchResult& result, LineStore& file1, LineStore& file2,
                       const OptionClass& options) override {
        ++presentations;
        WriteSummary(result, file1, file2, options, summary);
        FillDifferenceRows(result, 0, file1);
        FillDifferenceRows(result, 1, file2);
    }

    std::vector<int> closed;
    int repaints = 0;
    int waitShown = 0;
    int restored = 0;
    int forgets = 0;
    int presentations = 0;
    SummaryDocument summary;
};

}  // namespace quelt::test
