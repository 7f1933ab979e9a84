/*
 * Runs the program's modal dialogs with Qt and answers its requests for colours, sounds, the
 * clipboard and starting other programs. Requests come in as plain strings and structs, are turned
 * into Qt types by the helpers at the top, and the user's answer is turned back before it is
 * returned. Opening and saving share one routine, which builds a new dialog for each call and
 * keeps its filter list in step with the request's. A dismissed file, colour or font dialog yields
 * an empty optional, while a dismissed message box yields one of its own answers.
 */
#include "platform/qt_desktop.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPalette>
#include <QProcess>
#include <QSortFilterProxyModel>
#include <QSpacerItem>
#include <QStringList>

#include "platform/help_viewer.h"
#include "platform/qt_text.h"

namespace quelt {

namespace {

// File names are byte strings in the platform's file name encoding, so they go through this pair
// of functions. Captions and filter texts are converted as UTF-8 instead.
QString FromName(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}
std::string ToName(const QString& name) { return QFile::encodeName(name).toStdString(); }

// A glob that matches `pattern` without regard to the case of its letters: "*.c" as "*.[cC]".
QString CaseFreePattern(const QString& pattern) {
    // As a glob "*.*" would demand a dot in the name, so it is widened to "*" to take in names
    // such as "Makefile".
    if (pattern == QLatin1String("*.*")) return QStringLiteral("*");
    QString out;
    for (QChar c : pattern) {
        // Only letters with two distinct cases become a set. Digits, dots, wildcards and letters
        // without case pass unchanged, so "*.c1" gives "*.[cC]1".
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

// Patterns are separated by semicolons in the request and by spaces in Qt: the text "Sources" with
// "*.c; *.h" gives "Sources (*.[cC] *.[hH])".
QString NameFilter(const FileFilter& filter) {
    QStringList patterns;
    for (const QString& p :
         QString::fromStdString(filter.patterns).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns << CaseFreePattern(p.trimmed());
    // An entry without patterns shows every file, and the parentheses are never left empty.
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    // The dialog hides the parenthesised patterns and shows the text alone.
    return QString::fromStdString(filter.text) + QStringLiteral(" (") +
           patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Hides the files that cannot be run while a programs-only filter is chosen; folders stay, so
// that the user can still move between them.
class ProgramsOnlyModel : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetActive(bool active) {
        // Choosing another filter of the same kind must not make the view filter every row again.
        if (active == active_) return;
        active_ = active;
        invalidateFilter();
    }

protected:
    // Qt calls this for each row of the source model. The row and parent belong to that model, not
    // to this proxy, so they can be used on it directly.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (!active_) return true;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Without a file system model beneath there is nothing to judge a row by, so it stays
        // visible.
        if (!files) return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }

private:
    bool active_ = false;
};

// "diff" of "*.diff;*.patch"; empty when the first pattern is not "*." and a plain extension.
QString FirstExtension(const FileFilter& filter) {
    const QString first =
        QString::fromStdString(filter.patterns).section(QLatin1Char(';'), 0, 0).trimmed();
    // The result serves as a default suffix, so wildcards must not get through: "*.*" leaves "*"
    // and "*.tar.gz" leaves "tar.gz", and both are refused by the character check below.
    if (!first.startsWith(QLatin1String("*."))) return QString();
    const QString extension = first.mid(2);
    for (QChar c : extension)
        if (!c.isLetterOrNumber()) return QString();
    return extension;
}

// A short message under a long caption: the box is made wide enough for the caption, with room
// for the title bar's buttons, as a message box sizes itself to its caption. Otherwise the window
// manager cuts the caption to a few letters.
void KeepCaptionWhole(QMessageBox& box) {
    constexpr int kTitleBarRoom = 140;  // the frame's buttons and margins, at most
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    // Reads the window title, so the caption must be set before this is called. A caption 300
    // pixels wide asks for a box of 440.
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    // The spacer goes into a new row below the existing ones and spans all columns, so it widens
    // the box without moving its contents. The layout takes ownership of it.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

std::string FileDialogNameFilter(const FileFilter& filter) {
    return NameFilter(filter).toStdString();
}

// Shows a modal box and returns the button pressed. The style decides the icon, the buttons and
// which of them Enter presses.
MessageAnswer QtDesktop::MessageBox(const std::string& text, const std::string& caption,
                                    MessageStyle style) {
    QMessageBox box(parent_);
    box.setWindowTitle(DisplayText(caption));
    box.setText(DisplayText(text));
    switch (style) {
        case MessageStyle::Ok:
            box.setIcon(QMessageBox::NoIcon);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageStyle::OkExclamation:
            box.setIcon(QMessageBox::Warning);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageStyle::YesNoQuestion:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        case MessageStyle::OkCancel:
            box.setIcon(QMessageBox::NoIcon);
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            break;
    }
    // Comes after the caption, text and buttons are set, since it measures the caption and adds
    // its row under what the layout holds by then.
    KeepCaptionWhole(box);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        default:
            // Closed with Escape or the title bar: the least that the box offers.
            if (style == MessageStyle::YesNoQuestion) return MessageAnswer::No;
            if (style == MessageStyle::OkCancel) return MessageAnswer::Cancel;
            return MessageAnswer::Ok;
    }
}

// Serves both opening and saving. Returns the chosen paths with the index of the chosen filter, or
// nothing when the user cancels.
std::optional<FileDialogResult> QtDesktop::RunFileDialog(const FileDialogRequest& request,
                                                         bool save) {
    QFileDialog dialog(parent_, QString::fromStdString(request.caption));
    // The proxy model that hides files which are not programs works only in Qt's own dialog, not
    // in a native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet. When opening, multiSelect is looked at first,
    // and its mode takes existing files only, whatever fileMustExist says.
    if (save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (request.multiSelect)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile
                                                 : QFileDialog::AnyFile);
    // Qt's option is the negative of the request's flag.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));

    QStringList filters;
    // One string is added per request filter in the same order, so an index into either list is
    // valid for the other. The code below relies on this.
    for (const FileFilter& f : request.filters) filters << NameFilter(f);
    // The filter entry the dialog names by `shown`, its patterns hidden or not.
    auto entryOf = [&](const QString& shown) {
        // The full string is tried first, then the text alone. Of entries with the same text the
        // first wins, and the result is -1 when nothing matches.
        int index = static_cast<int>(filters.indexOf(shown));
        for (int i = 0; index < 0 && i < static_cast<int>(request.filters.size()); ++i)
            if (QString::fromStdString(request.filters[i].text) == shown) index = i;
        return index;
    };
    const bool anyProgramsOnly = std::any_of(request.filters.begin(), request.filters.end(),
                                             [](const FileFilter& f) { return f.programsOnly; });
    ProgramsOnlyModel* programsOnly = nullptr;
    if (anyProgramsOnly) {
        // The dialog is the parent and deletes the model.
        programsOnly = new ProgramsOnlyModel(&dialog);
        dialog.setProxyModel(programsOnly);
        // The handler refers to the request and, through entryOf, to the local filter list. Both
        // outlive the dialog's exec calls in this function.
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, programsOnly,
            [&request, programsOnly, entryOf](const QString& shown) {
                const int index = entryOf(shown);
                programsOnly->SetActive(index >= 0 && request.filters[index].programsOnly);
            });
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // An index out of range is pulled to the nearest entry: with three filters 7 becomes 2 and
        // -1 becomes 0.
        int index = std::clamp(request.filterIndex, 0, static_cast<int>(filters.size()) - 1);
        dialog.selectNameFilter(filters[index]);
        // The state is set directly so that the first listing is already right, without waiting
        // for the user to pick a filter.
        if (programsOnly) programsOnly->SetActive(request.filters[index].programsOnly);
    }
    // With a single filter the type cannot change, so the request's default extension simply stays
    // in force. With several it stays until the user picks another type.
    if (save && !request.defaultExtension.empty() && request.filters.size() > 1) {
        // A name typed without an extension gets the one of the file type chosen.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&](const QString& chosen) {
                             for (qsizetype i = 0; i < filters.size(); ++i) {
                                 if (filters[i] != chosen &&
                                     QString::fromStdString(request.filters[i].text) != chosen)
                                     continue;
                                 const QString extension = FirstExtension(request.filters[i]);
                                 // A type without a plain extension, such as "*.*", leaves the
                                 // previous suffix in place.
                                 if (!extension.isEmpty()) dialog.setDefaultSuffix(extension);
                             }
                         });
    }
    if (!request.initialName.empty()) {
        QFileInfo initial(FromName(request.initialName));
        // A folder is opened with no name filled in. For a file, its folder is opened if it
        // exists, and the name is filled in either way.
        if (initial.isDir()) {
            dialog.setDirectory(initial.absoluteFilePath());
        } else {
            if (initial.dir().exists()) dialog.setDirectory(initial.absolutePath());
            dialog.selectFile(initial.fileName());
        }
    }

