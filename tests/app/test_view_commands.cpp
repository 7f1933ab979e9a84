// The View menu of the running program on the offscreen platform: its check items and their
// settings, Align Files keeping each window's top line, Next and Previous Difference in both
// file windows and the summary, their beep at the ends, their enabler and their keys.

#include <QAction>
#include <QMenu>
#include <QtTest>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/resource_tables.h"
#include "app_fixture.h"
#include "tests/support/client_access.h"
#include "views/file_window.h"
#include "views/summary_window.h"

using namespace quelt;
using quelt::test::AppRun;
using quelt::test::Chosen;

namespace {

// 80 lines; file 2 changes line 21, has three lines more after line 41 and lacks line 61.
// Aligned, the differences start at rows 20, 41 and 63 of 83.
QByteArray Lines(bool second) {
    QByteArray text;
    for (int i = 0; i < 80; ++i) {
        if (second && i == 20) {
            text += "line 20 changed\n";
            continue;
        }
        // With three lines added and one left out, file 2 has 80 + 3 - 1 = 82 lines. Aligned, the
        // missing line still takes a row, which makes 80 + 3 = 83.
        if (second && i == 60) continue;
        text += "line " + QByteArray::number(i) + "\n";
        if (second && i == 40) text += "extra a\nextra b\nextra c\n";
    }
    text.chop(1);
    return text;
}

// The position is a row of the common layout while the files are aligned, and a line of the
// window's own file otherwise.
int Top(queltMDIChild* window) { return window->Scroller().YPos; }

}  // namespace

// Each test has its own AppRun, and with it its own program, settings and desktop, so the tests
// share no state and can run in any order.
class TestViewCommands : public QObject {
    Q_OBJECT

private:
    // Window 0 shows one.txt and window 1 two.txt. A failed QVERIFY returns from this helper only,
    // so the calling test still goes on.
    static void Start(AppRun& run) {
        run.Start({run.File("one.txt", Lines(false)), run.File("two.txt", Lines(true))});
        QVERIFY(run.Client().MatchDone());
    }

private slots:
    void theMenuSitsBetweenOptionsAndWindowWithHintsForEveryItem() {
        AppRun run;
        Start(run);
        queltFrame& frame = run.Frame();
        QMenu* view = frame.Popup("&View");
        QVERIFY(view);
        const int ids[] = {CM_ALIGNFILES, CM_SCROLLTOGETHER, CM_HIGHLIGHTCHANGES, CM_NEXTDIFFERENCE,
                           CM_PREVIOUSDIFFERENCE};
        for (int id : ids) {
            QAction* action = frame.Action(id);
            QVERIFY(action);
            QVERIFY2(!action->statusTip().isEmpty(), qPrintable(QString::number(id)));
            QCOMPARE(action->statusTip(), QString::fromStdString(HintString(id)));
        }
        // The hint of the menu itself comes from the same table as those of its items, under a
        // number of its own.
        QCOMPARE(view->menuAction()->statusTip(), QString::fromStdString(HintString(2309)));
    }

    void checkItemsShowTheirSettingAndAreSavedInTheViewSection() {
        AppRun run;
        Start(run);
        queltFrame& frame = run.Frame();
        QMenu* view = frame.Popup("&View");
        // The menu is not opened here, so its items are brought up to date by hand. The same is
        // needed again after the three commands have run.
        frame.UpdateMenu(view);
        for (int id : {CM_ALIGNFILES, CM_SCROLLTOGETHER, CM_HIGHLIGHTCHANGES}) {
            QVERIFY(frame.Action(id)->isCheckable());
            QVERIFY(!frame.Action(id)->isChecked());
            QVERIFY(frame.Action(id)->isEnabled());
        }
        for (int id : {CM_ALIGNFILES, CM_SCROLLTOGETHER, CM_HIGHLIGHTCHANGES})
            frame.Action(id)->trigger();
        frame.UpdateMenu(view);
        for (int id : {CM_ALIGNFILES, CM_SCROLLTOGETHER, CM_HIGHLIGHTCHANGES})
            QVERIFY(frame.Action(id)->isChecked());
        const OptionClass& o = run.Client().Record();
        // The sum is 3 when each of the three switches is 1.
        QCOMPARE(o.AlignFiles + o.ScrollTogether + o.HighlightChanges, 3);
        // Aligned: both windows have the 83 rows.
        const int page = run.Client().FileWindow(0)->Scroller().YPage;
        // YRange is the highest top row, the rows less one page. File 1 has only 80 lines, so 83
        // shows that the rows for the extra lines are counted.
        QCOMPARE(run.Client().FileWindow(0)->Scroller().YRange, 83 - page);
        QCOMPARE(run.Client().FileWindow(1)->Scroller().YRange, 83 - page);
        frame.close();
        // The program is closed and destroyed before the settings are read, so the check sees what
        // it leaves behind.
        run.app.reset();
        QVERIFY2(run.Settings().contains(
                     "[View]\nAlignFiles=TRUE\nScrollTogether=TRUE\nHighlightChanges=TRUE"),
                 qPrintable(run.Settings()));
    }

