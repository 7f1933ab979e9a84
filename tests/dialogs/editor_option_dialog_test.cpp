/*
 * Drives the editor option dialog on real files in a temporary folder, with the message boxes and
 * the file chooser answered by a scripted desktop. Before each row, init() creates the files and
 * points PATH and the current folder into that folder; cleanup() undoes both. A row names its
 * files through functions of Files, because the paths change from run to run. It then acts on the
 * dialog, and behaviour() compares the messages, the way it closed, the focus and the whole
 * record.
 */
#include <functional>
#include <vector>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "dialog_fixture.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/editor_option_dialog.h"
#include "dialogs/qv_file_validator.h"

using namespace quelt;
using namespace quelt::test;

namespace {

using Dialog = EditorOptionDialog;

// The refusal text as a QString. A row lists it once; behaviour() turns it into a queued answer
// and also compares it with the messages shown.
const QString kNoFile = QString::fromLatin1(kFileDoesNotExist);

// Expected by the rows whose last OK is refused: the dialog must then still be visible.
enum { kStillOpen = 0 };

// The files a row works with, in a fresh temporary folder.
struct Files {
    // The paths are filled in by init(); while the table is being built, no row may rely on them.
    QString root;
    QString editor;   // an existing program file
    QString doomed;   // a file a row may delete
    QString folder;   // a folder, not a file
    QString onPath;   // bare name of a file in a folder on PATH
    QString cwdOnly;  // bare name of a file in the current folder only
    QString long79;   // a 79-character path of an existing file
};

// One case of the behaviour table, filled by position. Here prepare, answers, act and expect have
// no default, and calling an empty std::function throws, so a row without a change passes Nothing
// or NoAnswers. Since expect works on a copy taken after prepare, it lists just the dialog's own
// changes.
struct Row {
    QString name;
    std::function<void(OptionClass&, const Files&)> prepare;
    std::function<void(ScriptedDesktop&, const Files&)> answers;
    std::function<void(DialogHands&, Dialog&, const Files&)> act;  // ends with the close
    QStringList messages;
    int result = kIdOk;
    // Stays false where a refused OK is followed by Cancel, since the dialog is closed by then.
    bool focusOnPath = false;  // after a refused OK
    std::function<void(OptionClass&, const Files&)> expect;
    std::function<void(const ScriptedDesktop&, const Files&)> asked = [](const ScriptedDesktop&,
                                                                         const Files&) {};
};

void Nothing(OptionClass&, const Files&) {}
void NoAnswers(ScriptedDesktop&, const Files&) {}

// Takes a function instead of a string, because the table is built without knowing the paths; the
// text is worked out when the row runs.
std::function<void(DialogHands&, Dialog&, const Files&)> TypeThenOk(
    std::function<QString(const Files&)> text) {
    return [text](DialogHands& h, Dialog&, const Files& f) {
        h.Type(Dialog::kNameId, text(f));
        h.Ok();
    };
}

// Given the same function as TypeThenOk(), it claims that the name is stored exactly as typed. A
// bare name found on PATH must not come back as a full path.
std::function<void(OptionClass&, const Files&)> Stores(std::function<QString(const Files&)> text) {
    return [text](OptionClass& o, const Files& f) { o.Name = text(f).toStdString(); };
}

// The entries follow the order of Row's fields, and an entry that ends after expect gets the asked
// that checks nothing. The table is built again for each row, so its order must stay fixed.
std::vector<Row> Rows() {
    return {
        {"OK with an existing program changes nothing",
         Nothing,
         NoAnswers,
         [](DialogHands& h, Dialog&, const Files&) { h.Ok(); },
         {},
         kIdOk,
         false,
         Nothing},
        {"Enter is OK",
         Nothing,
         NoAnswers,
         [](DialogHands& h, Dialog&, const Files&) {
             // The changed box shows that Return stored the record. A single click must give 0, so
             // UnusualRecord() has to start with IsMDI on.
             h.Click(Dialog::kIsMdiId);
             h.Key(Qt::Key_Return);
         },
         {},
         kIdOk,
         false,
         [](OptionClass& o, const Files&) { o.IsMDI = 0; }},
        {"a typed path of an existing file is stored",
         Nothing,
         NoAnswers,
         TypeThenOk([](const Files& f) { return f.doomed; }),
         {},
         kIdOk,
         false,
         Stores([](const Files& f) { return f.doomed; })},
        {"a bare name found on PATH passes and is stored as typed",
         Nothing,
         NoAnswers,
         TypeThenOk([](const Files& f) { return f.onPath; }),
         {},
         kIdOk,
         false,
         Stores([](const Files& f) { return f.onPath; })},
        {"a bare name in the current folder passes",
         Nothing,
         NoAnswers,
         TypeThenOk([](const Files& f) { return f.cwdOnly; }),
         {},
         kIdOk,
         false,
         Stores([](const Files& f) { return f.cwdOnly; })},
        {"a bare name found nowhere is refused",
         Nothing,
         NoAnswers,
         TypeThenOk([](const Files&) { return QStringLiteral("no-such-editor-anywhere"); }),
         {kNoFile},
         kStillOpen,
         true,
         Nothing},
        {"a name with a folder part is not looked for on PATH",
         Nothing,
         NoAnswers,
         TypeThenOk([](const Files& f) { return QStringLiteral("/no/such/folder/") + f.onPath; }),
         {kNoFile},
         kStillOpen,
         true,
         Nothing},
        {"a relative name with a folder part is tested from the current folder",
         Nothing,
         NoAnswers,
         TypeThenOk([](const Files& f) { return QStringLiteral("./") + f.cwdOnly; }),
         {},
         kIdOk,
         false,
         Stores([](const Files& f) { return QStringLiteral("./") + f.cwdOnly; })},
        {"a folder is not a file",
         Nothing,
         NoAnswers,
         TypeThenOk([](const Files& f) { return f.folder; }),
         {kNoFile},
         kStillOpen,
         true,
         Nothing},
        {"an empty path is refused and Cancel still closes",
         Nothing,
         NoAnswers,
         [](DialogHands& h, Dialog&, const Files&) {
             // OK is refused once and leaves the dialog open. Cancel must then close it without a
             // second check, as the row expects a single message.
             h.Type(Dialog::kNameId, QString());
             h.Ok();
             h.Cancel();
         },
         {kNoFile},
         kIdCancel,
         false,
         Nothing},
        {"Escape closes with an empty path, nothing checked",
         Nothing,
         NoAnswers,
         [](DialogHands& h, Dialog&, const Files&) {
             // The row lists no message, so a check of the empty path on the way out would show up
             // as an unexpected window.
             h.Type(Dialog::kNameId, QString());
             h.Key(Qt::Key_Escape);
         },
         {},
         kIdCancel,
         false,
         Nothing},
        {"a path deleted after Browse chose it is refused",
         Nothing,
         [](ScriptedDesktop& d, const Files& f) {
             d.ExpectOpenFile(FileDialogResult{{f.doomed.toStdString()}, 1});
         },
         [](DialogHands& h, Dialog&, const Files& f) {
             h.Click(Dialog::kBrowseId);
             QCOMPARE(h.Text(Dialog::kNameId), f.doomed);
             // The file exists when Browse returns it and is gone when OK is pressed. The row
             // therefore passes only if the path is tested at OK, whatever Browse found.
             QVERIFY(QFile::remove(f.doomed));
             h.Ok();
         },
         {kNoFile},
         kStillOpen,
         true,
         Nothing},
        {"Browse puts the chosen path into the edit and OK stores it",
         Nothing,
         [](ScriptedDesktop& d, const Files& f) {
             d.ExpectOpenFile(FileDialogResult{{f.doomed.toStdString()}, 0});
         },
         [](DialogHands& h, Dialog&, const Files&) {
             h.Click(Dialog::kBrowseId);
             h.Ok();
         },
         {},
         kIdOk,
         false,
         Stores([](const Files& f) { return f.doomed; }),
         [](const ScriptedDesktop& d, const Files& f) {
             // The request is looked at after the run, since the scripted desktop keeps its calls.
             const FileDialogRequest& request = d.Calls().at(0).request;
             QCOMPARE(request.caption, std::string("Select Editor"));
             QCOMPARE(int(request.filters.size()), 2);
             // Programs first, and shown first: the files one may run, whatever their names.
             QCOMPARE(request.filters[0].text, std::string("Programs"));
             QCOMPARE(request.filters[0].patterns, std::string("*"));
             QVERIFY(request.filters[0].programsOnly);
             QCOMPARE(request.filterIndex, 0);
             QCOMPARE(request.filters[1].text, std::string("All Files (*.*)"));
             QCOMPARE(request.filters[1].patterns, std::string("*.*"));
             QVERIFY(!request.filters[1].programsOnly);
             // The chooser starts from the path in the edit, which here is still the one from the
             // record.
             QCOMPARE(request.initialName, f.editor.toStdString());
             QVERIFY(request.fileMustExist);
             QVERIFY(!request.multiSelect);
         }},
        {"a cancelled Browse keeps the text and the record",
         Nothing,
         [](ScriptedDesktop& d, const Files&) { d.ExpectOpenFile(std::nullopt); },
         [](DialogHands& h, Dialog&, const Files& f) {
             h.Click(Dialog::kBrowseId);
             // Checked before OK, so that a text cleared by the cancelled chooser is seen here and
             // not as a refusal later.
             QCOMPARE(h.Text(Dialog::kNameId), f.editor);
             h.Ok();
         },
         {},
         kIdOk,
         false,
         Nothing},
        {"a Browse then Cancel leaves the record",
         Nothing,
         [](ScriptedDesktop& d, const Files& f) {
             d.ExpectOpenFile(FileDialogResult{{f.doomed.toStdString()}, 0});
         },
         [](DialogHands& h, Dialog&, const Files&) {
             h.Click(Dialog::kBrowseId);
             h.Cancel();
         },
         {},
         kIdCancel,
         false,
         Nothing},
        {"Both files turns LaunchBoth on and LaunchSelected off",
         [](OptionClass& o, const Files&) {
             // Fixes the starting pair, so that both fields have to change for the row to pass.
             o.LaunchBoth = 0;
             o.LaunchSelected = 1;
         },
         NoAnswers,
         [](DialogHands& h, Dialog&, const Files&) {
             h.Click(Dialog::kBothFilesId);
             h.Ok();
         },
         {},
         kIdOk,
         false,
         [](OptionClass& o, const Files&) {
             o.LaunchBoth = 1;
             o.LaunchSelected = 0;
         }},
        {"switching back and forth leaves exactly one of the two on",
         Nothing,
         NoAnswers,
         [](DialogHands& h, Dialog& d, const Files&) {
             // Each click has to turn the other button off. After the last one, the record must
             // hold 0 and 1, not two fields left on by the detour.
             h.Click(Dialog::kSelectedFileId);
             h.Click(Dialog::kBothFilesId);
             h.Click(Dialog::kSelectedFileId);
             QVERIFY(!Control<QRadioButton>(d, Dialog::kBothFilesId)->isChecked());
             h.Ok();
         },
         {},
         kIdOk,
         false,
         [](OptionClass& o, const Files&) {
             o.LaunchBoth = 0;
             o.LaunchSelected = 1;
         }},
        {"the multiple-files box is IsMDI",
         Nothing,
         NoAnswers,
         [](DialogHands& h, Dialog&, const Files&) {
             h.Click(Dialog::kIsMdiId);
             h.Ok();
         },
         {},
         kIdOk,
         false,
         [](OptionClass& o, const Files&) { o.IsMDI = 0; }},
        {"a 79-character path stays whole and no more can be typed",
         Nothing,
         NoAnswers,
         TypeThenOk([](const Files& f) { return f.long79 + QStringLiteral("xyz"); }),
         {},
         kIdOk,
         false,
         Stores([](const Files& f) { return f.long79; })},
    };
}

}  // namespace

