#pragma once

#include <optional>
#include <string_view>

#include "settings/option_class.h"

namespace quelt {

// Loading and saving the settings record in its settings file, options.IniFileName (a bare
// name lives in the settings directory). Neither ever fails or reports anything.

// Reads every setting from one reading of the file; absent keys give their defaults,
// out-of-range values are replaced, and a file that cannot be read gives the built-in settings
// as a missing one does.
// Expects a freshly constructed record: a Matches colour of "DEFAULT" leaves entry 1 of
// LineColour (the system window-text colour) and MatchesFollowsSystem as they are.
void LoadSettings(OptionClass& options);

// Writes every setting: each section of the record is deleted first and then only the keys that
// differ from their defaults are written, so keys written by hand in those sections disappear.
// `windowSize`, when given, is written under Window / Size before them; the Window section is
// otherwise left alone. The file is read once as it is now and replaced once with everything in
// it, so a reader finds either the old settings or the new ones. A file that cannot be read or
// written keeps its old contents.
void SaveSettings(const OptionClass& options,
                  std::optional<std::string_view> windowSize = std::nullopt);

// Font face names keep at most 31 characters, as a logical font holds them.
inline constexpr std::size_t kFaceNameSize = 32;

}  // namespace quelt
