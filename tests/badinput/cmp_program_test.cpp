// Bad inputs to the quelt-cmp program itself: things that are not files (a named pipe is read
// once, like standard input), places where the summary cannot be written, a settings file that
// cannot be read, and names full of shell syntax. Each row gives the exit status and everything the
// program printed on standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/run_cmp.h"

namespace quelt::badinput {
namespace {

namespace fs = std::filesystem;
using quelt::test::RunCmp;

// A row's `words` function first prepares the folder, which already holds a.txt and b.txt, and
// then returns the command line. The test runs the program with it and compares the exit status
// and the whole error text. Status 0 means no differences, 1 differences, and 2 that the run was
// refused or failed. After each row both text files must be unchanged, which matters most where
// the summary is aimed at one of them.
struct ProgramCase {
    const char* name;
    // Makes what the row needs in the folder and returns the words after the program name.
    std::function<std::vector<std::string>(const fs::path& folder)> words;
    int exitCode;
    std::string errors;  // "%" stands for the folder
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

class CmpProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(CmpProgram, ExitsWithItsMessage) {
    const ProgramCase& c = GetParam();
    quelt::test::TempFolder folder;
    quelt::test::WriteFile(folder.path() / "a.txt", "alpha\nbeta\n");
    quelt::test::WriteFile(folder.path() / "b.txt", "alpha\ngamma\n");
    const std::vector<std::string> words = c.words(folder.path());

    const quelt::test::CmpResult r = RunCmp(words, folder.path(), folder.path() / "config");

