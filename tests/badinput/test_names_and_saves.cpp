// Bad names and bad save targets in the running desktop program, offscreen: editor and file
// names full of shell syntax reach a real editor program literally, one argument each, and
// nothing else runs; a summary saved where it cannot be written says "Error writing file" and
// loses nothing, so the next save writes it whole; something that is not a file, named on the
// command line, is refused without hanging.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include <csignal>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "tests/commands/commands_fixture.h"
#include "views/file_window.h"
#include "views/summary_window.h"

using namespace quelt;
using quelt::test::Chosen;
using quelt::test::CommandsRun;

namespace {

const QByteArray kFirst = "alpha\nbeta\ngamma\n";
const QByteArray kSecond = "alpha\nBETA\ngamma\n";

// Records the name it was started by and each argument on a line of its own, into a file
// beside itself named after its process, then renames it into place when complete.
const QByteArray kRecorder =
    "#!/bin/sh\n"
    "out=\"$(dirname \"$0\")/call.$$\"\n"
    "{ printf '%s\\n' \"$0\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.part\"\n"
    "mv \"$out.part\" \"$out.args\"\n";

// The marker files a name's shell syntax would create if anything ever ran it through a shell.
const QStringList kMarkers = {"pwned1", "pwned2", "pwned3", "pwned4", "pwned5", "pwned6"};

}  // namespace

class NamesAndSavesTest : public QObject {
    Q_OBJECT

private slots:
    void editorReceivesNamesLiterally_data();
    void editorReceivesNamesLiterally();
    void summarySavedWhereItCannotBeWritten_data();
    void summarySavedWhereItCannotBeWritten();
    void aFailedSaveLeavesTheOldFileWhole();
    void summarySavedOverAComparedFile_data();
    void summarySavedOverAComparedFile();
    void notAFileOnTheCommandLine_data();
    void notAFileOnTheCommandLine();
    void fileChangedBetweenMatches_data();
    void fileChangedBetweenMatches();
    void badSettingsPlaces_data();
    void badSettingsPlaces();
};

void NamesAndSavesTest::editorReceivesNamesLiterally_data() {
    QTest::addColumn<QString>("editorName");  // a file in the test's folder "bin"
    QTest::addColumn<QString>("first");       // file names in the test's folder
    QTest::addColumn<QString>("second");

    QTest::newRow("blanks in the editor and file names") << "my  editor"
                                                         << "first file.txt"
                                                         << " second file .txt";
    QTest::newRow("quotes in the editor and file names") << "it's \"the\" editor"
                                                         << "it's.txt"
                                                         << "\"quoted\".txt";
    QTest::newRow("semicolons and command substitution run nothing") << "ed;touch pwned1"
                                                                     << "a;touch pwned2;.txt"
                                                                     << "$(touch pwned3).txt";
    QTest::newRow("backquotes, pipes, redirections and ampersands run nothing")
        << "`touch pwned4`"
        << "a|touch pwned5.txt"
        << "b && touch pwned6 > c.txt";
    QTest::newRow("a leading dash is a file, not an option") << "-editor"
                                                             << "-n.txt"
                                                             << "--help";
    QTest::newRow("a leading plus is a file, not an editor command") << "+editor"
                                                                     << "+!touch pwned1"
                                                                     << "+q";
}

