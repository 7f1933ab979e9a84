// Prints summaries to real PDF files through the printer object and reads them back with the
// poppler tools, page by page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "tests/printing/recording_printer.h"
#include "tests/support/scripted_desktop.h"

namespace quelt::testing {
namespace {

// A failing tool is recorded as a test failure without stopping the test. The empty text then
// gives a page count of 0 and a page without lines.
std::string RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput().toStdString();
}

int PageCount(const QString& pdf) {
    std::string info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    auto at = info.find("Pages:");
    if (at == std::string::npos) return 0;
    // The offset skips the six characters of "Pages:". The conversion ignores the leading spaces
    // and stops at the line end, so "Pages:   4" gives 4.
    return std::stoi(info.substr(at + 6));
}

// The non-empty text lines of one page, trimmed.
std::vector<std::string> PageLines(const QString& pdf, int page) {
    QString number = QString::number(page);
    std::string text = RunTool(QStringLiteral("pdftotext"),
                               {QStringLiteral("-layout"), QStringLiteral("-f"), number,
                                QStringLiteral("-l"), number, pdf, QStringLiteral("-")});
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Traced on "a", a blank line and " b " with a form feed: the first piece gives "a", the blank
    // one is dropped, and the last is cut down to "b". A final piece without a newline runs to the
    // end of the text.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // The form feed that ends a page counts as blank here; otherwise a blank page would seem
        // to hold one line.
        auto first = line.find_first_not_of(" \f\r");
        if (first != std::string::npos) {
            auto last = line.find_last_not_of(" \f\r");
            lines.push_back(line.substr(first, last - first + 1));
        }
        start = end + 1;
    }
    return lines;
}

class PdfPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Surprises on the desktop become test failures, so each test must queue exactly the
        // windows it causes.
        desktop.onError = [](const std::string& e) { ADD_FAILURE() << e; };
        pdf = dir.filePath(QStringLiteral("summary.pdf"));
    }

    // Prints the summary to `pdf` with the print dialog's choices made by `choose`.
    bool Print(std::function<void(PrinterSettings&)> choose = {}) {
        // A new printer object for each call, so choices made in one print do not reach the next
        // through it.
        Printer printer(desktop);
        EXPECT_EQ(printer.Error(), 0);
        std::string file = pdf.toStdString();
        // The file name and the function are copied into the answer. The caller's choices run last
        // and can override the defaults set before them.
        desktop.ExpectPrintDialog(true, [file, choose](PrinterSettings& s) {
            s.printerName.clear();
            s.outputFile = file;
            s.paper = "Letter";
            if (choose) choose(s);
        });
        desktop.ExpectPrinting();
        return printer.Print(summary, true);
    }

    QTemporaryDir dir;
    QString pdf;
    ScriptedDesktop desktop;
    // Declared before the summary, which is built with the address of these options and needs them
    // to outlive it.
    OptionClass options;
    VectorSummary summary{&options};
};

TEST_F(PdfPrintTest, PagesCarryTheSummaryInOrderWithTheHeadingOnPageOne) {
    // The heading depends on this option: the tests that leave it alone expect pages with no
    // heading.
    options.ShortSummary = 1;
    summary.header1 = "File 1: /tmp/first.c";
    summary.header2 = "File 2: /tmp/second.c";
    summary.lines = NumberedLines(200);
    ASSERT_TRUE(Print());

    int pages = PageCount(pdf);
    ASSERT_GE(pages, 3);
    std::vector<std::vector<std::string>> text;
    for (int p = 1; p <= pages; ++p) text.push_back(PageLines(pdf, p));

    // Protects the fixed indices 0 to 3 and the step past the three heading lines below.
    ASSERT_GE(text[0].size(), 4u);
    EXPECT_EQ(text[0][0], "Match Summary");
    EXPECT_EQ(text[0][1], "File 1: /tmp/first.c");
    EXPECT_EQ(text[0][2], "File 2: /tmp/second.c");
    EXPECT_EQ(text[0][3], "line 1");
    for (int p = 1; p < pages; ++p)
        for (const auto& line : text[p]) EXPECT_NE(line, "Match Summary") << "page " << p + 1;

    // Every line once, in order, across the pages.
    std::vector<std::string> printed(text[0].begin() + 3, text[0].end());
    for (int p = 1; p < pages; ++p) printed.insert(printed.end(), text[p].begin(), text[p].end());
    EXPECT_EQ(printed, summary.lines);
    // The heading takes the room of three lines on page 1 only.
    EXPECT_EQ(text[0].size(), text[1].size());
    // A letter page is 792 points high, so 50 lines of about 12 points take 600 and leave room for
    // the margins.
    EXPECT_GT(text[1].size(), 50u) << "10-point lines on a letter page";
}

