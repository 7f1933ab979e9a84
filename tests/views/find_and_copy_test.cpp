// Find over a window's lines, the text Copy puts on the clipboard, the lines a file window's
// view shows, and where a found line is scrolled to: plain logic, no window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/byte_text.h"
#include "views/clipboard_text.h"
#include "views/file_rows.h"
#include "views/line_find.h"
#include "views/scroll_into_view.h"

namespace quelt {
namespace {

// An in-memory LineSource that the search and clipboard tests read from. A bad index, negative
// ones included since the cast makes them huge, throws from at(), so code under test that overruns
// fails the test instead of reading stray memory. The views LineText returns point into lines_ and
// are good only while the object lives.
class Lines : public LineSource {
public:
    explicit Lines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    int LineCount() const override { return static_cast<int>(lines_.size()); }
    std::string_view LineText(int index) const override {
        return lines_.at(static_cast<std::size_t>(index));
    }

private:
    std::vector<std::string> lines_;
};

// Line 4 is Latin-1: "caf" and e with acute accent as one byte.
const Lines kLines({"alpha one", "Beta two", "gamma", "beta three", "caf\xE9 noir",
                    "caf\xC3\xA9 au lait", "\tindented beta"});

struct FindCase {
    const char* name;
    const char* text;
    bool matchCase;
    // Index the search sets out from, counted from 0. That line is looked at last, after wrapping.
    // With the seven lines of kLines, -1 stands before the first and 7 after the last.
    int current;
    FindDirection direction;
    int line;  // -1: not found
    bool wrapped;
    // Bytes before the match in the line as stored: in "\tindented beta" the tab, eight letters
    // and a space put "beta" at 10.
    std::size_t offset;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindOverLines : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindOverLines, FindsTheNearestLineInItsDirection) {
    const FindCase& c = GetParam();
    const FindResult found =
        FindLine(kLines, c.current, FindRequest{c.text, c.matchCase}, c.direction);
    EXPECT_EQ(found.line, c.line);
    EXPECT_EQ(found.Found(), c.line >= 0);
    // A miss is judged by its line alone, so the wrapped and offset values in the -1 rows are mere
    // fillers.
    if (c.line >= 0) {
        EXPECT_EQ(found.wrapped, c.wrapped);
        EXPECT_EQ(found.offset, c.offset);
    }
}

constexpr auto F = FindDirection::Forward;
constexpr auto B = FindDirection::Backward;

INSTANTIATE_TEST_SUITE_P(
    Cases, FindOverLines,
    ::testing::Values(
        FindCase{"from before the first line the first line counts", "alpha", false, -1, F, 0,
                 false, 0},
        FindCase{"forward starts after the current line", "beta", false, 1, F, 3, false, 0},
        FindCase{"without match case the ASCII letters fold", "BETA", false, -1, F, 1, false, 0},
        FindCase{"with match case they must agree", "beta", true, -1, F, 3, false, 0},
        FindCase{"with match case a text in no line is not found", "BETA", true, -1, F, -1, false,
                 0},
        FindCase{"a text in no line is not found", "delta", false, 2, F, -1, false, 0},
        FindCase{"past the last match it wraps to the first", "beta", false, 6, F, 1, true, 0},
        FindCase{"wrapping reaches the current line itself last", "gamma", false, 2, F, 2, true, 0},
        FindCase{"the offset is where the text starts", "three", false, -1, F, 3, false, 5},
        FindCase{"a tab counts as one byte", "beta", true, 3, F, 6, false, 10},
        FindCase{"backward starts before the current line", "beta", false, 3, B, 1, false, 0},
        FindCase{"backward past the first line it wraps to the last", "beta", false, 1, B, 6, true,
                 10},
        FindCase{"backward from after the last line nothing wraps", "beta", false, 7, B, 6, false,
                 10},
        FindCase{"backward a text in no line is not found", "zeta", false, 4, B, -1, false, 0},
        FindCase{"an accented text finds its UTF-8 line", "caf\xC3\xA9 au", true, -1, F, 5, false,
                 0},
        FindCase{"and its Latin-1 line by the Latin-1 byte", "caf\xC3\xA9 n", true, -1, F, 4, false,
                 0},
        FindCase{"a character beyond Latin-1 is in no Latin-1 line", "\xE2\x82\xAC", false, -1, F,
                 -1, false, 0},
        FindCase{"an empty text is found nowhere", "", false, -1, F, -1, false, 0}),
    [](const ::testing::TestParamInfo<FindCase>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and the
        // names must differ after this replacement too. The cast keeps isalnum defined for
        // negative char values.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(FindLine, NoLinesFindNothing) {
    const Lines none({});
    EXPECT_FALSE(FindLine(none, -1, FindRequest{"a", false}, F).Found());
    // Index 0 names no line here, so the search must test the count before it reads the current
    // line.
    EXPECT_FALSE(FindLine(none, 0, FindRequest{"a", false}, B).Found());
}

TEST(FindLine, TheLengthIsInTheLinesOwnBytes) {
    // The sought text is seven bytes of UTF-8, but the Latin-1 line holds its accented letter in
    // one byte, so the match there covers six. The UTF-8 line below gives the full seven.
    EXPECT_EQ(FindLine(kLines, -1, FindRequest{"caf\xC3\xA9 n", true}, F).length, 6u);
    EXPECT_EQ(FindLine(kLines, -1, FindRequest{"caf\xC3\xA9 a", true}, F).length, 7u);
}

TEST(ByteText, Utf8IsCheckedStrictly) {
    EXPECT_TRUE(IsUtf8("plain"));
    // Covers sequences of two, three and four bytes; the line above covers plain ASCII.
    EXPECT_TRUE(IsUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
    EXPECT_FALSE(IsUtf8("caf\xE9"));
    // These two bytes would decode to 0x2F, which fits in one byte. The next cases would decode to
    // U+D800 and U+110000, and the last lacks its third byte.
    EXPECT_FALSE(IsUtf8("\xC0\xAF")) << "an overlong slash";
    EXPECT_FALSE(IsUtf8("\xED\xA0\x80")) << "a surrogate";
    EXPECT_FALSE(IsUtf8("\xF4\x90\x80\x80")) << "beyond U+10FFFF";
    EXPECT_FALSE(IsUtf8("\xE2\x82")) << "cut short";
    EXPECT_EQ(Utf8Of("caf\xE9"), "caf\xC3\xA9");
    // Text that is already UTF-8 must come back unchanged. Taken for Latin-1, its two bytes would
    // turn into four.
    EXPECT_EQ(Utf8Of("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(Latin1Of("caf\xC3\xA9"), std::optional<std::string>("caf\xE9"));
    // U+20AC lies above U+00FF, so there is no single byte for it and the result is empty rather
    // than a substitute.
    EXPECT_EQ(Latin1Of("\xE2\x82\xAC"), std::nullopt);
}

TEST(ClipboardText, TheLinesInTheRangeEachEndedByLineFeed) {
    const Lines lines({"first\tcolumn", "caf\xE9", "", "last"});
    EXPECT_EQ(ClipboardText(lines, 0, 3), "first\tcolumn\ncaf\xC3\xA9\n\nlast\n");
    EXPECT_EQ(ClipboardText(lines, 2, 2), "\n") << "an empty line is still a line";
    EXPECT_EQ(ClipboardText(lines, -5, 0), "first\tcolumn\n");
    EXPECT_EQ(ClipboardText(lines, 3, 10), "last\n");
    EXPECT_EQ(ClipboardText(lines, 4, 9), "");
    EXPECT_EQ(ClipboardText(lines, 2, 1), "");
}

// Supplies the owner a LineStore is constructed with; its calls do nothing or return a fixed
// answer, so the store can be tested without a window.
class SilentOwner : public LineStoreOwner {
public:
    void RecomputeMetrics() override {}
    void UpdateScrollRange() override {}
    bool MessageBox(const std::string&, const std::string&, MessageKind) override { return false; }
    std::string ApplicationName() const override { return "Quelt for Windows"; }
    void SetCaption(const std::string&) override {}
};

// Lines 1..8; lines 3 and 4 are comments; the differences are lines 2-3 and 6-7.
struct RowsFixture {
    // Declared ahead of the store because members are built in this order and the store's
    // initializer uses it.
    SilentOwner owner;
    LineStore store{"unused", owner};
    OptionClass options;

    RowsFixture() {
        for (int n = 1; n <= 8; ++n) {
            matchline& line = store.AppendLine("line " + std::to_string(n));
            line.status = (n == 3 || n == 4) ? LineStatus::Comment : LineStatus::Matched;
        }
        store.lastIndex = 7;
        store.displayList = {1, -1, 5, 6, 0, 0};
        store.displayCount = 4;
    }
    std::vector<int> Rows() const {
        // Built anew on each call, so a test can change the options between two calls and see the
        // new view.
        const FileRows rows(store, options);
        std::vector<int> shown;
        for (int r = 0; r < rows.LineCount(); ++r) {
            shown.push_back(rows.LineOf(r));
            EXPECT_EQ(rows.LineText(r), store.Line(rows.LineOf(r)).text());
        }
        return shown;
    }
};

TEST(FileRows, EachViewShowsItsLinesInRisingOrderWithoutSeparators) {
    RowsFixture f;
    EXPECT_EQ(f.Rows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "every line, comments too";
    f.options.HideComments = 1;
    EXPECT_EQ(f.Rows(), (std::vector<int>{0, 1, 4, 5, 6, 7}));
    f.options.ShowDiffersOnly = 1;
    EXPECT_EQ(f.Rows(), (std::vector<int>{1, 5, 6})) << "only the display list's first entries";
}

TEST(FileRows, AHiddenLineStandsBetweenTheRowsAroundIt) {
    RowsFixture f;
    f.options.HideComments = 1;
    const FileRows rows(f.store, f.options);
    EXPECT_EQ(rows.RowAtOrAfter(2), 2);   // line 3 is hidden: the row of line 5
    EXPECT_EQ(rows.RowAtOrBefore(2), 1);  // the row of line 2
    EXPECT_EQ(rows.RowAtOrAfter(4), 2);
    EXPECT_EQ(rows.RowAtOrBefore(4), 2);
    // With six rows, 6 is one past the last and -1 below is one before the first. Such results
    // give ClipboardText an empty or clipped range without a special case.
    EXPECT_EQ(rows.RowAtOrAfter(8), 6);
    EXPECT_EQ(rows.RowAtOrBefore(-1), -1);
    // Copy of lines 2 to 5 gives the shown ones only.
    EXPECT_EQ(ClipboardText(rows, rows.RowAtOrAfter(1), rows.RowAtOrBefore(4)), "line 2\nline 5\n");
}

TEST(ScrollIntoView, AThingOutOfViewComesAThirdOfThePageFromTheEdge) {
    EXPECT_EQ(TopToShow(25, 20, 10), 20) << "the top row of the page";
    EXPECT_EQ(TopToShow(29, 20, 10), 20) << "the bottom row of the page";
    // Rows 20 to 29 are in view, so row 30 is just outside. A third of ten rows is 3 in whole
    // numbers, hence 30 - 3 = 27.
    EXPECT_EQ(TopToShow(30, 20, 10), 27);
    EXPECT_EQ(TopToShow(19, 20, 10), 16);
    EXPECT_EQ(TopToShow(1, 20, 10), 0) << "never above the first row";
    EXPECT_EQ(TopToShow(5, 0, 0), 5) << "a window without a whole row";
    // Pixels 800..840 with 10-pixel units and 300 pixels visible.
    EXPECT_EQ(LeftToShow(800, 840, 60, 10, 300), 60) << "in view from 600 to 900";
    // A third of the 300 pixels is 100, so the view starts at pixel 700, which is unit 70. At 81
    // the view would start at pixel 810, past the start at 800; at 50 it would end at 800, short
    // of 840.
    EXPECT_EQ(LeftToShow(800, 840, 0, 10, 300), 70);
    EXPECT_EQ(LeftToShow(800, 840, 81, 10, 300), 70) << "its start is left of the view";
    EXPECT_EQ(LeftToShow(800, 840, 50, 10, 300), 70) << "its end is right of the view";
    EXPECT_EQ(LeftToShow(50, 90, 30, 10, 300), 0);
}

TEST(ScrollIntoView, ColumnsCountCharactersAndTabStops) {
    // The offset counts bytes and the result counts columns: "ab" fills two columns and the tab
    // goes on to the next multiple of 4.
    EXPECT_EQ(DisplayColumn("ab\tc", 3, 4, false), 4);
    EXPECT_EQ(DisplayColumn("ab\tc", 3, 4, true), 3) << "a shown tab is one character";
    EXPECT_EQ(DisplayColumn("\t\tc", 2, 8, false), 16);
    EXPECT_EQ(DisplayColumn("caf\xC3\xA9 x", 6, 8, false), 5) << "UTF-8: characters";
    EXPECT_EQ(DisplayColumn("caf\xE9 x", 5, 8, false), 5) << "Latin-1: bytes";
    EXPECT_EQ(DisplayColumn("ab", 10, 8, false), 2) << "an offset past the end stops there";
}

}  // namespace
}  // namespace quelt
