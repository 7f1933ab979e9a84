// The View menu: Align Files, Scroll Together and Highlight Changes switch how the file windows
// show the current match; Next and Previous Difference step through its differences in both
// file windows and the summary.
#include <QMdiSubWindow>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/mdi_client.h"
#include "app/quelt_app.h"
#include "platform/desktop.h"
#include "views/file_window.h"
#include "views/summary_window.h"

namespace quelt {

// Binds the View commands and carries them out on the two file windows. The three switches flip a
// flag in the options record, then redraw or realign the windows, while the stepping commands
// scroll both windows and the summary to one difference. ReferenceSide decides which window leads
// whenever the two must agree. Layout.cursor carries the current difference from one step to the
// next, and CmAlignFiles clears it because the rows change.
void queltMDIClient::BindViewCommands(CommandTable& commands) {
    // The enabler holds a reference to the flag, not its value, so each query sees the present
    // setting; the options record must outlive the command table's use of it.
    const auto check = [](const Flag& flag) {
        return [&flag](CommandEnabler& ce) { ce.SetCheck(flag != 0); };
    };
    commands.Bind(
        CM_ALIGNFILES, [this] { CmAlignFiles(); }, check(Options.Record().AlignFiles));
    commands.Bind(
        CM_SCROLLTOGETHER, [this] { CmScrollTogether(); }, check(Options.Record().ScrollTogether));
    commands.Bind(
        CM_HIGHLIGHTCHANGES, [this] { CmHighlightChanges(); },
        check(Options.Record().HighlightChanges));
    const auto stepping = [this](CommandEnabler& ce) { CeStepDifference(ce); };
    commands.Bind(
        CM_NEXTDIFFERENCE, [this] { CmStepDifference(true); }, stepping);
    commands.Bind(
        CM_PREVIOUSDIFFERENCE, [this] { CmStepDifference(false); }, stepping);
}

// Side 1 leads only while its window is the active one; in every other case, including no active
// window, side 0 does.
int queltMDIClient::ReferenceSide() const {
    return FileWin[1] && activeSubWindow() == FileWin[1].get() ? 1 : 0;
}

void queltMDIClient::CmAlignFiles() {
    // Each window keeps the line it shows at the top; scrolling together lines them up.
    int tops[2] = {0, 0};
    // The top lines must be read before the flag flips: afterwards RowOfLine turns the same line
    // into its row under the new alignment.
    for (int s = 0; s < 2; ++s)
        if (FileWin[s]) tops[s] = FileWin[s]->TopLine();
    Options.Record().AlignFiles = Options.Record().AlignFiles ? 0 : 1;
    Layout.cursor.Forget();
    Follower.Quietly([&] {
        for (int s = 0; s < 2; ++s) {
            if (!FileWin[s]) continue;
            // The scroll range is renewed before scrolling, so that the target row meets the range
            // of the new layout.
            FileWin[s]->UpdateScrollRange();
            QvScroller& scroller = FileWin[s]->Scroller();
            scroller.ScrollTo(scroller.XPos, FileWin[s]->RowOfLine(tops[s]));
        }
    });
    const int lead = ReferenceSide();
    if (FileWin[lead] && FileWin[1 - lead])
        Follower.Follow(*FileWin[lead], lead, *FileWin[1 - lead]);
    for (const std::unique_ptr<queltMDIChild>& window : FileWin)
        if (window) window->Refresh();
}

void queltMDIClient::CmScrollTogether() {
    Options.Record().ScrollTogether = Options.Record().ScrollTogether ? 0 : 1;
    // From now on the windows stand together: the other one comes to the active one.
    const int lead = ReferenceSide();
    if (FileWin[lead] && FileWin[1 - lead])
        Follower.Follow(*FileWin[lead], lead, *FileWin[1 - lead]);
}

void queltMDIClient::CmHighlightChanges() {
    Options.Record().HighlightChanges = Options.Record().HighlightChanges ? 0 : 1;
    for (const std::unique_ptr<queltMDIChild>& window : FileWin)
        if (window) window->Refresh();
}

void queltMDIClient::CeStepDifference(CommandEnabler& ce) {
    ce.Enable(matchDone && FileWin[0] && FileWin[1] && Layout.Current());
}

void queltMDIClient::CmStepDifference(bool forward) {
    // Repeats the enabler's condition, since the code below dereferences both windows and relies
    // on a current layout.
    if (!matchDone || !FileWin[0] || !FileWin[1] || !Layout.Current()) return;
    const std::vector<int>& differences = Layout.Differences();
    // The two lists run parallel to the differences: starts[s][i] is the row in window s where
    // difference i begins.
    std::vector<int> starts[2];
    for (int s = 0; s < 2; ++s) {
        starts[s].reserve(differences.size());
        for (int block : differences) starts[s].push_back(FileWin[s]->RowOfBlock(block));
    }
    const int side = ReferenceSide();
    // The step is chosen by the leading window's rows and scroll position; a negative index means
    // there is nothing to step to, and nothing moves.
    const int index =
        Layout.cursor.Step(starts[side], side, FileWin[side]->Scroller().YPos, forward);
    if (index < 0) {
        GetDesktop().Beep();
        return;
    }
    Follower.Quietly([&] {
        for (int s = 0; s < 2; ++s) {
            QvScroller& scroller = FileWin[s]->Scroller();
            scroller.ScrollTo(scroller.XPos,
                              TopForDifference(starts[s][static_cast<std::size_t>(index)]));
        }
    });
    // The index counts differences, not blocks: with differences {1, 3, 5}, index 1 stands for
    // block 3, and the summary scrolls to blockLines[3].
    const std::size_t block =
        static_cast<std::size_t>(differences[static_cast<std::size_t>(index)]);
    if (SummaryText && block < SummaryDoc.blockLines.size()) {
        Scroller& summary = SummaryText->GetScroller();
        summary.ScrollTo(summary.XPos, SummaryDoc.blockLines[block]);
    }
    // Remembered last, so that the positions stored are those the windows really reached, not the
    // ones asked for.
    Layout.cursor.Remember(index, FileWin[0]->Scroller().YPos, FileWin[1]->Scroller().YPos);
}

}  // namespace quelt
