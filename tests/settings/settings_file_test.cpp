/*
 * Loads and saves the settings record through an ini file in a temporary folder and compares the
 * result with expected fields or file text. The fixture ties each record to one ini path; a test
 * writes that file by hand or changes a record, loads or saves, and then reads back a second
 * record, a single key or the whole text. Rules about one field sit in two tables, one for loading
 * and one for saving, while the longer tests cover round trips, section order and what a save
 * removes. The last tests cover the owner that loads when built and saves when destroyed, and the
 * number functions whose results the loading rules build on.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/profile/private_profile.h"
#include "settings/number_text.h"
#include "settings/persistent_options.h"
#include "tests/support/temp_files.h"

namespace quelt {
namespace {

namespace fs = std::filesystem;

// Differs from the built-in line colours and from black, so a test can tell a colour taken from
// the system from one that came from a default or from text read as 0.
constexpr Colour kSystemText = MakeColour(10, 20, 30);

// GoogleTest builds a new fixture object for each test, so no test sees an ini file written by
// another.
class SettingsFileTest : public ::testing::Test {
protected:
    void WriteIni(const std::string& text) const { test::WriteFile(ini_, text); }
    // Has no value when the file does not exist, which tells a missing file from an empty one.
    std::optional<std::string> IniText() const { return test::ReadFile(ini_); }
    // The built-in values with nothing read yet. The path has to be set here because LoadSettings
    // and SaveSettings get only the record and find the file through IniFileName.
    OptionClass Fresh() const {
        OptionClass o(kSystemText);
        o.IniFileName = ini_;
        return o;
    }
    // Reads the file again on each call, so a test can save one record and check it against a
    // second one that shares nothing with it but the file. The returned record keeps the path, so
    // SaveSettings(Loaded()) writes back to the same file.
    OptionClass Loaded() const {
        OptionClass o = Fresh();
        LoadSettings(o);
        return o;
    }
    // The value of a key in the file, or "<absent>".
    std::string Key(const char* section, const char* key) const {
        // The default text tells a missing key from a key with an empty value, which reads as "".
        // The lookup ignores case: a save writes the key as matches, and the save table finds it
        // as Matches.
        return GetPrivateProfileString(section, key, "<absent>", 400, ini_);
    }

    // Members are built in the order they are declared. The path in ini_ comes from folder_, which
    // in turn needs temp_, so these three lines must keep their order.
    const test::TempFolder temp_;
    const fs::path& folder_ = temp_.path();
    const std::string ini_ = (folder_ / "queltwin.ini").string();
};

TEST_F(SettingsFileTest, WithoutAFileTheRecordHoldsTheInitialValues) {
    const OptionClass o = Loaded();
    EXPECT_EQ(o.Comments, 1);
    EXPECT_EQ(o.IgnoreBlankLines, 0);
    EXPECT_EQ(o.RestrictColumns, 0);
    EXPECT_EQ(o.ExpandTabs, 0);
    // A sum of 0 means all five are off as long as a flag holds only 0 or 1.
    EXPECT_EQ(o.HideLineNums + o.HideComments + o.ShowTabs + o.ShortSummary + o.ShowDiffersOnly, 0);
    for (int n = 0; n < OptionClass::kSpecificCount; ++n) EXPECT_EQ(o.Specific[n], 0) << n;
    for (int n = 0; n < OptionClass::kCustomCount; ++n) {
        EXPECT_EQ(o.Use[n] + o.Caseignore[n] + o.LeadingSubstring[n], 0) << n;
        EXPECT_EQ(o.Value[n], "") << n;
        EXPECT_EQ(o.CustomLength[n], 0) << n;
    }
    EXPECT_EQ(o.StartColumn, 0);
    EXPECT_EQ(o.EndColumn, 255);
    EXPECT_EQ(o.TabSize, 8);
    EXPECT_EQ(o.LookAhead, 100);
    EXPECT_EQ(o.LastUsedFileType, 0);
    // The indexes follow the keys Unmatched, Matches, Differs and Comment. Index 1 has no fixed
    // colour: it takes the text colour given to the constructor for as long as
    // MatchesFollowsSystem is 1.
    EXPECT_EQ(o.LineColour[0], MakeColour(192, 192, 192));
    EXPECT_EQ(o.LineColour[1], kSystemText);
    EXPECT_EQ(o.LineColour[2], MakeColour(0, 0, 255));
    EXPECT_EQ(o.LineColour[3], MakeColour(0, 255, 0));
    EXPECT_EQ(o.MatchesFollowsSystem, 1);
    for (Colour c : o.Custcol) EXPECT_EQ(c, MakeColour(255, 255, 255));
    EXPECT_FALSE(o.FilesFont.has_value());
    EXPECT_FALSE(o.TextFont.has_value());
    EXPECT_EQ(o.Name, "xdg-open");
    EXPECT_EQ(o.LaunchSelected, 1);
    EXPECT_EQ(o.LaunchBoth, 0);
    EXPECT_EQ(o.IsMDI, 0);
    EXPECT_FALSE(IniText().has_value()) << "loading must not create the file";
}

// The three numbers are written although they hold their initial values, because a number is left
// out only when it is 0. Comments is on but left out, since an absent key loads as on. A section
// with no key to write does not appear at all.
TEST_F(SettingsFileTest, SavingTheInitialRecordWritesOnlyTheKeysThatHaveNoDefaultOfZero) {
    SaveSettings(Loaded());
    EXPECT_EQ(IniText(),
              "[General]\n"
              "EndColumn=255\n"
              "TabSize=8\n"
              "LookAhead=100\n"
              "\n"
              "[Editor]\n"
              "Name=xdg-open\n");
}

// The section names are in odd case on purpose: [general] and [SPECIFIC] must still be found. The
// other lines hold values that the loader keeps, cuts, replaces or reads as off.
TEST_F(SettingsFileTest, AHandWrittenFileWithOddValuesLoadsAsTheRulesSay) {
    WriteIni(
        "[general]\n"
        "Comments=true\n"  // only capital TRUE is on
        "IgnoreBlankLines=TRUE\n"
        "RestrictColumns= TRUE \n"  // blanks around a value are not part of it
        "StartColumn=40\n"
        "EndColumn=40\n"  // not above StartColumn: 255
        "HideLineNums=yes\n"
        "ShowTabs=TRUE\n"
        "TabSize=25\n"          // above 24: 8
        "LookAhead=-5\n"        // negative values stay
        "LastUsedFileType=9\n"  // above 7: 0
        "[SPECIFIC]\n"
        "4=TRUE\n"
        "5=True\n"
        "[Custom0]\n"
        "Value=;\n"
        "Use=TRUE\n"
        "Caseignore=TRUE\n"
        "[Custom1]\n"
        "Value=" +
        std::string(250, 'v') +
        "\n"
        "Leading substring=TRUE\n"
        "[Custom Colours]\n"
        "Unmatched=abc\n"  // no digits: black
        "Matches=255\n"
        "Differs=DEFAULT\n"
        "Comment=default\n"  // only capital DEFAULT is the built-in colour
        "Custcol3=65280\n"
        "Custcol15=-1\n"
        "[Custom Fonts]\n"
        "FilesName=Liberation Mono\n"
        "FilesStyle=Italic\n"
        "FilesWeight=bold\n"  // only "Bold" is bold
        "TextName=" +
        std::string(40, 'F') +
        "\n"
        "TextSize=-13\n"
        "[Editor]\n"
        "Name=" +
        std::string(100, 'n') +
        "\n"
        "LaunchBoth=TRUE\n"
        "IsMDI=FALSE\n");
    const OptionClass o = Loaded();
    EXPECT_EQ(o.Comments, 0);
    EXPECT_EQ(o.IgnoreBlankLines, 1);
    EXPECT_EQ(o.RestrictColumns, 1);
    EXPECT_EQ(o.StartColumn, 40);
    EXPECT_EQ(o.EndColumn, 255);
    EXPECT_EQ(o.HideLineNums, 0);
    EXPECT_EQ(o.ShowTabs, 1);
    EXPECT_EQ(o.TabSize, 8);
    EXPECT_EQ(o.LookAhead, -5);
    EXPECT_EQ(o.LastUsedFileType, 0);
    EXPECT_EQ(o.Specific[4], 1);
    EXPECT_EQ(o.Specific[5], 0);
    // A semicolon as a value is text, not the start of a comment. Loading fills both the editable
    // Value and the counted string with its length, so no sync is needed after a load.
    EXPECT_EQ(o.Value[0], ";");
    EXPECT_EQ(o.CustomString[0], ";");
    EXPECT_EQ(o.CustomLength[0], 1);
    EXPECT_EQ(o.Use[0], 1);
    EXPECT_EQ(o.Caseignore[0], 1);
    EXPECT_EQ(o.LeadingSubstring[0], 0);
    // The 250 characters are cut to 199, and the counted length is that of the cut text.
    EXPECT_EQ(o.Value[1], std::string(199, 'v'));
    EXPECT_EQ(o.CustomLength[1], 199);
    EXPECT_EQ(o.LeadingSubstring[1], 1);
    EXPECT_EQ(o.Use[1], 0);
    EXPECT_EQ(o.LineColour[0], 0u);
    EXPECT_EQ(o.LineColour[1], 255u);
    EXPECT_EQ(o.MatchesFollowsSystem, 0);
    EXPECT_EQ(o.LineColour[2], kDiffersColour);
    // In small letters the word is not the keyword, so it is read as a number; it has no digits,
    // which gives 0.
    EXPECT_EQ(o.LineColour[3], 0u);
    // Red is the low byte of a colour, so 65280, which is 255 * 256, is full green. A value of -1
    // sets all 32 bits, as the next line expects.
    EXPECT_EQ(o.Custcol[3], MakeColour(0, 255, 0));
    EXPECT_EQ(o.Custcol[15], 0xFFFFFFFFu);
    EXPECT_EQ(o.Custcol[0], kCustomColourDefault);
    ASSERT_TRUE(o.FilesFont.has_value());
    EXPECT_EQ(o.FilesFont->faceName, "Liberation Mono");
    EXPECT_EQ(o.FilesFont->height, 0) << "no FilesSize: height 0";
    EXPECT_TRUE(o.FilesFont->italic);
    EXPECT_EQ(o.FilesFont->weight, 400);
    ASSERT_TRUE(o.TextFont.has_value());
    // Names are cut to a fixed length: 40 characters to 31 for a font face, and further down 100
    // to 79 for the editor.
    EXPECT_EQ(o.TextFont->faceName, std::string(31, 'F'));
    EXPECT_EQ(o.TextFont->height, -13);
    EXPECT_EQ(o.TextFont->weight, 400);
    EXPECT_FALSE(o.TextFont->italic);
    EXPECT_EQ(o.Name, std::string(79, 'n'));
    EXPECT_EQ(o.LaunchBoth, 1);
    // The file has no key for LaunchSelected; the loader sets it to the opposite of LaunchBoth.
    EXPECT_EQ(o.LaunchSelected, 0);
    EXPECT_EQ(o.IsMDI, 0);
}

// One key of a hand-written file and the field it loads into.
struct LoadCase {
    const char* name;
    std::string ini;
    // Returns 64 bits so that flags, signed numbers and unsigned 32-bit colours fit in one table
    // without changing their value.
    std::function<std::int64_t(const OptionClass&)> field;
    std::int64_t expected;
};

// GoogleTest finds this through the namespace of the type and shows the name of a failing case
// instead of the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam derives from Test as the fixture does,
// and joining the two would give this class two Test bases.
class SettingsLoad : public SettingsFileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoad, GivesTheField) {
    WriteIni(GetParam().ini);
    EXPECT_EQ(GetParam().field(Loaded()), GetParam().expected);
}

// A number is cut to its low 16 bits first and checked against its range afterwards. TabSize 65540
// becomes 4, which is in range and stays; TabSize -1 becomes 65535, which is above 24 and falls
// back to 8. LookAhead is taken as signed, so 65535 is -1 and stays, while 65536 becomes 0 and is
// replaced by 100. The font cases return -999 when there is no font, so a missing font fails the
// case instead of reading an empty optional.
const LoadCase kLoadCases[] = {
    {"Comments in small letters is off", "[General]\nComments=true\n",
     [](const OptionClass& o) { return o.Comments; }, 0},
    {"an absent Comments key is on", "[General]\n", [](const OptionClass& o) { return o.Comments; },
     1},
    {"StartColumn 300 becomes 0", "[General]\nStartColumn=300\n",
     [](const OptionClass& o) { return o.StartColumn; }, 0},
    {"StartColumn 254 stays", "[General]\nStartColumn=254\n",
     [](const OptionClass& o) { return o.StartColumn; }, 254},
    {"StartColumn -1 wraps to 65535 and becomes 0", "[General]\nStartColumn=-1\n",
     [](const OptionClass& o) { return o.StartColumn; }, 0},
    {"EndColumn 0 becomes 255", "[General]\nEndColumn=0\n",
     [](const OptionClass& o) { return o.EndColumn; }, 255},
    {"EndColumn 256 becomes 255", "[General]\nEndColumn=256\n",
     [](const OptionClass& o) { return o.EndColumn; }, 255},
    {"EndColumn above StartColumn stays", "[General]\nStartColumn=10\nEndColumn=11\n",
     [](const OptionClass& o) { return o.EndColumn; }, 11},
    {"EndColumn below StartColumn becomes 255", "[General]\nStartColumn=10\nEndColumn=5\n",
     [](const OptionClass& o) { return o.EndColumn; }, 255},
    {"TabSize 25 becomes 8", "[General]\nTabSize=25\n",
     [](const OptionClass& o) { return o.TabSize; }, 8},
    {"TabSize 24 stays", "[General]\nTabSize=24\n", [](const OptionClass& o) { return o.TabSize; },
     24},
    {"TabSize 0 stays", "[General]\nTabSize=0\n", [](const OptionClass& o) { return o.TabSize; },
     0},
    {"TabSize -1 becomes 8", "[General]\nTabSize=-1\n",
     [](const OptionClass& o) { return o.TabSize; }, 8},
    {"TabSize 65540 keeps its low 16 bits", "[General]\nTabSize=65540\n",
     [](const OptionClass& o) { return o.TabSize; }, 4},
    {"LookAhead 0 becomes 100", "[General]\nLookAhead=0\n",
     [](const OptionClass& o) { return o.LookAhead; }, 100},
    {"LookAhead -5 stays", "[General]\nLookAhead=-5\n",
     [](const OptionClass& o) { return o.LookAhead; }, -5},
    {"LookAhead 65535 reads as -1", "[General]\nLookAhead=65535\n",
     [](const OptionClass& o) { return o.LookAhead; }, -1},
    {"LookAhead 65536 keeps 0 and becomes 100", "[General]\nLookAhead=65536\n",
     [](const OptionClass& o) { return o.LookAhead; }, 100},
    {"a number stops at its first other character", "[General]\nLookAhead=  +42abc\n",
     [](const OptionClass& o) { return o.LookAhead; }, 42},
    {"text where a number is expected reads as 0", "[General]\nLookAhead=abc\n",
     [](const OptionClass& o) { return o.LookAhead; }, 100},
    {"LastUsedFileType 7 stays", "[General]\nLastUsedFileType=7\n",
     [](const OptionClass& o) { return o.LastUsedFileType; }, 7},
    {"LastUsedFileType -1 becomes 0", "[General]\nLastUsedFileType=-1\n",
     [](const OptionClass& o) { return o.LastUsedFileType; }, 0},
    {"Unmatched abc loads as black", "[Custom Colours]\nUnmatched=abc\n",
     [](const OptionClass& o) { return o.LineColour[0]; }, 0},
    {"no Matches key follows the system colour", "[Custom Colours]\n",
     [](const OptionClass& o) { return o.MatchesFollowsSystem; }, 1},
    {"a Matches key in any case stops following the system colour", "[custom colours]\nmatches=0\n",
     [](const OptionClass& o) { return o.MatchesFollowsSystem; }, 0},
    {"Matches DEFAULT keeps the system colour", "[Custom Colours]\nMatches=DEFAULT\n",
     [](const OptionClass& o) { return o.LineColour[1]; }, kSystemText},
    {"LaunchBoth on turns LaunchSelected off", "[Editor]\nLaunchBoth=TRUE\n",
     [](const OptionClass& o) { return o.LaunchSelected; }, 0},
    {"LaunchBoth in small letters leaves LaunchSelected on", "[Editor]\nLaunchBoth=true\n",
     [](const OptionClass& o) { return o.LaunchSelected; }, 1},
    {"a file-window font without FilesSize has height 0", "[Custom Fonts]\nFilesName=Mono\n",
     [](const OptionClass& o) { return o.FilesFont ? o.FilesFont->height : -999; }, 0},
    {"FilesName DEFAULT means no font, whatever else is there",
     "[Custom Fonts]\nFilesName=DEFAULT\nFilesSize=12\n",
     [](const OptionClass& o) { return o.FilesFont.has_value(); }, 0},
    {"FilesWeight Bold gives weight 700", "[Custom Fonts]\nFilesName=Mono\nFilesWeight=Bold\n",
     [](const OptionClass& o) { return o.FilesFont ? o.FilesFont->weight : -999; }, 700},
    {"FilesStyle italic in small letters is upright",
     "[Custom Fonts]\nFilesName=Mono\nFilesStyle=italic\n",
     [](const OptionClass& o) { return o.FilesFont ? o.FilesFont->italic : -999; }, 0},
    {"an empty Value gives a user string of length 0", "[Custom3]\nValue=\nUse=TRUE\n",
     [](const OptionClass& o) { return o.CustomLength[3]; }, 0},
    {"AlignFiles TRUE lines the files up", "[View]\nAlignFiles=TRUE\n",
     [](const OptionClass& o) { return o.AlignFiles; }, 1},
    {"AlignFiles in small letters is off", "[View]\nAlignFiles=true\n",
     [](const OptionClass& o) { return o.AlignFiles; }, 0},
    {"ScrollTogether TRUE", "[view]\nscrolltogether=TRUE\n",
     [](const OptionClass& o) { return o.ScrollTogether; }, 1},
    {"HighlightChanges TRUE", "[View]\nHighlightChanges=TRUE\n",
     [](const OptionClass& o) { return o.HighlightChanges; }, 1},
    {"no View section leaves highlighting off", "[General]\n",
     [](const OptionClass& o) { return o.HighlightChanges; }, 0},
};

// No name generator is given, so the cases are numbered. Their names are sentences with blanks,
// which GoogleTest does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsLoad, ::testing::ValuesIn(kLoadCases));

// A change to the record and the value it leaves under one key of the saved file.
struct SaveCase {
    const char* name;
    std::function<void(OptionClass&)> change;
    const char* section;
    const char* key;
    std::string expected;  // "<absent>": no such key
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SettingsSave : public SettingsFileTest, public ::testing::WithParamInterface<SaveCase> {};

// No file is written first, so the record starts from the initial values and the key shows the
// effect of the change alone. A case with an empty change tests an initial value.
TEST_P(SettingsSave, WritesTheKey) {
    OptionClass o = Loaded();
    GetParam().change(o);
    SaveSettings(o);
    EXPECT_EQ(Key(GetParam().section, GetParam().key), GetParam().expected);
}

// Some cases change one index and look at its neighbour: style 7 is turned on and key 6 must stay
// absent. LookAhead is written as its unsigned 16 bits, so -5 becomes 65536 - 5 = 65531. An empty
// editor name still gives a key, which reads as "" and not as "<absent>".
const SaveCase kSaveCases[] = {
    {"Comments off is written FALSE", [](OptionClass& o) { o.Comments = 0; }, "General", "Comments",
     "FALSE"},
    {"Comments on is not written", [](OptionClass&) {}, "General", "Comments", "<absent>"},
    {"a switch that is on is written TRUE", [](OptionClass& o) { o.ShowDiffersOnly = 1; },
     "General", "ShowDiffersOnly", "TRUE"},
    {"StartColumn 0 is not written", [](OptionClass&) {}, "General", "StartColumn", "<absent>"},
    {"StartColumn is written when not 0", [](OptionClass& o) { o.StartColumn = 12; }, "General",
     "StartColumn", "12"},
    {"EndColumn 0 set during a run is not written", [](OptionClass& o) { o.EndColumn = 0; },
     "General", "EndColumn", "<absent>"},
    {"a tab size of 0 is not written", [](OptionClass& o) { o.TabSize = 0; }, "General", "TabSize",
     "<absent>"},
    {"LookAhead -5 is written as 65531", [](OptionClass& o) { o.LookAhead = -5; }, "General",
     "LookAhead", "65531"},
    {"LastUsedFileType 3 is written", [](OptionClass& o) { o.LastUsedFileType = 3; }, "General",
     "LastUsedFileType", "3"},
    {"a style that is on is written", [](OptionClass& o) { o.Specific[7] = 1; }, "Specific", "7",
     "TRUE"},
    {"a style that is off is not written", [](OptionClass& o) { o.Specific[7] = 1; }, "Specific",
     "6", "<absent>"},
    {"a user string's flags are written TRUE or FALSE",
     [](OptionClass& o) {
         o.Value[2] = "--";
         // Copies the edited text into the counted string, which is where the save takes it from.
         // The flags are read directly, so they can be set before or after this call.
         o.SyncCustomStrings();
         o.Caseignore[2] = 1;
     },
     "Custom2", "Use", "FALSE"},
    {"a user string's text is written from its counted string",
     [](OptionClass& o) {
         o.Value[2] = "--";
         o.SyncCustomStrings();
         // Comes after the sync, so the counted string still holds "--" and that is what reaches
         // the file. Each edit of Value needs a sync before the save.
         o.Value[2] = "edited but not synced";
     },
     "Custom2", "Value", "--"},
    {"a user string whose flags are set but whose text is empty has no section",
     [](OptionClass& o) {
         // All three flags are on, yet with an empty text none of them is written, so they do not
         // survive a restart.
         o.Use[4] = o.Caseignore[4] = o.LeadingSubstring[4] = 1;
         o.SyncCustomStrings();
     },
     "Custom4", "Use", "<absent>"},
    {"the built-in Unmatched colour is not written", [](OptionClass&) {}, "Custom Colours",
     "Unmatched", "<absent>"},
    {"a colour is written as an unsigned number",
     [](OptionClass& o) { o.LineColour[2] = MakeColour(255, 0, 0); }, "Custom Colours", "Differs",
     "255"},
    {"white is written as 16777215",
     [](OptionClass& o) { o.LineColour[3] = MakeColour(255, 255, 255); }, "Custom Colours",
     "Comment", "16777215"},
    {"a colour with the high byte set stays unsigned",
     [](OptionClass& o) { o.Custcol[9] = 0xFFFFFFFFu; }, "Custom Colours", "Custcol9",
     "4294967295"},
    {"a white custom colour is not written", [](OptionClass& o) { o.Custcol[9] = 0; },
     "Custom Colours", "Custcol8", "<absent>"},
    {"the Matches colour is not written while it follows the system",
     [](OptionClass& o) { o.LineColour[1] = 5; }, "Custom Colours", "Matches", "<absent>"},
    {"the Matches colour is written once it stops following the system",
     [](OptionClass& o) {
         o.LineColour[1] = 5;
         // This flag decides, not the colour: the case before sets the same colour 5 with the flag
         // still 1 and gets no key.
         o.MatchesFollowsSystem = 0;
     },
     "Custom Colours", "Matches", "5"},
    {"a font of weight 600 is not written Bold",
     [](OptionClass& o) {
         // A weight of 600 leaves no trace in the file and so loads back as 400.
         o.FilesFont = FontDesc{.faceName = "Mono", .height = -12, .weight = 600};
     },
     "Custom Fonts", "FilesWeight", "<absent>"},
    {"a font of weight 700 is written Bold",
     [](OptionClass& o) { o.FilesFont = FontDesc{.faceName = "Mono", .weight = 700}; },
     "Custom Fonts", "FilesWeight", "Bold"},
    {"an upright font writes no style",
     [](OptionClass& o) { o.FilesFont = FontDesc{.faceName = "Mono"}; }, "Custom Fonts",
     "FilesStyle", "<absent>"},
    {"a font's height is written signed",
     [](OptionClass& o) { o.TextFont = FontDesc{.faceName = "Sans", .height = -16}; },
     "Custom Fonts", "TextSize", "-16"},
    {"the editor name is always written", [](OptionClass& o) { o.Name = ""; }, "Editor", "Name",
     ""},
    {"LaunchBoth on is written", [](OptionClass& o) { o.LaunchBoth = 1; }, "Editor", "LaunchBoth",
     "TRUE"},
    {"IsMDI off is not written", [](OptionClass&) {}, "Editor", "IsMDI", "<absent>"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsSave, ::testing::ValuesIn(kSaveCases));

// The loader takes "true" as off, and off must be written because an absent key would mean on. One
// load and save therefore turns the user's text into a lasting FALSE.
TEST_F(SettingsFileTest, CommentsInSmallLettersAreSavedBackAsFalse) {
    WriteIni("[General]\nComments=true\n");
    SaveSettings(Loaded());
    EXPECT_EQ(Key("General", "Comments"), "FALSE");
}

TEST_F(SettingsFileTest, LookAheadMinusFiveSurvivesASaveAndALoad) {
    WriteIni("[General]\nLookAhead=-5\n");
    SaveSettings(Loaded());
    EXPECT_EQ(Key("General", "LookAhead"), "65531");
    // 65531 is read back as a signed 16-bit number: 65531 - 65536 = -5.
    EXPECT_EQ(Loaded().LookAhead, -5);
}

// The second round loads the key that the first one wrote in small letters. If the loader matched
// case, it would miss that key, follow the system colour again and drop the 255.
TEST_F(SettingsFileTest, AHandWrittenMatchesColourIsWrittenBackInSmallLettersEverySave) {
    WriteIni("[Custom Colours]\nMatches=255\n");
    SaveSettings(Loaded());
    SaveSettings(Loaded());
    EXPECT_EQ(IniText(),
              "[General]\nEndColumn=255\nTabSize=8\nLookAhead=100\n\n"
              "[Custom Colours]\nmatches=255\n\n"
              "[Editor]\nName=xdg-open\n");
}

// The save replaces its own sections whole, so unknown keys and the second [General] go, and
// [Custom5] goes because its text is empty. A section that is not the record's, such as [Window],
// keeps its text and its place.
TEST_F(SettingsFileTest, HandWrittenKeysOfTheRecordsSectionsDisappearButTheWindowStays) {
    WriteIni(
        "[Window]\nSize=1 2 300 400\n\n"
        "[General]\nMyOwnKey=1\nTabSize=4\n\n"
        "[Custom5]\nUse=TRUE\nValue=\n\n"
        "[Editor]\nName=vi\nColour=red\n"
        "[General]\nDuplicate=1\n");
    SaveSettings(Loaded());
    EXPECT_EQ(IniText(),
              "[Window]\nSize=1 2 300 400\n\n"
              "[General]\nEndColumn=255\nTabSize=4\nLookAhead=100\n\n"
              "[Editor]\nName=vi\n");
}

TEST_F(SettingsFileTest, OfAFontOnlyFaceHeightItalicAndBoldSurviveARestart) {
    OptionClass o = Loaded();
    o.FilesFont = FontDesc{.faceName = "Liberation Mono",
                           .height = -15,
                           .weight = 600,
                           .italic = true,
                           .underline = true,
                           .charSet = 2,
                           .pitchAndFamily = 49};
    o.TextFont = FontDesc{.faceName = "Liberation Sans",
                          .height = 14,
                          .weight = 700,
                          .italic = true,
                          .strikeOut = true};
    SaveSettings(o);
    const OptionClass back = Loaded();
    // The weight of 600 comes back as 400; underline, character set and pitch have no key and
    // return to their defaults.
    EXPECT_EQ(
        back.FilesFont,
        (FontDesc{.faceName = "Liberation Mono", .height = -15, .weight = 400, .italic = true}));
    // TextFont has only a size and a name in the file, so its italic, bold and strike-out are
    // lost, unlike the italic of FilesFont.
    EXPECT_EQ(back.TextFont, (FontDesc{.faceName = "Liberation Sans", .height = 14}));
}

TEST_F(SettingsFileTest, EverySettingSurvivesASaveAndALoad) {
    OptionClass o = Loaded();
    o.RestrictColumns = o.IgnoreBlankLines = o.ExpandTabs = 1;
    o.Comments = 0;
    o.Specific = {1, 0, 1, 0, 1, 0, 1, 0};
    // The values try the edges of the format: an equals sign inside the text, a trailing blank, a
    // lone semicolon and the longest text that is kept whole, 199 characters.
    o.Value = {"a", "", "REM ", "x=y", ";", std::string(199, 'z')};
    // The three flag patterns differ so that mixed-up keys or indexes show. Index 1 must be 0 in
    // all three, because its text is empty and the flags of an empty string are not saved.
    o.Use = {1, 0, 1, 0, 1, 0};
    o.Caseignore = {0, 0, 1, 1, 0, 1};
    o.LeadingSubstring = {1, 0, 0, 1, 1, 0};
    o.SyncCustomStrings();
    o.HideLineNums = o.HideComments = o.ShowTabs = o.ShortSummary = o.ShowDiffersOnly = 1;
    o.LineColour = {1, 2, 3, 4};
    // Without this the colour at index 1 would not be saved and would load as the system colour.
    o.MatchesFollowsSystem = 0;
    o.Name = "/usr/bin/gedit";
    o.LaunchBoth = 1;
    // Must be the opposite of LaunchBoth, since it is worked out from that key on loading.
    o.LaunchSelected = 0;
    o.IsMDI = 1;
    o.LookAhead = 7;
    o.StartColumn = 3;
    // Has to be above StartColumn and at most 255, or the loader would replace it with 255.
    o.EndColumn = 90;
    o.TabSize = 4;
    o.LastUsedFileType = 5;
    // Uses weight 700 because only 400 and 700 come back unchanged.
    o.FilesFont = FontDesc{.faceName = "Mono", .height = -11, .weight = 700, .italic = true};
    o.TextFont = FontDesc{.faceName = "Sans", .height = 9};
    // Gives 0, 1000 and so on up to 15000: all different and none of them white, the one colour
    // that is left out of the file.
    for (int i = 0; i < 16; ++i) o.Custcol[i] = static_cast<Colour>(i * 1000);
    o.AlignFiles = o.ScrollTogether = o.HighlightChanges = 1;
    SaveSettings(o);

    const OptionClass b = Loaded();
    EXPECT_EQ(b.AlignFiles + b.ScrollTogether + b.HighlightChanges, 3);
    EXPECT_EQ(b.RestrictColumns, 1);
    EXPECT_EQ(b.IgnoreBlankLines, 1);
    EXPECT_EQ(b.ExpandTabs, 1);
    EXPECT_EQ(b.Comments, 0);
    EXPECT_EQ(b.Specific, o.Specific);
    EXPECT_EQ(b.Value, o.Value);  // "REM " keeps its trailing blank: it matters to a user string
    EXPECT_EQ(b.Use, (std::array<Flag, 6>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(b.Caseignore, (std::array<Flag, 6>{0, 0, 1, 1, 0, 1}));
    EXPECT_EQ(b.LeadingSubstring, (std::array<Flag, 6>{1, 0, 0, 1, 1, 0}));
    EXPECT_EQ(b.HideLineNums + b.HideComments + b.ShowTabs + b.ShortSummary + b.ShowDiffersOnly, 5);
    EXPECT_EQ(b.LineColour, o.LineColour);
    EXPECT_EQ(b.MatchesFollowsSystem, 0);
    EXPECT_EQ(b.Name, o.Name);
    EXPECT_EQ(b.LaunchBoth, 1);
    EXPECT_EQ(b.LaunchSelected, 0);
    EXPECT_EQ(b.IsMDI, 1);
    EXPECT_EQ(b.LookAhead, 7);
    EXPECT_EQ(b.StartColumn, 3);
    EXPECT_EQ(b.EndColumn, 90);
    EXPECT_EQ(b.TabSize, 4);
    EXPECT_EQ(b.LastUsedFileType, 5);
    EXPECT_EQ(b.FilesFont, o.FilesFont);
    EXPECT_EQ(b.TextFont, o.TextFont);
    EXPECT_EQ(b.Custcol, o.Custcol);
}

TEST_F(SettingsFileTest, ASaveWritesItsSectionsAndKeysInTheirOrder) {
    OptionClass o = Loaded();
    o.Comments = 0;
    o.IgnoreBlankLines = o.RestrictColumns = o.ExpandTabs = 1;
    o.HideLineNums = o.HideComments = o.ShowTabs = o.ShortSummary = o.ShowDiffersOnly = 1;
    o.StartColumn = 3;
    o.EndColumn = 90;
    o.TabSize = 4;
    // Written as 65535, the unsigned form of -1 in 16 bits.
    o.LookAhead = -1;
    o.LastUsedFileType = 5;
    o.Specific = {0, 1, 0, 0, 0, 0, 0, 1};
    o.Value[1] = "REM";
    o.Value[5] = "--";
    o.SyncCustomStrings();
    // Set after the sync, which is enough because the sync is needed only for the text.
    o.Use[1] = o.LeadingSubstring[1] = 1;
    o.Caseignore[5] = 1;
    o.LineColour = {1, 2, 3, 4};
    o.MatchesFollowsSystem = 0;
    // Index 15 is set before index 2, yet the file lists Custcol2 first: the order comes from the
    // index, not from the order of the changes.
    o.Custcol[15] = 7;
    o.Custcol[2] = 6;
    o.FilesFont = FontDesc{.faceName = "Mono", .height = -11, .weight = 700, .italic = true};
    o.TextFont = FontDesc{.faceName = "Sans", .height = 9};
    o.Name = "vi";
    o.LaunchBoth = o.IsMDI = 1;
    o.LaunchSelected = 0;
    SaveSettings(o);
    EXPECT_EQ(IniText(),
              "[General]\nComments=FALSE\nIgnoreBlankLines=TRUE\nRestrictColumns=TRUE\n"
              "StartColumn=3\nEndColumn=90\nHideLineNums=TRUE\nHideComments=TRUE\n"
              "ShowDiffersOnly=TRUE\nShowTabs=TRUE\nExpandTabs=TRUE\nTabSize=4\n"
              "ShortSummary=TRUE\nLookAhead=65535\nLastUsedFileType=5\n\n"
              "[Specific]\n1=TRUE\n7=TRUE\n\n"
              "[Custom1]\nValue=REM\nUse=TRUE\nCaseignore=FALSE\nLeading substring=TRUE\n\n"
              "[Custom5]\nValue=--\nUse=FALSE\nCaseignore=TRUE\nLeading substring=FALSE\n\n"
              "[Custom Colours]\nUnmatched=1\nmatches=2\nDiffers=3\nComment=4\nCustcol2=6\n"
              "Custcol15=7\n\n"
              "[Custom Fonts]\nFilesSize=-11\nFilesStyle=Italic\nFilesWeight=Bold\n"
              "FilesName=Mono\nTextSize=9\nTextName=Sans\n\n"
              "[Editor]\nName=vi\nLaunchBoth=TRUE\nIsMDI=TRUE\n");
}

// The old [View] stands first in the file and holds a foreign key. The save drops that key, keeps
// the switch that was loaded and puts the section after [Editor].
TEST_F(SettingsFileTest, TheViewSectionComesLastWithTheSwitchesThatAreOn) {
    WriteIni("[View]\nAlignFiles=TRUE\nMine=1\n");
    OptionClass o = Loaded();
    o.Name = "vi";
    o.HighlightChanges = 1;
    SaveSettings(o);
    EXPECT_EQ(IniText(),
              "[General]\nEndColumn=255\nTabSize=8\nLookAhead=100\n\n[Editor]\nName=vi\n\n"
              "[View]\nAlignFiles=TRUE\nHighlightChanges=TRUE\n");
    // With every switch off the old section has to be removed, not just left unwritten, or the
    // next load would turn the switches on again.
    o.AlignFiles = o.HighlightChanges = 0;
    SaveSettings(o);
    EXPECT_EQ(IniText().value_or("").find("[View]"), std::string::npos) << "all off: no section";
}

TEST_F(SettingsFileTest, TheRecordOwnerLoadsWhenBuiltAndSavesOnlyWhenDestroyed) {
    WriteIni("[General]\nTabSize=4\n");
    {
        // The inner block ends the owner's life before the last check, since its destructor does
        // the saving.
        PersistentOptions owner(kSystemText, ini_);
        EXPECT_EQ(owner->TabSize, 4);
        EXPECT_EQ(owner.Record().LineColour[1], kSystemText);
        owner->TabSize = 12;
        EXPECT_EQ(IniText(), "[General]\nTabSize=4\n") << "nothing is saved during the run";
    }
    EXPECT_EQ(Key("General", "TabSize"), "12");
}

TEST_F(SettingsFileTest, ARecordWithTheBareNameUsesTheSettingsDirectory) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before the variable is changed, because setenv may invalidate the text that getenv
    // pointed to. Later on the old pointer is only tested for null.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", (folder_ / "cfg").c_str(), 1);
    { PersistentOptions owner(kSystemText); }
    // The owner was built without a path and destroyed at once. The test does not create cfg
    // itself, so the folder has to be made on the way to saving the file.
    EXPECT_TRUE(fs::exists(folder_ / "cfg" / "queltwin.ini"));
    // The environment belongs to the whole process, so later tests would otherwise see the
    // temporary folder. A variable that was not set is removed again rather than left empty.
    if (old) {
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

struct NumberCase {
    const char* name;
    const char* text;
    std::int64_t expected;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

// Needs no ini file, so it uses the plain parameter base and not the fixture.
class ReadNumberCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberCases, ReadsLikeAtol) {
    EXPECT_EQ(ReadNumber(GetParam().text), GetParam().expected);
}

// The result of 0 for text without digits is what makes a colour of "abc" black and a LookAhead of
// "abc" 100. The last number is 2^64 + 1, so wrapping at 64 bits leaves 1.
const NumberCase kNumberCases[] = {
    {"plain digits", "123", 123},
    {"leading white space is skipped", " \t\n 42", 42},
    {"a plus sign is taken", "+7", 7},
    {"a minus sign is taken", "-5", -5},
    {"digits stop at the first other character", "12ab34", 12},
    {"no digits give 0", "abc", 0},
    {"a sign without digits gives 0", "-", 0},
    {"blanks after the sign end the number", "- 5", 0},
    {"empty text gives 0", "", 0},
    {"a long number is read whole", "4294967296001", 4294967296001LL},
    {"an overflowing number wraps", "18446744073709551617", 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadNumberCases, ::testing::ValuesIn(kNumberCases));

TEST(Low16, KeepsTheLowSixteenBits) {
    EXPECT_EQ(Low16Signed(65531), -5);
    EXPECT_EQ(Low16Signed(65536 + 100), 100);
    // Adding a multiple of 65536 does not touch the low 16 bits: -70000 + 131072 is 61072, and
    // both sides give 61072 - 65536 = -4464.
    EXPECT_EQ(Low16Signed(-70000), Low16Signed(-70000 + 65536 * 2));
    // This is how a StartColumn of -1 ends up out of range and loads as 0.
    EXPECT_EQ(Low16Unsigned(-1), 65535);
}

}  // namespace
}  // namespace quelt
