// The desktop program on the offscreen platform: start-up, file selection, drops, Layout, the
// menu, the tool bar and its hints, the frame's placement and the settings saved at the end.

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <cstdio>
#include <fstream>
#include <memory>

#include "app/command_ids.h"
#include "app/pictures.h"
#include "app/window_geometry.h"
#include "app_fixture.h"
#include "tests/support/client_access.h"
#include "views/file_window.h"
#include "views/summary_window.h"

using namespace quelt;
using quelt::test::AppRun;
using quelt::test::Chosen;

namespace {

// The two texts differ in the second line alone, "beta" against "BETA". A match of the pair
// therefore gives matched lines and one differing line at a known place.
const QByteArray kFirst = "alpha\nbeta\ngamma\ndelta\n";
const QByteArray kSecond = "alpha\nBETA\ngamma\ndelta\n";

// Gives "(none)" for a null window, so a slot without a file can be compared by name like any
// other and a failure prints readable text. The name comes from the window's store, not from its
// caption, which can be cut.
std::string Name(queltMDIChild* w) { return w ? w->store.fileName : std::string("(none)"); }

// Tells whether a store carries no match result. Comment marks are let through because they come
// from the user and not from a match. A store without lines counts as unmatched.
bool AllUnmatched(const LineStore& store) {
    for (const matchline& line : store.lines)
        if (line.status != LineStatus::Unmatched && line.status != LineStatus::Comment)
            return false;
    return true;
}

// Plays one drag and drop of local files. The point is in the coordinates of the client's
// viewport. Both events are sent synchronously, so the mime data on the stack outlives their
// handling.
void SendDrop(queltMDIClient& client, const std::vector<std::string>& paths, QPoint at) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& p : paths)
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    data.setUrls(urls);
    // As the platform delivers a drop: to the widget under the pointer, from where it travels
    // up to the first one that takes drops; the drag enters first, then the files are let go.
    QWidget* under = client.viewport()->childAt(at);
    // No child lies at the point when the bare workspace is the target, and then the viewport
    // itself gets the drop.
    if (!under) under = client.viewport();
    // A drag event carries its position in the coordinates of the widget that receives it, so the
    // viewport point is mapped into that widget first.
    const QPoint local = under->mapFrom(client.viewport(), at);
    QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(under, &enter);
    // The drop needs an accepted enter event before it, since Qt hands the drop to the widget that
    // took the drag. A failed check here leaves the helper alone: the failure is recorded and the
    // calling test runs on.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(local), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(under, &drop);
    QVERIFY(drop.isAccepted());
}

}  // namespace

// The object holds no fields: each test builds its own AppRun, so files, settings and the scripted
// desktop start afresh. Qt Test calls a slot once for each row of the slot with the same name and
// the ending _data. A new test has to be declared among the private slots to be run at all.
class TestAppWindow : public QObject {
    Q_OBJECT

private slots:
    void startupWithNames_data();
    void startupWithNames();
    void startupNameThatCannotBeOpened_data();
    void startupNameThatCannotBeOpened();
    void replaceCommands_data();
    void replaceCommands();
    void replaceFilesDialogs_data();
    void replaceFilesDialogs();
    void filterIndexIsKept();
    void captionOfFileWindow_data();
    void captionOfFileWindow();
    void captionOfLatin1Name();
    void drops_data();
    void drops();
    void layoutOn640By481();
    void layoutRestoresMaximisedWindow();
    void f3RunsLayoutAndAltF4Ends();
    void menuIsMenu100();
    void windowMenuListsOpenWindows();
    void toolBarOrderAndStates();
    void hintsOfItemsTitlesSeparatorsAndButtons();
    void toolBarCannotBeSwitchedOff();
    void menuTitleChosenFromTheKeyboardIsHighlighted();
    void placementFromSettings_data();
    void placementFromSettings();
    void settingsSavedAtTheEnd();
    void matchedColourFollowsTheSystem_data();
    void matchedColourFollowsTheSystem();
    void helpCommandsAndQuit();
    void picturesOfTheResources();
};

// --- Start-up

void TestAppWindow::startupWithNames_data() {
    // Columns come before the rows, and each row streams its values in the order of the columns.
    // The type and name given here have to agree with the QFETCH in the test.
    QTest::addColumn<int>("names");
    QTest::addColumn<bool>("bothLoaded");
    QTest::newRow("no name: the multi-select dialog chooses both") << 0 << true;
    QTest::newRow("one name: the second comes from its dialog") << 1 << true;
    QTest::newRow("two names: both open, no dialog") << 2 << true;
    QTest::newRow("three names: nothing opens, no dialog") << 3 << false;
}

// Runs the start-up with 0 to 3 names on the command line and checks which dialogs ask for the
// rest. The dialog answers are scripted before Start, because the dialogs come up while it runs.
void TestAppWindow::startupWithNames() {
    QFETCH(int, names);
    QFETCH(bool, bothLoaded);
    AppRun run;
    const std::string a = run.File("a.txt", kFirst), b = run.File("b.txt", kSecond);
    const std::string c = run.File("c.txt", kSecond);
    // The words build up with the count: 0 gives none, 1 gives a, 2 gives a and b, 3 gives a, b
    // and c. A dialog is scripted for 0 (answering both files) and for 1 (answering b).
    std::vector<std::string> words;
    if (names == 0) run.desktop.ExpectOpenFile(Chosen({a, b}));
    if (names >= 1) words.push_back(a);
    if (names == 1) run.desktop.ExpectOpenFile(Chosen({b}));
    if (names >= 2) words.push_back(b);
    if (names >= 3) words.push_back(c);
    run.Start(words);
    queltMDIClient& client = run.Client();

    QVERIFY(run.desktop.Verify());
    if (names == 0) {
        QCOMPARE(run.desktop.Calls().at(0).request.caption,
                 std::string("Select first or both match files "));
        QVERIFY(run.desktop.Calls().at(0).request.multiSelect);
    }
    if (names == 1) {
        QCOMPARE(run.desktop.Calls().at(0).request.caption,
                 std::string("Select second match file "));
        QVERIFY(!run.desktop.Calls().at(0).request.multiSelect);
    }
    // With three names there are no file windows, so the test has to end here: the checks below
    // use both window pointers without asking for null.
    if (!bothLoaded) {
        QVERIFY(!client.FileWindow(0) && !client.FileWindow(1));
        QVERIFY(!client.MatchDone());
        QCOMPARE(client.SummaryWindow()->LineCount(), 0);
        return;
    }
    QCOMPARE(Name(client.FileWindow(0)), a);
    QCOMPARE(Name(client.FileWindow(1)), b);
    QCOMPARE(client.FileWindow(0)->windowTitle().toStdString(), "1: " + a);
    QCOMPARE(client.FileWindow(1)->windowTitle().toStdString(), "2: " + b);
    // The posted Layout and match have run.
    const LayoutRects rects = LayoutFor(client.ClientArea());
    // The expected rectangles are worked out from the present client area, so the check holds for
    // whatever size the frame got at start. Fixed numbers are checked in layoutOn640By481.
    QCOMPARE(client.FileWindow(0)->geometry(), rects.file1);
    QCOMPARE(client.FileWindow(1)->geometry(), rects.file2);
    QCOMPARE(client.SummaryFrame()->geometry(), rects.summary);
    QVERIFY(client.MatchDone());
    QVERIFY(client.SummaryWindow()->LineCount() > 0);
    // Index 1 is the second line, "beta" against "BETA"; index 0 is "alpha" in both files. Seeing
    // both results shows that the match really compared the two texts.
    QCOMPARE(client.FileWindow(0)->store.lines[1].status, LineStatus::Differing);
    QCOMPARE(client.FileWindow(0)->store.lines[0].status, LineStatus::Matched);
}

