// The commands of the Perform and File menus on the offscreen platform with a scripted desktop:
// Match, Save Text, Set Comments, Launch Editor, and the enablers of every command.
#include <QAction>
#include <QDirIterator>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

#include <algorithm>

#include "app/about_box.h"
#include "app/command_ids.h"
#include "app/command_table.h"
#include "platform/qt_modal_dialog.h"
#include "tests/commands/commands_fixture.h"
#include "tests/support/client_access.h"
#include "views/file_window.h"
#include "views/summary_window.h"

using namespace quelt;
using quelt::test::Chosen;
using quelt::test::CommandsRun;

namespace {

// The two samples differ just in the second line, by case. The newline at the end gives the store
// a fifth, empty line, which shows up in the status texts below.
const QByteArray kFirst = "alpha\nbeta\ngamma\ndelta\n";
const QByteArray kSecond = "alpha\nBETA\ngamma\ndelta\n";
// Caption of the message boxes that are not about one particular file or editor.
constexpr const char* kAppCaption = "Quelt for Windows";

// The names of a file's lines with their statuses, as one readable text: "alpha=1 beta=2 ...".
QString Statuses(const LineStore& store) {
    // The status numbers expected below are 0 before a match, 1 for a line found in both files, 2
    // for one that differs and 3 for a comment. The empty last line has no name, so the text ends
    // in " =1" or " =0".
    QStringList parts;
    for (const matchline& line : store.lines) {
        parts << QString::fromStdString(std::string(line.text())) + "=" +
                     QString::number(int(line.status));
    }
    return parts.join(' ');
}

// Builds what Save Text must write: the lines byte for byte, each ended by CR LF, the last one
// too. An empty summary gives no bytes.
QByteArray SummaryBytes(const SummaryDocument& summary) {
    QByteArray bytes;
    for (const std::string& line : summary.lines) {
        bytes += QByteArray::fromStdString(line) + "\r\n";
    }
    return bytes;
}

// Returns copies in the order the calls were made, so a test can check both their number and their
// sequence.
std::vector<ScriptedDesktop::Call> CallsOf(const ScriptedDesktop& desktop,
                                           ScriptedDesktop::Kind kind) {
    std::vector<ScriptedDesktop::Call> calls;
    for (const auto& call : desktop.Calls()) {
        if (call.kind == kind) {
            calls.push_back(call);
        }
    }
    return calls;
}

// The position of an action on the tool bar, -1 when it is not there.
int BarIndex(queltApp& app, QAction* action) {
    // The action is looked up by its pointer, not its text. Comparing positions shows that the Set
    // Comments and End buttons take each other's place.
    return int(app.ToolBar()->actions().indexOf(action));
}

}  // namespace

// The launches column of the Launch Editor table holds one list of files per start of the editor,
// and this type needs registering to be stored there.
Q_DECLARE_METATYPE(QList<QStringList>)

class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Each test below makes its own CommandsRun, so settings, files and scripted answers do not
    // carry over from one row to the next.
    void match_data();
    void match();
    void saveText_data();
    void saveText();
    void saveTextRefused_data();
    void saveTextRefused();
    void setCommentsEnterMarkLeave();
    void setCommentsLeaveWithoutMatch();
    void setCommentsWithoutFiles();
    void launchEditor_data();
    void launchEditor();
    void launchEditorStartsTheProgram_data();
    void launchEditorStartsTheProgram();
    void enablers_data();
    void enablers();
    void enablersReachMenuAndToolBar();
    void aboutCommandRunsTheBoxOverTheFrame();
};

// --- Match

void CommandsTest::match_data() {
    // The number is a set of bits that the test takes apart with & 1 and & 2: 3 loads both files
    // and 0 none.
    QTest::addColumn<int>("loaded");           // 1: file 1, 2: file 2, 3: both
    QTest::addColumn<QStringList>("answers");  // per dialog: "a", "b" or "cancel"
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<bool>("matched");

    // Both captions end in a blank, and the comparison is exact.
    const QString first = "Select first match file ", second = "Select second match file ";
    QTest::newRow("both loaded: compares at once without a dialog")
        << 3 << QStringList{} << QStringList{} << true;
    QTest::newRow("file 1 loaded: asks for the second and compares")
        << 1 << QStringList{"b"} << QStringList{second} << true;
    QTest::newRow("file 1 loaded, second cancelled: warns")
        << 1 << QStringList{"cancel"} << QStringList{second} << false;
    QTest::newRow("file 2 loaded: asks for the first and compares")
        << 2 << QStringList{"a"} << QStringList{first} << true;
    QTest::newRow("nothing loaded: asks for both in turn and compares")
        << 0 << QStringList{"a", "b"} << QStringList{first, second} << true;
    // Cancelling the first dialog does not end the command. The second file is asked for and
    // loaded, and the warning comes because file 1 is still missing.
    QTest::newRow("nothing loaded, first cancelled: still asks for the second, then warns")
        << 0 << QStringList{"cancel", "b"} << QStringList{first, second} << false;
    QTest::newRow("nothing loaded, both cancelled: warns")
        << 0 << QStringList{"cancel", "cancel"} << QStringList{first, second} << false;
}

