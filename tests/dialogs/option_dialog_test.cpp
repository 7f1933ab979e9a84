#include <cstdlib>
#include <functional>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "dialog_fixture.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/option_dialog.h"

using namespace quelt;
using namespace quelt::test;

namespace {

// The column message comes from the shared text, while the two range messages are spelled out
// here, so a change to their wording or limits makes rows fail.
const QString kColumns = QString::fromLatin1(kColumnOrderMessage);
const QString kRange0To255 = QStringLiteral("Value is not in the range 0 to 255.");
const QString kRange0To25 = QStringLiteral("Value is not in the range 0 to 25.");

// Has to differ from kIdOk and kIdCancel, because behaviour() folds all three outcomes into one
// int.
enum { kStillOpen = 0 };

// The rows fill this struct by position, so reordering the fields or adding one in the middle
// shifts the values in every row.
struct Row {
    QString name;
    std::function<void(OptionClass&)> prepare;             // the record before the dialog opens
    std::function<void(DialogHands&, OptionDialog&)> act;  // ends with the way it is closed
    // An empty list is a check too: the row then fails if a message box appears.
    QStringList messages;                                  // message boxes, in order
    int result = kIdOk;                                    // kIdOk, kIdCancel or kStillOpen
    // Zero skips the focus check. The rows refused with the column message use zero, so they leave
    // open where the focus lands.
    int focusId = 0;                           // after a refused OK: the edit with the focus
    // Applied to a copy of the record taken after prepare, so it names only the differences that
    // the dialog has to make.
    std::function<void(OptionClass&)> expect;  // the changes the record must show
};

// Serves both as a prepare step that keeps the starting record and as an expectation that the
// record comes out unchanged.
void Nothing(OptionClass&) {}

// With the columns restricted, the start and end typed, then OK.
std::function<void(DialogHands&, OptionDialog&)> Columns(bool restricted, QString start,
                                                         QString end) {
    // Captures by copy, because the row keeps this function long after the parameters are gone.
    // With the restriction on, the order check runs before the range check: 300 and 20 break both
    // rules, yet only the column message may appear. A start of 99999 wraps to a negative number,
    // so it counts as lying before 10 and is caught by the range check instead.
    return [=](DialogHands& hands, OptionDialog& dialog) {
        // Sets a definite state instead of clicking, so the result doesn't depend on whether the
        // starting record had the restriction on.
        Control<QCheckBox>(dialog, OptionDialog::kRestrictColumnsId)->setChecked(restricted);
        hands.Type(OptionDialog::kStartColumnId, start);
        hands.Type(OptionDialog::kEndColumnId, end);
        hands.Ok();
    };
}

// For rows where a single edit matters. The rest of the starting record has to pass the dialog's
// checks by itself, or OK would be refused for another reason.
std::function<void(DialogHands&, OptionDialog&)> TypeThenOk(int id, QString text) {
    return [=](DialogHands& hands, OptionDialog&) {
        hands.Type(id, text);
        hands.Ok();
    };
}

// Called once to register the rows and again for each row that runs. The row is then found by its
// index, so each call has to build the same rows in the same order.
std::vector<Row> Rows() {
    std::vector<Row> rows = {
        {"OK untouched changes nothing",
         Nothing,
         [](DialogHands& h, OptionDialog&) { h.Ok(); },
         {},
         kIdOk,
         0,
         Nothing},
        {"OK untouched keeps a user string that is not UTF-8 byte for byte",
         [](OptionClass& o) { o.Value[1] = "\xA7 x\xE9"; },
         [](DialogHands& h, OptionDialog&) { h.Ok(); },
         {},
         kIdOk,
         0,
         Nothing},
        {"a user string that is not UTF-8 and is edited is stored as typed",
         [](OptionClass& o) { o.Value[1] = "\xA7"; },
         [](DialogHands& h, OptionDialog& d) {
             // A lone A7 byte is a continuation byte and so not valid UTF-8. The edit has to show
             // it as the character U+00A7 instead of a replacement mark.
             QCOMPARE(Control<QLineEdit>(d, OptionDialog::kValueFirstId + 1)->text(),
                      QString(QChar(0xA7)));
             // The record is expected to hold "#" alone, so typing has to replace the text shown,
             // not add to it.
             h.Type(OptionDialog::kValueFirstId + 1, "#");
             h.Ok();
         },
         {},
         kIdOk,
         0,
         [](OptionClass& o) { o.Value[1] = "#"; }},
        {"Enter anywhere is OK",
         Nothing,
         [](DialogHands& h, OptionDialog& d) {
             Control<QCheckBox>(d, OptionDialog::kCommentsId)->setChecked(true);
             h.Type(OptionDialog::kLookAheadId, "12");
             // Return is pressed without moving to the OK button first, so the dialog itself has
             // to treat it as OK and store both edits.
             h.Key(Qt::Key_Return);
         },
         {},
         kIdOk,
         0,
         [](OptionClass& o) {
             o.Comments = 1;
             o.LookAhead = 12;
         }},
        {"Cancel after edits changes nothing",
         Nothing,
         [](DialogHands& h, OptionDialog& d) {
             // Touches check boxes, a user string and numbers, so a control of any of these kinds
             // that wrote straight into the record would show up after Cancel.
             Control<QCheckBox>(d, OptionDialog::kIgnoreBlankLinesId)->setChecked(false);
             Control<QCheckBox>(d, OptionDialog::kSpecificFirstId + 1)->setChecked(true);
             h.Type(OptionDialog::kValueFirstId + 1, "changed");
             h.Type(OptionDialog::kStartColumnId, "7");
             h.Type(OptionDialog::kLookAheadId, "900");
             h.Cancel();
         },
         {},
         kIdCancel,
         0,
         Nothing},
        {"Escape after edits changes nothing",
         Nothing,
         [](DialogHands& h, OptionDialog& d) {
             Control<QCheckBox>(d, OptionDialog::kExpandTabsId)->setChecked(true);
             h.Type(OptionDialog::kTabSizeId, "3");
             h.Key(Qt::Key_Escape);
         },
         {},
         kIdCancel,
         0,
         Nothing},
        {"unrestricted columns 200 and 100 are stored as they are",
         Nothing,
         Columns(false, "200", "100"),
         {},
         kIdOk,
         0,
         [](OptionClass& o) {
             // 200 before 100 would be refused with the restriction on. Unrestricted, only the
             // range 0 to 255 counts, and both values lie within it.
             o.RestrictColumns = 0;
             o.StartColumn = 200;
             o.EndColumn = 100;
         }},
        {"restricted columns 40 and 40 give the column message",
         Nothing,
         Columns(true, "40", "40"),
         {kColumns},
         kStillOpen,
         0,
         Nothing},
        {"restricted columns 40 and 41 pass",
         Nothing,
         Columns(true, "40", "41"),
         {},
         kIdOk,
         0,
         [](OptionClass& o) {
             // The start has to be strictly less than the end, so 41 is the smallest end that
             // passes with 40. RestrictColumns isn't listed because the starting record already
             // has it set.
             o.StartColumn = 40;
             o.EndColumn = 41;
         }},
        {"start 300 before end 20 gives the column message before the range check",
         Nothing,
         Columns(true, "300", "20"),
         {kColumns},
         kStillOpen,
         0,
         Nothing},
        {"end 300 gives the range message with 0 and 255 and takes the focus",
         Nothing,
         Columns(true, "10", "300"),
         {kRange0To255},
         kStillOpen,
         OptionDialog::kEndColumnId,
         Nothing},
        {"the range is checked with the columns unrestricted too, start first",
         Nothing,
         Columns(false, "256", "999"),
         {kRange0To255},
         kStillOpen,
         OptionDialog::kStartColumnId,
         Nothing},
        {"start 99999 is negative for the column check, then out of range",
         Nothing,
         Columns(true, "99999", "10"),
         {kRange0To255},
         kStillOpen,
         OptionDialog::kStartColumnId,
         Nothing},
        {"tab size 25 passes and is stored",
         Nothing,
         TypeThenOk(OptionDialog::kTabSizeId, "25"),
         {},
         kIdOk,
         0,
         [](OptionClass& o) { o.TabSize = 25; }},
        {"tab size 26 gives the range message with 0 and 25",
         Nothing,
         TypeThenOk(OptionDialog::kTabSizeId, "26"),
         {kRange0To25},
         kStillOpen,
         OptionDialog::kTabSizeId,
         Nothing},
        {"a plus sign passes the check and reads as the number after it",
         Nothing,
         TypeThenOk(OptionDialog::kTabSizeId, "+6"),
         {},
         kIdOk,
         0,
         [](OptionClass& o) { o.TabSize = 6; }},
        {"empty start, end and tab size pass and store 0",
         Nothing,
         [](DialogHands& h, OptionDialog& d) {
             // Empty edits read as 0. With the restriction on, 0 and 0 would be refused just like
             // 40 and 40, so the box has to be cleared first.
             Control<QCheckBox>(d, OptionDialog::kRestrictColumnsId)->setChecked(false);
             h.Type(OptionDialog::kStartColumnId, "");
             h.Type(OptionDialog::kEndColumnId, "");
             h.Type(OptionDialog::kTabSizeId, "");
             h.Ok();
         },
         {},
         kIdOk,
         0,
         [](OptionClass& o) {
             o.RestrictColumns = 0;
             o.StartColumn = 0;
             o.EndColumn = 0;
             o.TabSize = 0;
         }},
        {"look-ahead abc stores 0",
         Nothing,
         TypeThenOk(OptionDialog::kLookAheadId, "abc"),
         {},
         kIdOk,
         0,
         [](OptionClass& o) { o.LookAhead = 0; }},
        {"look-ahead -5 stores -5",
         Nothing,
         TypeThenOk(OptionDialog::kLookAheadId, "-5"),
         {},
         kIdOk,
         0,
         [](OptionClass& o) { o.LookAhead = -5; }},
        {"look-ahead 99999 keeps its low 16 bits",
         Nothing,
         TypeThenOk(OptionDialog::kLookAheadId, "99999"),
         {},
         kIdOk,
         0,
         [](OptionClass& o) { o.LookAhead = -31073; }},
        {"a stored look-ahead of six characters shows whole and OK keeps it",
         [](OptionClass& o) { o.LookAhead = -31073; },
         [](DialogHands& h, OptionDialog&) {
             // This is what typing 99999 stores: 99999 - 2 * 65536 = -31073. QLineEdit also cuts
             // text set from code at its maximum length, so a fixed limit of five would show
             // -3107, and an untouched OK could then damage the record.
             QCOMPARE(h.Text(OptionDialog::kLookAheadId), QStringLiteral("-31073"));
             h.Ok();
         },
         {},
         kIdOk,
         0,
         Nothing},
        {"the lowest look-ahead shows whole and OK keeps it",
         [](OptionClass& o) { o.LookAhead = -32768; },
         [](DialogHands& h, OptionDialog&) {
             // The lower end of a signed 16-bit number, and like the row before it one character
             // longer than a user can type.
             QCOMPARE(h.Text(OptionDialog::kLookAheadId), QStringLiteral("-32768"));
             h.Ok();
         },
         {},
         kIdOk,
         0,
         Nothing},
        {"look-ahead takes five characters only",
         Nothing,
         TypeThenOk(OptionDialog::kLookAheadId, "1234567"),
         {},
         kIdOk,
         0,
         [](OptionClass& o) { o.LookAhead = 12345; }},
        {"letters and signs typed into the number edits are refused",
         Nothing,
         [](DialogHands& h, OptionDialog&) {
             // Refused characters are dropped one by one while the digits around them stay: "1a-2"
             // leaves 12, and "x9 9" loses the space as well and leaves 99. The results also
             // satisfy the column order, so OK goes through.
             h.Type(OptionDialog::kStartColumnId, "1a-2");
             h.Type(OptionDialog::kEndColumnId, "x9 9");
             h.Type(OptionDialog::kTabSizeId, "b7");
             QCOMPARE(h.Text(OptionDialog::kStartColumnId), QStringLiteral("12"));
             QCOMPARE(h.Text(OptionDialog::kEndColumnId), QStringLiteral("99"));
             QCOMPARE(h.Text(OptionDialog::kTabSizeId), QStringLiteral("7"));
             h.Ok();
         },
         {},
         kIdOk,
         0,
         [](OptionClass& o) {
             o.StartColumn = 12;
             o.EndColumn = 99;
             o.TabSize = 7;
         }},
        {"a minus sign set into a column edit fails the range check",
         Nothing,
         [](DialogHands& h, OptionDialog& d) {
             // With the restriction on, an end of -1 would fail the order check first and bring up
             // the column message instead of the range message.
             Control<QCheckBox>(d, OptionDialog::kRestrictColumnsId)->setChecked(false);
             // Set from code because a typed minus sign is refused by this edit. It proves that
             // the range check on OK also covers the lower bound and doesn't rely on the key
             // filter.
             Control<QLineEdit>(d, OptionDialog::kEndColumnId)->setText("-1");
             h.Ok();
         },
         {kRange0To255},
         kStillOpen,
         OptionDialog::kEndColumnId,
         Nothing},
        {"the tab size edit holds two characters",
         Nothing,
         TypeThenOk(OptionDialog::kTabSizeId, "123"),
         {},
         kIdOk,
         0,
         [](OptionClass& o) { o.TabSize = 12; }},
        {"an empty active user string is stored as it is",
         Nothing,
         [](DialogHands& h, OptionDialog& d) {
             // An active user string with no text is accepted: no message appears, and both the
             // flag and the empty string reach the record.
             Control<QCheckBox>(d, OptionDialog::kUseFirstId + 2)->setChecked(true);
             h.Type(OptionDialog::kValueFirstId + 2, "");
             h.Ok();
         },
         {},
         kIdOk,
         0,
         [](OptionClass& o) {
             o.Use[2] = 1;
             o.Value[2] = "";
         }},
        {"a user string keeps 199 characters",
         Nothing,
         TypeThenOk(OptionDialog::kValueFirstId + 5, QString(205, QLatin1Char('z'))),
         {},
         kIdOk,
         0,
         [](OptionClass& o) { o.Value[5] = std::string(199, 'z'); }},
        {"a second OK after mending the text passes",
         Nothing,
         [](DialogHands& h, OptionDialog&) {
             // 30 is above 25, so the first OK brings up the one expected message and leaves the
             // dialog open. The second OK has to check the new text afresh and close it.
             h.Type(OptionDialog::kTabSizeId, "30");
             h.Ok();
             h.Type(OptionDialog::kTabSizeId, "3");
             h.Ok();
         },
         {kRange0To25},
         kIdOk,
         0,
         [](OptionClass& o) { o.TabSize = 3; }},
        {"the counted user strings are left for the command to bring in line",
         Nothing,
         TypeThenOk(OptionDialog::kValueFirstId, "REM2"),
         {},
         kIdOk,
         0,
         [](OptionClass& o) { o.Value[0] = "REM2"; }},
    };

    // Each check box is bound to its own field and to nothing else.
    struct Binding {
        int id;
        const char* field;
        // Returns a reference, so the same function serves to read the flag and to flip it in the
        // expected record.
        std::function<Flag&(OptionClass&)> of;
    };
    // The boxes with a field of their own are listed by hand; the loops below add those that
    // belong to arrays.
    std::vector<Binding> bindings = {
        {OptionDialog::kRestrictColumnsId, "RestrictColumns",
         [](OptionClass& o) -> Flag& { return o.RestrictColumns; }},
        {OptionDialog::kCommentsId, "Comments", [](OptionClass& o) -> Flag& { return o.Comments; }},
        {OptionDialog::kIgnoreBlankLinesId, "IgnoreBlankLines",
         [](OptionClass& o) -> Flag& { return o.IgnoreBlankLines; }},
        {OptionDialog::kExpandTabsId, "ExpandTabs",
         [](OptionClass& o) -> Flag& { return o.ExpandTabs; }},
    };
    // The index is captured by value because the function is called long after the loop has ended.
    for (int i = 0; i < OptionClass::kSpecificCount; ++i) {
        bindings.push_back({OptionDialog::kSpecificFirstId + i, "Specific",
                            [i](OptionClass& o) -> Flag& { return o.Specific[i]; }});
    }
    // Each user string has three check boxes, whose ids run in parallel from three different
    // starting numbers.
    for (int n = 0; n < OptionClass::kCustomCount; ++n) {
        bindings.push_back({OptionDialog::kUseFirstId + n, "Use",
                            [n](OptionClass& o) -> Flag& { return o.Use[n]; }});
        bindings.push_back({OptionDialog::kCaseignoreFirstId + n, "Caseignore",
                            [n](OptionClass& o) -> Flag& { return o.Caseignore[n]; }});
        bindings.push_back({OptionDialog::kLeadingSubstringFirstId + n, "LeadingSubstring",
                            [n](OptionClass& o) -> Flag& { return o.LeadingSubstring[n]; }});
    }
    for (const Binding& b : bindings) {
        // The id is part of the name because all flags of one array share a field name, and the
        // rows would otherwise be hard to tell apart.
        rows.push_back({QStringLiteral("check box %1 toggles %2 alone").arg(b.id).arg(b.field),
                        Nothing,
                        [b](DialogHands& h, OptionDialog&) {
                            // A click toggles, and the expectation flips the same flag, so the row
                            // works from either starting state. A box wired to a second field as
                            // well would make the record dumps differ. The binding is captured by
                            // copy, since the vector it comes from ends with this function.
                            h.Click(b.id);
                            h.Ok();
                        },
                        {},
                        kIdOk,
                        0,
                        [b](OptionClass& o) { b.of(o) = b.of(o) ? 0 : 1; }});
    }
    for (int n = 0; n < OptionClass::kCustomCount; ++n) {
        // Each edit gets its own text, s0, s1 and so on, so two edits bound to each other's
        // strings can't go unnoticed.
        rows.push_back({QStringLiteral("edit %1 is user string %2").arg(110 + n).arg(n),
                        Nothing,
                        TypeThenOk(OptionDialog::kValueFirstId + n, QStringLiteral("s%1").arg(n)),
                        {},
                        kIdOk,
                        0,
                        [n](OptionClass& o) { o.Value[n] = "s" + std::to_string(n); }});
    }
    return rows;
}

}  // namespace

