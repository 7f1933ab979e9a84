// Perform > Set Comments (2108) and the tool bar's End button (12109): comment-setting mode, in
// which clicks in the file windows mark lines as comments and unmark them.
#include "app/command_table.h"
#include "app/mdi_client.h"
#include "app/pictures.h"
#include "views/file_window.h"

namespace quelt {

void queltMDIClient::CmSetComments() {
    if (!SettingComments.IsOn()) {
        if (!FileWin[0] && !FileWin[1]) {
            return;
        }
        SettingComments.Begin();
        // The lines to be marked must be visible; the setting stays off after the mode ends.
        Options->HideComments = 0;
        for (const auto& window : FileWin) {
            if (window != nullptr) {
                window->SetCommentMode(true);
                window->ClientView()->viewport()->setCursor(CommentCursor());
                window->UpdateScrollRange();
                window->Refresh();
            }
        }
        return;
    }

    SettingComments.End();
    for (const auto& window : FileWin) {
        if (window != nullptr) {
            window->SetCommentMode(false);
            window->ClientView()->viewport()->setCursor(Qt::ArrowCursor);
        }
    }
    // The marks change what is equal: a current result is computed again.
    if (matchDone) {
        matchDone = false;
        MatchIfLoaded();
    }
}

void queltMDIClient::CeSetComments(CommandEnabler& ce) {
    ce.Enable(FileWin[0] || FileWin[1]);
    ce.SetText(SettingComments.IsOn() ? "End Set &Comments" : "Set &Comments");
}

}  // namespace quelt
