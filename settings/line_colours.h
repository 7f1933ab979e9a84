#pragma once

#include "platform/types/colour.h"

namespace quelt {

class OptionClass;

// Contrast of two colours as the web's accessibility guidelines measure it: the lighter
// relative luminance plus 0.05 over the darker plus 0.05, from 1 (alike) to 21 (black on white).
double RelativeLuminance(Colour colour);
double ContrastRatio(Colour a, Colour b);

// A background is dark when light text stands out on it better than dark text does: its
// relative luminance lies below the point where white and black contrast with it alike.
bool IsDarkBackground(Colour background);

// `percent` of `into` mixed into `base`, channel by channel, rounded: a shade of one colour on
// another, as the file windows and the HTML report draw filler rows and changed characters.
Colour MixColours(Colour base, Colour into, int percent);

// How much of its line's colour a changed stretch is shaded with, in the windows and the report.
inline constexpr int kChangeShade = 28;

// The least contrast a line's text keeps on a dark background.
inline constexpr double kReadableContrast = 4.5;

// The colour a line of status `status` (0 unmatched to 3 comment) is drawn in on `background`,
// given the colour the settings hold for it. On a dark background a built-in colour gives way
// to the same hue lightened until it reaches kReadableContrast; a colour the user picked, the
// matched colour that follows the system, and every colour on a light background stay as they
// are. Display only: the settings keep what they hold.
Colour ShownLineColour(Colour colour, int status, Colour background);
Colour ShownLineColour(const OptionClass& options, int status, Colour background);

}  // namespace quelt
