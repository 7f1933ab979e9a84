/*
 * Supplies the shared filter list and runs the file-open dialog, carrying the user's choices back
 * into the selection data for the next dialog.
 */
#include "app/file_selection.h"

#include <algorithm>

namespace quelt {

const std::vector<FileFilter>& OpenFileFilters() {
    static const std::vector<FileFilter> filters = {
        {"Text files (*.txt;*.bak)", "*.txt;*.bak"},
        {"Control files (*.bat;*.ini;*.bak)", "*.bat;*.ini;*.bak"},
        {"C files (*.c;*.cpp;*.h;*.bak)", "*.c;*.cpp;*.h;*.bak"},
        {"html files (*.htm)", "*.htm"},
        {"Basic files (must be Ascii) (*.bas;*.bak)", "*.bas;*.bak"},
        {"Pascal files (*.pas;*.bak)", "*.pas;*.bak"},
        {"All Files (*.*)", "*.*"},
    };
    return filters;
}

bool QvFileOpenDialog::Execute() {
    FileDialogRequest request;
    request.caption = caption_;
    request.filters = data_.Filters;
    // The stored index counts from 1; 0 (never chosen) means the first entry.
    const int count = static_cast<int>(data_.Filters.size());
    // The dialog counts from 0. With seven filters a stored 3 becomes 2, a stored 0 is raised from
    // -1 to 0 and a stored 9 drops to 6; an empty list gives 0.
    request.filterIndex = std::clamp(data_.FilterIndex - 1, 0, std::max(count - 1, 0));
    request.initialName = data_.FileName;
    request.multiSelect = data_.AllowMultiSelect;
    request.fileMustExist = data_.FileMustExist;
    request.pathMustExist = data_.FileMustExist;
    const std::optional<FileDialogResult> result = desktop_.OpenFile(request);
    // Leaves before anything is stored, so a cancelled dialog keeps the earlier names and filter.
    if (!result || result->paths.empty()) return false;
    data_.FileNames = result->paths;
    data_.FileName = result->paths.front();
    data_.FilterIndex = result->filterIndex + 1;
    return true;
}

}  // namespace quelt
