// The engine's match run (comparison keys and the hash-indexed look-ahead) against the plain
// run that tries every candidate pair in turn with LinesEqual: same statuses, display lists,
// summary and outcome on thousands of random small pairs under random settings.

#include <gtest/gtest.h>

#include <random>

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

// Texts that are equal or not depending on the settings: tabs against blanks, columns,
// case, comment markers, blank lines.
const std::vector<std::string> kTexts = {
    "a",         "b",        "c",       "a ",         "\ta",
    "        a", " \ta",     "A",       "",           " ",
    "\t",        "// x",     "/* y",    "z */",       "ab\tc",
    "ab      c", "ab  c",    "xa",      "0123456789", "0123x56789",
    "01",        "{",        "}",       "\t\tb",      "                b",
    "    \tb",   "ab\tcdef", "abcd",    "REM x",      "rem",
    "; ini",     "' basic",  "(* p",    "q *)",       "(*)",
    "{ open",    "end }",    "END",     "end",        "  END",
    "END ",      "#if",      "  #if x", "##",
};

struct RandomPair {
    std::vector<std::string> lines1, lines2;
};

// Gives two non-empty lists drawn from one small pool. In about a third of the pairs the second
// list is independent of the first; otherwise it is an edited copy, which can grow to twice
// maxLines if each line gets another put before it.
RandomPair MakePair(std::mt19937_64& rng, int maxLines) {
    // Both bounds are inclusive, so the upper one is the last valid index.
    std::uniform_int_distribution<int> text(0, static_cast<int>(kTexts.size()) - 1);
    std::uniform_int_distribution<int> length(1, maxLines);
    RandomPair pair;
    int n1 = length(rng);
    // A small alphabet per pair makes equal lines, and so resynchronisations, frequent.
    int alphabet = 2 + static_cast<int>(rng() % 8);
    std::vector<std::string> pool;
    for (int i = 0; i < alphabet; ++i) {
        // Drawn with replacement, so the 2 to 9 entries may repeat a text and leave fewer distinct
        // lines.
        pool.push_back(kTexts[static_cast<std::size_t>(text(rng))]);
    }
    for (int i = 0; i < n1; ++i) {
        pair.lines1.push_back(pool[rng() % pool.size()]);
    }
    if (rng() % 3 == 0) {
        int n2 = length(rng);
        for (int i = 0; i < n2; ++i) {
            pair.lines2.push_back(pool[rng() % pool.size()]);
        }
    } else {
        // An edited copy: changes, insertions and deletions.
        for (const std::string& line : pair.lines1) {
            // Of eight values one deletes, one changes, one inserts and five keep the line. A
            // changed line may draw its own text again and stay the same.
            switch (rng() % 8) {
                case 0:
                    break;  // deleted
                case 1:
                    pair.lines2.push_back(pool[rng() % pool.size()]);
                    break;  // changed
                case 2:
                    pair.lines2.push_back(pool[rng() % pool.size()]);
                    pair.lines2.push_back(line);
                    break;  // inserted before
                default:
                    pair.lines2.push_back(line);
            }
        }
        // Deletion can remove everything, for instance when the only line of a one-line list draws
        // 0. One line is put back so that neither list is empty.
        if (pair.lines2.empty()) {
            pair.lines2.push_back(pool[0]);
        }
    }
    return pair;
}

