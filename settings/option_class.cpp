/*
 * Fills the settings with their starting values and refreshes the strings the comparison uses.
 */
#include "settings/option_class.h"

namespace quelt {

OptionClass::OptionClass(Colour systemWindowText)
    : LineMarker{"REM", ";", "'", "rem", "//"},
      LineMarkerLength{3, 1, 1, 3, 2},
      BlockBegin{"/*", "{", "(*"},
      BlockEnd{"*/", "}", "*)"} {
    LineColour = DefaultLineColours(systemWindowText);
    Custcol.fill(kCustomColourDefault);
    Name = kDefaultEditorName;
}

// Call after Value changes; until then CustomString and CustomLength keep the earlier text and
// size.
void OptionClass::SyncCustomStrings() {
    for (int n = 0; n < kCustomCount; ++n) {
        CustomString[n] = Value[n];
        CustomLength[n] = static_cast<std::int16_t>(Value[n].size());
    }
}

}  // namespace quelt
