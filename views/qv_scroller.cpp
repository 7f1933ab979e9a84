/*
 * Compares the position before and after the base scroll; a request that changes nothing triggers
 * neither callback.
 */
#include "views/qv_scroller.h"

namespace quelt {

void QvScroller::ScrollTo(int x, int y) {
    int oldX = XPos, oldY = YPos;
    Scroller::ScrollTo(x, y);
    const bool moved = XPos != oldX || YPos != oldY;
    if (moved && repaintAllOnScroll && repaintAllOnScroll() && onInvalidate) onInvalidate();
    if (moved && onMoved) onMoved();
}

}  // namespace quelt
