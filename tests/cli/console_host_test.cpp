/*
 * Drives the console's file owner and match host directly, without starting the program. The owner
 * writes to the string stream given to its constructor, so the tests compare the exact text and
 * the answer MessageBox returns. The reason in brackets comes from errno, which is shared state,
 * so the tests that depend on it set it before the call. The last two tests bring in the engine: a
 * LineStore asks the owner before it rereads its file, and RunMatch fills the host's summary and
 * the stores' display lists.
 */
#include "cli/console_host.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#include "engine/match_run.h"
#include "settings/option_class.h"
#include "tests/support/temp_files.h"

namespace quelt::test {
namespace {

TEST(ConsoleFileOwner, PrintsAMessageAsProgramCaptionColonText) {
    std::ostringstream err;
    ConsoleFileOwner owner(err);
    // A value left in errno by earlier code could add a reason in brackets to the first message
    // and spoil the comparison.
    errno = 0;
    EXPECT_FALSE(owner.MessageBox("File does not exist", "a.txt", MessageKind::Ok));
    EXPECT_FALSE(owner.MessageBox("Insufficient memory to load file", owner.ApplicationName(),
                                  MessageKind::OkExclamation));
    EXPECT_EQ(err.str(),
              "quelt-cmp: a.txt: File does not exist\n"
              "quelt-cmp: Quelt for Windows: Insufficient memory to load file\n");
}

// The system's reason follows a message about finding or reading a file, unless it only says
// again that the file is not there; other messages never carry one.
TEST(ConsoleFileOwner, AddsTheSystemsReasonToAMessageAboutFileAccess) {
    struct Row {
        int reason;
        const char* text;
        const char* printed;
    };
    // The reason depends on both the text and errno. "File does not exist" gets one for ENOTDIR
    // but not for ENOENT, the message about an empty file gets none although errno is set, and
    // errno 0 adds nothing.
    const Row rows[] = {
        {EACCES, "Unable to load file",
         "quelt-cmp: a.txt: Unable to load file (Permission denied)\n"},
        {EIO, "Unable to read file a.txt",
         "quelt-cmp: a.txt: Unable to read file a.txt (Input/output error)\n"},
        {ENOTDIR, "File does not exist",
         "quelt-cmp: a.txt: File does not exist (Not a directory)\n"},
        {EACCES, "Unable to reload file",
         "quelt-cmp: a.txt: Unable to reload file (Permission denied)\n"},
        {ENOENT, "File does not exist", "quelt-cmp: a.txt: File does not exist\n"},
        {EINVAL, "File is empty - cannot use in Quelt",
         "quelt-cmp: a.txt: File is empty - cannot use in Quelt\n"},
        {0, "Unable to load file", "quelt-cmp: a.txt: Unable to load file\n"},
    };
    for (const Row& row : rows) {
        std::ostringstream err;
        ConsoleFileOwner owner(err);
        // Set last before the call, since building the stream and the owner may itself change
        // errno.
        errno = row.reason;
        owner.MessageBox(row.text, "a.txt", MessageKind::Ok);
        EXPECT_EQ(err.str(), row.printed) << row.text << ", errno " << row.reason;
    }
}

TEST(ConsoleFileOwner, AnswersAQuestionYes) {
    std::ostringstream err;
    ConsoleFileOwner owner(err);
    EXPECT_TRUE(owner.MessageBox("File has been altered - reload from disk?", "a.txt",
                                 MessageKind::YesNoQuestion));
    EXPECT_EQ(err.str(), "quelt-cmp: a.txt: File has been altered - reload from disk?\n");
}

// A file changed between loading and matching is reread: the question is printed and taken
// as Yes.
TEST(ConsoleFileOwner, RereadsAFileChangedBeforeTheMatch) {
    TempFolder folder;
    const fs::path file = folder.path() / "a.txt";
    WriteFile(file, "old\n");
    std::ostringstream err;
    ConsoleFileOwner owner(err);
    LineStore store(file.string(), owner);
    store.Load();
    // The newline after "old" starts a second, empty line. The new text has no newline at its end,
    // so its three lines count as 3.
    ASSERT_EQ(store.LineCount(), 2);

    WriteFile(file, "new\nlines\nhere");
    // Two writes in quick succession can get the same time. Moving it ten seconds on makes the
    // file look changed however fast the test runs.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(10));
    const OptionClass options;
    EXPECT_TRUE(store.RefreshFromDisk(options));
    EXPECT_EQ(err.str(),
              "quelt-cmp: " + file.string() + ": File has been altered - reload from disk?\n");
    ASSERT_EQ(store.LineCount(), 3);
    EXPECT_EQ(store.Line(0).text(), "new");
}

// The console host presents a result as the desktop program does: the summary document and
// the differences-only rows; a new run forgets the old lines first.
TEST(ConsoleMatchHost, PresentsTheSummaryAndTheRowsAndForgetsThemAtTheNextRun) {
    std::ostringstream err;
    ConsoleFileOwner owner(err);
    LineStore file1("one", owner), file2("two", owner);
    file1.LoadFromMemory("a\nx\nb");
    file2.LoadFromMemory("a\nb");
    OptionClass options;
    options.ShortSummary = 1;
    ConsoleMatchHost host;
    MatchResult result;
    bool matchDone = false;
    ASSERT_EQ(RunMatch(file1, file2, options, matchDone, result, host), MatchOutcome::Completed);
    EXPECT_EQ(host.summary.lines,
              (std::vector<std::string>{" ", "File1. : 1 to 1 matches File2. : 1 to 1", " ",
                                        "File1.  2: x", " ", " ",
                                        "File1. : 3 to 3 matches File2. : 2 to 2", " "}));
    EXPECT_EQ(host.summary.headerLine1, "File1 isone");
    EXPECT_EQ(file1.displayCount, 1);
    // The display list counts from 0 and the summary from 1, so x is entry 1 here and "2: x"
    // above. The second file has no line of its own and so no rows.
    EXPECT_EQ(file1.displayList[0], 1);
    EXPECT_EQ(file2.displayCount, 0);
    EXPECT_FALSE(host.fileClosed);
    EXPECT_EQ(err.str(), "");

    host.ForgetResult();
    EXPECT_TRUE(host.summary.lines.empty());
    EXPECT_EQ(host.summary.headerLine1, "File1 isone") << "the heading stays until the next result";
}

}  // namespace
}  // namespace quelt::test