// QtTest calls init() before and cleanup() after each slot, and for behaviour() around each single
// row. A row may therefore delete or change its files without harming the next.
class EditorOptionDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void behaviour_data();
    void behaviour();
    void helpShowsContextThree();
    void layoutInDialogUnits();
    void tabWalksTheLayout();

private:
    // Destroying the QTemporaryDir deletes the folder with its contents, so its lifetime is that
    // of one row.
    std::unique_ptr<QTemporaryDir> dir_;
    Files files_;
    // PATH and the current folder belong to the whole process; their old values are kept here so
    // that cleanup() can put them back.
    QByteArray savedPath_;
    QString savedCwd_;
};

// Creates the files first and changes the process's surroundings last, after the old values have
// been saved.
void EditorOptionDialogTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    const QString root = dir_->path();
    // The files are written without being made executable. The rows that accept them thus show
    // that the dialog's check is content with an existing file.
    const auto touch = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("#!/bin/sh\n") > 0;
    };
    QVERIFY(QDir(root).mkpath("bin"));
    QVERIFY(QDir(root).mkpath("work"));
    QVERIFY(QDir(root).mkpath("a folder"));
    files_.root = root;
    files_.editor = root + "/editor-prog";
    files_.doomed = root + "/doomed-editor";
    files_.folder = root + "/a folder";
    // These two stay bare names. Their files lie in bin and work, so one can be found through PATH
    // alone and the other through the current folder alone.
    files_.onPath = "quelt-test-path-editor";
    files_.cwdOnly = "quelt-test-cwd-editor";
    QVERIFY(touch(files_.editor));
    QVERIFY(touch(files_.doomed));
    QVERIFY(touch(root + "/bin/" + files_.onPath));
    QVERIFY(touch(root + "/work/" + files_.cwdOnly));
    const QString prefix = root + "/";
    // Leaves room for at least ten letters in the padded name, and keeps the length computed below
    // from going negative.
    QVERIFY(prefix.size() < 70);
    // Pads the path to the limit of the edit: a prefix of 20 characters gets 59 letters. The row
    // that uses it types three characters more, 82 in all, and expects the first 79 to remain.
    files_.long79 = prefix + QString(79 - prefix.size(), QLatin1Char('e'));
    QCOMPARE(files_.long79.size(), 79);
    QVERIFY(touch(files_.long79));

    savedPath_ = qgetenv("PATH");
    // The missing folder comes first, so the search has to go on past a PATH entry that does not
    // exist. The old PATH stays at the end.
    qputenv("PATH", "/no/such/folder:" + QFile::encodeName(root + "/bin") + ":" + savedPath_);
    savedCwd_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root + "/work"));
}

