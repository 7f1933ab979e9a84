// Tab expansion with large tab sizes: a line of tabs at TabSize 32767 expands to megabytes,
// so the comparer's keys and LinesEqual must decide without writing the expansion out. Each
// answer is checked against both, and against a plain expand-and-compare where that is small.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/comment_classifier.h"
#include "engine/line_comparer.h"
#include "engine/line_equivalence.h"
#include "engine/line_store.h"
#include "engine/match_run.h"
#include "engine_fakes.h"
#include "plain_match.h"
#include "settings/option_class.h"

namespace quelt {
namespace {

using testing::FakeHost;
using testing::FakeOwner;

std::string Tabs(int n) { return std::string(static_cast<std::size_t>(n), '\t'); }
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The store's constructor receives the owner, and members are built in declaration order and
// destroyed in reverse, so owner must stay declared before store.
struct Side {
    FakeOwner owner;
    LineStore store;
    Side() : store("/nonexistent/quelt/tabs", owner) {}
};

// Lines as a file of these texts gives them.
void Fill(LineStore& store, const std::vector<std::string>& texts) {
    for (const std::string& t : texts) {
        store.AppendLine(t);
    }
    // An empty list gives lastIndex -1, so loops that run up to and including lastIndex do
    // nothing. The index has to be set here, after the appends, because it is taken from the line
    // count.
    store.lastIndex = store.LineCount() - 1;
    // Two zeroed entries are laid out per line of this store.
    store.displayList.assign(texts.size() * 2, 0);
}

// TabSize as the settings record holds it: the low 16 bits, signed.
std::int16_t StoredTabSize(int value) {
    // The unsigned step drops everything above the low 16 bits and the signed step then reads bit
    // 15 as the sign. So 32767 stays as it is, 32768 becomes -32768, 65535 becomes -1 and 65536
    // becomes 0; the last three are the non-positive sizes that the tests expect to act as 8.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

// Checks one pair both ways round through LinesEqual and the comparer; equal lines must also
// share a key, or the look-ahead would never offer them.
void ExpectAnswer(const std::string& text1, const std::string& text2, const OptionClass& options,
                  bool equal) {
    Side one, two;
    Fill(one.store, {text1, text2});
    // The second store holds the pair in reverse order, so index 0 on both sides compares text1
    // with text2 and index 1 compares text2 with text1. One pair of stores thus covers both
    // directions, and an answer that depends on which file a line is in shows up.
    Fill(two.store, {text2, text1});
    EXPECT_EQ(LinesEqual(one.store.Line(0), two.store.Line(0), options), equal) << "LinesEqual";
    EXPECT_EQ(LinesEqual(one.store.Line(1), two.store.Line(1), options), equal)
        << "LinesEqual swapped";
    LineComparer comparer(one.store, two.store, options);
    EXPECT_EQ(comparer.Equal(0, 0), equal) << "comparer";
    EXPECT_EQ(comparer.Equal(1, 1), equal) << "comparer swapped";
    // Keys are checked only for equal pairs, since nothing here requires unequal lines to have
    // different keys. The first argument of TextHash and SecondKey picks the file, the second the
    // line.
    if (equal) {
        std::uint64_t k1 = 0, k2 = 0;
        bool sameText = comparer.TextHash(0, 0) == comparer.TextHash(1, 0);
        // SecondKey can return false, so k1 and k2 are compared only once both calls have
        // succeeded; otherwise two untouched zeros would pass as a shared key. Either kind of key
        // is enough on its own.
        bool sameSecond = comparer.SecondKey(0, 0, k1) && comparer.SecondKey(1, 0, k2) && k1 == k2;
        EXPECT_TRUE(sameText || sameSecond) << "no shared key";
    }
}

// One row of the table. Columns count from 0 in the expanded text and endColumn is included in the
// region; both matter only when restrictColumns is set.
struct TabCase {
    const char* name;
    std::string text1;
    std::string text2;
    bool expandTabs;
    bool restrictColumns;
    int startColumn;
    int endColumn;
    int tabSize;  // as written to the settings, before the low 16 bits are kept
    bool equal;
};

// GoogleTest finds this through the namespace of TabCase, so it must stay beside the struct.
// Failures then print the row's name instead of a dump of strings with hundreds of tabs.
void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

class LargeTabSizes : public ::testing::TestWithParam<TabCase> {};

TEST_P(LargeTabSizes, DecideAsTheExpandedTextsDo) {
    const TabCase& c = GetParam();
    OptionClass options;
    options.ExpandTabs = c.expandTabs;
    options.RestrictColumns = c.restrictColumns;
    // The far regions in the table go up to column 65535, the largest value that this cast leaves
    // unchanged.
    options.StartColumn = static_cast<std::uint16_t>(c.startColumn);
    options.EndColumn = static_cast<std::uint16_t>(c.endColumn);
    options.TabSize = StoredTabSize(c.tabSize);
    ExpectAnswer(c.text1, c.text2, options, c.equal);
}

constexpr bool kTabs = true, kNoTabs = false, kCols = true, kNoCols = false;

// Rows sit on the edge of a tab stop or region. In "a\tb" at 32767 the tab fills columns 1 to
// 32766, so region 0 to 255 sees "a" and 255 blanks: a "c" after 255 blanks is at column 256 and
// goes unseen, while after 254 blanks it is at 255 and counts. Two tabs end at column 65534, so
// region 65534 to 65535 sees only "ab" of "abcd". A lone tab is exactly 32767 wide, so it reaches
// start column 32767 with an empty region, which still counts as equal.
INSTANTIATE_TEST_SUITE_P(
    Rows, LargeTabSizes,
    ::testing::Values(
        TabCase{"BlankThenTabIsOneTab32767", " \tx", "\tx", kTabs, kNoCols, 0, 255, 32767, true},
        TabCase{"TabBlankTabIsTwoTabs32767", "\t\tx", "\t \tx", kTabs, kNoCols, 0, 255, 32767,
                true},
        TabCase{"FullLineOfTabsAgainstBlankAndTabs32767", Tabs(252) + "x", " " + Tabs(252) + "x",
                kTabs, kNoCols, 0, 255, 32767, true},
        TabCase{"OneTabFewerIsUnequal32767", Tabs(252) + "x", Tabs(251) + "x", kTabs, kNoCols, 0,
                255, 32767, false},
        TabCase{"BlankAfterTheTabsIsUnequal32767", Tabs(252) + "x", Tabs(252) + " x", kTabs,
                kNoCols, 0, 255, 32767, false},
        TabCase{"TabsBetweenWords32767", "a" + Tabs(126) + "b" + Tabs(126) + "c",
                "a " + Tabs(126) + "b  " + Tabs(126) + "c", kTabs, kNoCols, 0, 255, 32767, true},
        TabCase{"LastWordDiffers32767", "k" + Tabs(200) + "x", "k" + Tabs(200) + "y", kTabs,
                kNoCols, 0, 255, 32767, false},
        TabCase{"OnlyTabsAgainstTabBlankTabs32767", Tabs(253), "\t " + Tabs(252), kTabs, kNoCols, 0,
                255, 32767, true},
        TabCase{"OnlyTabsAgainstBlankFirstFailsTheQuickCheck32767", Tabs(254), " " + Tabs(253),
                kTabs, kNoCols, 0, 255, 32767, false},
        TabCase{"OnlyTabsOneShort32767", Tabs(254), Tabs(253) + " ", kTabs, kNoCols, 0, 255, 32767,
                false},
        TabCase{"NotExpandedBlankThenTab32767", " \tx", "\tx", kNoTabs, kNoCols, 0, 255, 32767,
                false},
        TabCase{"TabSize32766", "a \t\tx", "a\t\tx", kTabs, kNoCols, 0, 255, 32766, true},
        TabCase{"TabSize65535ExpandsAsEight", "a\tb", "a" + Blanks(7) + "b", kTabs, kNoCols, 0, 255,
                65535, true},
        TabCase{"TabSize65535TwoTabsAreSixteen", "\t\tx", Blanks(16) + "x", kTabs, kNoCols, 0, 255,
                65535, true},
        TabCase{"TabSize65535NotFifteen", "\t\tx", Blanks(15) + "x", kTabs, kNoCols, 0, 255, 65535,
                false},
        TabCase{"TabSize32768ExpandsAsEight", Tabs(253) + "x", Blanks(8) + Tabs(252) + "x", kTabs,
                kNoCols, 0, 255, 32768, true},
        TabCase{"TabSize65536ExpandsAsEight", "\tx", Blanks(8) + "x", kTabs, kNoCols, 0, 255, 65536,
                true},
        TabCase{"RegionOfATab32767", "a\tb", "a" + Blanks(255) + "c", kTabs, kCols, 0, 255, 32767,
                true},
        TabCase{"RegionReachesTheWordBeforeTheTab32767", "a\tb", "a" + Blanks(254) + "c", kTabs,
                kCols, 0, 255, 32767, false},
        TabCase{"RegionInsideTabs32767", Tabs(254), " " + Tabs(200) + "x", kTabs, kCols, 8, 16,
                32767, true},
        TabCase{"RegionInsideTabsAgainstLetters32767", Tabs(254), Blanks(8) + "x" + Tabs(200),
                kTabs, kCols, 8, 16, 32767, false},
        TabCase{"RegionFarPastTheFirstTab32767", "\tabcd", "x\tabcd", kTabs, kCols, 32767, 32770,
                32767, true},
        TabCase{"RegionFarPastTheFirstTabDiffers32767", "\tabcd", "x\tabcX", kTabs, kCols, 32767,
                32770, 32767, false},
        TabCase{"RegionAfterTwoTabs32767", Tabs(2) + "abcd", "  " + Tabs(2) + "abXd", kTabs, kCols,
                65534, 65535, 32767, true},
        TabCase{"RegionAfterTwoTabsDiffers32767", Tabs(2) + "abcd", "  " + Tabs(2) + "aXcd", kTabs,
                kCols, 65534, 65535, 32767, false},
        TabCase{"ATabReachesAFarStartColumn32767", "\t", " \t", kTabs, kCols, 32767, 32767, 32767,
                true},
        TabCase{"ALetterDoesNotReachIt32767", "\t", "a", kTabs, kCols, 200, 255, 32767, false},
        TabCase{"UnexpandedTabsAreOneColumnEach32767", Tabs(10) + "ab", Blanks(10) + "ab", kNoTabs,
                kCols, 10, 20, 32767, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TabExpansionKeys, ATabEqualsExactlyItsBlanksAtEveryTabSize) {
    // Every run length from 1 to 300 blanks, once from a tab and once written out, with and
    // without a word in front: the tab's run is equal to its own count of blanks and to no
    // other, however long runs are kept.
    for (int size = 1; size <= 300; ++size) {
        OptionClass options;
        options.ExpandTabs = 1;
        options.TabSize = static_cast<std::int16_t>(size);
        SCOPED_TRACE("tab size " + std::to_string(size));
        ExpectAnswer("\tx", Blanks(size) + "x", options, true);
        ExpectAnswer("\tx", Blanks(size + 1) + "x", options, false);
        // After one letter the tab fills size - 1 columns, for example 7 at size 8. At size 1
        // column 1 is already a stop, so the tab still fills one column, and the formula's 0 would
        // be wrong. The next check has the same exception: size - 1 plus size gives 2 * size - 1,
        // but at size 1 two tabs are 2 blanks.
        ExpectAnswer("a\tx", "a" + Blanks(size == 1 ? 1 : size - 1) + "x", options, true);
        ExpectAnswer("a\t\tx", "a" + Blanks(size == 1 ? 2 : 2 * size - 1) + "x", options, true);
        // Size 1 has to be left out because there "a\tx" really does equal "a", one blank and "x",
        // so the second check below would fail.
        if (size > 1) {
            ExpectAnswer("\tx", Blanks(size - 1) + "x", options, false);
            ExpectAnswer("a\tx", "a" + Blanks(size) + "x", options, false);
        }
    }
}

// The rules written out plainly: expand, then compare or cut the region.
std::string PlainExpand(const std::string& text, int tabSize) {
    std::string out;
    for (char c : text) {
        if (c == '\t') {
            // The length of out is the current column, so the tab fills up to the next multiple of
            // tabSize. With size 8, a tab at column 2 adds 6 blanks and one at column 8 adds a
            // full 8. tabSize must be positive, as it is used as a divisor; callers replace a
            // stored size of 0 or less by 8.
            out.append(
                static_cast<std::size_t>(tabSize) - out.size() % static_cast<std::size_t>(tabSize),
                ' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// x and y: the texts of a and b, expanded when ExpandTabs is on.
bool PlainEqual(const matchline& a, const matchline& b, const std::string& x, const std::string& y,
                const OptionClass& o) {
    // Identical raw texts are equal before any option is looked at. With a region starting at
    // column 60, "a" equals "a" here, yet "a" and "b" are unequal further down because neither
    // reaches the region.
    if (a.text() == b.text()) {
        return true;
    }
    if (!o.ExpandTabs && !o.RestrictColumns) {
        return false;
    }
    if (!o.RestrictColumns) {
        auto size1 = static_cast<int>(a.text().size());
        auto size2 = static_cast<int>(b.text().size());
        const auto indent1 = static_cast<int>(LineIndent(a.text()));
        const auto indent2 = static_cast<int>(LineIndent(b.text()));
        // This test reads the raw texts, not the expansions, so it can reject lines that expand
        // alike. At tab size 1, "\t" and " " both become one blank but are unequal: an indent of 0
        // compares tab with blank, and an indent of 1 is the end of the text. The size tests come
        // first so that an empty line is never indexed.
        if (indent1 >= size1 || indent2 >= size2 || a.text()[indent1] != b.text()[indent2]) {
            return false;
        }
    }
    if (!o.RestrictColumns) {
        return x == y;
    }
    std::size_t start = o.StartColumn;
    // A line exactly as long as start passes, with an empty region; only a shorter one fails.
    if (x.size() < start || y.size() < start) {
        return false;
    }
    // The end column is included, hence the added 1: columns 3 to 9 are 7 characters. An end
    // before the start gives an empty region, so any two lines that reach the start are equal.
    // substr cuts the count off at the end of the text, so a shorter line contributes only what it
    // has.
    std::size_t count = o.EndColumn >= o.StartColumn ? o.EndColumn - o.StartColumn + 1u : 0u;
    return x.substr(start, count) == y.substr(start, count);
}

// Short lines of words, blank runs up to twice the longest kept as blanks, and tabs.
std::string RandomLine(std::mt19937_64& rng) {
    std::string line;
    // Zero pieces gives an empty line, so that case is covered too. At most four pieces of three
    // tabs each come out, 12 tabs in all, which keeps the plain expansion below 400,000 characters
    // even at tab size 32767.
    int pieces = static_cast<int>(rng() % 5);
    for (int p = 0; p < pieces; ++p) {
        switch (rng() % 4) {
            case 0:
                // Just two letters are used, so that independently drawn lines agree often enough
                // to matter.
                line += static_cast<char>('a' + rng() % 2);
                break;
            case 1:
                line += Blanks(static_cast<int>(rng() % 4));
                break;
            case 2:
                // Gives runs of 56 to 135 blanks, which fall on both sides of the tab sizes 63 to
                // 66, 100 and 129 used below.
                line += Blanks(static_cast<int>(56 + rng() % 80));
                break;
            default:
                line += Tabs(1 + static_cast<int>(rng() % 3));
                break;
        }
    }
    return line;
}

TEST(TabExpansionKeys, AgreeWithThePlainExpansionOnRandomLines) {
    // The standard fixes this generator's output for a given seed, and the lines are built with
    // plain remainders rather than library distributions, so the lines are the same on every
    // platform. Adding, removing or reordering a draw changes every line after it.
    std::mt19937_64 rng(32767);
    struct Columns {
        int start, end;
    };
    const Columns kColumns[] = {{0, 255}, {3, 9}, {60, 70}, {64, 200}, {130, 131}};
    int checked = 0;
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> lines1, lines2;
        for (int i = 0; i < 24; ++i) {
            lines1.push_back(RandomLine(rng));
            // Often the same line with its blanks and tabs traded, so that many pairs are equal.
            std::string copy = lines1.back();
            for (char& c : copy) {
                if ((c == ' ' || c == '\t') && rng() % 3 == 0) {
                    c = c == ' ' ? '\t' : ' ';
                }
            }
            lines2.push_back(rng() % 2 ? copy : RandomLine(rng));
        }
        Side one, two;
        Fill(one.store, lines1);
        Fill(two.store, lines2);
        for (int tabSize : {1, 3, 8, 63, 64, 65, 66, 100, 129, 1000, 32767, 65535}) {
            const std::int16_t stored = StoredTabSize(tabSize);
            std::vector<std::string> expanded1, expanded2;
            for (const std::string& t : lines1) {
                // 65535 is stored as -1 and so expands as 8 here. The texts are expanded once per
                // tab size, outside the option loops, because the expansion depends on nothing
                // else.
                expanded1.push_back(PlainExpand(t, stored > 0 ? stored : 8));
            }
            for (const std::string& t : lines2) {
                expanded2.push_back(PlainExpand(t, stored > 0 ? stored : 8));
            }
            // Bit 0 is ExpandTabs and bit 1 is RestrictColumns. Starting at 1 leaves out the case
            // with both off, where only the raw texts count.
            for (int flags = 1; flags < 4; ++flags) {
                for (const Columns& columns : kColumns) {
                    OptionClass o;
                    o.ExpandTabs = static_cast<Flag>(flags & 1);
                    o.RestrictColumns = static_cast<Flag>(flags >> 1);
                    o.TabSize = stored;
                    o.StartColumn = static_cast<std::uint16_t>(columns.start);
                    o.EndColumn = static_cast<std::uint16_t>(columns.end);
                    LineComparer comparer(one.store, two.store, o);
                    for (int i = 0; i <= one.store.lastIndex; ++i) {
                        for (int j = 0; j <= two.store.lastIndex; ++j) {
                            const matchline& a = one.store.Line(i);
                            const matchline& b = two.store.Line(j);
                            const auto u = static_cast<std::size_t>(i);
                            const auto v = static_cast<std::size_t>(j);
                            // With ExpandTabs off the raw texts take the place of the expansions,
                            // so each tab is one column wide in the region.
                            bool plain = o.ExpandTabs
                                             ? PlainEqual(a, b, expanded1[u], expanded2[v], o)
                                             : PlainEqual(a, b, std::string(a.text()),
                                                          std::string(b.text()), o);
                            ++checked;
                            // ASSERT ends the test at the first disagreement, since one wrong rule
                            // could otherwise report a great many pairs.
                            ASSERT_EQ(LinesEqual(a, b, o), plain)
                                << "LinesEqual, tab " << tabSize << " flags " << flags << ": \""
                                << a.text() << "\" / \"" << b.text() << "\"";
                            ASSERT_EQ(comparer.Equal(i, j), plain)
                                << "comparer, tab " << tabSize << " flags " << flags << ": \""
                                << a.text() << "\" / \"" << b.text() << "\"";
                            if (plain) {
                                std::uint64_t k1 = 0, k2 = 0;
                                ASSERT_TRUE(comparer.TextHash(0, i) == comparer.TextHash(1, j) ||
                                            (comparer.SecondKey(0, i, k1) &&
                                             comparer.SecondKey(1, j, k2) && k1 == k2))
                                    << "no shared key: \"" << a.text() << "\" / \"" << b.text()
                                    << "\"";
                            }
                        }
                    }
                    if (!o.RestrictColumns) {
                        break;  // the columns do not count
                    }
                }
            }
        }
    }
    // For each of 40 rounds there are 24 by 24 pairs and 12 tab sizes. Flags 1 runs one column
    // range, while flags 2 and 3 run five each, making 11 option sets and 3,041,280 checks. A
    // change to the tab sizes, column ranges or line counts has to be carried over here; the test
    // also fails if a loop quietly runs short.
    EXPECT_EQ(checked, 40 * 24 * 24 * 12 * (1 + 2 * 5));
}

TEST(TabExpansionKeys, MatchOfFilesFullOfTabsAtTabSize32767) {
    // Four hundred lines of 200 to 252 tabs and a word, the second file with some lines
    // rewritten to the same expansion and some changed: the match runs through, as the
    // candidate-by-candidate search does.
    std::mt19937_64 rng(400);
    std::vector<std::string> lines1, lines2;
    for (int k = 0; k < 400; ++k) {
        int tabs = 200 + static_cast<int>(rng() % 53);
        // Words repeat every 37 lines, so a line can have several possible partners and the search
        // has to choose among them.
        std::string word = "w" + std::to_string(k % 37);
        lines1.push_back(Tabs(tabs) + word);
        switch (rng() % 4) {
            case 0:
                lines2.push_back(" " + Tabs(tabs - 1) + word);  // one tab fewer: unequal
                break;
            case 1:
                lines2.push_back(" " + Tabs(tabs) + word);  // the blank stays inside a tab
                break;
            default:
                lines2.push_back(lines1.back());
                break;
        }
    }
    OptionClass options;
    options.ExpandTabs = 1;
    options.TabSize = StoredTabSize(32767);
    Side fast1, fast2, plain1, plain2;
    Fill(fast1.store, lines1);
    Fill(fast2.store, lines2);
    ClassifyComments(fast1.store, options);
    ClassifyComments(fast2.store, options);
    // The plain run starts from copies of the classified lines, so both searches see the same
    // input. The copies must be taken before RunMatch, as the statuses compared below are results
    // of the runs.
    plain1.store.lines = fast1.store.lines;
    plain2.store.lines = fast2.store.lines;
    plain1.store.lastIndex = fast1.store.lastIndex;
    plain2.store.lastIndex = fast2.store.lastIndex;
    plain1.store.displayList = fast1.store.displayList;
    plain2.store.displayList = fast2.store.displayList;

    bool fastDone = false, plainDone = false;
    MatchResult fastResult, plainResult;
    FakeHost fastHost, plainHost;
    MatchOutcome fastOutcome =
        RunMatch(fast1.store, fast2.store, options, fastDone, fastResult, fastHost);
    MatchOutcome plainOutcome = testing::PlainRunMatch(plain1.store, plain2.store, options,
                                                       plainDone, plainResult, plainHost);
    EXPECT_EQ(fastOutcome, plainOutcome);
    EXPECT_EQ(fastResult.blocks, plainResult.blocks);
    EXPECT_EQ(fastHost.summary.lines, plainHost.summary.lines);
    int matched = 0;
    for (int k = 0; k < 400; ++k) {
        EXPECT_EQ(fast1.store.Line(k).status, plain1.store.Line(k).status) << "file 1 line " << k;
        EXPECT_EQ(fast2.store.Line(k).status, plain2.store.Line(k).status) << "file 2 line " << k;
        // Only the first file is counted; the second is covered by the line-by-line comparison
        // with the plain run.
        matched += fast1.store.Line(k).status == LineStatus::Matched;
    }
    // At least the lines kept or rewritten to the same expansion pair up.
    EXPECT_GT(matched, 250);
    EXPECT_LT(matched, 400);
}

}  // namespace
}  // namespace quelt
