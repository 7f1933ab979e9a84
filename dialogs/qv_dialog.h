#pragma once

#include <string>
#include <vector>

#include <QDialog>
#include <QString>

#include "dialogs/dialog_units.h"
#include "dialogs/transfer_block.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWindow;

namespace quelt {

class Desktop;
class QvValidator;

// What the option dialogs share: a fixed size and control positions in dialog units of the
// dialog font, control ids as the widgets' object names, a block exchange with the settings
// record, OK (also Enter) that closes only when every check passes, Cancel (also Escape) that
// closes without storing, and Help that opens the dialog's topic in the help viewer.
class QvDialog : public QDialog {
    Q_OBJECT
public:
    // Control ids shared by every dialog.
    enum : int { kOkId = 1, kCancelId = 2, kHelpId = 998 };

    // Runs the dialog modally: kIdOk or kIdCancel.
    int Execute();

    // OK: the checks of CanClose, then the data from the controls, then the dialog closes.
    void accept() override;
    // Closing gives the focus back to the window the dialog belongs to.
    void done(int result) override;

    const DialogUnits& Units() const { return units_; }

protected:
    // `helpState` is the application's help-used mark; Help stores the viewer's result in it.
    QvDialog(QWidget* parent, Desktop& desktop, std::string helpFile, int& helpState,
             unsigned long helpContext, const QString& caption, int widthUnits, int heightUnits);

    // Controls at a rectangle in dialog units; an id of -1 leaves the object name empty.
    QCheckBox* AddCheckBox(int id, const QString& text, int x, int y, int w, int h);
    QRadioButton* AddRadioButton(int id, const QString& text, int x, int y, int w, int h);
    QPushButton* AddButton(int id, const QString& text, int x, int y, int w, int h);
    // `maxChars` is the text limit of the edit.
    QLineEdit* AddEdit(int id, int maxChars, int x, int y, int w, int h);
    QLabel* AddStatic(int id, const QString& text, int x, int y, int w, int h);
    // A frame, with its heading when `text` is not empty.
    QGroupBox* AddGroupBox(int id, const QString& text, int x, int y, int w, int h);
    QFrame* AddHorizontalRule(int x, int y, int w);
    // OK (the default button), Cancel and Help side by side, each `w` wide, `gap` apart.
    void AddOkCancelHelp(int x, int y, int w, int h, int gap);

    // Gives the edit its check; edits are asked in the order they were given one.
    void SetValidator(QLineEdit* edit, QvValidator* validator);

    // Asks every enabled edit with a check, in turn; the first that fails reports, takes the
    // focus and keeps the dialog open.
    virtual bool CanClose();
    // Data to the controls at set-up and from them on OK; by default the block exchange alone.
    virtual void TransferToControls();
    virtual void TransferFromControls();

    // The set-up of the open dialog: data to the controls. Called once by each dialog at the
    // end of its construction.
    void SetupWindow();

    TransferBlock& Block() { return block_; }
    Desktop& GetDesktop() const { return desktop_; }

private:
    void CmHelp();
    void TakeBackFocus(QWindow* focus);
    void Place(QWidget* widget, int id, int x, int y, int w, int h);

    Desktop& desktop_;
    std::string helpFile_;
    int& helpState_;
    unsigned long helpContext_;
    DialogUnits units_;
    TransferBlock block_;
    std::vector<QLineEdit*> validated_;
};

}  // namespace quelt
