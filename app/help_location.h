#pragma once

#include <QString>
#include <string>

namespace quelt {

// The help file `fileName`: beside the program in `programFolder` when it is there, else in
// `installedFolder` (relative to the program's folder, or absolute) when it is there, else
// beside the program again, where the help viewer then reports it missing.
std::string HelpFilePath(const QString& programFolder, const QString& fileName,
                         const QString& installedFolder);

// The same with the installation's own data folder, as the build was configured.
std::string HelpFilePath(const QString& programFolder, const QString& fileName);

}  // namespace quelt