    // The same dialog is run again after a refused path, so the user returns to what was entered
    // instead of starting over.
    while (true) {
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        FileDialogResult result;
        for (const QString& path : dialog.selectedFiles()) result.paths.push_back(ToName(path));
        if (result.paths.empty()) return std::nullopt;
        // With the patterns hidden the dialog may name the filter by its text alone.
        result.filterIndex = std::max(0, entryOf(dialog.selectedNameFilter()));
        bool pathOk = true;
        // Only the folder of each path is checked here, and one missing folder refuses the whole
        // selection.
        if (request.pathMustExist)
            for (const QString& path : dialog.selectedFiles())
                if (!QFileInfo(path).dir().exists()) pathOk = false;
        if (pathOk) return result;
        QMessageBox::warning(&dialog, dialog.windowTitle(),
                             QStringLiteral("The folder does not exist."));
    }
}

std::optional<FileDialogResult> QtDesktop::OpenFile(const FileDialogRequest& request) {
    return RunFileDialog(request, false);
}

std::optional<FileDialogResult> QtDesktop::SaveFile(const FileDialogRequest& request) {
    return RunFileDialog(request, true);
}

std::optional<Colour> QtDesktop::ChooseColour(Colour initial,
                                              std::array<Colour, 16>& customColours) {
    // Qt's number of custom colours and the array's size may differ, so only the slots that both
    // have are copied.
    int count = std::min(QColorDialog::customCount(), static_cast<int>(customColours.size()));
    // Qt keeps custom colours for the whole application, not per dialog, so they are loaded before
    // the chooser opens and read back after it closes.
    for (int i = 0; i < count; ++i) QColorDialog::setCustomColor(i, ToQColor(customColours[i]));
    QColor chosen = QColorDialog::getColor(ToQColor(initial), parent_);
    // Custom colours the user defined stay, whether or not the chooser was confirmed.
    for (int i = 0; i < count; ++i) customColours[i] = FromQColor(QColorDialog::customColor(i));
    // Qt reports a cancelled chooser by an invalid colour.
    if (!chosen.isValid()) return std::nullopt;
    return FromQColor(chosen);
}

std::optional<FontDesc> QtDesktop::ChooseFont(const std::optional<FontDesc>& initial) {
    // Without an initial font the chooser starts at the system's fixed-width font.
    QFont start = initial ? FontFromDesc(*initial, SystemFixedFont()) : SystemFixedFont();
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, start, parent_);
    if (!ok) return std::nullopt;
    return DescFromFont(chosen);
}

