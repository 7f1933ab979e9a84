#pragma once

#include <string>
#include <vector>

#include "dialogs/qv_validator.h"

namespace quelt {

class Desktop;

// Valid when the text names an existing file. A name with a folder part is tested as it stands;
// a bare name is looked for in the current folder, the program's own folder and the folders of
// PATH, in that order. The empty text and a folder are not files. Typing is not restricted.
class QvFileValidator : public QvValidator {
    Q_OBJECT
public:
    explicit QvFileValidator(Desktop& desktop, QObject* parent = nullptr);

    bool IsValid(const QString& text) const override;
    // "File does not exist", with the program's name as caption.
    void Error() const override;

    // Where the file of `name` is found, or empty when there is none.
    static std::string FindFile(const std::string& name);
    // The folders a bare name is looked for in.
    static std::vector<std::string> SearchFolders();

private:
    Desktop& desktop_;
};

}  // namespace quelt
