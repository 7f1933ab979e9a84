// quelt-cmp end to end: the built program run on small files written by the test.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/cli/run_cmp.h"

namespace quelt::test {
namespace {

// Ends the standard error text of command lines refused while their options are read, such as an
// unknown option or a wrong number of files. Files that cannot be loaded and column ranges that
// are refused give one message line without it. The cases compare standard error as a whole, so a
// change to the wording of the hint has to be made here too.
const std::string kUsageHint =
    "Usage: quelt-cmp [OPTION]... FILE1 FILE2\nTry 'quelt-cmp --help' for more information.\n";

// The two files of the worked example, without a final line feed.
const std::string kAlpha = "alpha\nbeta\ngamma\ndelta\nomega";
const std::string kBeta = "alpha\nbeta\nkappa\ndelta\nomega\nzeta";

const std::string kExampleShort =
    " \n"
    "File1. : 1 to 2 matches File2. : 1 to 2\n"
    " \n"
    "File1.  3: gamma\n"
    " \n"
    "File2.  3: kappa\n"
    " \n"
    "File1. : 4 to 5 matches File2. : 4 to 5\n"
    " \n"
    "File2.  6: zeta\n";

const std::string kExampleStatuses =
    "file1 statuses: 11211\n"
    "file2 statuses: 112112\n"
    "file1 display: 2\n"
    "file2 display: 2 -1 5\n";

const std::string kSameShort = " \nFile1. : 1 to 3 matches File2. : 1 to 2\n \n";

// One run of the program: what lies on disk beforehand, the command line, and the exact result.
// The rows of kCases fill it by position, so a field that is added or moved means changing every
// row; out and err are both strings, and swapping them would still compile.
struct CmpCase {
    // Shown by PrintTo when a case fails. It is not part of the test's registered name, which uses
    // the row's index.
    const char* name;
    // A key may include a folder, as in sub/x.txt. An empty map leaves the test folder without
    // input files, which the missing-file and --version cases use.
    std::map<std::string, std::string> files;   // name in the test folder -> bytes
    // With nullopt no settings file is written, which is not the same as an empty string: that
    // would write an empty file.
    std::optional<std::string> storedSettings;  // queltwin.ini in the settings directory
    // Passed on in this order and unchanged. File names are relative to the test folder, and the
    // program is expected to repeat them as given in its labels and messages.
    std::vector<std::string> args;
    // Standard output, compared as a whole. It is empty in the rows that expect exit code 2.
    std::string out;
    // Standard error, compared as a whole. It is empty in the rows that expect exit code 0 or 1.
    std::string err;
    // 0 when no difference counts under the settings in force, 1 when one does, 2 when the
    // comparison could not be run. Lines that differ only in what is ignored, such as a comment,
    // still give 0. Requests such as --version also give 0.
    int exitCode;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of CmpCase.
// Without it a failure would show the raw bytes of the struct in place of the case's name.
void PrintTo(const CmpCase& c, std::ostream* os) { *os << c.name; }

// Holds no state; it only ties the parameter type to the test, and each case builds its own folder
// in the test body.
class QueltCmp : public ::testing::TestWithParam<CmpCase> {};

// Sets up the disk from the case, runs the program once and compares all it gave back. The input
// files and the settings file must be written before RunCmp, since the program reads them during
// that call.
TEST_P(QueltCmp, PrintsAndExitsAsExpected) {
    const CmpCase& c = GetParam();
    // A new folder for each case, so that no input or settings file left by another row can change
    // the result.
    TempFolder folder;
    // Only a path at this point. Nothing here creates the folder for a case without stored
    // settings, so such a case also covers a first start with no settings directory.
    const fs::path config = folder.path() / "config";
    for (const auto& [name, bytes] : c.files) WriteFile(folder.path() / name, bytes);
    if (c.storedSettings) WriteFile(config / "queltwin.ini", *c.storedSettings);
    const CmpResult r = RunCmp(c.args, folder.path(), config);
    // These three are EXPECT and not ASSERT so that one failure shows all of them: when the output
    // is wrong, the error text and the exit code usually tell why.
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.exitCode, c.exitCode);
}

// Built from kAlpha and kBeta while the program starts. Objects in one source file are initialised
// in order of definition, so it must stay below them and above kCases, which copies it.
const std::map<std::string, std::string> kExample = {{"a.txt", kAlpha}, {"b.txt", kBeta}};

// A file 1 of three lines whose middle line is to be a comment, and a file 2 without it.
std::map<std::string, std::string> WithMiddle(const std::string& middle) {
    return {{"a.txt", "x\n" + middle + "\ny"}, {"b.txt", "x\ny"}};
}

// Some numbers: look-ahead 65537 is 65536 + 1, so its low 16 bits give 1 and the output equals
// that of look-ahead 1. A column is not cut like that: 65546 would become 10 but is refused.
// Columns count from zero and include both ends, so 4 to 7 picks "abcd" out of "0001abcdXYZ".
// "4+999" is read as 4 and "+0007" as 7. There are six user strings, so five stored ones leave
// room for one --custom.
const CmpCase kCases[] = {
    // --- The summary and the statuses
    {"the worked example prints exactly its short summary",
     kExample,
     std::nullopt,
     {"--short-summary", "a.txt", "b.txt"},
     kExampleShort,
     "",
     1},
    {"--statuses prints statuses and display lists before the summary",
     kExample,
     std::nullopt,
     {"--short-summary", "--statuses", "a.txt", "b.txt"},
     kExampleStatuses + "summary:\n" + kExampleShort,
     "",
     1},
    {"without a short summary the labels are the file names as given",
     kExample,
     std::nullopt,
     {"a.txt", "b.txt"},
     " \na.txt: 1 to 2 matches b.txt: 1 to 2\n \na.txt 3: gamma\n \nb.txt 3: kappa\n"
     " \na.txt: 4 to 5 matches b.txt: 4 to 5\n \nb.txt 6: zeta\n",
     "",
     1},
    {"identical files give one matched run and exit 0",
     {{"a.txt", kAlpha}, {"b.txt", kAlpha}},
     std::nullopt,
     {"--short-summary", "a.txt", "b.txt"},
     " \nFile1. : 1 to 5 matches File2. : 1 to 5\n \n",
     "",
     0},
    {"--crlf ends the summary lines in CR LF but not the status lines",
     kExample,
     std::nullopt,
     {"--crlf", "--statuses", "--short-summary", "a.txt", "b.txt"},
     kExampleStatuses +
         "summary:\n \r\nFile1. : 1 to 2 matches File2. : 1 to 2\r\n \r\nFile1.  3: gamma\r\n"
         " \r\nFile2.  3: kappa\r\n \r\nFile1. : 4 to 5 matches File2. : 4 to 5\r\n \r\n"
         "File2.  6: zeta\r\n",
     "",
     1},
    {"options may follow the file names",
     kExample,
     std::nullopt,
     {"a.txt", "b.txt", "--short-summary"},
     kExampleShort,
     "",
     1},
    {"-- ends the options, so a file name may begin with a dash",
     {{"-a.txt", kAlpha}, {"b.txt", kBeta}},
     std::nullopt,
     {"--short-summary", "--", "-a.txt", "b.txt"},
     " \nFile1. : 1 to 2 matches File2. : 1 to 2\n \nFile1.  3: gamma\n \nFile2.  3: kappa\n"
     " \nFile1. : 4 to 5 matches File2. : 4 to 5\n \nFile2.  6: zeta\n",
     "",
     1},
    {"look-ahead 1 abandons at the first difference and leaves the rest unmatched",
     kExample,
     std::nullopt,
     {"--look-ahead", "1", "--statuses", "--short-summary", "a.txt", "b.txt"},
     "file1 statuses: 11000\nfile2 statuses: 110000\nfile1 display: \nfile2 display: \n"
     "summary:\n \nFile1. : 1 to 2 matches File2. : 1 to 2\n \n \nNo match found in 1 lines \n"
     "Match abandoned \n",
     "",
     1},
    {"--look-ahead keeps the low 16 bits of the number",
     kExample,
     std::nullopt,
     {"--look-ahead", "65537", "--short-summary", "a.txt", "b.txt"},
     " \nFile1. : 1 to 2 matches File2. : 1 to 2\n \n \nNo match found in 1 lines \n"
     "Match abandoned \n",
     "",
     1},

    // --- Comments, blank lines, tabs and columns
    {"a predefined style takes its comment lines out of the comparison",
     WithMiddle("// one"),
     std::nullopt,
     {"--style", "4", "--statuses", "--short-summary", "a.txt", "b.txt"},
     "file1 statuses: 131\nfile2 statuses: 11\nfile1 display: \nfile2 display: \nsummary:\n" +
         kSameShort,
     "",
     0},
    {"--no-comments compares comment lines like any other",
     WithMiddle("// one"),
     std::nullopt,
     {"--style", "4", "--no-comments", "--short-summary", "a.txt", "b.txt"},
     " \nFile1. : 1 to 1 matches File2. : 1 to 1\n \nFile1.  2: // one\n \n"
     " \nFile1. : 3 to 3 matches File2. : 2 to 2\n \n",
     "",
     1},
    {"--custom makes a line that is the text a comment",
     WithMiddle("  END"),
     std::nullopt,
     {"--custom", "END", "--short-summary", "a.txt", "b.txt"},
     kSameShort,
     "",
     0},
    {"--custom respects letter case",
     WithMiddle("END"),
     std::nullopt,
     {"--custom", "end", "--short-summary", "a.txt", "b.txt"},
     " \nFile1. : 1 to 1 matches File2. : 1 to 1\n \nFile1.  2: END\n \n"
     " \nFile1. : 3 to 3 matches File2. : 2 to 2\n \n",
     "",
     1},
    {"--custom needs the whole line",
     WithMiddle("END here"),
     std::nullopt,
     {"--custom", "END", "--short-summary", "a.txt", "b.txt"},
     " \nFile1. : 1 to 1 matches File2. : 1 to 1\n \nFile1.  2: END here\n \n"
     " \nFile1. : 3 to 3 matches File2. : 2 to 2\n \n",
     "",
     1},
    {"--custom-icase ignores letter case",
     WithMiddle("END"),
     std::nullopt,
     {"--custom-icase", "end", "--short-summary", "a.txt", "b.txt"},
     kSameShort,
     "",
     0},
    {"--custom-prefix needs only to begin the line",
     WithMiddle("END here"),
     std::nullopt,
     {"--custom-prefix", "END", "--short-summary", "a.txt", "b.txt"},
     kSameShort,
     "",
     0},
    {"--custom-prefix-icase begins the line in any letter case",
     WithMiddle("End here"),
     std::nullopt,
     {"--custom-prefix-icase", "eND", "--short-summary", "a.txt", "b.txt"},
     kSameShort,
     "",
     0},
    {"a --custom text is cut to 199 characters",
     WithMiddle(std::string(199, 'q')),
     std::nullopt,
     {"--custom", std::string(250, 'q'), "--short-summary", "a.txt", "b.txt"},
     kSameShort,
     "",
     0},
    {"a user string takes a slot left free by the settings",
     WithMiddle("END"),
     "[Custom0]\nValue=A\n[Custom1]\nValue=B\n[Custom2]\nValue=C\n[Custom3]\nValue=D\n"
     "[Custom4]\nValue=E\n",
     {"--custom", "END", "--short-summary", "a.txt", "b.txt"},
     kSameShort,
     "",
     0},
    {"--ignore-blank-lines takes blank lines out",
     WithMiddle("   "),
     std::nullopt,
     {"--ignore-blank-lines", "--short-summary", "a.txt", "b.txt"},
     kSameShort,
     "",
     0},
    {"--no-ignore-blank-lines overrides a stored setting",
     WithMiddle(""),
     "[General]\nIgnoreBlankLines=TRUE\nShortSummary=TRUE\n",
     {"--no-ignore-blank-lines", "a.txt", "b.txt"},
     " \nFile1. : 1 to 1 matches File2. : 1 to 1\n \nFile1.  2: \n \n"
     " \nFile1. : 3 to 3 matches File2. : 2 to 2\n \n",
     "",
     1},
    {"--expand-tabs with --tab-size 4 equals a tab and four blanks",
     {{"a.txt", "\tx"}, {"b.txt", "    x"}},
     std::nullopt,
     {"--expand-tabs", "--tab-size", "4", "--short-summary", "a.txt", "b.txt"},
     " \nFile1. : 1 to 1 matches File2. : 1 to 1\n \n",
     "",
     0},
    {"--no-expand-tabs keeps a tab unequal to blanks",
     {{"a.txt", "\tx"}, {"b.txt", "    x"}},
     "[General]\nExpandTabs=TRUE\nTabSize=4\n",
     {"--no-expand-tabs", "--short-summary", "a.txt", "b.txt"},
     "File1.  1: \tx\n \nFile2.  1:     x\n",
     "",
     1},
    {"--columns compares only the column range",
     {{"a.txt", "0001abcdXYZ"}, {"b.txt", "0002abcdQRS"}},
     std::nullopt,
     {"--columns", "4", "7", "--short-summary", "a.txt", "b.txt"},
     " \nFile1. : 1 to 1 matches File2. : 1 to 1\n \n",
     "",
     0},
    {"--no-columns after --columns compares whole lines",
     {{"a.txt", "0001abcdXYZ"}, {"b.txt", "0002abcdQRS"}},
     std::nullopt,
     {"--columns", "4", "7", "--no-columns", "--short-summary", "a.txt", "b.txt"},
     "File1.  1: 0001abcdXYZ\n \nFile2.  1: 0002abcdQRS\n",
     "",
     1},

    // --- Where the settings come from
    {"the settings file of the settings directory is read",
     kExample,
     "[General]\nShortSummary=TRUE\n",
     {"a.txt", "b.txt"},
     kExampleShort,
     "",
     1},
    {"--full-names overrides a stored short summary",
     kExample,
     "[General]\nShortSummary=TRUE\n",
     {"--full-names", "a.txt", "b.txt"},
     " \na.txt: 1 to 2 matches b.txt: 1 to 2\n \na.txt 3: gamma\n \nb.txt 3: kappa\n"
     " \na.txt: 4 to 5 matches b.txt: 4 to 5\n \nb.txt 6: zeta\n",
     "",
     1},
    {"--no-settings ignores the settings file",
     kExample,
     "[General]\nShortSummary=TRUE\nLookAhead=1\n",
     {"--no-settings", "a.txt", "b.txt"},
     " \na.txt: 1 to 2 matches b.txt: 1 to 2\n \na.txt 3: gamma\n \nb.txt 3: kappa\n"
     " \na.txt: 4 to 5 matches b.txt: 4 to 5\n \nb.txt 6: zeta\n",
     "",
     1},
    {"--settings reads the given file instead",
     {{"a.txt", kAlpha}, {"b.txt", kBeta}, {"my.ini", "[general]\nShortSummary=TRUE\n"}},
     "[General]\nLookAhead=1\n",
     {"--settings", "my.ini", "a.txt", "b.txt"},
     kExampleShort,
     "",
     1},
    {"a missing --settings file gives the built-in settings",
     kExample,
     "[General]\nShortSummary=TRUE\n",
     {"--settings", "nothere.ini", "a.txt", "b.txt"},
     " \na.txt: 1 to 2 matches b.txt: 1 to 2\n \na.txt 3: gamma\n \nb.txt 3: kappa\n"
     " \na.txt: 4 to 5 matches b.txt: 4 to 5\n \nb.txt 6: zeta\n",
     "",
     1},
    {"of --settings and --no-settings the last one wins",
     {{"a.txt", kAlpha}, {"b.txt", kBeta}, {"my.ini", "[General]\nShortSummary=TRUE\n"}},
     std::nullopt,
     {"--no-settings", "--settings", "my.ini", "a.txt", "b.txt"},
     kExampleShort,
     "",
     1},
    {"stored comment settings are used",
     WithMiddle("rem note"),
     "[Specific]\n3=TRUE\n[General]\nShortSummary=TRUE\n",
     {"a.txt", "b.txt"},
     kSameShort,
     "",
     0},

    // --- Files that cannot be loaded
    {"a missing file 1 gives its message alone, and file 2 is not tried",
     {},
     std::nullopt,
     {"gone1.txt", "gone2.txt"},
     "",
     "quelt-cmp: gone1.txt: File does not exist\n",
     2},
    {"a missing file 2 gives its message",
     {{"a.txt", kAlpha}},
     std::nullopt,
     {"a.txt", "gone.txt"},
     "",
     "quelt-cmp: gone.txt: File does not exist\n",
     2},
    {"an empty file is refused",
     {{"a.txt", kAlpha}, {"empty.txt", ""}},
     std::nullopt,
     {"a.txt", "empty.txt"},
     "",
     "quelt-cmp: empty.txt: File is empty - cannot use in Quelt\n",
     2},
    {"a folder is not a file",
     {{"a.txt", kAlpha}, {"sub/x.txt", "x"}},
     std::nullopt,
     {"a.txt", "sub"},
     "",
     "quelt-cmp: sub: File does not exist\n",
     2},

    // --- Command lines that cannot run
    {"an unknown option",
     kExample,
     std::nullopt,
     {"--frobnicate", "a.txt", "b.txt"},
     "",
     "quelt-cmp: unknown option '--frobnicate'\n" + kUsageHint,
     2},
    {"an option without its argument",
     kExample,
     std::nullopt,
     {"a.txt", "b.txt", "--tab-size"},
     "",
     "quelt-cmp: option '--tab-size' needs an argument\n" + kUsageHint,
     2},
    {"--columns with one number",
     kExample,
     std::nullopt,
     {"a.txt", "b.txt", "--columns", "3"},
     "",
     "quelt-cmp: option '--columns' needs an argument\n" + kUsageHint,
     2},
    {"one file",
     kExample,
     std::nullopt,
     {"a.txt"},
     "",
     "quelt-cmp: two files to compare are needed, 1 given\n" + kUsageHint,
     2},
    {"three files",
     kExample,
     std::nullopt,
     {"a.txt", "b.txt", "a.txt"},
     "",
     "quelt-cmp: two files to compare are needed, 3 given\n" + kUsageHint,
     2},
    {"a style above 7",
     kExample,
     std::nullopt,
     {"--style", "8", "a.txt", "b.txt"},
     "",
     "quelt-cmp: --style takes a comment style from 0 to 7, not '8'\n" + kUsageHint,
     2},
    {"a style that is not a number",
     kExample,
     std::nullopt,
     {"--style", "-1", "a.txt", "b.txt"},
     "",
     "quelt-cmp: --style takes a comment style from 0 to 7, not '-1'\n" + kUsageHint,
     2},
    {"a seventh user string",
     kExample,
     std::nullopt,
     {"--custom", "1", "--custom", "2", "--custom-icase", "3", "--custom-prefix", "4",
      "--custom-prefix-icase", "5", "--custom", "6", "--custom", "7", "a.txt", "b.txt"},
     "",
     "quelt-cmp: no free user comment string is left for '7'\n" + kUsageHint,
     2},
    {"a user string when the settings hold all six",
     kExample,
     "[Custom0]\nValue=A\n[Custom1]\nValue=B\n[Custom2]\nValue=C\n[Custom3]\nValue=D\n"
     "[Custom4]\nValue=E\n[Custom5]\nValue=F\n",
     {"--custom", "X", "a.txt", "b.txt"},
     "",
     "quelt-cmp: no free user comment string is left for 'X'\n" + kUsageHint,
     2},
    {"a start column not below the end column",
     kExample,
     std::nullopt,
     {"--columns", "40", "40", "a.txt", "b.txt"},
     "",
     "quelt-cmp: Quelt for Windows: Start column must be less than end column\n",
     2},
    {"the column order is checked before the range",
     kExample,
     std::nullopt,
     {"--columns", "300", "20", "a.txt", "b.txt"},
     "",
     "quelt-cmp: Quelt for Windows: Start column must be less than end column\n",
     2},
    {"an end column above 255",
     kExample,
     std::nullopt,
     {"--columns", "10", "300", "a.txt", "b.txt"},
     "",
     "quelt-cmp: Quelt for Windows: Value is not in the range 0 to 255.\n",
     2},
    {"a column is read up to its first character that is not a digit",
     {{"a.txt", "0001abcdXYZ"}, {"b.txt", "0002abcdQRS"}},
     std::nullopt,
     {"--columns", "4+999", "+0007", "--short-summary", "a.txt", "b.txt"},
     " \nFile1. : 1 to 1 matches File2. : 1 to 1\n \n",
     "",
     0},
    {"a column of many digits is out of range, though its low 16 bits are small",
     kExample,
     std::nullopt,
     {"--columns", "1", "65546", "a.txt", "b.txt"},
     "",
     "quelt-cmp: Quelt for Windows: Value is not in the range 0 to 255.\n",
     2},
    {"--version names the program and its version",
     {},
     std::nullopt,
     {"--version"},
     "quelt-cmp (Quelt for Windows) " QUELT_PRODUCT_VERSION "\n",
     "",
     0},
};

// Makes one test for each row and numbers them from zero, so the first is
// Cases/QueltCmp.PrintsAndExitsAsExpected/0. A row put in the middle shifts the numbers of those
// after it, which matters to a test filter that names them.
INSTANTIATE_TEST_SUITE_P(Cases, QueltCmp, ::testing::ValuesIn(kCases));

// With -o the summary goes to the file in CR LF lines, although --crlf is not given, while the
// statuses stay on standard output in LF lines. The two runs differ only in --statuses and in the
// order of the arguments, so their files must be equal.
TEST(QueltCmpOutput, DashOWritesTheSummaryInTheSaveTextFormat) {
    TempFolder folder;
    WriteFile(folder.path() / "a.txt", kAlpha);
    WriteFile(folder.path() / "b.txt", kBeta);
    const CmpResult plain = RunCmp({"--short-summary", "-o", "sum.txt", "a.txt", "b.txt"},
                                   folder.path(), folder.path() / "config");
    // Writing to a file does not change the meaning of the exit code: the files differ, so it is
    // 1.
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_EQ(plain.out, "");
    // The text of kExampleShort with each LF turned into CR LF. It is written out here so that the
    // file is checked against fixed bytes and not against another run.
    EXPECT_EQ(ReadFile(folder.path() / "sum.txt"),
              " \r\nFile1. : 1 to 2 matches File2. : 1 to 2\r\n \r\nFile1.  3: gamma\r\n"
              " \r\nFile2.  3: kappa\r\n \r\nFile1. : 4 to 5 matches File2. : 4 to 5\r\n"
              " \r\nFile2.  6: zeta\r\n");

    // Puts -o and its argument between the two file names, so this also checks that sum2.txt is
    // not taken for a file to compare.
    const CmpResult statuses =
        RunCmp({"a.txt", "-o", "sum2.txt", "--statuses", "--short-summary", "b.txt"}, folder.path(),
               folder.path() / "config");
    EXPECT_EQ(statuses.exitCode, 1);
    // There is no "summary:" heading here, unlike in the cases where statuses and summary share
    // standard output.
    EXPECT_EQ(statuses.out, kExampleStatuses);
    // The sum.txt of the first run was checked byte by byte above, and this run writes to another
    // name, so it can serve as the expected value.
    EXPECT_EQ(ReadFile(folder.path() / "sum2.txt"), ReadFile(folder.path() / "sum.txt"));
}

// Covers two ways for the output to fail: its folder is missing, or its name belongs to a folder.
// The compared files load and differ, so exit code 2 shows that the write error takes precedence
// over the 1 for a difference.
TEST(QueltCmpOutput, AnOutputFileThatCannotBeWrittenIsTrouble) {
    TempFolder folder;
    WriteFile(folder.path() / "a.txt", kAlpha);
    WriteFile(folder.path() / "b.txt", kBeta);
    const CmpResult r = RunCmp({"-o", "no/such/folder/sum.txt", "a.txt", "b.txt"}, folder.path(),
                               folder.path() / "config");
    EXPECT_EQ(r.exitCode, 2);
    // The summary must not turn up on standard output instead when its file cannot be written.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quelt-cmp: no/such/folder/sum.txt: Error writing file\n");

    // The name is relative and resolves to this folder, because the program is run with the test
    // folder as its working folder.
    fs::create_directory(folder.path() / "sum");
    const CmpResult onFolder =
        RunCmp({"-o", "sum", "a.txt", "b.txt"}, folder.path(), folder.path() / "config");
    EXPECT_EQ(onFolder.exitCode, 2);
    EXPECT_EQ(onFolder.err, "quelt-cmp: sum: Error writing file\n");
    // The folder is empty, so a program that removed the target before writing could delete it
    // without an error. The message alone would not show that.
    EXPECT_TRUE(fs::is_directory(folder.path() / "sum"));
}

// Options given on the command line hold for that run only. The test checks this first with no
// settings file present and then with files whose bytes would change if the program loaded and
// saved them.
TEST(QueltCmpSettings, TheCommandNeverWritesASettingsFile) {
    TempFolder folder;
    WriteFile(folder.path() / "a.txt", kAlpha);
    WriteFile(folder.path() / "b.txt", kBeta);
    const fs::path config = folder.path() / "config";

    // The result is not looked at, since only the effect on the disk matters here. --tab-size
    // gives the run a setting that differs from what is stored, which is when a save would be most
    // likely.
    RunCmp({"--tab-size", "3", "a.txt", "b.txt"}, folder.path(), config);
    EXPECT_FALSE(fs::exists(config / "queltwin.ini")) << "no settings file may be created";

    // Values that a save would rewrite: lowercase true, a negative look-ahead, a stray key.
    const std::string stored = "[General]\nComments=true\nLookAhead=-5\nMine=1\n";
    WriteFile(config / "queltwin.ini", stored);
    // The same bytes under a second name, so that the default file and one named by --settings are
    // both covered.
    WriteFile(folder.path() / "my.ini", stored);
    // This run reads the file in the settings directory and changes a setting on top of it; the
    // next one reads my.ini.
    RunCmp({"--style", "1", "a.txt", "b.txt"}, folder.path(), config);
    RunCmp({"--settings", "my.ini", "a.txt", "b.txt"}, folder.path(), config);
    // Compares bytes, not settings: a rewrite that kept the meaning but turned true into TRUE or
    // dropped the stray key would fail.
    EXPECT_EQ(ReadFile(config / "queltwin.ini"), stored);
    EXPECT_EQ(ReadFile(folder.path() / "my.ini"), stored);
}

// The list is kept by hand, so an option added to the program needs an entry here before its help
// text is checked.
TEST(QueltCmpHelp, DocumentsEveryOption) {
    TempFolder folder;
    // No file names are given: help has to be answered before the check that there are two files.
    const CmpResult r = RunCmp({"--help"}, folder.path(), folder.path() / "config");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // Each entry is searched for as plain text together with its argument. That keeps similar
    // names apart: "--custom TEXT" is not found inside "--custom-icase TEXT", so each needs its
    // own place in the help.
    for (const char* option : {"--settings PATH",
                               "--no-settings",
                               "--look-ahead N",
                               "--tab-size N",
                               "--expand-tabs",
                               "--no-expand-tabs",
                               "--columns START END",
                               "--no-columns",
                               "--ignore-blank-lines",
                               "--no-ignore-blank-lines",
                               "--comments",
                               "--no-comments",
                               "--style N",
                               "--custom TEXT",
                               "--custom-icase TEXT",
                               "--custom-prefix TEXT",
                               "--custom-prefix-icase TEXT",
                               "--short-summary",
                               "--full-names",
                               "--crlf",
                               "--statuses",
                               "-o FILE",
                               "-h, --help",
                               "--version",
                               "Exit status"}) {
        // Prints the entry that is missing, and the loop goes on, so one run reports all the gaps.
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
    // -h must give the same text as --help, even after a single file name, which would otherwise
    // be refused as one file too few.
    EXPECT_EQ(RunCmp({"a.txt", "-h"}, folder.path(), folder.path() / "config").out, r.out);
}

}  // namespace
}  // namespace quelt::test

namespace quelt::test {
namespace {

// The run script falls back to quelt-cmp on these two files while the desktop program is not
// built.
TEST(QueltCmpSamples, ComparesTheSampleFilesOfTheRunScript) {
    // Taken from the source tree through a macro set by the build, since the tests do not write
    // these two files themselves.
    const fs::path samples = fs::path(QUELT_SOURCE_DIR) / "samples";
    // Stops the test here if a sample is missing; otherwise the checks below would fail with a
    // load error that hides the cause.
    ASSERT_TRUE(fs::exists(samples / "first.c") && fs::exists(samples / "second.c"));
    TempFolder folder;
    // The samples are passed with their folder because the program runs in the temporary one. That
    // folder supplies only a config path without a settings file, so settings stored by whoever
    // runs the tests play no part.
    const CmpResult r = RunCmp({(samples / "first.c").string(), (samples / "second.c").string()},
                               folder.path(), folder.path() / "config");
    // Checked before the exit code, so that a load failure shows its message first.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exitCode, 1) << "the two samples differ";
    // Some run of lines matches, labelled with the two full names.
    EXPECT_NE(r.out.find(" matches " + (samples / "second.c").string() + ": "), std::string::npos)
        << r.out;
}

}  // namespace
}  // namespace quelt::test
