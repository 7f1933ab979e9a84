// The settings record on any INI text: loading never fails, every loaded value is within its
// range, and the file a save writes loads to the same record. Saving a record loaded from a
// saved file writes the same bytes again.
#include <cstdint>
#include <string>

#include "settings/option_class.h"
#include "settings/settings_file.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using quelt::OptionClass;
using quelt::fuzz::Check;

constexpr quelt::Colour kSystemText = quelt::MakeColour(1, 2, 3);

void CheckRanges(const OptionClass& o) {
    Check(o.StartColumn <= 254, "StartColumn within 0 to 254");
    Check(o.EndColumn >= 1 && o.EndColumn <= 255 && o.StartColumn < o.EndColumn,
          "EndColumn within range and after StartColumn");
    Check(o.TabSize >= 0 && o.TabSize <= 24, "TabSize within 0 to 24");
    Check(o.LookAhead != 0, "LookAhead never 0");
    Check(o.LastUsedFileType >= 0 && o.LastUsedFileType <= 7, "LastUsedFileType within 0 to 7");
    Check(o.LaunchSelected == !o.LaunchBoth, "LaunchSelected is the opposite of LaunchBoth");
    Check(o.Name.size() < OptionClass::kNameSize, "Name within its buffer");
    for (int n = 0; n < OptionClass::kCustomCount; ++n) {
        Check(o.Value[n].size() < OptionClass::kValueSize, "Value within its buffer");
        Check(o.CustomString[n] == o.Value[n] &&
                  o.CustomLength[n] == static_cast<int>(o.Value[n].size()),
              "CustomString and CustomLength follow Value");
    }
    for (const auto& font : {o.FilesFont, o.TextFont}) {
        if (font) {
            Check(font->faceName.size() < quelt::kFaceNameSize, "face name within 31 characters");
            Check(font->weight == 400 || font->weight == 700, "font weight 400 or 700");
        }
    }
    if (o.TextFont)
        Check(o.TextFont->weight == 400 && !o.TextFont->italic, "summary font is regular");
}

#define SAME(field) Check(a.field == b.field, std::string("field ") + #field + " changed by a save")

// What a save keeps: everything, except what the settings file is meant to drop (a tab size
// of 0 is not written, and the switches of an empty user string go with its section).
void CheckSame(const OptionClass& a, const OptionClass& b) {
    SAME(RestrictColumns);
    SAME(Comments);
    SAME(IgnoreBlankLines);
    SAME(ExpandTabs);
    SAME(Specific);
    SAME(Value);
    SAME(CustomString);
    SAME(CustomLength);
    for (int n = 0; n < OptionClass::kCustomCount; ++n) {
        if (a.CustomLength[n] > 0) {
            SAME(Use[n]);
            SAME(Caseignore[n]);
            SAME(LeadingSubstring[n]);
        }
    }
    SAME(HideLineNums);
    SAME(HideComments);
    SAME(ShowTabs);
    SAME(ShortSummary);
    SAME(ShowDiffersOnly);
    SAME(LineColour);
    SAME(MatchesFollowsSystem);
    SAME(Name);
    SAME(LaunchSelected);
    SAME(LaunchBoth);
    SAME(IsMDI);
    SAME(LookAhead);
    SAME(StartColumn);
    SAME(EndColumn);
    if (a.TabSize != 0)
        SAME(TabSize);
    else
        Check(b.TabSize == 8, "a tab size of 0 comes back as 8");
    SAME(LastUsedFileType);
    SAME(FilesFont);
    SAME(TextFont);
    SAME(Custcol);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = quelt::fuzz::ScratchFolder() / "queltwin.ini";
    quelt::fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

    OptionClass first(kSystemText);
    first.IniFileName = path.string();
    quelt::LoadSettings(first);
    CheckRanges(first);
    if (first.MatchesFollowsSystem)
        Check(first.LineColour[1] == kSystemText, "matched lines follow the system colour");

    quelt::SaveSettings(first);
    OptionClass second(kSystemText);
    second.IniFileName = path.string();
    quelt::LoadSettings(second);
    CheckSame(first, second);

    // Once what a save drops is gone, saving is stable: the same record, the same bytes.
    quelt::SaveSettings(second);
    const std::string saved = quelt::fuzz::ReadFile(path);
    OptionClass third(kSystemText);
    third.IniFileName = path.string();
    quelt::LoadSettings(third);
    CheckSame(second, third);
    quelt::SaveSettings(third);
    Check(quelt::fuzz::ReadFile(path) == saved, "saving the same record writes the same file");
    return 0;
}
