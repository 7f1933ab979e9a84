/*
 * Finds the help file by trying the program's folder first and the installed data folder second.
 */
#include "app/help_location.h"

#include <QDir>
#include <QFileInfo>

// Seen from the installed program's folder: GNUInstallDirs' data folder, set by the build.
#ifndef QUELT_INSTALLED_HELP_FOLDER
#define QUELT_INSTALLED_HELP_FOLDER "../share/queltwin"
#endif

namespace quelt {

std::string HelpFilePath(const QString& programFolder, const QString& fileName,
                         const QString& installedFolder) {
    const QDir program(programFolder);
    const QString beside = program.filePath(fileName);
    if (QFileInfo(beside).isFile()) return QFile::encodeName(beside).toStdString();
    // An absolute installedFolder replaces the program's folder here, while a relative one is
    // joined to it. From /usr/bin, "../share/queltwin" is cleaned to /usr/share/queltwin, without
    // the "..".
    const QString installed =
        QDir::cleanPath(QDir(program.filePath(installedFolder)).filePath(fileName));
    if (QFileInfo(installed).isFile()) return QFile::encodeName(installed).toStdString();
    return QFile::encodeName(beside).toStdString();
}

std::string HelpFilePath(const QString& programFolder, const QString& fileName) {
    return HelpFilePath(programFolder, fileName, QStringLiteral(QUELT_INSTALLED_HELP_FOLDER));
}

}  // namespace quelt
