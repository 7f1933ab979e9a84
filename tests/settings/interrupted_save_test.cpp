// A save of the settings cut short: killed at each of its system calls in turn, or stopped by a
// disk that fills up at each size in turn. Every time the settings file is either the old one
// or the new one, whole, and the next save leaves the new one and nothing beside it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/temp_files.h"
#include "tests/support/traced_process.h"

namespace quelt {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TracedProcess;
using StopKind = TracedProcess::StopKind;

// Settings as a user's file holds them: a comment, a section of someone else's, the window.
const std::string kOld =
    "; my settings\n"
    "[Window]\nSize=1 2 300 200\n\n"
    "[General]\nLookAhead=7\nComments=FALSE\n\n"
    "[Mine]\nkept=yes\n\n"
    "[Specific]\n1=TRUE\n\n"
    "[Editor]\nName=vi\n";

// What an earlier save left when it was killed before its rename.
constexpr const char* kLeftover = ".queltwin.ini.x1Y2z3";

class SettingsFolder {
public:
    SettingsFolder() : ini_(folder_.path() / "queltwin.ini") {}

    // The old settings file, and the leftover of an earlier save beside it.
    void Reset() const {
        for (const auto& entry : fs::directory_iterator(folder_.path()))
            fs::remove_all(entry.path());
        test::WriteFile(ini_, kOld);
        test::WriteFile(folder_.path() / kLeftover, "[General]\nLookAhead=3\n");
    }
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.path()))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::string Contents() const { return ReadFile(ini_).value_or("<no file>"); }
    const fs::path& ini() const { return ini_; }

private:
    test::TempFolder folder_;
    fs::path ini_;
};

// Runs the stand-in to its end; `fileSizeLimit` > 0 lets no file grow beyond that many bytes,
// as a full disk would, and makes a write beyond it fail rather than kill the program.
int RunStandIn(const fs::path& ini, rlim_t fileSizeLimit = 0) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (fileSizeLimit > 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execl(QUELT_SAVE_STAND_IN, QUELT_SAVE_STAND_IN, ini.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string NewSettings(const SettingsFolder& folder) {
    folder.Reset();
    EXPECT_EQ(RunStandIn(folder.ini()), 0);
    return folder.Contents();
}

TEST(InterruptedSave, KilledAtAnySystemCallLeavesTheOldOrTheNewFileWhole) {
    SettingsFolder folder;
    const std::string fresh = NewSettings(folder);
    ASSERT_NE(fresh, kOld);
    ASSERT_NE(fresh.find("LookAhead=40"), std::string::npos) << fresh;
    ASSERT_NE(fresh.find("Size=10 20 640 480"), std::string::npos) << fresh;
    ASSERT_EQ(folder.Entries(), std::set<std::string>{"queltwin.ini"});

    // Point n: the n-th stop after the save began, on the way into or out of a system call.
    int points = 0, oldSeen = 0, newSeen = 0;
    for (int point = 1;; ++point) {
        folder.Reset();
        TracedProcess run({QUELT_SAVE_STAND_IN, folder.ini().string(), "--marked"},
                          test::EnvironmentWith({"ASAN_OPTIONS=detect_leaks=0"}));
        ASSERT_TRUE(run.started());
        TracedProcess::Stop stop;
        do {
            stop = run.Next();
        } while (stop.kind == StopKind::Entry || stop.kind == StopKind::Exit);
        ASSERT_EQ(stop.kind, StopKind::Marker) << "the stand-in ended before its save";
        bool saveEnded = false;
        for (int seen = 0; seen < point && !saveEnded; ++seen) {
            stop = run.Next();
            saveEnded = stop.kind == StopKind::Marker || stop.kind == StopKind::Ended;
        }
        run.Kill();
        if (saveEnded) break;
        ++points;

        const std::string now = folder.Contents();
        const char* where = stop.kind == StopKind::Entry ? "entering" : "leaving";
        EXPECT_TRUE(now == kOld || now == fresh)
            << "killed " << where << " system call " << stop.syscall << " (point " << point
            << "), the file holds:\n"
            << now;
        oldSeen += now == kOld;
        newSeen += now == fresh;

        ASSERT_EQ(RunStandIn(folder.ini()), 0) << "the next save";
        EXPECT_EQ(folder.Contents(), fresh) << "after point " << point;
        EXPECT_EQ(folder.Entries(), std::set<std::string>{"queltwin.ini"})
            << "a temporary file stayed after the save that followed point " << point;
    }
    EXPECT_GE(points, 30) << "the save has fewer points than expected";
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
}

TEST(InterruptedSave, ADiskThatFillsUpLeavesTheOldOrTheNewFileWhole) {
    SettingsFolder folder;
    const std::string fresh = NewSettings(folder);
    const std::size_t step = std::max<std::size_t>(1, fresh.size() / 40);
    for (std::size_t room = 1; room <= fresh.size() + step; room += step) {
        folder.Reset();
        EXPECT_EQ(RunStandIn(folder.ini(), room), 0);
        const std::string now = folder.Contents();
        EXPECT_EQ(now, room >= fresh.size() ? fresh : kOld) << "with room for " << room << " bytes";
        EXPECT_EQ(folder.Entries(), std::set<std::string>{"queltwin.ini"})
            << "with room for " << room << " bytes";
    }
}

}  // namespace
}  // namespace quelt
