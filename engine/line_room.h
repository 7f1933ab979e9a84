#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quelt {

// What some bytes of a file tell about the stored lines they make, counted up to a Ctrl-Z.
struct LineTally {
    std::uintmax_t bytes = 0;            // looked at, before any Ctrl-Z
    std::uintmax_t feeds = 0;            // line feeds among them
    std::uintmax_t carriageReturns = 0;  // dropped when read: they make no line
    bool ended = false;                  // a Ctrl-Z was found: nothing after it counts

    // Counts the next bytes of the file.
    void Add(std::string_view block);

    // The most stored lines these bytes can make: one per line feed, one more for every 254
    // other characters, and the last line. A file needs at least one line per line feed and
    // one per 254 characters, so this is never more than twice its need, plus one.
    std::uintmax_t MostLines() const;
};

// Room for the stored lines of a file, from its first block `first` and the whole file
// `whole`: the density of the first block projected over the file with a little to spare, as
// most files are alike throughout, but at least one line per line feed and never more than the
// most lines the file can make. A file whose first block is far denser in lines than the rest
// (one that starts with line feeds alone) cannot make the room overshoot its need.
std::size_t LineRoom(const LineTally& first, const LineTally& whole);

}  // namespace quelt
