#pragma once

#include <QCursor>
#include <QIcon>

namespace quelt {

// The program's pictures, compiled in from resources/.
QIcon AppIcon();          // icon 300: the frame, the summary window, the About box
QIcon FileIcon();         // icon 1002: the file windows
QCursor CommentCursor();  // cursor 2195: comment setting mode, hot spot at the top left
bool HasToolBarPicture(int id);
// 20x20 face of the tool bar button of command `id`, and at 40x40 for a device pixel ratio of 2
// and more.
QIcon ToolBarPicture(int id);

}  // namespace quelt