// Qt Test runs the private slots as tests, in the order they are declared, and pairs behaviour()
// with behaviour_data() by the name suffix.
class OptionDialogTest : public QObject {
    Q_OBJECT
private slots:
    void behaviour_data();
    void behaviour();
    void warningFollowsExpandTabs();
    void helpShowsContextOne();
    void layoutInDialogUnits();
    void executeReturnsTheButton();
    void tabWalksTheLayout();
    void blocksOnlyTheWindowItBelongsTo();
    void focusHandedToItsWindowComesBack();
    void closingGivesTheFocusBackToItsWindow();
};

// Has to supply an int column called row, which behaviour() fetches and uses as an index into a
// fresh table.
void OptionDialogTest::behaviour_data() { AddRowsByName(Rows()); }

// Runs one row. The expected record is worked out before the dialog opens, so nothing the dialog
// does can leak into it.
void OptionDialogTest::behaviour() {
    QFETCH(int, row);
    // A copy, not a reference: the vector returned by Rows() is gone at the end of this statement.
    const Row r = Rows()[row];

    OptionClass options = UnusualRecord();
    r.prepare(options);
    OptionClass expected = options;
    r.expect(expected);

    ScriptedDesktop desktop;
    DesktopErrors errors(desktop);
    // The boxes are queued before the dialog exists, since OK opens them from inside act and needs
    // an answer at once.
    for (const QString& message : r.messages) {
        desktop.ExpectMessageBox(MessageAnswer::Ok, message.toStdString(), kApplicationTitle);
    }
    int helpState = 0;
    // The dialog works on options, desktop and helpState in place, so they are declared before it
    // and outlive it.
    OptionDialog dialog(nullptr, options, desktop, "queltwin.hlp", helpState);
    QVERIFY(ShowAndActivate(dialog));
    DialogHands hands(dialog);
    r.act(hands, dialog);
    // A failed QCOMPARE inside act returns only from that lambda. Without this test the function
    // would carry on and report follow-on errors from a half-finished script.
    if (QTest::currentTestFailed()) {
        return;
    }

    QCOMPARE(MessagesShown(desktop), r.messages);
    for (const ScriptedDesktop::Call& call : desktop.Calls()) {
        QCOMPARE(call.caption, std::string(kApplicationTitle));
        QVERIFY(call.style == MessageStyle::OkExclamation);
    }
    // Visibility is tested first because result() is 0 for a dialog that hasn't been closed, the
    // same value as Rejected; an open dialog would otherwise pass for a cancelled one.
    const int result = dialog.isVisible()                     ? kStillOpen
                       : dialog.result() == QDialog::Accepted ? kIdOk
                                                              : kIdCancel;
    QCOMPARE(result, r.result);
    if (r.focusId != 0) {
        QCOMPARE(FocusName(), QString::number(r.focusId));
    }
    // For the rows that stay open or are cancelled, this shows that nothing was written, not even
    // the fields that were valid.
    QCOMPARE(DumpRecord(options), DumpRecord(expected));
    desktop.Verify();
    QCOMPARE(errors.errors, QStringList());
}

