// File > Save Differences on the offscreen platform with a scripted desktop: the file type
// chosen decides between the unified diff and the HTML report, the messages are Save Text's,
// and a failed save leaves what was there.
#include <sys/resource.h>

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <sstream>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/resource_tables.h"
#include "report/diff_script.h"
#include "report/unified_diff.h"
#include "tests/commands/commands_fixture.h"
#include "tests/support/client_access.h"
#include "views/file_window.h"

using namespace quelt;
using quelt::test::CommandsRun;

namespace {

// Drives the Save Differences command through a `CommandsRun`: the files to compare are written
// into the run's folder, the client starts on them, and a match produces the result that a save
// needs. The saving tests script the dialog and message box answers first, then run the command,
// and afterwards check the recorded calls and the files on disk. Each test function builds its own
// run, so the process-wide state touched in the last one, a resource limit and a signal handler,
// is what has to be put back by hand.
const QByteArray kFirst = "alpha\nbeta\ngamma\ndelta\n";
const QByteArray kSecond = "alpha\nBETA\ngamma\ndelta\n";
constexpr const char* kAppCaption = "Quelt for Windows";

// The unified diff of the client's current result, as the command is to write it.
QByteArray ExpectedDiff(queltMDIClient& client) {
    // The names and stamps come from the client's own stores, so the expected header carries the
    // same times as the written one without fixing a date here.
    const LineStore& one = client.FileWindow(0)->store;
    const LineStore& two = client.FileWindow(1)->store;
    std::ostringstream out;
    WriteUnifiedDiff(DiffScript(ClientAccess::LastResult(client), one, two),
                     {one.fileName, one.stamp.seconds, one.stamp.nanoseconds},
                     {two.fileName, two.stamp.seconds, two.stamp.nanoseconds}, 3, out);
    return QByteArray::fromStdString(out.str());
}

// The names in `folder` that a save left behind besides the files of the test.
QStringList Leftovers(const QString& folder) {
    // The names begin with a dot, and QDir leaves such entries out unless `QDir::Hidden` is given;
    // without it the list would be empty whatever a save left.
    return QDir(folder).entryList({".queltwin-*"}, QDir::Files | QDir::Hidden);
}

}  // namespace

class SaveDifferencesTest : public QObject {
    Q_OBJECT

private slots:
    void isEnabledWhenSaveTextIs();
    void writesTheFormatOfTheFileType_data();
    void writesTheFormatOfTheFileType();
    void refusesWithTheMessagesOfSaveText_data();
    void refusesWithTheMessagesOfSaveText();
    void aWriteThatFailsLeavesTheOldFileWhole();
};

void SaveDifferencesTest::isEnabledWhenSaveTextIs() {
    QVERIFY(!HintString(CM_SAVEDIFFERENCES).empty());
    CommandsRun run;
    run.Start(run.File("a.txt", kFirst), run.File("b.txt", kSecond));
    // The files are open but not yet matched, so there is no result to save.
    QVERIFY(!run.Commands().Query(CM_SAVEDIFFERENCES).IsEnabled());
    QVERIFY(run.Commands().Dispatch(CM_MATCH));
    QVERIFY(run.Commands().Query(CM_SAVETEXT).IsEnabled());
    QVERIFY(run.Commands().Query(CM_SAVEDIFFERENCES).IsEnabled());
    QVERIFY(run.Commands().Dispatch(CM_SETCOMMENTS));  // Save Text stays on while setting
    QVERIFY(run.Commands().Query(CM_SAVEDIFFERENCES).IsEnabled());
    run.Open(1, run.File("c.txt", kFirst));  // a replaced file forgets the match
    // Equality alone would also pass with both commands enabled; the check after it pins the
    // shared state to disabled.
    QCOMPARE(run.Commands().Query(CM_SAVEDIFFERENCES).IsEnabled(),
             run.Commands().Query(CM_SAVETEXT).IsEnabled());
    QVERIFY(!run.Commands().Query(CM_SAVEDIFFERENCES).IsEnabled());
}

void SaveDifferencesTest::writesTheFormatOfTheFileType_data() {
    QTest::addColumn<QString>("name");
    // Index into the dialog's two filters: 0 is the diff type, 1 the report. It decides when the
    // extension is neither a diff nor an HTML one, so result.txt gives a diff with 0 and a report
    // with 1, while result.patch stays a diff even with 1.
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("html");
    QTest::newRow(".diff with the diff type: a unified diff") << "result.diff" << 0 << false;
    QTest::newRow(".patch: a unified diff, whatever the type") << "result.patch" << 1 << false;
    QTest::newRow(".html: the report, whatever the type") << "result.html" << 0 << true;
    QTest::newRow(".HTM in capitals: the report") << "RESULT.HTM" << 0 << true;
    QTest::newRow("another extension with the report type: the report")
        << "result.txt" << 1 << true;
    QTest::newRow("another extension with the diff type: a diff") << "result.txt" << 0 << false;
}

