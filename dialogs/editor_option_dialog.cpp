/*
 * Lets the user type or browse for an editor's path and choose which files it is started for. The
 * constructor creates the controls, ties them to the record through the transfer block, attaches
 * the file check and only then fills them. Browse changes the edit alone, so its choice passes the
 * same check and transfer on OK as a typed path.
 */
#include "dialogs/editor_option_dialog.h"

#include <utility>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/dialog_texts.h"
#include "dialogs/qv_file_validator.h"
#include "platform/desktop.h"

namespace quelt {

EditorOptionDialog::EditorOptionDialog(QWidget* parent, OptionClass& options, Desktop& desktop,
                                       std::string helpFile, int& helpState)
    : QvDialog(parent, desktop, std::move(helpFile), helpState, kEditorOptionsHelpContext,
               QStringLiteral("Editor Options"), 194, 154),
      options_(options) {
    AddStatic(-1, QStringLiteral("Enter full path and filename of preferred editor:"), 8, 8, 180,
              8);
    name_ = AddEdit(kNameId, int(OptionClass::kNameSize) - 1, 8, 20, 130, 12);
    QPushButton* browse = AddButton(kBrowseId, QStringLiteral("&Browse..."), 142, 19, 46, 14);
    connect(browse, &QPushButton::clicked, this, &EditorOptionDialog::CmBrowse);

    AddGroupBox(kStartGroupId, QStringLiteral("Start editor(s) for"), 8, 44, 86, 62);
    // Both radio buttons have the dialog as parent, which is what makes Qt treat them as
    // exclusive; the group box is only a frame behind them.
    QRadioButton* both = AddRadioButton(kBothFilesId, QStringLiteral("Both files"), 16, 62, 74, 10);
    QRadioButton* selected =
        AddRadioButton(kSelectedFileId, QStringLiteral("Only selected file"), 16, 84, 74, 10);

    QCheckBox* isMdi = AddCheckBox(kIsMdiId, QString(), 102, 62, 10, 10);
    AddStatic(-1, QStringLiteral("Check if preferred editor can open multiple files"), 114, 63, 74,
              32);

    AddOkCancelHelp(16, 128, 50, 14, 6);

    // The block runs over the record from Name to IsMDI, in this order.
    Block().Add(name_, options_.Name, OptionClass::kNameSize);
    Block().Add(selected, options_.LaunchSelected);
    Block().Add(both, options_.LaunchBoth);
    Block().Add(isMdi, options_.IsMDI);
    // The base CanClose asks this validator before the transfer, so a refused path leaves the
    // record unchanged.
    SetValidator(name_, new QvFileValidator(desktop));
    SetupWindow();
}

void EditorOptionDialog::CmBrowse() {
    FileDialogRequest request;
    request.caption = "Select Editor";
    // Programs are files one may run, whatever their names.
    request.filters = {{"Programs", "*", true}, {"All Files (*.*)", "*.*"}};
    // encodeName and decodeName below are a pair: the path goes out as file system bytes and
    // returns through the reverse conversion.
    request.initialName = QFile::encodeName(name_->text().left(79)).toStdString();
    request.fileMustExist = true;
    request.pathMustExist = true;
    // Cancelling keeps the typed name. front() relies on a result carrying at least one path.
    if (const std::optional<FileDialogResult> chosen = GetDesktop().OpenFile(request)) {
        name_->setText(QFile::decodeName(QByteArray::fromStdString(chosen->paths.front())));
    }
}

}  // namespace quelt
