// The unified and normal diffs of real match runs over files made in memory. Where the
// comparison is the default one, the expected texts are what diff prints for the same pair.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <sstream>

#include "report/brief_report.h"
#include "report/diff_script.h"
#include "report/normal_diff.h"
#include "report/unified_diff.h"
#include "tests/report/report_fixture.h"

namespace quelt::test {
namespace {

// One pair of files with both diffs expected of it. An empty unified text stands for "no
// difference" and also decides what HasChanges and the brief report must give.
struct OutputCase {
    const char* name;
    std::string one;
    std::string two;
    // Changes a default OptionClass before the match, so a row names only the options it is about.
    std::function<void(OptionClass&)> settings;
    // Used by the unified diff alone; the normal diff has no context lines, so the rows on kTwelve
    // share one normal text.
    int context;
    std::string unified;  // without the two header lines
    std::string normal;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

void Defaults(OptionClass&) {}

// Both ends are included, and every line ends in a line feed.
std::string Numbers(int from, int to) {
    std::string text;
    for (int n = from; n <= to; ++n) text += std::to_string(n) + "\n";
    return text;
}

// 1 to 12, and the same with 2 and 8 changed and a line added at the end.
const std::string kTwelve = Numbers(1, 12);
const std::string kTwelveChanged = "1\nX\n" + Numbers(3, 7) + "Y\n" + Numbers(9, 12) + "Z\n";

class DiffOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(DiffOutput, WritesTheUnifiedAndTheNormalDiff) {
    const OutputCase& c = GetParam();
    ReportFixture f(c.one, c.two);
    OptionClass options;
    c.settings(options);
    f.Match(options);
    // One script, made after the match, feeds both writers and the brief report, so they can't
    // disagree about what changed.
    const DiffScript script(f.result, f.file1, f.file2);

    std::ostringstream unified;
    WriteUnifiedDiff(script, {"one.txt"}, {"two.txt"}, c.context, unified);
    std::string text = unified.str();
    // Without changes not even the header is written, so there is nothing to cut off.
    if (!text.empty()) {
        // rfind with position 0 looks at the start of the text only. The names are checked and the
        // times are cut off with the line, since their text depends on the time zone of the
        // machine; the header has its own test below.
        ASSERT_EQ(text.rfind("--- one.txt\t", 0), 0u) << text;
        text.erase(0, text.find('\n') + 1);
        ASSERT_EQ(text.rfind("+++ two.txt\t", 0), 0u) << text;
        text.erase(0, text.find('\n') + 1);
    }
    EXPECT_EQ(text, c.unified);

    std::ostringstream normal;
    WriteNormalDiff(script, normal);
    EXPECT_EQ(normal.str(), c.normal);

