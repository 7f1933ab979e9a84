// Bad compared files: what a file window's first load makes of them. A file that is not an
// ordinary file is "File does not exist" and is never opened, so nothing can hang on it.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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

using namespace std::string_literals;

// Builds odd files in a temporary folder, loads each path into a LineStore, and checks what the
// store and its FakeOwner hold afterwards. Two tables drive the parameterised tests: LoadCase for
// strange content that still loads as lines, RefusedCase for paths that end in one message and an
// empty store. Each row carries a function that makes its file, run once the test has its folder.
// The plain tests that follow match two files of a million lines, load a name full of shell
// syntax, and provoke a failing read and a permission error.
std::string Repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Bytes of every value but line feed, carriage return, Ctrl-Z and NUL, in a fixed sequence.
std::string Junk(std::size_t n) {
    // The seed is a constant and unsigned arithmetic wraps, so each call yields the same bytes; a
    // test can therefore work out the expected text of a line from a second use of the same block.
    // The loop runs on the size kept, not on the steps taken, so the result has exactly n bytes
    // although four values are dropped.
    std::string out;
    unsigned state = 12345;
    while (out.size() < n) {
        state = state * 1103515245u + 12345u;
        const char c = static_cast<char>((state >> 16) & 0xFF);
        if (c != '\n' && c != '\r' && c != '\x1A' && c != '\0') out += c;
    }
    return out;
}

// One file that must load. The expected count includes the empty line that follows a final line
// feed: "a\nb" gives 2 lines with "b" last, while "a\nb\n" would give 3 with "" last.
struct LoadCase {
    const char* name;
    std::function<std::string(const TempFolder&)> make;  // returns the path to load
    std::size_t lines;
    std::string first;  // text of line 1
    std::string last;   // text of the last line
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadsAsLines : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadsAsLines, WithoutAnyMessage) {
    const LoadCase& c = GetParam();
    TempFolder folder;
    const std::string path = c.make(folder);
    // Read before the load, so that the last check can prove the file's bytes were left alone.
    // This works because each row of this table makes an ordinary file, which can be read to an
    // end.
    const std::string bytesBefore = ReadAll(path);

    FakeOwner owner;
    LineStore store(path, owner);
    store.Load();

    // The streamed part is evaluated only when the check fails, and then there is at least one
    // message for front() to return.
    EXPECT_TRUE(owner.messages.empty()) << owner.messages.front();
    ASSERT_TRUE(store.loaded);
    // Fatal on purpose: front() and back() below need a line to exist, and each row expects at
    // least two.
    ASSERT_EQ(store.lines.size(), c.lines);
    // lastIndex counts from 0 and a line's number from 1, so for 4 lines the index is 3 and the
    // last number is 4.
    EXPECT_EQ(store.lastIndex, static_cast<int>(c.lines) - 1);
    EXPECT_EQ(store.lines.front().text(), c.first);
    EXPECT_EQ(store.lines.back().text(), c.last);
    EXPECT_EQ(store.lines.back().number, static_cast<int>(c.lines));
    // Looks at the lines between the first and the last as well. The checks are fatal, so a fault
    // repeated through a million lines is reported once and not a million times.
    for (const matchline& line : store.lines) {
        ASSERT_LE(line.text().size(), static_cast<std::size_t>(kMaxStoredLine));
        ASSERT_EQ(line.text().find('\0'), std::string::npos);
        ASSERT_EQ(line.text().find('\r'), std::string::npos);
    }
    // A successful load records the path here; after a refused one the name stays empty, as the
    // other suite checks.
    EXPECT_EQ(store.fileName, path);
    EXPECT_EQ(ReadAll(path), bytesBefore) << "reading changed the file";
}

const std::string kJunkBlock = Junk(300);

