// File > Save Differences (2320): the current result as a unified diff or as an HTML report.
#include <filesystem>
#include <sstream>
#include <string>

#include "app/command_table.h"
#include "app/mdi_client.h"
#include "app/replace_file.h"
#include "app/save_target.h"
#include "platform/desktop.h"
#include "report/diff_script.h"
#include "report/html_report.h"
#include "report/unified_diff.h"
#include "settings/program_name.h"
#include "views/file_window.h"

namespace quelt {

namespace {

// Turns the finished comparison into one text, a unified diff or an HTML report, and writes it to
// a file the user picks. CmSaveDifferences first makes sure that there is a summary and that both
// file windows exist, then asks for a name and turns down that of a compared file. FormatFor
// settles the writer from the name and the dialog's filter, and LabelOf gives the diff writer each
// file's name and time stamp.
enum class ExportFormat { UnifiedDiff, HtmlReport };

// The file type chosen in the dialog, unless the name's own extension says otherwise.
ExportFormat FormatFor(const std::string& fileName, int filterIndex) {
    // Lower-casing the ASCII letters lets "OUT.HTM" count as HTML even with the diff filter
    // chosen. For "out.txt" the filter decides: index 1, the second entry counted from 0, gives
    // HTML, and any other index a diff.
    std::string extension = std::filesystem::path(fileName).extension().string();
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (extension == ".diff" || extension == ".patch") return ExportFormat::UnifiedDiff;
    if (extension == ".html" || extension == ".htm") return ExportFormat::HtmlReport;
    return filterIndex == 1 ? ExportFormat::HtmlReport : ExportFormat::UnifiedDiff;
}

DiffFileLabel LabelOf(const LineStore& store) {
    return DiffFileLabel{store.fileName, store.stamp.seconds, store.stamp.nanoseconds};
}

}  // namespace

void queltMDIClient::CmSaveDifferences() {
    if (SummaryText == nullptr) {
        GetDesktop().MessageBox("No Summary Text to save", kAppName, MessageStyle::OkExclamation);
        return;
    }
    if (SummaryDoc.lines.empty()) {
        GetDesktop().MessageBox("Summary Text is empty", kAppName, MessageStyle::OkExclamation);
        return;
    }
    // Both windows are dereferenced below for their stores, so a missing one ends the command,
    // here without a message.
    if (!FileWin[0] || !FileWin[1]) return;
    FileDialogRequest request;  // no caption: the desktop's own
    request.filters = {{"Unified Diff (*.diff;*.patch)", "*.diff;*.patch"},
                       {"HTML Report (*.html)", "*.html"}};
    request.defaultExtension = "diff";
    request.overwritePrompt = true;
    request.pathMustExist = true;
    const auto chosen = GetDesktop().SaveFile(request);
    if (!chosen) {
        return;
    }
    const std::string& fileName = chosen->paths.front();
    const LineStore& file1 = FileWin[0]->store;
    const LineStore& file2 = FileWin[1]->store;
    // Written over a compared file, the differences would take its place.
    if (RefuseSaveOverComparedFile(GetDesktop(), {FileWin[0].get(), FileWin[1].get()}, fileName)) {
        return;
    }
    // The whole text is built in memory first, so the chosen file is not touched until there is a
    // complete result to hand over.
    std::ostringstream text;
    if (FormatFor(fileName, chosen->filterIndex) == ExportFormat::HtmlReport) {
        WriteHtmlReport(LastResult, file1, file2, SummaryDoc, Options.Record(), text);
    } else {
        WriteUnifiedDiff(DiffScript(LastResult, file1, file2), LabelOf(file1), LabelOf(file2),
                         kDefaultContextLines, text);
    }
    if (!WriteFileReplacing(fileName, text.view())) {
        GetDesktop().MessageBox("Error writing file", fileName, MessageStyle::OkExclamation);
    }
}

}  // namespace quelt