void CommandsTest::match() {
    QFETCH(int, loaded);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, captions);
    QFETCH(bool, matched);

    CommandsRun run;
    const std::string a = run.File("a.txt", kFirst), b = run.File("b.txt", kSecond);
    run.Start(loaded & 1 ? a : "", loaded & 2 ? b : "");
    queltMDIClient& client = run.Client();
    QVERIFY(!client.MatchDone());

    // The answers are queued before the command runs, because its dialogs come up inside Execute.
    // They are listed in the order the dialogs are expected.
    for (const QString& answer : answers) {
        if (answer == "cancel") {
            run.desktop.ExpectOpenFile(std::nullopt);
        } else {
            run.desktop.ExpectOpenFile(Chosen(answer == "a" ? a : b));
        }
    }
    if (!matched) {
        run.desktop.ExpectMessageBox(MessageAnswer::Ok, "Files must be loaded before matching",
                                     kAppCaption);
    }
    // Start already put up one open dialog, the cancelled one. Counting from here keeps it out of
    // the captions collected below.
    const std::size_t before = run.desktop.Calls().size();
    // Posted, as the tool bar would not offer it with a file missing.
    QVERIFY(run.Commands().Execute(CM_MATCH));
    QVERIFY(run.desktop.Verify());

    QStringList asked;
    for (std::size_t i = before; i < run.desktop.Calls().size(); ++i) {
        const auto& call = run.desktop.Calls()[i];
        if (call.kind == ScriptedDesktop::Kind::OpenFile) {
            asked << QString::fromStdString(call.request.caption);
        }
    }
    QCOMPARE(asked, captions);
    QCOMPARE(client.MatchDone(), matched);
    // "beta" has status 2 because the other file has "BETA", so the comparison minds upper and
    // lower case here. The other lines, the empty last one included, get 1.
    if (matched) {
        QCOMPARE(Statuses(client.FileWindow(0)->store),
                 QString("alpha=1 beta=2 gamma=1 delta=1 =1"));
        QVERIFY(client.SummaryWindow()->LineCount() > 0);
    } else {
        // The warning is the last call made, so no further dialog follows it.
        QCOMPARE(run.desktop.Calls().back().style, MessageStyle::OkExclamation);
        QCOMPARE(client.SummaryWindow()->LineCount(), 0);
    }
}

// --- Save Text

void CommandsTest::saveText_data() {
    // The target picks the path that the save dialog answers with. The failing rows break at
    // different points: without the folder the file cannot be created, while the full device opens
    // and then refuses the data.
    QTest::addColumn<QString>("target");  // "new", "existing", "no folder", "full device"
    QTest::addColumn<bool>("fails");

    QTest::newRow("a new file gets every summary line with CR LF and nothing else")
        << "new" << false;
    QTest::newRow("an existing file is replaced, not added to") << "existing" << false;
    QTest::newRow("a folder that does not exist: Error writing file, captioned with the name")
        << "no folder" << true;
    QTest::newRow("a device that is full: Error writing file") << "full device" << true;
}

void CommandsTest::saveText() {
    QFETCH(QString, target);
    QFETCH(bool, fails);

    CommandsRun run;
    // A byte that is not UTF-8 and a line of one blank must reach the file as they are.
    const std::string a = run.File("a.txt", "alpha\nbeta\n \ngamma\n");
    // E9 followed by "T" is not valid UTF-8, so a detour through a Unicode string would change it.
    // "T" is no hex digit, so the escape ends after e9.
    const std::string b = run.File("b.txt", "alpha\nB\xe9TA\n \ngamma\n");
    run.Start(a, b);
    QVERIFY(run.Commands().Dispatch(CM_MATCH));
    QVERIFY(run.Client().MatchDone());
    // The expected bytes come from the summary in memory after the match. The check that follows
    // makes sure the odd byte reached the summary, as otherwise the comparison with the file would
    // not test it.
    const QByteArray expected = SummaryBytes(run.Client().Summary());
    QVERIFY(expected.contains("B\xe9TA"));

    QString path = run.dir.filePath("result.txt");
    if (target == "existing") {
        // The old content is 4000 letters, so anything left of it after the save shows up in the
        // comparison.
        run.File("result.txt", QByteArray(4000, 'x') + "\r\n");
    } else if (target == "no folder") {
        path = run.dir.filePath("no such folder/result.txt");
    } else if (target == "full device") {
        // On Linux this device can be opened, but writing to it fails as on a full disk. That
        // tests errors reported after a successful open.
        path = "/dev/full";
    }
    run.desktop.ExpectSaveFile(Chosen(path.toStdString()));
    if (fails) {
        // This message is captioned with the path of the file, unlike those that carry the
        // program's name.
        run.desktop.ExpectMessageBox(MessageAnswer::Ok, "Error writing file", path.toStdString());
    }
    QVERIFY(run.Commands().Dispatch(CM_SAVETEXT));
    QVERIFY(run.desktop.Verify());

    const auto dialogs = CallsOf(run.desktop, ScriptedDesktop::Kind::SaveFile);
    QCOMPARE(dialogs.size(), std::size_t{1});
    const FileDialogRequest& request = dialogs[0].request;
    QCOMPARE(request.caption, std::string());
    QCOMPARE(request.filters.size(), std::size_t{1});
    QCOMPARE(request.filters[0].text, std::string("Text Files (*.txt)"));
    QCOMPARE(request.filters[0].patterns, std::string("*.txt"));
    QCOMPARE(request.defaultExtension, std::string("txt"));
    QCOMPARE(request.initialName, std::string());
    // The question about replacing a file is left to the dialog. The row with an existing file
    // therefore expects no message box from the command.
    QVERIFY(request.overwritePrompt);
    QVERIFY(request.pathMustExist);
    QVERIFY(!request.multiSelect);

    if (fails) {
        QCOMPARE(run.desktop.Calls().back().style, MessageStyle::OkExclamation);
        // A failed save must not create the missing folder on the way.
        QVERIFY(!QFile::exists(run.dir.filePath("no such folder")));
    } else {
        QCOMPARE(run.Read(path), expected);
    }
}

