// Writes a picture of each option dialog, as the program shows it, into the folder given:
//   dialog_shots <folder> [--wait]
// With --wait the dialogs stay on the screen one after another until each is closed, so that a
// screen grabber can take them.
#include <QApplication>
#include <QDir>
#include <QTest>

#include "dialogs/display_option_dialog.h"
#include "dialogs/editor_option_dialog.h"
#include "dialogs/option_dialog.h"
#include "platform/qt_desktop.h"
#include "settings/option_class.h"

using namespace quelt;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const bool wait = argc > 2 && QByteArray(argv[2]) == "--wait";
    QtDesktop desktop;
    OptionClass options(desktop.WindowTextColour());
    options.ExpandTabs = 1;
    options.RestrictColumns = 1;
    options.EndColumn = 80;
    options.Specific[0] = 1;
    options.Use[0] = 1;
    options.Value[0] = "--";
    options.FilesFont = FontDesc{"DejaVu Sans Mono", -13};
    int helpState = 0;

    OptionDialog match(nullptr, options, desktop, "queltwin.hlp", helpState);
    DisplayOptionDialog display(nullptr, options, desktop, "queltwin.hlp", helpState);
    EditorOptionDialog editor(nullptr, options, desktop, "queltwin.hlp", helpState);
    const std::pair<QDialog*, const char*> dialogs[] = {{&match, "match_options.png"},
                                                        {&display, "display_options.png"},
                                                        {&editor, "editor_options.png"}};
    for (const auto& [dialog, name] : dialogs) {
        dialog->move(20, 20);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog)) {
            return 1;
        }
        if (!dialog->grab().save(QDir(folder).filePath(QString::fromLatin1(name)))) {
            return 1;
        }
        if (wait) {
            dialog->exec();
        }
        dialog->hide();
    }
    return 0;
}
