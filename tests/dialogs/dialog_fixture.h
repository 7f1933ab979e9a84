#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialog_test_support.h"

namespace quelt::test {

// What a user does with an open dialog: clicks, types, presses Enter or Escape.
class DialogHands {
public:
    explicit DialogHands(QDialog& dialog) : dialog_(dialog) {}

    void Click(int id) {
        auto* button = Control<QAbstractButton>(dialog_, id);
        QVERIFY2(button != nullptr, qPrintable(QStringLiteral("no button %1").arg(id)));
        if (button->inherits("QCheckBox") || button->inherits("QRadioButton")) {
            // On the box itself, at the left end, where a user aims.
            const int middle = button->height() / 2;
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(middle, middle));
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    // Replaces the edit's text by typing, as a user would after selecting it all.
    void Type(int id, const QString& text) {
        auto* edit = Control<QLineEdit>(dialog_, id);
        QVERIFY2(edit != nullptr, qPrintable(QStringLiteral("no edit %1").arg(id)));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    QString Text(int id) {
        auto* edit = Control<QLineEdit>(dialog_, id);
        return edit != nullptr ? edit->text() : QStringLiteral("<no edit>");
    }
    // Keys go where the focus is, as they would on a screen.
    void Key(Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : &dialog_, key);
    }
    void Ok() { Click(1); }
    void Cancel() { Click(2); }

private:
    QDialog& dialog_;
};

// Shows the dialog as the program would and waits until it can take keys.
inline bool ShowAndActivate(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

// Object name of the widget with the focus, or empty.
inline QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
}

// The controls the focus visits from the one it starts on, pressing Tab `steps` times.
inline QStringList TabWalk(int steps) {
    QStringList names{FocusName()};
    for (int i = 0; i < steps; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) {
            break;
        }
        QTest::keyClick(focus, Qt::Key_Tab);
        names << FocusName();
    }
    return names;
}

// The texts of the dialog's controls that do not fit into their controls in the dialog's font.
inline QStringList ClippedTexts(QWidget& dialog) {
    QStringList clipped;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        const QFontMetrics metrics(w->font());
        if (qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr) {
            auto* box = static_cast<QAbstractButton*>(w);
            if (!box->text().isEmpty() && box->sizeHint().width() > box->width()) {
                clipped << box->text();
            }
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            QString text = button->text();
            text.remove(QLatin1Char('&'));
            // A few pixels of frame on either side.
            if (metrics.horizontalAdvance(text) + 8 > button->width()) {
                clipped << button->text();
            }
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 10000),
                                                      Qt::TextWordWrap, label->text());
            // The last line may lose the leading below it.
            if (needed.width() > label->width() ||
                needed.height() - metrics.leading() > label->height() + 1) {
                clipped << label->text();
            }
        }
    }
    return clipped;
}

}  // namespace quelt::test
