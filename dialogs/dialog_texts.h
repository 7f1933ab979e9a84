#pragma once

#include "settings/program_name.h"

namespace quelt {

// Caption of every message box the option dialogs show: the program's name.
inline constexpr const char* kApplicationTitle = kAppName;

inline constexpr const char* kColumnOrderMessage = "Start column must be less than end column";
// Filled with the lower and upper bound of the edit.
inline constexpr const char* kRangeMessage = "Value is not in the range %ld to %ld.";
inline constexpr const char* kUnableToLoadFont = "Unable to load font";
inline constexpr const char* kUnableToCreateViewCtl = "Unable to Create ViewCTL";
// String 8001 of the string table.
inline constexpr const char* kFileDoesNotExist = "File does not exist";

// Help contexts of the three option dialogs in the help file.
inline constexpr unsigned long kMatchOptionsHelpContext = 1;
inline constexpr unsigned long kDisplayOptionsHelpContext = 2;
inline constexpr unsigned long kEditorOptionsHelpContext = 3;

}  // namespace quelt