// The current folder lies inside the temporary one, so it is left before reset() deletes the tree.
void EditorOptionDialogTest::cleanup() {
    qputenv("PATH", savedPath_);
    QDir::setCurrent(savedCwd_);
    dir_.reset();
}

void EditorOptionDialogTest::behaviour_data() { AddRowsByName(Rows()); }

// Runs one row and checks its outcome. The messages are compared before the record, so a refusal
// for the wrong reason is reported as such.
void EditorOptionDialogTest::behaviour() {
    QFETCH(int, row);
    const Row r = Rows()[row];

    OptionClass options = UnusualRecord();
    // The record must name an existing file, or rows that leave the path alone would be refused at
    // OK.
    options.Name = files_.editor.toStdString();
    r.prepare(options, files_);
    OptionClass expected = options;
    r.expect(expected, files_);

    ScriptedDesktop desktop;
    DesktopErrors errors(desktop);
    r.answers(desktop, files_);
    // Queued after the row's own answers, in the order the dialog asks: first the file chooser,
    // then the refusal at OK.
    for (const QString& message : r.messages) {
        desktop.ExpectMessageBox(MessageAnswer::Ok, message.toStdString(), kApplicationTitle);
    }
    int helpState = 0;
    Dialog dialog(nullptr, options, desktop, "queltwin.hlp", helpState);
    QVERIFY(ShowAndActivate(dialog));
    DialogHands hands(dialog);
    r.act(hands, dialog, files_);
    // A check that fails inside act ends just that lambda, so the run has to be stopped here.
    if (QTest::currentTestFailed()) {
        return;
    }

    QCOMPARE(MessagesShown(desktop), r.messages);
    for (const ScriptedDesktop::Call& call : desktop.Calls()) {
        if (call.kind == ScriptedDesktop::Kind::MessageBox) {
            QCOMPARE(call.caption, std::string(kApplicationTitle));
            QVERIFY(call.style == MessageStyle::OkExclamation);
        }
    }
    // An open dialog also has a result(), the one for rejected, so visibility decides first.
    const int result = dialog.isVisible()                     ? kStillOpen
                       : dialog.result() == QDialog::Accepted ? kIdOk
                                                              : kIdCancel;
    QCOMPARE(result, r.result);
    // A refusal has to bring the focus back to the path edit, ready for a correction.
    if (r.focusOnPath) {
        QCOMPARE(FocusName(), QString::number(Dialog::kNameId));
    }
    QCOMPARE(DumpRecord(options), DumpRecord(expected));
    r.asked(desktop, files_);
    desktop.Verify();
    QCOMPARE(errors.errors, QStringList());
}