void NamesAndSavesTest::editorReceivesNamesLiterally() {
    QFETCH(QString, editorName);
    QFETCH(QString, first);
    QFETCH(QString, second);

    CommandsRun run;
    QDir().mkpath(run.dir.filePath("bin"));
    const QString editor = run.dir.filePath("bin/" + editorName);
    run.File("bin/" + editorName, kRecorder);
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The files are named relative to the folder the program runs in; the editor gets them
    // made absolute, so that a leading dash or plus cannot make a name an option.
    run.File(first, kFirst);
    run.File(second, kSecond);
    const QString home = QDir::currentPath();
    QVERIFY(QDir::setCurrent(run.dir.path()));

    run.Start(first.toStdString(), second.toStdString());
    queltMDIClient& client = run.Client();
    QVERIFY(client.FileWindow(0) != nullptr && client.FileWindow(1) != nullptr);
    QVERIFY(client.Record().Name.size() < OptionClass::kNameSize);
    client.Record().Name = editor.toStdString();
    client.Record().LaunchBoth = 1;
    client.Record().LaunchSelected = 0;
    client.Record().IsMDI = 1;
    run.desktop.realLaunch = true;
    QVERIFY(run.Commands().Dispatch(CM_LAUNCHEDITOR));
    QVERIFY(run.desktop.Verify());

    const auto recorded = [&] {
        QStringList calls;
        QDirIterator it(run.dir.filePath("bin"), {"call.*.args"}, QDir::Files);
        while (it.hasNext()) {
            calls << QString::fromUtf8(run.Read(it.next()));
        }
        return calls;
    };
    const QString folder = QDir::currentPath() + "/";
    QTRY_COMPARE_WITH_TIMEOUT(
        recorded(), QStringList{editor + "\n" + folder + first + "\n" + folder + second + "\n"},
        30000);
    for (const QString& marker : kMarkers) {
        QVERIFY2(!QFile::exists(run.dir.filePath(marker)), qPrintable(marker));
        QVERIFY2(!QFile::exists(run.dir.filePath("bin/" + marker)), qPrintable(marker));
    }
    QCOMPARE(run.Read(run.dir.filePath(first)), kFirst);
    QCOMPARE(run.Read(run.dir.filePath(second)), kSecond);
    run.Quit();
    QVERIFY(QDir::setCurrent(home));
}

void NamesAndSavesTest::summarySavedWhereItCannotBeWritten_data() {
    QTest::addColumn<QString>("target");  // "%1" stands for the test's folder
    QTest::addColumn<bool>("needsOrdinaryUser");

    QTest::newRow("a full disk") << "/dev/full" << false;
    QTest::newRow("a file system where nothing can be created")
        << "/proc/quelt-summary.txt" << false;
    QTest::newRow("a folder that does not exist") << "%1/no such folder/summary.txt" << false;
    QTest::newRow("a name that is a folder") << "%1" << false;
    QTest::newRow("a read-only file") << "%1/read-only.txt" << true;
    QTest::newRow("a file in a read-only folder") << "%1/locked/summary.txt" << true;
}

