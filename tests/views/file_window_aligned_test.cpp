// Two file windows side by side over a real match, read back from recording surfaces: aligned
// rows with filler bands, changed characters on their stronger background, clicks on fillers,
// and the other window following a scroll.
#include <map>
#include <memory>
#include <tuple>

#include "engine/comment_classifier.h"
#include "engine/match_run.h"
#include "report/difference_rows.h"
#include "report/match_layout.h"
#include "view_fixture.h"
#include "views/scroll_follower.h"

namespace quelt::testing {
namespace {

using Op = RecordingDeviceContext::Op;
using Record = RecordingDeviceContext::Record;

// The gutter line stands at x 40, and half of an 8 pixel digit is 4, so text starts at 40 + 4 =
// 44.
constexpr int kTextLeft = 44;  // digits 8 pixels wide: text half a digit right of the gutter

// Presents the result as the MDI client does: difference rows and the layout.
class PairHost : public MatchHost {
public:
    // Keeps a reference, so the layout must outlive the host. In PairFixture the layout is a
    // member and the host a local of Match().
    explicit PairHost(MatchLayout& layout) : layout_(layout) {}
    void CloseFile(int) override {}
    void RepaintAll() override {}
    void ShowWaitCursor() override {}
    void RestoreCursor() override {}
    // With the layout forgotten, windows show their own lines unaligned, even while AlignFiles is
    // on.
    void ForgetResult() override { layout_.Forget(); }
    void PresentResult(const MatchResult& result, LineStore& file1, LineStore& file2,
                       const OptionClass&) override {
        // The layout pairs both stores, while the difference rows are filled one side at a time,
        // with 0 for the first file and 1 for the second. The aligned view and the differences
        // view both rest on this step.
        layout_.Present(result, file1, file2);
        FillDifferenceRows(result, 0, file1);
        FillDifferenceRows(result, 1, file2);
    }

private:
    MatchLayout& layout_;
};

// Both windows of a comparison, matched, measured on recording surfaces (rows 16 pixels, 20
// rows a page), the other one following a scroll as in the program.
struct PairFixture {
    // Declaration order matters: members are destroyed in reverse, so the windows go before the
    // layout, options and desktop they were given, and the folder with their files goes last.
    QTemporaryDir dir;
    OptionClass options;
    ScriptedDesktop desktop;
    MatchResult result;
    MatchLayout layout;
    // Holds the addresses of the fixture's own options and layout, so a test can switch
    // ScrollTogether or AlignFiles in place and the next scroll obeys it.
    ScrollFollower follower{&options, &layout};
    std::unique_ptr<queltMDIChild> windows[2];
    int moves[2] = {0, 0};

    PairFixture() {
        // No test here queues an answer, so a message box or dialog that the windows open is an
        // error, and this hook turns it into a test failure at once.
        desktop.onError = [](const std::string& e) { ADD_FAILURE() << "desktop: " << e; };
        desktop.SetWindowColours(kWindowText, kWindow);
        // Index 1 colours matched lines. Index 2, which a later test changes, colours the
        // differing ones.
        options.LineColour[1] = kChosenMatches;
        options.MatchesFollowsSystem = 0;
        options.AlignFiles = 1;
    }

