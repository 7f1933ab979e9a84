#pragma once

#include <QFont>
#include <QRect>

namespace quelt {

// Dialog units as the old dialog templates measured them: a horizontal unit is a quarter of the
// dialog font's average character width, a vertical unit an eighth of its character height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int x(int units) const;  // horizontal units to pixels
    int y(int units) const;  // vertical units to pixels
    QRect rect(int left, int top, int width, int height) const;

    int baseWidth() const { return baseWidth_; }
    int baseHeight() const { return baseHeight_; }
    // The font the units are measured in.
    const QFont& font() const { return font_; }

private:
    QFont font_;
    int baseWidth_;
    int baseHeight_;
};

// The font every option dialog is laid out in: the application's font, so that the dialogs
// follow the desktop's choice of face and size as the menus and windows do.
QFont DialogFont();

// The dialog font for a dialog of `widthUnits` by `heightUnits` that is to fit `room` with its
// frame: DialogFont where the dialog fits at it, else the largest smaller size at which it does
// (not below 6 points), so that a large desktop font on a small screen still shows every
// control and the buttons.
QFont FittingDialogFont(int widthUnits, int heightUnits, const QRect& room);

}  // namespace quelt
