// make_icons: writes the desktop's PNG icons of the program from the pictures of icon 300.
//
// Usage: make_icons SMALL.xpm LARGE.xpm OUTDIR SIZE...
// Every SIZE becomes OUTDIR/SIZE.png. The picture is pixel art, so it is only ever enlarged by a
// whole factor, pixel for pixel: from the 16-pixel picture when SIZE is a multiple of 16 but not
// of 32 (16, 48), from the 32-pixel picture otherwise (32, 256). Smoothing would blur the lines
// of the two pages into grey.

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

QImage Load(const char* path, int side) {
    QImage image(QString::fromLocal8Bit(path));
    if (image.isNull() || image.width() != side || image.height() != side) {
        std::fprintf(stderr, "make_icons: %s is not a %dx%d picture\n", path, side, side);
        std::exit(1);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "Usage: make_icons SMALL.xpm LARGE.xpm OUTDIR SIZE...\n");
        return 2;
    }
    const QImage small = Load(argv[1], 16);
    const QImage large = Load(argv[2], 32);
    const QString outDir = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size % 16 != 0) {
            std::fprintf(stderr, "make_icons: %s is no multiple of 16\n", argv[i]);
            return 2;
        }
        const QImage& source = size % 32 == 0 ? large : small;
        const QImage icon =
            source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QString path = outDir + '/' + QString::number(size) + ".png";
        if (!icon.save(path, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