void CommandsTest::saveTextRefused_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");  // empty: none

    QTest::newRow("no summary window: No Summary Text to save, no dialog")
        << "no window"
        << "No Summary Text to save";
    QTest::newRow("an empty summary: Summary Text is empty, no dialog") << "empty"
                                                                        << "Summary Text is empty";
    QTest::newRow("the dialog cancelled: nothing is written") << "cancelled"
                                                              << "";
}

void CommandsTest::saveTextRefused() {
    QFETCH(QString, situation);
    QFETCH(QString, message);

    CommandsRun run;
    run.Start(run.File("a.txt", kFirst), run.File("b.txt", kSecond));
    QVERIFY(run.Commands().Dispatch(CM_MATCH));
    queltMDIClient& client = run.Client();
    // The pointer is kept because one row sets the client's own to null. It is put back after the
    // command, so the client has its window again when the run ends.
    queltTextWindow* summary = client.SummaryWindow();
    if (situation == "no window") {
        ClientAccess::SummaryText(client) = nullptr;
    } else if (situation == "empty") {
        // The window stays and just its lines go, which leads to a different message than a
        // missing window.
        client.Summary().lines.clear();
    } else {
        // This is the one row that queues a save dialog. The other two must give their message
        // before any dialog comes up.
        run.desktop.ExpectSaveFile(std::nullopt);
    }
    if (!message.isEmpty()) {
        run.desktop.ExpectMessageBox(MessageAnswer::Ok, message.toStdString(), kAppCaption);
    }
    // Execute runs the command without asking its enabler, so the command's own checks are what
    // gets tested. Dispatch would refuse a disabled command.
    run.Commands().Execute(CM_SAVETEXT);
    ClientAccess::SummaryText(client) = summary;
    QVERIFY(run.desktop.Verify());
    if (!message.isEmpty()) {
        QCOMPARE(run.desktop.Calls().back().style, MessageStyle::OkExclamation);
    }
    // QDir::Files leaves out folders, and hidden files are not listed by default. A count of two
    // shows that no result file was written.
    QCOMPARE(QDir(run.dir.path()).entryList(QDir::Files).size(), 2);  // a.txt and b.txt
}

// --- Set Comments

