// The desktop program's arithmetic and tables: the frame's placement, Layout, the command table,
// the file filters and the help file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QTemporaryDir>
#include <fstream>
#include <map>
#include <set>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/file_selection.h"
#include "app/help_location.h"
#include "app/resource_tables.h"
#include "app/window_geometry.h"
#include "platform/help_viewer.h"

using namespace quelt;

namespace {

// Screen and smallest frame of the placement rows. The last positions that leave room for the
// smallest frame follow from them: x 640 - 112 = 528 and y 480 - 27 = 453.
const QRect kScreen(0, 0, 640, 480);
const QSize kMinimum(112, 27);

struct PlacementRow {
    const char* name;
    const char* stored;
    // Empty when the stored text names no place and the platform is to choose one.
    std::optional<QRect> expected;
};

// GoogleTest finds this overload through the argument's type and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const PlacementRow& row, std::ostream* os) { *os << row.name; }

// The rows below register as StoredSizes/Placement, so the plain TEST(Placement, ...) cases form a
// suite of their own and do not clash with this fixture.
class Placement : public ::testing::TestWithParam<PlacementRow> {};

TEST_P(Placement, KeepsTheFrameOnTheScreen) {
    const PlacementRow& row = GetParam();
    EXPECT_EQ(PlacementFromStored(row.stored, kScreen, kMinimum), row.expected);
}

// The rows follow one order: position first, then size. A negative position becomes 0, and one too
// far right or down becomes 528 or 453. Then a width or height that is below the minimum or
// reaches past the edge becomes the rest up to the edge. "700 10 50 50" moves to x 528, where
// width 50 is below 112 and becomes 640 - 528 = 112, while height 50 is above 27 and stays.
// Numbers not read count as 0, so "50" gives width 640 - 50 = 590.
INSTANTIATE_TEST_SUITE_P(
    StoredSizes, Placement,
    ::testing::Values(
        PlacementRow{"DefaultLeavesThePlatformToPlace", "DEFAULT", std::nullopt},
        PlacementRow{"InsideTheScreenIsKept", "10 20 600 400", QRect(10, 20, 600, 400)},
        PlacementRow{"OffTheTopLeftAndTooLargeFillsTheScreen", "-20 -20 900 900",
                     QRect(0, 0, 640, 480)},
        PlacementRow{"BelowTheMinimumStretchesToTheEdges", "100 100 10 10",
                     QRect(100, 100, 540, 380)},
        PlacementRow{"TooFarRightMovesBackByTheMinimum", "700 10 50 50", QRect(528, 10, 112, 50)},
        PlacementRow{"TooFarDownMovesBackByTheMinimum", "10 470 300 300", QRect(10, 453, 300, 27)},
        PlacementRow{"OverTheRightEdgeTakesTheRestOfTheWidth", "300 0 400 200",
                     QRect(300, 0, 340, 200)},
        PlacementRow{"NumbersNotReadCountZero", "50", QRect(50, 0, 590, 480)},
        PlacementRow{"TextThatIsNoNumberCountsZero", "abc", QRect(0, 0, 640, 480)},
        PlacementRow{"ReadingStopsAtTheFirstBadNumber", "10 x 300 300", QRect(10, 0, 630, 480)},
        PlacementRow{"LowerCaseDefaultIsNoDefault", "default", QRect(0, 0, 640, 480)},
        // Sums and numbers beyond 16 bits are clamped as any other: nothing wraps.
        PlacementRow{"PositionPlusSizeBeyond16BitsTakesTheRest", "100 100 32767 32767",
                     QRect(100, 100, 540, 380)},
        PlacementRow{"SizeBeyond16BitsFillsTheScreen", "10 10 65836 65736",
                     QRect(10, 10, 630, 470)},
        PlacementRow{"PositionBeyond16BitsMovesBackByTheMinimum", "65546 0 300 300",
                     QRect(528, 0, 112, 300)},
        PlacementRow{"NegativeSizeBeyond16BitsFillsTheScreen", "0 0 -65236 -65336",
                     QRect(0, 0, 640, 480)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Placement, FollowsTheOriginOfTheScreenArea) {
    // A panel above: the area starts at y 30, and a placement written there reads back the same.
    const QRect area(0, 30, 1280, 994);
    EXPECT_EQ(PlacementFromStored("10 40 500 400", area, kMinimum), QRect(10, 40, 500, 400));
    // A y of 0 lies above the area's top edge at 30, so the frame moves down to 30 and keeps its
    // size; limits count from the area's origin, not from 0.
    EXPECT_EQ(PlacementFromStored("10 0 500 400", area, kMinimum), QRect(10, 30, 500, 400));
}

// Writing does not clamp: the -4 is stored as it is, and bringing the frame onto the screen is
// left to PlacementFromStored. The order is x, y, width, height.
TEST(Placement, StoredFormIsFourNumbersWithSingleBlanks) {
    EXPECT_EQ(StoredPlacement(QRect(10, 20, 600, 400)), "10 20 600 400");
    EXPECT_EQ(StoredPlacement(QRect(-4, -4, 1288, 1000)), "-4 -4 1288 1000");
}

struct ViewerPlaceRow {
    const char* name;
    QRect frame;
    QSize size;
    QRect available;
    QRect expected;
};

void PrintTo(const ViewerPlaceRow& row, std::ostream* os) { *os << row.name; }

class ViewerPlace : public ::testing::TestWithParam<ViewerPlaceRow> {};

// The containment check stands beside the exact one so that a new row with a wrongly worked out
// rectangle off the screen fails as well.
TEST_P(ViewerPlace, OpensNearTheFrameWhollyOnTheScreen) {
    const ViewerPlaceRow& row = GetParam();
    const QRect placed = HelpViewerPlacement(row.frame, row.size, row.available);
    EXPECT_EQ(placed, row.expected);
    EXPECT_TRUE(row.available.contains(placed));
}

const QRect kLarge(0, 0, 1280, 1024);

// Right of the frame is tried first: 600 + 640 = 1240 fits into 1280. Otherwise the left: 700 -
// 640 = 60. If neither fits, the viewer lies over the frame, 32 further right and down, as 400,
// 100 gives 432, 132. Its top follows the frame but is pulled inside the area: from 800 up to 1024
// - 560 = 464, or from -20 down to 30. A viewer larger than the area is cut to it.
INSTANTIATE_TEST_SUITE_P(
    HelpViewer, ViewerPlace,
    ::testing::Values(
        ViewerPlaceRow{"RightOfTheFrameWhereThereIsRoom", QRect(0, 0, 600, 700), QSize(640, 560),
                       kLarge, QRect(600, 0, 640, 560)},
        ViewerPlaceRow{"LeftOfTheFrameWhenTheRightIsFull", QRect(700, 100, 580, 700),
                       QSize(640, 560), kLarge, QRect(60, 100, 640, 560)},
        ViewerPlaceRow{"OverAFullScreenFrameOffsetFromItsCorner", kLarge, QSize(720, 560), kLarge,
                       QRect(32, 32, 720, 560)},
        ViewerPlaceRow{"BesideAFrameLowOnTheScreenMovesUpIntoIt", QRect(900, 800, 300, 200),
                       QSize(640, 560), kLarge, QRect(260, 464, 640, 560)},
        ViewerPlaceRow{"NeitherSideFitsSoOverTheFrameKeptInside", QRect(400, 100, 800, 700),
                       QSize(640, 560), kLarge, QRect(432, 132, 640, 560)},
        ViewerPlaceRow{"FrameAboveTheAreaStillGivesAViewerInside", QRect(0, -20, 600, 700),
                       QSize(640, 560), QRect(0, 30, 1280, 994), QRect(600, 30, 640, 560)},
        ViewerPlaceRow{"TooLargeForTheScreenIsCutToIt", QRect(0, 0, 640, 480), QSize(720, 560),
                       QRect(0, 0, 640, 480), QRect(0, 0, 640, 480)}),
    [](const auto& info) { return std::string(info.param.name); });

// The client area and the three rectangles expected for it; `file1` is the left one.
struct LayoutRow {
    const char* name;
    QRect client;
    QRect file1, file2, summary;
};

void PrintTo(const LayoutRow& row, std::ostream* os) { *os << row.name; }

class Layout : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(Layout, PutsTheFilesSideBySideOverTheSummary) {
    const LayoutRow& row = GetParam();
    const LayoutRects rects = LayoutFor(row.client);
    EXPECT_EQ(rects.file1, row.file1);
    EXPECT_EQ(rects.file2, row.file2);
    EXPECT_EQ(rects.summary, row.summary);
}

// Each file gets half the width and two thirds of the height, the summary the full width and one
// third, each rounded down on its own. A height of 481 gives 320 and 160, which leaves one row
// over; a width of 641 gives twice 320, one column over. TinyArea shows the separate rounding: of
// height 2 the files get 4 / 3 = 1 and the summary 2 / 3 = 0.
INSTANTIATE_TEST_SUITE_P(
    ClientAreas, Layout,
    ::testing::Values(
        LayoutRow{"Area640By481LeavesTheLastRowUncovered", QRect(0, 0, 640, 481),
                  QRect(0, 0, 320, 320), QRect(320, 0, 320, 320), QRect(0, 320, 640, 160)},
        LayoutRow{"OddWidthLeavesTheLastColumnUncovered", QRect(0, 0, 641, 300),
                  QRect(0, 0, 320, 200), QRect(320, 0, 320, 200), QRect(0, 200, 641, 100)},
        LayoutRow{"AreaAwayFromTheOrigin", QRect(10, 20, 400, 90), QRect(10, 20, 200, 60),
                  QRect(210, 20, 200, 60), QRect(10, 80, 400, 30)},
        LayoutRow{"TinyArea", QRect(0, 0, 1, 2), QRect(0, 0, 0, 1), QRect(0, 0, 0, 1),
                  QRect(0, 1, 1, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandTable, HoldsEveryCommandOfTheMenuAndTheToolBarWithItsHint) {
    const CommandTable table;
    for (const MenuPopupResource& popup : MainMenuResource())
        for (const MenuItemResource& item : popup.items) {
            // Entries with id 0 carry no command, in the menus as in the tool bar, so there is
            // nothing to look up.
            if (item.id == 0) continue;
            const Command* command = table.Find(item.id);
            // An assertion and not an expectation, since the next lines read through the pointer.
            ASSERT_NE(command, nullptr) << item.id;
            EXPECT_EQ(command->menuText, item.text);
            EXPECT_FALSE(command->hint.empty()) << item.id;
        }
    for (int id : ToolBarResource()) {
        if (id != 0) {
            EXPECT_NE(table.Find(id), nullptr) << id;
        }
    }
    ASSERT_NE(table.Find(CM_ENDCOMMENTS), nullptr);
    EXPECT_EQ(table.Find(CM_ENDCOMMENTS)->hint, "End comment setting mode");
    // The blank at the end belongs to the expected text.
    EXPECT_EQ(table.Find(CM_EXIT)->hint, "Quits Quelt ");
}

// Follows one command from unbound to bound to governed by an enabler. Dispatch asks the enabler
// before running the handler, Execute does not; `ran` counts the runs, so a refused call shows as
// an unchanged count.
TEST(CommandTable, EnablersDecideAndHandlersRun) {
    CommandTable table;
    int ran = 0;
    bool allow = false;
    EXPECT_FALSE(table.Query(CM_MATCH).IsEnabled()) << "nobody handles it yet";
    EXPECT_FALSE(table.Dispatch(CM_MATCH));

    table.Bind(CM_MATCH, [&] { ++ran; });
    EXPECT_TRUE(table.Query(CM_MATCH).IsEnabled()) << "handled without an enabler";
    EXPECT_TRUE(table.Dispatch(CM_MATCH));
    EXPECT_EQ(ran, 1);

    // The enabler captures `allow` by reference, so a later change of the variable counts at the
    // next query without binding again.
    table.BindEnabler(CM_MATCH, [&](CommandEnabler& ce) {
        ce.Enable(allow);
        ce.SetText(allow ? "on" : "off");
    });
    EXPECT_FALSE(table.Query(CM_MATCH).IsEnabled());
    EXPECT_EQ(table.Query(CM_MATCH).Text(), std::optional<std::string>("off"));
    EXPECT_FALSE(table.Dispatch(CM_MATCH)) << "a disabled command does not run from the menu";
    EXPECT_TRUE(table.Execute(CM_MATCH)) << "a posted command runs whatever the enabler says";
    // One run from the first Dispatch and one from Execute; the refused Dispatch between them
    // added nothing.
    EXPECT_EQ(ran, 2);
    allow = true;
    EXPECT_TRUE(table.Dispatch(CM_MATCH));
    EXPECT_EQ(ran, 3);

    // Commands in no menu can be bound too.
    table.Bind(CM_MATCHIFLOADED, [&] { ran += 10; });
    EXPECT_TRUE(table.Execute(CM_MATCHIFLOADED));
    // The 3 runs so far plus the 10 this handler adds, which proves that it ran and the CM_MATCH
    // handler did not.
    EXPECT_EQ(ran, 13);
}

// A popup has no id of its own, so its hint is filed under its first item's id minus one: 2102
// belongs to the popup whose first item is 2103. The list is in menu order, so a new first item in
// a popup changes the number expected here.
TEST(Resources, TitleHintsAreOneBelowTheFirstItem) {
    std::vector<int> ids;
    for (const MenuPopupResource& popup : MainMenuResource()) ids.push_back(TitleHintId(popup));
    EXPECT_EQ(ids, (std::vector<int>{2102, 2299, 2099, 2104, 2309, 24360, 2000}));
    EXPECT_EQ(HintString(2102), "Replace second match file");
    EXPECT_EQ(HintString(2299), "Copy lines and find text");
    EXPECT_EQ(HintString(2000), "Access online help");
    // An id without a hint gives an empty string.
    EXPECT_EQ(HintString(4711), "");
}

// A menu text names its key after the tab exactly when the accelerator table gives the command
// that key, and every key of the table is one key the platform understands.
TEST(Resources, MenuTextsShowTheKeysOfTheAcceleratorTable) {
    std::map<int, std::string> keys;
    for (const AcceleratorResource& accelerator : AcceleratorTable()) {
        // emplace reports false for an id already present, so this fails when one command is given
        // two keys.
        EXPECT_TRUE(keys.emplace(accelerator.id, accelerator.key).second) << accelerator.key;
        const QKeySequence sequence = QKeySequence::fromString(accelerator.key);
        // A text such as "Ctrl+K, Ctrl+C" would parse as a sequence of two keys and fail here.
        EXPECT_EQ(sequence.count(), 1) << accelerator.key;
        EXPECT_NE(sequence[0].key(), Qt::Key_unknown) << accelerator.key;
    }
    // Collects the keys the menus really show, for the comparison after the loop.
    std::set<std::string> shown;
    for (const MenuPopupResource& popup : MainMenuResource())
        for (const MenuItemResource& item : popup.items) {
            if (item.id == 0) continue;
            const std::string text = item.text;
            const std::size_t tab = text.find('\t');
            const auto key = keys.find(item.id);
            if (tab == std::string::npos) {
                // Layout keeps its text as it always had it; F3 is still its key.
                EXPECT_TRUE(key == keys.end() || item.id == CM_LAYOUT) << text;
                continue;
            }
            // Guards the reads of key->second below, which must not happen on the end iterator.
            ASSERT_NE(key, keys.end()) << text;
            // Compared as text, so the menu has to spell the key just as the table does, modifiers
            // in the same order.
            EXPECT_EQ(text.substr(tab + 1), key->second);
            shown.insert(key->second);
        }
    // The loop alone would still pass if a key vanished from both the menu text and the table; the
    // full list catches that. F3 is not in it because the Layout text shows no key.
    EXPECT_EQ(shown, (std::set<std::string>{"Alt+F4", "F5", "Ctrl+O", "Ctrl+S", "Ctrl+P", "F1",
                                            "Ctrl+C", "Ctrl+A", "Ctrl+F", "Ctrl+G", "Shift+Ctrl+G",
                                            "Alt+Down", "Alt+Up"}));
    EXPECT_EQ(keys.at(CM_LAYOUT), "F3");
    // The modifiers' order in the text makes no difference to the key that is parsed.
    EXPECT_EQ(QKeySequence::fromString("Shift+Ctrl+G"),
              QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_G));
}

TEST(FileFilters, AreTheSevenFileTypesInTheirOrder) {
    const std::vector<FileFilter>& f = OpenFileFilters();
    // Stops the test before the indexed reads below could run past the end.
    ASSERT_EQ(f.size(), 7u);
    // The text shown repeats the patterns in brackets, while `patterns` holds them bare, separated
    // by semicolons.
    EXPECT_EQ(f[1].text, "Control files (*.bat;*.ini;*.bak)");
    EXPECT_EQ(f[1].patterns, "*.bat;*.ini;*.bak");
    EXPECT_EQ(f[2].patterns, "*.c;*.cpp;*.h;*.bak");
    EXPECT_EQ(f[3].text, "html files (*.htm)");
    EXPECT_EQ(f[4].text, "Basic files (must be Ascii) (*.bas;*.bak)");
    EXPECT_EQ(f[5].patterns, "*.pas;*.bak");
}

TEST(HelpFile, TopicsWithTitlesContextsAndKeywords) {
    // The sample packs in the edge cases: text before the first topic, a line ending in CR LF, a
    // stray blank and an empty entry among the keywords, a topic without a title, and a context
    // that is no number.
    const HelpFile file = ParseHelpFile(
        "a comment line\r\n"
        "#topic contents\n#title Contents\n#keywords Zeta; alpha ;\n<p>first</p>\n"
        "#topic two\n#context 2\n#keywords beta; Alpha\n<p>second</p>\n#context x\n");
    ASSERT_EQ(file.topics.size(), 2u);
    EXPECT_EQ(file.topics[0].title, "Contents");
    // The body holds neither the lines starting with # nor the text before the first topic.
    EXPECT_EQ(file.topics[0].html, "<p>first</p>\n");
    // Without a #title line the topic's name serves as its title.
    EXPECT_EQ(file.topics[1].title, "two");
    // The later "#context x" does not take away the 2 given before it. The result points into
    // file.topics, so it is good only as long as `file` is.
    EXPECT_EQ(file.FindContext(2), &file.topics[1]);
    EXPECT_EQ(file.FindContext(1), nullptr);
    // "alpha" and "Alpha" merge into one entry, spelled as it came first. Sorting ignores case as
    // well; by character code "Zeta" would come before "alpha".
    EXPECT_EQ(file.Keywords(), (std::vector<std::string>{"alpha", "beta", "Zeta"}));
    EXPECT_EQ(file.TopicsFor("ALPHA").size(), 2u);
}

TEST(HelpFile, KeywordIndexStartsAtTheTypedLetters) {
    const std::vector<std::string> k = {"alpha", "beta", "Betamax", "zeta"};
    EXPECT_EQ(KeywordIndexFor(k, " "), 0) << "a single blank stands at the top of the whole list";
    EXPECT_EQ(KeywordIndexFor(k, ""), 0);
    // "beta" is too short to start with the five typed letters, so the search goes on to
    // "Betamax"; case does not count.
    EXPECT_EQ(KeywordIndexFor(k, "BETAm"), 2);
    // Leading blanks are skipped before the comparison.
    EXPECT_EQ(KeywordIndexFor(k, "  z"), 3);
    EXPECT_EQ(KeywordIndexFor(k, "q"), -1);
    // An empty list has no top entry to stand on, so even the single blank gives -1 here.
    EXPECT_EQ(KeywordIndexFor({}, " "), -1);
}

// The help file the build places beside the program.
TEST(HelpFile, TheProgramsHelpFileHasEveryTopicTheProgramAsksFor) {
    const std::optional<HelpFile> file = LoadHelpFile(QUELT_HELP_FILE);
    ASSERT_TRUE(file);
    EXPECT_NE(file->Find("contents"), nullptr);
    EXPECT_NE(file->Find("using-help"), nullptr);
    // Each context number is tied to one options topic, whose title is checked below.
    for (unsigned long context : {1ul, 2ul, 3ul})
        EXPECT_NE(file->FindContext(context), nullptr) << context;
    EXPECT_EQ(file->FindContext(1)->title, "Match options");
    EXPECT_EQ(file->FindContext(2)->title, "Display options");
    EXPECT_EQ(file->FindContext(3)->title, "Editor options");
    EXPECT_GE(file->Keywords().size(), 20u);
    // Every link leads to a topic.
    std::set<std::string> names;
    // All names are gathered before any link is checked, since a topic may link to one that comes
    // later.
    for (const HelpTopic& t : file->topics) names.insert(t.name);
    for (const HelpTopic& t : file->topics) {
        std::size_t at = 0;
        while ((at = t.html.find("topic:", at)) != std::string::npos) {
            // Steps over the six characters of "topic:", so that the target starts at `at` and the
            // next search does not find the same link again.
            at += 6;
            // The target runs up to the closing quote: href="topic:contents" gives "contents".
            const std::string target = t.html.substr(at, t.html.find('"', at) - at);
            EXPECT_TRUE(names.count(target)) << t.name << " links to " << target;
        }
    }
}

// Beside the program first, then the installation's data folder, else beside the program, where
// the viewer reports it missing.
TEST(HelpFile, LookedForBesideTheProgramThenInTheDataFolder) {
    // The folder and everything made in it are removed when the test ends.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir top(root.path());
    ASSERT_TRUE(top.mkpath("bin") && top.mkpath("share/queltwin"));
    const QString bin = top.filePath("bin");
    const std::string beside = top.filePath("bin/QUELTWIN.HLP").toStdString();
    const std::string installed = top.filePath("share/queltwin/QUELTWIN.HLP").toStdString();
    // The stream is a temporary and closes at the end of the statement, so the file is on disk
    // before the next lookup.
    auto make = [](const std::string& path) { std::ofstream(path) << "#topic contents\n"; };

    EXPECT_EQ(HelpFilePath(bin, "QUELTWIN.HLP", "../share/queltwin"), beside) << "none at all";
    make(installed);
    // A relative data folder counts from the program's folder, not from the current one, and the
    // result comes back without the "..".
    EXPECT_EQ(HelpFilePath(bin, "QUELTWIN.HLP", "../share/queltwin"), installed);
    EXPECT_EQ(HelpFilePath(bin, "QUELTWIN.HLP", top.filePath("share/queltwin")), installed)
        << "an absolute data folder";
    make(beside);
    // Both files exist now, and the one beside the program wins.
    EXPECT_EQ(HelpFilePath(bin, "QUELTWIN.HLP", "../share/queltwin"), beside);
    // As the build installs it: bin/ and share/ below one prefix.
    QFile::remove(QString::fromStdString(beside));
    // With no data folder given, the default has to lead from bin/ to share/queltwin. The copy
    // beside the program was removed first, as it would be found before it.
    EXPECT_EQ(HelpFilePath(bin, "QUELTWIN.HLP"), installed);
}

// A file that can be read but holds no #topic line counts as no help file, just like one that does
// not exist.
TEST(HelpFile, MissingOrEmptyFileLoadsNothing) {
    EXPECT_FALSE(LoadHelpFile("/nonexistent/QUELTWIN.HLP"));
    const std::string path = ::testing::TempDir() + "empty.hlp";
    std::ofstream(path) << "no topic here\n";
    EXPECT_FALSE(LoadHelpFile(path));
}

}  // namespace
