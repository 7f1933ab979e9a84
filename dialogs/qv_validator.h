#pragma once

#include <QString>
#include <QValidator>

namespace quelt {

class Desktop;

// An edit's check: an optional filter on what can be typed, and a test of the whole text when
// the dialog is about to close, with the report shown when that test fails.
class QvValidator : public QValidator {
    Q_OBJECT
public:
    explicit QvValidator(QObject* parent = nullptr) : QValidator(parent) {}

    // May the edit hold this text while it is typed? A refused keystroke leaves the text as it was.
    virtual bool IsValidInput(const QString& text) const;
    // Is the whole text acceptable when the dialog closes?
    virtual bool IsValid(const QString& text) const = 0;
    // Tells the user why the text was refused.
    virtual void Error() const = 0;

    State validate(QString& input, int& pos) const override;
};

// Accepts the characters "0" to "9" and "+" only, and at close a value from `min` to `max`,
// read without cutting it to 16 bits; the empty text is 0.
class QvRangeValidator : public QvValidator {
    Q_OBJECT
public:
    QvRangeValidator(Desktop& desktop, long min, long max, QObject* parent = nullptr);

    bool IsValidInput(const QString& text) const override;
    bool IsValid(const QString& text) const override;
    void Error() const override;

    long min() const { return min_; }
    long max() const { return max_; }

private:
    Desktop& desktop_;
    long min_;
    long max_;
};

}  // namespace quelt