void TestAppWindow::startupNameThatCannotBeOpened_data() {
    QTest::addColumn<int>("names");
    QTest::addColumn<int>("failing");  // 1 or 2: which name is missing
    QTest::addColumn<bool>("cancel");  // the answer to "Unable to open"
    QTest::newRow("one missing name, OK: both dialogs follow") << 1 << 1 << false;
    QTest::newRow("one missing name, Cancel: no dialog follows") << 1 << 1 << true;
    QTest::newRow("first of two missing, OK: the second is not tried") << 2 << 1 << false;
    QTest::newRow("first of two missing, Cancel: nothing more") << 2 << 1 << true;
    QTest::newRow("second of two missing, OK: its dialog follows") << 2 << 2 << false;
    QTest::newRow("second of two missing, Cancel: file 1 alone") << 2 << 2 << true;
    QTest::newRow("a name like one of Qt's options is a file name") << 1 << 1 << true;
}

// Follows a name that cannot be opened through two message boxes: the window's own notice, then a
// question whose answer decides whether the file dialogs follow. After Cancel, whatever was opened
// so far stays.
void TestAppWindow::startupNameThatCannotBeOpened() {
    QFETCH(int, names);
    QFETCH(int, failing);
    QFETCH(bool, cancel);
    AppRun run;
    const std::string a = run.File("a.txt", kFirst), b = run.File("b.txt", kSecond);
    // The row is recognised by its tag, so rewording that tag would silently change the name under
    // test. "-reverse" is an option Qt takes from a command line; if it were swallowed there, no
    // message naming it could appear.
    const std::string missing = QString(QTest::currentDataTag()).contains("Qt's options")
                                    ? "-reverse"
                                    : run.Missing("gone.txt");
    // The missing name goes to the place given by failing: 1 gives the missing name first, 2 gives
    // a and then the missing name. A second word is added in the two-name rows alone.
    std::vector<std::string> words = {failing == 1 ? missing : a};
    if (names == 2) words.push_back(failing == 2 ? missing : b);

    const MessageAnswer answer = cancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
    run.desktop.ExpectMessageBox(MessageAnswer::Ok, "File does not exist");  // the window's own
    run.desktop.ExpectMessageBox(answer, "Unable to open", missing);
    // When the first name fails and the answer is OK, both files are asked for, even in the row
    // where b was named on the command line. That is how the test sees that the second name was
    // not tried.
    if (!cancel && failing == 1) {
        run.desktop.ExpectOpenFile(Chosen({a}));
        run.desktop.ExpectOpenFile(Chosen({b}));
    }
    // Here file 1 is already open, so one dialog is enough.
    if (!cancel && failing == 2) run.desktop.ExpectOpenFile(Chosen({b}));
    run.Start(words);
    queltMDIClient& client = run.Client();

    QVERIFY(run.desktop.Verify());
    // Call 0 is the window's own notice and call 1 the question, so it is the second box that must
    // offer Cancel.
    QCOMPARE(run.desktop.Calls().at(1).style, MessageStyle::OkCancel);
    if (!cancel) {
        QCOMPARE(Name(client.FileWindow(0)), a);
        QCOMPARE(Name(client.FileWindow(1)), b);
        // Both ways through OK end with the dialog for file 2: after the one for file 1 if the
        // first name failed, as the sole dialog if the second did.
        QCOMPARE(run.desktop.Calls().back().request.caption,
                 std::string("Select second match file "));
        QVERIFY(client.MatchDone());
    } else {
        // After Cancel file 1 is there just in the row where the second name was the missing one;
        // file 2 is missing in every Cancel row.
        QCOMPARE(Name(client.FileWindow(0)), failing == 2 ? a : std::string("(none)"));
        QVERIFY(!client.FileWindow(1));
    }
}

// --- Replacing files

void TestAppWindow::replaceCommands_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("matchCurrent");
    // The command is converted to int because Qt Test wants the value in a row to have exactly the
    // type of its column.
    QTest::newRow("Replace File 1 after a match resets file 2 and the summary")
        << int(CM_REPLACEFILE1) << true;
    QTest::newRow("Replace File 2 after a match resets file 1 and the summary")
        << int(CM_REPLACEFILE2) << true;
    QTest::newRow("Replace Files after a match resets both and the summary")
        << int(CM_REPLACEFILES) << true;
    QTest::newRow("Replace File 1 without a current match leaves the rest")
        << int(CM_REPLACEFILE1) << false;
    QTest::newRow("Replace File 2 without a current match leaves the rest")
        << int(CM_REPLACEFILE2) << false;
    QTest::newRow("Replace Files without a current match leaves the summary")
        << int(CM_REPLACEFILES) << false;
}

// Runs each replace command through the dispatcher, once with a current match and once without. It
// checks the new names, the marks of the file that stayed and the summary. Files c and d repeat
// the texts of a and b, so it is the names that tell old from new.
void TestAppWindow::replaceCommands() {
    QFETCH(int, command);
    QFETCH(bool, matchCurrent);
    AppRun run;
    const std::string a = run.File("a.txt", kFirst), b = run.File("b.txt", kSecond);
    const std::string c = run.File("c.txt", kFirst), d = run.File("d.txt", kSecond);
    run.Start({a, b});
    queltMDIClient& client = run.Client();
    QVERIFY(client.MatchDone());
    // Taken while the summary is still filled, to be compared with the count after the command in
    // the rows where nothing may be cleared.
    const int summaryLines = client.SummaryWindow()->LineCount();
    // Sets the client's flag directly and leaves the marks and the summary as the match made them.
    // With false, the windows still show a result that the client no longer counts as current.
    ClientAccess::MatchDone(client) = matchCurrent;

    // Replace Files gets both names from a single dialog; the other two commands get one name for
    // the slot they replace.
    if (command == CM_REPLACEFILES)
        run.desktop.ExpectOpenFile(Chosen({c, d}));
    else
        run.desktop.ExpectOpenFile(Chosen({command == CM_REPLACEFILE1 ? c : d}));
    QVERIFY(run.app->Commands().Dispatch(command));
    QVERIFY(run.desktop.Verify());

    QVERIFY(!client.MatchDone() || !matchCurrent);
    // A command that names one file leaves the other name alone: Replace File 2 keeps a in slot 1,
    // Replace File 1 keeps b in slot 2. Replace Files gives c and d.
    const std::string expect1 = command == CM_REPLACEFILE2 ? a : c;
    const std::string expect2 = command == CM_REPLACEFILE1 ? b : d;
    QCOMPARE(Name(client.FileWindow(0)), expect1);
    QCOMPARE(Name(client.FileWindow(1)), expect2);
    // The file that stayed keeps its marks unless the result was current.
    queltMDIChild* kept = command == CM_REPLACEFILE1   ? client.FileWindow(1)
                          : command == CM_REPLACEFILE2 ? client.FileWindow(0)
                                                       : nullptr;
    // The match at start left marks in both files, so the result must equal the flag: marks wiped
    // if the match was current, still there if not. For Replace Files no window stayed and there
    // is nothing to check.
    if (kept) QCOMPARE(AllUnmatched(kept->store), matchCurrent);
    // The same rule for the summary: emptied when a current match was made void, otherwise the old
    // count of lines.
    QCOMPARE(client.SummaryWindow()->LineCount(), matchCurrent ? 0 : summaryLines);
    // No replace command starts a new match by itself, so the flag is false at the end of each
    // row, whether the command cleared it or it was false before.
    QVERIFY(!client.MatchDone());
}

