/*
 * Asks for a search text and its case setting in a modal run and hands both back through
 * accessors. It builds on QDialog directly and writes to no settings record: the caller reads Text
 * and MatchCase after Execute. Accepting and cancelling both end in done, which refuses an empty
 * text and returns the activation to the parent's window.
 */
#include "dialogs/find_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/dialog_texts.h"
#include "dialogs/dialog_units.h"
#include "platform/desktop.h"

namespace quelt {

namespace {
// The longest text a search takes: a stored line holds at most 254 characters.
constexpr int kMaxFindText = 254;
}  // namespace

FindDialog::FindDialog(QWidget* parent, const std::string& text, bool matchCase) : QDialog(parent) {
    const QFont font = DialogFont();
    // Measured in the same font that is set on the dialog, so that control sizes and text stay in
    // proportion.
    const DialogUnits units(font);
    setFont(font);
    setWindowTitle(QStringLiteral("Find"));
    setWindowModality(Qt::WindowModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units.x(216), units.y(48));

    auto* label = new QLabel(QStringLiteral("Fi&nd what:"), this);
    label->setGeometry(units.rect(8, 10, 42, 8));
    text_ =
        new QLineEdit(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), this);
    text_->setObjectName(QString::number(kTextId));
    text_->setMaxLength(kMaxFindText);
    text_->setGeometry(units.rect(52, 8, 104, 12));
    // The label's mnemonic works only through a buddy: Alt+N moves the focus to the edit.
    label->setBuddy(text_);
    matchCase_ = new QCheckBox(QStringLiteral("Match case"), this);
    matchCase_->setObjectName(QString::number(kMatchCaseId));
    matchCase_->setChecked(matchCase);
    matchCase_->setGeometry(units.rect(8, 30, 100, 10));

    find_ = new QPushButton(QStringLiteral("&Find"), this);
    find_->setObjectName(QString::number(kFindId));
    find_->setGeometry(units.rect(162, 6, 46, 14));
    find_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(kCancelId));
    cancel->setGeometry(units.rect(162, 26, 46, 14));
    connect(find_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const auto enableFind = [this] { find_->setEnabled(!text_->text().isEmpty()); };
    connect(text_, &QLineEdit::textChanged, this, enableFind);
    // textChanged reports later edits only, so the state for the initial text is set by hand; an
    // empty one starts with Find disabled.
    enableFind();
    // With the old text selected, typing replaces it and Enter repeats the last search.
    text_->selectAll();
    text_->setFocus();
}

int FindDialog::Execute() { return exec() == QDialog::Accepted ? kIdOk : kIdCancel; }

void FindDialog::done(int result) {
    // Enter with an empty text would otherwise accept through the default button's shortcut.
    if (result == QDialog::Accepted && text_->text().isEmpty()) return;
    // Read before QDialog::done hides the dialog, since a hidden dialog is no longer the active
    // window. If another window was active, it keeps the activation.
    const bool wasActive = isActiveWindow();
    QDialog::done(result);
    if (wasActive && parentWidget() != nullptr && parentWidget()->window()->isVisible())
        parentWidget()->window()->activateWindow();
}

std::string FindDialog::Text() const { return text_->text().toStdString(); }

bool FindDialog::MatchCase() const { return matchCase_->isChecked(); }

}  // namespace quelt
