#pragma once

#include <utility>

#include "settings/option_class.h"

namespace quelt {

class MatchLayout;
class queltMDIChild;

// While ScrollTogether is on, the other file window follows the one that scrolled: to the same
// row when the files are aligned, otherwise to the partner of its top line through the current
// result, or to the same line while no match is current; sideways to the same column. The
// window moved by following leads nothing in turn, so no movement comes back and each window
// scrolls, and repaints, once.
class ScrollFollower {
public:
    ScrollFollower(const OptionClass* options, const MatchLayout* layout)
        : options_(options), layout_(layout) {}

    // `from` (showing file `fromSide`, 0 or 1) scrolled; `to` follows.
    void Follow(queltMDIChild& from, int fromSide, queltMDIChild& to);

    // Runs `place`, which puts both windows where they belong itself, without following.
    template <class Place>
    void Quietly(Place&& place) {
        const bool was = following_;
        following_ = true;
        std::forward<Place>(place)();
        following_ = was;
    }

private:
    const OptionClass* options_;
    const MatchLayout* layout_;
    bool following_ = false;
};

}  // namespace quelt
