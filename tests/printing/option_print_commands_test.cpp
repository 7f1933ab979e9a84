// The option and print commands of the running program, with a scripted desktop answering the
// option dialogs, the print dialogs and the messages.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/mdi_client.h"
#include "platform/printer.h"
#include "platform/qt_modal_dialog.h"
#include "tests/app/app_fixture.h"
#include "views/file_window.h"
#include "views/summary_window.h"

using namespace quelt;
using quelt::test::AppRun;
using quelt::test::Chosen;

namespace {

// Widgets are looked up by object name, which is the id written in decimal. An id is unique within
// one dialog only: 106 is a check box in the match options and a font button in the display
// options.
constexpr int kSlashSlashId = 106;    // Match options: the "//" comment style
constexpr int kShortSummaryId = 111;  // Display options: "Do not use filenames in summary "
constexpr int kShowDiffersOnlyId = 112;
constexpr int kFilesFontId = 105;
constexpr int kTextFontId = 106;
constexpr int kEditorNameId = 101;
// Appended to the summary lines to detect a rerun. A new match writes the lines afresh and drops
// the marker; anything less leaves it as the last line.
constexpr const char* kMarker = "marker left in the summary by the test";

// What the user does in one of the program's dialogs, then OK (true) or Cancel (false).
std::function<int(ModalDialog&)> Answer(std::function<void(QDialog&)> act, bool ok = true) {
    // Both values are captured by copy because the function runs later, when a dispatched command
    // opens the dialog and Answer has long returned.
    return [act, ok](ModalDialog& modal) {
        // The cast is unchecked, so this helper fits only dialogs that really are QtModalDialog
        // objects.
        QDialog& dialog = static_cast<QtModalDialog&>(modal).Dialog();
        if (act) act(dialog);
        if (ok)
            dialog.accept();
        else
            dialog.reject();
        // The code comes from the dialog's own result, not from ok, so a dialog that did not end
        // up accepted gives 2 even when OK was asked for.
        return dialog.result() == QDialog::Accepted ? 1 : 2;
    };
}

void Check(QDialog& dialog, int id, bool on) {
    auto* box = dialog.findChild<QCheckBox*>(QString::number(id));
    // On failure the macro returns from this helper alone: the null pointer is never used, but the
    // calling code carries on with the test already marked as failed.
    QVERIFY2(box, qPrintable(QStringLiteral("no check box %1").arg(id)));
    box->setChecked(on);
}

void Click(QDialog& dialog, int id) {
    auto* button = dialog.findChild<QPushButton*>(QString::number(id));
    QVERIFY2(button, qPrintable(QStringLiteral("no button %1").arg(id)));
    // The click runs the connected slot before it returns, so a chooser opened by the button has
    // been answered by the time the next action starts.
    button->click();
}

std::vector<std::string> SummaryLines(queltMDIClient& client) { return client.Summary().lines; }

// The file is 0 or 1 and the index counts from zero, so Status(client, 0, 1) is the second line of
// the first file. The window must exist, as the pointer is not checked. The int lets QCOMPARE
// print the value on a mismatch.
int Status(queltMDIClient& client, int file, int index) {
    return static_cast<int>(client.FileWindow(file)->store.Line(index).status);
}

// The non-empty lines pdftotext finds on one page, trimmed.
QStringList PdfPage(const QString& pdf, int page) {
    QProcess process;
    const QString number = QString::number(page);
    // The same number after -f and -l limits the output to that one page, and the final dash sends
    // the text to standard output instead of a file.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QStringLiteral("-f"), number, QStringLiteral("-l"),
                   number, pdf, QStringLiteral("-")});
    // Waits without a time limit. If the tool cannot be started the output is empty, so the page
    // comes back as an empty list.
    process.waitForFinished(-1);
    QStringList lines;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        QString trimmed = line.trimmed();
        // pdftotext closes a page with a form feed, which must not count as a line of text.
        trimmed.remove(QChar('\f'));
        if (!trimmed.isEmpty()) lines << trimmed;
    }
    return lines;
}

// The summary lines as pdftotext gives them back: trimmed, the blank ones left out.
QStringList PrintedText(const std::vector<std::string>& lines) {
    // Has to normalise in the same way as PdfPage, since the two lists are compared entry by
    // entry: "  a  " becomes "a" and a blank line disappears.
    QStringList text;
    for (const auto& line : lines) {
        const QString trimmed = QString::fromStdString(line).trimmed();
        if (!trimmed.isEmpty()) text << trimmed;
    }
    return text;
}

