/*
 * Checks how the command-line side prints and answers what a LineStore asks of its owner, and that
 * the console summary keeps plain lines. The owner writes to the stream it is given, so the tests
 * can compare the exact text. Nothing waits for a user: MessageBox prints one line and returns its
 * answer, and a true answer lets RefreshFromDisk go on to reread a file.
 */
#include "cli/console_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "settings/option_class.h"
#include "tests/support/temp_files.h"

namespace quelt::test {
namespace {

TEST(ConsoleFileOwner, PrintsAMessageAsCaptionColonText) {
    std::ostringstream err;
    ConsoleFileOwner owner(err);
    EXPECT_FALSE(owner.MessageBox("File does not exist", "a.txt", MessageKind::Ok));
    EXPECT_FALSE(owner.MessageBox("Insufficient memory to load file", owner.ApplicationName(),
                                  MessageKind::OkExclamation));
    EXPECT_EQ(err.str(),
              "a.txt: File does not exist\n"
              "Quelt for Windows: Insufficient memory to load file\n");
}

TEST(ConsoleFileOwner, AnswersAQuestionYes) {
    std::ostringstream err;
    ConsoleFileOwner owner(err);
    EXPECT_TRUE(owner.MessageBox("File has been altered - reload from disk?", "a.txt",
                                 MessageKind::YesNoQuestion));
    EXPECT_EQ(err.str(), "a.txt: File has been altered - reload from disk?\n");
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
    // The text after the last line feed counts as a line, even when empty: "old\n" is "old" and
    // "".
    ASSERT_EQ(store.LineCount(), 2);

    WriteFile(file, "new\nlines\nhere");
    // Both writes may fall within one tick of the file system's clock, so the time is moved on to
    // make the file plainly newer.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(10));
    const OptionClass options;
    EXPECT_TRUE(store.RefreshFromDisk(options));
    EXPECT_EQ(err.str(), file.string() + ": File has been altered - reload from disk?\n");
    ASSERT_EQ(store.LineCount(), 3);
    EXPECT_EQ(store.Line(0).text, "new");
}

TEST(ConsoleSummary, KeepsTheLinesInOrderAndClears) {
    ConsoleSummary summary;
    summary.AppendLine("one");
    summary.AppendLine(" ");
    EXPECT_EQ(summary.lines, (std::vector<std::string>{"one", " "}));
    summary.Clear();
    EXPECT_TRUE(summary.lines.empty());
}

}  // namespace
}  // namespace quelt::test
