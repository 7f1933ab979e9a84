#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace quelt {

class DiffScript;

// How the header of a unified diff names one compared file.
struct DiffFileLabel {
    std::string name;
    std::int64_t seconds = 0;  // last-write time, since the epoch
    std::int64_t nanoseconds = 0;
};

inline constexpr int kDefaultContextLines = 3;

// Writes `script` as a unified diff with `context` lines of context around each hunk: the
// header "--- NAME1<TAB>time" and "+++ NAME2<TAB>time", then hunks "@@ -l,s +l,s @@". Changes
// that do not count are shown where a hunk covers them and never make one; hunks whose context
// would touch are one hunk. Writes nothing when no change counts.
void WriteUnifiedDiff(const DiffScript& script, const DiffFileLabel& file1,
                      const DiffFileLabel& file2, int context, std::ostream& out);

// "2024-03-05 14:02:11.123456789 +0100": a time in the local time zone, as a diff header
// shows it.
std::string DiffTimeText(std::int64_t seconds, std::int64_t nanoseconds);

// A file name as a header line shows it: as it is, or in double quotes with C escapes when it
// holds a control character, a double quote or a backslash.
std::string DiffNameText(const std::string& name);

}  // namespace quelt