// The draws come from the generator shared by the whole test, so adding, removing or reordering
// one changes the pairs and settings of later rounds.
void RandomSettings(std::mt19937_64& rng, OptionClass& o) {
    o.ExpandTabs = rng() % 2;
    o.RestrictColumns = rng() % 3 == 0;
    o.StartColumn = static_cast<std::uint16_t>(rng() % 6);
    // The end lies 0 to 7 above the start. The draw below may replace it with 0 to 5, so a start
    // of 5 can meet an end of 0.
    o.EndColumn = static_cast<std::uint16_t>(o.StartColumn + rng() % 8);
    if (rng() % 10 == 0) {
        o.EndColumn = static_cast<std::uint16_t>(rng() % 6);  // even below StartColumn
    }
    // Zero and a negative size are drawn as well, so both runs have to agree on those too.
    static const std::int16_t kTabSizes[] = {8, 4, 1, 3, 0, -2};
    o.TabSize = kTabSizes[rng() % 6];
    static const std::int16_t kLookAheads[] = {100, 0, 1, 2, 3, 5, 8, -1, 12};
    o.LookAhead = kLookAheads[rng() % 9];
    // Replaces either earlier value with an end far beyond the longest text in kTexts.
    if (rng() % 8 == 0) {
        o.EndColumn = 255;
    }
    o.IgnoreBlankLines = rng() % 3 == 0;
    o.Comments = rng() % 4 != 0;
    for (Flag& style : o.Specific) {
        style = rng() % 4 == 0;
    }
    // User strings: whole line or leading, case respected or not, some unused or empty.
    static const char* const kCustomValues[] = {"END", "end", "#", "#if", "", "x", "END "};
    for (int n = 0; n < OptionClass::kCustomCount; ++n) {
        o.Use[n] = rng() % 3 == 0;
        o.Value[n] = kCustomValues[rng() % 7];
        o.Caseignore[n] = rng() % 2;
        o.LeadingSubstring[n] = rng() % 2;
    }
    // Comes after the loop, so that it sees the final entries.
    o.SyncCustomStrings();
    o.ShortSummary = rng() % 2;
}

struct Side {
    // Declared before store because members are built in this order and the store's constructor
    // takes the owner.
    FakeOwner owner;
    LineStore store;
    explicit Side(const std::string& name) : store(name, owner) {}
};

// Fills a store in memory; its file does not exist, so the run uses the lines as they are.
void Fill(LineStore& store, const std::vector<std::string>& texts) {
    for (const std::string& t : texts) {
        store.AppendLine(t);
    }
    store.lastIndex = store.LineCount() - 1;
    // Two zeroed slots per line, so 18 lines give 36; displayCount tells how many of them are in
    // use.
    store.displayList.assign(texts.size() * 2, 0);
}

// Copies the first displayCount entries; the slots behind them are left out of the comparison.
std::vector<int> Display(const LineStore& s) {
    return std::vector<int>(s.displayList.begin(), s.displayList.begin() + s.displayCount);
}

std::string Statuses(const LineStore& s) {
    std::string out;
    for (const matchline& l : s.lines) {
        // One digit per line, which holds while the status values stay below 10.
        out += static_cast<char>('0' + static_cast<int>(l.status));
    }
    return out;
}

