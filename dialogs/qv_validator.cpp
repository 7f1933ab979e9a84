/*
 * Connects the edits' checks to Qt's validator interface and implements the check for a number
 * range. While the user types only the characters are filtered; the value is read and compared in
 * IsValid, and Error reports the limits.
 */
#include "dialogs/qv_validator.h"

#include <cstdio>

#include "dialogs/dialog_texts.h"
#include "platform/desktop.h"
#include "settings/number_text.h"

namespace quelt {

bool QvValidator::IsValidInput(const QString&) const { return true; }

QValidator::State QvValidator::validate(QString& input, int&) const {
    // Intermediate is never returned, so a number still out of range can be typed and is judged
    // only by IsValid.
    return IsValidInput(input) ? Acceptable : Invalid;
}

QvRangeValidator::QvRangeValidator(Desktop& desktop, long min, long max, QObject* parent)
    : QvValidator(parent), desktop_(desktop), min_(min), max_(max) {}

bool QvRangeValidator::IsValidInput(const QString& text) const {
    for (const QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || c == u'+')) {
            return false;
        }
    }
    return true;
}

bool QvRangeValidator::IsValid(const QString& text) const {
    // Text set by the program has not passed the typing filter, so the characters are tested again
    // before they are read as a number.
    if (!IsValidInput(text)) {
        return false;
    }
    const std::int64_t value = ReadNumber(text.toStdString());
    return value >= min_ && value <= max_;
}

void QvRangeValidator::Error() const {
    char message[96];
    std::snprintf(message, sizeof message, kRangeMessage, min_, max_);
    desktop_.MessageBox(message, kApplicationTitle, MessageStyle::OkExclamation);
}

}  // namespace quelt
