// The Edit menu and the program's keys on the offscreen platform with a scripted desktop: which
// Edit commands are enabled when, that every key runs its command exactly when its menu item is
// enabled, Copy from the summary and from a file window, Find with its dialog, its note in the
// hint bar and "Text not found", and Ctrl+End in file window 1.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>

#include <map>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/resource_tables.h"
#include "dialogs/find_dialog.h"
#include "platform/qt_modal_dialog.h"
#include "tests/commands/commands_fixture.h"
#include "tests/support/client_access.h"
#include "views/file_window.h"
#include "views/summary_window.h"

using namespace quelt;
using quelt::test::CommandsRun;

namespace {

const QByteArray kFirst = "alpha\nbeta\ngamma\ndelta\n\tindented\n";
const QByteArray kSecond = "alpha\nBETA\ngamma\ndelta\nepsilon\n";
constexpr const char* kAppCaption = "Quelt for Windows";

// The file or summary window made active, as a click on its frame does; its rows take the keys.
QWidget* Activate(queltMDIClient& client, QMdiSubWindow* window) {
    client.setActiveSubWindow(window);
    // The focus moves through events, so the queue is run before asking who has it. The result can
    // be null when no window takes the focus.
    QCoreApplication::processEvents();
    return QApplication::focusWidget();
}

// Answers the Find dialog: types `text`, sets Match case, presses Find (or Cancel).
std::function<int(ModalDialog&)> FindAnswer(const QString& text, bool matchCase, bool find = true,
                                            QString* shownText = nullptr) {
    // Everything is captured by value because the answer runs later, when the dialog opens. Only
    // the pointer shownText is copied, so the string behind it must outlive the command that opens
    // the dialog.
    return [=](ModalDialog& modal) {
        auto* dialog = dynamic_cast<FindDialog*>(&static_cast<QtModalDialog&>(modal).Dialog());
        if (dialog == nullptr) {
            // qFail records the failure but does not leave the function, so the return below is
            // still needed to end the modal call.
            QTest::qFail("not the Find dialog", __FILE__, __LINE__);
            return 2;
        }
        // The controls carry their numeric id, written in decimal, as object name, and findChild
        // looks them up by that name.
        auto* edit = dialog->findChild<QLineEdit*>(QString::number(FindDialog::kTextId));
        auto* box = dialog->findChild<QCheckBox*>(QString::number(FindDialog::kMatchCaseId));
        // Read before setText overwrites it: this is the text the dialog offered when it opened.
        if (shownText != nullptr) *shownText = edit->text();
        edit->setText(text);
        box->setChecked(matchCase);
        return find ? 1 : 2;
    };
}

// Selections count lines from 0 and the tests read them from 1: Select(1) gives "2..2", and the
// first three lines give "1..3".
std::string Selected(const LineSelection& s) {
    if (s.Empty()) return "none";
    return std::to_string(s.First() + 1) + ".." + std::to_string(s.Last() + 1);
}

}  // namespace

// QtTest calls each slot by name and runs a test once for each row of the slot with the same name
// plus _data. Every test builds its own CommandsRun, so no selection, search text or clipboard
// carries over from one test or row to the next.
class EditCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void editEnablers_data();
    void editEnablers();
    void keysRunTheirCommandsExactlyWhenEnabled_data();
    void keysRunTheirCommandsExactlyWhenEnabled();
    void copyOfTheSummaryIsWhatTheCommandLineComparerPrints_data();
    void copyOfTheSummaryIsWhatTheCommandLineComparerPrints();
    void copyOfAFileWindow();
    void findSearchesTheActiveWindow();
    void findCancelledOrWithoutTextSearchesNothing();
    void ctrlEndInFileWindowOneShowsItsLastLine();
};

// --- Enablers

