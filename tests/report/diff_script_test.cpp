// The steps of a diff made from a match result: the physical lines of a file, and the rules
// that keep every line of both files in one step, in order.
#include "report/diff_script.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/report/report_fixture.h"

namespace quelt {
// A step as a failing comparison shows it: "Delete(3,-1, counts)".
inline void PrintTo(const DiffEdit& e, std::ostream* os) {
    // The array is indexed by the enum's number, so it must stay in the order of DiffEditKind. A
    // kind numbered above 2 would read past its end.
    const char* kinds[] = {"Keep", "Delete", "Insert"};
    *os << kinds[static_cast<int>(e.kind)] << '(' << e.line1 << ',' << e.line2
        << (e.counts ? ", counts" : "") << ')';
}
}  // namespace quelt

namespace quelt::test {
namespace {

struct FileCase {
    const char* name;
    std::string bytes;
    // The text expected for each physical line, without its line end.
    Lines lines;
    // True when the last physical line has no line feed after it.
    bool withoutNewline;
};

// GoogleTest finds this by the argument's type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class DiffFileLines : public ::testing::TestWithParam<FileCase> {};

TEST_P(DiffFileLines, AreThePhysicalLinesOfTheFile) {
    const FileCase& c = GetParam();
    // Declared before the store, so it is destroyed after it. The DiffFile made from the store
    // comes last and goes first.
    FakeOwner owner;
    LineStore store("f", owner);
    store.LoadFromMemory(c.bytes);
    const DiffFile file(store);
    Lines lines;
    for (int k = 0; k < file.LineCount(); ++k) {
        // A fresh string for each line, so nothing of the line before can stay in the text
        // compared.
        std::string text;
        file.AppendText(k, text);
        lines.push_back(text);
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(file.EndsWithoutNewline(), c.withoutNewline);
}

// 254 bytes are the most one stored line holds, so this text fills one exactly and the next byte
// decides what happens.
const std::string k254(254, 'x');
// Stored as three parts, since 600 = 254 + 254 + 92.
const std::string k600(600, 'y');

// The cases lean on the 254 boundary. A line feed straight after 254 characters ends that line and
// must not give an empty one, while a second line feed must. The 600 characters come back joined
// as one line, and the "z" after them has no line feed, so the flag is true.
INSTANTIATE_TEST_SUITE_P(
    Files, DiffFileLines,
    ::testing::Values(
        FileCase{"a final line feed ends the last line", "a\nb\n", {"a", "b"}, false},
        FileCase{"without a final line feed", "a\nb", {"a", "b"}, true},
        FileCase{"one line feed is one empty line", "\n", {""}, false},
        FileCase{"an empty line before the final line feed", "a\n\n", {"a", ""}, false},
        FileCase{"254 characters and a line feed are one line", k254 + "\n", {k254}, false},
        FileCase{"254 characters without a line feed", k254, {k254}, true},
        FileCase{"254 characters and an empty line", k254 + "\n\n", {k254, ""}, false},
        FileCase{
            "a line of 600 characters is one line of three parts", k600 + "\nz", {k600, "z"}, true},
        FileCase{"CR LF line ends read as line feeds", "a\r\nb\r\n", {"a", "b"}, false}),
    CaseName{});

TEST(DiffFile, MapsStoredLinesToTheLineTheyArePartOf) {
    FakeOwner owner;
    LineStore store("f", owner);
    store.LoadFromMemory("a\n" + k600 + "\nb\n");
    ASSERT_EQ(store.LineCount(), 6);  // a, three parts, b, the final line feed's empty line
    const DiffFile file(store);
    EXPECT_EQ(file.LineCount(), 3);
    EXPECT_EQ(file.StoredCount(1), 3);
    EXPECT_EQ(file.FirstStored(2), 4);
    EXPECT_EQ(file.LineOf(3), 1);
    EXPECT_EQ(file.LineOf(5), -1);
}

// These build the expected steps. The side that a step has no line on holds -1, and a kept pair
// never counts as a change.
DiffEdit Keep(int l1, int l2) { return {DiffEditKind::Keep, false, l1, l2}; }
DiffEdit Del(int l1, bool counts = true) { return {DiffEditKind::Delete, counts, l1, -1}; }
DiffEdit Ins(int l2, bool counts = true) { return {DiffEditKind::Insert, counts, -1, l2}; }

// Results written by hand over files with Comment lines marked by hand.
struct ScriptCase {
    const char* name;
    std::string one;
    std::string two;
    std::string comments1;  // C: a Comment line
    std::string comments2;
    // Both ends of a range belong to it: {0, 3} is four lines.
    std::vector<MatchBlock> blocks;
    std::vector<DiffEdit> edits;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class DiffScriptSteps : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(DiffScriptSteps, FollowTheBlocks) {
    const ScriptCase& c = GetParam();
    ReportFixture f(c.one, c.two);
    ReportFixture::MarkComments(f.file1, c.comments1);
    ReportFixture::MarkComments(f.file2, c.comments2);
    // The blocks are put in by hand and no comparison is run, so the steps depend on just these
    // blocks, the marks and the text. The marks have to be set before the script is built, because
    // it works out its steps from them.
    f.result.blocks = c.blocks;
    const DiffScript script(f.result, f.file1, f.file2);
    EXPECT_EQ(script.Edits(), c.edits);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, DiffScriptSteps,
    ::testing::Values(ScriptCase{"Comment lines before the first block, in no block, pair up",
                                 "#a\n#b\nx",
                                 "#c\nx",
                                 "CC",
                                 "C",
                                 {Block(BlockKind::Matched, {2, 2}, {1, 1})},
                                 {Keep(0, 0), Del(1, false), Keep(2, 1)}},
                      ScriptCase{"equal Comment lines at the end of a gap pair with each other",
                                 "x\n#a\n#b\ny",
                                 "x\n#b\ny",
                                 "-CC",
                                 "-C",
                                 {Block(BlockKind::Matched, {0, 3}, {0, 2})},
                                 {Keep(0, 0), Del(1, false), Keep(2, 1), Keep(3, 2)}},
                      ScriptCase{
                          "a differing block deletes, then inserts, its Comment lines not counting",
                          "x\na\n#c\ny",
                          "x\nb\ny",
                          "--C",
                          "",
                          {Block(BlockKind::Matched, {0, 0}, {0, 0}),
                           Block(BlockKind::Differing, {1, 2}, {1, 1}),
                           Block(BlockKind::Matched, {3, 3}, {2, 2})},
                          {Keep(0, 0), Del(1), Del(2, false), Ins(1), Keep(3, 2)}},
                      ScriptCase{"a leftover of Comment lines only does not count",
                                 "x\n#c\n",
                                 "x\n",
                                 "-C",
                                 "",
                                 {Block(BlockKind::Matched, {0, 0}, {0, 0}),
                                  Block(BlockKind::Leftover, {1, 2}, kNone)},
                                 {Keep(0, 0), Del(1, false)}},
                      ScriptCase{"a kept pair of which one line has no line feed is a change",
                                 "a\nb\n",
                                 "a\nb",
                                 "",
                                 "",
                                 {Block(BlockKind::Matched, {0, 1}, {0, 1}),
                                  Block(BlockKind::Leftover, {2, 2}, kNone)},
                                 {Keep(0, 0), Del(1), Ins(1)}}),
    CaseName{});

// Any result of a real run, whatever the settings: every line of both files is in exactly one
// step, both files in order; with the default comparison kept lines are equal.
TEST(DiffScriptSteps, HoldEveryLineOnceInOrderForRandomPairsAndSettings) {
    // The fixed seed repeats the same pairs on each run of one build. Another compiler or standard
    // library may draw others, as the distribution's algorithm and the order in which operands and
    // arguments are evaluated are left open.
    std::mt19937 random(17);
    // Gives 0 to n - 1, so n must be at least 1.
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // The words are chosen to meet the settings below: empty and blank ones, one with a tab, and
    // two that differ only after their third character.
    const char* words[] = {"a", "b", "// c", "", "  ", "\td", "abcdef", "abcxyz", "{", "}"};
    auto text = [&] {
        std::string t;
        // Up to 30 words, about a quarter of them without a line feed. Such a word runs into the
        // next, as "a" and "b\n" give the line "ab", and at the end it leaves the file without a
        // final line feed.
        const int lines = 1 + below(30);
        for (int k = 0; k < lines; ++k)
            t += std::string(words[below(10)]) + (below(4) == 0 ? "" : "\n");
        return t;
    };
    for (int n = 0; n < 400; ++n) {
        ReportFixture f(text(), text());
        OptionClass options;
        // Each of the five settings gets 80 of the 400 pairs. The pair number in a failure tells
        // which: pair 13 ran with setting 3, as 13 % 5 = 3. Setting 0 changes nothing but
        // LookAhead.
        const int settings = n % 5;
        options.LookAhead = static_cast<std::int16_t>(1 + below(8));
        if (settings == 1) {
            options.Specific[4] = options.Specific[6] = 1;
        } else if (settings == 2) {
            options.IgnoreBlankLines = 1;
        } else if (settings == 3) {
            options.RestrictColumns = 1;
            options.StartColumn = 0;
            options.EndColumn = 2;
        } else if (settings == 4) {
            options.ExpandTabs = 1;
        }
        f.Match(options);
        const DiffScript script(f.result, f.file1, f.file2);
        // The line each file must give next. A Keep moves both on, a Delete only the first and an
        // Insert only the second, so a skipped, repeated or misplaced line fails at once.
        int next1 = 0, next2 = 0;
        bool counts = false;
        for (const DiffEdit& e : script.Edits()) {
            if (e.kind != DiffEditKind::Insert) {
                ASSERT_EQ(e.line1, next1++) << "pair " << n;
            }
            if (e.kind != DiffEditKind::Delete) {
                ASSERT_EQ(e.line2, next2++) << "pair " << n;
            }
            counts = counts || e.counts;
            // Other settings may treat lines with different text as equal, so kept text is
            // compared for setting 0 only.
            if (settings == 0 && e.kind == DiffEditKind::Keep) {
                std::string a, b;
                script.File(0).AppendText(e.line1, a);
                script.File(1).AppendText(e.line2, b);
                ASSERT_EQ(a, b) << "pair " << n;
            }
        }
        // The loop can't notice lines missing at the end; comparing the counts with the files'
        // lengths does.
        ASSERT_EQ(next1, script.File(0).LineCount()) << "pair " << n;
        ASSERT_EQ(next2, script.File(1).LineCount()) << "pair " << n;
        // HasChanges must be true exactly when at least one step counts, so a script with only
        // uncounted deletions and insertions has no changes.
        ASSERT_EQ(script.HasChanges(), counts) << "pair " << n;
    }
}

}  // namespace
}  // namespace quelt::test