// Runs from both starting states, so it covers the label's first appearance as well as its change
// on each click.
void OptionDialogTest::warningFollowsExpandTabs() {
    for (const Flag start : {Flag(0), Flag(1)}) {
        OptionClass options;
        options.ExpandTabs = start;
        ScriptedDesktop desktop;
        int helpState = 0;
        OptionDialog dialog(nullptr, options, desktop, "queltwin.hlp", helpState);
        QVERIFY(ShowAndActivate(dialog));
        auto* warning = Control<QLabel>(dialog, OptionDialog::kWarningId);
        auto* expand = Control<QCheckBox>(dialog, OptionDialog::kExpandTabsId);
        auto* tabSize = Control<QLineEdit>(dialog, OptionDialog::kTabSizeId);
        QCOMPARE(warning->text(), QStringLiteral("Warning: Slows down match"));
        // isVisible() is true only when the parents are visible too, so this needs the dialog
        // shown first.
        QCOMPARE(warning->isVisible(), start != 0);
        DialogHands hands(dialog);
        hands.Click(OptionDialog::kExpandTabsId);
        QCOMPARE(warning->isVisible(), start == 0);
        QCOMPARE(expand->isChecked(), start == 0);
        // The tab size stays usable whether tabs are expanded or not; only the warning follows the
        // box.
        QVERIFY(tabSize->isEnabled());
        hands.Click(OptionDialog::kExpandTabsId);
        QCOMPARE(warning->isVisible(), start != 0);
        QVERIFY(tabSize->isEnabled());
    }
}