void CommandsTest::setCommentsEnterMarkLeave() {
    CommandsRun run;
    // The settings must be written before Start, which reads them. HideComments begins as on, so
    // the test can see the mode switch it off.
    run.WriteSettings("[General]\nHideComments=TRUE\n");
    queltApp& app = run.Start(run.File("a.txt", kFirst), run.File("b.txt", kSecond));
    queltMDIClient& client = run.Client();
    QVERIFY(client.Record().HideComments);
    QVERIFY(run.Commands().Dispatch(CM_MATCH));
    // The lambda looks at the client's present summary each time it is called, so it serves before
    // and after the second match.
    const auto mentions = [&](const char* text) {
        return std::any_of(client.Summary().lines.begin(), client.Summary().lines.end(),
                           [&](const std::string& line) { return line.find(text) != line.npos; });
    };
    QVERIFY(mentions("BETA"));
    // The place of the button is remembered so that the swap can be checked in both directions.
    const int place = BarIndex(app, app.SetCommentsButton());
    QVERIFY(place >= 0);
    QCOMPARE(BarIndex(app, app.EndCommentsButton()), -1);

    // The same command enters and leaves the mode. Here it enters it.
    QVERIFY(run.Commands().Dispatch(CM_SETCOMMENTS));
    QVERIFY(client.IsSettingComments());
    QCOMPARE(int(client.Record().HideComments), 0);
    // Entering must reach both file windows alike: the mode flag, both anchors at -1, and a cursor
    // of its own with the hot spot in its top left corner.
    for (queltMDIChild* window : {client.FileWindow(0), client.FileWindow(1)}) {
        QCOMPARE(int(window->commentMode), 1);
        QCOMPARE(int(window->markAnchor), -1);
        QCOMPARE(int(window->unmarkAnchor), -1);
        const QCursor cursor = window->ClientView()->viewport()->cursor();
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.hotSpot(), QPoint(0, 0));
    }
    // The End button stands where the Set Comments button stood.
    QCOMPARE(BarIndex(app, app.EndCommentsButton()), place);
    QCOMPARE(BarIndex(app, app.SetCommentsButton()), -1);
    QMenu* perform = run.Frame().Popup("&Perform");
    QVERIFY(perform);
    // The menu items are brought up to date when the menu is about to open. Emitting the signal by
    // hand does that without showing a menu.
    emit perform->aboutToShow();
    QCOMPARE(run.Frame().Action(CM_SETCOMMENTS)->text(), QString("End Set &Comments"));
    QVERIFY(!run.Frame().Action(CM_MATCH)->isEnabled());

    // The differing line of each file becomes a comment, clicked with the mouse.
    for (queltMDIChild* window : {client.FileWindow(0), client.FileWindow(1)}) {
        QWidget* viewport = window->ClientView()->viewport();
        // Row 1 is the second line, "beta" in one file and "BETA" in the other. The click goes to
        // the viewport, in whose coordinates RowRect answers.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, window->RowRect(1).center());
        QCOMPARE(window->store.lines[1].status, LineStatus::Comment);
    }
    QVERIFY(client.MatchDone());  // marking alone reruns nothing

    // Leaving through the tool bar's End button, usable from the next idle pass on, reruns the
    // match with the new marks.
    CommandsRun::GoIdle();
    // Triggering a disabled action does nothing, so this check tells a button not yet enabled from
    // a command that fails.
    QVERIFY(app.EndCommentsButton()->isEnabled());
    app.EndCommentsButton()->trigger();
    QVERIFY(!client.IsSettingComments());
    QVERIFY(client.MatchDone());
    // The marked line keeps its status 3 through the new match, where it had 2 before. The
    // unmarked lines are compared as usual and get 1.
    QCOMPARE(Statuses(client.FileWindow(0)->store), QString("alpha=1 beta=3 gamma=1 delta=1 =1"));
    QCOMPARE(Statuses(client.FileWindow(1)->store), QString("alpha=1 BETA=3 gamma=1 delta=1 =1"));
    QVERIFY(client.SummaryWindow()->LineCount() > 0);
    // "BETA" was in the summary as a difference. As a comment it no longer appears, although
    // HideComments is off.
    QVERIFY(!mentions("BETA"));
    for (queltMDIChild* window : {client.FileWindow(0), client.FileWindow(1)}) {
        QCOMPARE(int(window->commentMode), 0);
        QCOMPARE(window->ClientView()->viewport()->cursor().shape(), Qt::ArrowCursor);
    }
    QCOMPARE(BarIndex(app, app.SetCommentsButton()), place);
    QCOMPARE(BarIndex(app, app.EndCommentsButton()), -1);
    emit perform->aboutToShow();
    QCOMPARE(run.Frame().Action(CM_SETCOMMENTS)->text(), QString("Set &Comments"));

    // HideComments stays off, also in the settings kept for the next run.
    QCOMPARE(int(client.Record().HideComments), 0);
    // Quit writes the settings, so it has to come before they are read back.
    run.Quit();
    // The file prepared at the start had no [Editor] section. Finding one proves that the program
    // wrote the file, without which the missing HideComments=TRUE would say little.
    QVERIFY(run.Settings().contains("[Editor]"));
    QVERIFY(!run.Settings().contains("HideComments=TRUE"));
    // Starts the program a second time on the same settings folder, to see the value as the next
    // run reads it.
    run.Start("", "");
    QCOMPARE(int(run.Client().Record().HideComments), 0);
}

void CommandsTest::setCommentsLeaveWithoutMatch() {
    CommandsRun run;
    queltApp& app = run.Start(run.File("a.txt", kFirst), "");
    queltMDIClient& client = run.Client();
    // One loaded file is enough to enter the mode.
    QVERIFY(run.Commands().Dispatch(CM_SETCOMMENTS));
    QCOMPARE(int(client.FileWindow(0)->commentMode), 1);
    queltMDIChild* first = client.FileWindow(0);
    QTest::mouseClick(first->ClientView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      first->RowRect(0).center());

    // A file opened while the mode is on starts outside it.
    run.Open(1, run.File("b.txt", kSecond));
    QCOMPARE(int(client.FileWindow(1)->commentMode), 0);

    // Both files are loaded by now, yet leaving runs no match, because none had been done before
    // the mode was entered. The previous test covers the other case, where leaving repeats the
    // match.
    QVERIFY(run.Commands().Dispatch(CM_SETCOMMENTS));
    QCOMPARE(BarIndex(app, app.EndCommentsButton()), -1);
    QVERIFY(!client.MatchDone());
    QCOMPARE(client.SummaryWindow()->LineCount(), 0);
    // The mark on row 0 stays after the mode ends, so "alpha" has 3. The other lines were never
    // compared and keep 0.
    QCOMPARE(Statuses(client.FileWindow(0)->store), QString("alpha=3 beta=0 gamma=0 delta=0 =0"));
}

