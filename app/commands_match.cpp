// Perform > Match (2100): asks for whatever file is missing, then compares.
#include "app/command_table.h"
#include "app/mdi_client.h"
#include "app/resource_tables.h"
#include "platform/desktop.h"

namespace quelt {

void queltMDIClient::CmMatch() {
    if (FileWin[0] && FileWin[1]) {
        RunMatchNow();
        return;
    }
    // Both dialogs are offered even when the first is cancelled; a loaded file counts as chosen.
    const bool first = FileWin[0] != nullptr || SelectFile(0);
    const bool second = FileWin[1] != nullptr || SelectFile(1);
    if (first && second && FileWin[0] && FileWin[1]) {
        RunMatchNow();
        return;
    }
    desktop().messageBox("Files must be loaded before matching", kAppName,
                         MessageStyle::OkExclamation);
}

void queltMDIClient::CeMatch(CommandEnabler& ce) {
    ce.Enable(FileWin[0] && FileWin[1] && SettingComments == 0);
}

}  // namespace quelt
