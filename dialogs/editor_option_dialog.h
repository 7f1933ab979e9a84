#pragma once

#include <string>

#include "dialogs/qv_dialog.h"
#include "settings/option_class.h"

class QLineEdit;

namespace quelt {

class Desktop;

// "Editor Options": the external editor's path, which files Launch Editor opens, and whether
// the editor takes several files at once. OK needs a path that names an existing file.
class EditorOptionDialog : public QvDialog {
    Q_OBJECT
public:
    enum : int {
        kNameId = 101,
        kStartGroupId = 102,
        kBothFilesId = 103,
        kSelectedFileId = 104,
        kIsMdiId = 105,
        kBrowseId = 106,
    };

    EditorOptionDialog(QWidget* parent, OptionClass& options, Desktop& desktop,
                       std::string helpFile, int& helpState);

private:
    void CmBrowse();

    OptionClass& options_;
    QLineEdit* name_ = nullptr;
};

}  // namespace quelt
