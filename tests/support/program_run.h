#pragma once

// What every test of the running desktop program needs: a folder of its own that is also its
// settings folder, files written into it, the settings file read and written there, and the
// command line the application is built on. `DesktopT` is the scripted desktop the test queues
// its answers on; an unexpected window fails the test.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/mdi_client.h"
#include "app/quelt_app.h"

namespace quelt::test {

template <class DesktopT>
class ProgramRun {
public:
    ProgramRun() {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
        QDir().mkpath(dir.filePath("config"));
        desktop.onError = [](const std::string& error) {
            QTest::qFail(error.c_str(), __FILE__, __LINE__);
        };
    }

    // A file in the test's folder; returns its full path.
    std::string File(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path.toStdString();
    }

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

    queltMDIClient& Client() { return *app->Client(); }
    queltFrame& Frame() { return *app->Frame(); }

    QTemporaryDir dir;
    DesktopT desktop;
    std::vector<std::string> args;
    std::vector<char*> argv;
    int argc = 0;
    std::unique_ptr<queltApp> app;
};

}  // namespace quelt::test
