// The colours lines are drawn in against light and dark window backgrounds.
#include <gtest/gtest.h>

#include <string>

#include "settings/line_colours.h"
#include "settings/option_class.h"

using namespace quelt;

namespace {

struct Palette {
    const char* name;
    Colour background;  // the system window colour
    Colour text;        // the system window-text colour
    bool dark;
};

void PrintTo(const Palette& p, std::ostream* os) { *os << p.name; }

const Palette kPalettes[] = {
    {"White", MakeColour(255, 255, 255), MakeColour(0, 0, 0), false},
    {"LightGrey", MakeColour(240, 240, 240), MakeColour(0, 0, 0), false},
    {"MiddleGrey", MakeColour(128, 128, 128), MakeColour(255, 255, 255), false},
    {"DarkGrey", MakeColour(64, 64, 64), MakeColour(255, 255, 255), true},
    {"Charcoal", MakeColour(35, 38, 41), MakeColour(239, 240, 241), true},
    {"NearBlack", MakeColour(30, 30, 30), MakeColour(212, 212, 212), true},
    {"DarkBlue", MakeColour(0, 0, 64), MakeColour(255, 255, 255), true},
    {"Black", MakeColour(0, 0, 0), MakeColour(255, 255, 255), true},
};

class OnPalette : public ::testing::TestWithParam<Palette> {};

TEST_P(OnPalette, DarkIsToldByTheBackgroundAlone) {
    EXPECT_EQ(IsDarkBackground(GetParam().background), GetParam().dark);
}

// On a dark background every built-in line colour, and the matched colour that follows the
// system, reaches the readable contrast; on a light one the built-in colours stay as they are.
TEST_P(OnPalette, BuiltInColoursAreReadableOnADarkBackgroundAndKeptOnALightOne) {
    const Palette& p = GetParam();
    const OptionClass options(p.text);
    for (int status = 0; status < 4; ++status) {
        const Colour shown = ShownLineColour(options, status, p.background);
        if (p.dark) {
            EXPECT_GE(ContrastRatio(shown, p.background), kReadableContrast)
                << "status " << status << " in " << std::hex << shown;
        } else {
            EXPECT_EQ(shown, options.LineColour[static_cast<std::size_t>(status)])
                << "status " << status;
        }
    }
}

// Colours the user picked are drawn as picked, however they read.
TEST_P(OnPalette, ColoursTheUserPickedAreKept) {
    const Palette& p = GetParam();
    for (Colour picked : {MakeColour(0, 0, 128), MakeColour(1, 0, 255), MakeColour(0, 100, 0),
                          MakeColour(20, 20, 20)}) {
        for (int status = 0; status < 4; ++status)
            EXPECT_EQ(ShownLineColour(picked, status, p.background), picked);
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, OnPalette, ::testing::ValuesIn(kPalettes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineColours, ALighterBuiltInKeepsItsHue) {
    const Colour background = MakeColour(30, 30, 30);
    // The Differs blue measures under 2:1 here; its stand-in is a light blue.
    EXPECT_LT(ContrastRatio(kDiffersColour, background), 2.0);
    const Colour differs = ShownLineColour(kDiffersColour, 2, background);
    EXPECT_EQ(BlueOf(differs), 255u);
    EXPECT_EQ(RedOf(differs), GreenOf(differs));
    EXPECT_LT(RedOf(differs), 255u) << "not simply white";
    // Already readable built-in colours stay as they are.
    EXPECT_EQ(ShownLineColour(kCommentColour, 3, background), kCommentColour);
    EXPECT_EQ(ShownLineColour(kUnmatchedColour, 0, background), kUnmatchedColour);
}

TEST(LineColours, ContrastAsTheGuidelinesMeasureIt) {
    EXPECT_NEAR(ContrastRatio(MakeColour(0, 0, 0), MakeColour(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(MakeColour(255, 255, 255), MakeColour(0, 0, 0)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kDiffersColour, MakeColour(255, 255, 255)), 8.59, 0.01);
    EXPECT_NEAR(ContrastRatio(MakeColour(118, 118, 118), MakeColour(255, 255, 255)), 4.54, 0.01);
    EXPECT_DOUBLE_EQ(ContrastRatio(MakeColour(9, 99, 199), MakeColour(9, 99, 199)), 1.0);
}

}  // namespace
