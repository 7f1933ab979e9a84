// The real desktop's dialogs on the offscreen platform, answered by finding the modal window
// and pressing its buttons as a user would.
#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "platform/qt_desktop.h"
#include "platform/qt_text.h"

using namespace quelt;

namespace {

// Runs `act` on the first modal window of type T that opens, once it is shown.
template <typename T>
void WhenModal(std::function<void(T*)> act) {
    // The timer lives on the heap because this function returns before any dialog exists. The test
    // then calls a dialog function that blocks in its own event loop, and the timer fires inside
    // that loop. So WhenModal has to be called before the call that opens the dialog.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // The cast gives null both when no modal window is open and when the active one is of
        // another type. A watcher for a message box therefore keeps waiting while a file dialog is
        // on top.
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        // The timer stops before `act` runs, because `act` may itself run an event loop, as the
        // QTRY checks and the overwrite question do. A timer still running would fire in that loop
        // and call `act` a second time.
        timer->stop();
        // The deletion is deferred because this code runs inside the timer's own signal; deleting
        // the timer here would destroy the object that is still emitting.
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

// Creates an empty file, or empties an existing one. A failed QVERIFY records the failure and
// returns from this helper, not from the test that called it.
void Touch(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

}  // namespace

// QTest::addColumn and QFETCH carry these enumerations in a QVariant, which needs them declared as
// metatypes. The macro specialises a Qt template, so it stands outside any namespace but the
// global one.
Q_DECLARE_METATYPE(quelt::MessageStyle)
Q_DECLARE_METATYPE(quelt::MessageAnswer)

class QtDesktopTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the test of the same name without `_data` and runs that test
    // once for each row.
    void messageBoxShowsItsButtonsAndIcon_data() {
        QTest::addColumn<MessageStyle>("style");
        // Icons and buttons are held as int, a type the test library already knows, so the
        // QMessageBox enumerations need no metatype declaration of their own.
        QTest::addColumn<int>("icon");
        QTest::addColumn<QList<int>>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("plain OK") << MessageStyle::Ok << int(QMessageBox::NoIcon)
                                  << QList<int>{QMessageBox::Ok} << int(QMessageBox::Ok)
                                  << MessageAnswer::Ok;
        QTest::newRow("warning with exclamation")
            << MessageStyle::OkExclamation << int(QMessageBox::Warning)
            << QList<int>{QMessageBox::Ok} << int(QMessageBox::Ok) << MessageAnswer::Ok;
        // This row and the next show the same box and differ in the button pressed, so together
        // they prove that the answer follows the button and is not fixed by the style.
        QTest::newRow("question answered yes")
            << MessageStyle::YesNoQuestion << int(QMessageBox::Question)
            << QList<int>{QMessageBox::Yes, QMessageBox::No} << int(QMessageBox::Yes)
            << MessageAnswer::Yes;
        QTest::newRow("question answered no")
            << MessageStyle::YesNoQuestion << int(QMessageBox::Question)
            << QList<int>{QMessageBox::Yes, QMessageBox::No} << int(QMessageBox::No)
            << MessageAnswer::No;
        QTest::newRow("OK and Cancel, cancelled")
            << MessageStyle::OkCancel << int(QMessageBox::NoIcon)
            << QList<int>{QMessageBox::Ok, QMessageBox::Cancel} << int(QMessageBox::Cancel)
            << MessageAnswer::Cancel;
    }

    void messageBoxShowsItsButtonsAndIcon() {
        QFETCH(MessageStyle, style);
        QFETCH(int, icon);
        QFETCH(QList<int>, buttons);
        QFETCH(int, press);
        QFETCH(MessageAnswer, answer);
        QtDesktop desktop;
        QString seenText, seenCaption;
        // -1 is no QMessageBox icon, while NoIcon is 0. If the box were never seen, the icon check
        // would fail even in the rows that expect no icon.
        int seenIcon = -1;
        QList<int> seenButtons;
        // Capturing by reference works because MessageBox returns after its box is answered, so
        // these locals outlive the lambda's run.
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            seenText = box->text();
            seenCaption = box->windowTitle();
            seenIcon = box->icon();
            for (QAbstractButton* b : box->buttons()) seenButtons << box->standardButton(b);
            box->button(QMessageBox::StandardButton(press))->click();
        });
        // The caption is nine UTF-8 bytes and must be shown as eight characters: the bytes c3 a9
        // become one accented e. A byte-by-byte conversion would show two characters there.
        MessageAnswer got = desktop.MessageBox("File has been altered - reload from disk?",
                                               "caf\xc3\xa9.txt", style);
        QCOMPARE(got, answer);
        QCOMPARE(seenText, QString("File has been altered - reload from disk?"));
        QCOMPARE(seenCaption, QString::fromUtf8("caf\xc3\xa9.txt"));
        QCOMPARE(seenIcon, icon);
        // Which buttons the box has matters here, not the order in which it lists them, so both
        // lists are sorted before they are compared.
        std::sort(seenButtons.begin(), seenButtons.end());
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(seenButtons, buttons);
    }

    void openDialogShowsFilterTextsAndMatchesPatternsInAnyCase() {
        QTemporaryDir dir;
        // Three of the five names end in .txt in differing case, one has another extension and one
        // has none. The first filter must list 3 files and the second all 5.
        for (const char* name : {"a.TXT", "b.txt", "c.Txt", "d.doc", "noext"})
            Touch(dir.filePath(name));
        QtDesktop desktop;
        FileDialogRequest request;
        request.caption = "Select first or both match files ";
        request.filters = {{"Text files", "*.txt"}, {"All files", "*.*"}};
        // A folder given as the initial name is where the dialog starts, which lets the listing
        // below find the files just made.
        request.initialName = dir.path().toStdString();
        request.multiSelect = true;
        request.fileMustExist = true;
        QStringList shownFilters, listedTxt, listedAll;
        QString caption;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            caption = dialog->windowTitle();
            // "fileTypeCombo" and "fileNameEdit" are object names inside Qt's own file dialog, so
            // these lookups depend on the dialog being Qt's and not a native one.
            auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo");
            // A missing combo box leaves the list empty, and the comparison after the dialog then
            // reports it, where a null pointer would end the whole run.
            for (int i = 0; combo && i < combo->count(); ++i) shownFilters << combo->itemText(i);
            // Reads the model afresh on each call, because QFileSystemModel fills a folder in the
            // background and the first reads may find few rows or none.
            auto listed = [dialog] {
                QStringList names;
                auto* model = dialog->findChild<QFileSystemModel*>();
                QModelIndex root = model->index(dialog->directory().absolutePath());
                for (int r = 0; r < model->rowCount(root); ++r) {
                    QModelIndex i = model->index(r, 0, root);
                    // The model can keep files that fail the name filter as disabled rows, so a
                    // row counts as listed when it is enabled.
                    if (model->flags(i) & Qt::ItemIsEnabled) names << model->fileName(i);
                }
                names.sort();
                return names;
            };
            QTRY_COMPARE_WITH_TIMEOUT(listed().size(), 3, 5000);
            listedTxt = listed();
            // The filter is picked by the dialog's own text for it, because the patterns in that
            // text need not be those of the request.
            dialog->selectNameFilter(dialog->nameFilters().at(1));
            QTRY_COMPARE_WITH_TIMEOUT(listed().size(), 5, 5000);
            listedAll = listed();
            // Several names are typed as quoted strings with a blank between them. They are given
            // out of alphabetical order so that the result checks show the typed order is kept.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("\"c.Txt\" \"a.TXT\"");
            // accept is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own checks of the typed names still run.
            static_cast<QDialog*>(dialog)->accept();
        });
        auto result = desktop.OpenFile(request);
        QCOMPARE(caption, QString("Select first or both match files "));
        QCOMPARE(shownFilters, (QStringList{"Text files", "All files"}));
        QCOMPARE(listedTxt, (QStringList{"a.TXT", "b.txt", "c.Txt"}));
        QCOMPARE(listedAll, (QStringList{"a.TXT", "b.txt", "c.Txt", "d.doc", "noext"}));
        QVERIFY(result.has_value());
        QCOMPARE(result->paths.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(result->paths[0]), dir.filePath("c.Txt"));
        QCOMPARE(QString::fromStdString(result->paths[1]), dir.filePath("a.TXT"));
        // The index counts from 0 and names the entry selected last, here "All files", not the one
        // the dialog opened with.
        QCOMPARE(result->filterIndex, 1);
    }

    // A programs-only entry lists the files one may run and the folders; the next entry
    // lists every file again.
    void programsOnlyFilterListsWhatCanBeRun() {
        QTemporaryDir dir;
        // Two of the four files get the execute permission below and a folder is added. The
        // programs entry must then list 2 + 1 = 3 names and the other entry 4 + 1 = 5.
        for (const char* name : {"editor", "script.sh", "notes.txt", "data"})
            Touch(dir.filePath(name));
        for (const char* name : {"editor", "script.sh"})
            QVERIFY(QFile::setPermissions(dir.filePath(name),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QDir(dir.path()).mkdir("tools"));
        QtDesktop desktop;
        FileDialogRequest request;
        // The pattern "*" matches every name, so it is the third value, true, that makes this
        // entry leave files out.
        request.filters = {{"Programs", "*", true}, {"All Files (*.*)", "*.*"}};
        request.initialName = dir.path().toStdString();
        request.fileMustExist = true;
        QStringList listedPrograms, listedAll;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            // Closed however the checks below end, so that a failing one cannot leave it open.
            const std::unique_ptr<QFileDialog, void (*)(QFileDialog*)> closer(
                dialog, [](QFileDialog* d) { d->reject(); });
            // Counts the rows of the proxy model, not the enabled flags of the file model, since a
            // file that cannot be run must be gone from the list. While either model is missing
            // the result is empty and the wait goes on.
            auto listed = [dialog] {
                QStringList names;
                QAbstractItemModel* model = dialog->proxyModel();
                auto* files = dialog->findChild<QFileSystemModel*>();
                if (!model || !files) return names;
                auto* proxy = static_cast<QAbstractProxyModel*>(model);
                // An index belongs to one model. The folder's index in the file model has to be
                // mapped before the proxy can count the rows under it.
                const QModelIndex root =
                    proxy->mapFromSource(files->index(dialog->directory().absolutePath()));
                for (int r = 0; r < model->rowCount(root); ++r)
                    names << model->index(r, 0, root).data().toString();
                names.sort();
                return names;
            };
            QTRY_COMPARE_WITH_TIMEOUT(listed().size(), 3, 5000);
            listedPrograms = listed();
            // The user picks the next entry from the list of filters.
            auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo");
            QVERIFY(combo);
            // A key press makes the combo box report a choice by the user; setting the index from
            // code would not emit `activated`.
            QTest::keyClick(combo, Qt::Key_Down);
            QTRY_COMPARE_WITH_TIMEOUT(listed().size(), 5, 5000);
            listedAll = listed();
        });
        // The closer rejects the dialog when the lambda ends, so the call must give no value. The
        // two lists are compared afterwards, once the dialog is gone.
        QVERIFY(!desktop.OpenFile(request).has_value());
        QCOMPARE(listedPrograms, (QStringList{"editor", "script.sh", "tools"}));
        QCOMPARE(listedAll, (QStringList{"data", "editor", "notes.txt", "script.sh", "tools"}));
    }

    // After a job the window that had the keys has them again, so that its menu keys work
    // without a click into it.
    void printingGivesTheKeysBackToTheWindowThatHadThem() {
        QWidget frame;
        auto* edit = new QLineEdit(&frame);
        frame.show();
        frame.activateWindow();
        // Focus inside a window has no effect on the application until the window is active, so
        // the test waits here before it gives the edit field the keys.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        edit->setFocus();
        QtDesktop desktop(&frame);
        {
            // The inner block sets the lifetime of the progress object: its destruction at the
            // closing brace ends the job, and the checks after it look at what the window has
            // then.
            std::unique_ptr<PrintProgress> progress =
                desktop.PrintingDialog("Match Summary", "PDF");
            QVERIFY(progress);
            // PrintingDialog returns while its window is open, so the window can be looked up
            // directly and no timer is needed.
            QWidget* shown = QApplication::activeModalWidget();
            QVERIFY(shown && shown->windowTitle() == QStringLiteral("Printing"));
            // The dialog has to take the activation first. If the frame had stayed active
            // throughout, the checks at the end would prove nothing.
            shown->activateWindow();
            QTRY_VERIFY(shown->isActiveWindow());
            QVERIFY(progress->Page(1));
        }
        // Activation arrives through the event loop, so it is polled. The line after it checks the
        // very widget, since a window can be active with the focus elsewhere.
        QTRY_VERIFY(frame.isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    void cancellingAFileDialogGivesNothing() {
        QtDesktop desktop;
        WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        QVERIFY(!desktop.OpenFile(FileDialogRequest{}).has_value());
    }

    void saveDialogAddsTheDefaultExtensionAndAsksBeforeOverwriting() {
        QTemporaryDir dir;
        Touch(dir.filePath("old.txt"));
        QtDesktop desktop;
        FileDialogRequest request;
        request.filters = {{"Text files", "*.txt"}};
        request.defaultExtension = "txt";
        request.overwritePrompt = true;
        // The name has no extension and no such file exists, so the result must be "summary.txt"
        // and no question should hold up the dialog.
        request.initialName = dir.filePath("summary").toStdString();
        WhenModal<QFileDialog>(
            [](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
        auto fresh = desktop.SaveFile(request);
        QVERIFY(fresh.has_value());
        QCOMPARE(QString::fromStdString(fresh->paths.at(0)), dir.filePath("summary.txt"));

        bool asked = false;
        request.initialName = dir.filePath("old.txt").toStdString();
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            // The second watcher is set up before accept, because accept itself opens the
            // overwrite question and does not return until it is answered.
            WhenModal<QMessageBox>([&](QMessageBox* box) {
                asked = true;
                box->button(QMessageBox::Yes)->click();
            });
            static_cast<QDialog*>(dialog)->accept();
        });
        auto replaced = desktop.SaveFile(request);
        // Without this check the test would also pass if the file were replaced without a
        // question, as the returned path is the same.
        QTRY_VERIFY(asked);
        QVERIFY(replaced.has_value());
        QCOMPARE(QString::fromStdString(replaced->paths.at(0)), dir.filePath("old.txt"));
    }

    void saveDialogTakesTheExtensionOfTheFileTypeChosen() {
        QTemporaryDir dir;
        QtDesktop desktop;
        FileDialogRequest request;
        request.filters = {{"Unified Diff", "*.diff;*.patch"}, {"HTML Report", "*.html"}};
        // The default extension stays "diff" for both halves of the test. The second result,
        // "result.html", thus shows that the chosen file type wins over the default.
        request.defaultExtension = "diff";
        request.initialName = dir.filePath("result").toStdString();
        WhenModal<QFileDialog>(
            [](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
        auto first = desktop.SaveFile(request);
        QVERIFY(first.has_value());
        QCOMPARE(QString::fromStdString(first->paths.at(0)), dir.filePath("result.diff"));
        QCOMPARE(first->filterIndex, 0);

        WhenModal<QFileDialog>([](QFileDialog* dialog) {
            // As a user picks the second file type from the list.
            auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo");
            // setCurrentIndex does not emit the signals that mark a choice by the user, so
            // `activated` and `textActivated` are emitted by hand for the dialog to react to.
            combo->setCurrentIndex(1);
            emit combo->activated(1);
            emit combo->textActivated(combo->itemText(1));
            // The name is typed again without an extension, so the one in the result must come
            // from the chosen type.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("result");
            static_cast<QDialog*>(dialog)->accept();
        });
        auto second = desktop.SaveFile(request);
        QVERIFY(second.has_value());
        QCOMPARE(QString::fromStdString(second->paths.at(0)), dir.filePath("result.html"));
        QCOMPARE(second->filterIndex, 1);
    }

    void colourChooserStartsFromTheColourAndKeepsCustomColoursEvenWhenCancelled() {
        QtDesktop desktop;
        std::array<Colour, 16> custom{};
        custom.fill(MakeColour(255, 255, 255));
        // Entry 2 differs from the white around it, so finding it at index 2 in the dialog shows
        // that the colours went in at their own places.
        custom[2] = MakeColour(10, 20, 30);
        QColor seenCurrent, seenCustom;
        WhenModal<QColorDialog>([&](QColorDialog* dialog) {
            seenCurrent = dialog->currentColor();
            seenCustom = QColorDialog::customColor(2);
            // Custom colours are static in QColorDialog, shared by every such dialog, so this call
            // stands for the user's edit. ChooseColour must copy the table back into `custom`
            // although the dialog is then rejected.
            QColorDialog::setCustomColor(5, QColor(1, 2, 3));  // the user defines one
            dialog->reject();
        });
        QVERIFY(!desktop.ChooseColour(MakeColour(0, 0, 255), custom).has_value());
        QCOMPARE(seenCurrent, QColor(0, 0, 255));
        QCOMPARE(seenCustom, QColor(10, 20, 30));
        QCOMPARE(custom[5], MakeColour(1, 2, 3));
        QCOMPARE(custom[2], MakeColour(10, 20, 30));

        WhenModal<QColorDialog>([](QColorDialog* dialog) {
            dialog->setCurrentColor(QColor(0, 255, 0));
            static_cast<QDialog*>(dialog)->accept();
        });
        auto chosen = desktop.ChooseColour(MakeColour(0, 0, 255), custom);
        QVERIFY(chosen.has_value());
        QCOMPARE(*chosen, MakeColour(0, 255, 0));
    }

    void fontChooserGivesThePlainDescription() {
        QtDesktop desktop;
        FontDesc start;
        start.faceName = "Liberation Mono";
        start.height = -15;
        QString seenFamily;
        WhenModal<QFontDialog>([&](QFontDialog* dialog) {
            seenFamily = dialog->currentFont().family();
            QFont f("Liberation Serif");
            // The size is set in pixels, and the check at the end asks for a negative height, the
            // same sign as the -15 the test starts from.
            f.setPixelSize(21);
            f.setBold(true);
            dialog->setCurrentFont(f);
            static_cast<QDialog*>(dialog)->accept();
        });
        auto chosen = desktop.ChooseFont(start);
        QCOMPARE(seenFamily, QString("Liberation Mono"));
        QVERIFY(chosen.has_value());
        QCOMPARE(QString::fromStdString(chosen->faceName), QString("Liberation Serif"));
        // Bold comes back as the number 700.
        QCOMPARE(chosen->weight, 700);
        QVERIFY(chosen->height < 0);
    }

    void launchStartsTheProgramWithItsArgumentsAsGiven() {
        QTemporaryDir dir;
        // A shell would split this name at the blanks, end the command at the semicolon and expand
        // the $( ) part. A file with exactly this name appears if the text reaches the program as
        // one argument.
        QString target = dir.filePath("a name with blanks; and $(signs)");
        QtDesktop desktop;
        QVERIFY(desktop.Launch("touch", {target.toStdString()}));
        // Launch does not wait for the program to finish, so the file may appear a little later
        // and is polled for.
        QTRY_VERIFY(QFile::exists(target));
        QVERIFY(!desktop.Launch(dir.filePath("no-such-program").toStdString(), {}));
    }

    void windowColoursComeFromThePalette() {
        // The palette belongs to the whole application, so it is saved here and put back at the
        // end; other tests would otherwise run with these colours.
        QPalette saved = QApplication::palette();
        QPalette p = saved;
        p.setColor(QPalette::Text, QColor(1, 2, 3));
        p.setColor(QPalette::Base, QColor(4, 5, 6));
        QApplication::setPalette(p);
        QtDesktop desktop;
        QCOMPARE(desktop.WindowTextColour(), MakeColour(1, 2, 3));
        QCOMPARE(desktop.WindowColour(), MakeColour(4, 5, 6));
        QApplication::setPalette(saved);
    }
};

// Makes the QApplication that the widgets need and runs the private slots. The .moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(QtDesktopTest)
#include "qt_desktop_test.moc"