void OptionDialogTest::helpShowsContextOne() {
    OptionClass options;
    // Taken before the dialog opens, to show at the end that asking for help leaves the record
    // alone.
    const QString before = DumpRecord(options);
    ScriptedDesktop desktop;
    DesktopErrors errors(desktop);
    // The argument is the answer the scripted viewer gives, which the dialog passes on: helpState
    // becomes 1 after the first click and 0 after the second.
    desktop.ExpectHelp(1);
    desktop.ExpectHelp(0);
    int helpState = 0;
    OptionDialog dialog(nullptr, options, desktop, "/opt/quelt/queltwin.hlp", helpState);
    QVERIFY(ShowAndActivate(dialog));
    DialogHands hands(dialog);
    hands.Click(QvDialog::kHelpId);
    QCOMPARE(helpState, 1);
    // Help is a button that must not close the dialog.
    QVERIFY(dialog.isVisible());
    hands.Click(QvDialog::kHelpId);
    QCOMPARE(helpState, 0);  // the viewer's last answer, whatever it was before
    QCOMPARE(int(desktop.Calls().size()), 2);
    const ScriptedDesktop::Call& call = desktop.Calls().front();
    QCOMPARE(call.text, std::string("/opt/quelt/queltwin.hlp"));
    QVERIFY(call.helpCommand == HelpCommand::Context);
    QCOMPARE(call.helpContext, 1ul);
    QCOMPARE(DumpRecord(options), before);
    QCOMPARE(errors.errors, QStringList());
}

