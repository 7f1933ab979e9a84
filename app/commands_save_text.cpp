// File > Save Text (2107): the summary as a text file of CR LF-terminated lines.
#include <fstream>

#include "app/command_table.h"
#include "app/mdi_client.h"
#include "app/resource_tables.h"
#include "app/save_target.h"
#include "platform/desktop.h"
#include "report/summary_document.h"

namespace quelt {

namespace {

// Writes every line of `summary` followed by CR LF, and nothing else. False when the file could
// not be created or a write failed; what was written by then stays.
bool SaveSummary(const SummaryDocument& summary, const std::string& fileName) {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    for (std::size_t index = 0; index < summary.lines.size() && out; ++index) {
        const std::string& text = summary.lines[index];
        out.write(text.data(), std::streamsize(text.size()));
        out.write("\r\n", 2);
    }
    out.close();  // a full disk often shows only when the last buffer goes out
    return !out.fail();
}

}  // namespace

void queltMDIClient::CmSaveText() {
    if (SummaryText == nullptr) {
        GetDesktop().MessageBox("No Summary Text to save", kAppName, MessageStyle::OkExclamation);
        return;
    }
    if (SummaryDoc.lines.empty()) {
        GetDesktop().MessageBox("Summary Text is empty", kAppName, MessageStyle::OkExclamation);
        return;
    }
    FileDialogRequest request;  // no caption: the desktop's own
    request.filters = {{"Text Files (*.txt)", "*.txt"}};
    request.defaultExtension = "txt";
    request.overwritePrompt = true;
    request.pathMustExist = true;
    const auto chosen = GetDesktop().SaveFile(request);
    if (!chosen) {
        return;
    }
    const std::string& fileName = chosen->paths.front();
    if (RefuseSaveOverComparedFile(GetDesktop(), {FileWin[0].get(), FileWin[1].get()}, fileName)) {
        return;
    }
    if (!SaveSummary(SummaryDoc, fileName)) {
        GetDesktop().MessageBox("Error writing file", fileName, MessageStyle::OkExclamation);
    }
}

void queltMDIClient::CeSaveText(CommandEnabler& ce) { ce.Enable(matchDone); }

}  // namespace quelt
