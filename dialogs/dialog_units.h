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

private:
    int baseWidth_;
    int baseHeight_;
};

// The font every option dialog is laid out in: the application's font, so that the dialogs
// follow the desktop's choice of face and size as the menus and windows do.
QFont DialogFont();

}  // namespace quelt