void SaveDifferencesTest::writesTheFormatOfTheFileType() {
    QFETCH(QString, name);
    QFETCH(int, filter);
    QFETCH(bool, html);
    CommandsRun run;
    // The angle brackets in the second name make the report prove its escaping: `<two>` has to
    // come out as `&lt;two&gt;`.
    run.Start(run.File("a.txt", kFirst), run.File("b <two>.txt", kSecond));
    QVERIFY(run.Commands().Dispatch(CM_MATCH));
    const QString path = run.dir.filePath(name);
    // The target exists beforehand, so each row also covers replacing a file.
    run.File(name, "old contents, replaced\n");
    run.desktop.ExpectSaveFile(FileDialogResult{{path.toStdString()}, filter});
    QVERIFY(run.Commands().Dispatch(CM_SAVEDIFFERENCES));
    QVERIFY(run.desktop.Verify());

    // The last recorded call must be the file dialog itself; a message box after a successful save
    // would take its place and fail the checks below.
    const auto& request = run.desktop.Calls().back().request;
    QCOMPARE(request.caption, std::string());
    QCOMPARE(request.filters.size(), std::size_t{2});
    QCOMPARE(request.filters[0].text, std::string("Unified Diff (*.diff;*.patch)"));
    QCOMPARE(request.filters[0].patterns, std::string("*.diff;*.patch"));
    QCOMPARE(request.filters[1].text, std::string("HTML Report (*.html)"));
    QCOMPARE(request.filters[1].patterns, std::string("*.html"));
    QCOMPARE(request.defaultExtension, std::string("diff"));
    QVERIFY(request.overwritePrompt);
    QVERIFY(request.pathMustExist);

    const QByteArray written = run.Read(path);
    if (html) {
        QVERIFY(written.startsWith("<!DOCTYPE html>\n"));
        QVERIFY(written.contains("<td class=\"s2\">BETA</td>"));
        QVERIFY(written.contains("2: " + run.dir.filePath("b &lt;two&gt;.txt").toUtf8()));
        QVERIFY(written.contains("<pre class=\"summary\">"));
    } else {
        // `ExpectedDiff` goes through `WriteUnifiedDiff` too, so this shows that the command saves
        // the current result unaltered. The literal checks that follow pin the format
        // independently of that function.
        QCOMPARE(written, ExpectedDiff(run.Client()));
        // Stops at the tab because the file's time follows it and differs from run to run.
        QVERIFY(written.startsWith("--- " + run.dir.filePath("a.txt").toUtf8() + "\t"));
        QVERIFY(written.contains("\n@@ -1,4 +1,4 @@\n alpha\n-beta\n+BETA\n gamma\n delta\n"));
    }
    QVERIFY(Leftovers(run.dir.path()).isEmpty());
}

void SaveDifferencesTest::refusesWithTheMessagesOfSaveText_data() {
    QTest::addColumn<QString>("situation");
    // A `%` stands for the target path, which is known only once the test has its folder.
    QTest::addColumn<QString>("message");  // empty: none
    QTest::newRow("no summary window: No Summary Text to save, no dialog")
        << "no window"
        << "No Summary Text to save";
    QTest::newRow("an empty summary: Summary Text is empty, no dialog") << "empty"
                                                                        << "Summary Text is empty";
    QTest::newRow("the dialog cancelled: nothing is written") << "cancelled"
                                                              << "";
    QTest::newRow("a compared file as the target: refused by name, the file stays")
        << "compared"
        << "Cannot save over a file being compared: %";
    QTest::newRow("a folder that is not there: Error writing file") << "no folder"
                                                                    << "Error writing file";
    QTest::newRow("a device: Error writing file, the device stays") << "device"
                                                                    << "Error writing file";
    QTest::newRow("a folder as the target: Error writing file") << "folder"
                                                                << "Error writing file";
}

