// The file that quelt-cmp -o writes: a write that fails part way leaves the old file whole and
// nothing beside it; a link stays a link, a file keeps its permissions, and a device stays the
// device it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/temp_files.h"

namespace quelt::badinput {
namespace {

namespace fs = std::filesystem;
using quelt::test::ReadFile;
using quelt::test::WriteFile;

// Each test runs the real program through `Cmp` in a fresh folder that holds a.txt and b.txt, then
// looks at the exit status, the error text and the state of the folder. Status 1 means that the
// files differ and the summary was written, 2 that the run failed. The -1 stays when the program
// did not exit by itself, for example when a signal ended it.
struct Ran {
    int exitCode = -1;
    std::string err;
};

// quelt-cmp in `folder` with the built-in settings; `fileSizeLimit` > 0 lets no file it writes
// grow beyond that many bytes, as a full disk would.
Ran Cmp(const fs::path& folder, std::vector<std::string> words, rlim_t fileSizeLimit = 0) {
    words.insert(words.begin(), {QUELT_CMP_PATH, "--no-settings"});
    // These pointers lead into the strings of `words`, so `words` must not change from here until
    // the exec. The list is built before the fork and closed by the null pointer that execv needs.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // Kept beside the folder and not in it, so that it does not turn up in `Entries` when a test
    // checks for leftovers.
    const fs::path errPath = folder.parent_path() / (folder.filename().string() + ".stderr");
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Opened before the chdir, so the path is still resolved from the directory of the test.
        // If a step fails, the child leaves with 127, which no test expects.
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err < 0 || ::dup2(err, 2) < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
        if (fileSizeLimit > 0) {
            // By default this signal kills a process that writes past the limit. An ignored signal
            // stays ignored across exec, so the program gets a failed write that it can report.
            // The limit survives exec too and applies to the stderr file as well, so the message
            // has to fit in it.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execv(QUELT_CMP_PATH, argv.data());
        ::_exit(127);
    }
    Ran ran;
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) ran.exitCode = WEXITSTATUS(status);
    ran.err = ReadFile(errPath).value_or("");
    fs::remove(errPath);
    return ran;
}

std::set<std::string> Entries(const fs::path& folder) {
    // Holds every name in the folder, hidden ones included, so a temporary file left behind makes
    // the comparison fail. A set is used because the directory is read in no particular order.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class CmpOutputFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string a, b;
        for (int i = 0; i < 200; ++i) {
            a += "line " + std::to_string(i) + "\n";
            b += (i % 7 == 0 ? "changed " : "line ") + std::to_string(i) + "\n";
        }
        WriteFile(path() / "a.txt", a);
        WriteFile(path() / "b.txt", b);
    }
    const fs::path& path() const { return folder_.path(); }

private:
    quelt::test::TempFolder folder_;
};

TEST_F(CmpOutputFile, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
    const std::string old = "the summary of an earlier run\r\n";
    WriteFile(path() / "summary.txt", old);
    // The limit holds for files the program writes. Reading a.txt and b.txt, which are both longer
    // than 256 bytes, is not affected.
    const Ran ran = Cmp(path(), {"-o", "summary.txt", "a.txt", "b.txt"}, 256);
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_EQ(ran.err, "quelt-cmp: summary.txt: Error writing file\n");
    EXPECT_EQ(ReadFile(path() / "summary.txt"), old);
    EXPECT_EQ(Entries(path()), (std::set<std::string>{"a.txt", "b.txt", "summary.txt"}));

    // With room, the same command writes the whole summary.
    const Ran whole = Cmp(path(), {"-o", "summary.txt", "a.txt", "b.txt"});
    EXPECT_EQ(whole.exitCode, 1);
    const std::string summary = ReadFile(path() / "summary.txt").value_or("");
    // Shows that the limit of 256 really cut the first run short. If the summary became smaller
    // than that, the failure above would no longer be tested.
    EXPECT_GT(summary.size(), 256u);
    EXPECT_EQ(summary.substr(summary.size() - 2), "\r\n");
}

TEST_F(CmpOutputFile, ALinkStaysALinkAndTheFileItLeadsToIsWritten) {
    // The real file lies in another folder than the link, so a temporary file could be left in
    // either place. The last check looks in the folder of the real file.
    fs::create_directory(path() / "elsewhere");
    WriteFile(path() / "elsewhere" / "real.txt", "old\n");
    fs::create_symlink(path() / "elsewhere" / "real.txt", path() / "link.txt");
    EXPECT_EQ(Cmp(path(), {"-o", "link.txt", "a.txt", "b.txt"}).exitCode, 1);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path() / "link.txt")));
    EXPECT_NE(ReadFile(path() / "elsewhere" / "real.txt"), "old\n");
    EXPECT_EQ(Entries(path() / "elsewhere"), std::set<std::string>{"real.txt"});
}

TEST_F(CmpOutputFile, AFileKeepsItsPermissionsAndANewOneFollowsTheMask) {
    WriteFile(path() / "kept.txt", "old\n");
    // This is 0640, which is not what a new file gets under the common mask 022 (0644), so a
    // replacement that did not copy the permissions would be noticed.
    fs::permissions(path() / "kept.txt",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Cmp(path(), {"-o", "kept.txt", "a.txt", "b.txt"}).exitCode, 1);
    EXPECT_EQ(fs::status(path() / "kept.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // The program inherits the mask from the test, so it is fixed for this run and put back
    // afterwards. A file asked for with 0666 under mask 022 comes out as 0644, the permissions
    // expected below.
    const mode_t mask = ::umask(022);
    EXPECT_EQ(Cmp(path(), {"-o", "new.txt", "a.txt", "b.txt"}).exitCode, 1);
    ::umask(mask);
    EXPECT_EQ(fs::status(path() / "new.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

// Even for root, who may replace anything: /dev/null is written to, never replaced by a file.
TEST_F(CmpOutputFile, ADeviceIsWrittenToAsItIs) {
    EXPECT_EQ(Cmp(path(), {"-o", "/dev/null", "a.txt", "b.txt"}).exitCode, 1);
    struct stat info {};
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(CmpOutputFile, AFileThatMayNotBeWrittenIsNotReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes through file permissions";
    WriteFile(path() / "read-only.txt", "old\n");
    // Only the file is protected, not its folder, so renaming a new file over it would succeed.
    // The old text must survive because the program respects the file's own permissions.
    fs::permissions(path() / "read-only.txt", fs::perms::owner_read);
    const Ran ran = Cmp(path(), {"-o", "read-only.txt", "a.txt", "b.txt"});
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_EQ(ran.err, "read-only.txt: Error writing file\n");
    EXPECT_EQ(ReadFile(path() / "read-only.txt"), "old\n");
}

}  // namespace
}  // namespace quelt::badinput