void TestAppWindow::replaceFilesDialogs_data() {
    QTest::addColumn<int>("case_");
    QTest::newRow("Replace File 1 cancelled changes nothing, the match stays current") << 0;
    QTest::newRow("Replace Files with one file chosen asks for the second") << 1;
    QTest::newRow("Replace Files whose first file fails asks no more") << 2;
    QTest::newRow("Replace Files cancelled asks no more and keeps the match") << 3;
    QTest::newRow("a name with blanks opens as it was chosen") << 4;
}

// Covers cancelled, incomplete and failing answers to the replace dialogs. It starts from a
// matched pair, so each case can tell whether the earlier result survived.
void TestAppWindow::replaceFilesDialogs() {
    QFETCH(int, case_);
    AppRun run;
    const std::string a = run.File("a.txt", kFirst), b = run.File("b.txt", kSecond);
    const std::string c = run.File("c.txt", kFirst),
                      blanks = run.File("with blanks in it.txt", kSecond);
    run.Start({a, b});
    queltMDIClient& client = run.Client();
    QVERIFY(client.MatchDone());
    const int summaryLines = client.SummaryWindow()->LineCount();

    switch (case_) {
        case 0:
            // An empty optional stands for a cancelled dialog. File 1, the summary and the current
            // match must all be as before.
            run.desktop.ExpectOpenFile(std::nullopt);
            client.CmReplaceFile1();
            QCOMPARE(run.desktop.Calls().back().request.caption,
                     std::string("Select first match file "));
            QVERIFY(client.MatchDone());
            QCOMPARE(client.SummaryWindow()->LineCount(), summaryLines);
            QCOMPARE(Name(client.FileWindow(0)), a);
            break;
        case 1:
            // One name where two were possible fills slot 1 and leads to a second dialog. That one
            // gives a, which was file 1 until now, so slot 2 showing a proves that the second
            // answer was used.
            run.desktop.ExpectOpenFile(Chosen({c}));
            run.desktop.ExpectOpenFile(Chosen({a}));
            client.CmReplaceFiles();
            QCOMPARE(run.desktop.Calls().back().request.caption,
                     std::string("Select second match file "));
            QCOMPARE(Name(client.FileWindow(0)), c);
            QCOMPARE(Name(client.FileWindow(1)), a);
            break;
        case 2:
            run.desktop.ExpectOpenFile(Chosen({run.Missing("gone.txt"), c}));
            run.desktop.ExpectMessageBox(MessageAnswer::Ok, "File does not exist");
            // Called directly rather than through the command, so that the return value can be
            // checked. Two names were chosen, so no second dialog follows although the first one
            // failed: slot 1 ends up empty, and c still opens as file 2.
            QCOMPARE(client.SelectFirstOrBoth(), FilesChosen::TwoNotBothOpened);
            QVERIFY(!client.FileWindow(0));
            QCOMPARE(Name(client.FileWindow(1)), c);
            break;
        case 3:
            // One cancelled dialog is scripted. A request for the second file after it would find
            // no answer waiting.
            run.desktop.ExpectOpenFile(std::nullopt);
            client.CmReplaceFiles();
            QVERIFY(client.MatchDone());
            QCOMPARE(client.SummaryWindow()->LineCount(), summaryLines);
            break;
        case 4:
            // The path goes into the store and the caption whole; it must not be split at its
            // blanks as a list of names would be.
            run.desktop.ExpectOpenFile(Chosen({blanks}));
            client.CmReplaceFile2();
            QCOMPARE(Name(client.FileWindow(1)), blanks);
            QCOMPARE(client.FileWindow(1)->windowTitle().toStdString(), "2: " + blanks);
            break;
    }
    QVERIFY(run.desktop.Verify());
}

// Follows the chosen file type from one dialog to the next and over a restart. Two countings meet
// here: the dialog counts filters from 0, the record and the settings count from 1, so filter 2 is
// stored as 3 and filter 6 as 7.
void TestAppWindow::filterIndexIsKept() {
    AppRun run;
    const std::string a = run.File("a.txt", kFirst), b = run.File("b.txt", kSecond);
    run.desktop.ExpectOpenFile(Chosen({a, b}, 2));  // "C files" chosen
    run.Start({});
    queltMDIClient& client = run.Client();
    // A copy of the request, so it does not depend on the list of calls staying where it is when
    // later dialogs add to it.
    const FileDialogRequest first = run.desktop.Calls().at(0).request;
    QCOMPARE(first.filters.size(), std::size_t(7));
    QCOMPARE(first.filters[0].text, std::string("Text files (*.txt;*.bak)"));
    QCOMPARE(first.filters[6].text, std::string("All Files (*.*)"));
    QCOMPARE(first.filters[6].patterns, std::string("*.*"));
    // With no settings written, the first filter in the list is offered.
    QCOMPARE(first.filterIndex, 0);
    QVERIFY(first.fileMustExist);
    QCOMPARE(int(client.Record().LastUsedFileType), 3);

    run.desktop.ExpectOpenFile(Chosen({a}, 6));
    client.CmReplaceFile2();
    // The stored 3 comes back as filter 2. The answer to this dialog, filter 6, is then stored as
    // 7.
    QCOMPARE(run.desktop.Calls().back().request.filterIndex, 2);
    QCOMPARE(int(client.Record().LastUsedFileType), 7);
    // The program has to be destroyed before the settings are read, since they are written at its
    // end.
    run.app.reset();
    QVERIFY(run.Settings().contains("LastUsedFileType=7"));

    // And after a restart.
    AppRun again;
    // The settings must be in place before Start, which is where the second program takes them up.
    again.WriteSettings(run.Settings().toUtf8());
    // One name on the command line brings up the dialog for file 2. Cancelling it is enough, since
    // the test looks at the request alone: the stored 7 must come back as filter 6.
    again.desktop.ExpectOpenFile(std::nullopt);
    again.Start({again.File("x.txt", kFirst)});
    QCOMPARE(again.desktop.Calls().at(0).request.filterIndex, 6);
    QVERIFY(again.desktop.Verify());
}

void TestAppWindow::captionOfFileWindow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("slot");
    QTest::newRow("a short name shows whole after 1: ") << "short.txt" << 0;
    QTest::newRow("a short name shows whole after 2: ") << "short.txt" << 1;
    QTest::newRow("a long name is cut to 83 bytes") << QString(90, 'n') + ".txt" << 1;
    // One of the two cuts falls inside a two-byte character, whatever the folder's length.
    QTest::newRow("a long name in UTF-8 keeps no half character")
        << QString("x") + QString(60, QChar(0x00E9)) + ".txt" << 0;
    QTest::newRow("a long name in UTF-8 keeps no half character, one byte on")
        << QString("xx") + QString(60, QChar(0x00E9)) + ".txt" << 0;
}

