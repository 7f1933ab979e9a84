#pragma once

#include <string>

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quelt {

// "Find": the text to look for in the active window and whether its case must match. Find
// (the default button, also Enter) is usable only with a text; Cancel (also Escape) closes
// without a search.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    // Control ids, as the widgets' object names.
    enum : int { kFindId = 1, kCancelId = 2, kTextId = 101, kMatchCaseId = 102 };

    // Starts from the text and the case choice of the last search.
    FindDialog(QWidget* parent, const std::string& text, bool matchCase);

    // Runs the dialog modally: 1 for Find, 2 for Cancel.
    int Execute();
    // Closing gives the focus back to the window the dialog belongs to.
    void done(int result) override;

    // The typed text as the program's bytes (UTF-8).
    std::string Text() const;
    bool MatchCase() const;

private:
    QLineEdit* text_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QPushButton* find_ = nullptr;
};

}  // namespace quelt
