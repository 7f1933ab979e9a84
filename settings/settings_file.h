#pragma once

#include "settings/option_class.h"

namespace quelt {

// Loading and saving the settings record in its settings file, options.IniFileName (a bare
// name lives in the settings directory). Neither ever fails or reports anything.

// Reads every setting; absent keys give their defaults, out-of-range values are replaced.
// Expects a freshly constructed record: a Matches colour of "DEFAULT" leaves entry 1 of
// LineColour (the system window-text colour) and MatchesFollowsSystem as they are.
void LoadSettings(OptionClass& options);

// Writes every setting: each section of the record is deleted first and then only the keys that
// differ from their defaults are written, so keys written by hand in those sections disappear.
// The Window section is left alone. A file that cannot be written keeps its old contents.
void SaveSettings(const OptionClass& options);

// Font face names keep at most 31 characters, as a logical font holds them.
inline constexpr std::size_t kFaceNameSize = 32;

}  // namespace quelt
