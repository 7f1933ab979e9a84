/*
 * Edits the display settings on working copies that reach the record only through OK; just the two
 * font-changed flags are written earlier, when the dialog opens. TransferToControls copies the
 * line colours, custom colours and fonts out of the record, the chooser handlers change those
 * copies and repaint the sample, and TransferFromControls stores what changed. The check boxes
 * bypass the copies and travel through the base class's transfer block. Controls and block must
 * therefore exist before SetupWindow runs the first transfer.
 */
#include "dialogs/display_option_dialog.h"

#include <utility>

#include <QCheckBox>
#include <QFontDatabase>
#include <QPushButton>

#include "dialogs/dialog_texts.h"
#include "dialogs/view_control.h"
#include "platform/desktop.h"

namespace quelt {

namespace {

// A font can be made from a description only when its face is one this machine has.
std::optional<FontDesc> CreateFont(const FontDesc& desc) {
    // An empty face name counts as missing without asking the font database. Nothing is
    // substituted: the description comes back as given or not at all.
    if (desc.faceName.empty() || !QFontDatabase::hasFamily(QString::fromStdString(desc.faceName))) {
        return std::nullopt;
    }
    return desc;
}

}  // namespace

DisplayOptionDialog::DisplayOptionDialog(QWidget* parent, OptionClass& options, Desktop& desktop,
                                         std::string helpFile, int& helpState)
    : QvDialog(parent, desktop, std::move(helpFile), helpState, kDisplayOptionsHelpContext,
               QStringLiteral("Set display properties"), 311, 263),
      options_(options) {
    BuildControls();
    // Cleared in the record itself, so that after Cancel, which skips TransferFromControls, both
    // flags read false instead of keeping the result of an earlier run.
    options_.TextFontChanged = false;
    options_.FilesFontChanged = false;
    // Called from this constructor, the virtual TransferToControls resolves to the override below;
    // called from the QvDialog constructor it would reach only the base version and leave colours
    // and fonts unloaded.
    SetupWindow();
}

void DisplayOptionDialog::BuildControls() {
    AddGroupBox(-1, QString(), 6, 4, 299, 80);
    // The block runs over the record from HideLineNums to ShowDiffersOnly, in this order.
    struct Switch {
        int id;
        const char* text;
        Flag* field;
        int row;  // where the box stands in the column
    };
    // Listed in record order, while `row` gives the place on screen: HideLineNums comes first in
    // the block but stands at row 3, y = 12 + 14 * 3 = 54.
    const Switch switches[] = {
        {kHideLineNumsId, "Hide line numbers in file display", &options_.HideLineNums, 3},
        {kHideCommentsId, "Hide comments ", &options_.HideComments, 2},
        {kShowTabsId, "Show tabs ", &options_.ShowTabs, 0},
        {kShortSummaryId, "Do not use filenames in summary ", &options_.ShortSummary, 4},
        {kShowDiffersOnlyId, "Display only non-matching lines", &options_.ShowDiffersOnly, 1},
    };
    std::array<QCheckBox*, 5> boxes{};
    // Created top to bottom, so that Tab walks the column in the order it is seen.
    for (int row = 0; row < 5; ++row) {
        // Looks up the entry that belongs to this row: row 0 finds Show tabs at i = 2, so boxes[2]
        // is created first. Each row from 0 to 4 must occur exactly once in the table, or a null
        // box would go into the block.
        for (int i = 0; i < 5; ++i) {
            if (switches[i].row == row) {
                boxes[i] = AddCheckBox(switches[i].id, QString::fromLatin1(switches[i].text), 16,
                                       12 + 14 * row, 180, 10);
            }
        }
    }
    for (int i = 0; i < 5; ++i) {
        Block().Add(boxes[i], *switches[i].field);
    }

    AddGroupBox(-1, QString(), 6, 90, 299, 140);
    AddGroupBox(kSetColoursGroupId, QStringLiteral("Set Colours"), 12, 96, 80, 128);
    struct ColourButton {
        int id;
        const char* text;
        int status;
    };
    // `status` is the index into LineColour, not the button's position: Comments is the top button
    // but sets colour 3.
    const ColourButton colourButtons[] = {{kCommentsColourId, "Comments", 3},
                                          {kMatchingColourId, "Matching", 1},
                                          {kNonMatchingColourId, "Non Matching", 2},
                                          {kUnmatchedColourId, "Unmatched", 0}};
    for (int i = 0; i < 4; ++i) {
        QPushButton* button =
            AddButton(colourButtons[i].id, QString::fromLatin1(colourButtons[i].text), 20,
                      110 + 20 * i, 64, 14);
        // Copied into the lambda by value, because the table is a local that is gone by the time a
        // button is clicked.
        const int status = colourButtons[i].status;
        connect(button, &QPushButton::clicked, this, [this, status] { CmColour(status); });
    }
    QPushButton* defaultColours =
        AddButton(kDefaultColoursId, QStringLiteral("Default Colours"), 20, 200, 64, 14);
    connect(defaultColours, &QPushButton::clicked, this, &DisplayOptionDialog::CmDefaultColours);

    AddStatic(-1, QStringLiteral("Sample output"), 100, 98, 110, 8);
    sample_ = new ViewCtl(this);
    sample_->setObjectName(QString::number(kSampleId));
    sample_->setGeometry(Units().rect(100, 108, 110, 116));

    AddGroupBox(kSetFontsGroupId, QStringLiteral("Set Fonts"), 218, 96, 80, 128);
    QPushButton* filesFont =
        AddButton(kFilesFontId, QStringLiteral("File Windows"), 226, 110, 64, 14);
    QPushButton* textFont = AddButton(kTextFontId, QStringLiteral("Text Window"), 226, 130, 64, 14);
    QPushButton* defaultFonts =
        AddButton(kDefaultFontsId, QStringLiteral("Default Fonts"), 226, 200, 64, 14);
    // Form and working font are passed as a pair and must be of the same kind; mixing them would
    // open the chooser on one window's font and store the choice for the other.
    connect(filesFont, &QPushButton::clicked, this, [this] { CmFont(filesForm_, filesFont_); });
    connect(textFont, &QPushButton::clicked, this, [this] { CmFont(textForm_, textFont_); });
    connect(defaultFonts, &QPushButton::clicked, this, &DisplayOptionDialog::CmDefaultFonts);

    AddOkCancelHelp(70, 240, 50, 14, 10);
}

Colour DisplayOptionDialog::SystemWindowColour() const { return GetDesktop().WindowColour(); }

Colour DisplayOptionDialog::SystemWindowTextColour() const {
    return GetDesktop().WindowTextColour();
}

// The `changed` marks and matchesFollowsSystem_ are not loaded here; they keep their initial
// false, which means "nothing to store yet".
void DisplayOptionDialog::TransferToControls() {
    QvDialog::TransferToControls();
    for (int status = 0; status < 4; ++status) {
        colour_[status].colour = options_.LineColour[status];
    }
    custom_ = options_.Custcol;
    StartFrom(options_.FilesFont, filesForm_, filesFont_);
    StartFrom(options_.TextFont, textForm_, textFont_);
}

void DisplayOptionDialog::StartFrom(const std::optional<FontDesc>& stored, FontForm& form,
                                    WorkingFont& working) {
    // Without a stored font the working font stays empty, which shows the built-in font, and the
    // chooser opens with no starting font.
    if (!stored) {
        return;
    }
    form.logFont = *stored;
    form.startFromLogFont = true;
    working.font = stored;
    // Marks the font as the record's own, so that OK does not write it back as a new one.
    working.isRecords = true;
}

void DisplayOptionDialog::TransferFromControls() {
    QvDialog::TransferFromControls();
    options_.FilesFontChanged = filesFont_.changed;
    options_.TextFontChanged = textFont_.changed;
    for (int status = 0; status < 4; ++status) {
        if (!colour_[status].changed) {
            continue;
        }
        options_.LineColour[status] = colour_[status].colour;
        // Only the Matching colour can follow the system. After Default Colours the flag is stored
        // as true, after a chosen colour as false; if Matching was not touched, the record's flag
        // stays as it was.
        if (status == 1) {
            options_.MatchesFollowsSystem = matchesFollowsSystem_;
        }
    }
    // Stored without a `changed` test, so custom colours edited in a chooser are kept on OK even
    // if no line colour was picked.
    options_.Custcol = custom_;
    // Needs a font picked in the chooser and successfully made: isRecords rules out the one loaded
    // from the record, and an empty font means Default Fonts was pressed last.
    if (filesFont_.changed && filesFont_.font && !filesFont_.isRecords) {
        options_.FilesFont = filesFont_.font;
    }
    if (textFont_.changed && textFont_.font && !textFont_.isRecords) {
        options_.TextFont = textFont_.font;
    }
    // Last, so that Default Fonts wins over a font chosen after it.
    if (defaultFonts_) {
        options_.TextFont.reset();
        options_.FilesFont.reset();
        options_.TextFontChanged = true;
        options_.FilesFontChanged = true;
    }
}

void DisplayOptionDialog::CmColour(int status) {
    const std::optional<Colour> chosen = GetDesktop().ChooseColour(colour_[status].colour, custom_);
    // A cancelled chooser leaves colour and marks alone, so OK will not store this line colour on
    // its account.
    if (!chosen) {
        return;
    }
    colour_[status].colour = *chosen;
    colour_[status].changed = true;
    if (status == 1) {
        matchesFollowsSystem_ = false;  // a colour of the user's own is stored from now on
    }
    RepaintSample();
}

void DisplayOptionDialog::CmFont(FontForm& form, WorkingFont& working) {
    const std::optional<FontDesc> chosen = GetDesktop().ChooseFont(
        form.startFromLogFont ? std::optional<FontDesc>(form.logFont) : std::nullopt);
    if (chosen) {
        form.logFont = *chosen;
        working.changed = true;
        // If the face is not installed, working.font is left alone and the sample goes on showing
        // the font it had.
        if (std::optional<FontDesc> font = CreateFont(*chosen)) {
            working.font = std::move(font);
            working.isRecords = false;
        } else {
            GetDesktop().MessageBox(kUnableToLoadFont, kApplicationTitle,
                                    MessageStyle::OkExclamation);
        }
    }
    RepaintSample();
}

void DisplayOptionDialog::CmDefaultColours() {
    const std::array<Colour, 4> defaults = DefaultLineColours(GetDesktop().WindowTextColour());
    for (int status = 0; status < 4; ++status) {
        colour_[status].colour = defaults[status];
        // All four are marked, so OK stores the defaults whatever was chosen before.
        colour_[status].changed = true;
    }
    matchesFollowsSystem_ = true;
    RepaintSample();
}

void DisplayOptionDialog::CmDefaultFonts() {
    // Nothing in the dialog sets this back to false, so OK resets both stored fonts. The forms are
    // left alone, and a chooser opened later still starts from the record's font.
    defaultFonts_ = true;
    filesFont_.font.reset();
    filesFont_.isRecords = false;
    textFont_.font.reset();
    textFont_.isRecords = false;
    RepaintSample();
}

// repaint() draws at once, where update() would wait for the event loop.
void DisplayOptionDialog::RepaintSample() { sample_->repaint(); }

}  // namespace quelt