QString PdfInfo(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const QString& pdf) {
    // "Pages:" is six characters long, so for "Pages:   3" the rest trims to "3" and gives 3. A
    // missing line, as after a failed run of the tool, gives 0.
    for (const QString& line : PdfInfo(pdf).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return 0;
}

}  // namespace

// QtTest runs each private slot as a test. The Start helpers sit in a plain private section so
// that they are not run as tests themselves. Each test builds its own AppRun, so options and
// summaries do not carry over.
class OptionPrintCommandsTest : public QObject {
    Q_OBJECT

private:
    // Two files whose only difference is a "//" comment line, matched at start-up.
    void StartWithComments(AppRun& run) {
        // The comment is the second line in both files, so the tests look at index 1.
        const std::string a = run.File("a.c", "int a;\n// first note\nint b;\nint c;\n");
        const std::string b = run.File("b.c", "int a;\n// second note\nint b;\nint c;\n");
        run.Start({a, b});
        QVERIFY(run.Client().MatchDone());
    }

    // Two files of `lines` lines that differ in every fifth line, matched at start-up.
    void StartWithLongSummary(AppRun& run, int lines) {
        QByteArray first;
        QByteArray second;
        for (int i = 1; i <= lines; ++i) {
            first += "line " + QByteArray::number(i) + "\n";
            second += (i % 5 == 0 ? "changed " : "line ") + QByteArray::number(i) + "\n";
        }
        run.Start({run.File("first.txt", first), run.File("second.txt", second)});
        QVERIFY(run.Client().MatchDone());
    }

private slots:
    void matchOptionsAfterAMatchReclassifiesAndReruns() {
        AppRun run;
        StartWithComments(run);
        queltMDIClient& client = run.Client();
        // Establishes the starting point: with the comment style off, the two notes are ordinary
        // text that differs.
        QCOMPARE(Status(client, 0, 1), static_cast<int>(LineStatus::Differing));
        client.Summary().lines.push_back(kMarker);

        // The answer must be queued before Dispatch, which runs the dialog to its end before
        // returning.
        run.desktop.ExpectDialog(Answer([](QDialog& d) { Check(d, kSlashSlashId, true); }));
        run.app->Commands().Dispatch(CM_OPTIONSMATCH);

        QCOMPARE(Status(client, 0, 1), static_cast<int>(LineStatus::Comment));
        QCOMPARE(Status(client, 1, 1), static_cast<int>(LineStatus::Comment));
        QVERIFY(client.MatchDone());
        const auto lines = SummaryLines(client);
        QVERIFY2(std::find(lines.begin(), lines.end(), kMarker) == lines.end(),
                 "the summary was written again");
        QCOMPARE(client.Record().Specific[4], Flag(1));
    }

    void matchOptionsWithoutAMatchOnlyReclassifies() {
        AppRun run;
        const std::string a = run.File("a.c", "int a;\n// note\n");
        // Started with one file, the program asks for the other through the open dialog. The empty
        // answer cancels it and leaves the second window absent.
        run.desktop.ExpectOpenFile(std::nullopt);  // the second file is not chosen
        run.Start({a});
        queltMDIClient& client = run.Client();
        QVERIFY(client.FileWindow(0) && !client.FileWindow(1));
        QCOMPARE(Status(client, 0, 1), static_cast<int>(LineStatus::Unmatched));

        run.desktop.ExpectDialog(Answer([](QDialog& d) { Check(d, kSlashSlashId, true); }));
        run.app->Commands().Dispatch(CM_OPTIONSMATCH);

        QCOMPARE(Status(client, 0, 1), static_cast<int>(LineStatus::Comment));
        QVERIFY(!client.MatchDone());
        // The line was classified again, yet no summary may appear, because there is still nothing
        // to match against.
        QCOMPARE(client.SummaryWindow()->LineCount(), 0);
    }

    void matchOptionsCancelledChangesNothing() {
        AppRun run;
        StartWithComments(run);
        queltMDIClient& client = run.Client();
        client.Summary().lines.push_back(kMarker);

        // The box is ticked before Cancel, so the test fails if the dialog writes to the options
        // before it is accepted.
        run.desktop.ExpectDialog(Answer([](QDialog& d) { Check(d, kSlashSlashId, true); }, false));
        run.app->Commands().Dispatch(CM_OPTIONSMATCH);

        QCOMPARE(client.Record().Specific[4], Flag(0));
        QCOMPARE(Status(client, 0, 1), static_cast<int>(LineStatus::Differing));
        QCOMPARE(SummaryLines(client).back(), std::string(kMarker));
    }