// Checks that the caption is the slot number, a colon, a blank and the path, limited to 83 bytes,
// while the store keeps the full path.
void TestAppWindow::captionOfFileWindow() {
    QFETCH(QString, name);
    QFETCH(int, slot);
    AppRun run;
    const std::string path = run.File(name, kFirst);
    // Three names open nothing and ask nothing, so the files need not exist. This gives a running
    // program with both slots empty, and other tests start the same way.
    run.Start({"x", "y", "z"});
    queltMDIClient& client = run.Client();
    QVERIFY(client.OpenFile(slot, path));
    const std::string full = std::to_string(slot + 1) + ": " + path;
    const std::string shown = client.FileWindow(slot)->windowTitle().toStdString();
    QCOMPARE(client.FileWindow(slot)->store.fileName, path);
    // The branch goes by the real length and not by the row, because the temporary folder's path
    // is part of the caption. The limit counts bytes of UTF-8 and includes the three bytes of the
    // prefix.
    if (full.size() <= 83) {
        QCOMPARE(shown, full);
        return;
    }
    // Half a UTF-8 character would turn into the replacement character when the title is made, so
    // finding none shows that the cut fell between characters.
    QVERIFY(!client.FileWindow(slot)->windowTitle().contains(QChar::ReplacementCharacter));
    // The letter é takes two bytes. If the 83rd byte is its first half, the whole letter is
    // dropped and 82 bytes remain; otherwise 83 are shown.
    QVERIFY(shown.size() <= 83 && shown.size() >= 82);
    QCOMPARE(full.substr(0, shown.size()), shown);
}

// A name that is not UTF-8 shows as Latin-1, as every text of the program does.
void TestAppWindow::captionOfLatin1Name() {
    AppRun run;
    // The byte E9 alone is é in Latin-1 and not valid UTF-8; the dot after it ends the hex escape.
    // The string is declared after run, and the guard below after both, so the file is removed
    // before the temporary folder is, also when a check ends the test early.
    const std::string path = run.dir.path().toStdString() + "/caf\xe9.txt";
    {
        // The stream takes the name as plain bytes, without a detour through QString that could
        // encode it differently. The inner block closes and flushes the file before the program
        // opens it.
        std::ofstream out(path, std::ios::binary);
        out << kFirst.constData();
    }
    // The temporary folder cannot remove a name that is not UTF-8 itself.
    const std::unique_ptr<const std::string, void (*)(const std::string*)> removeAtEnd(
        &path, [](const std::string* name) { std::remove(name->c_str()); });
    run.Start({"x", "y", "z"});
    queltMDIClient& client = run.Client();
    QVERIFY(client.OpenFile(0, path));
    const std::string full = "1: " + path;
    // Reading as Latin-1 turns each byte into one character, so the title has to match the bytes
    // of the path one for one.
    QCOMPARE(client.FileWindow(0)->windowTitle(),
             QString::fromLatin1(full.data(), static_cast<qsizetype>(full.size())));
    QVERIFY(client.FileWindow(0)->windowTitle().endsWith(QString("caf") + QChar(0x00E9) + ".txt"));
}

// --- Drops

void TestAppWindow::drops_data() {
    QTest::addColumn<QString>("loaded");  // which file windows exist before: "12", "2", ""
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("target");  // where the drop lands: file1, file2, summary, workspace
    QTest::addColumn<QString>("expect");  // the names in slot 1 and 2 after, "new" for dropped
    // With both files loaded and one file dropped, the window under the pointer decides: file
    // window 2 takes the file itself, and the other places lead to slot 1.
    QTest::newRow("one file on file window 2 replaces file 2") << "12" << 1 << "file2"
                                                               << "a new";
    QTest::newRow("one file on file window 1 replaces file 1") << "12" << 1 << "file1"
                                                               << "new b";
    QTest::newRow("one file on the summary replaces file 1") << "12" << 1 << "summary"
                                                             << "new b";
    QTest::newRow("one file on the workspace replaces file 1") << "12" << 1 << "workspace"
                                                               << "new b";
    // An empty slot comes before the window under the pointer: the drop lands on file window 2,
    // yet the file fills slot 1 and b stays.
    QTest::newRow("one file with only file 2 loaded goes to file 1") << "2" << 1 << "file2"
                                                                     << "new b";
    QTest::newRow("one file with nothing loaded goes to file 1") << "" << 1 << "workspace"
                                                                 << "new -";
    // The same rule the other way round: slot 2 is the empty one, so a drop on file window 1 does
    // not replace a.
    QTest::newRow("one file with only file 1 loaded goes to file 2") << "1" << 1 << "file1"
                                                                     << "a new";
    QTest::newRow("two files become file 1 and file 2") << "12" << 2 << "file2"
                                                        << "new new2";
    QTest::newRow("three files: the third is ignored") << "12" << 3 << "summary"
                                                       << "new new2";
    QTest::newRow("two files with nothing loaded") << "" << 2 << "workspace"
                                                   << "new new2";
}

// Sets up the wanted windows, finds a point on the target and sends the drop there. Then it
// compares both slots with the names given in the row. No dialog or message is scripted for any
// row.
void TestAppWindow::drops() {
    QFETCH(QString, loaded);
    QFETCH(int, count);
    QFETCH(QString, target);
    QFETCH(QString, expect);
    AppRun run;
    const std::string a = run.File("a.txt", kFirst), b = run.File("b.txt", kSecond);
    const std::string n1 = run.File("new.txt", kSecond), n2 = run.File("new2.txt", kFirst);
    const std::string n3 = run.File("new3.txt", kFirst);
    run.Start({"x", "y", "z"});  // nothing loaded
    queltMDIClient& client = run.Client();
    if (loaded.contains('1')) {
        QVERIFY(client.OpenFile(0, a));
    }
    if (loaded.contains('2')) {
        QVERIFY(client.OpenFile(1, b));
    }
    // Place the windows so that every target has room of its own.
    client.CmLayout();
    // With a slot empty, the windows are placed by hand. The file window covers the rows 0 to 149
    // and the summary starts at 300, so neither hides the centre of the other.
    if (!client.FileWindow(0) || !client.FileWindow(1)) {
        if (client.FileWindow(0)) client.FileWindow(0)->setGeometry(0, 0, 200, 150);
        if (client.FileWindow(1)) client.FileWindow(1)->setGeometry(0, 0, 200, 150);
        client.SummaryFrame()->setGeometry(0, 300, 200, 100);
    }
    QPoint at;
    if (target == "file1") at = client.FileWindow(0)->geometry().center();
    if (target == "file2") at = client.FileWindow(1)->geometry().center();
    if (target == "summary") at = client.SummaryFrame()->geometry().center();
    // Shrinks the windows to 50 by 50 in the top left corner. The point 5 pixels in from the
    // bottom right then lies on the bare workspace, with no window under it.
    if (target == "workspace") {
        client.SummaryFrame()->setGeometry(0, 0, 50, 50);
        if (client.FileWindow(0)) client.FileWindow(0)->setGeometry(0, 0, 50, 50);
        if (client.FileWindow(1)) client.FileWindow(1)->setGeometry(0, 0, 50, 50);
        at = client.ClientArea().bottomRight() - QPoint(5, 5);
    }
    std::vector<std::string> dropped = {n1, n2, n3};
    // Keeps the first count names: 1 leaves new.txt, 2 adds new2.txt, 3 keeps all.
    dropped.resize(static_cast<std::size_t>(count));
    SendDrop(client, dropped, at);
    QVERIFY(run.desktop.Verify());

    const QStringList want = expect.split(' ');
    // Turns a word of the row into a path. "new -" becomes the path of new.txt and "(none)", the
    // text Name gives for an empty slot, so an expected gap is compared like a name.
    const auto resolve = [&](const QString& w) {
        if (w == "a") return a;
        if (w == "b") return b;
        if (w == "new") return n1;
        if (w == "new2") return n2;
        return std::string("(none)");
    };
    QCOMPARE(Name(client.FileWindow(0)), resolve(want[0]));
    QCOMPARE(Name(client.FileWindow(1)), resolve(want[1]));
}

