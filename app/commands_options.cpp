// The commands of the Options menu: each runs its dialog on the settings record and brings the
// comparison and the windows up to date after OK.
#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/mdi_client.h"
#include "app/quelt_app.h"
#include "dialogs/display_option_dialog.h"
#include "dialogs/editor_option_dialog.h"
#include "dialogs/option_dialog.h"
#include "engine/comment_classifier.h"
#include "platform/qt_modal_dialog.h"
#include "views/file_window.h"
#include "views/summary_window.h"

namespace quelt {

namespace {

// Runs an option dialog on the record modally through the desktop; the application's help-used
// mark follows whatever the dialog's Help button did.
template <class Dialog>
int RunOptionDialog(QWidget* parent, OptionClass& record, queltApp& app) {
    int helpState = app.HelpUsed() ? 1 : 0;
    Desktop& desktop = app.GetDesktop();
    Dialog dialog(parent, record, desktop, app.HelpFile(), helpState);
    QtModalDialog modal(dialog, [&dialog] { return dialog.Execute(); });
    const int result = desktop.RunDialog(modal);
    app.NoteHelpResult(helpState);
    return result;
}

}  // namespace

void queltMDIClient::BindOptionCommands(CommandTable& commands) {
    const auto notSetting = [this](CommandEnabler& ce) { CeNotSettingComments(ce); };
    commands.Bind(
        CM_OPTIONSMATCH, [this] { CmOptionsMatch(); }, notSetting);
    commands.Bind(
        CM_OPTIONSDISPLAY, [this] { CmOptionsDisplay(); }, notSetting);
    commands.Bind(
        CM_OPTIONSEDITOR, [this] { CmOptionsEditor(); }, notSetting);
}

void queltMDIClient::CmOptionsMatch() {
    if (RunOptionDialog<OptionDialog>(this, Options.Record(), App) != kIdOk) return;
    Options->SyncCustomStrings();
    // Changed comment options take effect at once, with or without a match.
    for (const auto& window : FileWin)
        if (window) ClassifyComments(window->store, Options.Record());
    if (matchDone) {
        matchDone = false;
        MatchIfLoaded();
    }
    // The reclassified lines show at once, also when no match ran.
    for (const auto& window : FileWin)
        if (window) window->Refresh();
}

void queltMDIClient::CmOptionsDisplay() {
    const Flag shortSummary = Options->ShortSummary;
    if (RunOptionDialog<DisplayOptionDialog>(this, Options.Record(), App) != kIdOk) return;
    // The display switches may change the number of rows.
    for (const auto& window : FileWin)
        if (window) window->UpdateScrollRange();
    // A new font changes how many rows make a page: the ranges are taken again on that page,
    // or the last lines could not be scrolled to.
    if (Options->FilesFontChanged)
        for (const auto& window : FileWin)
            if (window) {
                window->RecomputeMetrics();
                window->UpdateScrollRange();
            }
    if (Options->TextFontChanged && SummaryText) SummaryText->RecomputeMetrics();
    // The summary names the files differently: write it again.
    if (Options->ShortSummary != shortSummary && matchDone) {
        matchDone = false;
        MatchIfLoaded();
    }
    RepaintAll();
    // RepaintAll waits for all three windows; a lone file window shows its new look at once too.
    if (!FileWin[0] || !FileWin[1]) {
        for (const auto& window : FileWin)
            if (window) window->Refresh();
        if (SummaryText) SummaryText->update();
    }
}

void queltMDIClient::CmOptionsEditor() {
    // The dialog writes the editor settings itself; nothing else changes.
    RunOptionDialog<EditorOptionDialog>(this, Options.Record(), App);
}

}  // namespace quelt
