// The binding of the commands of the Perform menu and of Save Text and Save Differences, which act
// on the loaded files.
#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/mdi_client.h"

namespace quelt {

void queltMDIClient::BindPerformCommands(CommandTable& commands) {
    commands.Bind(
        CM_MATCH, [this] { CmMatch(); }, [this](CommandEnabler& ce) { CeMatch(ce); });
    commands.Bind(
        CM_LAUNCHEDITOR, [this] { CmLaunchEditor(); },
        [this](CommandEnabler& ce) { CeLaunchEditor(ce); });
    commands.Bind(
        CM_SETCOMMENTS, [this] { CmSetComments(); },
        [this](CommandEnabler& ce) { CeSetComments(ce); });
    // The End button has no enabler: it is usable whenever it is on the tool bar.
    commands.Bind(CM_ENDCOMMENTS, [this] { CmSetComments(); });
    commands.Bind(
        CM_SAVETEXT, [this] { CmSaveText(); }, [this](CommandEnabler& ce) { CeSaveText(ce); });
    commands.Bind(
        CM_SAVEDIFFERENCES, [this] { CmSaveDifferences(); },
        [this](CommandEnabler& ce) { CeSaveText(ce); });
}

}  // namespace quelt
