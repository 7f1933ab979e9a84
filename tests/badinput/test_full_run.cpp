// One whole run of the desktop program, offscreen, as a user would make it: start with two
// files, match, change every option in the three option dialogs, mark comments by hand, save
// the summary, print it to a PDF file, launch the editor, lay the windows out and exit. Built
// with the sanitizers this run is the check that the program leaks nothing and touches no
// memory it does not own; here it checks that every step took effect and the settings file
// kept every change.
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <string>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "dialogs/display_option_dialog.h"
#include "dialogs/editor_option_dialog.h"
#include "dialogs/option_dialog.h"
#include "platform/qt_modal_dialog.h"
#include "tests/app/app_fixture.h"
#include "views/file_window.h"
#include "views/summary_window.h"

using namespace quelt;
using quelt::test::AppRun;
using quelt::test::Chosen;

namespace {

const QByteArray kFirst =
    "/* Counts words. */\n#include <stdio.h>\n\nint main(void)\n{\n\tint c, words = 0;\n"
    "\t// read\n\twhile ((c = getchar()) != EOF)\n\t\t++words;\n\tprintf(\"%d\\n\", words);\n"
    "\treturn 0;\n}\n";
const QByteArray kSecond =
    "/* Counts words and lines. */\n#include <stdio.h>\n\nint main(void)\n{\n"
    "        int c, words = 0, lines = 0;\n# note\n\twhile ((c = getchar()) != EOF)\n"
    "\t\t++words;\n\tprintf(\"%d %d\\n\", words, lines);\n\treturn 0;\n}\n";

// What the user does in one of the program's dialogs, then OK.
std::function<int(ModalDialog&)> Answer(std::function<void(QDialog&)> act) {
    return [act](ModalDialog& modal) {
        QDialog& dialog = static_cast<QtModalDialog&>(modal).Dialog();
        act(dialog);
        dialog.accept();
        return dialog.result() == QDialog::Accepted ? 1 : 2;
    };
}

template <typename T>
T* Control(QDialog& dialog, int id) {
    T* control = dialog.findChild<T*>(QString::number(id));
    if (control == nullptr) {
        QTest::qFail(qPrintable(QStringLiteral("no control %1").arg(id)), __FILE__, __LINE__);
    }
    return control;
}

void Toggle(QDialog& dialog, int id) {
    if (auto* box = Control<QCheckBox>(dialog, id)) box->setChecked(!box->isChecked());
}

void Type(QDialog& dialog, int id, const QString& text) {
    if (auto* edit = Control<QLineEdit>(dialog, id)) edit->setText(text);
}

void Press(QDialog& dialog, int id) {
    if (auto* button = Control<QPushButton>(dialog, id)) button->click();
}

}  // namespace

class FullRunTest : public QObject {
    Q_OBJECT

private slots:
    void openMatchChangeEveryOptionPrintAndExit();
    void bigFilesInTheWindows_data();
    void bigFilesInTheWindows();
    void binaryJunkInTheWindows();
};

