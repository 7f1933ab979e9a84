#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/types/colour.h"
#include "platform/types/font_desc.h"

namespace quelt {

// 16-bit on/off value: 0 off, 1 on, as a check box or radio button reports it.
using Flag = std::int16_t;

// Every user setting of the program. Exactly one lives per run, held by the MDI client; every
// window, dialog and the engine read it afresh whenever they act, nobody keeps a copy.
// Fields are used directly; their order is the order of the option dialogs' controls.
class OptionClass {
public:
    static constexpr int kSpecificCount = 8;
    static constexpr int kCustomCount = 6;
    static constexpr int kLineMarkerCount = 5;
    static constexpr int kBlockCount = 3;
    static constexpr int kCustomColourCount = 16;
    static constexpr std::size_t kValueSize = 200;  // buffer size: 199 characters usable
    static constexpr std::size_t kNameSize = 80;    // buffer size: 79 characters usable

    // Sets the fixed comment styles and the initial values. The matched-line colour starts as
    // the system window-text colour, which the caller reads from the desktop.
    explicit OptionClass(Colour systemWindowText = MakeColour(0, 0, 0));

    // Copies each Value into CustomString and its length into CustomLength.
    void SyncCustomStrings();

    // --- Match options block
    Flag RestrictColumns = 0;
    Flag Comments = 1;  // on, as with no settings file
    Flag IgnoreBlankLines = 0;
    Flag ExpandTabs = 0;
    std::array<Flag, kSpecificCount> Specific{};  // predefined styles, indexed as below
    std::array<Flag, kCustomCount> Use{};
    std::array<std::string, kCustomCount> Value{};  // as the Match options dialog edits it
    std::array<Flag, kCustomCount> Caseignore{};
    std::array<Flag, kCustomCount> LeadingSubstring{};

    // --- Display options block
    Flag HideLineNums = 0;
    Flag HideComments = 0;
    Flag ShowTabs = 0;
    Flag ShortSummary = 0;
    Flag ShowDiffersOnly = 0;

    // Text colour of a line, indexed by its status: 0 unmatched, 1 matched, 2 differing, 3 comment.
    std::array<Colour, 4> LineColour{};
    // On: LineColour[1] follows the system window-text colour and is not stored.
    bool MatchesFollowsSystem = true;

    // --- Editor options block
    std::string Name;
    Flag LaunchSelected = 1;  // always the opposite of LaunchBoth
    Flag LaunchBoth = 0;
    Flag IsMDI = 0;

    // --- View menu; with all of them off the program looks and behaves as it always did
    Flag AlignFiles = 0;        // matched lines side by side, filler rows for the missing ones
    Flag ScrollTogether = 0;    // scrolling one file window scrolls the other along
    Flag HighlightChanges = 0;  // the changed characters of a differing pair stand out

    std::int16_t LookAhead = 100;
    std::uint16_t StartColumn = 0;
    std::uint16_t EndColumn = 255;
    std::int16_t TabSize = 8;

    // Predefined single-line markers "REM" ";" "'" "rem" "//" (Specific 0 to 4) and how many
    // leading characters of each are compared.
    std::array<std::string, kLineMarkerCount> LineMarker{};
    std::array<std::int16_t, kLineMarkerCount> LineMarkerLength{};
    // The user strings as the comparison uses them; a length of 0 is never used.
    std::array<std::string, kCustomCount> CustomString{};
    std::array<std::int16_t, kCustomCount> CustomLength{};
    // Predefined block styles "/*" "*/", "{" "}", "(*" "*)" (Specific 5 to 7).
    std::array<std::string, kBlockCount> BlockBegin{};
    std::array<std::string, kBlockCount> BlockEnd{};

    std::int16_t LastUsedFileType = 0;  // file-type filter last chosen, 0 to 7

    // Absent: the window's built-in font.
    std::optional<FontDesc> FilesFont;
    std::optional<FontDesc> TextFont;

    std::string IniFileName = "queltwin.ini";

    // Set by the Display options dialog on OK, read by the Options Display command right after.
    bool TextFontChanged = false;
    bool FilesFontChanged = false;

    std::array<Colour, kCustomColourCount> Custcol{};
};

// Built-in line colours.
constexpr Colour kUnmatchedColour = MakeColour(192, 192, 192);
constexpr Colour kDiffersColour = MakeColour(0, 0, 255);
constexpr Colour kCommentColour = MakeColour(0, 255, 0);
constexpr Colour kCustomColourDefault = MakeColour(255, 255, 255);

// The line colours before any are chosen, indexed like LineColour: matched lines are drawn in
// the system's window-text colour.
constexpr std::array<Colour, 4> DefaultLineColours(Colour systemWindowText) {
    return {kUnmatchedColour, systemWindowText, kDiffersColour, kCommentColour};
}

// The editor started when none is set: the desktop's opener of a file in its preferred program.
inline constexpr const char* kDefaultEditorName = "xdg-open";

}  // namespace quelt