    void storedSwitchesHoldFromTheStart() {
        AppRun run;
        // The settings have to be written before Start(), as the program takes them over when it
        // starts. ScrollTogether is left out and so stays off.
        run.WriteSettings("[View]\nAlignFiles=TRUE\nHighlightChanges=TRUE\n");
        Start(run);
        run.Frame().UpdateMenu(run.Frame().Popup("&View"));
        QVERIFY(run.Frame().Action(CM_ALIGNFILES)->isChecked());
        QVERIFY(!run.Frame().Action(CM_SCROLLTOGETHER)->isChecked());
        QVERIFY(run.Client().FileWindow(0)->Aligned());
    }

    void aligningKeepsEachWindowsTopLine() {
        AppRun run;
        Start(run);
        queltMDIClient& client = run.Client();
        // Scrolling together is off by default, so the two windows can be put at different places.
        client.FileWindow(0)->Scroller().ScrollTo(0, 50);
        client.FileWindow(1)->Scroller().ScrollTo(0, 10);
        run.Frame().Action(CM_ALIGNFILES)->trigger();
        QCOMPARE(Top(client.FileWindow(0)), 53);  // line 50 of file 1 stands on row 53
        QCOMPARE(Top(client.FileWindow(1)), 10);
        // TopLine() still gives the line of the file, 50, while the scroller stands on row 53.
        QCOMPARE(client.FileWindow(0)->TopLine(), 50);
        run.Frame().Action(CM_ALIGNFILES)->trigger();
        QCOMPARE(Top(client.FileWindow(0)), 50);
        // Scrolling together, the other window comes to the one the command started from.
        client.Record().ScrollTogether = 1;
        client.setActiveSubWindow(client.FileWindow(0));
        run.Frame().Action(CM_ALIGNFILES)->trigger();
        QCOMPARE(Top(client.FileWindow(0)), 53);
        QCOMPARE(Top(client.FileWindow(1)), 53);
    }

    void nextAndPreviousStepThroughTheDifferencesAndBeepAtTheEnds_data() {
        QTest::addColumn<bool>("aligned");
        // The top rows of each window after each step, with context rows above the difference.
        QTest::addColumn<QList<int>>("tops1");
        QTest::addColumn<QList<int>>("tops2");
        // Each top is two rows above its difference: 20 - 2 = 18, 41 - 2 = 39 and 63 - 2 = 61.
        QTest::newRow("aligned") << true << QList<int>{18, 39, 61} << QList<int>{18, 39, 61};
        QTest::newRow("each window its own lines")
            << false << QList<int>{18, 39, 58} << QList<int>{18, 39, 61};
    }
    void nextAndPreviousStepThroughTheDifferencesAndBeepAtTheEnds() {
        QFETCH(bool, aligned);
        QFETCH(QList<int>, tops1);
        QFETCH(QList<int>, tops2);
        AppRun run;
        Start(run);
        queltMDIClient& client = run.Client();
        client.Record().AlignFiles = aligned;
        // The switch was set in the record and not by the command, so the scroll ranges have to be
        // brought in line by hand.
        for (int s : {0, 1}) client.FileWindow(s)->UpdateScrollRange();
        queltFrame& frame = run.Frame();
        // The enablers run when the program is idle, so the actions are checked only after that.
        AppRun::Idle();
        QVERIFY(frame.Action(CM_NEXTDIFFERENCE)->isEnabled());
        QVERIFY(frame.Action(CM_PREVIOUSDIFFERENCE)->isEnabled());
        // A window cannot scroll past its last page, so a difference near the end may stand lower
        // than two rows from the top.
        auto clamp = [](queltMDIChild* w, int top) { return std::min(top, w->Scroller().MaxY()); };
        const int blocks[] = {1, 3, 5};  // the differing blocks of the result
        Scroller& summary = client.SummaryWindow()->GetScroller();
        for (int i = 0; i < 3; ++i) {
            frame.Action(CM_NEXTDIFFERENCE)->trigger();
            QCOMPARE(Top(client.FileWindow(0)), clamp(client.FileWindow(0), tops1[i]));
            QCOMPARE(Top(client.FileWindow(1)), clamp(client.FileWindow(1), tops2[i]));
            QCOMPARE(summary.YPos,
                     std::min(client.Summary().blockLines[blocks[i]], summary.MaxY()));
        }
        QCOMPARE(run.desktop.Beeps(), 0);
        // The tops reached are kept as they are, since the last step may have been clamped. A
        // further Next must beep and leave both windows there.
        const int at[2] = {Top(client.FileWindow(0)), Top(client.FileWindow(1))};
        frame.Action(CM_NEXTDIFFERENCE)->trigger();
        QCOMPARE(run.desktop.Beeps(), 1);
        QCOMPARE(Top(client.FileWindow(0)), at[0]);
        QCOMPARE(Top(client.FileWindow(1)), at[1]);
        // Going back from the third difference gives the second and then the first. These tops are
        // compared without the clamp, so the windows must be able to reach row 39.
        for (int i = 1; i >= 0; --i) {
            frame.Action(CM_PREVIOUSDIFFERENCE)->trigger();
            QCOMPARE(Top(client.FileWindow(0)), tops1[i]);
            QCOMPARE(Top(client.FileWindow(1)), tops2[i]);
        }
        frame.Action(CM_PREVIOUSDIFFERENCE)->trigger();
        QCOMPARE(run.desktop.Beeps(), 2);
        QCOMPARE(Top(client.FileWindow(0)), tops1[0]);
        QVERIFY(run.desktop.Verify());
    }