void CommandsTest::setCommentsWithoutFiles() {
    CommandsRun run;
    queltApp& app = run.Start("", "");
    const int place = BarIndex(app, app.SetCommentsButton());
    // Dispatch asks the enabler first and answers false for a disabled command. Execute goes past
    // the enabler, so the next line tests the command's own guard.
    QVERIFY(!run.Commands().Dispatch(CM_SETCOMMENTS));  // disabled
    run.Commands().Execute(CM_SETCOMMENTS);             // and does nothing when posted
    QVERIFY(!run.Client().IsSettingComments());
    QCOMPARE(BarIndex(app, app.SetCommentsButton()), place);
}

// --- Launch Editor

void CommandsTest::launchEditor_data() {
    // "both" selects whether both files or one are handed over, and "mdi" whether the editor takes
    // several files in one start. Each inner list of the last column is one start with its
    // arguments.
    QTest::addColumn<bool>("both");
    QTest::addColumn<bool>("mdi");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<QString>("active");               // "1", "2", "summary"
    QTest::addColumn<bool>("starts");                  // what each start of the editor answers
    QTest::addColumn<QList<QStringList>>("launches");  // "1", "2": the files' names

    using L = QList<QStringList>;
    QTest::newRow("one file, summary active: file 1")
        << false << false << 3 << "summary" << true << L{{"1"}};
    QTest::newRow("one file, file 1 active: file 1")
        << false << false << 3 << "1" << true << L{{"1"}};
    QTest::newRow("one file, file 2 active: file 2")
        << false << false << 3 << "2" << true << L{{"2"}};
    QTest::newRow("one file, MDI makes no difference: file 2")
        << false << true << 3 << "2" << true << L{{"2"}};
    // The summary is active here as in the first row, but file 1 is not loaded, so the choice
    // falls on file 2.
    QTest::newRow("one file, only file 2 loaded: file 2")
        << false << false << 2 << "summary" << true << L{{"2"}};
    QTest::newRow("one file, only file 1 loaded: file 1")
        << false << false << 1 << "1" << true << L{{"1"}};
    // File 2 is active, and file 1 is still started first: with both files wanted, the active
    // window does not matter.
    QTest::newRow("both files, one-document editor: started twice, file 1 first")
        << true << false << 3 << "2" << true << L{{"1"}, {"2"}};
    QTest::newRow("both files, one-document editor, only file 2 loaded: started once")
        << true << false << 2 << "2" << true << L{{"2"}};
    QTest::newRow("both files, MDI editor: started once with both")
        << true << true << 3 << "summary" << true << L{{"1", "2"}};
    QTest::newRow("both files, MDI editor, only file 1 loaded: file 1 alone")
        << true << true << 1 << "1" << true << L{{"1"}};
    QTest::newRow("a start that fails: Launch error")
        << false << false << 3 << "1" << false << L{{"1"}};
    // The first failure does not stop the second start, and each one brings its own message.
    QTest::newRow("starts that fail, one-document editor: Launch error for each, both tried")
        << true << false << 3 << "1" << false << L{{"1"}, {"2"}};
}

