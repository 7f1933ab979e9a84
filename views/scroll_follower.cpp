/*
 * Moves one window to match the other, with the guard in Quietly held so that the resulting scroll
 * cannot start a second follow.
 */
#include "views/scroll_follower.h"

#include "report/match_layout.h"
#include "views/file_window.h"

namespace quelt {

void ScrollFollower::Follow(queltMDIChild& from, int fromSide, queltMDIChild& to) {
    if (following_ || !options_->ScrollTogether) return;
    Quietly([&] {
        int row = from.Scroller().YPos;
        if (!(from.Aligned() && to.Aligned())) {
            const int top = from.TopLine();
            const bool current = layout_ != nullptr && layout_->Current();
            // A layout that is missing or out of date is not asked for a partner.
            row = to.RowOfLine(current ? layout_->ScrollPartner(fromSide, top) : top);
        }
        to.Scroller().ScrollTo(from.Scroller().XPos, row);
    });
}

}  // namespace quelt
