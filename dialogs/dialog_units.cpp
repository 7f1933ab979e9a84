#include "dialogs/dialog_units.h"

#include <QApplication>
#include <QFontMetrics>

#include "platform/mul_div.h"

namespace quelt {

DialogUnits::DialogUnits(const QFont& font) : font_(font) {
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

QFont FittingDialogFont(int widthUnits, int heightUnits, const QRect& room) {
    // The window manager's title bar and borders, at most.
    constexpr int kFrameWidth = 16;
    constexpr int kFrameHeight = 48;
    constexpr qreal kSmallest = 6;
    QFont font = DialogFont();
    if (room.isEmpty()) return font;
    auto fits = [&](const QFont& f) {
        const DialogUnits units(f);
        return units.x(widthUnits) + kFrameWidth <= room.width() &&
               units.y(heightUnits) + kFrameHeight <= room.height();
    };
    while (!fits(font)) {
        if (font.pointSizeF() > 0) {
            if (font.pointSizeF() - 1 < kSmallest) break;
            font.setPointSizeF(font.pointSizeF() - 1);
        } else {
            // A font given in pixels: a point is about 4/3 of a pixel at the usual resolution.
            if (font.pixelSize() - 1 < kSmallest * 4 / 3) break;
            font.setPixelSize(font.pixelSize() - 1);
        }
    }
    return font;
}

}  // namespace quelt
