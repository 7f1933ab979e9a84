#pragma once

// A running desktop program for one test: its own settings folder, its own sample files, and a
// scripted desktop that answers every modal window the test queued.

#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/mdi_client.h"
#include "app/quelt_app.h"
#include "platform/scripted_desktop.h"

namespace quelt::test {

class AppRun {
public:
    AppRun() {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
        QDir().mkpath(dir.filePath("config"));
        desktop.onError = [](const std::string& error) {
            QTest::qFail(error.c_str(), __FILE__, __LINE__);
        };
    }
    ~AppRun() { app.reset(); }

    // A text file in the test's folder; returns its full path.
    std::string File(const QString& name, const QByteArray& text) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path.toStdString();
    }
    std::string Missing(const QString& name) { return dir.filePath(name).toStdString(); }

    // The settings file as the program left it.
    QString Settings() const {
        QFile f(dir.filePath("config/queltwin.ini"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void WriteSettings(const QByteArray& text) {
        QFile f(dir.filePath("config/queltwin.ini"));
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }

    // Builds the application on these command-line words (after the program name).
    queltApp& Make(const std::vector<std::string>& words) {
        args = {"queltwin"};
        args.insert(args.end(), words.begin(), words.end());
        argv.clear();
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        argc = static_cast<int>(args.size());
        app = std::make_unique<queltApp>(argc, argv.data(), desktop);
        return *app;
    }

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

    queltMDIClient& Client() { return *app->MdiClient; }
    queltFrame& Frame() { return *app->Frame(); }

    QTemporaryDir dir;
    ScriptedDesktop desktop;
    std::vector<std::string> args;
    std::vector<char*> argv;
    int argc = 0;
    std::unique_ptr<queltApp> app;
};

inline FileDialogResult Chosen(std::vector<std::string> paths, int filterIndex = 0) {
    return FileDialogResult{std::move(paths), filterIndex};
}

}  // namespace quelt::test
