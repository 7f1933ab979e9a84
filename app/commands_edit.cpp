// The Edit menu: Copy (2300), Select All (2301), Find (2302), Find Next (2303) and Find Previous
// (2304), each on the active file or summary window.
#include <QMdiSubWindow>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/main_frame.h"
#include "app/mdi_client.h"
#include "app/quelt_app.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/find_dialog.h"
#include "platform/desktop.h"
#include "platform/qt_modal_dialog.h"
#include "settings/program_name.h"
#include "views/file_window.h"
#include "views/summary_window.h"

namespace quelt {

namespace {

// The hint bar's note when a search passed an end of the window and went on from the other.
constexpr const char* kWrappedForward = "Search passed the last line and went on from the first";
constexpr const char* kWrappedBackward = "Search passed the first line and went on from the last";

}  // namespace

// The lambdas look up the active window each time they are asked, so availability follows window
// changes without rebinding. They hold this client's pointer, so the client must still exist
// whenever the table calls them.
void queltMDIClient::BindEditCommands(CommandTable& commands) {
    const auto withLines = [this](CommandEnabler& ce) {
        const LineView* view = ActiveLineView();
        ce.Enable(view != nullptr && view->HasLines());
    };
    // Repeating a search also needs a remembered text, which CmFind stores after its dialog is
    // confirmed.
    const auto again = [this](CommandEnabler& ce) {
        const LineView* view = ActiveLineView();
        ce.Enable(view != nullptr && view->HasLines() && !lastFind_.text.empty());
    };
    commands.Bind(
        CM_COPY, [this] { CmCopy(); },
        [this](CommandEnabler& ce) {
            const LineView* view = ActiveLineView();
            ce.Enable(view != nullptr && view->HasSelection());
        });
    commands.Bind(
        CM_SELECTALL, [this] { CmSelectAll(); }, withLines);
    commands.Bind(
        CM_FIND, [this] { CmFind(); }, withLines);
    commands.Bind(
        CM_FINDNEXT, [this] { CmFindNext(); }, again);
    commands.Bind(
        CM_FINDPREVIOUS, [this] { CmFindPrevious(); }, again);
}

LineView* queltMDIClient::ActiveLineView() const {
    // The current window stays current while a dialog of the program has the focus.
    QMdiSubWindow* active = currentSubWindow();
    if (active == nullptr) return nullptr;
    // A file window is itself a LineView and is returned directly; the summary's frame only holds
    // one, so SummaryText is returned in its place.
    for (const auto& window : FileWin)
        if (window != nullptr && active == window.get()) return window.get();
    if (SummaryChild != nullptr && active == SummaryChild.get()) return SummaryText;
    return nullptr;
}

void queltMDIClient::CmCopy() {
    // The null test is needed although the enabler checks too, because CommandTable::Execute runs
    // a handler without asking it.
    if (const LineView* view = ActiveLineView()) GetDesktop().SetClipboardText(view->CopyText());
}

void queltMDIClient::CmSelectAll() {
    if (LineView* view = ActiveLineView()) view->SelectAll();
}

void queltMDIClient::CmFind() {
    if (ActiveLineView() == nullptr) return;
    FindDialog dialog(this, lastFind_.text, lastFind_.matchCase);
    QtModalDialog modal(dialog, [&dialog] { return dialog.Execute(); });
    // Cancelling or confirming an empty text leaves the previous request in place, so Find Next
    // still repeats the older search.
    if (GetDesktop().RunDialog(modal) != kIdOk || dialog.Text().empty()) return;
    // Stored before searching, so that a text which is not found can be tried again with Find
    // Next, for instance in another window.
    lastFind_ = FindRequest{dialog.Text(), dialog.MatchCase()};
    FindAgain(FindDirection::Forward);
}

void queltMDIClient::CmFindNext() { FindAgain(FindDirection::Forward); }

void queltMDIClient::CmFindPrevious() { FindAgain(FindDirection::Backward); }

// Shared by all three search commands. It reports a miss in a message box and a wrapped search in
// the hint bar; without a frame the search and the message box still work, and only the hints are
// dropped.
void queltMDIClient::FindAgain(FindDirection direction) {
    LineView* view = ActiveLineView();
    if (view == nullptr || lastFind_.text.empty()) return;
    const FindResult found = view->Find(lastFind_, direction);
    queltFrame* frame = App.Frame();
    if (!found.Found()) {
        // Clears a note left by an earlier wrapped search before the message box opens.
        if (frame != nullptr) frame->ShowHint({});
        GetDesktop().MessageBox("Text not found", kAppName, MessageStyle::Ok);
        return;
    }
    if (frame == nullptr) return;
    // A hit without wrapping also clears the hint, or the note of an earlier search would seem to
    // belong to this one.
    if (!found.wrapped)
        frame->ShowHint({});
    else
        frame->ShowHint(direction == FindDirection::Forward ? kWrappedForward : kWrappedBackward);
}

}  // namespace quelt
