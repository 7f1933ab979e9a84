/*
 * Checks how FindChanges marks, in two lines set side by side, the bytes that each has and the
 * other lacks, and how IsUtf8 judges byte sequences. A table gives pairs of lines with the rules
 * for tabs and columns and the exact spans expected. A second test states the property behind the
 * table: with the marked bytes cut out, both lines must read the same. That property holds for
 * lines compared byte by byte, while rows with expanded tabs or a column range need their spans
 * spelled out.
 */
#include "report/change_spans.h"
#include "report/text_encoding.h"

#include <gtest/gtest.h>

#include <cctype>

namespace quelt {
namespace {

using Spans = std::vector<ByteSpan>;

// Spans are byte offsets with the end not included, so {4, 5} is the single byte 4.
struct SpanCase {
    const char* name;
    std::string one;
    std::string two;
    ChangeRules rules;
    // Needed beside the spans, since empty ones have two meanings: with true the line has nothing
    // to mark, with false no marking was made and the whole line keeps its colour.
    bool found;
    Spans spans1;
    Spans spans2;
};

void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }

ChangeRules Expanding(int tabSize) {
    ChangeRules r;
    r.expandTabs = true;
    r.tabSize = tabSize;
    return r;
}

// Both columns count from 0 and are included. With Columns(2, 4), "abXdeYg" is compared on "Xde"
// only, so the Y in column 5 differs without being marked.
ChangeRules Columns(int first, int last, bool expand = false) {
    ChangeRules r;
    r.restrictColumns = true;
    r.startColumn = first;
    r.endColumn = last;
    r.expandTabs = expand;
    return r;
}

class ChangeSpansTable : public ::testing::TestWithParam<SpanCase> {};

TEST_P(ChangeSpansTable, MarkTheCharactersEachLineLacks) {
    const SpanCase& c = GetParam();
    // Both lists start with a span that no row expects, so a result that was added to them, or a
    // return of false that left them alone, would fail.
    Spans spans[2] = {{{9, 9}}, {{9, 9}}};  // left from before: replaced
    EXPECT_EQ(FindChanges(c.one, c.two, c.rules, spans), c.found);
    EXPECT_EQ(spans[0], c.spans1);
    EXPECT_EQ(spans[1], c.spans2);
}

// A tab at column 1 with stops every 8 fills columns 1 to 7, so it equals seven blanks. Against
// two blanks it is marked, but the blanks are not, as the tab covers them. Columns and bytes part
// ways there: in "\tabc" the c is column 10 but byte 3, hence {3, 4} against {10, 11}. Words count
// as wholes first: "the" is marked entire against "both" although they share letters, while
// "total" and "totals" are close enough that only the s at byte 17 is marked.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ChangeSpansTable,
    ::testing::Values(
        SpanCase{"identical lines have no changes", "same", "same", {}, true, {}, {}},
        SpanCase{"a changed character", "int x = 1;", "int y = 1;", {}, true, {{4, 5}}, {{4, 5}}},
        SpanCase{"inserted characters show in the longer line only",
                 "abc",
                 "abXYc",
                 {},
                 true,
                 {},
                 {{2, 4}}},
        SpanCase{"deleted characters likewise", "abXYc", "abc", {}, true, {{2, 4}}, {}},
        SpanCase{"two changes in one line",
                 "f(a, b)",
                 "f(x, y)",
                 {},
                 true,
                 {{2, 3}, {5, 6}},
                 {{2, 3}, {5, 6}}},
        SpanCase{"a word replaced by a longer one",
                 "call(foo);",
                 "call(barbaz);",
                 {},
                 true,
                 {{5, 8}},
                 {{5, 11}}},
        SpanCase{"a changed word is one change, not the letters it shares with another",
                 "Prints the total",
                 "Prints both totals",
                 {},
                 true,
                 {{7, 10}},
                 {{7, 11}, {17, 18}}},
        SpanCase{"of a changed word only what differs",
                 "count1 = 0;",
                 "count2 = 0;",
                 {},
                 true,
                 {{5, 6}},
                 {{5, 6}}},
        SpanCase{"inserted words",
                 "printf(\"%ld\\n\", words);",
                 "printf(\"%ld, %ld\\n\", words, n);",
                 {},
                 true,
                 {},
                 {{11, 16}, {26, 29}}},
        SpanCase{"punctuation changes one by one",
                 "a-b-c",
                 "a+b+c",
                 {},
                 true,
                 {{1, 2}, {3, 4}},
                 {{1, 2}, {3, 4}}},
        SpanCase{"a wider indent", "  x", "    x", {}, true, {}, {{2, 4}}},
        SpanCase{"case matters", "Abc", "abc", {}, true, {{0, 1}}, {{0, 1}}},
        SpanCase{"an empty line against text has nothing in common", "", "text", {}, false, {}, {}},
        SpanCase{"lines with nothing in common keep their whole colour",
                 "alpha beta",
                 "one,two",
                 {},
                 false,
                 {},
                 {}},
        SpanCase{"a tab and a blank differ when tabs are not expanded",
                 "a\tb",
                 "a b",
                 {},
                 true,
                 {{1, 2}},
                 {{1, 2}}},
        SpanCase{
            "an expanded tab equals its blanks", "a\tb", "a       b", Expanding(8), true, {}, {}},
        SpanCase{"a tab wider than the blanks beside it is changed",
                 "a\tb",
                 "a  b",
                 Expanding(8),
                 true,
                 {{1, 2}},
                 {}},
        SpanCase{"a tab at a tab stop is a full tab",
                 "\tx",
                 "        y",
                 Expanding(8),
                 true,
                 {{1, 2}},
                 {{8, 9}}},
        SpanCase{"outside the column range nothing counts",
                 "abXdeYg",
                 "abZdeWg",
                 Columns(2, 4),
                 true,
                 {{2, 3}},
                 {{2, 3}}},
        SpanCase{"columns are counted after the tabs are expanded",
                 "\tabc",
                 "        abX",
                 Columns(8, 10, true),
                 true,
                 {{3, 4}},
                 {{10, 11}}},
        SpanCase{"a line shorter than the range has nothing in common with a longer one",
                 "ab",
                 "abcdef",
                 Columns(3, 5),
                 false,
                 {},
                 {}},
        SpanCase{
            "a line ending inside the range", "abcd", "abcdef", Columns(3, 5), true, {}, {{4, 6}}},
        SpanCase{"a changed UTF-8 character is marked whole",
                 "caf\xc3\xa9",
                 "caf\xc3\xa8",
                 {},
                 true,
                 {{3, 5}},
                 {{3, 5}}},
        SpanCase{"bytes that are not UTF-8 are marked one by one",
                 "ab\xe9",
                 "ab\xe8",
                 {},
                 true,
                 {{2, 3}},
                 {{2, 3}}},
        SpanCase{"lines with too many changes keep their whole colour",
                 "a b c d e f g h i j k l m n o p q r s t u v w x y z",
                 "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z",
                 {},
                 false,
                 {},
                 {}},
        SpanCase{"a long insertion needs no search",
                 "x",
                 "x" + std::string(200, 'y'),
                 {},
                 true,
                 {},
                 {{1, 201}}},
        SpanCase{"too many columns after tab expansion",
                 std::string(30, '\t') + "a",
                 std::string(30, '\t') + "b",
                 Expanding(24),
                 false,
                 {},
                 {}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in the name of a test, so the
        // rest is replaced. Two rows whose names differ only in punctuation would get the same
        // name, which it rejects.
        std::string name = info.param.name;
        // The loop casts to unsigned char because isalnum is undefined for negative values, which
        // a plain char can hold.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(ChangeSpans, TheSameColumnsOfBothLinesAreLeftUnmarked) {
    // Whatever the two lines, what neither span covers reads the same in both.
    const std::pair<std::string, std::string> pairs[] = {
        {"return total + count;", "return total - count * 2;"},
        {"for (i = 0; i < n; i++)", "for (int i = 0; i <= n; ++i)"},
        {"x", "yx"},
        {"printf(\"%d\\n\", words);", "printf(\"%d %d\\n\", words, lines);"}};
    // The pairs use the default rules, without tabs expanded or columns restricted. With those,
    // equal columns could be different bytes and the comparison below would not hold.
    for (const auto& [one, two] : pairs) {
        Spans spans[2];
        ASSERT_TRUE(FindChanges(one, two, {}, spans)) << one;
        // Joins what lies between the spans. It relies on spans in rising order that do not
        // overlap, since otherwise the unsigned subtraction would wrap round. For "x" and "yx" the
        // second line has the span {0, 1}, and "x" is left of both.
        auto rest = [](const std::string& text, const Spans& marked) {
            std::string kept;
            std::size_t at = 0;
            for (const ByteSpan& s : marked) {
                kept += text.substr(at, static_cast<std::size_t>(s.begin) - at);
                at = static_cast<std::size_t>(s.end);
            }
            // The tail behind the last span, or the whole line if nothing is marked.
            return kept + text.substr(at);
        };
        EXPECT_EQ(rest(one, spans[0]), rest(two, spans[1])) << one << " / " << two;
    }
}

TEST(ChangeSpans, Utf8Validity) {
    EXPECT_TRUE(IsUtf8("plain"));
    // Sequences of two, three and four bytes, one of each.
    EXPECT_TRUE(IsUtf8("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"));
    EXPECT_FALSE(IsUtf8("\xc3"));              // cut short
    // These two bytes would stand for U+002F, which has a form of one byte.
    EXPECT_FALSE(IsUtf8("\xc0\xaf"));          // overlong
    // Decoded, this would be U+D800, the first of the surrogates.
    EXPECT_FALSE(IsUtf8("\xed\xa0\x80"));      // a surrogate
    // Decoded, this would be U+110000, one past the last code point.
    EXPECT_FALSE(IsUtf8("\xf4\x90\x80\x80"));  // past U+10FFFF
    // E9 opens a sequence of three bytes, but the t after it is not a continuation byte.
    EXPECT_FALSE(IsUtf8("\xe9t\xe9"));         // Latin-1
}

}  // namespace
}  // namespace quelt
