// quelt-cmp where people use diff: standard input, pipes and process substitution, long options
// written as diff's are, the brief report, and messages that say which program speaks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/cli/run_cmp.h"

namespace quelt::test {
namespace {

const std::string kAlpha = "alpha\nbeta\ngamma\ndelta\nomega";
const std::string kBeta = "alpha\nbeta\nkappa\ndelta\nomega\nzeta";

// The four lines of --statuses: what the match made of every line.
std::string Statuses(const std::string& out) {
    // Steps from newline to newline and cuts before the fourth: in "a\nb\nc\nd\ne" end goes 1, 3,
    // 5, 7 and "a\nb\nc\nd" is returned. With fewer than four newlines, find gives npos, the loop
    // stops and substr returns the whole text.
    std::size_t end = 0;
    for (int line = 0; line < 4 && end != std::string::npos; ++line)
        end = out.find('\n', end == 0 ? 0 : end + 1);
    return out.substr(0, end);
}

// Two texts to compare and the options to put before the fixed ones. The name ends up in the
// test's name, so it must stay unique after its punctuation is replaced.
struct PairCase {
    const char* name;
    std::string one;
    std::string two;
    std::vector<std::string> options;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class FromStandardInput : public ::testing::TestWithParam<PairCase> {};

// `cat a | quelt-cmp - b` and `cat b | quelt-cmp a -` give what `quelt-cmp a b` gives, but for
// the name "-" in the summary.
TEST_P(FromStandardInput, GivesTheStatusesOfTheFiles) {
    const PairCase& c = GetParam();
    TempFolder folder;
    WriteFile(folder.path() / "a.txt", c.one);
    WriteFile(folder.path() / "b.txt", c.two);
    const fs::path config = folder.path() / "config";
    // Every run gets the same options and differs only in the two names and in standard input.
    // nullopt means that no text is piped in, which is not the same as piping in an empty one.
    auto run = [&](const std::string& first, const std::string& second,
                   const std::optional<std::string>& input) {
        std::vector<std::string> words = c.options;
        words.insert(words.end(), {"--no-settings", "--statuses", first, second});
        return RunCmp(words, folder.path(), config, input);
    };
    const CmpResult files = run("a.txt", "b.txt", std::nullopt);
    // Each text takes its turn on standard input while the other stays a file, so both sides of
    // the comparison are covered. The tuples hold the names as plain pointers to literals, which
    // is why they are made into strings for the trace.
    for (const auto& [first, second, input] :
         {std::tuple{"-", "b.txt", c.one}, std::tuple{"a.txt", "-", c.two}}) {
        SCOPED_TRACE(std::string(first) + " " + second);
        const CmpResult piped = run(first, second, input);
        EXPECT_EQ(piped.exitCode, files.exitCode);
        // Only the status lines are compared in full, because the output after them names the
        // files and there "-" stands in place of a.txt or b.txt.
        EXPECT_EQ(Statuses(piped.out), Statuses(files.out));
        EXPECT_EQ(piped.err, files.err);
    }
}

// With a look-ahead of 1 the search for the next match gives up early, so that path is compared
// too. In the CR LF case the Ctrl-Z ends the text after b, and "ignored" is not read; the escape
// \x1a stops before the i because i is no hexadecimal digit. The 300 x's make the long line. Piped
// text has to go through all of these rules just as a file does.
INSTANTIATE_TEST_SUITE_P(
    Pairs, FromStandardInput,
    ::testing::Values(PairCase{"the same text", kAlpha, kAlpha, {}},
                      PairCase{"differing text", kAlpha, kBeta, {}},
                      PairCase{
                          "a run that runs out of look-ahead", kAlpha, kBeta, {"--look-ahead=1"}},
                      PairCase{"CR LF, a Ctrl-Z and a long line, read by the same rules",
                               "a\r\nb\x1aignored",
                               "a\nb\n" + std::string(300, 'x'),
                               {}},
                      PairCase{"the unified diff", kAlpha, kBeta, {"-u"}},
                      PairCase{"the brief report", kAlpha, kBeta, {"-q"}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in a test's name, so "the brief
        // report" becomes "the_brief_report". The cast matters because isalnum is undefined for a
        // negative char.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(FromStandardInput, LabelsTheFileByItsNameAsGiven) {
    TempFolder folder;
    WriteFile(folder.path() / "b.txt", kBeta);
    const CmpResult r = RunCmp({"-", "b.txt"}, folder.path(), folder.path() / "config", kAlpha);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("-: 1 to 2 matches b.txt: 1 to 2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("- 3: gamma"), std::string::npos) << r.out;

    const CmpResult unified =
        RunCmp({"-u", "-", "b.txt"}, folder.path(), folder.path() / "config", kAlpha);
    // rfind with position 0 can match only at the very start, which makes it a test for a prefix.
    // The tab ends the file name, so the label has to be "-" and nothing longer.
    EXPECT_EQ(unified.out.rfind("--- -\t", 0), 0u) << unified.out;
}

TEST(FromStandardInput, IsReadOnceForBothFiles) {
    TempFolder folder;
    // The pipe is used up by the first reading. A second one would find it at its end and see an
    // empty file, so status 0 and "1 to 6" on both sides show that the six lines of kBeta served
    // for both names.
    const CmpResult r =
        RunCmp({"--short-summary", "-", "-"}, folder.path(), folder.path() / "config", kBeta);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, " \nFile1. : 1 to 6 matches File2. : 1 to 6\n \n");
    EXPECT_EQ(r.err, "");
}

TEST(FromStandardInput, ThatIsEmptyIsAnEmptyFile) {
    TempFolder folder;
    WriteFile(folder.path() / "b.txt", kBeta);
    // The empty string is standard input that ends at once. It is refused as an empty file on disk
    // is, with status 2 and with "-" as the file's name, and is not compared as a text without
    // lines.
    const CmpResult r = RunCmp({"-", "b.txt"}, folder.path(), folder.path() / "config", "");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "quelt-cmp: -: File is empty - cannot use in Quelt\n");
}

// Process substitution hands over /dev/fd/N, a pipe that can be read only once.
TEST(FromAPipe, ProcessSubstitutionComparesLikeTheFile) {
    TempFolder folder;
    WriteFile(folder.path() / "a.txt", kAlpha);
    WriteFile(folder.path() / "b.txt", kBeta);
    // Process substitution belongs to bash, not to the plain shell language, so bash is called by
    // name. With exec the shell turns into the program, and the status and standard error that
    // come back are the program's own. The single quotes keep a path with spaces in one piece.
    const std::string script =
        std::string("exec '") + QUELT_CMP_PATH + "' --no-settings --statuses a.txt <(cat b.txt)";
    const CmpResult substituted =
        RunProgram("/bin/bash", {"-c", script}, folder.path(), folder.path() / "config");
    const CmpResult files = RunCmp({"--no-settings", "--statuses", "a.txt", "b.txt"}, folder.path(),
                                   folder.path() / "config");
    EXPECT_EQ(substituted.err, "");
    EXPECT_EQ(substituted.exitCode, 1);
    EXPECT_EQ(Statuses(substituted.out), Statuses(files.out));
    EXPECT_TRUE(std::regex_search(substituted.out, std::regex("/dev/fd/[0-9]+ 3: kappa")))
        << substituted.out;
}

TEST(FromAPipe, ANamedPipeIsReadOnce) {
    TempFolder folder;
    WriteFile(folder.path() / "a.txt", kAlpha);
    const fs::path pipe = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a named pipe for writing waits until someone opens it for reading. Done in the
    // test's own thread, it would wait for ever, since RunCmp would never be reached.
    std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << kAlpha; });
    const CmpResult r = RunCmp({"-q", "a.txt", "pipe"}, folder.path(), folder.path() / "config");
    // The thread uses the local path by reference and has to finish before it goes out of scope.
    // Destroying a thread that was not joined would also end the whole test program.
    writer.join();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

// Two ways of writing the same command line give the same output, errors and status.
struct SpellingCase {
    const char* name;
    std::vector<std::string> words;
    std::vector<std::string> same;
};

void PrintTo(const SpellingCase& c, std::ostream* os) { *os << c.name; }

class OptionSpelling : public ::testing::TestWithParam<SpellingCase> {};

// The two lists of words are run on the same files in the same folder, and everything the user
// could see is compared: output, errors and status.
TEST_P(OptionSpelling, MeansTheSame) {
    const SpellingCase& c = GetParam();
    TempFolder folder;
    // The lines before kAlpha and kBeta give the column and tab options something to act on.
    // "abcd" is equal in both files while the characters around it differ, and a tab stands
    // against eight spaces, which agree at a tab size of 8 but not at 4.
    WriteFile(folder.path() / "a.txt", "x\n0001abcdXYZ\n\tone\n" + kAlpha);
    WriteFile(folder.path() / "b.txt", "x\n0002abcdQRS\n        one\n" + kBeta);
    const fs::path config = folder.path() / "config";
    auto run = [&](std::vector<std::string> words) {
        words.insert(words.end(), {"a.txt", "b.txt"});
        return RunCmp(words, folder.path(), config);
    };
    const CmpResult one = run(c.words);
    const CmpResult other = run(c.same);
    // Without this check two spellings that are both rejected with the same message would count as
    // meaning the same.
    EXPECT_EQ(one.err, "");
    auto withoutTimes = [](std::string text) {
        // Replaces everything from a tab to the end of its line, so a header such as "--- a.txt"
        // with its time keeps only the name. Compared text with a tab in it, such as the line
        // "one", is shortened as well, but equally in both outputs.
        return std::regex_replace(text, std::regex("\t[^\n]*"), "\tTIME");
    };
    EXPECT_EQ(withoutTimes(one.out), withoutTimes(other.out));
    EXPECT_EQ(one.err, other.err);
    EXPECT_EQ(one.exitCode, other.exitCode);
}

// Each row gives the spelling under test, then the plain one it must equal. The file none.ini is
// not created, and as standard error has to stay empty, a settings path without a file behind it
// is no error.
INSTANTIATE_TEST_SUITE_P(
    Words, OptionSpelling,
    ::testing::Values(
        SpellingCase{"a value after an equals sign", {"--look-ahead=5"}, {"--look-ahead", "5"}},
        SpellingCase{"an abbreviated option", {"--look", "1"}, {"--look-ahead", "1"}},
        SpellingCase{"an abbreviated option with its value",
                     {"--tab=4", "--exp"},
                     {"--tab-size", "4", "--expand-tabs"}},
        SpellingCase{
            "the first column after an equals sign", {"--columns=4", "7"}, {"--columns", "4", "7"}},
        SpellingCase{"an abbreviation of an option with an abbreviation of its own",
                     {"--sho"},
                     {"--short-summary"}},
        SpellingCase{"-u is three lines of context", {"-u"}, {"-U", "3"}},
        SpellingCase{"--unified without a number", {"--unified"}, {"-U3"}},
        SpellingCase{"--unified with a number", {"--unified=1"}, {"-U", "1"}},
        SpellingCase{"an abbreviated --unified", {"--uni=0"}, {"-U0"}},
        SpellingCase{"the brief report", {"-q"}, {"--brief"}},
        SpellingCase{"short options together", {"-qu"}, {"-q", "-u"}},
        SpellingCase{"an abbreviated --normal", {"--norm"}, {"--normal"}},
        SpellingCase{"-o with its file in the same word", {"-osum.txt"}, {"-o", "sum.txt"}},
        SpellingCase{"--settings with its path after an equals sign",
                     {"--settings=none.ini"},
                     {"--settings", "none.ini"}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The status tells three results apart: 0 for equal, 1 for different, 2 for trouble. a.txt and
// c.txt hold the same text under different names, so the names play no part. When a file is
// missing, nothing goes to standard output, not even "differ".
TEST(BriefReport, PrintsOneLineAndExitsOneWhenTheFilesDiffer) {
    TempFolder folder;
    WriteFile(folder.path() / "a.txt", kAlpha);
    WriteFile(folder.path() / "b.txt", kBeta);
    WriteFile(folder.path() / "c.txt", kAlpha);
    const fs::path config = folder.path() / "config";
    const CmpResult differ = RunCmp({"-q", "a.txt", "b.txt"}, folder.path(), config);
    EXPECT_EQ(differ.out, "Files a.txt and b.txt differ\n");
    EXPECT_EQ(differ.err, "");
    EXPECT_EQ(differ.exitCode, 1);
    const CmpResult same = RunCmp({"--brief", "a.txt", "c.txt"}, folder.path(), config);
    EXPECT_EQ(same.out, "");
    EXPECT_EQ(same.exitCode, 0);
    const CmpResult trouble = RunCmp({"-q", "a.txt", "gone.txt"}, folder.path(), config);
    EXPECT_EQ(trouble.out, "");
    EXPECT_EQ(trouble.exitCode, 2);
}

// Files that differ only where the settings do not look count as the same in the diff formats.
TEST(DiffFormats, HaveNothingToPrintWhenOnlyLeftOutLinesDiffer) {
    TempFolder folder;
    WriteFile(folder.path() / "a.txt", "int a;\n// old note\nint b;\n");
    WriteFile(folder.path() / "b.txt", "int a;\n// new note\n\nint b;\n");
    // b.txt has a line more than a.txt, and the note differs. With comments and blank lines left
    // out, both come down to "int a;" and "int b;", so every format prints nothing and returns 0.
    for (const char* format : {"-u", "--normal", "-q"}) {
        const CmpResult r =
            RunCmp({"--style", "4", "--ignore-blank-lines", format, "a.txt", "b.txt"},
                   folder.path(), folder.path() / "config");
        EXPECT_EQ(r.out, "") << format;
        EXPECT_EQ(r.exitCode, 0) << format;
    }
}

TEST(DiffFormats, NameTheFilesWithTheirLastWriteTimes) {
    TempFolder folder;
    WriteFile(folder.path() / "a.txt", "a\n");
    WriteFile(folder.path() / "b.txt", "b\n");
    // 2001-02-03 04:05:06.123456789 UTC and a second later.
    const timespec times1[2] = {{981173106, 123456789}, {981173106, 123456789}};
    // The first entry is the access time and the second the write time, the one that is printed.
    // Zero nanoseconds here show that the fraction always has nine digits, while the other file
    // shows that none of them is rounded away.
    const timespec times2[2] = {{981173107, 0}, {981173107, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder.path() / "a.txt").c_str(), times1, 0), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder.path() / "b.txt").c_str(), times2, 0), 0);
    const char* oldZone = std::getenv("TZ");
    // A later setenv may overwrite or free what getenv returned, so the text is copied first.
    // After that oldZone serves only to tell whether TZ was set at all.
    const std::string saved = oldZone ? oldZone : "";
    ::setenv("TZ", "UTC0", 1);
    const CmpResult r = RunCmp({"-u", "a.txt", "b.txt"}, folder.path(), folder.path() / "config");
    // TZ is put back before the checks, so a failure cannot carry UTC into later tests. If it was
    // not set, it is removed and not set to an empty text, because an empty TZ means UTC and not
    // the system's zone.
    oldZone ? ::setenv("TZ", saved.c_str(), 1) : ::unsetenv("TZ");
    EXPECT_EQ(r.out,
              "--- a.txt\t2001-02-03 04:05:06.123456789 +0000\n"
              "+++ b.txt\t2001-02-03 04:05:07.000000000 +0000\n"
              "@@ -1 +1 @@\n-a\n+b\n");
    EXPECT_EQ(r.exitCode, 1);
}

// Whatever went wrong, standard error begins with the program's name; a complaint about the
// command line is followed by the usage hint.
struct MessageCase {
    const char* name;
    std::vector<std::string> words;
    std::string first;  // the first line of standard error
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class Messages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(Messages, BeginWithTheProgramsName) {
    const MessageCase& c = GetParam();
    TempFolder folder;
    WriteFile(folder.path() / "a.txt", kAlpha);
    WriteFile(folder.path() / "b.txt", kBeta);
    WriteFile(folder.path() / "empty.txt", "");
    const CmpResult r = RunCmp(c.words, folder.path(), folder.path() / "config");
    // Every case ends with status 2, whether the command line, a file to read or the summary to
    // write was at fault. Status 1 stays reserved for files that differ.
    EXPECT_EQ(r.exitCode, 2);
    std::istringstream lines(r.err);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line)) << "nothing on standard error";
    EXPECT_EQ(line, c.first);
    // The first line has already been read, so the loop tests before it reads and no line is
    // skipped. The usage line and the pointer to --help are the only ones allowed without the
    // program's name in front.
    do {
        const bool hint = line == "Usage: quelt-cmp [OPTION]... FILE1 FILE2" ||
                          line == "Try 'quelt-cmp --help' for more information.";
        EXPECT_TRUE(hint || line.rfind("quelt-cmp: ", 0) == 0) << line;
    } while (std::getline(lines, line));
}

// "--no-c" fits two options and is refused with both names, while "--expand" and "--tab" fit one
// and are reported by its full name. In "-qx" the q is accepted and only x is named. Columns 9 and
// 3 are well-formed numbers, so the complaint comes with the caption "Quelt for Windows".
// /proc/self/mem can be opened, but reading at address 0 fails, which gives an input/output error
// without a broken disk.
INSTANTIATE_TEST_SUITE_P(
    Trouble, Messages,
    ::testing::Values(
        MessageCase{"an unknown option",
                    {"--frobnicate", "a.txt", "b.txt"},
                    "quelt-cmp: unknown option '--frobnicate'"},
        MessageCase{"an unknown short option among others",
                    {"-qx", "a.txt", "b.txt"},
                    "quelt-cmp: unknown option '-x'"},
        MessageCase{"an ambiguous abbreviation",
                    {"--no-c", "a.txt", "b.txt"},
                    "quelt-cmp: option '--no-c' is ambiguous; possibilities: '--no-columns' "
                    "'--no-comments'"},
        MessageCase{"a value for an option that takes none",
                    {"--expand=1", "a.txt", "b.txt"},
                    "quelt-cmp: option '--expand-tabs' doesn't allow an argument"},
        MessageCase{"an abbreviated option without its value",
                    {"a.txt", "b.txt", "--tab"},
                    "quelt-cmp: option '--tab-size' needs an argument"},
        MessageCase{"-U without its number",
                    {"a.txt", "b.txt", "-U"},
                    "quelt-cmp: option '-U' needs an argument"},
        MessageCase{"a context that is no number",
                    {"-U", "x", "a.txt", "b.txt"},
                    "quelt-cmp: invalid context length 'x'"},
        MessageCase{"a negative context",
                    {"--unified=-1", "a.txt", "b.txt"},
                    "quelt-cmp: invalid context length '-1'"},
        MessageCase{"unified and normal at once",
                    {"-u", "--normal", "a.txt", "b.txt"},
                    "quelt-cmp: conflicting output style options"},
        MessageCase{"-o with a diff format",
                    {"-u", "-o", "x.txt", "a.txt", "b.txt"},
                    "quelt-cmp: -o and --crlf are for the summary only"},
        MessageCase{"--crlf with the brief report",
                    {"-q", "--crlf", "a.txt", "b.txt"},
                    "quelt-cmp: -o and --crlf are for the summary only"},
        MessageCase{"one file", {"a.txt"}, "quelt-cmp: two files to compare are needed, 1 given"},
        MessageCase{"a start column after the end column",
                    {"--columns", "9", "3", "a.txt", "b.txt"},
                    "quelt-cmp: Quelt for Windows: Start column must be less than end column"},
        MessageCase{"a file that is not there",
                    {"a.txt", "gone.txt"},
                    "quelt-cmp: gone.txt: File does not exist"},
        MessageCase{"a name whose folder is a file",
                    {"a.txt", "b.txt/inner"},
                    "quelt-cmp: b.txt/inner: File does not exist (Not a directory)"},
        MessageCase{"an empty file",
                    {"empty.txt", "b.txt"},
                    "quelt-cmp: empty.txt: File is empty - cannot use in Quelt"},
        MessageCase{"a file whose reading fails",
                    {"/proc/self/mem", "b.txt"},
                    "quelt-cmp: Quelt for Windows: Unable to read file /proc/self/mem "
                    "(Input/output error)"},
        MessageCase{"a summary that cannot be written",
                    {"-o", "no/such/sum.txt", "a.txt", "b.txt"},
                    "quelt-cmp: no/such/sum.txt: Error writing file"}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A large file 2 is read while file 1 is: what it has to say comes after file 1 has loaded,
// and nothing of it when file 1 fails.
TEST(Messages, OfALargeSecondFileComeAsIfTheFilesWereReadInTurn) {
    TempFolder folder;
    std::string large;
    // The size is tested before each line is added, so the text ends just past 5 MiB, at a whole
    // line.
    for (int k = 0; large.size() < (std::size_t{5} << 20); ++k)
        large += "line " + std::to_string(k) + " of a large file\n";
    WriteFile(folder.path() / "large.txt", large);
    WriteFile(folder.path() / "empty-large.txt", "\x1A" + large);  // a Ctrl-Z first: no lines
    WriteFile(folder.path() / "a.txt", "x\n");
    const fs::path config = folder.path() / "config";

    // Both files would give a message here: the first is missing and the second has no lines.
    // Comparing all of standard error shows that only the first is reported, even if the second
    // was being read by then.
    const CmpResult first = RunCmp({"-q", "gone.txt", "empty-large.txt"}, folder.path(), config);
    EXPECT_EQ(first.exitCode, 2);
    EXPECT_EQ(first.err, "quelt-cmp: gone.txt: File does not exist\n");

    // Now file 1 loads, so what was held back about file 2 has to appear, and exactly once.
    const CmpResult second = RunCmp({"-q", "a.txt", "empty-large.txt"}, folder.path(), config);
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_EQ(second.err, "quelt-cmp: empty-large.txt: File is empty - cannot use in Quelt\n");

    const CmpResult both = RunCmp({"-q", "large.txt", "large.txt"}, folder.path(), config);
    EXPECT_EQ(both.exitCode, 0);
    EXPECT_EQ(both.err, "");
}

// Whatever room the system gives, a run ends with an exit status and, short of room, with a
// message of its own: never by a signal. And what fits under one limit fits under a larger one.
TEST(Messages, UnderAnyAddressSpaceLimitTheRunEndsWithAStatus) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own reservations do not fit under such limits";
#endif
    TempFolder folder;
    std::string a, b;
    // A million lines of some 25 characters make about 25 MB per file, more than the smallest
    // limit below. Every line with k % 1000 == 7 is changed in b, a thousand in all, so a run that
    // completes must return 1.
    for (int k = 0; k < 1'000'000; ++k) {
        const std::string line =
            "\tvalue" + std::to_string(k) + " = item(" + std::to_string(k % 97) + ");\n";
        a += line;
        b += k % 1000 == 7 ? "\tchanged();\n" : line;
    }
    WriteFile(folder.path() / "a.c", a);
    WriteFile(folder.path() / "b.c", b);
    int compared = 0, refused = 0;
    for (int megabytes = 20; megabytes <= 260; megabytes += 10) {
        // ulimit -v counts in units of 1024 bytes, so 20 MB is written as 20480. The limit is set
        // in the shell and survives exec, so it binds the program and leaves the test itself
        // alone.
        const std::string script = "ulimit -v " + std::to_string(megabytes * 1024) + "; exec '" +
                                   QUELT_CMP_PATH + "' --no-settings a.c b.c";
        const CmpResult r =
            RunProgram("/bin/bash", {"-c", script}, folder.path(), folder.path() / "config");
        SCOPED_TRACE(std::to_string(megabytes) + " MB: " + r.err);
        if (r.exitCode == 1) {
            ++compared;
            EXPECT_EQ(r.err, "");
        } else {
            // More room never refuses what less room compared.
            EXPECT_EQ(compared, 0);
            ++refused;
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_EQ(r.err.rfind("quelt-cmp: ", 0), 0u);
        }
    }
    // The limits reach from too little to enough.
    EXPECT_GT(compared, 0);
    EXPECT_GT(refused, 0);
}

TEST(Messages, AFileThatCannotBeOpenedTellsTheSystemsReason) {
    // The kernel looks at the effective user, and root passes it whatever the permission bits say,
    // so the error this test waits for would not come.
    if (::geteuid() == 0) GTEST_SKIP() << "root opens a file without read permission";
    TempFolder folder;
    WriteFile(folder.path() / "secret.c", "x\n");
    WriteFile(folder.path() / "b.txt", "x\n");
    // The mode is taken away only after the file has been written. The folder can still be cleared
    // afterwards, since deleting a file needs rights on the folder and not on the file.
    ASSERT_EQ(::chmod((folder.path() / "secret.c").c_str(), 0), 0);
    const CmpResult r = RunCmp({"secret.c", "b.txt"}, folder.path(), folder.path() / "config");
    EXPECT_EQ(r.err, "quelt-cmp: secret.c: Unable to load file (Permission denied)\n");
    EXPECT_EQ(r.exitCode, 2);
}

TEST(Version, NamesTheProgramOnItsFirstLine) {
    TempFolder folder;
    // An abbreviation is enough, and no files are named: the version is printed with status 0
    // before two files are asked for.
    const CmpResult r = RunCmp({"--vers"}, folder.path(), folder.path() / "config");
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "quelt-cmp (Quelt for Windows) 2.1a");
    EXPECT_EQ(r.exitCode, 0);
}

}  // namespace
}  // namespace quelt::test
