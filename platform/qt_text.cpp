/*
 * Converts text, colours and font descriptions between the program's plain types and Qt's. The
 * functions share no state and need no order of calls. Text and fonts do not always survive a
 * round trip: bytes shown as Latin-1 come back from BytesOf as UTF-8, and DescFromFont fills just
 * part of a FontDesc.
 */
#include "platform/qt_text.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

namespace quelt {

QString DisplayText(std::string_view bytes) {
    // Stateless makes a sequence cut off at the end of the bytes an error, so such text takes the
    // Latin-1 path.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text =
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!decoder.hasError()) return text;
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string BytesOf(const QString& text) { return text.toStdString(); }

QColor ToQColor(Colour colour) {
    return QColor(static_cast<int>(RedOf(colour)), static_cast<int>(GreenOf(colour)),
                  static_cast<int>(BlueOf(colour)));
}

Colour FromQColor(const QColor& colour) {
    // A colour may be held in another model, such as HSV; its alpha is dropped.
    QColor rgb = colour.toRgb();
    return MakeColour(static_cast<unsigned>(rgb.red()), static_cast<unsigned>(rgb.green()),
                      static_cast<unsigned>(rgb.blue()));
}

QFont FontFromDesc(const FontDesc& desc, const QFont& base, double pixelsPerUnit) {
    QFont font = base;
    if (!desc.faceName.empty()) font.setFamily(QString::fromStdString(desc.faceName));
    // Pitch and family: fixed pitch in the low bits, the family group in the high nibble.
    switch (desc.pitchAndFamily & 0xF0) {
        case 0x10:
            font.setStyleHint(QFont::Serif);
            break;
        case 0x20:
            font.setStyleHint(QFont::SansSerif);
            break;
        case 0x30:
            font.setStyleHint(QFont::TypeWriter);
            break;
        case 0x40:
            font.setStyleHint(QFont::Cursive);
            break;
        case 0x50:
            font.setStyleHint(QFont::Decorative);
            break;
        default:
            break;
    }
    if ((desc.pitchAndFamily & 0x03) == 1) font.setFixedPitch(true);
    if (desc.height != 0) {
        // A height of -12 at 1.5 pixels per unit gives 18. The minimum of 1 is there because Qt
        // rejects a pixel size of 0.
        double pixels = std::abs(desc.height) * pixelsPerUnit;
        int size = std::max(1, static_cast<int>(std::lround(pixels)));
        font.setPixelSize(size);
        if (desc.height > 0) {
            // A positive height is the whole cell; scale the character size to fit it.
            QFontMetricsF fm(font);
            // Height 20 at scale 1: if size 20 measures 25 high, the size becomes 20 * 20 / 25 =
            // 16.
            if (fm.height() > 0)
                font.setPixelSize(
                    std::max(1, static_cast<int>(std::lround(size * pixels / fm.height()))));
        }
    }
    // A weight of 0 keeps the base's weight, while the three flags below always replace the
    // base's.
    if (desc.weight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(desc.weight, 1, 1000)));
    font.setItalic(desc.italic);
    font.setUnderline(desc.underline);
    font.setStrikeOut(desc.strikeOut);
    return font;
}

FontDesc DescFromFont(const QFont& font) {
    FontDesc desc;
    desc.faceName = font.family().toStdString().substr(0, 31);
    int pixels = font.pixelSize();
    // A font sized in points has no pixel size (-1), so the resolved font is asked.
    if (pixels <= 0) pixels = QFontInfo(font).pixelSize();
    desc.height = -pixels;
    desc.weight = font.weight();
    desc.italic = font.italic();
    desc.underline = font.underline();
    desc.strikeOut = font.strikeOut();
    if (font.fixedPitch()) desc.pitchAndFamily = 0x31;  // fixed pitch, modern family
    return desc;
}

QFont SystemFixedFont() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }

}  // namespace quelt