// --- Layout

void TestAppWindow::layoutOn640By481() {
    AppRun run;
    run.Start({run.File("a.txt", kFirst), run.File("b.txt", kSecond)});
    queltMDIClient& client = run.Client();
    queltFrame& frame = run.Frame();
    // The menu, the bars and the border keep their size, so what the frame grows or shrinks by
    // goes to the viewport. Adding the difference between the wanted and the present viewport
    // brings it to exactly 640 by 481.
    frame.resize(frame.size() + (QSize(640, 481) - client.viewport()->size()));
    AppRun::Settle();
    QCOMPARE(client.ClientArea().size(), QSize(640, 481));
    // Moves one window out of place first; otherwise the positions from start-up could pass
    // although the command did nothing.
    client.FileWindow(0)->setGeometry(7, 7, 100, 100);
    QVERIFY(run.app->Commands().Dispatch(CM_LAYOUT));
    // The height is one that does not divide evenly: a third of 481 in whole pixels is 160, the
    // files take two thirds, 320, and the summary 160. That makes 480, so the last row stays free.
    // The width splits into two halves of 320.
    QCOMPARE(client.FileWindow(0)->geometry(), QRect(0, 0, 320, 320));
    QCOMPARE(client.FileWindow(1)->geometry(), QRect(320, 0, 320, 320));
    QCOMPARE(client.SummaryFrame()->geometry(), QRect(0, 320, 640, 160));
}

// Layout has to bring windows back to their normal state before it places them. One window is
// minimised and another maximised, so both ways back are covered, and the states are checked
// before the command to show that they took hold.
void TestAppWindow::layoutRestoresMaximisedWindow() {
    AppRun run;
    run.Start({run.File("a.txt", kFirst), run.File("b.txt", kSecond)});
    queltMDIClient& client = run.Client();
    client.SummaryFrame()->showMinimized();
    client.FileWindow(0)->showMaximized();
    AppRun::Settle();
    QVERIFY(client.SummaryFrame()->isMinimized());
    QVERIFY(client.FileWindow(0)->isMaximized());
    client.CmLayout();
    AppRun::Settle();
    // The windows are of different classes, so they are cast to their common base to be put in one
    // list.
    for (QMdiSubWindow* w : {static_cast<QMdiSubWindow*>(client.FileWindow(0)),
                             static_cast<QMdiSubWindow*>(client.FileWindow(1)),
                             static_cast<QMdiSubWindow*>(client.SummaryFrame())})
        QVERIFY(!w->isMaximized() && !w->isMinimized());
    const LayoutRects rects = LayoutFor(client.ClientArea());
    QCOMPARE(client.FileWindow(0)->geometry(), rects.file1);
    QCOMPARE(client.FileWindow(1)->geometry(), rects.file2);
    QCOMPARE(client.SummaryFrame()->geometry(), rects.summary);
}

void TestAppWindow::f3RunsLayoutAndAltF4Ends() {
    AppRun run;
    run.Start({run.File("a.txt", kFirst), run.File("b.txt", kSecond)});
    queltMDIClient& client = run.Client();
    queltFrame& frame = run.Frame();
    frame.activateWindow();
    // Qt serves shortcuts in the active window, so the keys below would go unanswered if the frame
    // had not become active first.
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    client.FileWindow(1)->setGeometry(3, 3, 90, 90);
    // Sent to a file window and not to the frame: the key has to work while the focus is inside a
    // child window.
    QTest::keyClick(client.FileWindow(1), Qt::Key_F3);
    QCOMPARE(client.FileWindow(1)->geometry(), LayoutFor(client.ClientArea()).file2);
    QTest::keyClick(&frame, Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!frame.isVisible());
}

// --- Menu and tool bar

void TestAppWindow::menuIsMenu100() {
    AppRun run;
    run.Start({"x", "y", "z"});
    queltFrame& frame = run.Frame();
    QCOMPARE(frame.windowTitle(), QString("Quelt for Windows"));
    QStringList titles;
    // The titles are taken in the order they stand in the bar, so the comparison covers order,
    // wording and the marked letters at once.
    for (QAction* a : frame.menuBar()->actions()) titles << a->text();
    QCOMPARE(titles,
             QStringList({"&File", "&Edit", "&Perform", "&Options", "&View", "&Window", "&Help"}));
    const auto texts = [&](const char* title) {
        QStringList t;
        // Separators are written as "-", so a missing or misplaced one fails the comparison like a
        // wrong text. The part after the tab is the key shown at the right of the item.
        for (QAction* a : frame.Popup(title)->actions()) t << (a->isSeparator() ? "-" : a->text());
        return t;
    };
    QCOMPARE(texts("&File"),
             QStringList({"&Replace Files...\tCtrl+O", "Replace File &1...", "Replace File &2....",
                          "-", "&Print\tCtrl+P", "&Select Printer ...", "-",
                          "Save &Text...\tCtrl+S", "Save &Differences...", "-", "E&xit\tAlt+F4"}));
    QCOMPARE(texts("&Edit"),
             QStringList({"&Copy\tCtrl+C", "Select &All\tCtrl+A", "-", "&Find...\tCtrl+F",
                          "Find &Next\tCtrl+G", "Find &Previous\tShift+Ctrl+G"}));
    QCOMPARE(texts("&Perform"), QStringList({"&Match\tF5", "&Launch Editor", "Set &Comments"}));
    QCOMPARE(texts("&Options"), QStringList({"&Match", "&Display", "&Editor"}));
    QCOMPARE(texts("&View"),
             QStringList({"&Align Files", "&Scroll Together", "&Highlight Changes", "-",
                          "&Next Difference\tAlt+Down", "&Previous Difference\tAlt+Up"}));
    QCOMPARE(texts("&Window"),
             QStringList({"&Cascade", "&Tile", "Tile &Horizontal", "&Layout", "Arrange &Icons"}));
    QCOMPARE(texts("&Help"), QStringList({"&Contents\tF1", "&Search for help on...", "&Using help",
                                          "-", "&About..."}));
    // A tool bar button names its key in brackets.
    QCOMPARE(frame.Action(CM_MATCH)->toolTip(), QString("Match (F5)"));
    QCOMPARE(frame.Action(CM_REPLACEFILES)->toolTip(), QString("Replace Files (Ctrl+O)"));
    QCOMPARE(frame.Action(CM_LAUNCHEDITOR)->toolTip(), QString("Launch Editor"));
}

// Checks the numbered entries for the open windows: the summary is 1 and the files follow, each
// with its caption. The tick belongs to the active window.
void TestAppWindow::windowMenuListsOpenWindows() {
    AppRun run;
    const std::string a = run.File("a.txt", kFirst), b = run.File("b.txt", kSecond);
    run.Start({a, b});
    queltMDIClient& client = run.Client();
    client.setActiveSubWindow(client.FileWindow(1));
    QMenu* menu = run.Frame().Popup("&Window");
    // The menu is not opened here, so the signal that tells it to bring itself up to date is sent
    // by hand before its entries are read.
    emit menu->aboutToShow();
    QStringList listed;
    QAction* active = nullptr;
    // Picks out the window entries by their form, a marker followed by a digit. Commands such as
    // "&Cascade" have a letter there and are passed over.
    for (QAction* action : menu->actions())
        if (action->text().startsWith("&") && action->text().at(1).isDigit()) {
            listed << action->text();
            if (action->isChecked()) active = action;
        }
    QCOMPARE(listed, QStringList({"&1 Match Summary", QString::fromStdString("&2 1: " + a),
                                  QString::fromStdString("&3 2: " + b)}));
    QVERIFY(active);
    QCOMPARE(active->text(), listed[2]);
    // Choosing an entry activates its window.
    menu->actions().at(menu->actions().size() - 3)->trigger();
    // The three window entries stand at the end, so the third from last is the summary. File
    // window 2 was active before, which makes the change visible.
    QCOMPARE(client.activeSubWindow(), client.SummaryFrame());
}

