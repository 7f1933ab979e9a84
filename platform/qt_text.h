#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>
#include <string_view>

#include "platform/types/colour.h"
#include "platform/types/font_desc.h"

namespace quelt {

// The program's bytes as text to show: UTF-8 when they are valid UTF-8, otherwise Latin-1.
QString DisplayText(std::string_view bytes);
// Text typed or chosen by the user back to the program's bytes (UTF-8).
std::string BytesOf(const QString& text);

QColor ToQColor(Colour colour);
Colour FromQColor(const QColor& colour);

// A font from its plain description. `pixelsPerUnit` converts the description's logical units
// to device pixels (1 on a screen in pixel units). A height of 0 keeps `base`'s size; an empty
// face keeps `base`'s family.
QFont FontFromDesc(const FontDesc& desc, const QFont& base, double pixelsPerUnit = 1.0);
// The description of a screen font, its height in pixels as a character height (negative).
FontDesc DescFromFont(const QFont& font);

// The system's fixed-pitch font: the built-in font of the file and summary windows.
QFont SystemFixedFont();

}  // namespace quelt
