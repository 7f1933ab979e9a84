// The help viewer on the program's own help file: contents, keyword index, help on help,
// context topics, links, a missing file and quitting.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QtTest>

#include "platform/help_viewer.h"

using namespace quelt;

namespace {

// Closing a widget hides it but may leave it in the top-level list for a while, so a hidden match
// is skipped and a closed viewer counts as none. The result is null when no viewer is open.
QWidget* Viewer() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "helpViewer" && w->isVisible()) return w;
    return nullptr;
}

// The box is found by its object name, and only while visible, as in Viewer(). That is why the
// loop in cleanup() ends: each box it closes is hidden and is not found again.
QMessageBox* Problem() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "helpProblem" && w->isVisible())
            return qobject_cast<QMessageBox*>(w);
    return nullptr;
}

// Needs an open viewer, because the result of Viewer() is used without a check for null. It
// returns the topic as plain text, so a test can compare the heading the text starts with.
QString Shown() { return Viewer()->findChild<QTextBrowser*>("helpText")->toPlainText(); }

}  // namespace

// The tests run in one process with one QApplication, so a viewer or message box left open by one
// would be found by the next. Each test drives RunHelpViewer() and then looks at the windows
// through Viewer(), Shown() and Problem().
class TestHelpViewer : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row, also after a failed one.
    void cleanup() {
        // The result is not checked, since a test may end with no viewer open.
        RunHelpViewer(QUELT_HELP_FILE, HelpCommand::Quit, 0, {});
        while (QMessageBox* box = Problem()) box->close();
        QCoreApplication::processEvents();
    }

    void commandsShowTheirTopic_data() {
        // The command goes through the table as an int and is cast back in the test, so
        // HelpCommand need not be known to Qt's meta-type system.
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        QTest::newRow("contents") << int(HelpCommand::Contents) << 0 << "Contents"
                                  << "Quelt for Windows";
        QTest::newRow("help on help") << int(HelpCommand::HelpOnHelp) << 0 << "Using help"
                                      << "Using help";
        QTest::newRow("context 1 is the Match options")
            << int(HelpCommand::Context) << 1 << "Match options"
            << "Match options";
        QTest::newRow("context 2 is the Display options")
            << int(HelpCommand::Context) << 2 << "Display options"
            << "Display options";
        QTest::newRow("context 3 is the Editor options")
            << int(HelpCommand::Context) << 3 << "Editor options"
            << "Editor options";
    }

    void commandsShowTheirTopic() {
        QFETCH(int, command);
        QFETCH(int, context);
        QFETCH(QString, title);
        QFETCH(QString, heading);
        // RunHelpViewer() gives 1 when the topic is shown and 0 when a problem is reported
        // instead.
        QCOMPARE(RunHelpViewer(QUELT_HELP_FILE, HelpCommand(command), context, {}), 1);
        QVERIFY(Viewer());
        QVERIFY(Viewer()->windowTitle().endsWith(" - " + title));
        QVERIFY(Shown().startsWith(heading));
        QVERIFY(!Problem());
    }

    // The viewer opens beside the window that asked, wholly on the screen, border included.
    void opensBesideTheAskerOnTheScreen() {
        QWidget frame;
        frame.move(40, 30);
        frame.resize(200, 300);
        frame.show();
        // RunHelpViewer() gets no window as an argument, so the asking window has to be the active
        // one before the call.
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QCOMPARE(RunHelpViewer(QUELT_HELP_FILE, HelpCommand::Contents, 0, {}), 1);
        QWidget* viewer = Viewer();
        QVERIFY(viewer);
        // The border counts in frameGeometry() and is known only once the window is really on the
        // screen, so the test waits before measuring.
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        const QRect available = frame.screen()->availableGeometry();
        QVERIFY2(available.contains(viewer->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(viewer->frameGeometry().x())
                                .arg(viewer->frameGeometry().y())
                                .arg(viewer->frameGeometry().width())
                                .arg(viewer->frameGeometry().height())));
        // The expected place is worked out from the viewer's real size, so the test holds for any
        // font or border. The containment check above stands on its own, without
        // HelpViewerPlacement().
        QCOMPARE(
            viewer->frameGeometry(),
            HelpViewerPlacement(frame.frameGeometry(), viewer->frameGeometry().size(), available));
    }

    // A single blank as the partial key opens the keyword index unfiltered, with the blank left in
    // the input field and the first keyword selected.
    void keywordSearchFromABlankListsEveryKeyword() {
        QCOMPARE(RunHelpViewer(QUELT_HELP_FILE, HelpCommand::PartialKey, 0, " "), 1);
        QVERIFY(Viewer());
        auto* keywords = Viewer()->findChild<QListWidget*>("helpKeywords");
        auto* typed = Viewer()->findChild<QLineEdit*>("helpKeyword");
        auto* topics = Viewer()->findChild<QListWidget*>("helpTopics");
        QVERIFY(keywords->isVisible());
        QCOMPARE(typed->text(), QString(" "));
        // The expected count is read from the help file itself, so adding keywords does not break
        // the test.
        QCOMPARE(keywords->count(), int(LoadHelpFile(QUELT_HELP_FILE)->Keywords().size()));
        QCOMPARE(keywords->currentRow(), 0);

        // Typing moves to the first keyword with those letters; its topics are listed.
        typed->clear();
        // The field was cleared first, or the letters would follow the blank. Case does not
        // matter: "layo" finds "Layout".
        QTest::keyClicks(typed, "layo");
        QCOMPARE(keywords->currentItem()->text(), QString("Layout"));
        QCOMPARE(topics->count(), 1);
        QCOMPARE(topics->item(0)->text(), QString("Arranging the windows"));
        // Return in the input field shows the listed topic, so the keyboard alone is enough.
        QTest::keyClick(typed, Qt::Key_Return);
        QVERIFY(Shown().startsWith("Arranging the windows"));
    }

    void linksAndBack() {
        QCOMPARE(RunHelpViewer(QUELT_HELP_FILE, HelpCommand::Contents, 0, {}), 1);
        auto* browser = Viewer()->findChild<QTextBrowser*>("helpText");
        // The signal is emitted directly in place of a mouse click on a link; the URL carries the
        // topic's name after "topic:".
        emit browser->anchorClicked(QUrl("topic:matching"));
        QVERIFY(Shown().startsWith("Matching the files"));
        Viewer()->findChild<QPushButton*>("helpBack")->click();
        QVERIFY(Viewer()->windowTitle().endsWith(" - Contents"));
        // Only one link was followed, so one step back uses up the history and the button goes
        // grey.
        QVERIFY(!Viewer()->findChild<QPushButton*>("helpBack")->isEnabled());
    }

    void unknownContextIsReported() {
        // No topic belongs to context 99, so the call gives 0 and a message box appears.
        QCOMPARE(RunHelpViewer(QUELT_HELP_FILE, HelpCommand::Context, 99, {}), 0);
        QVERIFY(Problem());
    }

    void missingHelpFileIsReportedByTheViewer() {
        // The directory itself does not exist, so the file cannot be there by chance.
        const QString missing = QDir::temp().filePath("no-such-dir-quelt/QUELTWIN.HLP");
        QCOMPARE(RunHelpViewer(missing.toStdString(), HelpCommand::Contents, 0, {}), 0);
        QVERIFY(!Viewer());
        QVERIFY(Problem());
        QVERIFY(Problem()->text().contains(missing));
        QVERIFY(!Problem()->isModal());  // the program that asked goes on at once
    }

    void quitClosesTheViewer() {
        QCOMPARE(RunHelpViewer(QUELT_HELP_FILE, HelpCommand::Contents, 0, {}), 1);
        QVERIFY(Viewer());
        // Quit gives 1 as well, and the viewer is gone from view by the time the call returns.
        QCOMPARE(RunHelpViewer(QUELT_HELP_FILE, HelpCommand::Quit, 0, {}), 1);
        QVERIFY(!Viewer());
        // Asked again, it opens again.
        QCOMPARE(RunHelpViewer(QUELT_HELP_FILE, HelpCommand::Contents, 0, {}), 1);
        QVERIFY(Viewer());
    }
};

// This macro creates the one QApplication that all the tests here share.
QTEST_MAIN(TestHelpViewer)
#include "test_help_viewer.moc"