    EXPECT_EQ(script.HasChanges(), !c.unified.empty());
    EXPECT_EQ(BriefReport(script, "one.txt", "two.txt"),
              c.unified.empty() ? "" : "Files one.txt and two.txt differ\n");
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, DiffOutput,
    ::testing::Values(
        OutputCase{"three lines of context make one hunk of changes seven lines apart", kTwelve,
                   kTwelveChanged, Defaults, 3,
                   "@@ -1,12 +1,13 @@\n 1\n-2\n+X\n 3\n 4\n 5\n 6\n 7\n-8\n+Y\n 9\n 10\n 11\n"
                   " 12\n+Z\n",
                   "2c2\n< 2\n---\n> X\n8c8\n< 8\n---\n> Y\n12a13\n> Z\n"},
        OutputCase{"two lines of context join hunks four kept lines apart, not five", kTwelve,
                   kTwelveChanged, Defaults, 2,
                   "@@ -1,4 +1,4 @@\n 1\n-2\n+X\n 3\n 4\n@@ -6,7 +6,8 @@\n 6\n 7\n-8\n+Y\n 9\n"
                   " 10\n 11\n 12\n+Z\n",
                   "2c2\n< 2\n---\n> X\n8c8\n< 8\n---\n> Y\n12a13\n> Z\n"},
        OutputCase{"no context names an empty range by the line before it", kTwelve, kTwelveChanged,
                   Defaults, 0, "@@ -2 +2 @@\n-2\n+X\n@@ -8 +8 @@\n-8\n+Y\n@@ -12,0 +13 @@\n+Z\n",
                   "2c2\n< 2\n---\n> X\n8c8\n< 8\n---\n> Y\n12a13\n> Z\n"},
        OutputCase{"a line inserted before the first", "1\n2\n", "new\n1\n2\n", Defaults, 1,
                   "@@ -1 +1,2 @@\n+new\n 1\n", "0a1\n> new\n"},
        OutputCase{"the first line deleted", "new\n1\n2\n", "1\n2\n", Defaults, 1,
                   "@@ -1,2 +1 @@\n-new\n 1\n", "1d0\n< new\n"},
        OutputCase{"a last line that loses its line feed differs", "x\ny\n", "x\ny", Defaults, 3,
                   "@@ -1,2 +1,2 @@\n x\n-y\n+y\n\\ No newline at end of file\n",
                   "2c2\n< y\n---\n> y\n\\ No newline at end of file\n"},
        OutputCase{"the worked example, without final line feeds",
                   "alpha\nbeta\ngamma\ndelta\nomega", "alpha\nbeta\nkappa\ndelta\nomega\nzeta",
                   Defaults, 3,
                   "@@ -1,5 +1,6 @@\n alpha\n beta\n-gamma\n+kappa\n delta\n-omega\n"
                   "\\ No newline at end of file\n+omega\n+zeta\n\\ No newline at end of file\n",
                   "3c3\n< gamma\n---\n> kappa\n5c5,6\n< omega\n\\ No newline at end of file\n"
                   "---\n> omega\n> zeta\n\\ No newline at end of file\n"},
        OutputCase{"identical files give nothing", "a\nb\n", "a\nb\n", Defaults, 3, "", ""},
        OutputCase{"a changed comment line is context, so alone it makes no hunk", "a\n// one\nb\n",
                   "a\n// two\nb\n", [](OptionClass& o) { o.Specific[4] = 1; }, 3, "", ""},
        OutputCase{"comment lines that only one file has show inside a hunk, never apart",
                   "// top\n1\n2\n3\n4\n5\n6\nold\n7\n", "1\n2\n3\n4\n5\n6\n// note\nnew\n7\n",
                   [](OptionClass& o) { o.Specific[4] = 1; }, 1,
                   "@@ -7,3 +6,4 @@\n 6\n-old\n+// note\n+new\n 7\n",
                   "8c7,8\n< old\n---\n> // note\n> new\n"},
        OutputCase{"an ignored blank line makes no hunk", "a\n\nb\n", "a\nb\n",
                   [](OptionClass& o) { o.IgnoreBlankLines = 1; }, 3, "", ""},
        OutputCase{"an ignored blank line is shown where a hunk's context reaches it",
                   "a\n\nb\nc\n", "a\nb\nC\n", [](OptionClass& o) { o.IgnoreBlankLines = 1; }, 2,
                   "@@ -1,4 +1,3 @@\n a\n-\n b\n-c\n+C\n", "4c3\n< c\n---\n> C\n"},
        OutputCase{"a line equal in the column range is context, shown from file 1",
                   "abcd111\nx\nq\n", "abcd222\ny\nq\n",
                   [](OptionClass& o) {
                       // Only columns 0 to 3 are compared, so "abcd111" equals "abcd222". The line
                       // is then context, and a context line can show one text only, that of file
                       // 1.
                       o.RestrictColumns = 1;
                       o.StartColumn = 0;
                       o.EndColumn = 3;
                   },
                   1, "@@ -1,3 +1,3 @@\n abcd111\n-x\n+y\n q\n", "2c2\n< x\n---\n> y\n"},
        OutputCase{"where the look-ahead runs out the rest of both files is one hunk",
                   "a\nb\nc\nd\n", "a\nX\nc\nd\n", [](OptionClass& o) { o.LookAhead = 1; }, 1,
                   "@@ -1,4 +1,4 @@\n a\n-b\n-c\n-d\n+X\n+c\n+d\n",
                   "2,4c2,4\n< b\n< c\n< d\n---\n> X\n> c\n> d\n"}),
    CaseName{});

// The header of a unified diff: names as given, the last-write time to the nanosecond in the
// local time zone.
TEST(UnifiedDiffHeader, NamesBothFilesWithTheirTimes) {
    const char* old = std::getenv("TZ");
    // The text is copied because a later setenv may make the pointer from getenv invalid. After
    // this, old serves only to tell whether TZ was set.
    const std::string saved = old ? old : "";
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    // 2001-02-03 04:05:06 UTC.
    EXPECT_EQ(DiffTimeText(981173106, 123456789), "2001-02-03 04:05:06.123456789 +0000");
    ::setenv("TZ", "CET-1", 1);
    ::tzset();
    // In a TZ text the sign counts westward, so "CET-1" is one hour ahead of UTC: 04:05:06 becomes
    // 05:05:06 and the offset reads +0100. The 7 nanoseconds are padded to nine digits, as without
    // the zeros they would read as a fraction of seven tenths.
    EXPECT_EQ(DiffTimeText(981173106, 7), "2001-02-03 05:05:06.000000007 +0100");

    ReportFixture f("a\n", "b\n");
    f.Match(OptionClass());
    std::ostringstream out;
    // The zone set above is still in force, so both times are in +0100. The blank in the first
    // name needs no quotes because a tab ends the name.
    WriteUnifiedDiff(DiffScript(f.result, f.file1, f.file2), {"dir/one file.txt", 981173106, 5},
                     {"-", 981173107, 0}, 3, out);
    EXPECT_EQ(out.str(),
              "--- dir/one file.txt\t2001-02-03 05:05:06.000000005 +0100\n"
              "+++ -\t2001-02-03 05:05:07.000000000 +0100\n"
              "@@ -1 +1 @@\n-a\n+b\n");
    // The zone belongs to the whole process, so tests that run later would see it. An unset TZ is
    // restored as unset, since an empty one means UTC and not the zone of the system.
    if (old) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

// A name with a tab or line feed would end early in the header, so it is put in quotes with
// escapes. Quotes and backslashes are escaped as well, which keeps the quoted form unambiguous. A
// control character without a short form here becomes three octal digits, as BEL does with \007,
// while a plain blank and UTF-8 bytes leave the name as it is.
TEST(UnifiedDiffHeader, QuotesANameThatWouldBreakTheHeaderLine) {
    EXPECT_EQ(DiffNameText("plain name.c"), "plain name.c");
    EXPECT_EQ(DiffNameText("tab\there"), "\"tab\\there\"");
    EXPECT_EQ(DiffNameText("line\nfeed"), "\"line\\nfeed\"");
    EXPECT_EQ(DiffNameText("say \"hi\"\\"), "\"say \\\"hi\\\"\\\\\"");
    EXPECT_EQ(DiffNameText(std::string("bell\a")), "\"bell\\007\"");
    EXPECT_EQ(DiffNameText("caf\xc3\xa9"), "caf\xc3\xa9");
}

}  // namespace
}  // namespace quelt::test