void CommandsTest::launchEditor() {
    QFETCH(bool, both);
    QFETCH(bool, mdi);
    QFETCH(int, loaded);
    QFETCH(QString, active);
    QFETCH(bool, starts);
    QFETCH(QList<QStringList>, launches);

    CommandsRun run;
    // The names hold blanks, a semicolon, quotes and a command substitution. Each must arrive as
    // one unchanged argument.
    const std::string names[2] = {run.File("first file.txt", kFirst),
                                  run.File("a;b $(touch x) 'q'.txt", kSecond)};
    run.Start(loaded & 1 ? names[0] : "", loaded & 2 ? names[1] : "");
    queltMDIClient& client = run.Client();
    // No such program exists. The starts are answered by the script, and the path with its blank
    // is checked as a whole further down.
    const std::string editor = run.dir.filePath("my editor").toStdString();
    client.Record().Name = editor;
    // The two flags are set as opposites, so exactly one of them is on.
    client.Record().LaunchBoth = both;
    client.Record().LaunchSelected = !both;
    client.Record().IsMDI = mdi;
    // The two branches have different pointer types, and the cast gives them a common one. The
    // rows name a file window as active just where that file is loaded.
    client.setActiveSubWindow(active == "summary"
                                  ? static_cast<QMdiSubWindow*>(client.SummaryFrame())
                                  : client.FileWindow(active == "1" ? 0 : 1));

    // The answers are queued in the order they are used: a start, then its message if it fails,
    // then the next start.
    for (int i = 0; i < launches.size(); ++i) {
        run.desktop.ExpectLaunch(starts);
        if (!starts) {
            run.desktop.ExpectMessageBox(MessageAnswer::Ok, "Launch error", editor);
        }
    }
    QVERIFY(run.Commands().Dispatch(CM_LAUNCHEDITOR));
    QVERIFY(run.desktop.Verify());

    const auto calls = CallsOf(run.desktop, ScriptedDesktop::Kind::Launch);
    QList<QStringList> made;
    for (const auto& call : calls) {
        QCOMPARE(call.text, editor);
        QStringList files;
        for (const std::string& argument : call.arguments) {
            // An argument that is neither name becomes "?", so a changed, split or quoted name
            // makes the comparison below fail.
            files << (argument == names[0] ? "1" : argument == names[1] ? "2" : "?");
        }
        made << files;
    }
    QCOMPARE(made, launches);
    if (!starts) {
        for (const auto& call : CallsOf(run.desktop, ScriptedDesktop::Kind::MessageBox)) {
            // A failed start is reported with the plain Ok style, not the OkExclamation style of
            // the match and save messages.
            QCOMPARE(call.style, MessageStyle::Ok);
        }
    }
    // Every file handed to the editor is reread without asking; the others are not.
    for (int slot = 0; slot < 2; ++slot) {
        // A slot without a file has no window, and is skipped.
        if (client.FileWindow(slot) != nullptr) {
            // The expected value comes from the starts tried, not from their success. In the row
            // where the start of file 1 fails, file 1 is still expected to be reread silently and
            // file 2 is not.
            const bool passed = std::any_of(launches.begin(), launches.end(), [&](const auto& l) {
                return l.contains(QString::number(slot + 1));
            });
            QCOMPARE(client.FileWindow(slot)->store.reloadSilently, passed);
        }
    }
}

void CommandsTest::launchEditorStartsTheProgram_data() {
    QTest::addColumn<QString>("mode");  // "selected", "one document", "mdi"
    QTest::addColumn<bool>("missing");
    QTest::newRow("the selected file alone: file 2 from its active window") << "selected" << false;
    QTest::newRow("an MDI editor gets both names as two arguments, untouched") << "mdi" << false;
    QTest::newRow("a one-document editor is started once per file") << "one document" << false;
    QTest::newRow("an editor that does not exist: Launch error with its path") << "mdi" << true;
}