// States: "none" nothing loaded; "file" both loaded, file window 1 active; "selected" the same
// with a line selected; "found" after a Find in file window 1; "summary" matched, the summary
// active; "setting" comment-setting mode entered after a selection in file window 1.
void EditCommandsTest::editEnablers_data() {
    QTest::addColumn<QString>("state");
    // The lists are compared in order, so each row names its commands in the order in which the
    // loop at the end of editEnablers asks for them.
    QTest::addColumn<QList<int>>("enabled");
    QTest::newRow("nothing loaded: no window has lines") << "none" << QList<int>{};
    QTest::newRow("a file window without selection: Select All and Find")
        << "file" << QList<int>{CM_SELECTALL, CM_FIND};
    QTest::newRow("a selection: Copy too")
        << "selected" << QList<int>{CM_COPY, CM_SELECTALL, CM_FIND};
    QTest::newRow("after a Find: Find Next and Previous too")
        << "found" << QList<int>{CM_COPY, CM_SELECTALL, CM_FIND, CM_FINDNEXT, CM_FINDPREVIOUS};
    QTest::newRow("the summary after a match, nothing selected")
        << "summary" << QList<int>{CM_SELECTALL, CM_FIND};
    QTest::newRow("entering comment setting drops the selection")
        << "setting" << QList<int>{CM_SELECTALL, CM_FIND};
}

void EditCommandsTest::editEnablers() {
    QFETCH(QString, state);
    QFETCH(QList<int>, enabled);
    CommandsRun run;
    const bool none = state == "none";
    run.Start(none ? "" : run.File("a.txt", kFirst), none ? "" : run.File("b.txt", kSecond));
    queltMDIClient& client = run.Client();
    if (!none) Activate(client, client.FileWindow(0));
    if (state == "selected" || state == "setting") client.FileWindow(0)->selection.Select(1);
    if (state == "found") {
        run.desktop.ExpectDialog(FindAnswer("gamma", false));
        QVERIFY(run.Commands().Dispatch(CM_FIND));
    }
    if (state == "summary") {
        QVERIFY(run.Commands().Dispatch(CM_MATCH));
        Activate(client, client.SummaryFrame());
    }
    if (state == "setting") QVERIFY(run.Commands().Dispatch(CM_SETCOMMENTS));
    QList<int> found;
    for (int id : {CM_COPY, CM_SELECTALL, CM_FIND, CM_FINDNEXT, CM_FINDPREVIOUS})
        if (run.Commands().Query(id).IsEnabled()) found << id;
    QCOMPARE(found, enabled);
    QVERIFY(run.desktop.Verify());
}

// --- Keys

// Every key of the accelerator table in one state of the program: the command's handler is
// replaced by a counter, its enabler kept; each key is pressed where the focus is.
void EditCommandsTest::keysRunTheirCommandsExactlyWhenEnabled_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QList<int>>("ran");
    // These two are expected in every state, even with nothing loaded. The order within the lists
    // does not matter here, as both sides are sorted before they are compared.
    const QList<int> help = {CM_HELPCONTENTS, CM_EXIT};
    QTest::newRow("nothing loaded") << "none" << help + QList<int>{CM_REPLACEFILES};
    QTest::newRow("both loaded, file window 1 active")
        << "file" << help + QList<int>{CM_REPLACEFILES, CM_MATCH, CM_LAYOUT, CM_SELECTALL, CM_FIND};
    QTest::newRow("matched, a summary line selected, a text searched")
        << "summary"
        << help + QList<int>{CM_REPLACEFILES, CM_MATCH,          CM_LAYOUT,
                             CM_SAVETEXT,     CM_PRINT,          CM_COPY,
                             CM_SELECTALL,    CM_FIND,           CM_FINDNEXT,
                             CM_FINDPREVIOUS, CM_NEXTDIFFERENCE, CM_PREVIOUSDIFFERENCE};
    // Replace Files and Match are left out although both files are loaded and matched: the mode
    // turns them off. Copy, Find Next and Find Previous are left out because this state selects
    // nothing and searches for nothing.
    QTest::newRow("setting comments after a match")
        << "setting"
        << help +
               QList<int>{CM_LAYOUT,         CM_SAVETEXT,          CM_PRINT, CM_SELECTALL, CM_FIND,
                          CM_NEXTDIFFERENCE, CM_PREVIOUSDIFFERENCE};
}