int QtDesktop::Help(const std::string& helpFile, HelpCommand command, unsigned long context,
                    const std::string& key) {
    return RunHelpViewer(helpFile, command, context, key);
}

bool QtDesktop::Launch(const std::string& program, const std::vector<std::string>& arguments) {
    QStringList args;
    for (const std::string& a : arguments) args << FromName(a);
    // The program runs on independently of this one, and the result tells only whether it started.
    // The arguments go as a list without a shell, so spaces in them need no quoting.
    return QProcess::startDetached(FromName(program), args);
}

Colour QtDesktop::WindowTextColour() const {
    // Text and Base are the palette's colours for text entry areas, not for window frames. The
    // Active group is named so that the result does not depend on which window has the focus.
    return FromQColor(QApplication::palette().color(QPalette::Active, QPalette::Text));
}

void QtDesktop::Beep() { QApplication::beep(); }

Colour QtDesktop::WindowColour() const {
    return FromQColor(QApplication::palette().color(QPalette::Active, QPalette::Base));
}

Colour QtDesktop::HighlightTextColour() const {
    return FromQColor(QApplication::palette().color(QPalette::Active, QPalette::HighlightedText));
}

Colour QtDesktop::HighlightColour() const {
    return FromQColor(QApplication::palette().color(QPalette::Active, QPalette::Highlight));
}

void QtDesktop::SetClipboardText(const std::string& text) {
    // The length is passed along, so a zero byte inside the text does not cut it short.
    QApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace quelt