// A small script stands in for the editor and writes down the arguments it was given.
void CommandsTest::launchEditorStartsTheProgram() {
    QFETCH(QString, mode);
    QFETCH(bool, missing);

    CommandsRun run;
    const std::string first = run.File("first file.txt", kFirst);
    const std::string second = run.File("a;b $(touch injected) 'q'.txt", kSecond);
    const QString editor = run.dir.filePath("editor dir/record args");
    // The folder is made for the missing editor too, so that just the program file itself is
    // absent.
    QDir().mkpath(run.dir.filePath("editor dir"));
    if (!missing) {
        // The script writes one argument per line into a .part file and then renames it to .args,
        // so a reader never finds a half-written record. The process number $$ in the name gives
        // each start a file of its own.
        run.File("editor dir/record args",
                 "#!/bin/sh\n"
                 "out=\"$(dirname \"$0\")/call.$$\"\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\"\n"
                 "mv \"$out.part\" \"$out.args\"\n");
        // Without the right to execute, the script could not be started.
        QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    run.Start(first, second);
    queltMDIClient& client = run.Client();
    client.Record().Name = editor.toStdString();
    client.Record().LaunchBoth = mode != "selected";
    client.Record().LaunchSelected = mode == "selected";
    client.Record().IsMDI = mode == "mdi";
    // File 2 is made active, so the "selected" row has to pass the second name and not simply the
    // first loaded file.
    client.setActiveSubWindow(client.FileWindow(1));
    // From here on a launch really starts a process, while dialogs and message boxes still go to
    // the script.
    run.desktop.realLaunch = true;
    if (missing) {
        run.desktop.ExpectMessageBox(MessageAnswer::Ok, "Launch error", editor.toStdString());
    }
    QVERIFY(run.Commands().Dispatch(CM_LAUNCHEDITOR));
    QVERIFY(run.desktop.Verify());
    // With no editor started there is nothing to wait for.
    if (missing) {
        return;
    }

    // The folder is read anew on each call, because the records appear while the test is waiting
    // for them.
    const auto recorded = [&] {
        QStringList calls;
        // The pattern matches finished records and skips the .part files.
        QDirIterator it(run.dir.filePath("editor dir"), {"call.*.args"}, QDir::Files);
        while (it.hasNext()) {
            calls << QString::fromUtf8(run.Read(it.next()));
        }
        // The files are found in no useful order, so both sides are sorted. The order of the
        // starts is therefore not tested here but in launchEditor.
        calls.sort();
        return calls;
    };
    const QString one = QString::fromStdString(first) + "\n";
    const QString two = QString::fromStdString(second) + "\n";
    // For an MDI editor the two names form one record of two lines. For a one-document editor they
    // form two records of one line each.
    QStringList expected = mode == "selected" ? QStringList{two}
                           : mode == "mdi"    ? QStringList{one + two}
                                              : QStringList{one, two};
    expected.sort();
    // The editor runs as its own process and may finish after the command has returned, so the
    // comparison is repeated until it holds or time runs out.
    QTRY_COMPARE(recorded(), expected);
    // A shell that interpreted the second name would have run its "touch" and left this file
    // behind. It is looked for in the run's folder and in the test's current one.
    QVERIFY(!QFile::exists(run.dir.filePath("injected")));
    QVERIFY(!QFile::exists("injected"));
}

// --- Enablers

void CommandsTest::enablers_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QList<int>>("enabled");
    QTest::addColumn<QString>("setCommentsText");

    // CM_ENDCOMMENTS is in the expected list of each row, in and out of the comment mode.
    const QList<int> always = {CM_ENDCOMMENTS};
    const QList<int> options = {CM_OPTIONSMATCH, CM_OPTIONSDISPLAY, CM_OPTIONSEDITOR};
    const QList<int> replace = {CM_REPLACEFILES, CM_REPLACEFILE1, CM_REPLACEFILE2};
    const QList<int> idle = always + options + replace;
    const QList<int> result = {CM_SAVETEXT, CM_PRINT, CM_PRINTERSETUP};
    QTest::newRow("nothing loaded: only the options and Replace")
        << "none" << idle << "Set &Comments";
    QTest::newRow("file 1 loaded: also Launch Editor and Set Comments")
        << "one" << idle + QList<int>{CM_LAUNCHEDITOR, CM_SETCOMMENTS} << "Set &Comments";
    QTest::newRow("both loaded: also Match and Layout")
        << "both" << idle + QList<int>{CM_LAUNCHEDITOR, CM_SETCOMMENTS, CM_MATCH, CM_LAYOUT}
        << "Set &Comments";
    QTest::newRow("matched: also Save Text and printing")
        << "matched"
        << idle + result + QList<int>{CM_LAUNCHEDITOR, CM_SETCOMMENTS, CM_MATCH, CM_LAYOUT}
        << "Set &Comments";
    // Save Text still works without a printer. Just the two printing commands differ from the row
    // before.
    QTest::newRow("matched without any printer: printing stays off")
        << "no printer"
        << idle + QList<int>{CM_SAVETEXT, CM_LAUNCHEDITOR, CM_SETCOMMENTS, CM_MATCH, CM_LAYOUT}
        << "Set &Comments";
    // The summary of the earlier match can still be saved and printed while comments are set.
    // CM_SETCOMMENTS stays on, as it is also the way out.
    QTest::newRow("setting comments after a match: no Match, Replace, Launch or options")
        << "setting" << always + result + QList<int>{CM_SETCOMMENTS, CM_LAYOUT}
        << "End Set &Comments";
    // Layout is missing here because it takes both files, and the result commands are missing
    // because no match has run.
    QTest::newRow("setting comments in file 1 alone: only the way out of the mode")
        << "setting one" << always + QList<int>{CM_SETCOMMENTS} << "End Set &Comments";
}

void CommandsTest::enablers() {
    QFETCH(QString, state);
    QFETCH(QList<int>, enabled);
    QFETCH(QString, setCommentsText);

    CommandsRun run;
    const std::string a = run.File("a.txt", kFirst), b = run.File("b.txt", kSecond);
    if (state == "no printer") {
        // The printer is taken away before Start, so the program never sees one.
        run.desktop.SetDefaultPrinter(std::nullopt);
    }
    const bool oneFile = state == "one" || state == "setting one";
    run.Start(state == "none" ? "" : a, state == "none" || oneFile ? "" : b);
    // The match comes before the comment mode, because Match is disabled once the mode is on.
    if (state == "matched" || state == "no printer" || state == "setting") {
        QVERIFY(run.Commands().Dispatch(CM_MATCH));
    }
    if (state == "setting" || state == "setting one") {
        QVERIFY(run.Commands().Dispatch(CM_SETCOMMENTS));
    }

    // These are the commands that the test looks at. One left out of this list would not be
    // checked in any row, even if a row names it.
    const QList<int> ids = {CM_MATCH,        CM_LAUNCHEDITOR,   CM_SETCOMMENTS,   CM_ENDCOMMENTS,
                            CM_OPTIONSMATCH, CM_OPTIONSDISPLAY, CM_OPTIONSEDITOR, CM_SAVETEXT,
                            CM_PRINT,        CM_PRINTERSETUP,   CM_REPLACEFILES,  CM_REPLACEFILE1,
                            CM_REPLACEFILE2, CM_LAYOUT};
    QList<int> found;
    for (int id : ids) {
        // Query runs the enabler and reports what it decided, without running the command.
        if (run.Commands().Query(id).IsEnabled()) {
            found << id;
        }
    }
    // The rows list the commands by group, so both lists are sorted before they are compared.
    std::sort(enabled.begin(), enabled.end());
    std::sort(found.begin(), found.end());
    QCOMPARE(found, enabled);
    const auto text = run.Commands().Query(CM_SETCOMMENTS).Text();
    QVERIFY(text.has_value());
    QCOMPARE(QString::fromStdString(*text), setCommentsText);
    // Asking again changes nothing: the enablers only look.
    QCOMPARE(run.Commands().Query(CM_MATCH).IsEnabled(), enabled.contains(CM_MATCH));
}