    void displayOptionsRerunOnlyWhenShortSummaryChanged() {
        AppRun run;
        StartWithComments(run);
        queltMDIClient& client = run.Client();
        // Taken before the marker is added. Otherwise the later comparison of before and after
        // would differ through the marker alone and prove nothing.
        const auto before = SummaryLines(client);
        client.Summary().lines.push_back(kMarker);

        // OK with nothing changed: no rerun, the marker stays.
        run.desktop.ExpectDialog(Answer({}));
        run.app->Commands().Dispatch(CM_OPTIONSDISPLAY);
        QCOMPARE(SummaryLines(client).back(), std::string(kMarker));

        // Cancel with ShortSummary switched: nothing at all.
        run.desktop.ExpectDialog(
            Answer([](QDialog& d) { Check(d, kShortSummaryId, true); }, false));
        run.app->Commands().Dispatch(CM_OPTIONSDISPLAY);
        QCOMPARE(client.Record().ShortSummary, Flag(0));
        QCOMPARE(SummaryLines(client).back(), std::string(kMarker));

        // OK with ShortSummary switched: the summary is written again with the short labels.
        run.desktop.ExpectDialog(Answer([](QDialog& d) { Check(d, kShortSummaryId, true); }));
        run.app->Commands().Dispatch(CM_OPTIONSDISPLAY);
        QCOMPARE(client.Record().ShortSummary, Flag(1));
        QVERIFY(client.MatchDone());
        const auto after = SummaryLines(client);
        QVERIFY(std::find(after.begin(), after.end(), kMarker) == after.end());
        QVERIFY(after != before);
        bool shortLabel = false;
        for (const auto& line : after) shortLabel |= line.find("File1. ") != std::string::npos;
        QVERIFY2(shortLabel, "the rewritten summary uses the short file labels");
    }

    void displayOptionsShowingOnlyDifferencesResizesTheScrollRange() {
        AppRun run;
        StartWithLongSummary(run, 400);
        queltMDIClient& client = run.Client();
        client.Summary().lines.push_back(kMarker);
        queltMDIChild& file = *client.FileWindow(0);
        // The range is the number of rows less one page. The last index counts from zero, hence
        // the + 1: with lastIndex 399 and a page of 30 rows it is 400 - 30 = 370.
        QCOMPARE(file.Scroller().YRange, file.store.lastIndex + 1 - file.Scroller().YPage);
        // Guards the test itself: the rows to display must be far fewer than the lines of the
        // file, or the old and the new range could be too close to tell apart.
        QVERIFY(file.store.displayCount < file.store.lastIndex / 2);

        run.desktop.ExpectDialog(Answer([](QDialog& d) { Check(d, kShowDiffersOnlyId, true); }));
        run.app->Commands().Dispatch(CM_OPTIONSDISPLAY);

        QCOMPARE(client.Record().ShowDiffersOnly, Flag(1));
        // No + 1 here, since displayCount is already a count and not an index.
        QCOMPARE(file.Scroller().YRange, file.store.displayCount - file.Scroller().YPage);
        QCOMPARE(SummaryLines(client).back(), std::string(kMarker));  // no rerun
    }

    void displayOptionsFontChangeRecomputesMetrics() {
        AppRun run;
        StartWithComments(run);
        queltMDIClient& client = run.Client();
        const int textHeight = client.SummaryWindow()->lineHeight;
        const int fileHeight = client.FileWindow(0)->lineHeight;

        FontDesc big;
        big.faceName = "DejaVu Sans Mono";
        big.height = -40;
        // The font choosers open while this dialog is still running. Its own answer therefore
        // stands first in the queue, followed by one font for each click, in click order.
        run.desktop.ExpectDialog(Answer([](QDialog& d) {
            Click(d, kTextFontId);
            Click(d, kFilesFontId);
        }));
        run.desktop.ExpectChooseFont(big);
        run.desktop.ExpectChooseFont(big);
        run.app->Commands().Dispatch(CM_OPTIONSDISPLAY);

        QVERIFY(client.Record().TextFont.has_value());
        QVERIFY2(client.SummaryWindow()->lineHeight > textHeight,
                 qPrintable(QStringLiteral("summary rows %1 -> %2")
                                .arg(textHeight)
                                .arg(client.SummaryWindow()->lineHeight)));
        QVERIFY2(client.FileWindow(0)->lineHeight > fileHeight, "file rows grew with the font");
        // Both file windows share the one files font, so their rows must stay equally high.
        QCOMPARE(int(client.FileWindow(1)->lineHeight), int(client.FileWindow(0)->lineHeight));
    }

