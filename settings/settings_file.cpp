/*
 * Moves the settings record between memory and its settings file. Loading reads the file once into
 * a ProfileDocument, from which a Reader turns each text value into a switch, number or colour;
 * LoadSettings then brings numbers into range and derives the fields that are not stored. Saving
 * goes the other way: UpdateProfile passes in the document, and WriteRecord edits it through a
 * Writer. Section names, key names and defaults appear on both sides and have to agree, because a
 * value left out on saving is restored by the default used on loading.
 */
#include "settings/settings_file.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/profile/private_profile.h"
#include "settings/number_text.h"

namespace quelt {
namespace {

constexpr const char* kGeneral = "General";
constexpr const char* kSpecific = "Specific";
constexpr const char* kColours = "Custom Colours";
constexpr const char* kFonts = "Custom Fonts";
constexpr const char* kEditor = "Editor";
constexpr const char* kView = "View";

constexpr const char* kLineColourKeys[4] = {"Unmatched", "Matches", "Differs", "Comment"};
// Entry 1 is not used: the matched colour follows the system unless one is stored.
constexpr std::array<Colour, 4> kBuiltInColours = DefaultLineColours(0);

// Buffer sizes of the reads, in characters including the terminator.
constexpr std::size_t kNumberBuffer = 10;
// Nine usable characters, enough for the longest switch text, "FALSE".
constexpr std::size_t kSwitchBuffer = 10;
constexpr std::size_t kColourBuffer = 20;
constexpr std::size_t kFaceBuffer = 200;
constexpr std::size_t kFontKeyBuffer = 10;

// The user strings live in sections "Custom0" to "Custom5", one section for each index of the
// record's custom arrays.
std::string CustomSection(int n) { return "Custom" + std::to_string(n); }

// Reads the keys of one settings file, as it was read once.
class Reader {
public:
    // Keeps only a reference, so the document has to outlive the Reader; in LoadSettings both are
    // locals, with the document declared first.
    explicit Reader(const ProfileDocument& file) : file_(file) {}

    std::string Text(const std::string& section, const std::string& key, const char* def,
                     std::size_t buffer) const {
        return file_.Get(section, key, def, buffer);
    }
    // On exactly when the value is "TRUE" in capitals.
    Flag Switch(const std::string& section, const std::string& key, bool def) const {
        // The default is passed on as text and goes through the same comparison as a stored value.
        // It helps only when the key is absent: a stored "true" or "1" means off, even for a
        // switch that is on by default.
        return Text(section, key, def ? "TRUE" : "FALSE", kSwitchBuffer) == "TRUE" ? 1 : 0;
    }
    // `def` is text too and is parsed like a stored value, so "" stands for 0.
    std::int64_t Number(const std::string& section, const std::string& key, const char* def) const {
        return ReadNumber(Text(section, key, def, kNumberBuffer));
    }
    // Empty: "DEFAULT", the built-in colour.
    std::optional<Colour> ColourValue(const std::string& section, const std::string& key) const {
        // An absent key and a stored "DEFAULT" come out alike. Other text goes through ReadNumber,
        // so a lower-case "default", having no digits, gives the colour value 0 and not the
        // built-in colour.
        const std::string text = Text(section, key, "DEFAULT", kColourBuffer);
        if (text == "DEFAULT") return std::nullopt;
        return static_cast<Colour>(ReadNumber(text));
    }

private:
    const ProfileDocument& file_;
};

// Writes the keys into the settings file's text, which is written back once at the end.
class Writer {
public:
    // The methods are const because they change the document behind the reference and not the
    // Writer, which lets WriteRecord take a temporary one.
    explicit Writer(ProfileDocument& file) : file_(file) {}