// The enablers decide the menu items when a menu opens and the tool bar buttons when the program
// goes idle.
void CommandsTest::enablersReachMenuAndToolBar() {
    CommandsRun run;
    queltApp& app = run.Start(run.File("a.txt", kFirst), run.File("b.txt", kSecond));
    // The tool bar's actions are named "cm" and the command number. The null at the end is cast so
    // that both returns of the lambda have the same type.
    const auto button = [&](int id) {
        for (QAction* action : app.ToolBar()->actions()) {
            if (action->objectName() == QString("cm%1").arg(id)) {
                return action;
            }
        }
        return static_cast<QAction*>(nullptr);
    };
    // Checking the three buttons here lets the lines below use them without testing for null.
    QVERIFY(button(CM_MATCH) && button(CM_SAVETEXT) && button(CM_LAUNCHEDITOR));
    CommandsRun::GoIdle();
    QVERIFY(button(CM_MATCH)->isEnabled());
    // No match has run yet, so there is no summary to save.
    QVERIFY(!button(CM_SAVETEXT)->isEnabled());

    QVERIFY(run.Commands().Dispatch(CM_MATCH));
    QVERIFY(!button(CM_SAVETEXT)->isEnabled());  // until the program goes idle
    CommandsRun::GoIdle();
    QVERIFY(button(CM_SAVETEXT)->isEnabled());
    QMenu* file = run.Frame().Popup("&File");
    QVERIFY(file);
    // Opening the menu refreshes its items separately from the idle pass, which serves the tool
    // bar.
    emit file->aboutToShow();
    QVERIFY(run.Frame().Action(CM_SAVETEXT)->isEnabled());

    QVERIFY(run.Commands().Dispatch(CM_SETCOMMENTS));
    // The comment mode changes what is allowed, and the buttons learn of it at this idle pass.
    CommandsRun::GoIdle();
    QVERIFY(!button(CM_MATCH)->isEnabled());
    QVERIFY(!button(CM_LAUNCHEDITOR)->isEnabled());
    QVERIFY(app.EndCommentsButton()->isEnabled());
    QMenu* perform = run.Frame().Popup("&Perform");
    emit perform->aboutToShow();
    QVERIFY(!run.Frame().Action(CM_MATCH)->isEnabled());
    QVERIFY(!run.Frame().Action(CM_LAUNCHEDITOR)->isEnabled());
    QVERIFY(run.Frame().Action(CM_SETCOMMENTS)->isEnabled());
}

// --- About

void CommandsTest::aboutCommandRunsTheBoxOverTheFrame() {
    CommandsRun run;
    queltApp& app = run.Start("", "");
    QString product, copyright;
    QWidget* parent = nullptr;
    // The function runs while the command has the box up. It copies the texts out, because the box
    // need not exist once the command returns.
    run.desktop.ExpectDialog([&](ModalDialog& dialog) {
        // The cast gives null for any other dialog. The texts then stay empty, and the test fails
        // at the comparisons and does not crash here.
        auto* box = dynamic_cast<QvAboutDlgV2*>(&static_cast<QtModalDialog&>(dialog).Dialog());
        if (box != nullptr) {
            product = box->Static(QvAboutDlgV2::kProductText)->text();
            copyright = box->Static(QvAboutDlgV2::kCopyrightText)->text();
            parent = box->parentWidget();
        }
        // 1 is QDialog::Accepted, the result of a box closed with OK.
        return 1;
    });
    QVERIFY(run.Commands().Dispatch(CM_HELPABOUT));
    QVERIFY(run.desktop.Verify());
    // The version macro is a string literal that the compiler joins with its neighbours, so the
    // expected text follows the version the program is built with.
    QCOMPARE(product, QString("Quelt for Windows \n Version " QUELT_PRODUCT_VERSION " "));
    QVERIFY(copyright.startsWith("Copyright"));
    QCOMPARE(parent, static_cast<QWidget*>(app.Frame()));
}

// This main function creates no application object, as each test starts the program itself through
// Start, and a process can have just one such object at a time.
QTEST_APPLESS_MAIN(CommandsTest)
#include "test_commands.moc"