TEST_F(PdfPrintTest, ChosenPagesAndCopiesComeOutAsChosen) {
    summary.lines = NumberedLines(200);
    ASSERT_TRUE(Print());
    // Read before the second print, which writes to the same path and replaces the file.
    std::vector<std::string> page2 = PageLines(pdf, 2);
    std::vector<std::string> page3 = PageLines(pdf, 3);

    ASSERT_TRUE(Print([](PrinterSettings& s) {
        s.pageRange = true;
        s.fromPage = 2;
        s.toPage = 3;
        s.copies = 2;
    }));
    // Two pages times two copies make four. The copies come out as whole sets, 2, 3, 2, 3, and not
    // as 2, 2, 3, 3.
    ASSERT_EQ(PageCount(pdf), 4);
    EXPECT_EQ(PageLines(pdf, 1), page2);
    EXPECT_EQ(PageLines(pdf, 2), page3);
    EXPECT_EQ(PageLines(pdf, 3), page2);
    EXPECT_EQ(PageLines(pdf, 4), page3);
}

TEST_F(PdfPrintTest, AnEmptySummaryPrintsOneBlankPage) {
    ASSERT_TRUE(Print());
    ASSERT_EQ(PageCount(pdf), 1);
    EXPECT_TRUE(PageLines(pdf, 1).empty());
}

TEST_F(PdfPrintTest, TheTextIsSetInArialOrItsStandIn) {
    summary.lines = NumberedLines(3);
    ASSERT_TRUE(Print());
    std::string fonts = RunTool(QStringLiteral("pdffonts"), {pdf});
    // A substring is enough, as an embedded font can carry a subset prefix before its name.
    EXPECT_TRUE(fonts.find("Arial") != std::string::npos ||
                fonts.find("LiberationSans") != std::string::npos)
        << fonts;
}

// The left edge of each word pdftotext finds on page 1, in points.
std::vector<std::pair<std::string, double>> WordPositions(const QString& pdf) {
    std::string html =
        RunTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                 QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    std::vector<std::pair<std::string, double>> words;
    std::size_t at = 0;
    while ((at = html.find("<word xMin=\"", at)) != std::string::npos) {
        // Skips the 12 characters of the search text, so the number starts right here and ends at
        // its closing quote. An element with xMin="72.0" around left gives the pair left and 72.0.
        at += 12;
        double x = std::stod(html.substr(at));
        std::size_t open = html.find('>', at) + 1;
        std::size_t close = html.find("</word>", open);
        words.emplace_back(html.substr(open, close - open), x);
        at = close;
    }
    return words;
}

TEST_F(PdfPrintTest, ATabAdvancesToTheNextMultipleOfEightAverageWidths) {
    summary.lines = {"left\tright", "xxxxxxxxxx\tnext", "after"};
    ASSERT_TRUE(Print());
    // The tab neither breaks the line nor runs it past the page.
    EXPECT_EQ(PageLines(pdf, 1).size(), 3u);
    std::map<std::string, double> x;
    for (const auto& [word, left] : WordPositions(pdf)) x[word] = left;
    // The map is keyed by the word, so the five words must differ from each other; a repeated or
    // split word would change this count.
    ASSERT_EQ(x.size(), 5u);
    // 10-point Arial averages about 5.8 points a character: tab stops every 8 of them, from the
    // left edge of the text.
    const double stop = x["right"] - x["left"];
    // Eight widths of 5.8 make 46.4 points. The short word before the tab ends ahead of that, so
    // the next word starts at the first stop.
    EXPECT_NEAR(stop, 8 * 5.8, 3.0);
    // Ten x of about 5 points each reach 50 points, past the stop at 46.4, so the tab goes on to
    // the second one at about 92.8.
    EXPECT_NEAR(x["next"] - x["xxxxxxxxxx"], 2 * stop, 0.5) << "ten x pass the first stop";
    EXPECT_NEAR(x["after"], x["left"], 0.1);
}

TEST_F(PdfPrintTest, AFileThatCannotBeWrittenIsReported) {
    summary.lines = NumberedLines(3);
    Printer printer(desktop);
    // The directory "missing" is never created, so the file cannot be opened. No printing step is
    // queued, as the error message comes in its place.
    std::string file = dir.filePath(QStringLiteral("missing/summary.pdf")).toStdString();
    desktop.ExpectPrintDialog(true, [file](PrinterSettings& s) {
        s.printerName.clear();
        s.outputFile = file;
    });
    desktop.ExpectMessageBox(MessageAnswer::Ok, "Unable to write the file " + file + ".",
                             "Print Error");
    EXPECT_FALSE(printer.Print(summary, true));
}

}  // namespace
}  // namespace quelt::testing

int main(int argc, char** argv) {
    // Fonts need a GUI application, printing needs no screen: also when the tests are listed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform while this object is built, so the variable has to be set by now. A
    // value given from outside is kept.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
