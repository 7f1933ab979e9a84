/*
 * Gives the dialog tests a starting record, a text form to compare records by, and two views of
 * what a scripted desktop did. A test takes the record from UnusualRecord, lets a dialog work on
 * it, and compares its DumpRecord text with that of the expected record. DesktopErrors gathers
 * complaints while the desktop runs; MessagesShown reads the desktop's call log afterwards.
 */
#include "dialog_test_support.h"

#include <sstream>

namespace quelt::test {

namespace {

std::string FontText(const std::optional<FontDesc>& font) {
    // An absent font gets a text of its own, so a reset font never compares equal to a chosen one.
    if (!font) {
        return "none";
    }
    std::ostringstream out;
    out << font->faceName << " h" << font->height << " w" << font->weight
        << (font->italic ? " italic" : "") << " cs" << int(font->charSet) << " pf"
        << int(font->pitchAndFamily);
    return out.str();
}

}  // namespace

// A field added to OptionClass must be added here too, or a dialog that changes it goes unnoticed.
QString DumpRecord(const OptionClass& o) {
    std::ostringstream out;
    out << "RestrictColumns " << o.RestrictColumns << "\nComments " << o.Comments
        << "\nIgnoreBlankLines " << o.IgnoreBlankLines << "\nExpandTabs " << o.ExpandTabs;
    for (int i = 0; i < OptionClass::kSpecificCount; ++i) {
        out << "\nSpecific" << i << " " << o.Specific[i];
    }
    for (int n = 0; n < OptionClass::kCustomCount; ++n) {
        // The brackets mark where a string begins and ends, so an empty value or a trailing space
        // can be seen.
        out << "\nUse" << n << " " << o.Use[n] << "\nValue" << n << " [" << o.Value[n] << "]"
            << "\nCaseignore" << n << " " << o.Caseignore[n] << "\nLeadingSubstring" << n << " "
            << o.LeadingSubstring[n] << "\nCustomString" << n << " [" << o.CustomString[n] << "] "
            << o.CustomLength[n];
    }
    out << "\nHideLineNums " << o.HideLineNums << "\nHideComments " << o.HideComments
        << "\nShowTabs " << o.ShowTabs << "\nShortSummary " << o.ShortSummary
        << "\nShowDiffersOnly " << o.ShowDiffersOnly;
    for (int i = 0; i < 4; ++i) {
        out << "\nLineColour" << i << " " << o.LineColour[i];
    }
    out << "\nMatchesFollowsSystem " << o.MatchesFollowsSystem << "\nName [" << o.Name << "]"
        << "\nLaunchSelected " << o.LaunchSelected << "\nLaunchBoth " << o.LaunchBoth << "\nIsMDI "
        << o.IsMDI << "\nLookAhead " << o.LookAhead << "\nStartColumn " << o.StartColumn
        << "\nEndColumn " << o.EndColumn << "\nTabSize " << o.TabSize << "\nLastUsedFileType "
        << o.LastUsedFileType << "\nFilesFont " << FontText(o.FilesFont) << "\nTextFont "
        << FontText(o.TextFont) << "\nIniFileName " << o.IniFileName << "\nTextFontChanged "
        << o.TextFontChanged << "\nFilesFontChanged " << o.FilesFontChanged;
    for (int i = 0; i < OptionClass::kCustomColourCount; ++i) {
        out << "\nCustcol" << i << " " << o.Custcol[i];
    }
    return QString::fromStdString(out.str());
}

DesktopErrors::DesktopErrors(ScriptedDesktop& desktop) : desktop(desktop) {
    // The handler keeps this object's address, so the object must stay where it is for as long as
    // the handler is set.
    desktop.onError = [this](const std::string& message) {
        errors << QString::fromStdString(message);
    };
}

DesktopErrors::~DesktopErrors() { desktop.onError = nullptr; }

QStringList MessagesShown(const ScriptedDesktop& desktop) {
    QStringList texts;
    for (const ScriptedDesktop::Call& call : desktop.Calls()) {
        if (call.kind == ScriptedDesktop::Kind::MessageBox) {
            texts << QString::fromStdString(call.text);
        }
    }
    return texts;
}

OptionClass UnusualRecord() {
    OptionClass o(MakeColour(10, 20, 30));
    o.RestrictColumns = 1;
    o.Comments = 0;
    o.IgnoreBlankLines = 1;
    o.ExpandTabs = 0;
    o.Specific = {1, 0, 1, 0, 0, 1, 0, 1};
    o.Use = {1, 0, 0, 1, 0, 0};
    o.Value = {"--", "", "#", "@@", "", "x y"};
    o.Caseignore = {0, 1, 0, 1, 0, 0};
    o.LeadingSubstring = {1, 0, 0, 0, 0, 1};
    // Comes after the arrays above are filled: it takes no arguments, so it can only work from
    // what the record holds by now.
    o.SyncCustomStrings();
    o.HideLineNums = 1;
    o.HideComments = 0;
    o.ShowTabs = 1;
    o.ShortSummary = 0;
    o.ShowDiffersOnly = 1;
    o.LineColour = {MakeColour(1, 2, 3), MakeColour(4, 5, 6), MakeColour(7, 8, 9),
                    MakeColour(10, 11, 12)};
    o.MatchesFollowsSystem = 0;
    o.LaunchSelected = 0;
    o.LaunchBoth = 1;
    o.IsMDI = 1;
    o.LookAhead = 57;
    o.StartColumn = 3;
    o.EndColumn = 90;
    o.TabSize = 4;
    o.LastUsedFileType = 2;
    // The display dialog's test names these two fonts as the choosers' starting points, so a
    // change here needs the same change there.
    o.FilesFont = FontDesc{"DejaVu Sans Mono", -14};
    o.TextFont = FontDesc{"DejaVu Serif", -12};
    o.Custcol.fill(MakeColour(200, 100, 50));
    return o;
}

}  // namespace quelt::test