void EditorOptionDialogTest::helpShowsContextThree() {
    OptionClass options;
    ScriptedDesktop desktop;
    DesktopErrors errors(desktop);
    // The help call gives back 1, which must arrive in helpState, while the context asked for is
    // 3. The dialog stays open afterwards.
    desktop.ExpectHelp(1);
    int helpState = 0;
    Dialog dialog(nullptr, options, desktop, "queltwin.hlp", helpState);
    QVERIFY(ShowAndActivate(dialog));
    DialogHands(dialog).Click(QvDialog::kHelpId);
    QCOMPARE(helpState, 1);
    QVERIFY(dialog.isVisible());
    QVERIFY(desktop.Calls().at(0).helpCommand == HelpCommand::Context);
    QCOMPARE(desktop.Calls().at(0).helpContext, 3ul);
    QCOMPARE(errors.errors, QStringList());
}

// Works on a record with its initial values, so the radio buttons and the path checked below show
// what such a record holds.
void EditorOptionDialogTest::layoutInDialogUnits() {
    OptionClass options;
    ScriptedDesktop desktop;
    int helpState = 0;
    Dialog dialog(nullptr, options, desktop, "queltwin.hlp", helpState);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Editor Options"));
    QCOMPARE(dialog.size(), QSize(dialog.Units().x(194), dialog.Units().y(154)));
    // The length that long79 is built to; the two must change together.
    QCOMPARE(Control<QLineEdit>(dialog, 101)->maxLength(), 79);
    QCOMPARE(Control<QPushButton>(dialog, 106)->text(), QStringLiteral("&Browse..."));
    QCOMPARE(Control<QGroupBox>(dialog, 102)->title(), QStringLiteral("Start editor(s) for"));
    QCOMPARE(Control<QRadioButton>(dialog, 103)->text(), QStringLiteral("Both files"));
    QCOMPARE(Control<QRadioButton>(dialog, 104)->text(), QStringLiteral("Only selected file"));
    // The box itself has no text. Its wording stands in a separate label, which is looked for
    // below.
    QVERIFY(Control<QCheckBox>(dialog, 105)->text().isEmpty());
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        labels << label->text();
    }
    QVERIFY(labels.contains("Enter full path and filename of preferred editor:"));
    QVERIFY(labels.contains("Check if preferred editor can open multiple files"));
    // The record's choice shows in the radio buttons.
    QVERIFY(Control<QRadioButton>(dialog, 104)->isChecked());
    QVERIFY(!Control<QRadioButton>(dialog, 103)->isChecked());
    QCOMPARE(Control<QLineEdit>(dialog, 101)->text(), QString::fromStdString(options.Name));
    QVERIFY(Control<QPushButton>(dialog, 1)->isDefault());
    // Every text shows whole.
    QCOMPARE(ClippedTexts(dialog), QStringList());
    // Browse must begin to the right of the edit's last pixel, so the two cannot overlap.
    QVERIFY(Control<QWidget>(dialog, 106)->x() > Control<QWidget>(dialog, 101)->geometry().right());
}

// The path, Browse, the radio button that is on (the arrows move within the group), the
// multiple-files box, then OK, Cancel and Help.
void EditorOptionDialogTest::tabWalksTheLayout() {
    OptionClass options;
    // Turns on button 103, which is then the stop within the group. Tab passes over 104, as it is
    // not the checked one, so it is missing from the list below.
    options.LaunchBoth = 1;
    options.LaunchSelected = 0;
    ScriptedDesktop desktop;
    int helpState = 0;
    Dialog dialog(nullptr, options, desktop, "queltwin.hlp", helpState);
    QVERIFY(ShowAndActivate(dialog));
    QStringList expected;
    for (int id : {101, 106, 103, 105, 1, 2, 998, 101}) {
        expected << QString::number(id);
    }
    // Eight entries take seven steps, and the last must be the path edit again.
    QCOMPARE(TabWalk(int(expected.size()) - 1), expected);
}

// Generates main(). The include below brings in the moc code for the test class, which is declared
// in this source file and not in a header.
QTEST_MAIN(EditorOptionDialogTest)
#include "editor_option_dialog_test.moc"