TEST(FastSearch, AgreesWithThePlainSearchOnRandomPairs) {
    // The fixed seed repeats the same rounds on each run. To replay a failing round, the earlier
    // ones must be drawn first, as the generator carries on from round to round.
    std::mt19937_64 rng(20261222);
    constexpr int kPairs = 4000;
    for (int round = 0; round < kPairs; ++round) {
        // Every tenth round may have up to 120 lines in the first list, more than 100, the largest
        // look-ahead value drawn; the short rounds stay below it.
        RandomPair pair = MakePair(rng, round % 10 == 0 ? 120 : 18);
        OptionClass options;
        RandomSettings(rng, options);
        // Classification sometimes ran with other column settings: the run must not depend on it.
        OptionClass classifyWith = options;
        if (rng() % 4 == 0) {
            // Flips the column restriction for classification alone, so the statuses may come from
            // another region than the one the run compares.
            classifyWith.RestrictColumns = !options.RestrictColumns;
        }

        // Both runs get stores with the same names, so a name cannot cause a difference in what is
        // compared.
        Side fast1("/nonexistent/quelt/one"), fast2("/nonexistent/quelt/two");
        Side plain1("/nonexistent/quelt/one"), plain2("/nonexistent/quelt/two");
        Fill(fast1.store, pair.lines1);
        Fill(fast2.store, pair.lines2);
        ClassifyComments(fast1.store, classifyWith);
        ClassifyComments(fast2.store, classifyWith);
        // Marks by hand and statuses left over from an earlier run.
        for (LineStore* s : {&fast1.store, &fast2.store}) {
            for (matchline& l : s->lines) {
                if (rng() % 10 == 0) {
                    // Gives a value from 0 to 3 whatever the line's text, so the run also meets
                    // statuses that classification would not have given.
                    l.status = static_cast<LineStatus>(rng() % 4);
                }
            }
        }
        // Copied after classifying and marking and before either run, so that both start from the
        // same statuses. Marking the plain stores in a loop of their own would take other random
        // draws and make them differ.
        plain1.store.lines = fast1.store.lines;
        plain2.store.lines = fast2.store.lines;
        // The last index and the display list are kept outside the lines vector and have to be
        // copied as well.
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

        // Names the round in a failure message. The assertions below end the test at the first
        // difference, so later rounds do not run after one.
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(fastOutcome, plainOutcome);
        ASSERT_EQ(Statuses(fast1.store), Statuses(plain1.store));
        ASSERT_EQ(Statuses(fast2.store), Statuses(plain2.store));
        ASSERT_EQ(Display(fast1.store), Display(plain1.store));
        ASSERT_EQ(Display(fast2.store), Display(plain2.store));
        ASSERT_EQ(fastResult.blocks, plainResult.blocks);
        ASSERT_EQ(fastHost.summary.lines, plainHost.summary.lines);
    }
}

TEST(FastSearch, ComparerAgreesWithLinesEqualOnEveryPairUnderEverySetting) {
    // Every text against every text, each side twice, under each combination of the settings
    // LinesEqual reads. Equal lines must also share a key, or the look-ahead index would never
    // offer the pair.
    Side one("/nonexistent/one"), two("/nonexistent/two");
    for (Side* side : {&one, &two}) {
        Fill(side->store, kTexts);
        ClassifyComments(side->store, OptionClass());
        // Appends a copy of each line, status included, behind the first set. The bound is the
        // size of kTexts because LineCount grows with each push.
        for (std::size_t t = 0; t < kTexts.size(); ++t) {
            matchline stale = side->store.Line(static_cast<int>(t));
            // Keeps the number equal to the one-based position: with 44 texts the first copy gets
            // 45.
            stale.number = side->store.LineCount() + 1;
            side->store.lines.push_back(stale);
        }
        // Fill set this to 43 for the first set; raised to 87 it takes in the copies, which the
        // loops below would otherwise miss.
        side->store.lastIndex = side->store.LineCount() - 1;
    }
    struct Columns {
        int start, end;
    };
    // Ranges from a wide region down to a single start and end, {0, 0}, and includes one whose end
    // lies before its start, {5, 2}.
    const Columns kColumns[] = {{0, 255}, {0, 0}, {1, 3}, {2, 9}, {4, 7}, {8, 9}, {5, 2}};
    int settings = 0;
    for (int expand = 0; expand < 2; ++expand) {
        for (int restrict = 0; restrict < 2; ++restrict) {
            for (std::int16_t tabSize : {8, 4, 1, 3, 0, -2}) {
                for (const Columns& columns : kColumns) {
                    OptionClass o;
                    o.ExpandTabs = static_cast<Flag>(expand);
                    o.RestrictColumns = static_cast<Flag>(restrict);
                    o.TabSize = tabSize;
                    o.StartColumn = static_cast<std::uint16_t>(columns.start);
                    o.EndColumn = static_cast<std::uint16_t>(columns.end);
                    // Built anew for each combination and then asked about 88 by 88 line pairs, so
                    // anything it carries from one call to the next is tested too.
                    LineComparer comparer(one.store, two.store, o);
                    ++settings;
                    for (int i = 0; i <= one.store.lastIndex; ++i) {
                        for (int j = 0; j <= two.store.lastIndex; ++j) {
                            bool plain = LinesEqual(one.store.Line(i), two.store.Line(j), o);
                            if (comparer.Equal(i, j) != plain) {
                                // FAIL returns from the test, so the first wrong pair is the one
                                // reported and the count at the end is not reached.
                                FAIL() << "expand " << expand << " restrict " << restrict << " tab "
                                       << tabSize << " columns " << columns.start << "-"
                                       << columns.end << ": \"" << one.store.Line(i).text()
                                       << "\" / \"" << two.store.Line(j).text() << "\" should be "
                                       << (plain ? "equal" : "unequal");
                            }
                            // The rule runs one way: unequal lines may share a key, since Equal
                            // still tells them apart, but equal lines without one would be missed.
                            if (plain) {
                                std::uint64_t k1 = 0, k2 = 0;
                                bool sameText = comparer.TextHash(0, i) == comparer.TextHash(1, j);
                                // The first argument is the side, 0 or 1. When either call returns
                                // false the chain ends before k1 and k2 are compared, as two
                                // untouched zeros would look like a shared key.
                                bool sameSecond = comparer.SecondKey(0, i, k1) &&
                                                  comparer.SecondKey(1, j, k2) && k1 == k2;
                                ASSERT_TRUE(sameText || sameSecond)
                                    << "no shared key: \"" << one.store.Line(i).text() << "\" / \""
                                    << two.store.Line(j).text() << "\"";
                            }
                        }
                    }
                }
            }
        }
    }
    // Two expand values, two restrict values, six tab sizes and seven regions make 168, which
    // shows that no loop was cut short.
    EXPECT_EQ(settings, 2 * 2 * 6 * 7);
}