void FullRunTest::openMatchChangeEveryOptionPrintAndExit() {
    AppRun run;
    const std::string first = run.File("first.c", kFirst);
    const std::string second = run.File("second.c", kSecond);
    run.Start({first, second});
    queltMDIClient& client = run.Client();
    QVERIFY(client.FileWindow(0) != nullptr && client.FileWindow(1) != nullptr);
    QVERIFY(client.MatchDone());
    CommandTable& commands = run.app->Commands();

    // Match options: every style, every user string with all its switches, the other switches
    // turned over, and new numbers.
    using MatchIds = OptionDialog;
    run.desktop.ExpectDialog(Answer([](QDialog& d) {
        for (int n = 0; n < 8; ++n) Toggle(d, MatchIds::kSpecificFirstId + n);
        const QString strings[6] = {"#", "--", "@rem", "%", "!", "dnl"};
        for (int n = 0; n < 6; ++n) {
            Type(d, MatchIds::kValueFirstId + n, strings[n]);
            Toggle(d, MatchIds::kUseFirstId + n);
            Toggle(d, MatchIds::kCaseignoreFirstId + n);
            Toggle(d, MatchIds::kLeadingSubstringFirstId + n);
        }
        Toggle(d, MatchIds::kIgnoreBlankLinesId);
        Toggle(d, MatchIds::kCommentsId);
        Toggle(d, MatchIds::kRestrictColumnsId);
        Toggle(d, MatchIds::kExpandTabsId);
        Type(d, MatchIds::kLookAheadId, "50");
        Type(d, MatchIds::kStartColumnId, "1");
        Type(d, MatchIds::kEndColumnId, "200");
        Type(d, MatchIds::kTabSizeId, "4");
    }));
    QVERIFY(commands.Dispatch(CM_OPTIONSMATCH));
    QVERIFY(run.desktop.Verify());
    const OptionClass& o = client.Record();
    QCOMPARE(int(o.LookAhead), 50);
    QCOMPARE(int(o.TabSize), 4);
    QCOMPARE(int(o.ExpandTabs), 1);
    QCOMPARE(o.Value[5], std::string("dnl"));
    QVERIFY(client.MatchDone());

    // Display options: every switch, every colour and both fonts.
    using DisplayIds = DisplayOptionDialog;
    run.desktop.ExpectDialog(Answer([](QDialog& d) {
        for (int id :
             {DisplayIds::kShortSummaryId, DisplayIds::kShowDiffersOnlyId,
              DisplayIds::kHideLineNumsId, DisplayIds::kHideCommentsId, DisplayIds::kShowTabsId})
            Toggle(d, id);
        for (int id : {DisplayIds::kCommentsColourId, DisplayIds::kMatchingColourId,
                       DisplayIds::kNonMatchingColourId, DisplayIds::kUnmatchedColourId})
            Press(d, id);
        Press(d, DisplayIds::kFilesFontId);
        Press(d, DisplayIds::kTextFontId);
    }));
    std::array<Colour, 16> custom{};
    custom[3] = MakeColour(1, 2, 3);
    run.desktop.ExpectChooseColour(MakeColour(10, 20, 30), custom);
    run.desktop.ExpectChooseColour(MakeColour(40, 50, 60));
    run.desktop.ExpectChooseColour(MakeColour(70, 80, 90));
    run.desktop.ExpectChooseColour(MakeColour(100, 110, 120));
    FontDesc font;
    font.faceName = "DejaVu Sans Mono";
    font.height = -15;
    font.weight = 700;
    font.italic = true;
    run.desktop.ExpectChooseFont(font);
    run.desktop.ExpectChooseFont(font);
    QVERIFY(commands.Dispatch(CM_OPTIONSDISPLAY));
    QVERIFY(run.desktop.Verify());
    QCOMPARE(int(o.ShortSummary), 1);
    QCOMPARE(int(o.ShowDiffersOnly), 1);
    QVERIFY(o.FilesFont.has_value() && o.TextFont.has_value());
    QVERIFY(client.Summary().lines.size() > 0);

    // Editor options: another editor, started once with both files.
    using EditorIds = EditorOptionDialog;
    run.desktop.ExpectDialog(Answer([](QDialog& d) {
        Type(d, EditorIds::kNameId, "/bin/true");
        if (auto* both = Control<QRadioButton>(d, EditorIds::kBothFilesId)) both->click();
        Toggle(d, EditorIds::kIsMdiId);
    }));
    QVERIFY(commands.Dispatch(CM_OPTIONSEDITOR));
    QVERIFY(run.desktop.Verify());
    QCOMPARE(o.Name, std::string("/bin/true"));
    QCOMPARE(int(o.LaunchBoth), 1);
    QCOMPARE(int(o.IsMDI), 1);

    // Comment setting on and off again, which matches anew.
    QVERIFY(commands.Dispatch(CM_SETCOMMENTS));
    QVERIFY(client.IsSettingComments());
    QVERIFY(commands.Dispatch(CM_SETCOMMENTS));
    QVERIFY(!client.IsSettingComments());
    QVERIFY(client.MatchDone());

    // Save Text, Print to a PDF file, the editor, Layout and the window commands.
    const QString saved = run.dir.filePath("summary.txt");
    run.desktop.ExpectSaveFile(Chosen({saved.toStdString()}));
    QVERIFY(commands.Dispatch(CM_SAVETEXT));
    QVERIFY(QFileInfo(saved).size() > 0);

    const QString pdf = run.dir.filePath("summary.pdf");
    run.desktop.ExpectPrintDialog(true, [pdf](PrinterSettings& s) {
        s.printerName.clear();
        s.outputFile = pdf.toStdString();
    });
    run.desktop.ExpectPrinting();
    QVERIFY(commands.Dispatch(CM_PRINT));
    QVERIFY(QFileInfo(pdf).size() > 0);

    run.desktop.ExpectLaunch(true);
    QVERIFY(commands.Dispatch(CM_LAUNCHEDITOR));
    for (int id : {CM_CASCADE, CM_TILE, CM_TILEHORIZONTAL, CM_ARRANGEICONS, CM_LAYOUT})
        commands.Dispatch(id);
    QVERIFY(run.desktop.Verify());
    AppRun::Settle();

    // Exit: the settings file keeps the changes of the run.
    run.app->Frame()->close();
    run.app.reset();
    const QString settings = run.Settings();
    for (const char* kept : {"LookAhead=50", "TabSize=4", "ShortSummary=TRUE",
                             "ShowDiffersOnly=TRUE", "Value=dnl", "FilesName=DejaVu Sans Mono",
                             "Name=/bin/true", "LaunchBoth=TRUE", "IsMDI=TRUE", "Custcol3=197121"})
        QVERIFY2(settings.contains(kept),
                 qPrintable(QStringLiteral("%1 missing from:\n%2").arg(kept, settings)));
}

