#pragma once

#include <string>

namespace quelt {

// Every message of quelt-cmp begins with the program's name: "quelt-cmp: CAPTION: TEXT".
inline const std::string kCmpMessagePrefix = "quelt-cmp: ";

}  // namespace quelt