    // Writes both files, builds their windows, matches them and then measures. Options that affect
    // classifying or matching must be set before the call. A second call in the same test replaces
    // both windows but keeps the options, so a view switched on earlier stays on.
    void Open(const std::vector<std::string>& one, const std::vector<std::string>& two,
              int clientHeight = 320) {
        const std::vector<std::string>* texts[2] = {&one, &two};
        for (int s = 0; s < 2; ++s) {
            std::string path = dir.filePath(QString("file%1.txt").arg(s + 1)).toStdString();
            std::ofstream out(path, std::ios::binary);
            // No line end after the last line: it would make an empty last line.
            for (std::size_t i = 0; i < texts[s]->size(); ++i)
                out << (*texts[s])[i] << (i + 1 < texts[s]->size() ? "\n" : "");
            // Flushes the bytes to disk before the window is made over this path; otherwise the
            // stream would stay open until the end of the loop pass.
            out.close();
            windows[s] = std::make_unique<queltMDIChild>(path, &options, desktop);
            windows[s]->SetupWindow();
            windows[s]->ShowLayout(&layout, s);
            // Counts the movement first, then lets the follower move the partner. Because the
            // partner's own callback calls Follow again, the counts reveal whether a movement
            // bounces back. The callback dereferences the other window, so nothing may scroll
            // before the loop has made both.
            windows[s]->onScrolled = [this, s] {
                ++moves[s];
                follower.Follow(*windows[s], s, *windows[1 - s]);
            };
            // Must come before Match(): the lines' comment status depends on options such as
            // IgnoreBlankLines, which makes empty lines count as comments.
            ClassifyComments(windows[s]->store, options);
        }
        // Matching needs both stores, so it waits until the loop is done; measuring follows
        // because the number of rows to scroll over depends on the layout it presents.
        Match();
        for (auto& w : windows) {
            RecordingDeviceContext measure;
            w->RecomputeMetrics(measure);
            w->Scroller().SetPageSize(640, clientHeight);
            // Comes last since the range is rows minus rows per page. A client height of 320 with
            // rows of 16 pixels gives a page of 20, so 7 rows give a range of 7 - 20 = -13.
            w->UpdateScrollRange();
        }
    }
    void Match() {
        bool done = false;
        PairHost host(layout);
        RunMatch(windows[0]->store, windows[1]->store, options, done, result, host);
    }
    // Needed after a change to which rows exist, such as AlignFiles, HideComments, ShowDiffersOnly
    // or a forgotten layout. Options that only alter the drawing, such as HighlightChanges, show
    // at the next Paint() without it.
    void Redisplay() {
        for (auto& w : windows) w->UpdateScrollRange();
    }

