#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/line_store.h"
#include "engine/match_run.h"
#include "tests/support/temp_files.h"

namespace quelt::testing {

using test::TempFolder;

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

class FakeSummary : public SummarySink {
public:
    void Clear() override {
        lines.clear();
        ++clears;
    }
    void AppendLine(const std::string& text) override { lines.push_back(text); }
    void SetHeaderLines(const std::string& first, const std::string& second) override {
        header1 = first;
        header2 = second;
    }
    std::vector<std::string> lines;
    std::string header1, header2;
    int clears = 0;
};

class FakeHost : public MatchHost {
public:
    void CloseFile(int slot) override { closed.push_back(slot); }
    void RepaintAll() override { ++repaints; }
    void ShowWaitCursor() override { ++waitShown; }
    void RestoreCursor() override { ++restored; }
    std::vector<int> closed;
    int repaints = 0;
    int waitShown = 0;
    int restored = 0;
};

inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += l;
        out += '\n';
    }
    return out;
}

inline std::vector<std::string> TextsOf(const LineStore& store) {
    std::vector<std::string> out;
    for (const matchline& l : store.lines) {
        out.push_back(l.text);
    }
    return out;
}

}  // namespace quelt::testing
