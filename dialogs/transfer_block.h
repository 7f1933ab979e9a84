#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <QString>

#include "settings/option_class.h"

class QAbstractButton;
class QLineEdit;

namespace quelt {

// The values a dialog exchanges with a run of the settings record in one go: each control is
// bound to one field, in the order the controls were added. A check box or radio button takes
// one flag, an edit one text of a fixed buffer size.
class TransferBlock {
public:
    void Add(QAbstractButton* button, Flag& field);
    // `bufferSize` counts the terminator of the old fixed buffer: bufferSize - 1 bytes are kept.
    void Add(QLineEdit* edit, std::string& field, std::size_t bufferSize);

    void ToControls();
    // An edit whose text is still the one ToControls put there gives the field back its bytes
    // as they were, also when they are not UTF-8.
    void FromControls() const;

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        QAbstractButton* button = nullptr;
        QLineEdit* edit = nullptr;
        Flag* flag = nullptr;
        std::string* text = nullptr;
        std::size_t bufferSize = 0;
        QString shown;  // the text ToControls put into the edit
    };
    std::vector<Entry> entries_;
};

}  // namespace quelt
