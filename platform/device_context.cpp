/*
 * Orders a rectangle's edges on each axis: left 9, right 4 becomes 4, 9.
 */
#include "platform/device_context.h"

#include <algorithm>

namespace quelt {

Rect Rect::Normalized() const {
    return Rect{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
}

}  // namespace quelt
