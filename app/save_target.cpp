/*
 * Compares the name chosen for a save with the file loaded in each window; the first hit brings up
 * the message and ends the search.
 */
#include "app/save_target.h"

#include "engine/file_stamp.h"
#include "platform/desktop.h"
#include "views/file_window.h"

namespace quelt {

bool RefuseSaveOverComparedFile(Desktop& desktop, const std::array<queltMDIChild*, 2>& windows,
                                const std::string& fileName) {
    for (const queltMDIChild* window : windows) {
        // An empty slot is null, so it is tested before its store is read.
        if (window != nullptr && SameFile(fileName, window->store.fileName)) {
            desktop.MessageBox("Cannot save over a file being compared: " + fileName, fileName,
                               MessageStyle::OkExclamation);
            return true;
        }
    }
    return false;
}

}  // namespace quelt