void SaveDifferencesTest::refusesWithTheMessagesOfSaveText() {
    QFETCH(QString, situation);
    QFETCH(QString, message);
    CommandsRun run;
    const std::string first = run.File("a.txt", kFirst);
    run.Start(first, run.File("b.txt", kSecond));
    QVERIFY(run.Commands().Dispatch(CM_MATCH));
    queltMDIClient& client = run.Client();
    // Kept because the "no window" case clears the client's pointer through the reference that
    // `SummaryText` returns.
    queltTextWindow* summary = ClientAccess::SummaryText(client);
    std::string target;
    // Messages raised before a target is chosen carry the application's name; later ones carry the
    // target path.
    std::string caption = kAppCaption;
    if (situation == "no window") {
        ClientAccess::SummaryText(client) = nullptr;
    } else if (situation == "empty") {
        client.Summary().lines.clear();
    } else if (situation == "cancelled") {
        run.desktop.ExpectSaveFile(std::nullopt);
    } else {
        // The link's path differs from that of a.txt, so comparing names would not catch it; the
        // refusal has to recognise the file behind the link, yet quote the link's path.
        if (situation == "compared") {
            // The same file by another name.
            QVERIFY(QFile::link(QString::fromStdString(first), run.dir.filePath("link.diff")));
            target = run.dir.filePath("link.diff").toStdString();
        } else if (situation == "no folder") {
            target = run.dir.filePath("no such folder/x.diff").toStdString();
        } else if (situation == "device") {
            // Writing to the null device would succeed, so the error has to come from refusing a
            // target that is not a regular file.
            target = "/dev/null";
        } else {
            QVERIFY(QDir(run.dir.path()).mkdir("sub.diff"));
            target = run.dir.filePath("sub.diff").toStdString();
        }
        caption = target;
        run.desktop.ExpectSaveFile(FileDialogResult{{target}, 0});
    }
    message.replace(QLatin1Char('%'), QString::fromStdString(target));
    if (!message.isEmpty()) {
        run.desktop.ExpectMessageBox(MessageAnswer::Ok, message.toStdString(), caption);
    }
    run.Commands().Execute(CM_SAVEDIFFERENCES);
    // Put back before the first check, since a failing QVERIFY returns at once and would leave the
    // client without its window pointer.
    ClientAccess::SummaryText(client) = summary;
    QVERIFY(run.desktop.Verify());
    if (!message.isEmpty()) {
        QCOMPARE(run.desktop.Calls().back().style, MessageStyle::OkExclamation);
    }
    QCOMPARE(run.Read(QString::fromStdString(first)), kFirst);
    QVERIFY(!QFile::exists(run.dir.filePath("no such folder")));
    // A save that renamed a finished file over the target would turn the device into a regular
    // file.
    QVERIFY(QFileInfo("/dev/null").exists() && !QFileInfo("/dev/null").isFile());
    QVERIFY(Leftovers(run.dir.path()).isEmpty());
}

// A file size limit makes the write fail half-way, as a full disk would.
void SaveDifferencesTest::aWriteThatFailsLeavesTheOldFileWhole() {
    CommandsRun run;
    QByteArray many1, many2;
    // All 400 lines differ, so the diff holds 800 changed lines, nearly 9000 bytes, well past the
    // 4096 allowed below. The second input alone is 4690 bytes, which is why the inputs are
    // written before the limit is set.
    for (int n = 0; n < 400; ++n) {
        many1 += "line " + QByteArray::number(n) + "\n";
        many2 += "changed " + QByteArray::number(n) + "\n";
    }
    run.Start(run.File("a.txt", many1), run.File("b.txt", many2));
    QVERIFY(run.Commands().Dispatch(CM_MATCH));
    const QString path = run.dir.filePath("old.diff");
    run.File("old.diff", "the old differences\n");
    run.desktop.ExpectSaveFile(FileDialogResult{{path.toStdString()}, 0});
    run.desktop.ExpectMessageBox(MessageAnswer::Ok, "Error writing file", path.toStdString());

    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Lowers the soft limit and keeps the hard one, so the process may raise it again without
    // privileges.
    small.rlim_cur = 4096;
    // Crossing the limit raises SIGXFSZ, which ends the process by default; when it is ignored,
    // the write returns an error that the command can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // No check may stand between this call and the two restores: one that failed would return
    // early and leave the limit on the whole process.
    run.Commands().Execute(CM_SAVEDIFFERENCES);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Restored after the limit is lifted, so that no write can meet the limit with the default
    // action in force.
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(run.desktop.Verify());
    // Holds only if the target is left alone until the new text has been written completely.
    QCOMPARE(run.Read(path), QByteArray("the old differences\n"));
    QVERIFY(Leftovers(run.dir.path()).isEmpty());
}

// This main creates no application object, unlike QTEST_MAIN.
QTEST_APPLESS_MAIN(SaveDifferencesTest)
#include "test_save_differences.moc"
