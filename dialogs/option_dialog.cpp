/*
 * Shows the matching options in controls and reads them back into the record once OK's checks
 * pass. Check boxes and comment strings go through the transfer block; the four numbers do not, so
 * both transfer overrides convert them by hand after the base call. CanClose compares the columns
 * first and then lets the base class ask the validators. BuildControls has to run before the block
 * is put together, because the block takes the pointers it creates.
 */
#include "dialogs/option_dialog.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "dialogs/dialog_texts.h"
#include "dialogs/qv_validator.h"
#include "platform/desktop.h"
#include "settings/number_text.h"

namespace quelt {

namespace {

// The number edits hold at most five characters, and so much is read of each.
// Up to the box's limit: five characters, as many as the stored look-ahead needs when it is
// longer ("-31073").
std::string FirstFive(const QLineEdit* edit) {
    // The edit's own limit decides how much is read, not the five of the name: two characters for
    // the tab size, five for the columns, and more for a long stored look-ahead.
    return edit->text().left(edit->maxLength()).toStdString();
}

}  // namespace

OptionDialog::OptionDialog(QWidget* parent, OptionClass& options, Desktop& desktop,
                           std::string helpFile, int& helpState)
    : QvDialog(parent, desktop, std::move(helpFile), helpState, kMatchOptionsHelpContext,
               QStringLiteral("Match Options"), 324, 264),
      options_(options) {
    BuildControls();

    // The block runs over the record from RestrictColumns to LeadingSubstring, in this order.
    TransferBlock& b = Block();
    b.Add(restrictColumns_, options_.RestrictColumns);
    b.Add(comments_, options_.Comments);
    b.Add(ignoreBlankLines_, options_.IgnoreBlankLines);
    b.Add(expandTabs_, options_.ExpandTabs);
    for (int i = 0; i < OptionClass::kSpecificCount; ++i) {
        b.Add(specific_[i], options_.Specific[i]);
    }
    // One loop per field, because the record holds all Use entries, then all Value entries, and so
    // on; a single loop over the rows would break the block's order.
    for (int n = 0; n < OptionClass::kCustomCount; ++n) {
        b.Add(use_[n], options_.Use[n]);
    }
    for (int n = 0; n < OptionClass::kCustomCount; ++n) {
        b.Add(value_[n], options_.Value[n], OptionClass::kValueSize);
    }
    for (int n = 0; n < OptionClass::kCustomCount; ++n) {
        b.Add(caseignore_[n], options_.Caseignore[n]);
    }
    for (int n = 0; n < OptionClass::kCustomCount; ++n) {
        b.Add(leadingSubstring_[n], options_.LeadingSubstring[n]);
    }

    // The look-ahead has no check at all; the column and tab size edits are asked in this order.
    SetValidator(startColumn_, new QvRangeValidator(desktop, 0, 255));
    SetValidator(endColumn_, new QvRangeValidator(desktop, 0, 255));
    SetValidator(tabSize_, new QvRangeValidator(desktop, 0, 25));

    connect(expandTabs_, &QCheckBox::toggled, this, &OptionDialog::CmExpandTabs);
    SetupWindow();
}

// Controls in the order a user tabs through them, positions in dialog units.
void OptionDialog::BuildControls() {
    // Group boxes are siblings of the controls they frame, not their parents. Each is created
    // before its controls so that it lies beneath them; created later, it would cover them and
    // take their mouse clicks.
    AddGroupBox(-1, QString(), 6, 4, 150, 36);
    ignoreBlankLines_ = AddCheckBox(
        kIgnoreBlankLinesId, QStringLiteral("Ignore blank lines when matching"), 12, 12, 140, 10);
    comments_ =
        AddCheckBox(kCommentsId, QStringLiteral("Ignore comments when matching"), 12, 25, 140, 10);

    AddGroupBox(-1, QString(), 162, 4, 156, 36);
    AddStatic(-1, QStringLiteral("Look Ahead:"), 170, 18, 44, 8);
    lookAhead_ = AddEdit(kLookAheadId, 5, 216, 16, 32, 12);

    AddGroupBox(-1, QString(), 6, 44, 150, 42);
    expandTabs_ =
        AddCheckBox(kExpandTabsId, QStringLiteral("Expand tabs : tab size"), 12, 52, 90, 10);
    tabSize_ = AddEdit(kTabSizeId, 2, 103, 52, 12, 10);
    tabSize_->setAlignment(Qt::AlignRight);
    tabSize_->setFrame(false);
    // Replaced by the record's tab size when SetupWindow runs the transfer.
    tabSize_->setText(QStringLiteral("8"));
    warning_ = AddStatic(kWarningId, QStringLiteral("Warning: Slows down match"), 24, 68, 120, 8);
    warning_->hide();

    AddGroupBox(-1, QString(), 162, 44, 156, 42);
    restrictColumns_ =
        AddCheckBox(kRestrictColumnsId, QStringLiteral("Restrict Columns:"), 166, 59, 76, 10);
    startColumn_ = AddEdit(kStartColumnId, 5, 244, 51, 24, 12);
    startColumn_->setAlignment(Qt::AlignRight);
    AddStatic(-1, QStringLiteral("Start Column"), 271, 53, 46, 8);
    endColumn_ = AddEdit(kEndColumnId, 5, 244, 67, 24, 12);
    AddStatic(-1, QStringLiteral("End Column"), 271, 69, 46, 8);

    AddGroupBox(-1, QStringLiteral("Specify Comments"), 6, 90, 312, 134);
    AddStatic(-1, QStringLiteral("Predefined Comments"), 14, 104, 90, 8);
    AddStatic(-1, QStringLiteral("Single line"), 14, 118, 40, 8);
    AddStatic(-1, QStringLiteral("Block"), 58, 118, 40, 8);
    const char* const specificTexts[OptionClass::kSpecificCount] = {
        "REM", ";", "'", "rem", "//", "/*    */", "{  }", "(*  *)"};
    for (int i = 0; i < OptionClass::kSpecificCount; ++i) {
        // Line markers fill the left column and block markers the right, where the row count
        // starts again: entry kLineMarkerCount gets row 0 and y = 132. Id and array index both
        // follow the Specific entry, whichever column it is in.
        const bool single = i < OptionClass::kLineMarkerCount;
        const int row = single ? i : i - OptionClass::kLineMarkerCount;
        specific_[i] = AddCheckBox(kSpecificFirstId + i, QString::fromLatin1(specificTexts[i]),
                                   single ? 14 : 58, 132 + 14 * row, 42, 10);
    }

    AddStatic(-1, QStringLiteral("User Defined Comments"), 112, 104, 120, 8);
    AddStatic(-1, QStringLiteral("Active"), 112, 118, 26, 8);
    AddStatic(-1, QStringLiteral("Text String"), 140, 118, 96, 8);
    AddStatic(-1, QStringLiteral("Ignore Case "), 244, 111, 30, 19);
    AddStatic(-1, QStringLiteral("Leading substring"), 278, 111, 38, 19);
    for (int n = 0; n < OptionClass::kCustomCount; ++n) {
        // Rows are 14 units apart: n = 2 gives y = 160. The check boxes sit one unit lower, which
        // centres their 10 units beside the 12 of the edit.
        const int y = 132 + 14 * n;
        use_[n] = AddCheckBox(kUseFirstId + n, QString(), 118, y + 1, 10, 10);
        value_[n] = AddEdit(kValueFirstId + n, int(OptionClass::kValueSize) - 1, 138, y, 100, 12);
        caseignore_[n] = AddCheckBox(kCaseignoreFirstId + n, QString(), 252, y + 1, 10, 10);
        leadingSubstring_[n] =
            AddCheckBox(kLeadingSubstringFirstId + n, QString(), 290, y + 1, 10, 10);
    }

    AddHorizontalRule(6, 230, 312);
    // Places the buttons at x = 77, 137 and 197; the last ends at 247, leaving 77 units on the
    // right as on the left.
    AddOkCancelHelp(77, 240, 50, 14, 10);
}

void OptionDialog::TransferToControls() {
    QvDialog::TransferToControls();
    startColumn_->setText(QString::number(options_.StartColumn));
    endColumn_->setText(QString::number(options_.EndColumn));
    // The stored value shows whole, so that OK without an edit keeps it.
    const QString lookAhead = QString::number(options_.LookAhead);
    // The limit must be raised before the text is set, as QLineEdit cuts text to its current
    // maximum. "-31073" has six characters and raises it to 6; "100" leaves it at 5.
    lookAhead_->setMaxLength(std::max(5, int(lookAhead.size())));
    lookAhead_->setText(lookAhead);
    tabSize_->setText(QString::number(options_.TabSize));
    // Set directly because `toggled` fires only on a change: a box already in the stored state
    // would send no signal to CmExpandTabs.
    warning_->setVisible(options_.ExpandTabs != 0);
}

void OptionDialog::TransferFromControls() {
    QvDialog::TransferFromControls();
    options_.StartColumn = Low16Unsigned(ReadNumber(FirstFive(startColumn_)));
    options_.EndColumn = Low16Unsigned(ReadNumber(FirstFive(endColumn_)));
    // This edit has no validator, so whatever number ReadNumber gets from its text is what is
    // stored.
    options_.LookAhead = Low16Signed(ReadNumber(FirstFive(lookAhead_)));
    options_.TabSize = Low16Signed(ReadNumber(FirstFive(tabSize_)));
}

// Called by accept before anything is transferred, so returning false keeps the dialog open and
// the record as it was.
bool OptionDialog::CanClose() {
    if (restrictColumns_->isChecked()) {
        const std::int16_t start = Low16Signed(ReadNumber(startColumn_->text().toStdString()));
        const std::int16_t end = Low16Signed(ReadNumber(endColumn_->text().toStdString()));
        // The start must lie strictly below the end: 10 and 11 pass, 10 and 10 are refused. As
        // this runs before the range checks, 300 and 200 bring up the order message first.
        if (start >= end) {
            GetDesktop().MessageBox(kColumnOrderMessage, kApplicationTitle,
                                    MessageStyle::OkExclamation);
            return false;
        }
    }
    // Runs with Restrict Columns off as well. The base skips only disabled edits, and this dialog
    // does not disable the column edits, so their ranges are checked either way.
    return QvDialog::CanClose();
}

// Only the warning follows the check box; the tab size edit stays enabled either way.
void OptionDialog::CmExpandTabs(bool checked) { warning_->setVisible(checked); }

}  // namespace quelt