void EditCommandsTest::keysRunTheirCommandsExactlyWhenEnabled() {
    QFETCH(QString, state);
    QFETCH(QList<int>, ran);
    CommandsRun run;
    const bool none = state == "none";
    run.Start(none ? "" : run.File("a.txt", kFirst), none ? "" : run.File("b.txt", kSecond));
    queltMDIClient& client = run.Client();
    queltFrame& frame = run.Frame();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    // Dispatch stands on the left so that the match runs in the "file" state too; there only its
    // result is ignored.
    if (state != "none") QVERIFY(run.Commands().Dispatch(CM_MATCH) || state == "file");
    // Takes the match back, so that this state has two loaded files and no result: the flag is
    // cleared, the summary emptied, and its window told once the lines are gone. Otherwise Save
    // Text, Print and the difference commands could not be expected to be off.
    if (state == "file") {
        ClientAccess::MatchDone(client) = false;
        client.Summary().lines.clear();
        client.SummaryWindow()->LinesChanged();
    }
    QWidget* focus =
        Activate(client, state == "summary" ? client.SummaryFrame() : client.FileFrame(0));
    if (state == "summary") {
        // The selected line gives Copy something to take, and the Find leaves a last text behind,
        // without which Find Next and Find Previous stay disabled.
        client.SummaryWindow()->selection.Select(0);
        run.desktop.ExpectDialog(FindAnswer("beta", false));
        QVERIFY(run.Commands().Dispatch(CM_FIND));
    }
    if (state == "setting") QVERIFY(run.Commands().Dispatch(CM_SETCOMMENTS));
    // With nothing loaded there may be no focus widget, and keyClick needs a widget to send to;
    // the frame then takes the keys.
    if (focus == nullptr) focus = &frame;

    // The counters go in only now, because the steps above need the real Match, Find and comment
    // handlers. From here on no key opens a dialog or ends the program, CM_EXIT included.
    std::map<int, int> counts;
    for (const AcceleratorResource& key : AcceleratorTable()) {
        const Command* command = run.Commands().Find(key.id);
        QVERIFY(command != nullptr);
        // The enabler is copied out before Bind replaces the command and is handed back unchanged,
        // so a key is still held off by the program's own rule.
        const CommandEnablerFn enabler = command->enabler;
        const int id = key.id;
        run.Commands().Bind(
            id, [&counts, id] { ++counts[id]; }, enabler);
    }
    QList<int> pressed;
    for (const AcceleratorResource& accelerator : AcceleratorTable()) {
        // Only the first combination of the sequence is pressed, so a table entry has to be a
        // single chord, not two keys in succession.
        const QKeyCombination key = QKeySequence::fromString(accelerator.key)[0];
        QTest::keyClick(focus, key.key(), key.keyboardModifiers());
        if (counts[accelerator.id] == 1) pressed << accelerator.id;
        // The count belongs to the command, not to the key: a second key for the same enabled
        // command would bring it to 2 and fail here.
        QVERIFY2(counts[accelerator.id] <= 1, accelerator.key);
    }
    // The pressed list is in the order of the accelerator table and the expected one in the order
    // of its row, so both are sorted.
    std::sort(pressed.begin(), pressed.end());
    std::sort(ran.begin(), ran.end());
    QCOMPARE(pressed, ran);
    // The enablers said the same.
    for (const AcceleratorResource& accelerator : AcceleratorTable())
        QCOMPARE(run.Commands().Query(accelerator.id).IsEnabled(), ran.contains(accelerator.id));
    QVERIFY(run.desktop.Verify());
}

// --- Copy

void EditCommandsTest::copyOfTheSummaryIsWhatTheCommandLineComparerPrints_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("the settings of a first start") << QByteArray() << QStringList();
    QTest::newRow("short summary and blank lines ignored, from the settings file")
        << QByteArray("[General]\nShortSummary=1\nIgnoreBlankLines=1\n") << QStringList();
}

