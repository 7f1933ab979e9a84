#pragma once

#include <algorithm>

namespace quelt {

// The selected lines of a window: every line from the anchor, where the selection began (a
// click), to the current line, where it ends (a Shift+click, a drag, a found line), both
// included. Lines are a window's own indices; -1 for both: nothing is selected.
class LineSelection {
public:
    bool Empty() const { return anchor_ < 0; }
    int Anchor() const { return anchor_; }
    int Current() const { return current_; }
    int First() const { return std::min(anchor_, current_); }
    int Last() const { return std::max(anchor_, current_); }
    bool Contains(int line) const { return !Empty() && line >= First() && line <= Last(); }

    // One line alone: a click, a found line.
    void Select(int line) { anchor_ = current_ = line; }
    // From the anchor to `line`; without an anchor `line` alone.
    void ExtendTo(int line) {
        if (Empty()) anchor_ = line;
        current_ = line;
    }
    void SelectRange(int anchor, int current) {
        anchor_ = anchor;
        current_ = current;
    }
    void Clear() { anchor_ = current_ = -1; }

    bool operator==(const LineSelection&) const = default;

private:
    int anchor_ = -1;
    int current_ = -1;
};

}  // namespace quelt