INSTANTIATE_TEST_SUITE_P(
    BadInput, LoadsAsLines,
    ::testing::Values(LoadCase{"NulBytesEndTheTextOfTheirLine",
                               [](const TempFolder& f) {
                                   // The s suffix builds the string from the literal's full
                                   // length. Passed as a plain char pointer, the text would stop
                                   // at the first NUL, after "ab". The three line feeds give the
                                   // lines "ab", the high bytes with "junk", and an empty one, and
                                   // the end adds a fourth.
                                   return f.Write("nul.txt",
                                                  "ab\0cd\n\xff\xfe\x80\x01junk\r\n\0\n"s);
                               },
                               4, "ab", ""},
                      LoadCase{"BinaryJunkIsCutInto254CharacterLines",
                               [](const TempFolder& f) {
                                   // Each block is 300 bytes before its line feed, so it is cut
                                   // into 254 and 46 characters: 3000 blocks make 6000 lines, and
                                   // the empty line after the last line feed makes 6001.
                                   return f.Write("junk.bin", Repeat(kJunkBlock + "\n", 3000));
                               },
                               6001, kJunkBlock.substr(0, 254), ""},
                      LoadCase{"FiftyMegabytesWithoutLineFeed",
                               [](const TempFolder& f) {
                                   return f.Write("long.txt", std::string(50'000'000, 'x'));
                               },
                               196851, std::string(254, 'x'), std::string(100, 'x')},
                      LoadCase{"AMillionLines",
                               [](const TempFolder& f) {
                                   return f.Write("million.txt", Repeat("line\r\n", 1'000'000));
                               },
                               1'000'001, "line", ""},
                      LoadCase{"NameWithBlanksQuotesAndShellSyntax",
                               [](const TempFolder& f) {
                                   return f.Write("-n $(touch pwned); `id` 'q' \"x\" & y.txt",
                                                  "a\nb");
                               },
                               2, "a", "b"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// One path that must be refused. The message separates two kinds: "File is empty" for an ordinary
// file that yields no text, such as one holding only carriage returns, and "File does not exist"
// for whatever is not an ordinary file.
struct RefusedCase {
    const char* name;
    std::function<std::string(const TempFolder&)> make;
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedAtFirstLoad : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedAtFirstLoad, WithItsMessage) {
    const RefusedCase& c = GetParam();
    TempFolder folder;
    // Unlike the suite above, nothing reads the path before the load: opening a FIFO that has no
    // writer blocks, and /dev/zero has no end.
    const std::string path = c.make(folder);

    FakeOwner owner;
    LineStore store(path, owner);
    store.Load();

    // Compares the whole list, so a second message would fail too. The caption is the path as it
    // was given, which for the EmptyName row is an empty string.
    EXPECT_EQ(owner.messages, (std::vector<ShownMessage>{{c.message, path, MessageKind::Ok}}));
    EXPECT_EQ(store.lastIndex, -1);
    EXPECT_FALSE(store.loaded);
    EXPECT_TRUE(store.lines.empty());
    EXPECT_TRUE(store.fileName.empty());
    EXPECT_EQ(owner.captions, std::vector<std::string>{"Noname"});
}

std::string Fifo(const TempFolder& f, const std::string& name) {
    const std::string path = f.PathOf(name);
    // Without this failure a FIFO that could not be made would go unnoticed: the path would be
    // missing, and a missing path gives the same "File does not exist" that the row expects.
    if (::mkfifo(path.c_str(), 0666) != 0) ADD_FAILURE() << "mkfifo failed";
    return path;
}

std::string Link(const TempFolder& f, const std::string& target, const std::string& name) {
    const std::string path = f.PathOf(name);
    // The target is stored as text and need not exist, which is what the dangling row relies on. A
    // failure to make the link throws, so the test cannot go on without it.
    std::filesystem::create_symlink(target, path);
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, RefusedAtFirstLoad,
    ::testing::Values(
        RefusedCase{"EmptyFile", [](const TempFolder& f) { return f.Write("empty.txt", ""); },
                    "File is empty - cannot use in Quelt"},
        RefusedCase{"OnlyCtrlZ", [](const TempFolder& f) { return f.Write("z.txt", "\x1A"); },
                    "File is empty - cannot use in Quelt"},
        RefusedCase{"CtrlZBeforeAnyText",
                    [](const TempFolder& f) {
                        // Ctrl-Z ends the file at its first byte, so the text behind it does not
                        // count and the file is empty as far as the load is concerned.
                        return f.Write("z2.txt",
                                       "\x1A"
                                       "text\n");
                    },
                    "File is empty - cannot use in Quelt"},
        RefusedCase{"OnlyCarriageReturns",
                    [](const TempFolder& f) { return f.Write("cr.txt", "\r\r\r"); },
                    "File is empty - cannot use in Quelt"},
        RefusedCase{"Directory", [](const TempFolder& f) { return f.path().string(); },
                    "File does not exist"},
        RefusedCase{"Fifo", [](const TempFolder& f) { return Fifo(f, "pipe"); },
                    "File does not exist"},
        RefusedCase{"DevZero", [](const TempFolder&) { return std::string("/dev/zero"); },
                    "File does not exist"},
        RefusedCase{"DanglingSymbolicLink",
                    [](const TempFolder& f) { return Link(f, f.PathOf("gone"), "dangling"); },
                    "File does not exist"},
        RefusedCase{"SymbolicLinkToDevZero",
                    [](const TempFolder& f) { return Link(f, "/dev/zero", "zero"); },
                    "File does not exist"},
        RefusedCase{"SymbolicLinkToFifo",
                    [](const TempFolder& f) { return Link(f, Fifo(f, "pipe"), "to-pipe"); },
                    "File does not exist"},
        RefusedCase{"PathThroughAFile",
                    [](const TempFolder& f) { return f.Write("plain.txt", "a\n") + "/inside"; },
                    "File does not exist"},
        RefusedCase{"EmptyName", [](const TempFolder&) { return std::string(); },
                    "File does not exist"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// Line numbers above the old 16-bit limit: two files of a million lines that differ in one line
// near the end are walked to their last line and reported with their full line numbers.
TEST(BadInput, AMillionLinesAreMatchedToTheEnd) {
    TempFolder folder;
    // 999000 lines, then the one that will differ, then 999 more and the empty line after the last
    // line feed: 1000001 in all.
    std::string text = Repeat("same\n", 999'000) + "one\n" + Repeat("tail\n", 999);
    const std::string path1 = folder.Write("one.txt", text);
    text.replace(999'000 * 5, 3, "two");
    const std::string path2 = folder.Write("two.txt", text);

    OptionClass options;
    options.ShortSummary = 1;
    FakeOwner owner1, owner2;
    LineStore file1(path1, owner1), file2(path2, owner2);
    file1.Load();
    file2.Load();
    ClassifyComments(file1, options);
    ClassifyComments(file2, options);
    bool matchDone = false;
    MatchResult result;
    FakeHost host;
    // A reference into the host, so it shows what RunMatch writes later.
    const SummaryDocument& summary = host.summary;
    ASSERT_EQ(RunMatch(file1, file2, options, matchDone, result, host), MatchOutcome::Completed);

    EXPECT_EQ(summary.lines,
              (std::vector<std::string>{
                  " ", "File1. : 1 to 999000 matches File2. : 1 to 999000", " ",
                  "File1.  999001: one", " ", "File2.  999001: two", " ",
                  "File1. : 999002 to 1000001 matches File2. : 999002 to 1000001", " "}));
    // The index counts from 0, so 999000 is the line numbered 999001.
    EXPECT_EQ(file1.Line(999'000).status, LineStatus::Differing);
    EXPECT_EQ(file2.lines.back().status, LineStatus::Matched);
    EXPECT_EQ(file1.displayCount, 1);
}

TEST(BadInput, ShellSyntaxInAFileNameRunsNothing) {
    TempFolder folder;
    // Three ways of running a command, each with a file of its own to create, so a failure names
    // the form that was run.
    const std::string path = folder.Write("$(touch pwned); touch pwned2 `touch pwned3`.txt", "a\n");
    const std::filesystem::path cwd = std::filesystem::current_path();
    // A command run by a shell would create its file in the current folder. Moving into the test's
    // folder puts such a file where the check below looks; the old folder is restored before any
    // check.
    std::filesystem::current_path(folder.path());
    FakeOwner owner;
    LineStore store(path, owner);
    store.Load();
    std::filesystem::current_path(cwd);

    EXPECT_TRUE(store.loaded);
    for (const char* name : {"pwned", "pwned2", "pwned3"})
        EXPECT_FALSE(std::filesystem::exists(folder.path() / name)) << name;
}

// A read that fails half-way is reported twice: what failed, then that the load failed.
TEST(BadInput, HardReadErrorIsReportedAndRefused) {
    // Reading the process's own memory from offset 0 fails with an input/output error.
    const std::string path = "/proc/self/mem";
    FakeOwner owner;
    LineStore store(path, owner);
    store.Load();

    EXPECT_EQ(owner.messages,
              (std::vector<ShownMessage>{
                  {"Unable to read file " + path, "Quelt for Windows", MessageKind::OkExclamation},
                  {"Unable to load file", path, MessageKind::Ok}}));
    EXPECT_EQ(store.lastIndex, -1);
}

// A file that exists but cannot be opened is refused with one message about it. Root may open
// anything, so then the load runs in a child that has given up root.
TEST(BadInput, UnreadableFileIsRefused) {
    TempFolder folder(TempFolder::kEveryone);
    const std::string path = folder.Write("secret.txt", "a\nb\n");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // The function may run in a child process, whose objects the parent cannot see. The outcome
    // therefore comes back as one string, such as "-1|text|caption", and is checked out here. Each
    // message is appended, so an extra one would break the comparison.
    const auto result = AsUnprivilegedUser([&] {
        FakeOwner owner;
        LineStore store(path, owner);
        store.Load();
        std::string out = std::to_string(store.lastIndex);
        for (const ShownMessage& m : owner.messages) out += "|" + m.text + "|" + m.caption;
        return out;
    });
    if (!result) GTEST_SKIP() << "running as root and no unprivileged user could be taken";
    // Refused: no lines, and a single OK message captioned with the file's name. The message says
    // the load failed; a file that cannot be opened has no lines, so it may also be called empty.
    EXPECT_TRUE(*result == "-1|Unable to load file|" + path ||
                *result == "-1|File is empty - cannot use in Quelt|" + path)
        << *result;
}

}  // namespace
}  // namespace quelt::badinput
