/*
 * Tells whether an edit's text names an existing regular file, and where that file is. IsValid
 * converts the text to the file system's encoding and passes it to FindFile, which tests a name
 * with a slash directly and tries a bare one in each of the SearchFolders until the first hit. The
 * folder list is built afresh for each search, so a changed PATH counts at the next check.
 */
#include "dialogs/qv_file_validator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <QCoreApplication>
#include <QFile>

#include "dialogs/dialog_texts.h"
#include "platform/desktop.h"

namespace quelt {

namespace {

bool IsFile(const std::filesystem::path& path) {
    // With an error code the test does not throw: a missing or unreachable path simply counts as
    // no file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

QvFileValidator::QvFileValidator(Desktop& desktop, QObject* parent)
    : QvValidator(parent), desktop_(desktop) {}

bool QvFileValidator::IsValid(const QString& text) const {
    return !FindFile(QFile::encodeName(text).toStdString()).empty();
}

void QvFileValidator::Error() const {
    desktop_.MessageBox(kFileDoesNotExist, kApplicationTitle, MessageStyle::OkExclamation);
}

std::vector<std::string> QvFileValidator::SearchFolders() {
    std::vector<std::string> folders{"."};
    if (QCoreApplication::instance() != nullptr) {
        folders.push_back(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    }
    if (const char* path = std::getenv("PATH")) {
        const std::string list(path);
        std::size_t start = 0;
        // The bound admits start == list.size(), so a trailing colon still gives its empty entry:
        // "/bin:" yields "/bin" and ".", then start becomes 6 and the loop ends.
        while (start <= list.size()) {
            std::size_t end = list.find(':', start);
            if (end == std::string::npos) {
                end = list.size();
            }
            // An empty entry of PATH stands for the current folder.
            const std::string folder = list.substr(start, end - start);
            folders.push_back(folder.empty() ? std::string(".") : folder);
            start = end + 1;
        }
    }
    return folders;
}

std::string QvFileValidator::FindFile(const std::string& name) {
    if (name.empty()) {
        return {};
    }
    if (name.find('/') != std::string::npos) {
        return IsFile(name) ? name : std::string();
    }
    for (const std::string& folder : SearchFolders()) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (IsFile(candidate)) {
            return candidate.string();
        }
    }
    return {};
}

}  // namespace quelt
