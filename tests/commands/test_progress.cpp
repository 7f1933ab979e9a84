// Long reads and matches on the offscreen platform: the progress in the hint bar, Esc to stop
// them, and no other input acting while they run. Key presses, clicks, closes and drops are
// posted, as the window system's events wait in the queue while the program is busy; the run
// lets them through at its first report. The watch's clock is a fake one the test moves.
#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/run_watch.h"
#include "tests/commands/commands_fixture.h"
#include "tests/support/client_access.h"
#include "views/file_window.h"

using namespace quelt;
using quelt::test::CommandsRun;
using namespace std::chrono_literals;

namespace {

// A clock that moves only when the test says so.
struct FakeClock {
    std::chrono::steady_clock::time_point now{};
    RunWatch::Clock Get() {
        return [this] { return now; };
    }
};

// An application of its own for a test that needs no program around it.
struct AnApplication {
    int argc = 1;
    char name[16] = "test_progress";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
};

// A watch over a fake clock, recording every text it puts into the hint bar.
struct Watched {
    AnApplication application;
    FakeClock clock;
    QStringList hints;
    RunWatch watch{[this](const QString& hint) { hints << hint; }, clock.Get()};
};

void PostKey(QObject* to, Qt::Key key, const QString& text = {}) {
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

void PostClick(QWidget* on) {
    const QPointF at = QRectF(on->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QCoreApplication::postEvent(
            on, new QMouseEvent(type, at, on->mapToGlobal(at), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
    }
}

// The window system's close of a whole window: the window manager's close button.
void PostWindowClose(QWidget* window) {
    QCoreApplication::postEvent(window->windowHandle(), new QCloseEvent);
}

void PostDrop(QWidget* on, const QMimeData& data) {
    const QPointF at = QRectF(on->rect()).center();
    QCoreApplication::postEvent(on, new QDragEnterEvent(at.toPoint(), Qt::CopyAction, &data,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        on, new QDropEvent(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier));
}

// `count` numbered lines; `changed` of them (by index) read differently.
QByteArray NumberedLines(int count, std::initializer_list<int> changed = {}) {
    QByteArray text;
    for (int k = 0; k < count; ++k) {
        text += "line " + QByteArray::number(k);
        if (std::find(changed.begin(), changed.end(), k) != changed.end()) text += " changed";
        text += '\n';
    }
    return text;
}

QString Statuses(const LineStore& store, int from, int to) {
    QString letters;
    for (int k = from; k <= to; ++k) letters += "UMDC"[static_cast<int>(store.Line(k).status)];
    return letters;
}

}  // namespace

class ProgressTest : public QObject {
    Q_OBJECT

private slots:
    void hintTexts_data();
    void hintTexts();
    void hintShowsOnceARunHasGoneOnForHalfASecond();
    void aFinishedReadTakesItsHintAlong();
    void runsWithoutAWaitBetweenAreOneRun();
    void escStopsTheRunItIsPressedIn();
    void otherInputDoesNotActDuringARun();
    void escStopsTheMatch();
    void escStopsTheRead();
    void noCommandCloseOrDropInsideAMatch();
};

void ProgressTest::hintTexts_data() {
    QTest::addColumn<int>("activity");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("hint");
    QTest::newRow("file 1") << int(Activity::ReadingFile1) << 40 << "Reading file 1... 40%";
    QTest::newRow("file 2 at its start")
        << int(Activity::ReadingFile2) << 0 << "Reading file 2... 0%";
    QTest::newRow("matching") << int(Activity::Matching) << 65 << "Matching... 65%";
    QTest::newRow("matching at its end") << int(Activity::Matching) << 100 << "Matching... 100%";
}

void ProgressTest::hintTexts() {
    QFETCH(int, activity);
    QFETCH(int, percent);
    QFETCH(QString, hint);
    QCOMPARE(ProgressHint(static_cast<Activity>(activity), percent), hint);
}

void ProgressTest::hintShowsOnceARunHasGoneOnForHalfASecond() {
    Watched w;
    // A short run leaves the hint bar alone, also when it ends.
    w.watch.Begin();
    w.clock.now += 100ms;
    QVERIFY(!w.watch.Report(Activity::Matching, 10, 100));
    w.clock.now += 300ms;
    QVERIFY(!w.watch.Report(Activity::Matching, 40, 100));
    w.watch.End();
    QCOMPARE(w.hints, QStringList());

    CommandsRun::GoIdle();  // the program waits for input between the two runs
    w.watch.Begin();
    w.clock.now += 499ms;
    w.watch.Report(Activity::ReadingFile2, 1, 3);
    QCOMPARE(w.hints, QStringList());
    w.clock.now += 30ms;
    w.watch.Report(Activity::ReadingFile2, 2, 3);
    QCOMPARE(w.hints, QStringList{"Reading file 2... 66%"});
    // The same text is not put in again; a report soon after the last one shows nothing new.
    w.clock.now += 30ms;
    w.watch.Report(Activity::ReadingFile2, 2, 3);
    w.clock.now += 5ms;
    w.watch.Report(Activity::ReadingFile2, 3, 3);
    QCOMPARE(w.hints, QStringList{"Reading file 2... 66%"});
    w.clock.now += 30ms;
    w.watch.Report(Activity::ReadingFile2, 3, 3);
    // The read is over with that report, and its hint goes with it.
    QCOMPARE(w.hints, (QStringList{"Reading file 2... 66%", "Reading file 2... 100%", ""}));
    w.watch.End();
    QCOMPARE(w.hints.size(), 3);
}

// Within one run a read that ends clears its hint at once: a question about the other file,
// or the other file's read, does not stand under the first file's progress.
void ProgressTest::aFinishedReadTakesItsHintAlong() {
    Watched w;
    w.watch.Begin();
    w.clock.now += 600ms;
    w.watch.Report(Activity::ReadingFile1, 5, 10);
    w.clock.now += 30ms;
    w.watch.Report(Activity::ReadingFile1, 10, 10);
    QCOMPARE(w.hints, (QStringList{"Reading file 1... 50%", "Reading file 1... 100%", ""}));
    w.clock.now += 30ms;
    w.watch.Report(Activity::ReadingFile2, 1, 10);
    QCOMPARE(w.hints.last(), QString("Reading file 2... 10%"));
    // A match that reaches its end keeps its hint until the run ends.
    w.clock.now += 30ms;
    w.watch.Report(Activity::Matching, 10, 10);
    QCOMPARE(w.hints.last(), QString("Matching... 100%"));
    w.watch.End();
    QCOMPARE(w.hints.last(), QString());
}

// The files named on the command line are read one after the other without the program
// waiting in between: to the user that is one long run. A nested run is part of its outer one.
void ProgressTest::runsWithoutAWaitBetweenAreOneRun() {
    Watched w;
    w.watch.Begin();
    w.clock.now += 400ms;
    w.watch.Report(Activity::ReadingFile1, 9, 10);
    w.watch.End();
    w.clock.now += 50ms;
    w.watch.Begin();
    w.watch.Begin();  // a reread inside a match
    QVERIFY(w.watch.Running());
    w.clock.now += 100ms;
    w.watch.Report(Activity::ReadingFile2, 1, 10);
    QCOMPARE(w.hints, QStringList{"Reading file 2... 10%"});
    w.watch.End();
    QVERIFY(w.watch.Running());
    QCOMPARE(w.hints.size(), 1);
    w.watch.End();
    QVERIFY(!w.watch.Running());
    QCOMPARE(w.hints.last(), QString());

    CommandsRun::GoIdle();
    w.watch.Begin();
    w.clock.now += 100ms;
    w.watch.Report(Activity::Matching, 1, 10);
    w.watch.End();
    QCOMPARE(w.hints.size(), 2);  // nothing new
}

void ProgressTest::escStopsTheRunItIsPressedIn() {
    Watched w;
    QLineEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    // Outside a run Esc is an ordinary key, and a report outside a run does nothing.
    PostKey(&edit, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(!w.watch.Report(Activity::Matching, 1, 2));

    w.watch.Begin();
    PostKey(&edit, Qt::Key_Escape);
    QVERIFY(w.watch.Report(Activity::Matching, 1, 10));
    // Taken once: the next report goes on.
    w.clock.now += 30ms;
    QVERIFY(!w.watch.Report(Activity::Matching, 2, 10));
    // The hint of a run goes as soon as Esc stops it, before any message about the stop.
    w.clock.now += 600ms;
    QVERIFY(!w.watch.Report(Activity::Matching, 5, 10));
    QCOMPARE(w.hints, QStringList{"Matching... 50%"});
    PostKey(&edit, Qt::Key_Escape);
    w.clock.now += 30ms;
    QVERIFY(w.watch.Report(Activity::Matching, 5, 10));
    QCOMPARE(w.hints, (QStringList{"Matching... 50%", ""}));
    // An Esc pressed after the last report of a run stops nothing afterwards.
    PostKey(&edit, Qt::Key_Escape);
    w.watch.End();
    QCoreApplication::processEvents();
    w.watch.Begin();
    w.clock.now += 30ms;
    QVERIFY(!w.watch.Report(Activity::Matching, 3, 10));
    w.watch.End();
}

void ProgressTest::otherInputDoesNotActDuringARun() {
    Watched w;
    QWidget window;
    auto* button = new QPushButton("Go", &window);
    auto* edit = new QLineEdit(&window);
    edit->move(0, 40);
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto postInput = [&] {
        PostClick(button);
        PostKey(edit, Qt::Key_X, "x");
        PostWindowClose(&window);
    };
    w.watch.Begin();
    postInput();
    QVERIFY(!w.watch.Report(Activity::ReadingFile1, 1, 2));
    w.watch.End();
    QCOMPARE(clicks, 0);
    QCOMPARE(edit->text(), QString());
    QVERIFY(window.isVisible());

    // The same input acts outside a run.
    postInput();
    QCoreApplication::processEvents();
    QCOMPARE(clicks, 1);
    QCOMPARE(edit->text(), QString("x"));
    QTRY_VERIFY(!window.isVisible());
}

// Esc during a match: the summary keeps what was found and says the match stopped, matchDone
// stays clear (so Save Text and Print are off), and the next Match runs the whole match.
void ProgressTest::escStopsTheMatch() {
    CommandsRun run;
    const std::string a = run.File("a.txt", NumberedLines(6000));
    const std::string b = run.File("b.txt", NumberedLines(6000, {5000}));
    run.Start(a, b);
    queltMDIClient& client = run.Client();
    PostKey(&run.Frame(), Qt::Key_Escape);
    ClientAccess::Match(client);
    QVERIFY(!client.MatchDone());
    QCOMPARE(ClientAccess::LastResult(client).end, RunEnd::Stopped);
    // Stopped at the first report, 4096 lines walked past in the two files together.
    using Lines = std::vector<std::string>;
    QCOMPARE(client.Summary().lines, (Lines{" ", a + ": 1 to 2048 matches " + b + ": 1 to 2048",
                                            " ", " ", "Match stopped"}));
    QCOMPARE(Statuses(client.FileWindow(0)->store, 2046, 2049), QString("MMUU"));
    QVERIFY(!run.Commands().Query(CM_SAVETEXT).IsEnabled());
    QVERIFY(!run.Commands().Query(CM_PRINT).IsEnabled());
    QCOMPARE(run.Frame().Hint(), QString());

    ClientAccess::Match(client);
    QVERIFY(client.MatchDone());
    QCOMPARE(ClientAccess::LastResult(client).end, RunEnd::Completed);
    QCOMPARE(client.Summary().lines,
             (Lines{" ", a + ": 1 to 5000 matches " + b + ": 1 to 5000", " ",
                    a + " 5001: line 5000", " ", b + " 5001: line 5000 changed", " ",
                    a + ": 5002 to 6001 matches " + b + ": 5002 to 6001", " "}));
    QCOMPARE(Statuses(client.FileWindow(0)->store, 2046, 2049), QString("MMMM"));
    QVERIFY(run.desktop.Verify());
}

// Esc while a file is read: the file is not loaded, with a message, and no window is left.
void ProgressTest::escStopsTheRead() {
    CommandsRun run;
    const std::string second = run.File("b.txt", "alpha\n");
    run.Start("", second);
    // Several blocks of reading.
    const std::string big = run.File("big.txt", NumberedLines(40000));
    run.desktop.ExpectMessageBox(MessageAnswer::Ok, "Reading stopped - file not loaded", big);
    PostKey(&run.Frame(), Qt::Key_Escape);
    ClientAccess::FileData(run.Client()).FileName = big;
    QVERIFY(!ClientAccess::OpenFileWindow(run.Client(), 0));
    QVERIFY(run.Client().FileWindow(0) == nullptr);
    QVERIFY(run.Client().FileFrame(0) == nullptr);
    QVERIFY(run.Client().FileWindow(1) != nullptr);
    QVERIFY(run.desktop.Verify());
    // Without Esc the same file loads.
    QVERIFY(ClientAccess::OpenFileWindow(run.Client(), 0));
    QCOMPARE(run.Client().FileWindow(0)->store.LineCount(), 40001);
}

// Keys, clicks, the window manager's close and dropped files that wait while a match runs are
// dropped: F5 does not start a match inside the match, the tool bar's Replace File 1 opens no
// dialog, the frame stays open and the dropped file replaces nothing.
void ProgressTest::noCommandCloseOrDropInsideAMatch() {
    CommandsRun run;
    run.Start(run.File("a.txt", NumberedLines(6000)),
              run.File("b.txt", NumberedLines(6000, {100})));
    queltMDIClient& client = run.Client();
    queltFrame& frame = run.Frame();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    std::map<int, int> ran;
    for (int id : {CM_MATCH, CM_REPLACEFILE1}) {
        const CommandEnablerFn enabler = run.Commands().Find(id)->enabler;
        run.Commands().Bind(
            id, [&ran, id] { ++ran[id]; }, enabler);
    }
    CommandsRun::GoIdle();  // the enablers enable the tool bar
    QWidget* replaceButton = run.app->ToolBar()->widgetForAction(frame.Action(CM_REPLACEFILE1));
    QVERIFY(replaceButton != nullptr);
    QVERIFY(replaceButton->isEnabled());
    const std::string third = run.File("c.txt", "other\n");
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString(third))});
    const std::string first = client.FileWindow(0)->store.fileName;

    PostKey(&frame, Qt::Key_F5);
    PostClick(replaceButton);
    PostWindowClose(&frame);
    PostDrop(client.viewport(), dropped);
    ClientAccess::Match(client);
    QVERIFY(client.MatchDone());
    QCOMPARE(ClientAccess::LastResult(client).end, RunEnd::Completed);
    QCOMPARE(ran[CM_MATCH], 0);
    QCOMPARE(ran[CM_REPLACEFILE1], 0);
    QVERIFY(frame.isVisible());
    QCOMPARE(client.FileWindow(0)->store.fileName, first);
    QVERIFY(run.desktop.Verify());

    // The same key and click act once no run is on.
    PostKey(&frame, Qt::Key_F5);
    PostClick(replaceButton);
    QCoreApplication::processEvents();
    QCOMPARE(ran[CM_MATCH], 1);
    QCOMPARE(ran[CM_REPLACEFILE1], 1);
}

QTEST_APPLESS_MAIN(ProgressTest)
#include "test_progress.moc"