void FullRunTest::bigFilesInTheWindows_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("lines");

    QByteArray million;
    million.reserve(6'000'000);
    for (int i = 0; i < 1'000'000; ++i) million += "line\n";
    QTest::newRow("a million lines") << million << 1'000'001;
    QTest::newRow("fifty megabytes without a line feed") << QByteArray(50'000'000, 'x') << 196'851;
}

// Files far beyond the old 16-bit line numbers, in the real windows: matched against a copy
// with one line changed near the end, painted at the top and at the very end, and shown as
// differences only.
void FullRunTest::bigFilesInTheWindows() {
    QFETCH(QByteArray, text);
    QFETCH(int, lines);

    AppRun run;
    const std::string first = run.File("first.txt", text);
    QByteArray changed = text;
    changed[changed.size() - 3] = 'Z';
    const std::string second = run.File("second.txt", changed);
    run.Start({first, second});
    queltMDIClient& client = run.Client();
    QVERIFY(client.FileWindow(0) != nullptr && client.FileWindow(1) != nullptr);
    QVERIFY(client.MatchDone());
    QCOMPARE(client.FileWindow(0)->store.LineCount(), lines);
    QVERIFY(client.FileWindow(1)->store.displayCount > 0);

    for (bool differencesOnly : {false, true}) {
        client.Record().ShowDiffersOnly = differencesOnly;
        for (queltMDIChild* window : {client.FileWindow(0), client.FileWindow(1)}) {
            window->UpdateScrollRange();
            window->Scroller().ScrollTo(0, 0);
            QVERIFY(!window->grab().isNull());
            window->Scroller().ScrollTo(0, window->Scroller().MaxY());
            QVERIFY(!window->grab().isNull());
            const int shown = differencesOnly ? window->store.displayCount : lines;
            QCOMPARE(window->LineAtRow(shown - 1) >= 0, true);
            QCOMPARE(window->LineAtRow(shown), -1);
        }
    }
    QVERIFY(!client.SummaryFrame()->grab().isNull());
    run.app->Frame()->close();
}

// Every byte value, NULs, tabs and invalid UTF-8 in long and short lines, shown under every
// display switch and printed: the windows draw it and the run ends cleanly.
void FullRunTest::binaryJunkInTheWindows() {
    QByteArray junk, other;
    unsigned state = 7;
    for (int i = 0; i < 20'000; ++i) {
        state = state * 1103515245u + 12345u;
        char c = char((state >> 16) & 0xFF);
        if (c == '\x1A') c = 'z';  // a Ctrl-Z would end the file there
        junk += c;
        other += (i % 97 == 0) ? '\n' : c;
    }
    AppRun run;
    run.Start({run.File("junk.bin", junk), run.File("other.bin", other)});
    queltMDIClient& client = run.Client();
    QVERIFY(client.FileWindow(0) != nullptr && client.FileWindow(1) != nullptr);
    QVERIFY(client.MatchDone());
    QVERIFY(client.FileWindow(0)->store.LineCount() > 50);

    OptionClass& o = client.Record();
    o.TabSize = 0;  // the dialog accepts 0; expansion then uses 8
    for (int mask = 0; mask < 16; ++mask) {
        o.ShowTabs = mask & 1;
        o.HideLineNums = (mask >> 1) & 1;
        o.HideComments = (mask >> 2) & 1;
        o.ShowDiffersOnly = (mask >> 3) & 1;
        for (queltMDIChild* window : {client.FileWindow(0), client.FileWindow(1)}) {
            window->UpdateScrollRange();
            window->Scroller().ScrollTo(0, window->Scroller().MaxY() / 2);
            QVERIFY(!window->grab().isNull());
        }
        QVERIFY(!client.SummaryFrame()->grab().isNull());
    }
    const QString pdf = run.dir.filePath("junk.pdf");
    run.desktop.ExpectPrintDialog(true, [pdf](PrinterSettings& s) {
        s.printerName.clear();
        s.outputFile = pdf.toStdString();
    });
    run.desktop.ExpectPrinting();
    QVERIFY(run.app->Commands().Dispatch(CM_PRINT));
    QVERIFY(QFileInfo(pdf).size() > 0);
    QVERIFY(run.desktop.Verify());
    run.app->Frame()->close();
}

QTEST_APPLESS_MAIN(FullRunTest)
#include "test_full_run.moc"
