#pragma once

#include <cstddef>
#include <string>

#include <QString>

namespace quelt {

// The text of an edit as the record holds texts: UTF-8, cut to `maxBytes` bytes without
// splitting a character.
std::string ToRecordText(const QString& text, std::size_t maxBytes);

// A record text for an edit: UTF-8 when it is valid UTF-8, otherwise Latin-1.
QString FromRecordText(const std::string& text);

}  // namespace quelt
