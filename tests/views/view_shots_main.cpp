// quelt-view-shots DIR: writes PNG pictures of a file window in each view mode, of the summary
// window and of all three windows, rendered offscreen unless another platform is chosen.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "view_screenshots.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quelt-view-shots DIR\n");
        return 2;
    }
    QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QTemporaryDir samples;
    quelt::testing::ViewScene scene(samples.path());
    const QStringList written = scene.WriteShots(folder);
    for (const QString& path : written) std::printf("%s\n", qPrintable(path));
    return written.size() == 7 ? 0 : 1;
}
