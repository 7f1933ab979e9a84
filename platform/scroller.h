#pragma once

#include <functional>

#include "platform/device_context.h"

namespace quelt {

// The scroll model of a window: positions and ranges count units (a row height, an average
// character width), the page is how many whole units the client area shows. A range of 0 or
// less means no scrolling in that direction. The window's scroll bars mirror this model.
class Scroller {
public:
    Scroller(int xUnit, int yUnit, int xRange, int yRange);
    virtual ~Scroller() = default;

    void SetUnits(int xUnit, int yUnit);
    // Positions beyond a new range are pulled back to it.
    void SetRange(int xRange, int yRange);
    // From the client area's size in pixels.
    void SetPageSize(int clientWidth, int clientHeight);

    // Moves to the position, clamped to 0..range; when it changed, `onScrolled` learns by how
    // many pixels the picture must move.
    virtual void ScrollTo(int x, int y);
    void ScrollBy(int dx, int dy) { ScrollTo(XPos + dx, YPos + dy); }

    // The document row (in y units) shown at client pixel row `y`.
    int RowAtPixel(int y) const { return (YUnit > 0 ? y / YUnit : 0) + YPos; }
    // The logical point shown at the client's top left.
    Point Origin() const { return Point{XPos * XUnit, YPos * YUnit}; }
    int MaxX() const { return XRange > 0 ? XRange : 0; }
    int MaxY() const { return YRange > 0 ? YRange : 0; }

    int XUnit, YUnit;
    int XRange, YRange;
    int XPos = 0, YPos = 0;
    int XPage = 0, YPage = 0;

    // Set by the window that shows this model.
    std::function<void(int dxPixels, int dyPixels)> onScrolled;  // position changed
    std::function<void()> onChanged;     // units, ranges or page changed: the bars follow
    std::function<void()> onInvalidate;  // repaint the whole client area
};

}  // namespace quelt
