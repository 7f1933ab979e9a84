#include "dialogs/record_text.h"

#include <QByteArray>

#include "platform/qt_text.h"

namespace quelt {

std::string ToRecordText(const QString& text, std::size_t maxBytes) {
    const std::string bytes = BytesOf(text);
    if (bytes.size() <= maxBytes) {
        return bytes;
    }
    std::size_t length = maxBytes;
    // Step back over continuation bytes so that no character is cut in half.
    while (length > 0 && (static_cast<unsigned char>(bytes[length]) & 0xC0) == 0x80) {
        --length;
    }
    return bytes.substr(0, length);
}

QString FromRecordText(const std::string& text) { return DisplayText(text); }

}  // namespace quelt
