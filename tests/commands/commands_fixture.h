#pragma once

// A running desktop program for one command test: its own settings folder and sample files, a
// scripted desktop, and file slots filled directly so that every combination can be set up.

#include <QTimer>
#include <string>
#include <vector>

#include "platform/qt_desktop.h"
#include "tests/support/program_run.h"
#include "tests/support/scripted_desktop.h"

namespace quelt::test {

// A scripted desktop that, when asked to, really starts the program it is told to launch.
class LaunchingDesktop : public ScriptedDesktop {
public:
    bool realLaunch = false;

    bool Launch(const std::string& program, const std::vector<std::string>& arguments) override {
        if (!realLaunch) {
            return ScriptedDesktop::Launch(program, arguments);
        }
        return QtDesktop().Launch(program, arguments);
    }
};

class CommandsRun : public ProgramRun<LaunchingDesktop> {
public:
    ~CommandsRun() { Quit(); }

    QByteArray Read(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }

    // Starts the program without file names (its first dialog cancelled), then opens `first`
    // into file slot 1 and `second` into slot 2 where they are not empty. No match has run.
    queltApp& Start(const std::string& first, const std::string& second) {
        Make({});
        desktop.ExpectOpenFile(std::nullopt);
        app->InitInstance();
        Settle();
        if (!first.empty()) {
            Open(0, first);
        }
        if (!second.empty()) {
            Open(1, second);
        }
        Settle();
        return *app;
    }

    void Open(int slot, const std::string& name) { QVERIFY(Client().OpenFile(slot, name)); }

    // Ends the run as the program does: the settings are written as the client goes.
    void Quit() {
        if (app) {
            app->Frame()->close();
            app.reset();
        }
    }

    static void Settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }

    // One pass of the event loop that waits for the next event, as the running program's loop
    // does between events: the enablers run just before it would block. A zero timer is that
    // next event, so nothing actually waits.
    static void GoIdle() {
        QTimer::singleShot(0, [] {});
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    CommandTable& Commands() { return app->Commands(); }
};

inline FileDialogResult Chosen(std::string path) { return FileDialogResult{{std::move(path)}, 0}; }

}  // namespace quelt::test