// The dialog is never shown here, so its texts, limits and positions have to be in place once it
// is constructed. The ids are written as plain numbers, which pins the numbering itself and not
// just the constants.
void OptionDialogTest::layoutInDialogUnits() {
    OptionClass options;
    ScriptedDesktop desktop;
    int helpState = 0;
    OptionDialog dialog(nullptr, options, desktop, "queltwin.hlp", helpState);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Match Options"));
    QCOMPARE(dialog.size(), QSize(dialog.Units().x(324), dialog.Units().y(264)));
    // By the usual rule a horizontal dialog unit is a quarter of the base width, so 4 gives one
    // pixel per unit. Below that, neighbouring positions would start to fall on the same pixel.
    QVERIFY(dialog.Units().baseWidth() >= 4);

    const std::vector<std::pair<int, QString>> texts = {{122, "Ignore blank lines when matching"},
                                                        {123, "Ignore comments when matching"},
                                                        {141, "Expand tabs : tab size"},
                                                        {137, "Restrict Columns:"},
                                                        {102, "REM"},
                                                        {103, ";"},
                                                        {104, "'"},
                                                        {105, "rem"},
                                                        {106, "//"},
                                                        {107, "/*    */"},
                                                        {108, "{  }"},
                                                        {109, "(*  *)"},
                                                        {1, "OK"},
                                                        {2, "Cancel"},
                                                        {998, "Help"}};
    for (const auto& [id, text] : texts) {
        // Looked up as QAbstractButton because the list mixes check boxes and push buttons, and
        // both take their text from that class.
        auto* button = Control<QAbstractButton>(dialog, id);
        // Stops with the id in the message; the next line would otherwise go through a null
        // pointer.
        QVERIFY2(button != nullptr, qPrintable(QString::number(id)));
        QCOMPARE(button->text(), text);
    }
    for (int n = 0; n < 6; ++n) {
        QVERIFY(Control<QCheckBox>(dialog, 116 + n)->text().isEmpty());
        QCOMPARE(Control<QLineEdit>(dialog, 110 + n)->maxLength(), 199);
        QVERIFY(Control<QCheckBox>(dialog, 125 + n)->text().isEmpty());
        QVERIFY(Control<QCheckBox>(dialog, 131 + n)->text().isEmpty());
    }
    QCOMPARE(Control<QLineEdit>(dialog, 140)->maxLength(), 2);
    QVERIFY(!Control<QLineEdit>(dialog, 140)->hasFrame());
    QVERIFY(Control<QLineEdit>(dialog, 138)->alignment() & Qt::AlignRight);
    // Five is the limit for a record whose look-ahead fits. The rows with -31073 and -32768 cover
    // stored values that need a sixth character.
    QCOMPARE(Control<QLineEdit>(dialog, 124)->maxLength(), 5);
    QVERIFY(Control<QPushButton>(dialog, 1)->isDefault());
    // Every text shows whole.
    QCOMPARE(ClippedTexts(dialog), QStringList());
    // Row N of the user strings stands on one line, left to right.
    for (int n = 0; n < 6; ++n) {
        // The first check box sets the line that the other three controls of the row are measured
        // against.
        const int use = Control<QWidget>(dialog, 116 + n)->geometry().center().y();
        // Within a pixel: dialog units round to whole pixels.
        QVERIFY(std::abs(Control<QWidget>(dialog, 110 + n)->geometry().center().y() - use) <= 1);
        QCOMPARE(Control<QWidget>(dialog, 125 + n)->geometry().center().y(), use);
        // Only two pairs are compared from left to right here; the full order within a row is
        // covered by the tab walk.
        QVERIFY(Control<QWidget>(dialog, 110 + n)->x() > Control<QWidget>(dialog, 116 + n)->x());
        QVERIFY(Control<QWidget>(dialog, 131 + n)->x() > Control<QWidget>(dialog, 125 + n)->x());
    }
}

