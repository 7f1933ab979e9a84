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
    // Wide enough that no sum of two stored numbers wraps: a position plus a size beyond 16
    // bits once wrapped to a small number and passed the clamp whole.
    long long values[4] = {0, 0, 0, 0};
    std::istringstream in(stored);
    for (long long& v : values)
        if (!(in >> v)) break;
    // Positions inside the full-screen area, in its own coordinates.
    long long x = values[0] - screen.left();
    long long y = values[1] - screen.top();
    const long long w = values[2];
    const long long h = values[3];
    const long long cx = screen.width(), cy = screen.height();
    const long long mx = minimum.width(), my = minimum.height();

    if (x < 0)
        x = 0;
    else if (x > cx - mx)
        x = cx - mx;
    if (y < 0)
        y = 0;
    else if (y > cy - my)
        y = cy - my;
    const long long width = (w < mx || x + w > cx) ? cx - x : w;
    const long long height = (h < my || y + h > cy) ? cy - y : h;
    // Every value now lies within the screen area, which fits an int.
    return QRect(screen.left() + static_cast<int>(x), screen.top() + static_cast<int>(y),
                 static_cast<int>(width), static_cast<int>(height));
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
