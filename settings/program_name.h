#pragma once

namespace quelt {

// The program's name: the frame's caption and the caption of every message that is not about
// one file, in the desktop program and in quelt-cmp alike.
inline constexpr const char* kAppName = "Quelt for Windows";

}  // namespace quelt
