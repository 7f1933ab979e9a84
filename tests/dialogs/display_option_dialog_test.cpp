/*
 * Drives the display option dialog against a scripted desktop and compares the whole record
 * afterwards, so that a missing change and an unwanted one both fail. A table row prepares the
 * record, queues the answers of the choosers, acts on the open dialog and turns a copy of the
 * prepared record into the expected one. The answers must be queued before the dialog acts, and
 * the copy must be taken before the dialog opens, because OK writes into the record it was given.
 * Further slots paint the sample into a recorder or a picture and check help, layout and tab
 * order.
 */
#include <functional>
#include <stdexcept>
#include <vector>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "dialog_fixture.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/display_option_dialog.h"
#include "dialogs/view_control.h"
#include "tests/support/recording_device_context.h"

using namespace quelt;
using namespace quelt::test;

namespace {

using Dialog = DisplayOptionDialog;

// The system colours and the picked one differ from each other, so a comparison tells which source
// a stored colour came from.
const Colour kSystemText = MakeColour(5, 6, 7);
const Colour kSystemWindow = MakeColour(250, 251, 252);
const Colour kPicked = MakeColour(11, 22, 33);
const FontDesc kSerif{"DejaVu Serif", -17};
// Differs from kSerif in more than face and height, so that the later fields of a font must also
// survive the way from the chooser to the record.
const FontDesc kSans{"DejaVu Sans", -13, 0, 0, 0, 700, true};
// A face that is expected to fail to load; the row using it also queues the message box that the
// failure brings up.
const FontDesc kMissingFace{"No Such Face Anywhere", -12};

// Outcome of a run whose dialog is still visible after the actions. The rows below expect kIdOk or
// kIdCancel, so a dialog that fails to close fails the result comparison.
enum { kStillOpen = 0 };

// One case of the behaviour table. Both prepare and expect edit a record: prepare works on the
// live one, expect on a copy taken after prepare. So expect lists just what the dialog itself has
// to change, and a value set in prepare must not be repeated there unless the dialog alters it
// again.
struct Row {
    QString name;
    std::function<void(OptionClass&)> prepare;       // the record before the dialog opens
    std::function<void(ScriptedDesktop&)> answers;   // what the choosers and boxes answer
    std::function<void(DialogHands&, Dialog&)> act;  // ends with the way it is closed
    int result = kIdOk;
    std::function<void(OptionClass&)> expect;  // the changes the record must show
    // Further checks on what the desktop was asked, after the run.
    std::function<void(const ScriptedDesktop&)> asked = [](const ScriptedDesktop&) {};
};

// Used both as prepare and as expect. As expect it claims that the record leaves the dialog
// exactly as it went in.
void Nothing(OptionClass&) {}
void NoAnswers(ScriptedDesktop&) {}

// Builds an act that clicks the controls in the order given. The last id has to close the dialog
// (1 is OK, 2 is Cancel), since behaviour() reads the outcome right after. The lambda keeps its
// own copy of the list, because the parameter is gone by the time the row runs.
std::function<void(DialogHands&, Dialog&)> Clicks(std::vector<int> ids) {
    return [ids](DialogHands& hands, Dialog&) {
        for (int id : ids) {
            hands.Click(id);
        }
    };
}

// Returns the font that each font chooser was opened with, in the order of the calls. Calls of
// other kinds are skipped, so index 1 is the second font chooser even if a message box came
// between. An empty entry means that the chooser was given no font to start from.
std::vector<std::optional<FontDesc>> FontsAsked(const ScriptedDesktop& desktop) {
    std::vector<std::optional<FontDesc>> fonts;
    for (const auto& call : desktop.Calls()) {
        if (call.kind == ScriptedDesktop::Kind::ChooseFont) {
            fonts.push_back(call.font);
        }
    }
    return fonts;
}

// Builds the table anew at each call. Both behaviour_data() and behaviour() call it and share just
// a row's index, so the order must not vary between calls. The two loops at the end append one row
// per colour button and one per check box.
std::vector<Row> Rows() {
    std::vector<Row> rows = {
        {"OK untouched stores the same and clears both font marks",
         [](OptionClass& o) {
             // Sets both marks so that OK has something to clear. Other rows that end with OK and
             // touch no font expect the marks unchanged, which holds only while UnusualRecord()
             // has them at 0.
             o.FilesFontChanged = 1;
             o.TextFontChanged = 1;
         },
         NoAnswers, Clicks({1}), kIdOk,
         [](OptionClass& o) {
             o.FilesFontChanged = 0;
             o.TextFontChanged = 0;
         }},
        {"Enter is OK", Nothing, NoAnswers,
         [](DialogHands& h, Dialog&) {
             // One edit before the key: the stored change shows that Return went through OK and
             // did not merely close the dialog. The click must end at 0, so the row relies on
             // UnusualRecord() having ShowTabs on.
             h.Click(Dialog::kShowTabsId);
             h.Key(Qt::Key_Return);
         },
         kIdOk, [](OptionClass& o) { o.ShowTabs = 0; }},
        {"Cancel after every kind of edit changes nothing", Nothing,
         [](ScriptedDesktop& d) {
             // Queued in the order of the clicks: the colour button comes before the font button.
             // The check boxes and Default Fonts open no window and need no answer.
             d.ExpectChooseColour(kPicked);
             d.ExpectChooseFont(kSerif);
         },
         Clicks({Dialog::kHideCommentsId, Dialog::kShortSummaryId, Dialog::kUnmatchedColourId,
                 Dialog::kFilesFontId, Dialog::kDefaultFontsId, 2}),
         kIdCancel, Nothing},
        {"Escape after Default Colours leaves the colours", Nothing, NoAnswers,
         [](DialogHands& h, Dialog&) {
             // The button changes the working colours at once, as a later row sees from the colour
             // its chooser starts with. Here they must stay out of the record.
             h.Click(Dialog::kDefaultColoursId);
             h.Key(Qt::Key_Escape);
         },
         kIdCancel, Nothing},
        {"a cancelled colour chooser changes nothing", Nothing,
         [](ScriptedDesktop& d) { d.ExpectChooseColour(std::nullopt); },
         [](DialogHands& h, Dialog& dialog) {
             // Compares the working colour while the dialog is still open, which the record alone
             // could not show. Index 3 is the comment line, the last entry of LineColour.
             const Colour before = dialog.WorkingColour(3);
             h.Click(Dialog::kCommentsColourId);
             QCOMPARE(dialog.WorkingColour(3), before);
             h.Ok();
         },
         kIdOk, Nothing},
        {"Default Colours then OK stores the built-in colours, Matches following the system",
         Nothing, NoAnswers, Clicks({Dialog::kDefaultColoursId, 1}), kIdOk,
         [](OptionClass& o) {
             // LineColour holds unmatched, matching, differing and comment lines in that order.
             // Entry 1 takes the desktop's text colour, and the flag notes that it follows the
             // system.
             o.LineColour = {kUnmatchedColour, kSystemText, kDiffersColour, kCommentColour};
             o.MatchesFollowsSystem = 1;
         }},
        {"a Matching colour picked after Default Colours is the user's own", Nothing,
         [](ScriptedDesktop& d) { d.ExpectChooseColour(kPicked); },
         Clicks({Dialog::kDefaultColoursId, Dialog::kMatchingColourId, 1}), kIdOk,
         [](OptionClass& o) {
             // The pick replaces entry 1 alone; the other three keep the built-in colours. Picking
             // this colour by hand also ends the following of the system that Default Colours had
             // just turned on.
             o.LineColour = {kUnmatchedColour, kPicked, kDiffersColour, kCommentColour};
             o.MatchesFollowsSystem = 0;
         },
         [](const ScriptedDesktop& d) {
             // The chooser starts from the working colour, here the system's.
             QCOMPARE(d.Calls().front().colour, kSystemText);
         }},
        {"Default Colours after a picked Matching colour follows the system again",
         [](OptionClass& o) { o.MatchesFollowsSystem = 0; },
         [](ScriptedDesktop& d) { d.ExpectChooseColour(kPicked); },
         Clicks({Dialog::kMatchingColourId, Dialog::kDefaultColoursId, 1}), kIdOk,
         [](OptionClass& o) {
             // The earlier pick leaves no trace: entry 1 is the system's colour again, and the
             // flag that prepare set to 0 ends at 1.
             o.LineColour = {kUnmatchedColour, kSystemText, kDiffersColour, kCommentColour};
             o.MatchesFollowsSystem = 1;
         }},
        {"a colour of another line leaves Matches following the system",
         [](OptionClass& o) { o.MatchesFollowsSystem = 1; },
         [](ScriptedDesktop& d) { d.ExpectChooseColour(kPicked); },
         Clicks({Dialog::kNonMatchingColourId, 1}), kIdOk,
         [](OptionClass& o) { o.LineColour[2] = kPicked; }},
        {"custom colours defined in a cancelled chooser are stored by OK", Nothing,
         [](ScriptedDesktop& d) {
             // The last of the sixteen entries differs from the rest, so a copy that stops one
             // short or repeats a single value is noticed.
             std::array<Colour, 16> custom{};
             custom.fill(MakeColour(1, 1, 1));
             custom[15] = MakeColour(9, 9, 9);
             // The chooser returns no colour and yet a changed palette. The dialog has to keep the
             // palette although it ignores the pick.
             d.ExpectChooseColour(std::nullopt, custom);
         },
         Clicks({Dialog::kUnmatchedColourId, 1}), kIdOk,
         [](OptionClass& o) {
             o.Custcol.fill(MakeColour(1, 1, 1));
             o.Custcol[15] = MakeColour(9, 9, 9);
         }},
        {"custom colours defined in a chooser are lost with Cancel", Nothing,
         [](ScriptedDesktop& d) {
             std::array<Colour, 16> custom{};
             // Both the pick and the palette would reach the record with OK; Cancel has to drop
             // the two together.
             d.ExpectChooseColour(kPicked, custom);
         },
         Clicks({Dialog::kUnmatchedColourId, 2}), kIdCancel, Nothing},
        {"a file-window font chosen is stored and marked", Nothing,
         [](ScriptedDesktop& d) { d.ExpectChooseFont(kSerif); }, Clicks({Dialog::kFilesFontId, 1}),
         kIdOk,
         [](OptionClass& o) {
             o.FilesFont = kSerif;
             o.FilesFontChanged = 1;
         },
         [](const ScriptedDesktop& d) {
             // The chooser starts from the record's font.
             QVERIFY(FontsAsked(d).at(0) == FontDesc({"DejaVu Sans Mono", -14}));
         }},
        {"a font chosen twice keeps the second", Nothing,
         [](ScriptedDesktop& d) {
             // Two answers for two clicks on the same button, used up in this order.
             d.ExpectChooseFont(kSerif);
             d.ExpectChooseFont(kSans);
         },
         Clicks({Dialog::kTextFontId, Dialog::kTextFontId, 1}), kIdOk,
         [](OptionClass& o) {
             o.TextFont = kSans;
             o.TextFontChanged = 1;
         },
         [](const ScriptedDesktop& d) {
             const auto fonts = FontsAsked(d);
             QCOMPARE(int(fonts.size()), 2);
             // The first chooser opens with the record's text font and the second with the answer
             // to the first, so the working choice is fed back before OK.
             QVERIFY(fonts[0] == FontDesc({"DejaVu Serif", -12}));
             QVERIFY(fonts[1] == kSerif);  // the chooser keeps the choice it made
         }},
        {"without a record font each chooser starts from the default font",
         [](OptionClass& o) { o.FilesFont.reset(); },
         [](ScriptedDesktop& d) {
             d.ExpectChooseFont(kSerif);
             d.ExpectChooseFont(kSans);
         },
         Clicks({Dialog::kFilesFontId, Dialog::kFilesFontId, 1}), kIdOk,
         [](OptionClass& o) {
             o.FilesFont = kSans;
             o.FilesFontChanged = 1;
         },
         [](const ScriptedDesktop& d) {
             const auto fonts = FontsAsked(d);
             QCOMPARE(int(fonts.size()), 2);
             // In contrast to the row before, the first choice does not seed the second chooser:
             // when the record has no font, both calls must carry none, although kSerif was chosen
             // in between.
             QVERIFY(!fonts[0] && !fonts[1]);
         }},
        {"Default Fonts wins over a font chosen after it", Nothing,
         [](ScriptedDesktop& d) { d.ExpectChooseFont(kSerif); },
         [](DialogHands& h, Dialog& dialog) {
             // Default Fonts leaves a state behind that a later choice does not cancel. The
             // working text font becomes kSerif and can be seen in the sample, but OK still resets
             // both fonts.
             h.Click(Dialog::kDefaultFontsId);
             QVERIFY(!dialog.WorkingFilesFont() && !dialog.WorkingTextFont());
             h.Click(Dialog::kTextFontId);
             QVERIFY(dialog.WorkingTextFont() == kSerif);  // the sample shows it meanwhile
             h.Ok();
         },
         kIdOk,
         [](OptionClass& o) {
             // The chosen kSerif is not stored. Both fonts end empty and both marks end set,
             // although a font was picked for the text window alone.
             o.FilesFont.reset();
             o.TextFont.reset();
             o.FilesFontChanged = 1;
             o.TextFontChanged = 1;
         }},
        {"Default Fonts then Cancel keeps the fonts", Nothing, NoAnswers,
         Clicks({Dialog::kDefaultFontsId, 2}), kIdCancel, Nothing},
        {"a font that cannot be loaded keeps the previous one but marks the change", Nothing,
         [](ScriptedDesktop& d) {
             // The chooser succeeds and the loading then fails, so the message box has to be
             // queued second.
             d.ExpectChooseFont(kMissingFace);
             d.ExpectMessageBox(MessageAnswer::Ok, kUnableToLoadFont, kApplicationTitle);
         },
         [](DialogHands& h, Dialog& dialog) {
             h.Click(Dialog::kFilesFontId);
             // The rejected face must not become the working font. The record's font stays in
             // place, and OK then stores the same font with the mark set.
             QVERIFY(dialog.WorkingFilesFont() == FontDesc({"DejaVu Sans Mono", -14}));
             h.Ok();
         },
         kIdOk, [](OptionClass& o) { o.FilesFontChanged = 1; },
         [](const ScriptedDesktop& d) {
             // The last call is the message box only as long as OK asks the desktop for nothing
             // more after it.
             QVERIFY(d.Calls().back().style == MessageStyle::OkExclamation);
         }},
        {"a cancelled font chooser changes nothing", Nothing,
         [](ScriptedDesktop& d) { d.ExpectChooseFont(std::nullopt); },
         Clicks({Dialog::kTextFontId, 1}), kIdOk, Nothing},
    };

    // Pairs a button's id with its index in LineColour. The two orders differ: 101 sets entry 3,
    // 102 entry 1, 103 entry 2 and 104 entry 0.
    struct ColourButton {
        int id;
        int status;
    };
    // The first element names its type because the list's type is deduced from it; with bare
    // braces throughout, the loop would not compile. The literal ids also pin the numbers
    // themselves, which rows written with the dialog's constants do not.
    for (const ColourButton b : {ColourButton{101, 3}, {102, 1}, {103, 2}, {104, 0}}) {
        rows.push_back({QStringLiteral("button %1 picks line colour %2").arg(b.id).arg(b.status),
                        [](OptionClass& o) { o.MatchesFollowsSystem = 1; },
                        [](ScriptedDesktop& d) { d.ExpectChooseColour(kPicked); },
                        Clicks({b.id, 1}), kIdOk,
                        [b](OptionClass& o) {
                            o.LineColour[b.status] = kPicked;
                            // Each of these rows starts with the flag on. Button 102 has to clear
                            // it, while the other three must leave it set.
                            if (b.status == 1) {
                                o.MatchesFollowsSystem = 0;
                            }
                        },
                        [b](const ScriptedDesktop& d) {
                            // The record has been written by now, so the starting colour is read
                            // from a fresh UnusualRecord(); prepare changed nothing but the flag.
                            // For button 102 this also shows that the chooser starts from the
                            // recorded colour, not the system's, even while the flag is on.
                            const OptionClass start = UnusualRecord();
                            QCOMPARE(d.Calls().front().colour, start.LineColour[b.status]);
                        }});
    }

    // A pointer to member lets one lambda serve five fields. The lambdas capture the Switch by
    // value, because they run long after the loop variable is gone.
    struct Switch {
        int id;
        Flag OptionClass::*field;
        const char* name;
    };
    // The expected value is the opposite of whatever the record starts with, so these rows hold
    // for either starting state. That the box changes nothing else follows from the comparison of
    // the full record.
    for (const Switch s : {Switch{137, &OptionClass::HideLineNums, "HideLineNums"},
                           {138, &OptionClass::HideComments, "HideComments"},
                           {139, &OptionClass::ShowTabs, "ShowTabs"},
                           {111, &OptionClass::ShortSummary, "ShortSummary"},
                           {112, &OptionClass::ShowDiffersOnly, "ShowDiffersOnly"}}) {
        rows.push_back({QStringLiteral("check box %1 toggles %2 alone").arg(s.id).arg(s.name),
                        Nothing, NoAnswers, Clicks({s.id, 1}), kIdOk,
                        [s](OptionClass& o) { o.*s.field = o.*s.field ? 0 : 1; }});
    }
    return rows;
}

// The fonts for one painting. An empty entry leaves the surface's own font in use.
struct PaintRow {
    const char* name;
    std::optional<FontDesc> files;
    std::optional<FontDesc> text;
};

// Heights are negative and count by their absolute value. In the last row, -21 puts the lines at
// 0, 21, 42 and 63, the rule at 84 and the summary at 84 + 10 = 94; the summary font's own -9 has
// no part in this.
const PaintRow kPaintRows[] = {
    {"no fonts: the surface's font and its height", std::nullopt, std::nullopt},
    {"a file-window font spaces every row by its height", FontDesc{"DejaVu Sans Mono", -15},
     std::nullopt},
    {"a summary font draws the summary text alone", std::nullopt, FontDesc{"DejaVu Serif", -30}},
    {"both fonts", FontDesc{"DejaVu Sans Mono", -21}, FontDesc{"DejaVu Serif", -9}},
};

}  // namespace

