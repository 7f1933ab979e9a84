#pragma once

#include <functional>

#include "platform/scroller.h"

namespace quelt {

// The file window's scroller: after each scroll it can have the whole window repainted, which
// the file window asks for while comment lines are hidden, since their layout is counted from
// the top line.
class QvScroller : public Scroller {
public:
    QvScroller(int xUnit, int yUnit, int xRange, int yRange)
        : Scroller(xUnit, yUnit, xRange, yRange) {}

    void ScrollTo(int x, int y) override;

    // Asked after every scroll that moved: true has the whole window repainted. Unset: never.
    std::function<bool()> repaintAllOnScroll;
    // Told after every change of position, whatever moved it: keys, wheel, bars or a command.
    std::function<void()> onMoved;
};

}  // namespace quelt
