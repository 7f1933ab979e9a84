#pragma once

// A running desktop program for one command test: its own settings folder and sample files, a
// scripted desktop, and file slots filled directly so that every combination can be set up.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/mdi_client.h"
#include "app/quelt_app.h"
#include "platform/qt_desktop.h"
#include "platform/scripted_desktop.h"

namespace quelt::test {

// A scripted desktop that, when asked to, really starts the program it is told to launch.
class LaunchingDesktop : public ScriptedDesktop {
public:
    bool realLaunch = false;

    bool launch(const std::string& program, const std::vector<std::string>& arguments) override {
        if (!realLaunch) {
            return ScriptedDesktop::launch(program, arguments);
        }
        return QtDesktop().launch(program, arguments);
    }
};

class CommandsRun {
public:
    CommandsRun() {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
        QDir().mkpath(dir.filePath("config"));
        desktop.onError = [](const std::string& error) {
            QTest::qFail(error.c_str(), __FILE__, __LINE__);
        };
    }
    ~CommandsRun() { Quit(); }

    // A file in the test's folder; returns its full path.
    std::string File(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path.toStdString();
    }
    QByteArray Read(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
    QString Settings() const {
        QFile f(dir.filePath("config/queltwin.ini"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void WriteSettings(const QByteArray& text) {
        QFile f(dir.filePath("config/queltwin.ini"));
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }

    // Starts the program without file names (its first dialog cancelled), then opens `first`
    // into file slot 1 and `second` into slot 2 where they are not empty. No match has run.
    queltApp& Start(const std::string& first, const std::string& second) {
        args = {"queltwin"};
        argv = {args[0].data(), nullptr};
        argc = 1;
        app = std::make_unique<queltApp>(argc, argv.data(), desktop);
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

    void Open(int slot, const std::string& name) {
        Client().FileData.FileName = name;
        QVERIFY(Client().OpenFileWindow(slot));
    }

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

    queltMDIClient& Client() { return *app->MdiClient; }
    queltFrame& Frame() { return *app->Frame(); }
    CommandTable& Commands() { return app->Commands(); }

    QTemporaryDir dir;
    LaunchingDesktop desktop;
    std::vector<std::string> args;
    std::vector<char*> argv;
    int argc = 0;
    std::unique_ptr<queltApp> app;
};

inline FileDialogResult Chosen(std::string path) { return FileDialogResult{{std::move(path)}, 0}; }

}  // namespace quelt::test
