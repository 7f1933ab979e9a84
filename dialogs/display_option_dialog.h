#pragma once

#include <array>
#include <optional>
#include <string>

#include "dialogs/qv_dialog.h"
#include "settings/option_class.h"

class QCheckBox;

namespace quelt {

class Desktop;
class ViewCtl;

// "Set display properties": the display switches, the four line colours with the chooser's
// custom colours, and the fonts of the file windows and of the summary text. Colours and fonts
// are worked on in the dialog, shown in its sample, and reach the record only on OK.
class DisplayOptionDialog : public QvDialog {
    Q_OBJECT
public:
    enum : int {
        kCommentsColourId = 101,
        kMatchingColourId = 102,
        kNonMatchingColourId = 103,
        kUnmatchedColourId = 104,
        kFilesFontId = 105,
        kTextFontId = 106,
        kDefaultColoursId = 107,
        kSetColoursGroupId = 108,
        kSetFontsGroupId = 109,
        kDefaultFontsId = 110,
        kShortSummaryId = 111,
        kShowDiffersOnlyId = 112,
        kHideLineNumsId = 137,
        kHideCommentsId = 138,
        kShowTabsId = 139,
        kSampleId = 140,
    };

    DisplayOptionDialog(QWidget* parent, OptionClass& options, Desktop& desktop,
                        std::string helpFile, int& helpState);

    // What the sample shows. `status` indexes like LineColour: 0 unmatched to 3 comment.
    Colour WorkingColour(int status) const { return colour_[status].colour; }
    // Empty: the window's built-in font.
    const std::optional<FontDesc>& WorkingFilesFont() const { return filesFont_.font; }
    const std::optional<FontDesc>& WorkingTextFont() const { return textFont_.font; }

    // The system colours the sample paints its background, rule and summary text in.
    Colour SystemWindowColour() const;
    Colour SystemWindowTextColour() const;
    ViewCtl* Sample() const { return sample_; }

protected:
    void TransferToControls() override;
    void TransferFromControls() override;

private:
    // A line colour as the colour chooser takes it: it starts from `colour`.
    struct ColourForm {
        Colour colour = 0;
        bool changed = false;
    };
    // What the font chooser is opened with: it starts from `logFont` only when the record had a
    // font of that kind; a choice made in the chooser is written back here.
    struct FontForm {
        FontDesc logFont;
        bool startFromLogFont = false;
    };
    // The font the sample shows and OK stores: none, the record's own, or one the dialog made.
    struct WorkingFont {
        std::optional<FontDesc> font;
        bool isRecords = false;
        bool changed = false;
    };

    void BuildControls();
    // A font the record holds: the chooser starts from it and the sample shows it.
    static void StartFrom(const std::optional<FontDesc>& stored, FontForm& form,
                          WorkingFont& working);
    void CmColour(int status);
    void CmFont(FontForm& form, WorkingFont& working);
    void CmDefaultColours();
    void CmDefaultFonts();
    void RepaintSample();

    OptionClass& options_;
    ViewCtl* sample_ = nullptr;
    std::array<ColourForm, 4> colour_{};  // indexed like LineColour
    std::array<Colour, 16> custom_{};     // the custom colours every chooser here offers and edits
    // On: the working Matches colour is the system window-text colour of Default Colours.
    bool matchesFollowsSystem_ = false;
    FontForm filesForm_;
    FontForm textForm_;
    WorkingFont filesFont_;
    WorkingFont textFont_;
    bool defaultFonts_ = false;
};

}  // namespace quelt
