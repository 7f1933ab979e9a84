#pragma once

#include <QDialog>

#include <string>

#include "app/project_rc_version.h"

class QLabel;
class QPushButton;

namespace quelt {

// The About box (dialog 22000): the product name and version and the copyright notice, read from
// the program's version block when the box is set up, so that it always agrees with the stamp.
class QvAboutDlgV2 : public QDialog {
    Q_OBJECT

public:
    // Control ids of the template; the icon's control has none of its own.
    static constexpr int kProductText = 22003;  // name and version, two centred lines
    static constexpr int kVersionWord = 22001;  // "Version"; emptied once the product line is set
    static constexpr int kCopyrightText = 22002;
    static constexpr int kOk = 1;
    static constexpr int kTextLimit = 255;

    // `module` is whose version block is shown: the program's own unless a test says otherwise.
    explicit QvAboutDlgV2(QWidget* parent, std::string module = kOwnVersionModule);
    ~QvAboutDlgV2() override;

    // The static text with the given id, or null.
    QLabel* Static(int id) const;
    QPushButton* OkButton() const { return okButton_; }

protected:
    // Fills the texts from the version block; run once, when the box is built.
    void SetupWindow();

private:
    // Places a control by its dialog units, measured on the dialog's font as the template was.
    void Place(QWidget* control, int x, int y, int cx, int cy);

    std::string module_;
    QLabel* productText_ = nullptr;
    QLabel* icon_ = nullptr;
    QLabel* versionWord_ = nullptr;
    QLabel* copyrightText_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace quelt
