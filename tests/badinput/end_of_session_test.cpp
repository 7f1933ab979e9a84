// The desktop program told to end by the system: SIGTERM or SIGHUP, as a logout or a closed
// session sends them, with its windows up, during its first file dialog, or while it shows a
// message. It ends as Exit does: its settings and window placement are saved, and it exits 0.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_files.h"

namespace quelt::badinput {
namespace {

namespace fs = std::filesystem;

// Whether `pid` has a handler of its own for `signal`, from the kernel's account of it.
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

struct EndRow {
    const char* name;
    int signal;
    std::vector<std::string> files;  // in the test's folder; "missing" is not made
};

void PrintTo(const EndRow& r, std::ostream* os) { *os << r.name; }

class EndOfSession : public ::testing::TestWithParam<EndRow> {};

TEST_P(EndOfSession, SavesTheSettingsAsExitDoes) {
    const EndRow& r = GetParam();
    quelt::test::TempFolder folder;
    const fs::path config = folder.path() / "config";
    fs::create_directories(config);
    quelt::test::WriteFile(config / "queltwin.ini", "[General]\nLookAhead=42\n");
    std::vector<std::string> words{QUELT_QUELTWIN_PATH};
    for (const std::string& name : r.files) {
        if (name != "missing") quelt::test::WriteFile(folder.path() / name, "alpha\nbeta\n");
        words.push_back((folder.path() / name).string());
    }
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    // The handler is in place once the kernel says so; a signal sent before it would kill.
    bool ready = false;
    for (int attempt = 0; attempt < 6000 && !(ready = Catches(pid, r.signal)); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!ready) ::kill(pid, SIGKILL);
    ASSERT_TRUE(ready) << "the program never took the signal";
    ::kill(pid, r.signal);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);

    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string saved = quelt::test::ReadFile(config / "queltwin.ini").value_or("");
    EXPECT_NE(saved.find("LookAhead=42"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[Window]\nSize="), std::string::npos) << saved;
    EXPECT_NE(saved.find("[Editor]\nName="), std::string::npos) << saved;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, EndOfSession,
    ::testing::Values(EndRow{"TermWithBothFilesOpen", SIGTERM, {"a.txt", "b.txt"}},
                      EndRow{"HangUpWithBothFilesOpen", SIGHUP, {"a.txt", "b.txt"}},
                      EndRow{"TermDuringTheFirstFileDialog", SIGTERM, {}},
                      EndRow{"TermWhileAMessageIsShown", SIGTERM, {"missing", "b.txt"}}),
    [](const ::testing::TestParamInfo<EndRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelt::badinput
