// Perform > Match (2100): asks for whatever file is missing, then compares.
#include "app/command_table.h"
#include "app/mdi_client.h"
#include "app/resource_tables.h"
#include "platform/desktop.h"

namespace quelt {

void queltMDIClient::CmMatch() {
    // A dialog for each missing file, the second also when the first is cancelled.
    if (!FileWin[0]) SelectFile(0);
    if (!FileWin[1]) SelectFile(1);
    if (FileWin[0] && FileWin[1]) {
        RunMatchNow();
        return;
    }
    GetDesktop().MessageBox("Files must be loaded before matching", kAppName,
                            MessageStyle::OkExclamation);
}

void queltMDIClient::CeMatch(CommandEnabler& ce) {
    ce.Enable(FileWin[0] && FileWin[1] && !SettingComments.IsOn());
}

}  // namespace quelt
