#include "platform/qt_desktop.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPalette>
#include <QProcess>
#include <QStringList>

#include "platform/help_viewer.h"
#include "platform/qt_text.h"

namespace quelt {

namespace {

QString FromName(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }
std::string ToName(const QString& name) { return QFile::encodeName(name).toStdString(); }

// A glob that matches `pattern` without regard to the case of its letters: "*.c" as "*.[cC]".
QString CaseFreePattern(const QString& pattern) {
    if (pattern == QLatin1String("*.*")) return QStringLiteral("*");
    QString out;
    for (QChar c : pattern) {
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

QString NameFilter(const FileFilter& filter) {
    QStringList patterns;
    for (const QString& p : QString::fromStdString(filter.patterns).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns << CaseFreePattern(p.trimmed());
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    // The dialog hides the parenthesised patterns and shows the text alone.
    return QString::fromStdString(filter.text) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

}  // namespace

std::string FileDialogNameFilter(const FileFilter& filter) { return NameFilter(filter).toStdString(); }

MessageAnswer QtDesktop::messageBox(const std::string& text, const std::string& caption,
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
    switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Ok: return MessageAnswer::Ok;
    default:
        // Closed with Escape or the title bar: the least that the box offers.
        if (style == MessageStyle::YesNoQuestion) return MessageAnswer::No;
        if (style == MessageStyle::OkCancel) return MessageAnswer::Cancel;
        return MessageAnswer::Ok;
    }
}

std::optional<FileDialogResult> QtDesktop::RunFileDialog(const FileDialogRequest& request,
                                                         bool save) {
    QFileDialog dialog(parent_, QString::fromStdString(request.caption));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (request.multiSelect)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));

    QStringList filters;
    for (const FileFilter& f : request.filters) filters << NameFilter(f);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        int index = std::clamp(request.filterIndex, 0, static_cast<int>(filters.size()) - 1);
        dialog.selectNameFilter(filters[index]);
    }
    if (!request.initialName.empty()) {
        QFileInfo initial(FromName(request.initialName));
        if (initial.isDir()) {
            dialog.setDirectory(initial.absoluteFilePath());
        } else {
            if (initial.dir().exists()) dialog.setDirectory(initial.absolutePath());
            dialog.selectFile(initial.fileName());
        }
    }

    while (true) {
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        FileDialogResult result;
        for (const QString& path : dialog.selectedFiles()) result.paths.push_back(ToName(path));
        if (result.paths.empty()) return std::nullopt;
        // With the patterns hidden the dialog may name the filter by its text alone.
        QString selected = dialog.selectedNameFilter();
        int index = static_cast<int>(filters.indexOf(selected));
        for (int i = 0; index < 0 && i < static_cast<int>(request.filters.size()); ++i)
            if (QString::fromStdString(request.filters[i].text) == selected) index = i;
        result.filterIndex = std::max(0, index);
        bool pathOk = true;
        if (request.pathMustExist)
            for (const QString& path : dialog.selectedFiles())
                if (!QFileInfo(path).dir().exists()) pathOk = false;
        if (pathOk) return result;
        QMessageBox::warning(&dialog, dialog.windowTitle(), QStringLiteral("The folder does not exist."));
    }
}

std::optional<FileDialogResult> QtDesktop::openFile(const FileDialogRequest& request) {
    return RunFileDialog(request, false);
}

std::optional<FileDialogResult> QtDesktop::saveFile(const FileDialogRequest& request) {
    return RunFileDialog(request, true);
}

std::optional<Colour> QtDesktop::chooseColour(Colour initial,
                                              std::array<Colour, 16>& customColours) {
    int count = std::min(QColorDialog::customCount(), static_cast<int>(customColours.size()));
    for (int i = 0; i < count; ++i) QColorDialog::setCustomColor(i, ToQColor(customColours[i]));
    QColor chosen = QColorDialog::getColor(ToQColor(initial), parent_);
    // Custom colours the user defined stay, whether or not the chooser was confirmed.
    for (int i = 0; i < count; ++i) customColours[i] = FromQColor(QColorDialog::customColor(i));
    if (!chosen.isValid()) return std::nullopt;
    return FromQColor(chosen);
}

std::optional<FontDesc> QtDesktop::chooseFont(const std::optional<FontDesc>& initial) {
    QFont start = initial ? FontFromDesc(*initial, SystemFixedFont()) : SystemFixedFont();
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, start, parent_);
    if (!ok) return std::nullopt;
    return DescFromFont(chosen);
}

int QtDesktop::help(const std::string& helpFile, HelpCommand command, unsigned long context,
                    const std::string& key) {
    return RunHelpViewer(helpFile, command, context, key);
}

bool QtDesktop::launch(const std::string& program, const std::vector<std::string>& arguments) {
    QStringList args;
    for (const std::string& a : arguments) args << FromName(a);
    return QProcess::startDetached(FromName(program), args);
}

Colour QtDesktop::windowTextColour() const {
    return FromQColor(QApplication::palette().color(QPalette::Active, QPalette::Text));
}

void QtDesktop::beep() { QApplication::beep(); }

Colour QtDesktop::windowColour() const {
    return FromQColor(QApplication::palette().color(QPalette::Active, QPalette::Base));
}

}  // namespace quelt
