// File > Save Text (2107): the summary as a text file of CR LF-terminated lines.
#include <string>

#include "app/command_table.h"
#include "app/mdi_client.h"
#include "app/replace_file.h"
#include "app/resource_tables.h"
#include "app/save_target.h"
#include "platform/desktop.h"
#include "report/summary_document.h"

namespace quelt {

namespace {

// Writes every line of `summary` followed by CR LF, and nothing else, as the whole of the file.
// False when the file could not be written; then a file that stood there keeps its old text,
// where writing over it in place would have left only the part written before the failure.
bool SaveSummary(const SummaryDocument& summary, const std::string& fileName) {
    std::string text;
    std::size_t bytes = 0;
    for (const std::string& line : summary.lines) bytes += line.size() + 2;
    text.reserve(bytes);
    for (const std::string& line : summary.lines) {
        text += line;
        text += "\r\n";
    }
    return WriteFileReplacing(fileName, text);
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