// Has no members, so nothing passes from one slot to the next. QtTest runs behaviour() and
// samplePaint() once for each row that the matching _data slot adds.
class DisplayOptionDialogTest : public QObject {
    Q_OBJECT
private slots:
    void behaviour_data();
    void behaviour();
    void samplePaint_data();
    void samplePaint();
    void sampleShowsTheWorkingColours();
    void sampleOutsideTheDialogCannotBeMade();
    void helpShowsContextTwo();
    void layoutInDialogUnits();
    void tabWalksTheLayout();
};

void DisplayOptionDialogTest::behaviour_data() { AddRowsByName(Rows()); }

// Runs one row from the prepared record to the closed dialog, then checks in turn the way it
// closed, the record, the desktop's calls and the desktop's errors.
void DisplayOptionDialogTest::behaviour() {
    QFETCH(int, row);
    const Row r = Rows()[row];

    OptionClass options = UnusualRecord();
    r.prepare(options);
    // Must be copied after prepare and before the dialog exists: the dialog writes into options,
    // and the copy has to contain what prepare set.
    OptionClass expected = options;
    r.expect(expected);

    ScriptedDesktop desktop;
    desktop.SetWindowColours(kSystemText, kSystemWindow);
    // Declared after the desktop, so it is destroyed first and can detach itself while the desktop
    // still exists.
    DesktopErrors errors(desktop);
    r.answers(desktop);
    int helpState = 0;
    Dialog dialog(nullptr, options, desktop, "queltwin.hlp", helpState);
    QVERIFY(ShowAndActivate(dialog));
    DialogHands hands(dialog);
    r.act(hands, dialog);
    // A failed check inside a row's lambda returns from that lambda alone and may leave the dialog
    // open. Stopping here keeps later comparisons from burying the first failure.
    if (QTest::currentTestFailed()) {
        return;
    }

    // Visibility is asked first, because result() also has a value for a dialog that is still open
    // and would pass for a cancelled one.
    const int result = dialog.isVisible()                     ? kStillOpen
                       : dialog.result() == QDialog::Accepted ? kIdOk
                                                              : kIdCancel;
    QCOMPARE(result, r.result);
    QCOMPARE(DumpRecord(options), DumpRecord(expected));
    r.asked(desktop);
    // Has to come before the error list is read, so that what it reports is counted.
    desktop.Verify();
    QCOMPARE(errors.errors, QStringList());
}

