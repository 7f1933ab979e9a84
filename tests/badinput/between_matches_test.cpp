// A compared file that changes under the program between two matches: deleted, emptied,
// replaced by something that is not a file, or replaced by other text. Each row shows the
// messages of the second match, what it compared, and that the other file was left alone.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/comment_classifier.h"
#include "engine/line_store.h"
#include "engine/match_run.h"
#include "settings/option_class.h"
#include "tests/badinput/bad_input_support.h"

namespace quelt::badinput {
namespace {

// Sets a last-write time of its own, so a change is seen whatever the clock's resolution.
void Touch(const std::string& path, long seconds) {
    // The first entry is the access time and the second the modification time. Both get whole
    // seconds with no nanoseconds, so a file touched with 1000 and one touched with 2000 differ by
    // the same amount on any file system.
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// One row of the table. The test loads and matches both files, runs `change` on file 1's path,
// queues `answers` and matches again. For a row whose outcome is `FileClosed`, `linesAfter` is not
// looked at, so those rows leave it empty.
struct ChangeCase {
    const char* name;
    std::function<void(const std::string& path)> change;  // done to file 1 after the first match
    std::vector<bool> answers;                            // to the questions of the second match
    std::vector<std::string> messages;                    // shown about file 1
    MatchOutcome outcome;
    std::vector<std::string> linesAfter;  // file 1's lines after the second match
};

// `kOld` must stay the line-by-line form of `kOldText`. The text has no newline after "gamma",
// because a closing newline would count as a fourth, empty line, as the row that reloads
// "alpha\nkappa\n" into three lines shows.
const std::vector<std::string> kOld = {"alpha", "beta", "gamma"};
const std::string kOldText = "alpha\nbeta\ngamma";
// Compared word for word with what the owner was shown, so a change of wording in the engine has
// to be made here too.
const std::string kGone = "File no longer exists, or is in use, using previous data";
const std::string kAltered = "File has been altered - reload from disk?";

// GoogleTest finds this overload by the argument's type and uses it to name the row in a failure,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class FileChangedBetweenMatches : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(FileChangedBetweenMatches, SecondMatch) {
    const ChangeCase& c = GetParam();
    TempFolder folder;
    const std::string path1 = folder.Write("one.txt", kOldText);
    // Differs from file 1 in the second line (beta against kappa), so the first match has a
    // difference to put in the summary that is compared later.
    const std::string path2 = folder.Write("two.txt", "alpha\nkappa\ngamma");
    // Both files get time 1000 before a store is made for them. The rows that rewrite file 1 set
    // 2000, so its time differs even if the whole test runs within one tick of the clock.
    Touch(path1, 1000);
    Touch(path2, 1000);

    OptionClass options;
    // Each file has an owner of its own, so a message about file 2 cannot be taken for one about
    // file 1.
    FakeOwner owner1, owner2;
    LineStore file1(path1, owner1), file2(path2, owner2);
    file1.Load();
    file2.Load();
    ClassifyComments(file1, options);
    ClassifyComments(file2, options);
    bool matchDone = false;
    MatchResult result;
    FakeHost host;
    // This is a reference into the host, so after the second match it shows the new summary. The
    // first summary therefore has to be copied before file 1 is changed, and file 2's lines and
    // stamp are copied here for the same reason.
    const SummaryDocument& summary = host.summary;
    ASSERT_EQ(RunMatch(file1, file2, options, matchDone, result, host), MatchOutcome::Completed);
    const std::vector<std::string> firstSummary = summary.lines;
    const std::vector<matchline> file2Lines = file2.lines;
    const FileStamp file2Stamp = file2.stamp;

    c.change(path1);
    // Queued after the first match, so the answers are left for the second one. A question takes
    // its answer off the queue, which is how the emptiness check below tells that the question was
    // really asked.
    owner1.answers.assign(c.answers.begin(), c.answers.end());
    const MatchOutcome outcome = RunMatch(file1, file2, options, matchDone, result, host);

    std::vector<std::string> shown;
    for (const ShownMessage& m : owner1.messages) {
        EXPECT_EQ(m.caption, path1);
        shown.push_back(m.text);
    }
    EXPECT_EQ(shown, c.messages);
    EXPECT_TRUE(owner1.answers.empty()) << "a queued answer was not asked for";
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_TRUE(owner2.messages.empty());

    // When a reload fails there is nothing left to compare: the host is told to close index 0,
    // which is file 1, the match no longer counts as done, and file 1 has no last line, hence -1.
    if (c.outcome == MatchOutcome::FileClosed) {
        EXPECT_EQ(host.closed, std::vector<int>{0});
        EXPECT_FALSE(matchDone);
        EXPECT_EQ(file1.lastIndex, -1);
    } else {
        EXPECT_TRUE(host.closed.empty());
        EXPECT_TRUE(matchDone);
        std::vector<std::string> texts;
        for (const matchline& line : file1.lines) texts.emplace_back(line.text());
        EXPECT_EQ(texts, c.linesAfter);
        // Rows that end with the old lines must also give the old summary, line for line. This
        // covers both a file that has gone and a reload that was refused. The row that loads new
        // text skips the check, since its summary may differ.
        if (c.linesAfter == kOld) {
            EXPECT_EQ(summary.lines, firstSummary) << "the old lines are compared as before";
        }
    }
    // File 2 was refreshed and left as it was, on disk and in memory.
    EXPECT_EQ(ReadAll(path2), "alpha\nkappa\ngamma");
    EXPECT_TRUE(file2.stamp.SameTime(file2Stamp));
    // The sizes are asserted rather than expected, because the loop below indexes both vectors by
    // the length of the first.
    ASSERT_EQ(file2.lines.size(), file2Lines.size());
    for (std::size_t i = 0; i < file2Lines.size(); ++i)
        EXPECT_EQ(file2.lines[i].text(), file2Lines[i].text());
}

// Puts a new file in place of the old one instead of writing into it: the text goes to a
// neighbouring name, which is then renamed over `path`. The time of 2000 differs both from the
// 1000 of the table's test and from the current time.
void Replace(const std::string& path, const std::string& text) {
    const std::string temp = path + ".new";
    {
        // The inner block closes the stream, and so flushes it, before the rename. Otherwise the
        // text could still be in the buffer when the file takes its new name and time.
        std::ofstream out(temp, std::ios::binary);
        out << text;
    }
    std::filesystem::rename(temp, path);
    Touch(path, 2000);
}

// The rows fall into two groups. Where file 1 is missing or no longer a regular file, no question
// is asked and the previous lines are used. Where it is still a file with another time, the user
// is asked, and the answer decides between the new lines and the old. Accepting a reload of a file
// with no content closes it.
INSTANTIATE_TEST_SUITE_P(
    BadInput, FileChangedBetweenMatches,
    ::testing::Values(ChangeCase{"DeletedMatchesThePreviousLines",
                                 [](const std::string& p) { std::filesystem::remove(p); },
                                 {},
                                 {kGone},
                                 MatchOutcome::Completed,
                                 kOld},
                      ChangeCase{"ReplacedByADirectoryMatchesThePreviousLines",
                                 [](const std::string& p) {
                                     // The file has to go first, since a directory cannot be
                                     // created under a name that is taken. The fifo and the link
                                     // below need the same.
                                     std::filesystem::remove(p);
                                     std::filesystem::create_directory(p);
                                 },
                                 {},
                                 {kGone},
                                 MatchOutcome::Completed,
                                 kOld},
                      ChangeCase{"ReplacedByAFifoMatchesThePreviousLines",
                                 [](const std::string& p) {
                                     // Nothing ever writes to this fifo. A plain blocking open for
                                     // reading would wait for ever, so the row also shows that the
                                     // second match finishes without waiting on it.
                                     std::filesystem::remove(p);
                                     ::mkfifo(p.c_str(), 0666);
                                 },
                                 {},
                                 {kGone},
                                 MatchOutcome::Completed,
                                 kOld},
                      ChangeCase{"ReplacedByADanglingLinkMatchesThePreviousLines",
                                 [](const std::string& p) {
                                     std::filesystem::remove(p);
                                     // Nothing creates the ".gone" target, so the name is still
                                     // listed in the folder but leads to no file.
                                     std::filesystem::create_symlink(p + ".gone", p);
                                 },
                                 {},
                                 {kGone},
                                 MatchOutcome::Completed,
                                 kOld},
                      ChangeCase{"TruncatedToEmptyAndReloadedClosesTheFile",
                                 [](const std::string& p) {
                                     // Shrinking the file sets its modification time to now, so
                                     // the fixed time has to be set afterwards to hold.
                                     std::filesystem::resize_file(p, 0);
                                     Touch(p, 2000);
                                 },
                                 {true},
                                 {kAltered, "Unable to reload file"},
                                 MatchOutcome::FileClosed,
                                 {}},
                      ChangeCase{"TruncatedToEmptyButNotReloadedKeepsThePreviousLines",
                                 [](const std::string& p) {
                                     // The same change as in the row before, but with the answer
                                     // false: the empty file is not loaded, so there is no second
                                     // message and nothing is closed.
                                     std::filesystem::resize_file(p, 0);
                                     Touch(p, 2000);
                                 },
                                 {false},
                                 {kAltered},
                                 MatchOutcome::Completed,
                                 kOld},
                      ChangeCase{"ReplacedByOnlyCtrlZAndReloadedClosesTheFile",
                                 [](const std::string& p) { Replace(p, "\x1A"); },
                                 {true},
                                 {kAltered, "Unable to reload file"},
                                 MatchOutcome::FileClosed,
                                 {}},
                      ChangeCase{"ReplacedAndReloadedMatchesTheNewLines",
                                 [](const std::string& p) { Replace(p, "alpha\nkappa\n"); },
                                 {true},
                                 {kAltered},
                                 MatchOutcome::Completed,
                                 {"alpha", "kappa", ""}},
                      ChangeCase{"ReplacedButNotReloadedKeepsThePreviousLines",
                                 [](const std::string& p) { Replace(p, "alpha\nkappa\n"); },
                                 {false},
                                 {kAltered},
                                 MatchOutcome::Completed,
                                 kOld},
                      ChangeCase{"ReplacedByBinaryJunkAndReloadedLoadsItsLines",
                                 [](const std::string& p) {
                                     // The length 5 is needed because the text contains a zero
                                     // byte, at which a string built from the bare literal would
                                     // end. The file holds two lines, and the first is expected as
                                     // "\xff" alone: its text stops at the zero byte, so \x80 does
                                     // not show.
                                     Replace(p, std::string("\xff\0\x80\n\x7f", 5));
                                 },
                                 {true},
                                 {kAltered},
                                 MatchOutcome::Completed,
                                 {"\xff", "\x7f"}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// Refusing a reload keeps the question for the next match.
TEST(BadInput, RefusedReloadIsAskedAgainNextMatch) {
    TempFolder folder;
    const std::string path1 = folder.Write("one.txt", kOldText);
    const std::string path2 = folder.Write("two.txt", kOldText);
    OptionClass options;
    FakeOwner owner1, owner2;
    LineStore file1(path1, owner1), file2(path2, owner2);
    file1.Load();
    file2.Load();
    bool matchDone = false;
    MatchResult result;
    FakeHost host;
    RunMatch(file1, file2, options, matchDone, result, host);
    // No time was set on the files here, so file 1 was loaded with the current time. The 2000 that
    // `Replace` sets lies far in the past and still counts as a change.
    Replace(path1, "other\n");

    // If the first refusal made the program take the new time as seen, the second run would ask
    // nothing and its answer would stay in the queue.
    for (int run = 0; run < 2; ++run) {
        owner1.answers = {false};
        EXPECT_EQ(RunMatch(file1, file2, options, matchDone, result, host),
                  MatchOutcome::Completed);
        EXPECT_TRUE(owner1.answers.empty()) << "run " << run << " did not ask";
    }
    // Three lines are still held. The new text "other\n" would have loaded as two, "other" and an
    // empty one.
    EXPECT_EQ(file1.lines.size(), kOld.size());
}

}  // namespace
}  // namespace quelt::badinput
