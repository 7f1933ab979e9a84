/*
 * Makes the built-in line colours readable on a dark background by lightening them, and leaves
 * other colours as they are. ShownLineColour moves a built-in colour toward white until
 * ContrastRatio, which rests on RelativeLuminance, is high enough. MixColours is a separate
 * percentage blend. Results depend on the arguments and constants alone.
 */
#include "settings/line_colours.h"

#include <algorithm>
#include <cmath>

#include "settings/option_class.h"

namespace quelt {

namespace {

// Undoes the sRGB transfer curve, giving 0 to 1; the luminance weights hold only for linear light.
double Linear(unsigned channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// `t` of the way from `colour` to white.
Colour TowardWhite(Colour colour, double t) {
    // With `t` from 0 to 1 the result stays within a channel: 55 halfway gives 55 + 200 * 0.5 =
    // 155.
    auto mix = [t](unsigned c) {
        return static_cast<unsigned>(std::lround(c + (255 - static_cast<int>(c)) * t));
    };
    return MakeColour(mix(RedOf(colour)), mix(GreenOf(colour)), mix(BlueOf(colour)));
}

// The built-in colour of a status; entry 1 (matched) follows the system and has none.
bool IsBuiltIn(Colour colour, int status) {
    switch (status) {
        case 0:
            return colour == kUnmatchedColour;
        case 2:
            return colour == kDiffersColour;
        case 3:
            return colour == kCommentColour;
        default:
            return false;
    }
}

}  // namespace

double RelativeLuminance(Colour colour) {
    // The weights add up to 1, so black gives 0 and white 1.
    return 0.2126 * Linear(RedOf(colour)) + 0.7152 * Linear(GreenOf(colour)) +
           0.0722 * Linear(BlueOf(colour));
}

double ContrastRatio(Colour a, Colour b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // Ordering the two makes the ratio the same either way round, from 1 to 21; the 0.05 also
    // keeps black from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkBackground(Colour background) {
    // Below this luminance white contrasts more than black: sqrt(1.05 * 0.05) - 0.05.
    constexpr double kMiddle = 0.17912878474779;
    return RelativeLuminance(background) < kMiddle;
}

Colour ShownLineColour(Colour colour, int status, Colour background) {
    // Only the value is compared, so a chosen colour equal to the built-in one is lightened too.
    if (!IsDarkBackground(background) || !IsBuiltIn(colour, status)) return colour;
    // In 64 steps toward white; white itself always reaches the contrast on a dark background.
    constexpr int kSteps = 64;
    // Step 0 is the colour itself, so one that already reads well is unchanged; otherwise the
    // first step that suffices wins, the smallest shift.
    for (int step = 0; step <= kSteps; ++step) {
        const Colour lighter = TowardWhite(colour, static_cast<double>(step) / kSteps);
        if (ContrastRatio(lighter, background) >= kReadableContrast) return lighter;
    }
    return MakeColour(255, 255, 255);
}

Colour ShownLineColour(const OptionClass& options, int status, Colour background) {
    // Checked before the cast, which would turn a negative status into a huge index. The fallback
    // colour is returned without lightening.
    if (status < 0 || status > 3) return options.LineColour[0];
    return ShownLineColour(options.LineColour[static_cast<std::size_t>(status)], status,
                           background);
}

Colour MixColours(Colour base, Colour into, int percent) {
    auto channel = [&](unsigned a, unsigned b) {
        // `percent` must be 0 to 100, or the unsigned casts wrap. Adding 50 rounds to nearest: 0
        // into 255 at 50 is 12800 / 100 = 128.
        return static_cast<unsigned>(
            (a * static_cast<unsigned>(100 - percent) + b * static_cast<unsigned>(percent) + 50) /
            100);
    };
    return MakeColour(channel(RedOf(base), RedOf(into)), channel(GreenOf(base), GreenOf(into)),
                      channel(BlueOf(base), BlueOf(into)));
}

}  // namespace quelt
