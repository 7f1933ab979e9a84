// Perform > Launch Editor (101): opens the loaded file or files in the external editor.
#include <QMdiSubWindow>
#include <filesystem>
#include <system_error>

#include "app/command_table.h"
#include "app/mdi_client.h"
#include "platform/desktop.h"
#include "views/file_window.h"

namespace quelt {

// The editor is started detached with one argument per file, never through a shell, so blanks
// and shell characters in a file name reach it as they are; each name is made absolute, so that
// no name ("-n", "+!cmd") can be taken for one of the editor's options. Each file passed is
// reread without asking at the next match, since the user changed it on purpose.
void queltMDIClient::CmLaunchEditor() {
    const std::string editor = Options->Name;
    const auto launch = [&](const std::vector<std::string>& files) {
        if (files.empty()) {
            return;
        }
        if (!GetDesktop().Launch(editor, files)) {
            GetDesktop().MessageBox("Launch error", editor, MessageStyle::Ok);
        }
    };
    const auto pass = [](queltMDIChild* window, std::vector<std::string>& files) {
        if (window != nullptr) {
            window->store.reloadSilently = true;
            std::error_code ec;
            const auto absolute = std::filesystem::absolute(window->store.fileName, ec);
            files.push_back(ec ? window->store.fileName : absolute.string());
        }
    };

    if (Options->LaunchSelected) {
        // File 2 when its window is the active one, otherwise file 1; a missing one gives way.
        int which = currentSubWindow() != nullptr && currentSubWindow() == FileWin[1].get() ? 1 : 0;
        if (FileWin[which] == nullptr) {
            which = 1 - which;
        }
        std::vector<std::string> files;
        pass(FileWin[which].get(), files);
        launch(files);
        return;
    }
    if (!Options->IsMDI) {
        // An editor with one document per window is started once per file.
        for (const auto& window : FileWin) {
            std::vector<std::string> files;
            pass(window.get(), files);
            launch(files);
        }
        return;
    }
    std::vector<std::string> files;
    pass(FileWin[0].get(), files);
    pass(FileWin[1].get(), files);
    launch(files);
}

void queltMDIClient::CeLaunchEditor(CommandEnabler& ce) {
    ce.Enable((FileWin[0] || FileWin[1]) && !SettingComments.IsOn());
}

}  // namespace quelt
