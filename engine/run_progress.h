#pragma once

#include <cstdint>
#include <functional>

namespace quelt {

// How far a long read or match has come: `done` of `total` (bytes of the file read so far, or
// lines of both files walked past). Told to the host every few thousand lines, never per line,
// so that it costs nothing measurable. The host answers true to stop the work: it stops at once
// and says so in what it returns.
using ProgressReport = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// The lines a match walks past between two reports; reading reports once per block it reads.
inline constexpr std::uint64_t kProgressLines = 4096;

// `done` of `total` in whole percent, 0 to 100; 0 when there is nothing to do.
inline int ProgressPercent(std::uint64_t done, std::uint64_t total) {
    if (total == 0) return 0;
    if (done >= total) return 100;
    return static_cast<int>(done * 100 / total);
}

}  // namespace quelt