    void commentLinesAreNoDifferences() {
        AppRun run;
        // A block of blank lines only, which count as comments, is no difference.
        run.WriteSettings("[General]\nIgnoreBlankLines=TRUE\n");
        run.Start({run.File("one.txt", "a\nx\nc\n\n\n"), run.File("two.txt", "a\ny\nc")});
        queltMDIClient& client = run.Client();
        QVERIFY(client.MatchDone());
        // The four blocks are the equal "a", the change from "x" to "y", the equal "c" and the
        // blank lines left over in file 1. Only block 1 counts as a difference.
        QCOMPARE(ClientAccess::LastResult(client).blocks.size(), std::size_t(4));
        QCOMPARE(ClientAccess::LastResult(client).blocks.back().kind, BlockKind::Leftover);
        QCOMPARE(ClientAccess::Layout(client).Differences(), std::vector<int>{1});
        run.Frame().Action(CM_NEXTDIFFERENCE)->trigger();
        // The first Next goes to block 1. The second finds nothing more and beeps, which shows
        // that the leftover block is passed over.
        run.Frame().Action(CM_NEXTDIFFERENCE)->trigger();
        QCOMPARE(run.desktop.Beeps(), 1);
    }

    void steppingNeedsACurrentMatch() {
        AppRun run;
        Start(run);
        queltFrame& frame = run.Frame();
        // The answer to the file dialog has to be set up before the command that asks for it.
        run.desktop.ExpectOpenFile(Chosen({run.File("three.txt", "other\n")}));
        run.Client().CmReplaceFile2();
        // Replacing a file makes the last match out of date, and the enabler turns both commands
        // off at the next idle time.
        AppRun::Idle();
        QVERIFY(!frame.Action(CM_NEXTDIFFERENCE)->isEnabled());
        QVERIFY(!frame.Action(CM_PREVIOUSDIFFERENCE)->isEnabled());
        QVERIFY(!ClientAccess::Layout(run.Client()).Current());
        // Run by hand anyway, it does nothing.
        ClientAccess::StepDifference(run.Client(), true);
        QCOMPARE(run.desktop.Beeps(), 0);
        // A new match makes the layout current again, and with it the commands.
        frame.Action(CM_MATCH)->trigger();
        AppRun::Idle();
        QVERIFY(frame.Action(CM_NEXTDIFFERENCE)->isEnabled());
        QVERIFY(run.desktop.Verify());
    }

    void altDownAndAltUpAreTheKeys() {
        AppRun run;
        Start(run);
        queltFrame& frame = run.Frame();
        queltMDIClient& client = run.Client();
        frame.activateWindow();
        // Shortcuts work only in the active window, so the keys are sent after the frame has
        // become active.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        client.FileWindow(0)->ClientView()->setFocus();
        QTest::keyClick(client.FileWindow(0)->ClientView(), Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(Top(client.FileWindow(0)), 18);
        // Both tops are 18 though the files are not aligned, because they have the same number of
        // lines before the first difference.
        QCOMPARE(Top(client.FileWindow(1)), 18);
        // The first difference is already the current one, so Alt+Up beeps and moves nothing.
        QTest::keyClick(client.FileWindow(0)->ClientView(), Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(run.desktop.Beeps(), 1);
        QCOMPARE(Top(client.FileWindow(0)), 18);
    }
};

// This macro creates no application object, since each AppRun brings its own and Qt allows only
// one at a time.
QTEST_APPLESS_MAIN(TestViewCommands)
#include "test_view_commands.moc"