    std::unique_ptr<RecordingDeviceContext> Paint(int side) {
        auto dc = std::make_unique<RecordingDeviceContext>();
        // The painted area is shifted by the scroll origin, so it covers what is visible at the
        // current position. Its height is always 320, whatever client height Open() was given.
        Point origin = windows[side]->Scroller().Origin();
        windows[side]->Paint(*dc, true, Rect{origin.x, origin.y, origin.x + 640, origin.y + 320});
        return dc;
    }
};

// A row as drawn: its number (empty for none), the texts drawn in it, a filler band.
struct Row {
    std::string number;
    std::string text;
    bool filler = false;
    bool separator = false;
};

// Gathers the drawing records by the pixel row top they belong to; the map then yields the rows
// from top to bottom. Pieces of a highlighted line are joined in drawing order.
std::map<int, Row> Rows(const RecordingDeviceContext& dc) {
    std::map<int, Row> rows;
    for (const Record& r : dc.Records()) {
        // Alignment tells the two kinds of text apart: line numbers are drawn right-aligned, line
        // text left-aligned or with tabs.
        if (r.op == Op::TextOut && r.state.align == TextAlign::Right) rows[r.y].number = r.text;
        if ((r.op == Op::TextOut && r.state.align == TextAlign::Left) || r.op == Op::TabbedTextOut)
            rows[r.y].text += r.text;
        if (r.op == Op::FillRect) rows[r.rect.top].filler = true;
        // The dash-dot pen sets a separator apart from the gutter line, which is also a LineTo. A
        // separator runs through the middle of its 16 pixel row, so one drawn at y 56 belongs to
        // the row at 48.
        if (r.op == Op::LineTo && r.state.pen.style == PenStyle::DashDot)
            rows[r.y - 8].separator = true;
    }
    return rows;
}

// "3 text" for a line, "~" for a filler, "=" for a separator, one entry per row from the top.
std::vector<std::string> Written(const RecordingDeviceContext& dc) {
    // Pixel positions are dropped here, so a vertical gap between rows would not show in the list.
    // An empty line still has its number and reads "2 " with a trailing space, which keeps it
    // distinct from a filler.
    std::vector<std::string> out;
    for (const auto& [y, row] : Rows(dc)) {
        if (row.separator)
            out.push_back("=");
        else if (row.filler)
            out.push_back(row.number.empty() && row.text.empty() ? "~" : "filler with text!");
        else
            out.push_back(row.number + " " + row.text);
    }
    return out;
}

// Alpha, delta and omega match. Between them stand two lines against three, and zeta stands alone
// at the end, so aligning gives 1 + 3 + 1 + 1 + 1 = 7 rows, with two fillers on this side.
const std::vector<std::string> kOne = {"alpha", "beta", "gamma", "delta", "omega"};
const std::vector<std::string> kTwo = {"alpha", "bet", "new 1", "new 2", "delta", "omega", "zeta"};

TEST(AlignedView, MatchedLinesStandOnTheSameRowsAndFillersPadTheShorterSide) {
    PairFixture f;
    f.Open(kOne, kTwo);
    EXPECT_EQ(Written(*f.Paint(0)), (std::vector<std::string>{"1 alpha", "2 beta", "3 gamma", "~",
                                                              "4 delta", "5 omega", "~"}));
    EXPECT_EQ(Written(*f.Paint(1)),
              (std::vector<std::string>{"1 alpha", "2 bet", "3 new 1", "4 new 2", "5 delta",
                                        "6 omega", "7 zeta"}));
    // Both windows scroll over the same rows.
    EXPECT_EQ(f.windows[0]->Scroller().YRange, 7 - 20);
    // The range counts rows, not lines: file 1 has only 5 lines but scrolls over the same 7 rows.
    // It is negative because all rows fit on one page.
    EXPECT_EQ(f.windows[1]->Scroller().YRange, 7 - 20);
}

TEST(AlignedView, AFillerIsAQuietBandRightOfTheGutterWithoutNumberOrText) {
    PairFixture f;
    f.Open(kOne, kTwo);
    auto dc = f.Paint(0);
    std::vector<Record> fills;
    for (const Record& r : dc->Records())
        if (r.op == Op::FillRect) fills.push_back(r);
    ASSERT_EQ(fills.size(), 2u);
    // The first filler is row 3, from y 48 to 64. It begins where text does, leaving the gutter
    // free, and is 255 digits or 2040 pixels wide.
    EXPECT_EQ(fills[0].rect, (Rect{kTextLeft, 3 * 16, kTextLeft + 255 * 8, 4 * 16}));
    // Between the window colour and the text colour, much nearer the window colour.
    const Colour band = fills[0].colour;
    EXPECT_NE(band, kWindow);
    // Each component must lie strictly above the midpoint: were the window 255 and the text 0, 127
    // would fail and 128 would pass.
    for (auto [part, window, text] :
         {std::tuple{RedOf(band), RedOf(kWindow), RedOf(kWindowText)},
          std::tuple{GreenOf(band), GreenOf(kWindow), GreenOf(kWindowText)}}) {
        EXPECT_LE(part, window);
        EXPECT_GT(part, (window + text) / 2);
    }
    // The gutter line runs through the whole paint, fillers included.
    ASSERT_FALSE(dc->Lines().empty());
    EXPECT_EQ(dc->Lines()[0].from, (Point{40, 0}));
    EXPECT_EQ(dc->Lines()[0].y, 320);
    EXPECT_EQ(dc->Depth(), 0);
}

TEST(AlignedView, HiddenCommentsAndTheDifferencesViewKeepBothSidesOnTheSameRows) {
    PairFixture f;
    // Makes the empty lines count as comments, so each is unmatched yet is not a difference. That
    // gives HideComments something to hide, and a filler opposite each empty line until then.
    f.options.IgnoreBlankLines = 1;
    f.Open({"a", "", "b", "x", "c"}, {"a", "b", "", "y", "c", ""});
    EXPECT_EQ(Written(*f.Paint(0)),
              (std::vector<std::string>{"1 a", "2 ", "3 b", "~", "4 x", "5 c", "~"}));
    EXPECT_EQ(Written(*f.Paint(1)),
              (std::vector<std::string>{"1 a", "~", "2 b", "3 ", "4 y", "5 c", "6 "}));
    // Hiding drops the whole row, so the filler opposite a hidden line goes too and the 7 rows
    // shrink to 4 on both sides.
    f.options.HideComments = 1;
    f.Redisplay();
    EXPECT_EQ(Written(*f.Paint(0)), (std::vector<std::string>{"1 a", "3 b", "4 x", "5 c"}));
    EXPECT_EQ(Written(*f.Paint(1)), (std::vector<std::string>{"1 a", "2 b", "4 y", "5 c"}));
    f.options.ShowDiffersOnly = 1;
    // Even with hiding off, the empty lines stay out of the differences view; only x against y
    // remains.
    f.options.HideComments = 0;
    f.Redisplay();
    EXPECT_EQ(Written(*f.Paint(0)), (std::vector<std::string>{"4 x"}));
    EXPECT_EQ(Written(*f.Paint(1)), (std::vector<std::string>{"4 y"}));
    // ShowDiffersOnly is still on. Two separate differences now give a separator between them, and
    // the fillers remain within each.
    f.Open(kOne, kTwo);
    EXPECT_EQ(Written(*f.Paint(0)), (std::vector<std::string>{"2 beta", "3 gamma", "~", "=", "~"}));
    EXPECT_EQ(Written(*f.Paint(1)),
              (std::vector<std::string>{"2 bet", "3 new 1", "4 new 2", "=", "7 zeta"}));
}

TEST(AlignedView, WithoutACurrentMatchOrWithAlignFilesOffEachWindowShowsItsOwnLines) {
    PairFixture f;
    f.Open(kOne, kTwo);
    // No new match is run: aligning belongs to the display, so Redisplay() alone brings file 1
    // back to its 5 lines.
    f.options.AlignFiles = 0;
    f.Redisplay();
    EXPECT_EQ(Written(*f.Paint(0)).size(), 5u);
    EXPECT_EQ(f.windows[0]->Scroller().YRange, 5 - 20);
    f.options.AlignFiles = 1;
    f.layout.Forget();
    f.Redisplay();
    EXPECT_EQ(Written(*f.Paint(0)),
              (std::vector<std::string>{"1 alpha", "2 beta", "3 gamma", "4 delta", "5 omega"}));
}

TEST(AlignedView, AClickOnAFillerMarksNothingAClickOnALineMarksIt) {
    PairFixture f;
    f.Open(kOne, kTwo);
    queltMDIChild& one = *f.windows[0];
    one.SetCommentMode(true);
    // y is 3 * 16 + 5 = 53, inside row 3, and x 60 lies right of the text's left edge at 44.
    one.EvLButtonUp(false, Point{60, 3 * 16 + 5});  // the filler row
    EXPECT_EQ(one.LineAtRow(3), -1);
    for (const matchline& line : one.store.lines) EXPECT_NE(line.status, LineStatus::Comment);
    one.EvLButtonUp(false, Point{60, 2 * 16 + 5});
    // The flag extends the mark from the last clicked line. The filler shifts later lines down, so
    // row 4 is delta, the line at index 3, and the range covers indexes 2 and 3.
    one.EvLButtonUp(true, Point{60, 4 * 16 + 5});  // a range across the filler
    std::string marked;
    for (const matchline& line : one.store.lines)
        marked += line.status == LineStatus::Comment ? 'C' : '.';
    EXPECT_EQ(marked, "..CC.") << "gamma and delta, nothing for the filler between";
}

// --- Changes within lines

struct Piece {
    std::string text;
    int x;
    bool strong;  // drawn on the stronger background
};

// `y` is the pixel top of the row, so 16 means the second one. Use it only for differing lines:
// the text colour is checked against theirs, and a matched line would fail.
std::vector<Piece> PiecesOfRow(const RecordingDeviceContext& dc, int y) {
    std::vector<Piece> pieces;
    for (const Record& r : dc.Texts()) {
        if (r.y != y || r.state.align == TextAlign::Right) continue;
        // Any background other than the window colour counts as strong; the exact shade is left to
        // other checks.
        pieces.push_back({r.text, r.x, r.state.bkColour != kWindow});
        EXPECT_EQ(r.state.textColour, kDiffersColour) << r.text << ": the line's own colour";
        EXPECT_EQ(r.state.bkMode, BackgroundMode::Opaque);
    }
    return pieces;
}

// `pieces1` describes only the first file's line; the second file's line serves as the text to
// compare with.
struct HighlightCase {
    const char* name;
    std::string one;
    std::string two;
    bool showTabs;
    std::vector<Piece> pieces1;
};

class HighlightedRows : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(HighlightedRows, DrawTheChangedCharactersOnAStrongerShadeWhereTheWholeLineWouldPutThem) {
    const HighlightCase& c = GetParam();
    PairFixture f;
    f.options.HighlightChanges = 1;
    f.options.ShowTabs = c.showTabs;
    f.options.TabSize = 4;
    // The equal lines around the pair make the middle lines a difference of one against one, which
    // lands on the second row, at y 16.
    f.Open({"same", c.one, "end"}, {"same", c.two, "end"});
    auto dc = f.Paint(0);
    std::vector<Piece> pieces = PiecesOfRow(*dc, 16);
    // Stops the test on a wrong count, since the loop below indexes both lists together.
    ASSERT_EQ(pieces.size(), c.pieces1.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(pieces[i].text);
        EXPECT_EQ(pieces[i].text, c.pieces1[i].text);
        EXPECT_EQ(pieces[i].x, c.pieces1[i].x);
        EXPECT_EQ(pieces[i].strong, c.pieces1[i].strong);
    }
    // Shown tabs must be drawn with TextOut and real ones with TabbedTextOut, so the condition
    // picks the operation that must not occur in this mode.
    for (const Record& r : dc->Texts())
        if (r.op == (c.showTabs ? Op::TabbedTextOut : Op::TextOut) &&
            r.state.align == TextAlign::Left)
            ADD_FAILURE() << "drawn the other way: " << r.text;
}

// Offsets count the characters before a piece: "total = " has 8, so the "1" stands at 44 + 64 =
// 108. A real tab fills 4 digits and "x = " 4 more, giving 108 again; a shown tab takes one,
// giving 44 + 5 * 8 = 84.
INSTANTIATE_TEST_SUITE_P(
    Pairs, HighlightedRows,
    ::testing::Values(HighlightCase{"a changed character",
                                    "total = 1;",
                                    "total = 2;",
                                    false,
                                    {{"total = ", kTextLeft, false},
                                     {"1", kTextLeft + 8 * 8, true},
                                     {";", kTextLeft + 9 * 8, false}}},
                      HighlightCase{"inserted characters leave the shorter line whole",
                                    "call(a);",
                                    "call(a, b);",
                                    false,
                                    {{"call(a);", kTextLeft, false}}},
                      HighlightCase{"deleted characters are marked in the longer line",
                                    "call(a, b);",
                                    "call(a);",
                                    false,
                                    {{"call(a", kTextLeft, false},
                                     {", b", kTextLeft + 6 * 8, true},
                                     {");", kTextLeft + 9 * 8, false}}},
                      // The tab of "\tx" reaches 4 digits from the text's left edge.
                      HighlightCase{"pieces after a tab stand where the tab puts them",
                                    "\tx = 1;",
                                    "\tx = 2;",
                                    false,
                                    {{"\tx = ", kTextLeft, false},
                                     {"1", kTextLeft + 4 * 8 + 4 * 8, true},
                                     {";", kTextLeft + 9 * 8, false}}},
                      HighlightCase{"shown tabs are one character wide",
                                    "\tx = 1;",
                                    "\tx = 2;",
                                    true,
                                    {{"\tx = ", kTextLeft, false},
                                     {"1", kTextLeft + 5 * 8, true},
                                     {";", kTextLeft + 6 * 8, false}}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "a changed character"
        // becomes "a_changed_character". Names that differ only in punctuation would collide.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(HighlightedView, MatchedLinesAndHighlightingOffDrawTheLineWhole) {
    PairFixture f;
    f.Open({"same", "total = 1;"}, {"same", "total = 2;"});
    auto dc = f.Paint(0);
    EXPECT_EQ(PiecesOfRow(*dc, 16).size(), 1u) << "off: one piece";
    f.options.HighlightChanges = 1;
    dc = f.Paint(0);
    EXPECT_EQ(PiecesOfRow(*dc, 16).size(), 3u);
    int texts = 0;
    for (const Record& r : dc->Texts())
        if (r.y == 0 && r.state.align == TextAlign::Left) ++texts;
    EXPECT_EQ(texts, 1) << "the matched line stays one piece";
    // The stronger shade derives from the line's own colour: another colour, another shade.
    Colour first = 0;
    for (const Record& r : dc->Texts())
        if (r.text == "1") first = r.state.bkColour;
    // Index 2 is the differing lines' colour. A strong red must give a shade with more red than
    // blue, which shows that the shade follows the line colour.
    f.options.LineColour[2] = MakeColour(200, 0, 0);
    dc = f.Paint(0);
    for (const Record& r : dc->Texts())
        if (r.text == "1") {
            EXPECT_NE(r.state.bkColour, first);
            EXPECT_GT(RedOf(r.state.bkColour), BlueOf(r.state.bkColour));
        }
    EXPECT_EQ(dc->State().bkColour, MakeColour(255, 255, 255)) << "the paint restored the dc";
}

TEST(HighlightedView, WorksWithoutAligningAndInTheDifferencesView) {
    PairFixture f;
    f.options.AlignFiles = 0;
    f.options.HighlightChanges = 1;
    f.Open({"same", "extra", "total = 1;"}, {"same", "total = 2;"});
    // Not aligned: line 2 of file 1 pairs with line 2 of file 2, line 3 with nothing.
    f.options.ShowDiffersOnly = 1;
    f.Redisplay();
    auto dc = f.Paint(1);
    std::vector<Piece> pieces = PiecesOfRow(*dc, 0);
    ASSERT_EQ(pieces.size(), 1u) << "total = 2; against extra: nothing in common";
    // Changes the stored line without a new match, so the pieces must be worked out while
    // painting. Keep() puts the text in the store's buffer, because the line record only points to
    // its characters.
    f.windows[0]->store.Line(1).SetText(
        f.windows[0]->store.texts.Keep("total = 3;"));  // now they share something
    dc = f.Paint(1);
    pieces = PiecesOfRow(*dc, 0);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1].text, "2");
    EXPECT_TRUE(pieces[1].strong);
}

// --- Scrolling together

TEST(ScrollTogether, AlignedTheOtherWindowTakesTheSameRowAndColumnOnce) {
    std::vector<std::string> one, two;
    for (int i = 0; i < 60; ++i) one.push_back("line " + std::to_string(i));
    two = one;
    // The three new lines make 63 aligned rows, enough to scroll with 20 on a page; file 1 gets
    // fillers at rows 10 to 12, so equal rows stay level.
    two.insert(two.begin() + 10, {"new a", "new b", "new c"});
    PairFixture f;
    f.options.ScrollTogether = 1;
    f.Open(one, two);
    f.windows[0]->Scroller().ScrollTo(3, 20);
    EXPECT_EQ(f.windows[1]->Scroller().YPos, 20);
    EXPECT_EQ(f.windows[1]->Scroller().XPos, 3);
    EXPECT_EQ(f.windows[0]->Scroller().YPos, 20) << "no movement came back";
    // One movement on each side proves that the partner's callback did not set off another round.
    EXPECT_EQ(f.moves[0], 1);
    EXPECT_EQ(f.moves[1], 1) << "the other window moved once";
    f.windows[1]->Scroller().ScrollBy(0, -5);
    EXPECT_EQ(f.windows[0]->Scroller().YPos, 15);
    EXPECT_EQ(f.moves[0], 2);
    EXPECT_EQ(f.moves[1], 2);
    f.options.ScrollTogether = 0;
    f.windows[0]->Scroller().ScrollTo(0, 0);
    EXPECT_EQ(f.windows[1]->Scroller().YPos, 15) << "switched off: it stays";
}

TEST(ScrollTogether, NotAlignedTheOtherWindowShowsThePartnerOfTheTopLine) {
    std::vector<std::string> one, two;
    for (int i = 0; i < 60; ++i) one.push_back("line " + std::to_string(i));
    two = one;
    two.insert(two.begin() + 10, {"new a", "new b", "new c"});  // after line 9
    two.erase(two.begin() + 40);                                // line 37 of file 1
    PairFixture f;
    f.options.AlignFiles = 0;
    f.options.ScrollTogether = 1;
    f.Open(one, two);
    f.windows[0]->Scroller().ScrollTo(0, 20);
    EXPECT_EQ(f.windows[1]->Scroller().YPos, 23);
    f.windows[1]->Scroller().ScrollTo(0, 11);  // inside the inserted lines
    EXPECT_EQ(f.windows[0]->Scroller().YPos, 10) << "the place they stand at";
    EXPECT_EQ(f.windows[1]->Scroller().YPos, 11) << "and nothing bounces back";
    f.windows[0]->Scroller().ScrollTo(0, 38);
    EXPECT_EQ(f.windows[1]->Scroller().YPos, 40);
    // The differences view scrolls by its own rows.
    f.options.ShowDiffersOnly = 1;
    f.Redisplay();
    // A page of one row leaves room to scroll: the three inserted lines are rows 0 to 2, and with
    // 20 rows a page they would all fit and row 2 could not be reached.
    f.windows[1]->Scroller().SetPageSize(640, 16);
    f.windows[1]->UpdateScrollRange();
    f.windows[0]->Scroller().SetPageSize(640, 16);
    f.windows[0]->UpdateScrollRange();
    f.windows[0]->Scroller().ScrollTo(0, 0);
    f.windows[1]->Scroller().ScrollTo(0, 2);  // "new c"
    EXPECT_EQ(f.windows[0]->Scroller().YPos, 0) << "file 1 has no row for the insertion";
}

}  // namespace
}  // namespace quelt::testing
