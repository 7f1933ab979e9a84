/*
 * Converts the frame's placement between its stored text and a rectangle, and divides a client
 * area among three windows. Reading clamps the position first and the size second, because the
 * room left for the size depends on the final position. Nothing is kept between calls.
 */
#include "app/window_geometry.h"

#include <cstdint>
#include <sstream>

namespace quelt {

namespace {
using i16 = std::int16_t;
i16 S(int v) { return static_cast<i16>(v); }
}  // namespace

std::optional<QRect> PlacementFromStored(const std::string& stored, const QRect& screen,
                                         const QSize& minimum) {
    if (stored == "DEFAULT") return std::nullopt;
    int values[4] = {0, 0, 0, 0};
    std::istringstream in(stored);
    // Stops at the first word that is not a number: "10 20" leaves width and height 0, which a
    // positive minimum then replaces by the room up to the screen's edge.
    for (int& v : values)
        if (!(in >> v)) break;
    // Positions inside the full-screen area, in its own coordinates; signed 16-bit throughout.
    i16 x = S(values[0] - screen.left());
    i16 y = S(values[1] - screen.top());
    const i16 w = S(values[2]);
    const i16 h = S(values[3]);
    const i16 cx = S(screen.width()), cy = S(screen.height());
    const i16 mx = S(minimum.width()), my = S(minimum.height());

    if (x < 0)
        x = 0;
    else if (x > S(cx - mx))
        x = S(cx - mx);
    if (y < 0)
        y = 0;
    else if (y > S(cy - my))
        y = S(cy - my);
    // With a screen 1920 wide and a minimum of 200, a stored x of 1900 becomes 1720; a width of
    // 800 would then end at 2520, so it is cut to 200.
    const i16 width = (w < mx || S(x + w) > cx) ? S(cx - x) : w;
    const i16 height = (h < my || S(y + h) > cy) ? S(cy - y) : h;
    return QRect(screen.left() + x, screen.top() + y, width, height);
}

std::string StoredPlacement(const QRect& placement) {
    return std::to_string(placement.x()) + " " + std::to_string(placement.y()) + " " +
           std::to_string(placement.width()) + " " + std::to_string(placement.height());
}

LayoutRects LayoutFor(const QRect& client) {
    const QRect r = client.normalized();
    const i16 left = S(r.left()), top = S(r.top());
    // QRect's right and bottom are inclusive; the width and height are the distances.
    const i16 W = S(r.width()), H = S(r.height());
    // Integer division rounds down: a height of 100 gives 66 rows to the files and 33 to the
    // summary.
    const i16 upper = S((2 * H) / 3);
    const i16 half = S(W / 2);
    LayoutRects rects;
    rects.summary = QRect(left, S(top + upper), W, S(H / 3));
    rects.file1 = QRect(left, top, half, upper);
    rects.file2 = QRect(S(left + half), top, half, upper);
    return rects;
}

}  // namespace quelt
