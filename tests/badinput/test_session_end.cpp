// The session manager ends the session: it asks the application to quit, while the event loop
// runs. The program ends as Exit does, and its settings and window placement are saved.
#include <QTimer>
#include <QtTest>

#include "tests/commands/commands_fixture.h"

using quelt::test::CommandsRun;

class SessionEndTest : public QObject {
    Q_OBJECT

private slots:
    void quitRequestSavesAsExitDoes();
};

void SessionEndTest::quitRequestSavesAsExitDoes() {
    CommandsRun run;
    run.WriteSettings("[General]\nLookAhead=42\n");
    run.Start(run.File("a.txt", "alpha\nbeta\n"), run.File("b.txt", "alpha\ngamma\n"));
    QVERIFY(run.Frame().isVisible());
    QTimer::singleShot(0, [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    });
    QCOMPARE(run.app->exec(), 0);
    QVERIFY(!run.Frame().isVisible());
    run.Quit();
    const QString saved = run.Settings();
    QVERIFY2(saved.contains("LookAhead=42"), qPrintable(saved));
    QVERIFY2(saved.contains("[Window]\nSize="), qPrintable(saved));
}

QTEST_APPLESS_MAIN(SessionEndTest)
#include "test_session_end.moc"
