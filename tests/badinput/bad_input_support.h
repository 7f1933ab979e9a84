#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/line_store.h"
#include "engine/match_run.h"
#include "tests/support/temp_files.h"

namespace quelt::badinput {

using test::TempFolder;

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

// Stands in for the file window: records every message and answers questions from a queue.
class RecordingOwner : public LineStoreOwner {
  public:
    void RecomputeMetrics() override {}
    void UpdateScrollRange() override {}
    bool MessageBox(const std::string& text, const std::string& caption,
                    MessageKind kind) override {
        messages.push_back({text, caption, kind});
        if (kind != MessageKind::YesNoQuestion)
            return false;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    std::string ApplicationName() const override { return "Quelt for Windows"; }
    void SetCaption(const std::string& caption) override { captions.push_back(caption); }

    std::vector<ShownMessage> messages;
    std::vector<std::string> captions;
    std::deque<bool> answers;  // true: Yes
};

class RecordingSummary : public SummarySink {
  public:
    void Clear() override { lines.clear(); }
    void AppendLine(const std::string& text) override { lines.push_back(text); }
    void SetHeaderLines(const std::string&, const std::string&) override {}
    std::vector<std::string> lines;
};

class RecordingHost : public MatchHost {
  public:
    void CloseFile(int slot) override { closed.push_back(slot); }
    void RepaintAll() override {}
    void ShowWaitCursor() override {}
    void RestoreCursor() override {}
    std::vector<int> closed;
};

// Runs `work` where file permissions hold: in this process for an ordinary user, and in a
// child that has given up its privileges when the tests run as root, who may read and write
// anything. Returns what `work` returned, or nothing when no unprivileged user could be taken.
inline std::optional<std::string> AsUnprivilegedUser(const std::function<std::string()>& work) {
    if (::geteuid() != 0)
        return work();
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(pipeEnds[0]);
        constexpr uid_t kNobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(77);
        const std::string result = work();
        std::size_t done = 0;
        while (done < result.size()) {
            const ssize_t n = ::write(pipeEnds[1], result.data() + done, result.size() - done);
            if (n <= 0)
                ::_exit(1);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string result;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return result;
}

}  // namespace quelt::badinput
