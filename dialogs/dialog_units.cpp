#include "dialogs/dialog_units.h"

#include <QApplication>
#include <QFontMetrics>

#include "platform/mul_div.h"

namespace quelt {

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width of the 52 letters, rounded, as the dialog manager measured it.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseWidth_ = (letters / 26 + 1) / 2;
    baseHeight_ = metrics.height();
    if (baseWidth_ < 1) {
        baseWidth_ = 1;
    }
    if (baseHeight_ < 1) {
        baseHeight_ = 1;
    }
}

int DialogUnits::x(int units) const { return MulDiv(units, baseWidth_, 4); }

int DialogUnits::y(int units) const { return MulDiv(units, baseHeight_, 8); }

QRect DialogUnits::rect(int left, int top, int width, int height) const {
    return QRect(x(left), y(top), x(width), y(height));
}

QFont DialogFont() { return QApplication::font(); }

}  // namespace quelt
