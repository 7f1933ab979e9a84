#include "app/pictures.h"

#include <QFile>
#include <QPixmap>

#include "app/command_ids.h"

namespace quelt {

namespace {
// Folder "icons", number 300 and suffix "-32" give ":/quelt/icons/300-32.xpm".
QString Path(const char* folder, int id, const char* suffix = "") {
    return QString(":/quelt/%1/%2%3.xpm").arg(folder).arg(id).arg(suffix);
}
}  // namespace

QIcon AppIcon() {
    QIcon icon;
    icon.addFile(Path("icons", kAppIcon, "-32"));
    icon.addFile(Path("icons", kAppIcon, "-16"));
    return icon;
}

QIcon FileIcon() { return QIcon(Path("icons", kFileIcon)); }

QCursor CommentCursor() { return QCursor(QPixmap(Path("cursors", kCommentCursor)), 0, 0); }

// The resource's existence is the only test, so no separate list of commands with pictures has to
// be kept.
bool HasToolBarPicture(int id) { return QFile::exists(Path("toolbar", id)); }

QIcon ToolBarPicture(int id) {
    QIcon icon(Path("toolbar", id));
    // The face drawn at twice the size, for screens of two device pixels per pixel and more.
    QPixmap large(Path("toolbar", id, "@2x"));
    if (!large.isNull()) {
        large.setDevicePixelRatio(2.0);
        icon.addPixmap(large);
    }
    return icon;
}

}  // namespace quelt
