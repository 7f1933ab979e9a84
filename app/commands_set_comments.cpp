// Perform > Set Comments (2108) and the tool bar's End button (12109): comment-setting mode, in
// which clicks in the file windows mark lines as comments and unmark them.
#include <QAction>
#include <QToolBar>

#include "app/command_table.h"
#include "app/mdi_client.h"
#include "app/pictures.h"
#include "app/quelt_app.h"
#include "views/file_window.h"

namespace quelt {

namespace {

// Puts `shown` where `hidden` stands on the tool bar and takes `hidden` off it.
void SwapButton(QToolBar* bar, QAction* hidden, QAction* shown) {
    if (bar == nullptr || hidden == nullptr || shown == nullptr) {
        return;
    }
    bar->insertAction(hidden, shown);
    bar->removeAction(hidden);
}

}  // namespace

void queltMDIClient::CmSetComments() {
    if (SettingComments == 0) {
        if (!FileWin[0] && !FileWin[1]) {
            return;
        }
        SettingComments = 1;
        // The lines to be marked must be visible; the setting stays off after the mode ends.
        Options->HideComments = 0;
        for (queltMDIChild* window : FileWin) {
            if (window != nullptr) {
                window->SetCommentMode(true);
                window->ClientView()->viewport()->setCursor(CommentCursor());
                window->UpdateScrollRange();
                window->Refresh();
            }
        }
        SwapButton(App.ControlBar, App.SetCommentsGadget, App.EndCommentsGadget);
        return;
    }

    SettingComments = 0;
    for (queltMDIChild* window : FileWin) {
        if (window != nullptr) {
            window->SetCommentMode(false);
            window->ClientView()->viewport()->setCursor(Qt::ArrowCursor);
        }
    }
    SwapButton(App.ControlBar, App.EndCommentsGadget, App.SetCommentsGadget);
    // The marks change what is equal: a current result is computed again.
    if (matchDone) {
        matchDone = false;
        MatchIfLoaded();
    }
}

void queltMDIClient::CeSetComments(CommandEnabler& ce) {
    ce.Enable(FileWin[0] || FileWin[1]);
    ce.SetText(SettingComments != 0 ? "End Set &Comments" : "Set &Comments");
}

}  // namespace quelt