void DisplayOptionDialogTest::samplePaint_data() {
    QTest::addColumn<int>("row");
    // AddRowsByName() takes a vector, so the array gets the same indexing loop here.
    for (int i = 0; i < int(std::size(kPaintRows)); ++i) {
        QTest::newRow(kPaintRows[i].name) << i;
    }
}

// Paints into a recorder without showing the dialog, and reads positions, colours, fonts and the
// state left behind from the recorded operations.
void DisplayOptionDialogTest::samplePaint() {
    QFETCH(int, row);
    const PaintRow& r = kPaintRows[row];

    OptionClass options = UnusualRecord();
    options.FilesFont = r.files;
    options.TextFont = r.text;
    ScriptedDesktop desktop;
    desktop.SetWindowColours(kSystemText, kSystemWindow);
    int helpState = 0;
    Dialog dialog(nullptr, options, desktop, "queltwin.hlp", helpState);

    RecordingDeviceContext dc;
    // The left edge is not 0, which separates the rule, starting at area.left, from the texts,
    // which are drawn at x 0.
    const Rect area{3, 0, 170, 180};
    dialog.Sample()->Paint(dc, area);

    // The height of one row. A file font of -15 gives 15, hence texts at 0, 15, 30 and 45, the
    // rule at 60 and the summary at 60 + 7 = 67. Without a file font, the surface's own height
    // counts.
    const int h = r.files ? std::abs(r.files->height) : dc.Metrics().height;
    const auto& records = dc.Records();
    QVERIFY(!records.empty());
    // The state is saved before anything else is done, and a final depth of 0 means that each save
    // was matched by a restore.
    QVERIFY(records.front().op == RecordingDeviceContext::Op::SaveDC);
    QCOMPARE(dc.Depth(), 0);
    // The loop would also pass if nothing were filled at all; this flag rules that out.
    bool filled = false;
    for (const auto& record : records) {
        if (record.op == RecordingDeviceContext::Op::FillRect) {
            QVERIFY(record.rect == area);
            QCOMPARE(record.colour, kSystemWindow);
            filled = true;
        }
    }
    QVERIFY(filled);

    struct Expected {
        const char* text;
        int y;
        Colour colour;
        std::optional<FontDesc> font;
    };
    // The four line kinds take their colours from the record. The summary takes the system's text
    // colour and its own font, half a row below the rule, while its y still depends on the file
    // font's height.
    const Expected texts[] = {
        {"Unmatched", 0, options.LineColour[0], r.files},
        {"Matches", h, options.LineColour[1], r.files},
        {"Differs", 2 * h, options.LineColour[2], r.files},
        {"Comment", 3 * h, options.LineColour[3], r.files},
        {"Summary Text", 4 * h + h / 2, kSystemText, r.text},
    };
    const auto drawn = dc.Texts();
    // Checked first because the loop below reads indexes 0 to 4.
    QCOMPARE(int(drawn.size()), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(drawn[i].text, std::string(texts[i].text));
        QCOMPARE(drawn[i].x, 0);
        QCOMPARE(drawn[i].y, texts[i].y);
        QCOMPARE(drawn[i].state.textColour, texts[i].colour);
        QCOMPARE(drawn[i].state.bkColour, kSystemWindow);
        QVERIFY2(drawn[i].state.font == texts[i].font, texts[i].text);
    }
    const auto lines = dc.Lines();
    QCOMPARE(int(lines.size()), 1);
    QVERIFY(lines[0].from == Point({area.left, 4 * h}));
    QCOMPARE(lines[0].x, area.right);
    QCOMPARE(lines[0].y, 4 * h);
    QVERIFY(lines[0].state.pen == Pen({PenStyle::Solid, 1, kSystemText}));
    QVERIFY(!lines[0].state.font);  // the surface's font is back before the rule
    // The surface must come back with a default pen and no font selected, or the sample would
    // affect whatever is painted next.
    QVERIFY(dc.State().pen == Pen());
    QVERIFY(!dc.State().font);
}