TEST(FastSearch, AgreesOnLongWindowsWithManyEqualLines) {
    // Few distinct lines and a long look-ahead: the index holds long runs of equal keys.
    std::mt19937_64 rng(7);
    for (int round = 0; round < 60; ++round) {
        std::vector<std::string> a, b;
        int n = 200 + static_cast<int>(rng() % 400);
        for (int i = 0; i < n; ++i) {
            a.push_back(std::string(1, static_cast<char>('a' + rng() % 3)));
            // The first side draws from a to c and this one from b to d, so b and c can match
            // while a and d never have a partner.
            b.push_back(std::string(1, static_cast<char>('a' + 1 + rng() % 3)));
        }
        OptionClass options;
        // Either -1 or 50, against lists of 200 to 599 lines.
        options.LookAhead = static_cast<std::int16_t>(rng() % 2 ? -1 : 50);
        options.ShortSummary = 1;
        // The stores are filled from the same two lists and nothing is classified or marked, so
        // both runs start alike without copying.
        Side f1("/nonexistent/a"), f2("/nonexistent/b"), p1("/nonexistent/a"), p2("/nonexistent/b");
        Fill(f1.store, a);
        Fill(f2.store, b);
        Fill(p1.store, a);
        Fill(p2.store, b);
        bool d1 = false, d2 = false;
        MatchResult r1, r2;
        FakeHost h1, h2;
        // Each run has its own stores, flag, result and host, so the order in which the macro's
        // two arguments are evaluated does not matter.
        ASSERT_EQ(RunMatch(f1.store, f2.store, options, d1, r1, h1),
                  testing::PlainRunMatch(p1.store, p2.store, options, d2, r2, h2));
        ASSERT_EQ(r1.blocks, r2.blocks) << "round " << round;
        ASSERT_EQ(h1.summary.lines, h2.summary.lines) << "round " << round;
        ASSERT_EQ(Statuses(f1.store), Statuses(p1.store));
        ASSERT_EQ(Statuses(f2.store), Statuses(p2.store));
    }
}

}  // namespace
}  // namespace quelt