void OptionDialogTest::executeReturnsTheButton() {
    for (const int button : {1, 2}) {
        OptionClass options;
        ScriptedDesktop desktop;
        int helpState = 0;
        OptionDialog dialog(nullptr, options, desktop, "queltwin.hlp", helpState);
        // Execute() blocks until the dialog closes, so the click is queued beforehand and runs
        // once the dialog's event loop is turning.
        QMetaObject::invokeMethod(
            &dialog, [&dialog, button] { Control<QPushButton>(dialog, button)->click(); },
            Qt::QueuedConnection);
        QCOMPARE(dialog.Execute(), button);
    }
}

// The focus starts on the first box and Tab reads the dialog as it is laid out: the four frames
// at the top, the predefined styles column by column, the user strings row by row, the buttons.
void OptionDialogTest::tabWalksTheLayout() {
    OptionClass options;
    ScriptedDesktop desktop;
    int helpState = 0;
    OptionDialog dialog(nullptr, options, desktop, "queltwin.hlp", helpState);
    QVERIFY(ShowAndActivate(dialog));
    QStringList expected;
    for (int id : {122, 123, 124, 141, 140, 137, 138, 139}) {
        expected << QString::number(id);
    }
    for (int id = 102; id <= 109; ++id) {
        expected << QString::number(id);
    }
    for (int n = 0; n < 6; ++n) {
        for (int id : {116 + n, 110 + n, 125 + n, 131 + n}) {
            expected << QString::number(id);
        }
    }
    // The first box again at the end shows that Tab wraps around from Help to the start.
    expected << "1"
             << "2"
             << "998"
             << "122";
    // The list begins with the control that has the focus before any key is pressed, so it takes
    // one Tab fewer than there are entries: 8 + 8 + 24 + 4 = 44 entries, 43 Tabs.
    QCOMPARE(TabWalk(int(expected.size()) - 1), expected);
}