// Counts the pure red pixels of the rendered sample before and after a pick, to show that a
// working colour reaches the screen without OK.
void DisplayOptionDialogTest::sampleShowsTheWorkingColours() {
    OptionClass options = UnusualRecord();
    // A tall font gives strokes with solid pixels inside. Smoothed edges are blended with the
    // background and would not match the exact colour counted below.
    options.FilesFont = FontDesc{"DejaVu Sans Mono", -24, 0, 0, 0, 700};
    ScriptedDesktop desktop;
    DesktopErrors errors(desktop);
    const Colour red = MakeColour(255, 0, 0);
    desktop.ExpectChooseColour(red);
    int helpState = 0;
    Dialog dialog(nullptr, options, desktop, "queltwin.hlp", helpState);
    QVERIFY(ShowAndActivate(dialog));

    const auto redPixels = [&dialog] {
        const QImage image = dialog.Sample()->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
            }
        }
        return count;
    };
    // Nothing may be red beforehand, otherwise the later count would not prove that the pick
    // caused it.
    QCOMPARE(redPixels(), 0);
    DialogHands(dialog).Click(Dialog::kUnmatchedColourId);
    QVERIFY(redPixels() > 20);
    QCOMPARE(errors.errors, QStringList());
}

void DisplayOptionDialogTest::sampleOutsideTheDialogCannotBeMade() {
    QWidget other;
    QString message;
    try {
        // A plain widget is no valid parent, so the constructor throws. If it did not, the message
        // would stay empty and the comparison below would fail as well.
        ViewCtl sample(&other);
    } catch (const std::runtime_error& error) {
        message = QString::fromLatin1(error.what());
    }
    QCOMPARE(message, QStringLiteral("Unable to Create ViewCTL"));
}

