/*
 * Runs ClassifyComments over small in-memory line stores and compares the outcome with a string
 * that holds a letter per line. Table cases carry a setter for the options, the input lines and
 * the expected letters; one test body builds the store, switches Comments on, applies the setter
 * and classifies. Three tables feed that body: built-in styles, custom strings, and blank lines
 * with columns. Separate tests at the end classify the same store twice or look at the column
 * region directly.
 */
#include "engine/comment_classifier.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/line_store.h"
#include "engine_fakes.h"
#include "settings/option_class.h"

namespace quelt {
namespace {

// Statuses written one letter a line: C comment, U unmatched.
std::string StatusLetters(const LineStore& store) {
    std::string out;
    for (const matchline& line : store.lines) {
        // Statuses other than these two become '?', a letter no expected string holds, so a line
        // the classifier left at Matched fails the comparison.
        out += line.status == LineStatus::Comment     ? 'C'
               : line.status == LineStatus::Unmatched ? 'U'
                                                      : '?';
    }
    return out;
}

// One row of a table. statuses needs as many letters as lines has entries, since StatusLetters
// writes one for each stored line.
struct ClassifyCase {
    const char* name;
    // Runs after Comments has been set to 1 on default options, so a case states its differences
    // from that and may switch Comments off again.
    std::function<void(OptionClass&)> set;
    std::vector<std::string> lines;
    std::string statuses;
};

// gtest finds this by argument-dependent lookup and prints the case name on failure; without it
// the struct would be dumped as raw bytes.
void PrintTo(const ClassifyCase& c, std::ostream* os) { *os << c.name; }

// Fills custom entry n, whose settings lie in parallel arrays under the same index, and syncs
// after all four are written. Because Use is set here, a case that wants the entry unused has to
// clear it afterwards.
void Custom(OptionClass& o, int n, const std::string& value, bool leading, bool ignoreCase) {
    o.Use[n] = 1;
    o.Value[n] = value;
    o.LeadingSubstring[n] = leading;
    o.Caseignore[n] = ignoreCase;
    o.SyncCustomStrings();
}

class ClassifyTable : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyTable, MarksCommentLines) {
    const ClassifyCase& c = GetParam();
    testing::FakeOwner owner;
    LineStore store("unused", owner);
    for (const std::string& text : c.lines) {
        matchline& line = store.AppendLine(text);
        line.status = LineStatus::Matched;  // results of an earlier match are replaced
    }
    // Zero-based index of the last line, so one less than the count: four lines give 3.
    store.lastIndex = store.LineCount() - 1;
    OptionClass options;
    options.Comments = 1;
    c.set(options);
    ClassifyComments(store, options);
    EXPECT_EQ(StatusLetters(store), c.statuses);
}

// Three lines begin with the marker in some mix of case; "x rem" has it too late and "re" is too
// short to hold it, hence CCCUU. REMARK counts because no word boundary is asked for.
const std::vector<std::string> kRemLines = {"rem x", "Rem x", "REMARK = 1", "x rem", "re"};

INSTANTIATE_TEST_SUITE_P(
    Styles, ClassifyTable,
    ::testing::Values(ClassifyCase{"RemIgnoresCaseAndNeedsOnlyToBegin",
                                   [](OptionClass& o) { o.Specific[0] = 1; }, kRemLines, "CCCUU"},
                      ClassifyCase{"LowerRemTheSame", [](OptionClass& o) { o.Specific[3] = 1; },
                                   kRemLines, "CCCUU"},
                      ClassifyCase{"SemicolonAndQuote",
                                   [](OptionClass& o) { o.Specific[1] = o.Specific[2] = 1; },
                                   {"; ini", "' basic", "a ; b", "  ;x"},
                                   "CCUC"},
                      ClassifyCase{"SlashesAfterBlanksAndTab",
                                   [](OptionClass& o) { o.Specific[4] = 1; },
                                   {"  \t// note", "x = 1; // note", "/ /"},
                                   "CUU"},
                      ClassifyCase{"StyleOffFindsNothing",
                                   [](OptionClass& o) { o.Specific[0] = 0; },
                                   {"REM x", "// y", "/* z */"},
                                   "UUU"},
                      ClassifyCase{"BlockRunsToTheLineWithTheCloser",
                                   [](OptionClass& o) { o.Specific[5] = 1; },
                                   {"a", "/* open", "inside", "end */ code();", "b"},
                                   "UCCCU"},
                      ClassifyCase{"OpenerAtLineEndOpensNothing",
                                   [](OptionClass& o) { o.Specific[5] = 1; },
                                   {"code(); /*", "next"},
                                   "UU"},
                      ClassifyCase{"OpenerAndCloserOnOneLine",
                                   [](OptionClass& o) { o.Specific[5] = 1; },
                                   {"/* one */", "code"},
                                   "CU"},
                      ClassifyCase{"CloserMayOverlapTheOpener",
                                   [](OptionClass& o) { o.Specific[7] = 1; },
                                   {"(*)", "code", "(* open", "*) x", "y"},
                                   "CUCCU"},
                      ClassifyCase{"UnclosedBraceRunsToTheEnd",
                                   [](OptionClass& o) { o.Specific[6] = 1; },
                                   {"x", "{ start", "a", "b"},
                                   "UCCC"},
                      ClassifyCase{"LineAndBlockStylesTogether",
                                   [](OptionClass& o) { o.Specific[4] = o.Specific[5] = 1; },
                                   {"// x", "/* y", "z */", "w"},
                                   "CCCU"},
                      ClassifyCase{"OpenBlockWinsOverOtherMarkers",
                                   [](OptionClass& o) { o.Specific[6] = o.Specific[0] = 1; },
                                   {"{", "rem", "}", "rem"},
                                   "CCCC"},
                      ClassifyCase{"MasterSwitchOff",
                                   [](OptionClass& o) {
                                       // Undoes the 1 that the test body has just set.
                                       o.Comments = 0;
                                       // With the styles and a custom string on, each line has
                                       // something that would match it, so the U results can come
                                       // from the switch alone.
                                       o.Specific.fill(1);
                                       Custom(o, 0, "END", false, false);
                                   },
                                   {"REM", "// x", "/* y", "END"},
                                   "UUUU"}),
    [](const auto& info) { return std::string(info.param.name); });

// Leading blanks are skipped before the comparison but trailing ones count: for END, "   END" is C
// while "END " is U. With the string "END " the blank is required and plain "END" is U. The cases
// use entries 0, 1, 2 and 5, so a hit does not depend on being the first entry. The empty string
// is tried as a leading substring because it would otherwise begin each line and give CC.
INSTANTIATE_TEST_SUITE_P(
    Custom, ClassifyTable,
    ::testing::Values(ClassifyCase{"WholeLineStringMatchesOnlyExactly",
                                   [](OptionClass& o) { Custom(o, 0, "END", false, false); },
                                   {"END", "   END", "END.", "END ", "end"},
                                   "CCUUU"},
                      ClassifyCase{"IgnoringCase",
                                   [](OptionClass& o) { Custom(o, 2, "END", false, true); },
                                   {"end", "End", "ENDS"},
                                   "CCU"},
                      ClassifyCase{"LeadingSubstring",
                                   [](OptionClass& o) { Custom(o, 5, "#", true, false); },
                                   {"#include", "  # x", "x #"},
                                   "CCU"},
                      ClassifyCase{"TrailingBlanksPartOfTheString",
                                   [](OptionClass& o) { Custom(o, 1, "END ", false, false); },
                                   {"END ", "END"},
                                   "CU"},
                      ClassifyCase{"UnusedEntryIgnored",
                                   [](OptionClass& o) {
                                       Custom(o, 0, "END", false, false);
                                       // Cleared after Custom has synced the strings, so the
                                       // stored value stays in place and Use alone must keep it
                                       // from matching.
                                       o.Use[0] = 0;
                                   },
                                   {"END"},
                                   "U"},
                      ClassifyCase{"EmptyStringNeverUsed",
                                   [](OptionClass& o) { Custom(o, 0, "", true, false); },
                                   {"anything", ""},
                                   "UU"}),
    [](const auto& info) { return std::string(info.param.name); });

// A line holding just a tab stays U although IgnoreBlankLines is on, while empty and space-only
// lines are C. The last case leaves IgnoreBlankLines at its default and expects U for the empty
// line, so that default must be off.
INSTANTIATE_TEST_SUITE_P(
    BlanksAndColumns, ClassifyTable,
    ::testing::Values(ClassifyCase{"BlankLinesIgnored",
                                   [](OptionClass& o) { o.IgnoreBlankLines = 1; },
                                   {"", "   ", "\t", "x"},
                                   "CCUU"},
                      ClassifyCase{"BlankLinesKept",
                                   [](OptionClass& o) { o.IgnoreBlankLines = 0; },
                                   {"", "   "},
                                   "UU"},
                      ClassifyCase{"ShortLineIsCommentEvenWithCommentsOff",
                                   [](OptionClass& o) {
                                       // Comments is off so that the C results can come from the
                                       // column rule alone.
                                       o.Comments = 0;
                                       o.RestrictColumns = 1;
                                       // A line with fewer than 6 characters does not reach the
                                       // region and is C: "12345" and the empty line are too
                                       // short, while "123456" with exactly 6 is not and stays U.
                                       o.StartColumn = 6;
                                   },
                                   {"12345", "123456", ""},
                                   "CUC"},
                      ClassifyCase{"MarkerAtStartOfTheRegionAfterBlanks",
                                   [](OptionClass& o) {
                                       o.RestrictColumns = 1;
                                       // Columns count from zero, so the region starts at index 6,
                                       // behind a prefix of six characters. In the first line it
                                       // reads "  // x" and matches after the blanks; in the
                                       // second the marker lies before it; in the third it begins
                                       // with x, so the marker comes too late.
                                       o.StartColumn = 6;
                                       o.Specific[4] = 1;
                                   },
                                   {"000100  // x", "// 123456", "000200x// y"},
                                   "CUU"},
                      ClassifyCase{"BlankRegionUnderColumns",
                                   [](OptionClass& o) {
                                       o.RestrictColumns = 1;
                                       o.StartColumn = 2;
                                       // The region is indexes 2 to 4. "ab   cd" has three blanks
                                       // there and is C although text follows at index 5; in "ab
                                       // x" the x at index 3 makes it U.
                                       o.EndColumn = 4;
                                       // Needed for "ab": its length equals StartColumn, so it is
                                       // not too short, and its empty region is C because it
                                       // counts as blank.
                                       o.IgnoreBlankLines = 1;
                                   },
                                   {"ab   cd", "ab", "ab x"},
                                   "CCU"},
                      ClassifyCase{"NothingOnEverythingUnmatched",
                                   [](OptionClass& o) { o.Comments = 0; },
                                   {"REM", "", "/*"},
                                   "UUU"}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines start as Comment, as if marked by hand, and none fits a rule. The classifier has to
// write Unmatched itself; a pass that stored just its hits, or returned early with Comments off,
// would leave C behind.
TEST(ClassifyComments, ReplacesHandMarksAlsoWithNothingToClassify) {
    testing::FakeOwner owner;
    LineStore store("unused", owner);
    for (std::string text : {"  \tx", "", "   ", "abc"}) {
        store.AppendLine(text).status = LineStatus::Comment;
    }
    OptionClass options;
    options.Comments = 0;
    ClassifyComments(store, options);
    EXPECT_EQ(StatusLetters(store), "UUUU");
    // The same with comment styles on that no line has, and with tabs expanded.
    for (matchline& line : store.lines) line.status = LineStatus::Comment;
    // The marks were set again above, so this second pass is tested on its own and not on the U
    // left by the first.
    options.Comments = 1;
    options.Specific[4] = 1;
    // Brings tab expansion into play for the first line, where blanks and a tab stand before the
    // x; that must not keep the old mark from being replaced.
    options.ExpandTabs = 1;
    ClassifyComments(store, options);
    EXPECT_EQ(StatusLetters(store), "UUUU");
}

// Both lines hold //, but with StartColumn 4 the search begins at index 4. There the first line
// reads "    // x" and the second "    x", which gives CU; a search from index 0 would give UC.
TEST(ClassifyComments, MarkersAreLookedForAfterTheIndentOfTheColumnRegion) {
    testing::FakeOwner owner;
    LineStore store("unused", owner);
    store.AppendLine("0001    // x");
    store.AppendLine("//01    x");
    OptionClass options;
    options.Comments = 1;
    options.Specific[4] = 1;
    options.RestrictColumns = 1;
    options.StartColumn = 4;
    ClassifyComments(store, options);
    EXPECT_EQ(StatusLetters(store), "CU");
}

// Being inside a block is state of a single pass and must start afresh with the next one, even
// when the last pass ended in an open block.
TEST(ClassifyComments, BlockCommentNeverCarriesOverToTheNextPass) {
    testing::FakeOwner owner;
    LineStore store("unused", owner);
    store.AppendLine("/* never closed");
    store.AppendLine("in");
    OptionClass options;
    // Comments is not set here, so the test depends on OptionClass starting with it on.
    options.Specific[5] = 1;
    ClassifyComments(store, options);
    EXPECT_EQ(StatusLetters(store), "CC");
    // Removing the opener leaves "in", still marked C from the first pass. The second pass has to
    // give U, as no opener comes before it any more; a remembered open block would give C.
    store.lines.erase(store.lines.begin());
    ClassifyComments(store, options);
    EXPECT_EQ(StatusLetters(store), "U");
}

}  // namespace
}  // namespace quelt