    // The folder has another name in each run, so the rows write "%" for it: "%/pipe" becomes the
    // full path of the pipe. The search starts again from the front after each replacement, so the
    // folder's own path must not contain a "%".
    std::string errors = c.errors;
    for (std::size_t at = errors.find('%'); at != std::string::npos; at = errors.find('%'))
        errors.replace(at, 1, folder.path().string());
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, errors);
    // The names in the last row contain commands that would create these two files if a shell ever
    // read them. For the other rows the check holds without effort.
    for (const char* marker : {"pwned1", "pwned2"})
        EXPECT_FALSE(fs::exists(folder.path() / marker)) << marker;
    EXPECT_EQ(quelt::test::ReadFile(folder.path() / "a.txt"), "alpha\nbeta\n");
    EXPECT_EQ(quelt::test::ReadFile(folder.path() / "b.txt"), "alpha\ngamma\n");
}

// Gives the full path as a string. The program repeats a name in its messages as it was given,
// which is why the expected text of these rows starts with "%/".
std::string In(const fs::path& folder, const char* name) { return (folder / name).string(); }

// A named pipe at `path` that a writer of its own fills with `bytes` once a reader opens it.
void WriteIntoFifo(const fs::path& path, std::string bytes) {
    // The pipe is made before the thread starts, as opening a missing name for writing would
    // create an ordinary file. A failed assertion leaves only this helper, not the row that called
    // it.
    ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
    // Opening a pipe for writing waits for a reader, so it needs a thread of its own, or the test
    // would stop here before it starts the program. The thread is detached and can outlive this
    // call, so it holds copies of the path and the bytes.
    std::thread([path, bytes] { std::ofstream(path, std::ios::binary) << bytes; }).detach();
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, CmpProgram,
    ::testing::Values(
        ProgramCase{"FifoIsReadOnceIntoMemory",
                    [](const fs::path& f) {
                        // The bytes are the same as in b.txt, so status 0 shows that all of them
                        // arrived. A second opening of the pipe would find no writer, as the
                        // thread writes just once.
                        WriteIntoFifo(f / "pipe", "alpha\ngamma\n");
                        return std::vector<std::string>{In(f, "pipe"), In(f, "b.txt")};
                    },
                    0, ""},
        ProgramCase{"FifoThatGivesNothingIsAnEmptyFile",
                    [](const fs::path& f) {
                        // The writer opens the pipe and closes it again without a byte, so the
                        // reader meets the end at once. The result is reported as an empty file,
                        // not as a missing one.
                        WriteIntoFifo(f / "pipe", "");
                        return std::vector<std::string>{In(f, "pipe"), In(f, "b.txt")};
                    },
                    2, "quelt-cmp: %/pipe: File is empty - cannot use in Quelt\n"},
        ProgramCase{"DevZeroAsAFile",
                    [](const fs::path& f) {
                        // This device never comes to an end, so reading it whole would not finish.
                        // It is refused as something that is not a file, with the same message as
                        // a missing name.
                        return std::vector<std::string>{In(f, "a.txt"), "/dev/zero"};
                    },
                    2, "quelt-cmp: /dev/zero: File does not exist\n"},
        ProgramCase{"DirectoryAsAFile",
                    [](const fs::path& f) {
                        return std::vector<std::string>{f.string(), In(f, "b.txt")};
                    },
                    2, "quelt-cmp: %: File does not exist\n"},
        ProgramCase{"DanglingLinkAsAFile",
                    [](const fs::path& f) {
                        fs::create_symlink(f / "gone", f / "link");
                        return std::vector<std::string>{In(f, "link"), In(f, "b.txt")};
                    },
                    2, "quelt-cmp: %/link: File does not exist\n"},
        ProgramCase{"FileOfOnlyCtrlZ",
                    [](const fs::path& f) {
                        // The file is one byte long on disk, yet it counts as empty, because the
                        // Ctrl-Z is not taken as content.
                        quelt::test::WriteFile(f / "empty.txt", "\x1A");
                        return std::vector<std::string>{In(f, "empty.txt"), In(f, "b.txt")};
                    },
                    2, "quelt-cmp: %/empty.txt: File is empty - cannot use in Quelt\n"},
        ProgramCase{
            "SummaryIntoAFullDisk",
            [](const fs::path& f) {
                // On Linux this device can be opened, but each write to it fails for lack of
                // space, so the error comes from the writing and not from the opening.
                return std::vector<std::string>{"-o", "/dev/full", In(f, "a.txt"), In(f, "b.txt")};
            },
            2, "quelt-cmp: /dev/full: Error writing file\n"},
        ProgramCase{"SummaryWhereNoFileCanBeCreated",
                    [](const fs::path& f) {
                        // The proc file system lets nobody create files, not even root, so the row
                        // works the same for every user.
                        return std::vector<std::string>{"-o", "/proc/quelt-summary.txt",
                                                        In(f, "a.txt"), In(f, "b.txt")};
                    },
                    2, "quelt-cmp: /proc/quelt-summary.txt: Error writing file\n"},
        ProgramCase{"SummaryOntoTheFirstFileCompared",
                    [](const fs::path& f) {
                        return std::vector<std::string>{"-o", In(f, "a.txt"), In(f, "a.txt"),
                                                        In(f, "b.txt")};
                    },
                    2, "quelt-cmp: %/a.txt: Output file is one of the files compared\n"},
        ProgramCase{
            "SummaryOntoTheSecondFileUnderAnotherName",
            [](const fs::path& f) {
                // The same file is given once by its full path and once relative to the folder, so
                // comparing the two names as text would not find the match.
                return std::vector<std::string>{In(f, "a.txt"), In(f, "b.txt"), "-o", "./b.txt"};
            },
            2, "quelt-cmp: ./b.txt: Output file is one of the files compared\n"},
        ProgramCase{
            "SummaryOntoALinkToAFileCompared",
            [](const fs::path& f) {
                fs::create_symlink(f / "a.txt", f / "link");
                return std::vector<std::string>{"-o", "link", In(f, "a.txt"), In(f, "b.txt")};
            },
            2, "quelt-cmp: link: Output file is one of the files compared\n"},
        ProgramCase{
            "SummaryOntoAHardLinkOfAFileCompared",
            [](const fs::path& f) {
                // A hard link is a second name of equal standing, and resolving paths does not
                // lead from one to the other. Only the identity of the file itself shows that both
                // are the same.
                fs::create_hard_link(f / "b.txt", f / "other name");
                return std::vector<std::string>{"-o", "other name", In(f, "a.txt"), In(f, "b.txt")};
            },
            2, "quelt-cmp: other name: Output file is one of the files compared\n"},
        ProgramCase{"SettingsFileThatGivesReadErrors",
                    [](const fs::path& f) {
                        // This can be opened, but reading from its start gives an error, as
                        // nothing is mapped at address 0. The program goes on without a message,
                        // and status 1 is just the difference between a.txt and b.txt.
                        fs::create_symlink("/proc/self/mem", f / "settings");
                        return std::vector<std::string>{"--settings", In(f, "settings"),
                                                        In(f, "a.txt"), In(f, "b.txt")};
                    },
                    1, ""},
        ProgramCase{"SettingsFileThatIsAFifoGivesTheBuiltInSettings",
                    [](const fs::path& f) {
                        ::mkfifo(In(f, "settings").c_str(), 0666);
                        // No writer is started for this pipe, so a program that waited for one
                        // would hang. It has to finish the comparison and print nothing.
                        return std::vector<std::string>{"--settings", In(f, "settings"),
                                                        In(f, "a.txt"), In(f, "b.txt")};
                    },
                    1, ""},
        ProgramCase{
            "NamesWithShellSyntaxAndLeadingDashes",
            [](const fs::path& f) {
                quelt::test::WriteFile(f / "$(touch pwned1).txt", "alpha\n");
                quelt::test::WriteFile(f / "-n;touch pwned2", "alpha\n");
                // The names are given without the folder, since a full path in front would hide
                // the leading dash. The "--" makes the second one a file name. Both files hold the
                // same text, so status 0 shows that both were opened under exactly these names.
                return std::vector<std::string>{"--", "$(touch pwned1).txt", "-n;touch pwned2"};
            },
            0, ""}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelt::badinput