void DisplayOptionDialogTest::helpShowsContextTwo() {
    OptionClass options;
    ScriptedDesktop desktop;
    DesktopErrors errors(desktop);
    // The 7 is what the help call gives back, and the dialog has to put it into helpState. It
    // differs from the context number 2, so the two cannot be mixed up unnoticed.
    desktop.ExpectHelp(7);
    int helpState = 0;
    Dialog dialog(nullptr, options, desktop, "queltwin.hlp", helpState);
    QVERIFY(ShowAndActivate(dialog));
    DialogHands(dialog).Click(QvDialog::kHelpId);
    QCOMPARE(helpState, 7);
    QVERIFY(dialog.isVisible());
    QVERIFY(desktop.Calls().at(0).helpCommand == HelpCommand::Context);
    QCOMPARE(desktop.Calls().at(0).helpContext, 2ul);
    QCOMPARE(errors.errors, QStringList());
}

void DisplayOptionDialogTest::layoutInDialogUnits() {
    OptionClass options;
    ScriptedDesktop desktop;
    int helpState = 0;
    Dialog dialog(nullptr, options, desktop, "queltwin.hlp", helpState);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Set display properties"));
    // Units() turns dialog units into pixels, so the test holds no pixel sizes that depend on the
    // font.
    QCOMPARE(dialog.size(), QSize(dialog.Units().x(311), dialog.Units().y(263)));
    // The trailing blanks in some of these texts belong to them, as the comparison is exact.
    const std::vector<std::pair<int, QString>> texts = {{139, "Show tabs "},
                                                        {112, "Display only non-matching lines"},
                                                        {138, "Hide comments "},
                                                        {137, "Hide line numbers in file display"},
                                                        {111, "Do not use filenames in summary "},
                                                        {101, "Comments"},
                                                        {102, "Matching"},
                                                        {103, "Non Matching"},
                                                        {104, "Unmatched"},
                                                        {107, "Default Colours"},
                                                        {105, "File Windows"},
                                                        {106, "Text Window"},
                                                        {110, "Default Fonts"},
                                                        {1, "OK"},
                                                        {2, "Cancel"},
                                                        {998, "Help"}};
    for (const auto& [id, text] : texts) {
        auto* button = Control<QAbstractButton>(dialog, id);
        QVERIFY2(button != nullptr, qPrintable(QString::number(id)));
        QCOMPARE(button->text(), text);
    }
    QCOMPARE(Control<QGroupBox>(dialog, 108)->title(), QStringLiteral("Set Colours"));
    QCOMPARE(Control<QGroupBox>(dialog, 109)->title(), QStringLiteral("Set Fonts"));
    auto* sample = Control<ViewCtl>(dialog, 140);
    QVERIFY(sample != nullptr);
    // Compares the name of the direct base class, so putting another class with its own meta
    // object in between would fail here.
    QCOMPARE(QString::fromLatin1(sample->metaObject()->superClass()->className()),
             QStringLiteral("quelt::QvViewControl"));
    // The sample stands between the two groups, its label above it.
    QVERIFY(Control<QWidget>(dialog, 108)->geometry().right() < sample->x());
    QVERIFY(sample->geometry().right() < Control<QWidget>(dialog, 109)->x());
    // The label is looked up by its text instead of an id; the null check below must precede any
    // use of it.
    QLabel* label = nullptr;
    for (QLabel* l : dialog.findChildren<QLabel*>()) {
        if (l->text() == QStringLiteral("Sample output")) {
            label = l;
        }
    }
    QVERIFY(label != nullptr);
    QVERIFY(label->geometry().bottom() < sample->y());
    // Every text shows whole.
    QCOMPARE(ClippedTexts(dialog), QStringList());
    QVERIFY(Control<QPushButton>(dialog, 1)->isDefault());
}

// The switches top to bottom, the colour buttons, the font buttons, then OK, Cancel and Help;
// the sample takes no focus.
void DisplayOptionDialogTest::tabWalksTheLayout() {
    OptionClass options;
    ScriptedDesktop desktop;
    int helpState = 0;
    Dialog dialog(nullptr, options, desktop, "queltwin.hlp", helpState);
    QVERIFY(ShowAndActivate(dialog));
    QStringList expected;
    for (int id :
         {139, 112, 138, 137, 111, 101, 102, 103, 104, 107, 105, 106, 110, 1, 2, 998, 139}) {
        expected << QString::number(id);
    }
    // The first id stands again at the end, so the walk must come round to its start. The 17
    // entries need 16 steps, hence the size less one.
    QCOMPARE(TabWalk(int(expected.size()) - 1), expected);
}

// Supplies main() with an application object. The moc include after it is needed because a class
// with Q_OBJECT is defined in this source file.
QTEST_MAIN(DisplayOptionDialogTest)
#include "display_option_dialog_test.moc"