// While the dialog runs, its own window takes no clicks, but a window of its own such as the help
// viewer that Help opens does.
void OptionDialogTest::blocksOnlyTheWindowItBelongsTo() {
    QWidget frame;
    auto* frameButton = new QPushButton(QStringLiteral("frame"), &frame);
    frameButton->setGeometry(10, 10, 80, 30);
    frame.resize(200, 100);
    frame.show();
    // Has no parent, so it is a top-level window unrelated to the frame, as a separate viewer
    // would be.
    QPushButton viewer(QStringLiteral("viewer"));
    viewer.resize(100, 40);
    viewer.show();
    // Both windows have to be on screen before the clicks are sent, or a missing click would say
    // nothing about modality.
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    int frameClicks = 0;
    int viewerClicks = 0;
    connect(frameButton, &QPushButton::clicked, this, [&frameClicks] { ++frameClicks; });
    connect(&viewer, &QPushButton::clicked, this, [&viewerClicks] { ++viewerClicks; });

    OptionClass options;
    ScriptedDesktop desktop;
    int helpState = 0;
    // The parent decides which window is blocked, so it has to be the frame here, unlike in the
    // tests that pass a null parent.
    OptionDialog dialog(&frame, options, desktop, "queltwin.hlp", helpState);
    QMetaObject::invokeMethod(
        &dialog,
        [&] {
            // Through the window system, where a modal dialog stops the clicks it blocks.
            QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {},
                              frameButton->geometry().center());
            QTest::mouseClick(viewer.windowHandle(), Qt::LeftButton, {}, viewer.rect().center());
            // Ends Execute(); without it the test would hang.
            dialog.reject();
        },
        Qt::QueuedConnection);
    QCOMPARE(dialog.Execute(), kIdCancel);
    // The viewer's click proves that clicks sent this way do arrive, which gives the zero for the
    // frame its meaning.
    QCOMPARE(viewerClicks, 1);
    QCOMPARE(frameClicks, 0);
}

