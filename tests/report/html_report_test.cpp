// The HTML report's text and page: everything escaped, bytes read as the views read them, the
// line colours of the settings for light pages and readable ones for dark pages.
#include "report/html_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "report/aligned_rows.h"
#include "report/html_text.h"
#include "tests/report/report_fixture.h"

namespace quelt::test {
namespace {

struct TextCase {
    const char* name;
    std::string bytes;
    // Decides how the bytes are read: e9 alone is an accented letter in Latin-1 but malformed in
    // UTF-8.
    TextEncoding encoding;
    std::string html;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class HtmlText : public ::testing::TestWithParam<TextCase> {};

TEST_P(HtmlText, EscapesAndShowsEveryCharacter) {
    const TextCase& c = GetParam();
    // The text starts with a bracket to show that AppendHtmlText adds to the string and keeps what
    // was there.
    std::string out = "[";
    AppendHtmlText(c.bytes, c.encoding, out);
    EXPECT_EQ(out, "[" + c.html);
}

// A control character's picture is 2400 hex plus its code, so 1b shows as U+241B. Delete, 7f, does
// not fit that sum and has its own picture, U+2421. A lead byte with nothing after it gives one
// replacement character, and the two noncharacters, U+FFFE and U+FDD0, give one each. The first
// case holds an "&amp;" already in the file, whose ampersand must be escaped again so that the
// page shows it as written.
INSTANTIATE_TEST_SUITE_P(
    Characters, HtmlText,
    ::testing::Values(
        TextCase{"markup characters become references", "<a href=\"x\">&amp;</a>",
                 TextEncoding::Utf8, "&lt;a href=&quot;x&quot;&gt;&amp;amp;&lt;/a&gt;"},
        TextCase{"a tab stays for the page's tab stops", "a\tb", TextEncoding::Utf8, "a\tb"},
        TextCase{"control characters show as their pictures", "\x01\x1b\x7f", TextEncoding::Utf8,
                 "\xe2\x90\x81\xe2\x90\x9b\xe2\x90\xa1"},
        TextCase{"UTF-8 stays UTF-8", "caf\xc3\xa9 \xf0\x9f\x98\x80", TextEncoding::Utf8,
                 "caf\xc3\xa9 \xf0\x9f\x98\x80"},
        TextCase{"Latin-1 becomes UTF-8", "caf\xe9", TextEncoding::Latin1, "caf\xc3\xa9"},
        TextCase{"a byte that is no UTF-8 in a UTF-8 file is a replacement character", "a\xc3",
                 TextEncoding::Utf8, "a\xef\xbf\xbd"},
        TextCase{"C1 controls are not allowed in HTML text", "\x85", TextEncoding::Latin1,
                 "\xef\xbf\xbd"},
        TextCase{"noncharacters are not allowed either", "\xef\xbf\xbe\xef\xb7\x90",
                 TextEncoding::Utf8, "\xef\xbf\xbd\xef\xbf\xbd"}),
    CaseName{});

TEST(HtmlText, TellsWellFormedUtf8) {
    EXPECT_TRUE(IsUtf8("plain"));
    // One sequence each of two, three and four bytes; the last is U+10FFFF, the highest code point
    // there is.
    EXPECT_TRUE(IsUtf8("\xc3\xa9\xe2\x82\xac\xf4\x8f\xbf\xbf"));
    // Two bytes for a slash, which has to be written as one.
    EXPECT_FALSE(IsUtf8("\xc0\xaf"));          // overlong
    EXPECT_FALSE(IsUtf8("\xed\xa0\x80"));      // a surrogate
    EXPECT_FALSE(IsUtf8("\xf4\x90\x80\x80"));  // past U+10FFFF
    EXPECT_FALSE(IsUtf8("\xe2\x82"));          // cut short
}

TEST(HtmlText, DecidesPerFileAndJoinsTheStoredPartsOfALine) {
    FakeOwner owner;
    LineStore utf8("u", owner), latin1("l", owner);
    // The two bytes of the e with acute accent fall on both sides of the 254-character cut.
    utf8.LoadFromMemory(std::string(253, 'a') + "\xc3\xa9\nz\n");
    ASSERT_GT(utf8.LineCount(), 2);
    // 253 letters and c3 fill the first stored line, and a9 begins the next. Checked one stored
    // line at a time, both would be malformed and the file would be taken for Latin-1.
    EXPECT_EQ(EncodingOf(utf8), TextEncoding::Utf8);
    latin1.LoadFromMemory("ok\ncaf\xe9\n");
    // One malformed line settles the encoding for the whole file, although "ok" reads the same
    // either way.
    EXPECT_EQ(EncodingOf(latin1), TextEncoding::Latin1);
}

// Runs the match first, because the report is written from the result and summary it leaves in the
// fixture. They stay there, so a test can go on to use f.result.
std::string Report(ReportFixture& f, const OptionClass& options) {
    f.Match(options);
    std::ostringstream out;
    WriteHtmlReport(f.result, f.file1, f.file2, f.summary, options, out);
    return out.str();
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is in "aaa"
// twice.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(HtmlReport, ShowsBothFilesInAlignedRowsWithTheSummaryBelow) {
    ReportFixture f("keep\n<script>alert(1)</script>\nsame", "keep\nnew & improved\nextra\nsame");
    OptionClass options;
    options.ShortSummary = 1;
    const std::string html = Report(f, options);

    // Searching backwards from position 0 can only match at the very start, so this tests what the
    // page begins with.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    // This holds only while the page has no script element of its own.
    EXPECT_EQ(html.find("<script>"), std::string::npos) << "file text is never markup";
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("new &amp; improved"), std::string::npos);
    EXPECT_NE(html.find("<th colspan=\"2\">1: one.txt</th><th colspan=\"2\">2: two.txt</th>"),
              std::string::npos);
    // Four rows: keep, the differing block of one line against two, same.
    const std::size_t body = html.find("<tbody>");
    // Cut down to the table's body, so that the heading and the style rules can't add to the
    // counts.
    const std::string rows = html.substr(body, html.find("</tbody>") - body);
    EXPECT_EQ(Count(rows, "<tr>"), AlignRows(f.result, f.file1, f.file2).size());
    // The rows are keep, the script line beside "new & improved", a filler beside "extra", and
    // same.
    EXPECT_EQ(Count(rows, "<tr>"), 4u);
    EXPECT_EQ(Count(rows, "<td class=\"f\"></td>"), 1u) << "one filler below file 1's line";
    EXPECT_NE(rows.find("<td class=\"n\">2</td><td class=\"s2\">&lt;script&gt;"),
              std::string::npos);
    EXPECT_NE(rows.find("<td class=\"n\">4</td><td class=\"s1\">same</td>"), std::string::npos);
    // The summary below the files, its lines escaped too.
    const std::size_t summary = html.find("<pre class=\"summary\">");
    ASSERT_GT(summary, body);
    EXPECT_NE(html.find("File2.  2: new &amp; improved\n", summary), std::string::npos);
    // "</html>" and its line feed are 8 characters.
    EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
}

// A file window row is a stored line; a character cut at the row's 254-byte end is shown
// whole on that row, and the row after it goes on behind it.
TEST(HtmlReport, ShowsACharacterCutBetweenTwoStoredLinesWholeOnTheFirst) {
    const std::string a253(253, 'a');
    // The z also ends the hex escape. A digit or a letter from a to f in its place would be read
    // as part of the escape.
    ReportFixture f(a253 + "\xc3\xa9z\n", "b\n");
    const std::string html = Report(f, OptionClass());
    // The row shows 255 bytes of file text, one more than its stored line holds, because it takes
    // the character's second byte from the next one.
    EXPECT_NE(html.find(">" + a253 + "\xc3\xa9</td>"), std::string::npos);
    EXPECT_NE(html.find(">z</td>"), std::string::npos);
    EXPECT_EQ(html.find("\xef\xbf\xbd"), std::string::npos) << "no replacement character";
}

TEST(HtmlReport, UsesTheLineColoursAndMakesThemReadableOnADarkPage) {
    ReportFixture f("a\nb\n", "a\nc\n");
    OptionClass options;
    // The four colours go to the classes s0 to s3 in this order.
    options.LineColour = {MakeColour(1, 2, 3), MakeColour(0, 0, 0), MakeColour(0, 0, 255),
                          MakeColour(0x12, 0x34, 0x56)};
    // With this on, s1 would take the page's text colour and its own colour would not appear.
    options.MatchesFollowsSystem = 0;
    options.TabSize = 4;
    std::string html = Report(f, options);
    // The page is split at the dark rules: what comes before is checked as the light page, the
    // rest as the dark one.
    const std::size_t dark = html.find("@media (prefers-color-scheme: dark)");
    ASSERT_NE(dark, std::string::npos);
    const std::string light = html.substr(0, dark);
    EXPECT_NE(light.find(".s0 { color: #010203; }"), std::string::npos);
    EXPECT_NE(light.find(".s1 { color: #000000; }"), std::string::npos);
    EXPECT_NE(light.find(".s2 { color: #0000ff; }"), std::string::npos);
    EXPECT_NE(light.find(".s3 { color: #123456; }"), std::string::npos);
    EXPECT_NE(light.find("tab-size: 4;"), std::string::npos);
    // On the dark page, black and dark blue are lightened, keeping their hue.
    const std::string darkPart = html.substr(dark);
    EXPECT_EQ(darkPart.find("#000000"), std::string::npos);
    EXPECT_EQ(darkPart.find("#0000ff"), std::string::npos);
    const std::size_t blue = darkPart.find(".s2 { color: #");
    ASSERT_NE(blue, std::string::npos);
    // ".s2 { color: #" is 14 characters long, and the six hex digits follow it. Red is the first
    // two of them and blue the last two.
    const std::string shade = darkPart.substr(blue + 14, 6);
    const int red = std::stoi(shade.substr(0, 2), nullptr, 16);
    const int blueValue = std::stoi(shade.substr(4, 2), nullptr, 16);
    // Blue is already at its highest and stays there, while red must rise from 0 to above 60 hex.
    // That makes the shade lighter and still blue.
    EXPECT_EQ(blueValue, 255);
    EXPECT_GT(red, 0x60) << shade;

    // Matched lines that follow the system's text colour follow the page's.
    options.MatchesFollowsSystem = 1;
    html = Report(f, options);
    // Once in the light rules and once in the dark ones.
    EXPECT_EQ(Count(html, ".s1 { color: CanvasText; }"), 2u);
}

// With Highlight Changes on, the characters that a differing line's partner lacks are marked,
// as the file windows mark them; off, or where a line has no partner, lines stay whole.
struct ChangeCase {
    const char* name;
    std::string one;
    std::string two;
    std::vector<std::string> cells;  // the text cells expected with changes highlighted
    // Counted over both files, so one changed word on each side makes 2.
    std::size_t marks;               // how many stretches are marked in all
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class HtmlChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(HtmlChanges, AreMarkedWhenHighlightedAndOnlyThen) {
    const ChangeCase& c = GetParam();
    OptionClass options;
    options.HighlightChanges = 1;
    ReportFixture on(c.one, c.two);
    const std::string html = Report(on, options);
    const std::size_t body = html.find("<tbody>");
    const std::string rows = html.substr(body, html.find("</tbody>") - body);
    // A cell must match as a whole, tags included, so a mark that is too wide, too narrow or
    // missing fails.
    for (const std::string& cell : c.cells)
        EXPECT_NE(rows.find("<td class=\"s2\">" + cell + "</td>"), std::string::npos)
            << cell << "\n"
            << rows;
    EXPECT_EQ(Count(rows, "<mark>"), c.marks) << rows;
    EXPECT_EQ(Count(rows, "<mark>"), Count(rows, "</mark>"));

    options.HighlightChanges = 0;
    // A second fixture, so that the run without highlighting starts from newly loaded files.
    ReportFixture off(c.one, c.two);
    const std::string plain = Report(off, options);
    // Searches the whole page, so the style rule for marks has to be absent as well. For the same
    // reason no case may have "mark" in its text.
    EXPECT_EQ(plain.find("mark"), std::string::npos);
}

// Marks go around whole characters as shown, never into a reference: in "&lt;<mark>a" the bracket
// is escaped outside the mark. In the second case "the" is one stretch in file 1, "both" and the
// "s" of "totals" are two in file 2, which makes 3. In the last case the files differ in z and y,
// but their rows begin with the second byte of the cut character, so neither is marked.
INSTANTIATE_TEST_SUITE_P(
    Lines, HtmlChanges,
    ::testing::Values(ChangeCase{"a changed word on both sides, its neighbours escaped",
                                 "keep\nx = <a>;\nsame\n",
                                 "keep\nx = <b>;\nsame\n",
                                 {"x = &lt;<mark>a</mark>&gt;;", "x = &lt;<mark>b</mark>&gt;;"},
                                 2},
                      ChangeCase{"a word replaced and a letter gained",
                                 "Prints the total at the end.\nsame\n",
                                 "Prints both totals at the end.\nsame\n",
                                 {"Prints <mark>the</mark> total at the end.",
                                  "Prints <mark>both</mark> total<mark>s</mark> at the end."},
                                 3},
                      ChangeCase{"Latin-1 text marked as the characters it shows",
                                 "caf\xe9 x\nsame\n",
                                 "caf\xe9 y\nsame\n",
                                 {"caf\xc3\xa9 <mark>x</mark>", "caf\xc3\xa9 <mark>y</mark>"},
                                 2},
                      ChangeCase{"a line without a partner stays whole",
                                 "keep\nold one\nsame\n",
                                 "keep\nnew one\nextra\nsame\n",
                                 {"<mark>old</mark> one", "<mark>new</mark> one", "extra"},
                                 2},
                      ChangeCase{"a row that begins with the rest of a cut character stays whole",
                                 std::string(253, 'a') + "\xc3\xa9z\n",
                                 std::string(253, 'a') + "\xc3\xa9y\n",
                                 {"z", "y"},
                                 0}),
    CaseName{});

TEST(HtmlChanges, TintTheirBackgroundForLightAndDarkPages) {
    ReportFixture f("a b\n", "a c\n");
    OptionClass options;
    options.HighlightChanges = 1;
    // Entry 2 is the colour of differing lines, and the marks take their tint from it. Red and
    // green become 255 * 0.72 = 183.6, rounded to 184 or b8 hex, while blue stays ff.
    options.LineColour[2] = MakeColour(0, 0, 255);
    const std::string html = Report(f, options);
    const std::size_t dark = html.find("@media (prefers-color-scheme: dark)");
    ASSERT_NE(dark, std::string::npos);
    // White with 28 % of the blue, and the dark page with 28 % of the lightened blue.
    EXPECT_NE(html.substr(0, dark).find("mark { color: inherit; background: #b8b8ff; }"),
              std::string::npos);
    const std::size_t darkMark = html.find("mark { color: inherit; background: #", dark);
    ASSERT_NE(darkMark, std::string::npos);
    // The text searched for is 36 characters long, and the six hex digits follow it.
    const std::string tint = html.substr(darkMark + 36, 6);
    // Red below 80 hex keeps the background dark; blue above red shows that it is still tinted.
    EXPECT_LT(std::stoi(tint.substr(0, 2), nullptr, 16), 0x80) << tint;
    EXPECT_GT(std::stoi(tint.substr(4, 2), nullptr, 16), std::stoi(tint.substr(0, 2), nullptr, 16))
        << tint;
}

}  // namespace
}  // namespace quelt::test
