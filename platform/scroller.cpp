/*
 * Keeps a window's scroll position within its range and tells the window through callbacks when
 * the bars or the picture must follow.
 */
#include "platform/scroller.h"

#include <algorithm>

namespace quelt {

Scroller::Scroller(int xUnit, int yUnit, int xRange, int yRange)
    : XUnit(xUnit), YUnit(yUnit), XRange(xRange), YRange(yRange) {}

void Scroller::SetUnits(int xUnit, int yUnit) {
    XUnit = xUnit;
    YUnit = yUnit;
    if (onChanged) onChanged();
}

void Scroller::SetRange(int xRange, int yRange) {
    XRange = xRange;
    YRange = yRange;
    if (onChanged) onChanged();
    // The pull-back goes through ScrollTo, so onScrolled moves the picture too, after onChanged
    // has announced the new range.
    if (XPos > MaxX() || YPos > MaxY()) ScrollTo(XPos, YPos);
}

void Scroller::SetPageSize(int clientWidth, int clientHeight) {
    // Partial units are dropped: 100 pixels at 16 per unit give a page of 6.
    XPage = XUnit > 0 ? std::max(0, clientWidth / XUnit) : 0;
    YPage = YUnit > 0 ? std::max(0, clientHeight / YUnit) : 0;
    if (onChanged) onChanged();
}

void Scroller::ScrollTo(int x, int y) {
    int nx = std::clamp(x, 0, MaxX());
    int ny = std::clamp(y, 0, MaxY());
    int dx = nx - XPos;
    int dy = ny - YPos;
    if (dx == 0 && dy == 0) return;
    XPos = nx;
    YPos = ny;
    if (onScrolled) onScrolled(dx * XUnit, dy * YUnit);
}

}  // namespace quelt
