#pragma once

#include <array>
#include <string>

#include "dialogs/qv_dialog.h"
#include "settings/option_class.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace quelt {

class Desktop;

// "Match Options": edits the matching options of the settings record in place. The record
// changes only when OK passes its checks.
class OptionDialog : public QvDialog {
    Q_OBJECT
public:
    enum : int {
        kSpecificFirstId = 102,  // 102 to 109: Specific entries 0 to 7
        kValueFirstId = 110,     // 110 to 115: Value entries 0 to 5
        kUseFirstId = 116,       // 116 to 121: Use entries 0 to 5
        kIgnoreBlankLinesId = 122,
        kCommentsId = 123,
        kLookAheadId = 124,
        kCaseignoreFirstId = 125,        // 125 to 130
        kLeadingSubstringFirstId = 131,  // 131 to 136
        kRestrictColumnsId = 137,
        kStartColumnId = 138,
        kEndColumnId = 139,
        kTabSizeId = 140,
        kExpandTabsId = 141,
        kWarningId = 201,
    };

    OptionDialog(QWidget* parent, OptionClass& options, Desktop& desktop, std::string helpFile,
                 int& helpState);

protected:
    bool CanClose() override;
    void TransferToControls() override;
    void TransferFromControls() override;

private:
    void BuildControls();
    void CmExpandTabs(bool checked);

    OptionClass& options_;
    QCheckBox* restrictColumns_ = nullptr;
    QCheckBox* expandTabs_ = nullptr;
    QLineEdit* lookAhead_ = nullptr;
    QLineEdit* startColumn_ = nullptr;
    QLineEdit* endColumn_ = nullptr;
    QLineEdit* tabSize_ = nullptr;
    QLabel* warning_ = nullptr;

    // The rest of the block's controls, kept until the block is built in its own order.
    QCheckBox* ignoreBlankLines_ = nullptr;
    QCheckBox* comments_ = nullptr;
    std::array<QCheckBox*, OptionClass::kSpecificCount> specific_{};
    std::array<QCheckBox*, OptionClass::kCustomCount> use_{};
    std::array<QLineEdit*, OptionClass::kCustomCount> value_{};
    std::array<QCheckBox*, OptionClass::kCustomCount> caseignore_{};
    std::array<QCheckBox*, OptionClass::kCustomCount> leadingSubstring_{};
};

}  // namespace quelt