void TestAppWindow::toolBarOrderAndStates() {
    AppRun run;
    const std::string a = run.File("a.txt", kFirst), b = run.File("b.txt", kSecond);
    // Builds the program step by step instead of calling Start, to see the buttons before any idle
    // pass has run.
    run.Make({a, b});
    run.app->InitMainWindow();
    queltApp& app = *run.app;
    QStringList order;
    // Each action's object name carries its command number, so the list shows order and grouping
    // without depending on texts or pictures.
    for (QAction* action : app.ToolBar()->actions())
        order << (action->objectName() == "separator" ? QString("|") : action->objectName());
    QCOMPARE(order,
             QStringList({"cm2103", "cm2101", "cm2102", "|",       "cm2100", "cm101",   "cm2108",
                          "|",      "cm2105", "cm2106", "cm2109",  "|",      "cm24337", "cm2107",
                          "|",      "cm2001", "|",      "cm24366", "|",      "cm2314",  "cm2313"}));
    for (QAction* action : app.ToolBar()->actions())
        if (action->objectName() != "separator")
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    for (QAction* action : app.ToolBar()->actions())
        if (action->objectName() == "separator")
            QCOMPARE(app.ToolBar()->widgetForAction(action)->width(), 6);
    QCOMPARE(app.SetCommentsButton()->objectName(), QString("cm2108"));
    QVERIFY(app.EndCommentsButton());
    QCOMPARE(app.EndCommentsButton()->objectName(), QString("cm12109"));
    // The button that ends comment marking exists from the start but is not in the bar at this
    // point.
    QVERIFY(!app.ToolBar()->actions().contains(app.EndCommentsButton()));
    QCOMPARE(app.ToolBar()->iconSize(), QSize(20, 20));
    QVERIFY(!app.SetCommentsButton()->icon().isNull());
    // An icon without any picture has an empty list of sizes; value(0) then gives an invalid size,
    // and the comparison fails cleanly instead of reading past the end.
    QCOMPARE(app.EndCommentsButton()->icon().availableSizes().value(0), QSize(20, 20));

    // The first idle pass enables what the enablers allow.
    app.Client()->OpenArgFiles(a, b);
    // Opening files does not enable anything by itself. The states change with the next idle pass,
    // so a test has to run one before it looks at them.
    QVERIFY(!app.Frame()->Action(CM_LAYOUT)->isEnabled());
    AppRun::Idle();
    QVERIFY(app.Frame()->Action(CM_LAYOUT)->isEnabled());
    QVERIFY(app.Frame()->Action(CM_REPLACEFILE1)->isEnabled());
    QVERIFY(app.Frame()->Action(CM_HELPCONTENTS)->isEnabled());
    app.Client()->CmSetComments();
    AppRun::Idle();
    // While comments are being marked, replacing a file is barred but Layout stays allowed, so the
    // enablers tell commands apart and do not gray everything.
    QVERIFY(!app.Frame()->Action(CM_REPLACEFILE1)->isEnabled());
    QVERIFY(app.Frame()->Action(CM_LAYOUT)->isEnabled());
}

// Goes through the ways a hint reaches the status line: mouse and keyboard in a menu, menu titles,
// a window's own menu and tool bar buttons. It checks as well when the hint must vanish.
void TestAppWindow::hintsOfItemsTitlesSeparatorsAndButtons() {
    AppRun run;
    run.Start({"x", "y", "z"});
    queltFrame& frame = run.Frame();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));

    struct Item {
        const char* menu;
        int id;
        const char* hint;
    };
    const Item items[] = {
        {"&File", CM_EXIT, "Quits Quelt "},
        {"&File", CM_PRINTERSETUP, "Select printer to use, or change print steup"},
        {"&Window", CM_LAYOUT, "Layout with files side by side, match summary underneath"},
        {"&Help", CM_HELPSEARCH, "Search for help on a particular topic"},
        {"&Perform", CM_SETCOMMENTS, "Mark lines as comments to be excluded from match"},
        {"&Edit", CM_COPY, "Copy the selected lines to the clipboard"},
        {"&Edit", CM_SELECTALL, "Select every line of the active window"},
        {"&Edit", CM_FIND, "Find a text in the active window"},
        {"&Edit", CM_FINDNEXT, "Find the next line with the text"},
        {"&Edit", CM_FINDPREVIOUS, "Find the previous line with the text"},
    };
    for (const Item& item : items) {
        QMenu* menu = frame.Popup(item.menu);
        // popup returns at once, whereas exec would hold the test until the menu closed.
        menu->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // Puts the mouse on the middle of an item by sending the move event straight to the menu,
        // so the result does not depend on where the real pointer is.
        const auto moveTo = [menu](QAction* action) {
            const QPointF at = menu->actionGeometry(action).center();
            QMouseEvent move(QEvent::MouseMove, at, menu->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &move);
        };
        moveTo(frame.Action(item.id));
        QCOMPARE(frame.Hint(), QString(item.hint));
        // A separator under the mouse shows no hint.
        for (QAction* a : menu->actions())
            if (a->isSeparator()) {
                moveTo(a);
                QCOMPARE(frame.Hint(), QString());
                break;
            }
        // Goes back to the item so that a hint is showing again; after the separator it would be
        // empty already, and the check after hide would prove nothing.
        moveTo(frame.Action(item.id));
        QCOMPARE(frame.Hint(), QString(item.hint));
        menu->hide();
        QCOMPARE(frame.Hint(), QString());  // cleared when the menu closes
    }

    // From the keyboard, grayed items are highlighted too and show their hints; nothing is
    // loaded, so Print and Save Text are grayed.
    {
        QMenu* menu = frame.Popup("&File");
        menu->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const std::pair<int, const char*> steps[] = {
            {CM_REPLACEFILES, "Replace both match files"},
            {CM_REPLACEFILE1, "Replace first match file"},
            {CM_REPLACEFILE2, "Replace second match file"},
            {CM_PRINT, "Print match summary text"},
            {CM_PRINTERSETUP, "Select printer to use, or change print steup"},
            {CM_SAVETEXT, "Save the summary text to disk"},
            {CM_SAVEDIFFERENCES,
             "Save the differences to disk as a unified diff or an HTML report"},
            {CM_EXIT, "Quits Quelt "}};
        for (const auto& [id, hint] : steps) {
            // Each press goes to the next item and skips separators, so eight presses cover the
            // eight commands of the File menu: from Replace File 2 the next one lands on Print.
            QTest::keyClick(menu, Qt::Key_Down);
            QCOMPARE(menu->activeAction(), frame.Action(id));
            QCOMPARE(frame.Hint(), QString(hint));
        }
        QVERIFY(!frame.Action(CM_PRINT)->isEnabled());
        // Enter on a grayed item does nothing.
        QTest::keyClick(menu, Qt::Key_Up);
        // Up has moved from Exit back over the separator to Save Differences. No dialog is
        // scripted, and the desktop is checked after Enter for one that came up all the same.
        QTest::keyClick(menu, Qt::Key_Return);
        QVERIFY(run.desktop.Verify());
        menu->hide();
        QCOMPARE(frame.Hint(), QString());
    }

    const std::pair<const char*, const char*> titles[] = {
        {"&File", "Replace second match file"},
        {"&Edit", "Copy lines and find text"},
        {"&Perform", "Select Actions to Perform"},
        {"&Options", "Option dialogs"},
        {"&View", "Line the files up, scroll them together, go from difference to difference"},
        {"&Window", "Window arrangement and selection"},
        {"&Help", "Access online help"}};
    for (const auto& [title, hint] : titles) {
        // Clears the hint first, so the text of the previous title cannot stand in for one that
        // was not set.
        frame.ShowHint({});
        emit frame.menuBar()->hovered(frame.Popup(title)->menuAction());
        QCOMPARE(frame.Hint(), QString(hint));
    }
    // Leaving the bar is played by an event of its own, because no real mouse moved over it.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(frame.menuBar(), &leave);
    QCOMPARE(frame.Hint(), QString());  // the mouse left the menu bar

    // The window menu of an MDI window.
    QMenu* system = run.Client().SummaryFrame()->systemMenu();
    QVERIFY(system);
    // Qt provides this menu, so the entry is looked up by its text with the marker removed,
    // wherever in the word it may stand.
    for (QAction* action : system->actions())
        if (action->text().remove('&').startsWith("Move")) {
            frame.ShowHint({});
            emit system->hovered(action);
            QCOMPARE(frame.Hint(), QString("Moves the window to another position"));
        }
    // The hint was empty before the loop. If no entry began with "Move", the check inside would
    // never have run, and this one catches that.
    QVERIFY(!frame.Hint().isEmpty());

    // The tool bar button under the mouse.
    QWidget* button = run.app->ToolBar()->widgetForAction(frame.Action(CM_OPTIONSDISPLAY));
    QVERIFY(button);
    frame.ShowHint({});
    // The event carries the same point three times: relative to the button, to the window and to
    // the screen.
    QEnterEvent enter(QPointF(2, 2), button->mapTo(&frame, QPointF(2, 2)),
                      button->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(button, &enter);
    QCOMPARE(frame.Hint(), QString("Change display options (fonts, colors, tabs etc.)"));
}

