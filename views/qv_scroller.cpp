/*
 * Requests a full repaint after a scroll that moved, if repaintAllOnScroll is set.
 */
#include "views/qv_scroller.h"

namespace quelt {

void QvScroller::ScrollTo(int x, int y) {
    int oldX = XPos, oldY = YPos;
    Scroller::ScrollTo(x, y);
    if (repaintAllOnScroll && (XPos != oldX || YPos != oldY) && onInvalidate) onInvalidate();
}

}  // namespace quelt