// A message box that belongs to the main window hands the focus to that window when it closes;
// while the dialog runs the focus comes back to the dialog, so that the keys reach it.
void OptionDialogTest::focusHandedToItsWindowComesBack() {
    QWidget frame;
    frame.resize(200, 100);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    OptionClass options;
    ScriptedDesktop desktop;
    int helpState = 0;
    OptionDialog dialog(&frame, options, desktop, "queltwin.hlp", helpState);
    // The lambda only records what it sees, and the checks follow after Execute(). A failing
    // QVERIFY inside it would return before reject() and leave the dialog running.
    bool activeFirst = false;
    QWindow* focusAfter = nullptr;
    QMetaObject::invokeMethod(
        &dialog,
        [&] {
            // The dialog has to hold the focus first; otherwise finding it there later wouldn't
            // show that it came back.
            activeFirst = QTest::qWaitForWindowActive(&dialog);
            // Plays the part of the closing message box that hands the focus to the main window.
            frame.activateWindow();
            // Whether it came is compared below.
            static_cast<void>(QTest::qWaitFor(
                [&dialog] { return QGuiApplication::focusWindow() == dialog.windowHandle(); }));
            focusAfter = QGuiApplication::focusWindow();
            dialog.reject();
        },
        Qt::QueuedConnection);
    QCOMPARE(dialog.Execute(), kIdCancel);
    QVERIFY(activeFirst);
    // Checked separately because no window of the application having the focus is a different
    // failure from the wrong one having it.
    QVERIFY(focusAfter != nullptr);
    QCOMPARE(focusAfter, dialog.windowHandle());
}

// OK or Cancel puts the keys back into the window the dialog belongs to.
void OptionDialogTest::closingGivesTheFocusBackToItsWindow() {
    // Both ways of closing get a fresh frame and dialog, so the focus left by the first pass can't
    // help the second.
    for (const int button : {1, 2}) {
        QWidget frame;
        frame.resize(200, 100);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        OptionClass options;
        ScriptedDesktop desktop;
        int helpState = 0;
        OptionDialog dialog(&frame, options, desktop, "queltwin.hlp", helpState);
        bool activeFirst = false;
        QMetaObject::invokeMethod(
            &dialog,
            [&] {
                // Clicking before the dialog has the focus would let the last check pass without
                // the focus ever having moved.
                activeFirst = QTest::qWaitFor(
                    [&dialog] { return QGuiApplication::focusWindow() == dialog.windowHandle(); });
                Control<QPushButton>(dialog, button)->click();
            },
            Qt::QueuedConnection);
        QCOMPARE(dialog.Execute(), button);
        QVERIFY(activeFirst);
        // Focus changes arrive through the window system after Execute() has returned, so they
        // need time. A timeout is ignored here because the comparison below reports it.
        static_cast<void>(QTest::qWaitFor(
            [&frame] { return QGuiApplication::focusWindow() == frame.windowHandle(); }));
        QCOMPARE(QGuiApplication::focusWindow(), frame.windowHandle());
    }
}

// Supplies main() with an application object for the widgets. The include after it is needed
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(OptionDialogTest)
#include "option_dialog_test.moc"
