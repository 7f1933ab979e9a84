#pragma once

#include <optional>
#include <vector>

#include "platform/device_context.h"

namespace quelt {

// The drawing state that SaveDC pushes and RestoreDC pops, shared by the device contexts.
struct DeviceState {
    Colour textColour = MakeColour(0, 0, 0);
    Colour bkColour = MakeColour(255, 255, 255);
    BackgroundMode bkMode = BackgroundMode::Opaque;
    TextAlign align = TextAlign::Left;
    std::optional<FontDesc> font;  // empty: the surface's default font
    Pen pen;
    MapMode mapMode = MapMode::Text;
    Point windowOrg;
    Point position;  // the current position of MoveTo and LineTo
};

class DeviceStateStack {
public:
    DeviceState current;

    int Save() {
        saved_.push_back(current);
        return static_cast<int>(saved_.size());
    }
    bool Restore(int level) {
        int depth = static_cast<int>(saved_.size());
        if (level < 0) level = depth + 1 + level;
        if (level < 1 || level > depth) return false;
        current = saved_[level - 1];
        saved_.resize(level - 1);
        return true;
    }
    int Depth() const { return static_cast<int>(saved_.size()); }

private:
    std::vector<DeviceState> saved_;
};

}  // namespace quelt
