/*
 * Copies values between controls and the fields bound to them. The entries hold plain pointers, so
 * controls and fields must outlive each exchange. An entry has either a button or an edit, and a
 * null button selects the edit branch. ToControls runs before FromControls, which compares each
 * edit with the text recorded in shown.
 */
#include "dialogs/transfer_block.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "dialogs/record_text.h"

namespace quelt {

void TransferBlock::Add(QAbstractButton* button, Flag& field) {
    entries_.push_back(Entry{button, nullptr, &field, nullptr, 0, QString()});
}

void TransferBlock::Add(QLineEdit* edit, std::string& field, std::size_t bufferSize) {
    // bufferSize must be at least 1, because FromControls subtracts one and 0 would wrap to a huge
    // limit.
    entries_.push_back(Entry{nullptr, edit, nullptr, &field, bufferSize, QString()});
}

void TransferBlock::ToControls() {
    for (Entry& entry : entries_) {
        if (entry.button != nullptr) {
            if (*entry.flag != 0) {
                entry.button->setChecked(true);  // clears the other radio buttons of its group
            } else {
                // The checked radio button of a group can only be cleared with exclusivity off.
                const bool exclusive = entry.button->autoExclusive();
                entry.button->setAutoExclusive(false);
                entry.button->setChecked(false);
                // Put back so that a later click again clears the rest of the group.
                entry.button->setAutoExclusive(exclusive);
            }
        } else {
            entry.shown = FromRecordText(*entry.text);
            entry.edit->setText(entry.shown);
        }
    }
}

void TransferBlock::FromControls() const {
    for (const Entry& entry : entries_) {
        if (entry.button != nullptr) {
            *entry.flag = entry.button->isChecked() ? 1 : 0;
        } else if (entry.edit->text() != entry.shown) {
            *entry.text = ToRecordText(entry.edit->text(), entry.bufferSize - 1);
        }
    }
}

}  // namespace quelt
