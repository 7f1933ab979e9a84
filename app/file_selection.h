#pragma once

#include <string>
#include <vector>

#include "platform/desktop.h"

namespace quelt {

// What every file-open dialog of the client shares: the flags, the name handed over to
// OpenFileWindow and the filter list with the index the user last left a dialog with.
struct FileSelectionData {
    std::string FileName;                // the hand-over place of every way of opening a file
    std::vector<std::string> FileNames;  // all names the last multi-select dialog returned
    std::vector<FileFilter> Filters;
    int FilterIndex = 0;  // entry shown first, counted from 1; 0 also means the first
    bool FileMustExist = false;
    bool AllowMultiSelect = false;
};

// What the multi-select dialog for file 1 or both files led to. The values are the old return
// codes; a negative one means that not every chosen file opened.
enum class FilesChosen {
    Cancelled = -5,
    OneOpened = 1,
    OneFailed = -1,
    TwoOpened = 2,
    TwoNotBothOpened = -2,
};

// The filter list of every file-open dialog, in its order.
const std::vector<FileFilter>& OpenFileFilters();

// The file-open dialog of every file selection: runs through the desktop on `data`. True for
// OK; then data.FileName holds the first chosen path, data.FileNames every one of them, and
// data.FilterIndex the filter the user left the dialog with.
class QvFileOpenDialog {
public:
    QvFileOpenDialog(Desktop& desktop, FileSelectionData& data, std::string caption)
        : desktop_(desktop), data_(data), caption_(std::move(caption)) {}
    bool Execute();

private:
    Desktop& desktop_;
    FileSelectionData& data_;
    std::string caption_;
};

// Captions of the dialogs, each with its trailing blank.
inline constexpr const char* kSelectFirstCaption = "Select first match file ";
inline constexpr const char* kSelectSecondCaption = "Select second match file ";
inline constexpr const char* kSelectFirstOrBothCaption = "Select first or both match files ";

}  // namespace quelt