void TestAppWindow::toolBarCannotBeSwitchedOff() {
    AppRun run;
    run.Start({"x", "y", "z"});
    queltFrame& frame = run.Frame();
    QToolBar* bar = run.app->ToolBar();
    // A right click on the tool bar offers no menu that could hide it.
    bool offered = false;
    // The timer is set before the click because a menu could hold the test in an event loop of its
    // own. The timer fires inside that loop, notes the menu and closes it, so the test fails
    // instead of hanging.
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            offered = true;
            popup->close();
        }
    });
    const QPoint at = bar->mapTo(&frame, QPoint(bar->width() - 3, bar->height() / 2));
    // The click goes to the frame, since it is QMainWindow that by default offers a menu for
    // hiding tool bars. The point is 3 pixels from the right end of the bar, at half its height,
    // mapped to the frame.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, frame.mapToGlobal(at));
    QCoreApplication::sendEvent(&frame, &click);
    // Lets the timer run if no menu opened; without this, offered would be read before anyone had
    // looked.
    AppRun::Settle();
    QVERIFY(!offered);
    QVERIFY(bar->isVisible());
    QVERIFY(frame.statusBar()->isVisible());
}

void TestAppWindow::menuTitleChosenFromTheKeyboardIsHighlighted() {
    AppRun run;
    run.Start({"x", "y", "z"});
    queltFrame& frame = run.Frame();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QMenuBar* bar = frame.menuBar();
    // Judges the drawing and not the state: it grabs the title's rectangle and counts the pixels
    // in the highlight colour. More than a third must have it, which leaves room for the letters.
    // For 40 by 20 pixels, 800 in all, at least 267 are needed.
    const auto highlighted = [bar](QAction* title) {
        const QRect r = bar->actionGeometry(title);
        const QImage image = bar->grab(r).toImage();
        const QRgb highlight = bar->palette().color(QPalette::Active, QPalette::Highlight).rgb();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) | 0xFF000000) == highlight;
        return count * 3 > image.width() * image.height();
    };
    QAction* file = frame.Popup("&File")->menuAction();
    QAction* edit = frame.Popup("&Edit")->menuAction();
    // Checked before any key is pressed, so that a title that is highlighted all the time cannot
    // pass.
    QVERIFY(!highlighted(file));
    // Alt alone chooses the first title; the arrow keys move on without opening a menu.
    QTest::keyClick(&frame, Qt::Key_Alt);
    QCOMPARE(bar->activeAction(), file);
    QVERIFY(highlighted(file));
    QCOMPARE(frame.Hint(), QString("Replace second match file"));
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), edit);
    QVERIFY(highlighted(edit));
    QVERIFY(!highlighted(file));
    QCOMPARE(frame.Hint(), QString("Copy lines and find text"));
    QTest::keyClick(bar, Qt::Key_Escape);
    QVERIFY(!highlighted(edit));
}

// --- Placement and settings

void TestAppWindow::placementFromSettings_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("a placement inside the screen is taken as it is") << "10 20 500 400";
    QTest::newRow("negative position and too large a size fill the screen") << "-20 -20 9000 9000";
    QTest::newRow("too small a size stretches to the right and bottom edges") << "100 100 10 10";
    QTest::newRow("two numbers only: the size fills the rest") << "30 40";
}

// Starts with a stored placement and compares the frame's outer rectangle with what
// PlacementFromStored gives for the same text, screen and minimum size.
void TestAppWindow::placementFromSettings() {
    QFETCH(QString, stored);
    AppRun run;
    run.WriteSettings("[Window]\nSize=" + stored.toUtf8() + "\n");
    run.Start({"x", "y", "z"});
    queltFrame& frame = run.Frame();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const std::optional<QRect> want =
        PlacementFromStored(stored.toStdString(), area, frame.minimumSize());
    QVERIFY(want);
    QCOMPARE(frame.frameGeometry(), *want);
    // Whatever was stored, even "-20 -20 9000 9000", the whole frame with its border has to lie on
    // the available screen.
    QVERIFY(area.contains(frame.frameGeometry()));
    // The other rows rest on the program's own calculation. This one has fixed numbers, so a
    // mistake shared by the frame and that function would still show.
    if (stored == "10 20 500 400") QCOMPARE(frame.frameGeometry(), QRect(10, 20, 500, 400));
}

void TestAppWindow::settingsSavedAtTheEnd() {
    AppRun run;
    run.Start({run.File("a.txt", kFirst), run.File("b.txt", kSecond)});
    // The outer rectangle, border and caption included, is what is stored.
    run.Frame().move(12, 34);
    // resize sets the size without the border, so the border is taken off the wanted outer size.
    // If it adds 8 by 30, the frame is resized to 559 by 402 and measures 567 by 432 outside.
    run.Frame().resize(QSize(567, 432) - (run.Frame().frameGeometry().size() - run.Frame().size()));
    AppRun::Settle();
    QCOMPARE(run.Frame().frameGeometry(), QRect(12, 34, 567, 432));
    // Changes a value in the live record, to tell a setting written from the record apart from a
    // default.
    run.Client().Record().LookAhead = 42;
    QVERIFY(run.Settings().isEmpty());  // nothing is saved before the end
    run.Frame().close();
    // Closing alone is not relied on: the program is destroyed too before the file is read.
    run.app.reset();
    const QString ini = run.Settings();
    QVERIFY2(ini.contains("[Window]\nSize=12 34 567 432"), qPrintable(ini));
    QVERIFY2(ini.contains("LookAhead=42"), qPrintable(ini));
    // Nothing in the test touched this value, so settings left at their default are written out as
    // well.
    QVERIFY2(ini.contains("TabSize=8"), qPrintable(ini));
    // A missing section gives the position -1. The check above has shown that [Window] is there,
    // so a missing [General] fails here too.
    QVERIFY(ini.indexOf("[Window]") < ini.indexOf("[General]"));  // the placement first
}