void NamesAndSavesTest::summarySavedWhereItCannotBeWritten() {
    QFETCH(QString, target);
    QFETCH(bool, needsOrdinaryUser);
    if (needsOrdinaryUser && ::geteuid() == 0) {
        QSKIP("root writes through file permissions; the other rows cover a refused write");
    }

    CommandsRun run;
    const std::string a = run.File("a.txt", kFirst), b = run.File("b.txt", kSecond);
    const QString path = target.contains("%1") ? target.arg(run.dir.path()) : target;
    const QByteArray oldText = "the old text stays\n";
    if (target.endsWith("read-only.txt")) {
        run.File("read-only.txt", oldText);
        QFile::setPermissions(path, QFile::ReadOwner);
    }
    if (target.contains("locked")) {
        QDir().mkpath(run.dir.filePath("locked"));
        QFile::setPermissions(run.dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
    }

    run.Start(a, b);
    queltMDIClient& client = run.Client();
    QVERIFY(run.Commands().Dispatch(CM_MATCH));
    QVERIFY(client.MatchDone());
    const std::vector<std::string> summary = client.Summary().lines;
    QVERIFY(!summary.empty());

    run.desktop.ExpectSaveFile(Chosen(path.toStdString()));
    run.desktop.ExpectMessageBox(MessageAnswer::Ok, "Error writing file", path.toStdString());
    run.Commands().Execute(CM_SAVETEXT);
    QVERIFY(run.desktop.Verify());
    QCOMPARE(run.desktop.Calls().back().style, MessageStyle::OkExclamation);

    // Nothing else is lost: the summary, the match result and both files are as they were, and
    // what stood at the target before is still there.
    QCOMPARE(client.Summary().lines, summary);
    QVERIFY(client.MatchDone());
    QCOMPARE(run.Read(QString::fromStdString(a)), kFirst);
    QCOMPARE(run.Read(QString::fromStdString(b)), kSecond);
    if (target.endsWith("read-only.txt")) {
        QCOMPARE(run.Read(path), oldText);
    }
    QVERIFY(!QFile::exists(run.dir.filePath("no such folder")));
    QVERIFY(QFileInfo(run.dir.path()).isDir());

    // The same summary saved where it can be written comes out whole.
    const QString good = run.dir.filePath("good.txt");
    run.desktop.ExpectSaveFile(Chosen(good.toStdString()));
    run.Commands().Execute(CM_SAVETEXT);
    QVERIFY(run.desktop.Verify());
    QByteArray expected;
    for (const std::string& line : summary) {
        expected += QByteArray::fromStdString(line) + "\r\n";
    }
    QCOMPARE(run.Read(good), expected);
    QFile::setPermissions(run.dir.filePath("locked"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A save over an existing file that fails partway (here the process may write no more than a
// few bytes to any file) leaves the old file as it was, and no part of the new one beside it.
void NamesAndSavesTest::aFailedSaveLeavesTheOldFileWhole() {
    CommandsRun run;
    const std::string a = run.File("a.txt", kFirst), b = run.File("b.txt", kSecond);
    const QByteArray oldText = "the summary saved last time, which is to stay\n";
    const QString path = QString::fromStdString(run.File("summary.txt", oldText));
    run.Start(a, b);
    QVERIFY(run.Commands().Dispatch(CM_MATCH));
    QVERIFY(run.Client().MatchDone());

    struct rlimit was {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &was), 0);
    struct rlimit small = was;
    small.rlim_cur = 10;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a write beyond it fails instead
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    run.desktop.ExpectSaveFile(Chosen(path.toStdString()));
    run.desktop.ExpectMessageBox(MessageAnswer::Ok, "Error writing file", path.toStdString());
    run.Commands().Execute(CM_SAVETEXT);
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(run.desktop.Verify());

    QCOMPARE(run.Read(path), oldText);
    const QStringList left = QDir(run.dir.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, (QStringList{"a.txt", "b.txt", "summary.txt"}));
}

void NamesAndSavesTest::summarySavedOverAComparedFile_data() {
    QTest::addColumn<QString>("target");  // in the test's folder, made by the row
    QTest::addColumn<QString>("made");    // "link" or "hard link" to b.txt, or "" when none

    QTest::newRow("the first file itself") << "a.txt"
                                           << "";
    QTest::newRow("the second file under another spelling") << "./b.txt"
                                                            << "";
    QTest::newRow("a symbolic link to the second file") << "link.txt"
                                                        << "link";
    QTest::newRow("a hard link of the second file") << "hard.txt"
                                                    << "hard link";
}

// Save Text onto a file being compared is refused with a message that names it, even after
// the file dialog's own question about replacing an existing file; nothing is written.
void NamesAndSavesTest::summarySavedOverAComparedFile() {
    QFETCH(QString, target);
    QFETCH(QString, made);

    CommandsRun run;
    const std::string a = run.File("a.txt", kFirst), b = run.File("b.txt", kSecond);
    if (made == "link") {
        QVERIFY(QFile::link(QString::fromStdString(b), run.dir.filePath(target)));
    } else if (made == "hard link") {
        QCOMPARE(::link(b.c_str(), run.dir.filePath(target).toLocal8Bit().constData()), 0);
    }
    const std::string path = run.dir.filePath(target).toStdString();

    run.Start(a, b);
    QVERIFY(run.Commands().Dispatch(CM_MATCH));
    QVERIFY(run.Client().MatchDone());
    run.desktop.ExpectSaveFile(Chosen(path));
    run.desktop.ExpectMessageBox(MessageAnswer::Ok,
                                 "Cannot save over a file being compared: " + path, path);
    run.Commands().Execute(CM_SAVETEXT);
    QVERIFY(run.desktop.Verify());
    QCOMPARE(run.desktop.Calls().back().style, MessageStyle::OkExclamation);
    QCOMPARE(run.Read(QString::fromStdString(a)), kFirst);
    QCOMPARE(run.Read(QString::fromStdString(b)), kSecond);
    QVERIFY(run.Client().MatchDone());
}

void NamesAndSavesTest::notAFileOnTheCommandLine_data() {
    QTest::addColumn<QString>("kind");

    QTest::newRow("a directory") << "directory";
    QTest::newRow("a FIFO with no writer") << "fifo";
    QTest::newRow("/dev/zero") << "zero";
    QTest::newRow("a dangling symbolic link") << "dangling";
}

// Named as the first file on the command line, it is refused at once, without a read that could
// wait for ever: "File does not exist", "Unable to open", then the file dialog for file 1.
void NamesAndSavesTest::notAFileOnTheCommandLine() {
    QFETCH(QString, kind);

    CommandsRun run;
    const std::string second = run.File("b.txt", kSecond);
    QString name = run.dir.filePath("not a file");
    if (kind == "directory") {
        QVERIFY(QDir().mkpath(name));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(name.toLocal8Bit().constData(), 0666), 0);
    } else if (kind == "zero") {
        name = "/dev/zero";
    } else {
        QVERIFY(QFile::link(run.dir.filePath("gone"), name));
    }

    run.desktop.ExpectMessageBox(MessageAnswer::Ok, "File does not exist", name.toStdString());
    run.desktop.ExpectMessageBox(MessageAnswer::Ok, "Unable to open", name.toStdString());
    run.desktop.ExpectOpenFile(std::nullopt);  // file 1's dialog, cancelled
    run.args = {"queltwin", name.toStdString(), second};
    run.argv = {run.args[0].data(), run.args[1].data(), run.args[2].data(), nullptr};
    run.argc = 3;
    run.app = std::make_unique<queltApp>(run.argc, run.argv.data(), run.desktop);
    run.app->InitInstance();
    CommandsRun::Settle();
    QVERIFY(run.desktop.Verify());
    QVERIFY(run.Client().FileWindow(0) == nullptr);
    QVERIFY(run.Client().FileWindow(1) == nullptr);  // the second name is not tried
    QVERIFY(!run.Client().MatchDone());
    QCOMPARE(run.Read(QString::fromStdString(second)), kSecond);
}

void NamesAndSavesTest::fileChangedBetweenMatches_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("messages");  // about file 1, in order
    QTest::addColumn<bool>("file1Stays");

    const QString gone = "File no longer exists, or is in use, using previous data";
    const QString altered = "File has been altered - reload from disk?";
    QTest::newRow("deleted: matched on the previous lines")
        << "delete" << QStringList{gone} << true;
    QTest::newRow("replaced by a FIFO: matched on the previous lines")
        << "fifo" << QStringList{gone} << true;
    QTest::newRow("truncated to empty and reloaded: its window is closed")
        << "truncate" << QStringList{altered, "Unable to reload file"} << false;
    QTest::newRow("replaced by other text and reloaded: matched on the new lines")
        << "replace" << QStringList{altered} << true;
}

// The second Match after file 1 changed on disk, in the real windows: the messages, and what
// became of file 1's window; file 2 and its window stay as they were.
void NamesAndSavesTest::fileChangedBetweenMatches() {
    QFETCH(QString, change);
    QFETCH(QStringList, messages);
    QFETCH(bool, file1Stays);

    CommandsRun run;
    const std::string a = run.File("a.txt", kFirst), b = run.File("b.txt", kSecond);
    run.Start(a, b);
    queltMDIClient& client = run.Client();
    QVERIFY(run.Commands().Dispatch(CM_MATCH));
    QVERIFY(client.MatchDone());
    const QString path = QString::fromStdString(a);
    if (change == "delete") {
        QVERIFY(QFile::remove(path));
    } else if (change == "fifo") {
        QVERIFY(QFile::remove(path));
        QCOMPARE(::mkfifo(a.c_str(), 0666), 0);
    } else {
        run.File("a.txt.new", change == "truncate" ? QByteArray() : QByteArray("alpha\nother\n"));
        QVERIFY(::rename((path + ".new").toLocal8Bit().constData(), a.c_str()) == 0);
        const struct timespec later[2] = {{2000, 0}, {2000, 0}};
        ::utimensat(AT_FDCWD, a.c_str(), later, 0);
    }
    for (const QString& message : messages) {
        run.desktop.ExpectMessageBox(
            message.startsWith("File has been") ? MessageAnswer::Yes : MessageAnswer::Ok,
            message.toStdString(), a);
    }
    QVERIFY(run.Commands().Dispatch(CM_MATCH));
    QVERIFY(run.desktop.Verify());
    CommandsRun::Settle();

    QCOMPARE(client.FileWindow(0) != nullptr, file1Stays);
    QCOMPARE(client.MatchDone(), file1Stays);
    QVERIFY(client.FileWindow(1) != nullptr);
    QCOMPARE(client.FileWindow(1)->store.LineCount(), 4);
    QCOMPARE(run.Read(QString::fromStdString(b)), kSecond);
    if (change == "replace") {
        QCOMPARE(std::string(client.FileWindow(0)->store.Line(1).text()), std::string("other"));
    }
    // The program goes on: the remaining windows still paint, and exiting is clean.
    QVERIFY(!client.FileWindow(1)->grab().isNull());
    run.Quit();
}

void NamesAndSavesTest::badSettingsPlaces_data() {
    QTest::addColumn<QString>("place");

    QTest::newRow("the settings folder is a file") << "folder is a file";
    QTest::newRow("the settings file is binary junk") << "binary";
    QTest::newRow("the settings file is a directory") << "file is a directory";
    QTest::newRow("the settings file gives read errors") << "read errors";
}

// A whole run of the program with its settings in a bad place: it starts with the built-in
// settings, compares, and at exit either writes nothing or keeps what it could not read.
void NamesAndSavesTest::badSettingsPlaces() {
    QFETCH(QString, place);

    CommandsRun run;
    QByteArray junk;
    for (int i = 0; i < 4096; ++i) junk += char((i * 37) & 0xFF);
    QString config = run.dir.filePath("config");
    if (place == "folder is a file") {
        config = run.dir.filePath("config-file");
        run.File("config-file", "not a folder\n");
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    } else if (place == "binary") {
        run.WriteSettings(junk);
    } else if (place == "read errors") {
        QVERIFY(QFile::link("/proc/self/mem", config + "/queltwin.ini"));
    } else {
        QVERIFY(QDir().mkpath(config + "/queltwin.ini"));
    }

    run.Start(run.File("a.txt", kFirst), run.File("b.txt", kSecond));
    queltMDIClient& client = run.Client();
    QCOMPARE(int(client.Record().LookAhead), 100);
    QCOMPARE(int(client.Record().Comments), 1);
    QVERIFY(run.Commands().Dispatch(CM_MATCH));
    QVERIFY(client.MatchDone());
    client.Record().LookAhead = 42;
    run.Quit();

    if (place == "folder is a file") {
        QCOMPARE(run.Read(config), QByteArray("not a folder\n"));
    } else if (place == "binary") {
        // The junk holds no section: it is kept, and the settings follow it.
        const QByteArray saved = run.Read(run.dir.filePath("config/queltwin.ini"));
        QCOMPARE(saved.left(junk.indexOf('\n')), junk.left(junk.indexOf('\n')));
        QVERIFY(saved.contains("LookAhead=42"));
    } else if (place == "read errors") {
        QCOMPARE(QFileInfo(config + "/queltwin.ini").symLinkTarget(), QString("/proc/self/mem"));
        QCOMPARE(QDir(config).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"queltwin.ini"});
    } else {
        QVERIFY(QFileInfo(config + "/queltwin.ini").isDir());
        QVERIFY(QDir(config + "/queltwin.ini").isEmpty());
    }
}

QTEST_APPLESS_MAIN(NamesAndSavesTest)
#include "test_names_and_saves.moc"
