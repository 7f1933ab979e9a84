/*
 * Pins down when two lines count as equal under the tab, column and tab-size settings. A table row
 * holds two texts, the option values and the expected answer; one parameterised test turns both
 * texts into line records and compares them in both orders, so the answer must not depend on which
 * line comes first. Two suites feed that test, one with typical rows and one with boundary rows.
 * Plain tests at the end cover the check on the first visible character and the expansion of tabs.
 */
#include "engine/line_equivalence.h"
#include "engine/text_buffer.h"

#include <gtest/gtest.h>

#include "settings/option_class.h"

namespace quelt {
namespace {

// Indent as comment classification computes it without a column range.
matchline Line(const std::string& text) {
    static TextBuffer texts;  // for the whole test program: the records point into it
    matchline line;
    line.SetText(texts.Keep(text));
    return line;
}

struct EqualCase {
    // Also becomes the suffix of the test's name, so it must be unique in its suite and hold
    // letters, digits or underscores alone.
    const char* name;
    std::string text1;
    std::string text2;
    bool expandTabs;
    bool restrictColumns;
    // Columns count from 0 and both ends belong to the region: 4 to 7 in "0001abcdXYZ" is "abcd".
    int startColumn;
    int endColumn;
    int tabSize;
    bool equal;
};

void PrintTo(const EqualCase& c, std::ostream* os) { *os << c.name; }

class LinesEqualTable : public ::testing::TestWithParam<EqualCase> {};

TEST_P(LinesEqualTable, DecidesAsTheSettingsSay) {
    const EqualCase& c = GetParam();
    OptionClass options;
    options.ExpandTabs = c.expandTabs;
    options.RestrictColumns = c.restrictColumns;
    // The row's ints are narrowed here. Columns become unsigned, so a row must not give a negative
    // one; the tab size stays signed, which lets the row with -3 arrive as -3.
    options.StartColumn = static_cast<std::uint16_t>(c.startColumn);
    options.EndColumn = static_cast<std::uint16_t>(c.endColumn);
    options.TabSize = static_cast<std::int16_t>(c.tabSize);
    EXPECT_EQ(LinesEqual(Line(c.text1), Line(c.text2), options), c.equal);
    EXPECT_EQ(LinesEqual(Line(c.text2), Line(c.text1), options), c.equal) << "swapped";
}

constexpr bool kTabs = true, kNoTabs = false, kCols = true, kNoCols = false;

// With tab size 8, the "a" of "a\tb" fills column 0 and the tab columns 1 to 7, hence seven
// blanks. The two last rows differ in one point: lines too short to reach the start column are
// unequal, unless their texts are identical.
INSTANTIATE_TEST_SUITE_P(
    Worked, LinesEqualTable,
    ::testing::Values(
        EqualCase{"TabEqualsSevenBlanksWhenExpanded", "a\tb", "a       b", kTabs, kNoCols, 0, 255,
                  8, true},
        EqualCase{"TabDiffersFromBlanksWithoutExpansion", "a\tb", "a       b", kNoTabs, kNoCols, 0,
                  255, 8, false},
        EqualCase{"BlankTabAgainstTabBothEightBlanks", " \tx", "\tx", kTabs, kNoCols, 0, 255, 8,
                  true},
        EqualCase{"RegionsEqualInsideColumns", "0001abcdXYZ", "0002abcdQRS", kNoTabs, kCols, 4, 7,
                  8, true},
        EqualCase{"RegionCutShortByLineEnd", "0001abc", "0002abcd", kNoTabs, kCols, 4, 7, 8, false},
        EqualCase{"BothShorterThanStartColumn", "ab", "cd", kNoTabs, kCols, 4, 7, 8, false},
        EqualCase{"IdenticalShortLinesEqualAnyway", "ab", "ab", kNoTabs, kCols, 4, 7, 8, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A line exactly as long as the start column has an empty region, and two empty regions are equal;
// one character less and the lines differ. With expansion, columns count after it: in "\tab" the
// tab covers 0 to 7, so "ab" sits at 8 and 9, and columns 1 to 2 hold blanks. A column range also
// turns off the first-character check, so "   a" equals "b  a" at column 3.
INSTANTIATE_TEST_SUITE_P(
    Edges, LinesEqualTable,
    ::testing::Values(
        EqualCase{"CaseMattersPlain", "Abc", "abc", kNoTabs, kNoCols, 0, 255, 8, false},
        EqualCase{"CaseMattersExpanded", "Abc", "abc", kTabs, kNoCols, 0, 255, 8, false},
        EqualCase{"CaseMattersInColumns", "Abc", "abc", kNoTabs, kCols, 0, 255, 8, false},
        EqualCase{"CaseMattersInExpandedColumns", "Abc", "abc", kTabs, kCols, 0, 255, 8, false},
        EqualCase{"EmptyAgainstTabUnequal", "", "\t", kTabs, kNoCols, 0, 255, 8, false},
        EqualCase{"EmptyAgainstLetterUnequal", "", "x", kTabs, kNoCols, 0, 255, 8, false},
        EqualCase{"TabOnlyAgainstBlanksFailsTheQuickCheck", "\t", "        ", kTabs, kNoCols, 0,
                  255, 8, false},
        EqualCase{"QuickCheckRejectsDifferentFirstCharacters", "\tx", "        y", kTabs, kNoCols,
                  0, 255, 8, false},
        EqualCase{"TabAtTabStopIsAFullTab", "abcd\tx", "abcd    x", kTabs, kNoCols, 0, 255, 4,
                  true},
        EqualCase{"TabSizeFourStops", "a\tb", "a   b", kTabs, kNoCols, 0, 255, 4, true},
        EqualCase{"TabSizeZeroExpandsAsEight", "a\tb", "a       b", kTabs, kNoCols, 0, 255, 0,
                  true},
        EqualCase{"NegativeTabSizeExpandsAsEight", "\tb", "        b", kTabs, kNoCols, 0, 255, -3,
                  true},
        EqualCase{"ColumnsCountInExpandedText", "\tab", "xxxxxxxxab", kTabs, kCols, 8, 9, 8, true},
        EqualCase{"TabShiftsTheRegion", "\tab", "xab", kTabs, kCols, 1, 2, 8, false},
        EqualCase{"WithoutExpansionTabIsOneColumn", "\tab", "xab", kNoTabs, kCols, 1, 2, 8, true},
        EqualCase{"DifferenceAfterEndColumnIgnored", "same-start-1", "same-start-2", kNoTabs, kCols,
                  0, 10, 8, true},
        EqualCase{"DifferenceAtEndColumnCounts", "abcX", "abcY", kNoTabs, kCols, 0, 3, 8, false},
        EqualCase{"EndColumnBeyondBothLines", "12345", "00345", kNoTabs, kCols, 2, 255, 8, true},
        EqualCase{"LengthsDifferPastEndOfShorter", "12345", "003456", kNoTabs, kCols, 2, 255, 8,
                  false},
        EqualCase{"LineExactlyStartColumnLongHasEmptyRegion", "abcd", "wxyz", kNoTabs, kCols, 4, 7,
                  8, true},
        EqualCase{"NoQuickCheckUnderColumns", "   a", "b  a", kNoTabs, kCols, 3, 3, 8, true},
        EqualCase{"EndBeforeStartComparesNothing", "abcdef", "abcxyz", kNoTabs, kCols, 4, 2, 8,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinesEqualQuickCheck, ReadsTheCharacterAfterEachIndent) {
    // The quick check reads the first character that is neither blank nor tab; a line of
    // blanks and tabs alone has none, so it equals only its own text.
    OptionClass options;
    options.ExpandTabs = 1;
    // The tab size is left at its default, which has to expand as eight for this to hold. It is an
    // assertion because the unequal cases below would prove nothing if expansion did not work.
    ASSERT_TRUE(LinesEqual(Line("\tx"), Line("        x"), options));
    EXPECT_FALSE(LinesEqual(Line("\tx"), Line("        y"), options));
    EXPECT_FALSE(LinesEqual(Line("\t"), Line("        "), options));
    EXPECT_TRUE(LinesEqual(Line(" \t"), Line(" \t"), options));
    // The indent counts characters, not columns: blank, tab, blank make 3. A line without a
    // visible character gives 0, the same as an empty one.
    EXPECT_EQ(LineIndent(" \t x"), 3u);
    EXPECT_EQ(LineIndent(" \t "), 0u);
    EXPECT_EQ(LineIndent(""), 0u);
}

TEST(ExpandTabs, ReplacesEachTabUpToTheNextStop) {
    EXPECT_EQ(ExpandTabs("\t", 4), "    ");
    // At size 4, "ab" ends at column 2, so the first tab adds two blanks; "c" then stands at
    // column 4 and the second tab adds three, up to column 8.
    EXPECT_EQ(ExpandTabs("ab\tc\td", 4), "ab  c   d");
    EXPECT_EQ(ExpandTabs("abc", 4), "abc");
    EXPECT_EQ(EffectiveTabSize(0), 8);
    EXPECT_EQ(EffectiveTabSize(-1), 8);
    EXPECT_EQ(EffectiveTabSize(3), 3);
}

}  // namespace
}  // namespace quelt