void TestAppWindow::matchedColourFollowsTheSystem_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("follows");
    QTest::newRow("no stored matches colour: it follows") << QByteArray() << true;
    QTest::newRow("a stored matches colour stays")
        << QByteArray("[Custom Colours]\nmatches=255\n") << false;
}

// The client owns the record: on a change of the system colours it sets the matched-line colour
// to the new window-text colour, unless the user chose one, and the file windows draw it.
void TestAppWindow::matchedColourFollowsTheSystem() {
    QFETCH(QByteArray, settings);
    QFETCH(bool, follows);
    AppRun run;
    run.WriteSettings(settings);
    // Both files have the same text, so after the match all their lines are matched lines, the
    // kind whose colour is under test.
    run.Start({run.File("a.txt", kFirst), run.File("b.txt", kFirst)});
    queltMDIClient& client = run.Client();
    const Colour before = client.Record().LineColour[1];
    const Colour changed = MakeColour(200, 0, 100);
    QVERIFY(before != changed);
    // The new system colours are scripted before the palette changes, since the palette change is
    // what sets the program to look at them.
    run.desktop.SetWindowColours(changed, MakeColour(255, 255, 255));
    const QPalette saved = QApplication::palette();
    QPalette other = saved;
    other.setColor(QPalette::Text, QColor(200, 0, 100));
    QApplication::setPalette(other);
    // The change arrives through events, so the check is repeated while events run, until it holds
    // or time runs out. The window's plain text colour follows in both rows.
    QTRY_COMPARE(client.FileWindow(0)->textColor, changed);
    // The record is where the rows part: without a stored colour it takes the new one, with a
    // stored one it keeps what it had.
    QCOMPARE(client.Record().LineColour[1], follows ? changed : before);
    // The palette belongs to the whole application and not to this window, so the old one is put
    // back at the end.
    QApplication::setPalette(saved);
}

void TestAppWindow::helpCommandsAndQuit() {
    struct Row {
        int command;
        HelpCommand help;
        const char* key;
        int answer;
    };
    const Row rows[] = {
        {CM_HELPCONTENTS, HelpCommand::Contents, "", 1},
        {CM_HELPSEARCH, HelpCommand::PartialKey, " ", 1},
        {CM_HELPUSING, HelpCommand::HelpOnHelp, "", 1},
        {CM_HELPCONTENTS, HelpCommand::Contents, "", 0},  // missing help file: no quit at the end
    };
    // Each row gets a fresh program. Otherwise the help used in an earlier row would still count
    // in the last one, which expects no use of help at all.
    for (const Row& row : rows) {
        AppRun run;
        run.Start({"x", "y", "z"});
        run.desktop.ExpectHelp(row.answer);
        QVERIFY(run.app->Commands().Dispatch(row.command));
        const ScriptedDesktop::Call& call = run.desktop.Calls().back();
        QCOMPARE(call.helpCommand, row.help);
        QCOMPARE(call.caption, std::string(row.key));
        // The help file is looked for beside the executable, so both the bare name and the folder
        // are compared.
        QCOMPARE(QFileInfo(QString::fromStdString(call.text)).fileName(), QString("QUELTWIN.HLP"));
        QCOMPARE(QFileInfo(QString::fromStdString(call.text)).absolutePath(),
                 QCoreApplication::applicationDirPath());
        QCOMPARE(run.app->HelpUsed(), row.answer != 0);
        // A Quit call is expected at the close if help was really opened. With the answer 0
        // nothing is scripted, and the last call must still be the failed one.
        if (row.answer) run.desktop.ExpectHelp(1);
        run.Frame().close();
        QVERIFY(run.desktop.Verify());
        QCOMPARE(run.desktop.Calls().back().helpCommand, row.answer ? HelpCommand::Quit : row.help);
    }
}

void TestAppWindow::picturesOfTheResources() {
    AppRun run;
    // The main window is not needed here, but an application object is: Qt cannot make pixmaps
    // without one.
    run.Make({});
    // Every tool bar button has its 20x20 face, 12109 too.
    for (int id : {101, 2001, 2100, 2101, 2102, 2103, 2105, 2106, 2107, 2108, 2109, 12109, 24337,
                   24366, 2313, 2314}) {
        QVERIFY2(HasToolBarPicture(id), qPrintable(QString::number(id)));
        QCOMPARE(ToolBarPicture(id).pixmap(QSize(20, 20)).size(), QSize(20, 20));
        // At a device pixel ratio of 2 and more the face drawn at twice the size, pixel for
        // pixel; below 2 the small one.
        const QString name = QString(":/quelt/toolbar/%1").arg(id);
        // Both files are brought to the same pixel format, as are the faces below, so the
        // comparison is about pixels and not about how they are stored.
        const QImage small = QImage(name + ".xpm").convertToFormat(QImage::Format_ARGB32);
        const QImage large = QImage(name + "@2x.xpm").convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(large.size(), QSize(40, 40));
        const auto face = [id](qreal ratio) {
            return ToolBarPicture(id)
                .pixmap(QSize(20, 20), ratio)
                .toImage()
                .convertToFormat(QImage::Format_ARGB32);
        };
        QCOMPARE(face(1.0), small);
        QCOMPARE(face(2.0), large);
        // There is no drawing larger than 40 by 40, so a ratio of 3 gets that one and not a
        // blown-up 60 by 60. At 1.5 the small face is used as it is.
        QCOMPARE(face(3.0).size(), QSize(40, 40));
        QCOMPARE(face(1.5).size(), QSize(20, 20));
    }
    QVERIFY(!HasToolBarPicture(CM_PRINTERSETUP));
    QList<QSize> sizes = AppIcon().availableSizes();
    // The order of the sizes in an icon is of no concern, so they are sorted by width before
    // comparing.
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(sizes, QList<QSize>({QSize(16, 16), QSize(32, 32)}));
    QCOMPARE(FileIcon().availableSizes(), QList<QSize>({QSize(32, 32)}));
    // The comment cursor: 32x32 in black and white, hot spot at the top left.
    const QCursor cursor = CommentCursor();
    QCOMPARE(cursor.hotSpot(), QPoint(0, 0));
    const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb p = image.pixel(x, y);
            // A pixel is either fully transparent, whatever its colour bits say, or opaque black
            // or white. qRgb gives an opaque value, so a half-transparent pixel fails.
            QVERIFY(qAlpha(p) == 0 || p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255));
        }
    // The tip has to be drawn exactly at the hot spot, or a click would hit a place other than the
    // one the arrow shows.
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));  // the arrow's tip
}

// This main creates no application object, and the tests rely on their AppRun for one. A test that
// used widgets or pixmaps before making its AppRun would have none.
QTEST_APPLESS_MAIN(TestAppWindow)
#include "test_app_window.moc"