    // The page of a scroll bar is counted in rows of the new font, so the last lines can still
    // be reached after the rows grew.
    void displayOptionsFontChangeLeavesTheRangesOnTheNewPage() {
        AppRun run;
        StartWithLongSummary(run, 400);
        queltMDIClient& client = run.Client();
        const int pageBefore = client.FileWindow(0)->Scroller().YPage;

        FontDesc big;
        big.faceName = "DejaVu Sans Mono";
        big.height = -40;
        run.desktop.ExpectDialog(Answer([](QDialog& d) { Click(d, kFilesFontId); }));
        run.desktop.ExpectChooseFont(big);
        run.app->Commands().Dispatch(CM_OPTIONSDISPLAY);

        // Page and range have to change together. If the page of a 400-line file shrinks from 30
        // rows to 12, the range must grow from 370 to 388; with the old range the last 18 lines
        // could not be scrolled to.
        for (queltMDIChild* file : {client.FileWindow(0), client.FileWindow(1)}) {
            QVERIFY2(file->Scroller().YPage < pageBefore, "fewer rows fit in the window");
            QCOMPARE(file->Scroller().YRange, file->store.lastIndex + 1 - file->Scroller().YPage);
        }
    }

    void editorOptionsStoreTheEditorAndNothingElse() {
        AppRun run;
        StartWithComments(run);
        queltMDIClient& client = run.Client();
        client.Summary().lines.push_back(kMarker);
        const std::string editor = run.File("editor", "#!/bin/sh\n");

        // The path is captured by copy. A missing field returns from this function alone, and the
        // dialog is then still accepted with the name unchanged.
        run.desktop.ExpectDialog(Answer([editor](QDialog& d) {
            auto* name = d.findChild<QLineEdit*>(QString::number(kEditorNameId));
            QVERIFY(name);
            name->setText(QString::fromStdString(editor));
        }));
        run.app->Commands().Dispatch(CM_OPTIONSEDITOR);
        QCOMPARE(client.Record().Name, editor);
        QVERIFY(client.MatchDone());
        QCOMPARE(SummaryLines(client).back(), std::string(kMarker));
    }

    void optionCommandsWaitWhileCommentsAreSet() {
        AppRun run;
        StartWithComments(run);
        queltMDIClient& client = run.Client();
        // Checked first, so that the disabled state found below is known to come from setting
        // comments and not from some other cause.
        for (int id : {CM_OPTIONSMATCH, CM_OPTIONSDISPLAY, CM_OPTIONSEDITOR})
            QVERIFY(run.app->Commands().Query(id).IsEnabled());
        client.CmSetComments();
        QVERIFY(client.IsSettingComments());
        for (int id : {CM_OPTIONSMATCH, CM_OPTIONSDISPLAY, CM_OPTIONSEDITOR}) {
            QVERIFY(!run.app->Commands().Query(id).IsEnabled());
            // Nothing is queued on the desktop at this point, so a command that opened its dialog
            // anyway would also be a surprise to it.
            QVERIFY(!run.app->Commands().Dispatch(id));
        }
        client.CmSetComments();
    }

    void printIsEnabledOnlyAfterAMatch() {
        AppRun run;
        const std::string a = run.File("a.c", "x\n");
        run.desktop.ExpectOpenFile(std::nullopt);
        run.Start({a});
        queltMDIClient& client = run.Client();
        QVERIFY(!run.app->Commands().Query(CM_PRINT).IsEnabled());
        QVERIFY(!run.app->Commands().Query(CM_PRINTERSETUP).IsEnabled());
        // The printer object comes into being with the match, which is why both print commands
        // depend on a finished match.
        QVERIFY2(!client.HasPrinter(), "no printer object without a match");

        // Loads the second file directly, without a dialog. The match is then asked for explicitly
        // on the next line.
        QVERIFY(client.OpenFile(1, run.File("b.c", "x\n")));
        client.MatchIfLoaded();
        QVERIFY(client.MatchDone());
        QVERIFY(run.app->Commands().Query(CM_PRINT).IsEnabled());
        QVERIFY(run.app->Commands().Query(CM_PRINTERSETUP).IsEnabled());
        QVERIFY(client.HasPrinter());
    }

