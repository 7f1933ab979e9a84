/*
 * Prints summaries onto a recording surface and checks what landed on which page. A typical test
 * fills the summary, queues the user's answers on the scripted desktop, runs the printer and then
 * reads the RecordedJob, which the test owns and which outlives the printer. Two measures shape
 * the expected pages: slots of one line height decide how many texts a page takes, while the
 * height of the drawn text decides where the next one stands. The last test checks MulDiv, whose
 * rounding gives the number of slots.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mul_div.h"
#include "tests/printing/recording_printer.h"
#include "tests/support/scripted_desktop.h"

namespace quelt::testing {
namespace {

using Op = RecordingDeviceContext::Op;

// A page 8.5 by 10.5 inches at 144 pixels per inch: 12240 by 15120 twips. The printing font is
// 200 twips high; 3 pixels of external leading add 30 twips, so a line is 230 twips and a page
// holds MulDiv(15120, 1, 230) = 66 of them (65.7 rounded up).
RecordingMetrics LetterPage(int externalLeadingPixels = 3) {
    // One pixel is 1440 / 144 = 10 twips here, so a test that replaces m.device finds the new page
    // height in twips by multiplying its pixels by ten.
    RecordingMetrics m;
    m.device = Size{1224, 1512};
    m.dpi = 144;
    m.externalLeading = externalLeadingPixels;
    return m;
}

// GoogleTest builds a new fixture for each test, so options, lines and queued answers do not carry
// over between tests. Within one test they do, so loops that print several jobs must set again
// whatever differs.
class SummaryPrintoutTest : public ::testing::Test {
protected:
    // ADD_FAILURE marks the test as failed but lets it run on, so an error passed to onError shows
    // up beside the later expectations.
    void SetUp() override {
        desktop.onError = [](const std::string& e) { ADD_FAILURE() << e; };
    }

    // Prints the summary through the printer with the print dialog answered by `choose`.
    // `printError` is the "Print Error" message the job must end with, if any.
    bool Print(RecordedJob& job, std::function<void(PrinterSettings&)> choose = {},
               int cancelAtPage = 0, const std::string& printError = {}) {
        // The expected windows are queued before Print is called, because the printer asks for
        // them while it runs. The printer lives only for this call; the job is the caller's and
        // can still be read afterwards.
        RecordingPrinter printer(desktop, job);
        desktop.ExpectPrintDialog(true, std::move(choose));
        desktop.ExpectPrinting(cancelAtPage);
        // With an empty printError no message box is queued, which is the case for jobs that
        // should succeed.
        if (!printError.empty())
            desktop.ExpectMessageBox(MessageAnswer::Ok, printError, "Print Error");
        return printer.Print(summary, true);
    }

    // summary keeps the address of options, so options is declared first: members are destroyed in
    // reverse order and the options outlive the summary.
    ScriptedDesktop desktop;
    OptionClass options;
    VectorSummary summary{&options};
};

// Counts texts, not printed rows: heading texts count too, a line that wraps counts once, and a
// page with nothing on it gives 0 instead of being left out.
std::vector<int> LinesPerPage(const RecordedJob& job) {
    std::vector<int> counts;
    for (const auto& page : job.PageTexts()) counts.push_back(static_cast<int>(page.size()));
    return counts;
}

struct PagingCase {
    const char* name;
    int lines;
    bool shortSummary;
    std::vector<int> textsPerPage;  // drawn texts on each page, heading included
};

TEST_F(SummaryPrintoutTest, PagesHoldAsManyLinesAsTheirSlotsAllow) {
    // The counts follow from 66 slots a page. Without the heading 200 lines give 66 + 66 + 66 + 2.
    // With it the same lines need 203 slots, so the last page gets 5 texts: the 3 of the heading
    // push three more lines onto it. An empty summary still gets one page, because a document
    // without pages would count as nothing printed.
    const PagingCase cases[] = {
        {"66 one-slot lines fill exactly one page", 66, false, {66}},
        {"a 67th line goes to page 2", 67, false, {66, 1}},
        {"200 lines make four pages", 200, false, {66, 66, 66, 2}},
        {"an empty summary prints one blank page", 0, false, {0}},
        {"an empty summary with ShortSummary prints only the heading", 0, true, {3}},
        {"the heading takes three slots of page 1", 66, true, {3 + 63, 3}},
        {"the heading is not repeated on later pages", 200, true, {66, 66, 66, 3 + 2}},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // options and summary are shared by all rows, so both are set anew here; the job is built
        // inside the loop because it collects pages as it goes.
        options.ShortSummary = c.shortSummary;
        summary.lines = NumberedLines(c.lines);
        RecordedJob job(LetterPage());
        ASSERT_TRUE(Print(job));
        EXPECT_EQ(LinesPerPage(job), c.textsPerPage);
        EXPECT_TRUE(job.finished);
        EXPECT_EQ(job.dc.Depth(), 0) << "every page restores what it saved";

        // Every summary line is printed once, in order, after the heading.
        std::vector<std::string> printed;
        // The pages are joined into one list because page counts alone would not show a line lost
        // at one page break and another repeated at the next.
        for (const auto& page : job.PageTexts())
            for (const auto& text : page) printed.push_back(text);
        std::vector<std::string> expected;
        if (c.shortSummary) expected = {"Match Summary", summary.header1, summary.header2};
        for (const auto& line : summary.lines) expected.push_back(line);
        EXPECT_EQ(printed, expected);
    }
}

// The summary window holds more than 32767 lines when a long match writes them; printing counts
// its place in the summary as far: 33001 lines are 500 full pages and one line more, each
// printed once and in order.
TEST_F(SummaryPrintoutTest, SummaryOfMoreThan32767LinesPrintsToItsEnd) {
    summary.lines = NumberedLines(33001);
    RecordedJob job(LetterPage());
    ASSERT_TRUE(Print(job));
    std::vector<int> expected(500, 66);
    expected.push_back(1);
    EXPECT_EQ(LinesPerPage(job), expected);
    std::vector<std::string> printed;
    for (const auto& page : job.PageTexts())
        for (const auto& text : page) printed.push_back(text);
    EXPECT_EQ(printed, summary.lines);
    // The position is a zero-based index, so after the last line, index 33000, it equals the
    // number of lines.
    EXPECT_EQ(summary.NextPrintLine(), 33001);
}

// y moves down by the height DrawText reports (200 twips for one line), while the slots are
// counted in line heights of 230: the lines stand 200 twips apart.
TEST_F(SummaryPrintoutTest, LinesStandOneTextHeightApartFromTheTopOfThePage) {
    // 70 lines make pages of 66 and 4, so the check also covers a second page, where y must start
    // again at 0.
    summary.lines = NumberedLines(70);
    RecordedJob job(LetterPage());
    ASSERT_TRUE(Print(job));
    auto pages = job.Pages();
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (std::size_t i = 0; i < pages[p].size(); ++i) {
            const auto& r = pages[p][i];
            // A margin of 10 twips on either side leaves 12240 - 20 = 12220 twips for the text,
            // the width at which lines wrap.
            EXPECT_EQ(r.rect.left, 10);
            EXPECT_EQ(r.rect.right, 12240 - 10);
            // In the twips mapping mode y grows upwards, so going down the page makes it more
            // negative: the fourth text, i = 3, has its top at -600.
            EXPECT_EQ(r.rect.top, -200 * static_cast<int>(i)) << "page " << p + 1 << " row " << i;
            EXPECT_EQ(r.flags, dt::NoPrefix | dt::NoClip | dt::ExpandTabs | dt::WordBreak);
            EXPECT_EQ(r.state.mapMode, MapMode::Twips);
            // This one is an ASSERT because the next line dereferences the optional, which is
            // undefined when it is empty.
            ASSERT_TRUE(r.state.font.has_value());
            EXPECT_EQ(*r.state.font, SummaryPrintout::PrintFont());
        }
    }
    FontDesc font = SummaryPrintout::PrintFont();
    EXPECT_EQ(font.faceName, "Arial");
    EXPECT_EQ(font.height, -200);
    EXPECT_EQ(font.weight, 400);
    EXPECT_EQ(font.charSet, 1);
    EXPECT_FALSE(font.italic || font.underline || font.strikeOut);
}

TEST_F(SummaryPrintoutTest, HeadingIsCentredAndFollowedByTheHeaderLines) {
    options.ShortSummary = 1;
    summary.lines = NumberedLines(2);
    RecordedJob job(LetterPage());
    ASSERT_TRUE(Print(job));
    auto pages = job.Pages();
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 5u);
    EXPECT_EQ(pages[0][0].text, "Match Summary");
    // The heading is centred and does not expand tabs, whereas summary lines are drawn with
    // ExpandTabs and without Center.
    EXPECT_EQ(pages[0][0].flags, dt::NoPrefix | dt::NoClip | dt::WordBreak | dt::Center);
    EXPECT_EQ(pages[0][0].rect.top, 0);
    EXPECT_EQ(pages[0][1].text, "first header line");
    EXPECT_EQ(pages[0][1].rect.top, -200);
    EXPECT_EQ(pages[0][2].text, "second header line");
    EXPECT_EQ(pages[0][3].text, "line 1");
    // Three texts stand above this one at 200 twips each, hence -3 * 200. The header lines advance
    // y in the same way as summary lines.
    EXPECT_EQ(pages[0][3].rect.top, -600);
    EXPECT_EQ(pages[0][4].rect.top, -800);
}

TEST_F(SummaryPrintoutTest, WithoutExternalLeadingEachLineTakesTwoSlots) {
    // 200-twip lines: 76 slots a page (75.6 rounded), and a one-line text of height 200
    // counts 200 / 200 + 1 = 2 of them.
    summary.lines = NumberedLines(40);
    // With no leading a line height is 200, so the whole-number division 200 / 200 already gives 1
    // before the 1 is added. With the usual leading it is 200 / 230 + 1 = 1, a single slot.
    RecordedJob job(LetterPage(0));
    ASSERT_TRUE(Print(job));
    // 76 slots at two a line hold 38 lines, and the remaining 2 of the 40 go to page 2.
    EXPECT_EQ(LinesPerPage(job), (std::vector<int>{38, 2}));
}

TEST_F(SummaryPrintoutTest, AWrappedLineUsesTheSlotsOfItsHeight) {
    // 100 twips a character and 12220 twips of width: 122 characters fit; the long line is
    // 30 words of 9 characters plus blanks and wraps onto three printed lines.
    std::string longLine;
    // A word with its blank is 10 characters, so 12 words (119 characters) fit in 122 and a 13th
    // does not. Thirty words therefore break into rows of 12, 12 and 6.
    for (int i = 0; i < 30; ++i) longLine += (i ? " " : "") + std::string("abcdefghi");
    summary.lines = NumberedLines(66);
    // Inserted as the second text, which is why it is looked up as pages[0][1]; the summary now
    // holds 67 texts. Its height of 600 counts 600 / 230 + 1 = 3 slots.
    summary.lines.insert(summary.lines.begin() + 1, longLine);
    RecordedJob job(LetterPage());
    ASSERT_TRUE(Print(job));
    auto pages = job.Pages();
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0][1].wrapped.size(), 3u);
    EXPECT_EQ(pages[0][2].rect.top, -200 - 600) << "the next line starts below all three";
    // 1 + 3 + 62 slots: page 1 holds 64 texts, the remaining 3 go to page 2.
    EXPECT_EQ(LinesPerPage(job), (std::vector<int>{64, 3}));
}

TEST_F(SummaryPrintoutTest, ALineStartedInTheLastSlotRunsPastThePageBottom) {
    std::string longLine;
    // Sixty words at 12 a row make the five rows expected below.
    for (int i = 0; i < 60; ++i) longLine += (i ? " " : "") + std::string("abcdefghi");
    summary.lines = NumberedLines(65);
    summary.lines.push_back(longLine);  // in the last slot, wraps onto five lines
    summary.lines.push_back("after");
    RecordedJob job(LetterPage());
    ASSERT_TRUE(Print(job));
    auto pages = job.Pages();
    ASSERT_EQ(pages.size(), 2u);
    // The 65 short lines leave one slot free. That is enough to start the long line, which is
    // neither moved to the next page nor split, although it needs 1000 / 230 + 1 = 5 slots.
    ASSERT_EQ(pages[0].size(), 66u);
    EXPECT_EQ(pages[0][65].text, longLine);
    EXPECT_EQ(pages[0][65].wrapped.size(), 5u);
    ASSERT_EQ(pages[1].size(), 1u);
    EXPECT_EQ(pages[1][0].text, "after");
    EXPECT_EQ(pages[1][0].rect.top, 0);
}

TEST_F(SummaryPrintoutTest, AChosenRangePrintsWhatThosePagesHold) {
    summary.lines = NumberedLines(200);
    RecordedJob job(LetterPage());
    ASSERT_TRUE(Print(job, [](PrinterSettings& s) {
        s.pageRange = true;
        s.fromPage = 2;
        s.toPage = 3;
    }));
    auto texts = job.PageTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].front(), "line 67");
    EXPECT_EQ(texts[0].back(), "line 132");
    EXPECT_EQ(texts[1].front(), "line 133");
    EXPECT_EQ(texts[1].back(), "line 198");
    EXPECT_EQ(job.DrawnBeforeFirstPage(), 0) << "page 1 is only measured";
    // The progress display gets the page numbers of the document, not positions within the chosen
    // range.
    EXPECT_EQ(desktop.PrintingPages(), (std::vector<int>{2, 3}));
}

TEST_F(SummaryPrintoutTest, ARangeBeyondTheLastPagePrintsNothingAndSaysSo) {
    // 100 lines fill two pages (66 + 34), so a range starting at page 3 lies wholly behind the
    // end. The job must then be dropped, not finished as an empty document.
    summary.lines = NumberedLines(100);
    RecordedJob job(LetterPage());
    EXPECT_FALSE(Print(
        job,
        [](PrinterSettings& s) {
            s.pageRange = true;
            s.fromPage = 3;
            s.toPage = 5;
        },
        0, "The chosen pages hold nothing to print."));
    EXPECT_TRUE(job.pageStarts.empty());
    EXPECT_TRUE(job.aborted);
    EXPECT_FALSE(job.finished);
}

TEST_F(SummaryPrintoutTest, TwoCopiesPrintTheWholeSummaryTwice) {
    summary.lines = NumberedLines(67);
    RecordedJob job(LetterPage());
    ASSERT_TRUE(Print(job, [](PrinterSettings& s) {
        // makesCopies is false in this job, so the printer itself runs through the document twice.
        // Collated copies give the page order 1, 2, 1, 2, which the comparisons below check.
        s.copies = 2;
        s.collate = true;
    }));
    auto texts = job.PageTexts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], texts[2]);
    EXPECT_EQ(texts[1], texts[3]);
    EXPECT_EQ(texts[0].front(), "line 1");
    EXPECT_EQ(texts[1], (std::vector<std::string>{"line 67"}));
}

TEST_F(SummaryPrintoutTest, APrinterThatMakesCopiesGetsOneDocument) {
    summary.lines = NumberedLines(67);
    RecordedJob job(LetterPage());
    // When the surface makes the copies, the two pages are sent once; repeating them here as well
    // would multiply the copies.
    job.makesCopies = true;
    ASSERT_TRUE(Print(job, [](PrinterSettings& s) { s.copies = 3; }));
    EXPECT_EQ(job.PageTexts().size(), 2u);
}

TEST_F(SummaryPrintoutTest, AHeadingTallerThanThePageIsPrintedOnce) {
    // A page of two slots: the heading's three fill page 1, the lines follow on later pages.
    options.ShortSummary = 1;
    summary.lines = NumberedLines(3);
    RecordingMetrics m = LetterPage();
    // The heading is drawn whole even though it needs three slots and the page has two. Page 2
    // must not start it again, so its lines begin there at two a page.
    m.device = Size{1224, 46};  // 460 twips: 2 lines
    RecordedJob job(m);
    ASSERT_TRUE(Print(job));
    auto texts = job.PageTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], (std::vector<std::string>{"Match Summary", "first header line",
                                                  "second header line"}));
    EXPECT_EQ(texts[1], (std::vector<std::string>{"line 1", "line 2"}));
    EXPECT_EQ(texts[2], (std::vector<std::string>{"line 3"}));
}

TEST_F(SummaryPrintoutTest, APageWithRoomForNoLinePrintsEmptyAndEndsTheDocument) {
    summary.lines = NumberedLines(3);
    RecordingMetrics m = LetterPage();
    // 100 / 230 is 0.43 and rounds to 0. No line can ever be placed, so the document must end
    // after one empty page instead of adding pages without end. The job still counts as printed.
    m.device = Size{1224, 10};  // 100 twips: MulDiv gives 0 lines
    RecordedJob job(m);
    ASSERT_TRUE(Print(job));
    EXPECT_EQ(LinesPerPage(job), (std::vector<int>{0}));
}

TEST_F(SummaryPrintoutTest, EveryDocumentAndJobStartsAtTheFirstLine) {
    summary.lines = NumberedLines(10);
    // Both rounds print the same summary object, whose print position stands behind the last line
    // after the first job. The second job shows that it is set back.
    for (int round = 0; round < 2; ++round) {
        RecordedJob job(LetterPage());
        ASSERT_TRUE(Print(job));
        ASSERT_EQ(job.PageTexts().size(), 1u);
        EXPECT_EQ(job.PageTexts()[0].front(), "line 1") << "job " << round + 1;
    }
}

TEST_F(SummaryPrintoutTest, OffersPagesOneTo32767AndNamesTheJob) {
    summary.lines = NumberedLines(1);
    RecordedJob job(LetterPage());
    ASSERT_TRUE(Print(job));
    // An ASSERT, since the lines below index the first two calls: the print dialog comes first,
    // the progress display after it.
    ASSERT_GE(desktop.Calls().size(), 2u);
    const auto& dialog = desktop.Calls()[0];
    EXPECT_EQ(dialog.kind, ScriptedDesktop::Kind::PrintDialog);
    EXPECT_EQ(dialog.printInfo.minPage, 1);
    EXPECT_EQ(dialog.printInfo.maxPage, 32767);
    const auto& printing = desktop.Calls()[1];
    EXPECT_EQ(printing.kind, ScriptedDesktop::Kind::Printing);
    EXPECT_EQ(printing.text, "Match Summary");
    EXPECT_EQ(printing.caption, "Print to File (PDF)");
}

TEST_F(SummaryPrintoutTest, CancelInThePrintDialogPrintsNothing) {
    summary.lines = NumberedLines(10);
    RecordedJob job(LetterPage());
    RecordingPrinter printer(desktop, job);
    // The Print helper is not used because it accepts the dialog. Here no progress display is
    // queued either, and the surface must not even be opened.
    desktop.ExpectPrintDialog(false);
    EXPECT_FALSE(printer.Print(summary, true));
    EXPECT_FALSE(job.opened);
}

TEST_F(SummaryPrintoutTest, CancelWhilePrintingDropsTheJobAndSaysSo) {
    summary.lines = NumberedLines(200);
    RecordedJob job(LetterPage());
    // Cancelling at page 2 leaves page 1 already begun, hence one page start in a job that is
    // aborted and not finished.
    EXPECT_FALSE(Print(job, {}, 2, "Printing was cancelled."));
    EXPECT_EQ(job.pageStarts.size(), 1u);
    EXPECT_TRUE(job.aborted);
    EXPECT_FALSE(job.finished);
}

TEST_F(SummaryPrintoutTest, ADesktopWithoutPrintersLeavesThePrinterInError) {
    desktop.SetDefaultPrinter(std::nullopt);
    RecordedJob job(LetterPage());
    RecordingPrinter printer(desktop, job);
    EXPECT_NE(printer.Error(), 0);
    desktop.SetDefaultPrinter(PrinterSettings{});
    // A new printer is built after the default is set again, since the error belongs to the
    // printer that was built without one.
    RecordingPrinter other(desktop, job);
    EXPECT_EQ(other.Error(), 0);
}

TEST_F(SummaryPrintoutTest, TheSetUpChoiceStaysForLaterPrints) {
    RecordedJob job(LetterPage());
    RecordingPrinter printer(desktop, job);
    desktop.ExpectPrintSetup(true, [](PrinterSettings& s) {
        s.paper = "Legal";
        s.landscape = true;
    });
    EXPECT_TRUE(printer.Setup());
    // The dialog changes its settings to A5 and is then cancelled; the change must not reach the
    // printer, which keeps Legal and landscape.
    desktop.ExpectPrintSetup(false, [](PrinterSettings& s) { s.paper = "A5"; });
    EXPECT_FALSE(printer.Setup());
    EXPECT_EQ(printer.Settings().paper, "Legal");
    EXPECT_TRUE(printer.Settings().landscape);

    summary.lines = NumberedLines(1);
    desktop.ExpectPrintDialog(true);
    desktop.ExpectPrinting();
    ASSERT_TRUE(printer.Print(summary, true));
    EXPECT_EQ(desktop.Calls().back().kind, ScriptedDesktop::Kind::Printing);
    // The call before the last is the print dialog. Its answer changes no settings, so Legal there
    // can only come from the earlier Setup.
    EXPECT_EQ(desktop.Calls()[desktop.Calls().size() - 2].printer.paper, "Legal");
}

struct MulDivCase {
    const char* name;
    int a, b, c, expected;
};

TEST(MulDivTest, RoundsToTheNearestWholeNumber) {
    // The -1 for a zero divisor is also a possible quotient, so callers cannot tell the two apart
    // by the result. In the last row the product is 10,000,000,000, too large for a 32-bit int, so
    // it has to be formed in a wider type before dividing.
    const MulDivCase cases[] = {
        {"65.7 rounds up", 15120, 1, 230, 66},
        {"a half rounds away from zero", 5, 1, 2, 3},
        {"a negative half rounds away from zero", -5, 1, 2, -3},
        {"below a half rounds down", 14, 1, 10, 1},
        {"an exact quotient stays", 460, 1, 230, 2},
        {"a divisor of 0 gives -1", 7, 1, 0, -1},
        {"the product does not overflow", 100000, 100000, 100000, 100000},
    };
    for (const MulDivCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected);
    }
}

}  // namespace
}  // namespace quelt::testing