    void DeleteSection(const std::string& section) const {
        // With neither key nor value given, the whole section goes.
        file_.Write(section, std::nullopt, std::nullopt);
    }
    void Text(const std::string& section, const std::string& key, std::string_view value) const {
        file_.Write(section, key, value);
    }
    void Switch(const std::string& section, const std::string& key, Flag on) const {
        Text(section, key, on ? "TRUE" : "FALSE");
    }
    void Number(const std::string& section, const std::string& key, std::int64_t n) const {
        Text(section, key, std::to_string(n));
    }

private:
    ProfileDocument& file_;
};

// Cuts the face name to 31 characters and keeps the low 16 bits of the height as a signed number:
// 65524 becomes -12, and a stored -12 stays -12.
FontDesc MakeFont(const std::string& face, std::int64_t height, int weight, bool italic) {
    FontDesc font;  // width, escapement, charset, precision, quality, pitch: all defaults
    font.faceName = face.substr(0, kFaceNameSize - 1);
    font.height = Low16Signed(height);
    font.weight = weight;
    font.italic = italic;
    return font;
}

// Every setting of the record, each section deleted first.
void WriteRecord(const OptionClass& o, const Writer& out) {
    // Deleting first is what makes leaving out defaults work. If IgnoreBlankLines was saved as
    // TRUE and is now off, no key is written for it, and the old TRUE would otherwise be loaded
    // again.
    out.DeleteSection(kGeneral);
    // The one switch of this section that is on by default, so it is written when off; the others
    // are written when on.
    if (!o.Comments) out.Switch(kGeneral, "Comments", 0);
    if (o.IgnoreBlankLines) out.Switch(kGeneral, "IgnoreBlankLines", 1);
    if (o.RestrictColumns) out.Switch(kGeneral, "RestrictColumns", 1);
    if (o.StartColumn != 0) out.Number(kGeneral, "StartColumn", o.StartColumn);
    // Written even at its default of 255. A 0 is left out, and loading would turn it into 255 in
    // either case, since the end column has to lie above the start column.
    if (o.EndColumn != 0) out.Number(kGeneral, "EndColumn", o.EndColumn);
    if (o.HideLineNums) out.Switch(kGeneral, "HideLineNums", 1);
    if (o.HideComments) out.Switch(kGeneral, "HideComments", 1);
    if (o.ShowDiffersOnly) out.Switch(kGeneral, "ShowDiffersOnly", 1);
    if (o.ShowTabs) out.Switch(kGeneral, "ShowTabs", 1);
    if (o.ExpandTabs) out.Switch(kGeneral, "ExpandTabs", 1);
    if (o.TabSize > 0) out.Number(kGeneral, "TabSize", o.TabSize);
    if (o.ShortSummary) out.Switch(kGeneral, "ShortSummary", 1);
    // All 16 bits, unsigned: -1 is written 65535 and reads back as -1.
    out.Number(kGeneral, "LookAhead", static_cast<std::uint16_t>(o.LookAhead));
    if (o.LastUsedFileType > 0) out.Number(kGeneral, "LastUsedFileType", o.LastUsedFileType);

    out.DeleteSection(kSpecific);
    // The keys are the bare indexes "0" to "7"; a style without a key loads as off.
    for (int n = 0; n < OptionClass::kSpecificCount; ++n) {
        if (o.Specific[n]) out.Switch(kSpecific, std::to_string(n), 1);
    }

    for (int n = 0; n < OptionClass::kCustomCount; ++n) {
        const std::string section = CustomSection(n);
        out.DeleteSection(section);
        // An empty string leaves its section deleted, and its three switches go with it. What is
        // saved is CustomString, so text edited in Value has to pass through SyncCustomStrings
        // before it reaches the file.
        if (o.CustomLength[n] > 0) {
            out.Text(section, "Value", o.CustomString[n]);
            out.Switch(section, "Use", o.Use[n]);
            out.Switch(section, "Caseignore", o.Caseignore[n]);
            out.Switch(section, "Leading substring", o.LeadingSubstring[n]);
        }
    }

    out.DeleteSection(kColours);
    // A colour equal to the built-in one leaves no key, so a user who picks exactly that colour is
    // stored as having picked none.
    if (o.LineColour[0] != kUnmatchedColour) out.Number(kColours, "Unmatched", o.LineColour[0]);
    // Read as "Matches", written as "matches": the same key.
    if (!o.MatchesFollowsSystem) out.Number(kColours, "matches", o.LineColour[1]);
    if (o.LineColour[2] != kDiffersColour) out.Number(kColours, "Differs", o.LineColour[2]);
    if (o.LineColour[3] != kCommentColour) out.Number(kColours, "Comment", o.LineColour[3]);
    for (int i = 0; i < OptionClass::kCustomColourCount; ++i) {
        if (o.Custcol[i] != kCustomColourDefault) {
            out.Number(kColours, "Custcol" + std::to_string(i), o.Custcol[i]);
        }
    }

    out.DeleteSection(kFonts);
    // Without a font no key is written, and the missing name tells loading to leave the font
    // absent.
    if (o.FilesFont) {
        out.Number(kFonts, "FilesSize", o.FilesFont->height);
        if (o.FilesFont->italic) out.Text(kFonts, "FilesStyle", "Italic");
        // Only a weight of exactly 700 is recorded; a font of another weight comes back as 400.
        if (o.FilesFont->weight == 700) out.Text(kFonts, "FilesWeight", "Bold");
        out.Text(kFonts, "FilesName", o.FilesFont->faceName);
    }
    if (o.TextFont) {
        // Size and face are all that is kept of this font; loading gives it weight 400 and no
        // italics.
        out.Number(kFonts, "TextSize", o.TextFont->height);
        out.Text(kFonts, "TextName", o.TextFont->faceName);
    }

    out.DeleteSection(kEditor);
    out.Text(kEditor, "Name", o.Name);
    // LaunchSelected has no key of its own, because loading derives it from this one.
    if (o.LaunchBoth) out.Switch(kEditor, "LaunchBoth", 1);
    if (o.IsMDI) out.Switch(kEditor, "IsMDI", 1);

    out.DeleteSection(kView);
    if (o.AlignFiles) out.Switch(kView, "AlignFiles", 1);
    if (o.ScrollTogether) out.Switch(kView, "ScrollTogether", 1);
    if (o.HighlightChanges) out.Switch(kView, "HighlightChanges", 1);
}

}  // namespace

// IniFileName has to be set before the call, as it chooses the file; it is not itself a stored
// setting.
void LoadSettings(OptionClass& o) {
    const ProfileDocument file = ReadProfile(o.IniFileName);
    const Reader in(file);

    o.Comments = in.Switch(kGeneral, "Comments", true);
    o.IgnoreBlankLines = in.Switch(kGeneral, "IgnoreBlankLines", false);
    o.RestrictColumns = in.Switch(kGeneral, "RestrictColumns", false);
    o.StartColumn = Low16Unsigned(in.Number(kGeneral, "StartColumn", "0"));
    // The number is narrowed to 16 bits before the check: -1 becomes 65535 and falls back to 0,
    // while 65546 becomes 10 and is accepted.
    if (o.StartColumn > 254) o.StartColumn = 0;
    o.EndColumn = Low16Unsigned(in.Number(kGeneral, "EndColumn", "255"));
    if (o.EndColumn > 255) o.EndColumn = 255;
    // Comes after both single checks. The start is at most 254 by now, so an end of 255 lies above
    // it whatever was stored: start 20 with end 10 becomes 20 to 255.
    if (o.StartColumn >= o.EndColumn) o.EndColumn = 255;
    o.HideLineNums = in.Switch(kGeneral, "HideLineNums", false);
    o.HideComments = in.Switch(kGeneral, "HideComments", false);
    o.ShowDiffersOnly = in.Switch(kGeneral, "ShowDiffersOnly", false);
    o.ShowTabs = in.Switch(kGeneral, "ShowTabs", false);
    o.ExpandTabs = in.Switch(kGeneral, "ExpandTabs", false);
    o.TabSize = Low16Signed(in.Number(kGeneral, "TabSize", "8"));
    if (o.TabSize < 0 || o.TabSize > 24) o.TabSize = 8;
    o.ShortSummary = in.Switch(kGeneral, "ShortSummary", false);
    o.LookAhead = Low16Signed(in.Number(kGeneral, "LookAhead", "100"));
    // Only 0 is replaced; negative values are kept.
    if (o.LookAhead == 0) o.LookAhead = 100;
    o.LastUsedFileType = Low16Signed(in.Number(kGeneral, "LastUsedFileType", "0"));
    if (o.LastUsedFileType < 0 || o.LastUsedFileType > 7) o.LastUsedFileType = 0;

    for (int n = 0; n < OptionClass::kSpecificCount; ++n) {
        o.Specific[n] = in.Switch(kSpecific, std::to_string(n), false);
    }

    for (int n = 0; n < OptionClass::kCustomCount; ++n) {
        const std::string section = CustomSection(n);
        o.Value[n] = in.Text(section, "Value", "", OptionClass::kValueSize);
        o.CustomString[n] = o.Value[n];
        // Fits 16 bits, since the read above returns at most 199 characters. Setting string and
        // length here spares the caller a SyncCustomStrings after loading.
        o.CustomLength[n] = static_cast<std::int16_t>(o.Value[n].size());
        o.Use[n] = in.Switch(section, "Use", false);
        o.Caseignore[n] = in.Switch(section, "Caseignore", false);
        o.LeadingSubstring[n] = in.Switch(section, "Leading substring", false);
    }

    for (int i = 0; i < 4; ++i) {
        const auto colour = in.ColourValue(kColours, kLineColourKeys[i]);
        if (i == 1) {
            if (colour) {
                o.LineColour[1] = *colour;
                // Any stored number counts as the user's choice, even one equal to the system
                // colour. The cleared flag also makes the next save write the colour again.
                o.MatchesFollowsSystem = false;
            }
        } else {
            o.LineColour[i] = colour.value_or(kBuiltInColours[i]);
        }
    }
    for (int i = 0; i < OptionClass::kCustomColourCount; ++i) {
        o.Custcol[i] =
            in.ColourValue(kColours, "Custcol" + std::to_string(i)).value_or(kCustomColourDefault);
    }

    o.FilesFont.reset();
    const std::string filesFace = in.Text(kFonts, "FilesName", "DEFAULT", kFaceBuffer);
    // The face name alone decides whether there is a font; a size or style stored without it is
    // ignored. With a name but no size the height is 0.
    if (filesFace != "DEFAULT") {
        const auto height = in.Number(kFonts, "FilesSize", "");
        const bool italic = in.Text(kFonts, "FilesStyle", "DEFAULT", kFontKeyBuffer) == "Italic";
        const bool bold = in.Text(kFonts, "FilesWeight", "DEFAULT", kFontKeyBuffer) == "Bold";
        o.FilesFont = MakeFont(filesFace, height, bold ? 700 : 400, italic);
    }
    o.TextFont.reset();
    const std::string textFace = in.Text(kFonts, "TextName", "DEFAULT", kFaceBuffer);
    if (textFace != "DEFAULT") {
        o.TextFont = MakeFont(textFace, in.Number(kFonts, "TextSize", ""), 400, false);
    }

    o.Name = in.Text(kEditor, "Name", kDefaultEditorName, OptionClass::kNameSize);
    o.LaunchBoth = in.Switch(kEditor, "LaunchBoth", false);
    // Keeps the two flags opposite, whatever the file holds.
    o.LaunchSelected = o.LaunchBoth ? 0 : 1;
    o.IsMDI = in.Switch(kEditor, "IsMDI", false);

    o.AlignFiles = in.Switch(kView, "AlignFiles", false);
    o.ScrollTogether = in.Switch(kView, "ScrollTogether", false);
    o.HighlightChanges = in.Switch(kView, "HighlightChanges", false);
}

void SaveSettings(const OptionClass& o, std::optional<std::string_view> windowSize) {
    UpdateProfile(o.IniFileName, [&](ProfileDocument& file) {
        // Without a size the stored one stays, because WriteRecord does not touch the Window
        // section.
        if (windowSize) file.Write("Window", "Size", *windowSize);
        WriteRecord(o, Writer(file));
        return ProfileDocument::Edit::Changed;
    });
}

}  // namespace quelt
