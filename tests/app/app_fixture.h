#pragma once

// A running desktop program for one test: its own settings folder, its own sample files, and a
// scripted desktop that answers every modal window the test queued.

#include <QEventLoop>
#include <QTimer>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/scripted_desktop.h"

namespace quelt::test {

class AppRun : public ProgramRun<ScriptedDesktop> {
public:
    ~AppRun() { app.reset(); }

    std::string Missing(const QString& name) { return dir.filePath(name).toStdString(); }

    // Start-up as the program runs it, up to the point where the loop has handled the posted
    // commands and gone idle.
    queltApp& Start(const std::vector<std::string>& words) {
        Make(words);
        app->InitInstance();
        Settle();
        return *app;
    }

    // Handles what is pending and lets the loop go idle once, so the enablers run.
    static void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        Idle();
    }
    // One pass of a real event loop: it is about to wait, which is when the program goes idle.
    static void Idle() {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

inline FileDialogResult Chosen(std::vector<std::string> paths, int filterIndex = 0) {
    return FileDialogResult{std::move(paths), filterIndex};
}

}  // namespace quelt::test