void EditCommandsTest::copyOfTheSummaryIsWhatTheCommandLineComparerPrints() {
    QFETCH(QByteArray, settings);
    CommandsRun run;
    // The settings have to be on disk before Start for the program to come up with them.
    if (!settings.isEmpty()) run.WriteSettings(settings);
    const std::string a = run.File("a.txt", kFirst + "\nzeta\n"),
                      b = run.File("b.txt", kSecond + "zeta\n");
    run.Start(a, b);
    queltMDIClient& client = run.Client();
    QVERIFY(run.Commands().Dispatch(CM_MATCH));
    queltFrame& frame = run.Frame();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QWidget* rows = Activate(client, client.SummaryFrame());
    // Ctrl+A and Ctrl+C go to the widget with the focus, so the test first makes sure that it is
    // the summary's rows.
    QCOMPARE(rows, static_cast<QWidget*>(client.SummaryWindow()->ClientView()));
    QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(rows, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(run.desktop.Clipboard().has_value());

    QProcess cmp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Sends the comparer to the config folder of this run, so that it works from the same settings
    // as the window and not from the user's own. The change touches only the child's environment
    // and must be made before start.
    env.insert("XDG_CONFIG_HOME", run.dir.filePath("config"));
    cmp.setProcessEnvironment(env);
    cmp.start(QUELT_CMP_PATH, {QString::fromStdString(a), QString::fromStdString(b)});
    // Also false when the program could not be started, so a missing comparer fails here and not
    // as a difference in text.
    QVERIFY(cmp.waitForFinished(30000));
    const QByteArray printed = cmp.readAllStandardOutput();
    // Without this, two empty outputs would compare as equal and the test would prove nothing.
    QVERIFY(printed.count('\n') > 3);
    QCOMPARE(QByteArray::fromStdString(*run.desktop.Clipboard()), printed);
}

void EditCommandsTest::copyOfAFileWindow() {
    CommandsRun run;
    // The byte E9 is an e with acute accent in Latin-1; the clipboard is expected to hold it as
    // the UTF-8 pair C3 A9. The final newline makes a third, empty line, hence the selection 1..3
    // and the two newlines that end the copied text.
    run.Start(run.File("a.txt", kFirst), run.File("b.txt", "caf\xE9\n\tx\n"));
    queltMDIClient& client = run.Client();
    Activate(client, client.FileFrame(1));
    QVERIFY(!run.Commands().Query(CM_COPY).IsEnabled());
    QVERIFY(run.Commands().Dispatch(CM_SELECTALL));
    QCOMPARE(Selected(client.FileWindow(1)->selection), std::string("1..3"));
    QVERIFY(run.Commands().Dispatch(CM_COPY));
    QCOMPARE(QByteArray::fromStdString(run.desktop.Clipboard().value_or("(nothing)")),
             QByteArray("caf\xC3\xA9\n\tx\n\n"));
    // The other file window keeps its own selection.
    QVERIFY(client.FileWindow(0)->selection.Empty());
}

// --- Find

void EditCommandsTest::findSearchesTheActiveWindow() {
    CommandsRun run;
    run.Start(run.File("a.txt", kFirst), run.File("b.txt", kSecond));
    queltMDIClient& client = run.Client();
    queltFrame& frame = run.Frame();
    queltMDIChild& file2 = *client.FileWindow(1);
    Activate(client, client.FileFrame(1));

    // A marker that no dialog would offer: it tells a Find that never opened its dialog from one
    // that opened with an empty field.
    QString shown = "(not asked)";
    run.desktop.ExpectDialog(FindAnswer("beta", false, true, &shown));
    QVERIFY(run.Commands().Dispatch(CM_FIND));
    QCOMPARE(shown, QString());
    QCOMPARE(Selected(file2.selection), std::string("2..2"));
    QVERIFY(client.FileWindow(0)->selection.Empty());
    QCOMPARE(frame.Hint(), QString());

    // Only line 2 holds it: Find Next comes round to it with a note in the hint bar.
    QVERIFY(run.Commands().Dispatch(CM_FINDNEXT));
    QCOMPARE(Selected(file2.selection), std::string("2..2"));
    QCOMPARE(frame.Hint(), QString("Search passed the last line and went on from the first"));
    QVERIFY(run.Commands().Dispatch(CM_FINDPREVIOUS));
    QCOMPARE(frame.Hint(), QString("Search passed the first line and went on from the last"));

    // The dialog offers the last text; with Match case the lower-case text is in no line.
    run.desktop.ExpectDialog(FindAnswer("beta", true, true, &shown));
    run.desktop.ExpectMessageBox(MessageAnswer::Ok, "Text not found", kAppCaption);
    QVERIFY(run.Commands().Dispatch(CM_FIND));
    QCOMPARE(shown, QString("beta"));
    QCOMPARE(run.desktop.Calls().back().style, MessageStyle::Ok);
    QCOMPARE(Selected(file2.selection), std::string("2..2"));
    QCOMPARE(frame.Hint(), QString());

    // Another window searches its own lines from its own current line.
    run.desktop.ExpectDialog(FindAnswer("a", false));
    Activate(client, client.FileFrame(0));
    QVERIFY(run.Commands().Dispatch(CM_FIND));
    QCOMPARE(Selected(client.FileWindow(0)->selection), std::string("1..1"));
    QVERIFY(run.Commands().Dispatch(CM_FINDNEXT));
    QCOMPARE(Selected(client.FileWindow(0)->selection), std::string("2..2"));
    QVERIFY(run.Commands().Dispatch(CM_FINDNEXT));
    QCOMPARE(Selected(client.FileWindow(0)->selection), std::string("3..3"));
    QVERIFY(run.Commands().Dispatch(CM_FINDPREVIOUS));
    QCOMPARE(Selected(client.FileWindow(0)->selection), std::string("2..2"));
    QCOMPARE(Selected(file2.selection), std::string("2..2"));
    QVERIFY(run.desktop.Verify());
}

void EditCommandsTest::findCancelledOrWithoutTextSearchesNothing() {
    CommandsRun run;
    run.Start(run.File("a.txt", kFirst), run.File("b.txt", kSecond));
    queltMDIClient& client = run.Client();
    Activate(client, client.FileFrame(0));
    // The answer types "gamma" and then cancels. The typed text must not be kept as the last
    // search, or Find Next would become enabled.
    run.desktop.ExpectDialog(FindAnswer("gamma", false, false));
    QVERIFY(run.Commands().Dispatch(CM_FIND));
    QVERIFY(client.FileWindow(0)->selection.Empty());
    QVERIFY(client.LastFind().text.empty());
    QVERIFY(!run.Commands().Query(CM_FINDNEXT).IsEnabled());
    // Find is not offered with an empty text, and OK with one does nothing.
    run.desktop.ExpectDialog([](ModalDialog& modal) {
        auto& dialog = static_cast<FindDialog&>(static_cast<QtModalDialog&>(modal).Dialog());
        auto* find = dialog.findChild<QPushButton*>(QString::number(FindDialog::kFindId));
        if (find == nullptr || find->isEnabled())
            QTest::qFail("Find offered without a text", __FILE__, __LINE__);
        // Calls accept directly, which gets past the disabled button, as the point is what the
        // command does with an accepted empty text.
        dialog.accept();
        return dialog.result() == QDialog::Accepted ? 1 : 2;
    });
    QVERIFY(run.Commands().Dispatch(CM_FIND));
    QVERIFY(client.FileWindow(0)->selection.Empty());
    QVERIFY(run.desktop.Verify());
}

// --- Ctrl+End

void EditCommandsTest::ctrlEndInFileWindowOneShowsItsLastLine() {
    QByteArray many;
    // 500 numbered lines and one more without a newline make 501, so the last line has index 500,
    // the number looked for below.
    for (int i = 1; i <= 500; ++i) many += "line " + QByteArray::number(i) + "\n";
    CommandsRun run;
    run.Start(run.File("a.txt", many + "the last line"), run.File("b.txt", kSecond));
    queltMDIClient& client = run.Client();
    queltFrame& frame = run.Frame();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    run.Commands().Dispatch(CM_LAYOUT);
    queltMDIChild& file1 = *client.FileWindow(0);
    QWidget* rows = Activate(client, client.FileFrame(0));
    QCOMPARE(rows, static_cast<QWidget*>(file1.ClientView()));
    QTest::keyClick(rows, Qt::Key_End, Qt::ControlModifier);
    // Integer division counts whole rows only: a view 205 pixels high with rows of 20 gives 10,
    // and the cut-off eleventh row does not count as showing the line.
    const int page = file1.ClientView()->viewport()->height() / file1.lineHeight;
    QVERIFY(page > 1);
    bool shown = false;
    for (int r = 0; r < page; ++r) shown |= file1.LineAtRow(file1.Scroller().YPos + r) == 500;
    QVERIFY2(shown, "the last line is in a whole row of the window");
    QVERIFY(file1.LineAtRow(file1.Scroller().YPos) > 0);
    QTest::keyClick(rows, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(file1.Scroller().YPos, 0);
}

// This main creates no application object, so each test has to start its CommandsRun before it
// touches a widget.
QTEST_APPLESS_MAIN(EditCommandsTest)
#include "test_edit_commands.moc"