    void printStaysDisabledWithoutAnyPrinter() {
        AppRun run;
        // Must precede the start-up, because the match made there is the moment when the printer
        // would be set up.
        run.desktop.SetDefaultPrinter(std::nullopt);
        StartWithComments(run);
        QVERIFY(!run.app->Commands().Query(CM_PRINT).IsEnabled());
        QVERIFY(!run.app->Commands().Query(CM_PRINTERSETUP).IsEnabled());
        QVERIFY(!run.app->Commands().Dispatch(CM_PRINT));
    }

    void printWritesTheSummaryPageByPage() {
        AppRun run;
        StartWithLongSummary(run, 400);
        queltMDIClient& client = run.Client();
        const QString pdf = run.dir.filePath(QStringLiteral("summary.pdf"));
        // Makes sure there is more than a page of text; without it the test would say nothing
        // about page breaks.
        QVERIFY(client.SummaryWindow()->LineCount() > 100);

        run.desktop.ExpectPrintDialog(true, [pdf](PrinterSettings& s) {
            // With the printer name empty and an output file given, the job goes to the PDF
            // instead of a real printer.
            s.printerName.clear();
            s.outputFile = pdf.toStdString();
            s.paper = "A4";
        });
        // Printing is a separate step on the desktop after the dialog is accepted, so it needs its
        // own place in the queue, behind the dialog.
        run.desktop.ExpectPrinting();
        QVERIFY(run.app->Commands().Dispatch(CM_PRINT));
        QVERIFY(QFileInfo::exists(pdf));

        const int pages = PdfPages(pdf);
        QVERIFY2(pages >= 2, qPrintable(PdfInfo(pdf)));
        QStringList printed;
        for (int p = 1; p <= pages; ++p) printed << PdfPage(pdf, p);
        const QStringList expected = PrintedText(SummaryLines(client));
        // Every line once, in order, and none lost at a page break.
        QCOMPARE(printed, expected);
    }

    void printerSetUpChoiceHoldsForTheNextPrint() {
        AppRun run;
        StartWithComments(run);
        const QString pdf = run.dir.filePath(QStringLiteral("setup.pdf"));
        run.desktop.ExpectPrintSetup(true, [pdf](PrinterSettings& s) {
            s.printerName.clear();
            s.outputFile = pdf.toStdString();
            s.paper = "A5";
            s.landscape = true;
        });
        QVERIFY(run.app->Commands().Dispatch(CM_PRINTERSETUP));

        // Accepted with no changes made, so the output file, the paper and the orientation can
        // come only from the set-up dialog before it.
        run.desktop.ExpectPrintDialog(true);
        run.desktop.ExpectPrinting();
        QVERIFY(run.app->Commands().Dispatch(CM_PRINT));
        // A5 is 148 by 210 mm. At 72 points to 25.4 mm that is about 420 by 595 points, and
        // landscape puts the longer side first.
        const QString info = PdfInfo(pdf);
        // A5 landscape: 595 by 420 points.
        QVERIFY2(info.contains(QStringLiteral("595 x 420 pts (A5)")), qPrintable(info));
        QCOMPARE(PdfPage(pdf, 1), PrintedText(SummaryLines(run.Client())));
    }

    void printCancelledInTheDialogLeavesNoFile() {
        AppRun run;
        StartWithComments(run);
        const QString pdf = run.dir.filePath(QStringLiteral("never.pdf"));
        // The file name is filled in before Cancel, so a cancelled dialog that still took effect
        // would leave a file at this path. No printing step is queued either.
        run.desktop.ExpectPrintDialog(
            false, [pdf](PrinterSettings& s) { s.outputFile = pdf.toStdString(); });
        const auto before = SummaryLines(run.Client());
        // Cancelling is a normal end of the command, so Dispatch still reports that it was carried
        // out.
        QVERIFY(run.app->Commands().Dispatch(CM_PRINT));
        QVERIFY(!QFileInfo::exists(pdf));
        QCOMPARE(SummaryLines(run.Client()), before);
    }
};

// This macro creates no application object. Widgets need one, so that is left to what AppRun sets
// up in each test.
QTEST_APPLESS_MAIN(OptionPrintCommandsTest)
#include "option_print_commands_test.moc"
