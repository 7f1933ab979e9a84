#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/match_result.h"

namespace quelt {

class LineStore;

// One compared file as a diff shows it: its physical lines. A stored line of 254 characters
// goes on in the next stored line, and the empty stored line after the last line feed stands
// for that line feed only. On text without CR, NUL or Ctrl-Z, writing every line followed by a
// line feed, but the last one without it when EndsWithoutNewline, gives the file's bytes.
class DiffFile {
public:
    explicit DiffFile(const LineStore& store);

    int LineCount() const { return static_cast<int>(starts_.size()) - 1; }
    // The text of `line` (0-based), without its line end, appended to `out`.
    void AppendText(int line, std::string& out) const;
    // The last line has no line feed after it.
    bool EndsWithoutNewline() const { return endsWithoutNewline_; }
    bool IsLastWithoutNewline(int line) const {
        return endsWithoutNewline_ && line == LineCount() - 1;
    }
    // The line that stored line `stored` belongs to; -1 for the final line feed's empty line.
    int LineOf(int stored) const { return lineOf_[static_cast<std::size_t>(stored)]; }
    int FirstStored(int line) const { return starts_[static_cast<std::size_t>(line)]; }
    int StoredCount(int line) const { return FirstStored(line + 1) - FirstStored(line); }

    const LineStore& store;

private:
    std::vector<int> starts_;  // first stored line of each line, then one past the last
    std::vector<int> lineOf_;  // per stored line
    bool endsWithoutNewline_ = false;
};

enum class DiffEditKind : std::uint8_t { Keep, Delete, Insert };

// One step from file 1 to file 2: a line kept (shown once, from file 1), deleted from file 1 or
// inserted from file 2.
struct DiffEdit {
    DiffEditKind kind = DiffEditKind::Keep;
    // A change the comparison saw. False for a change of lines the settings leave out of the
    // comparison (Comment lines): shown inside a hunk, never the reason for one.
    bool counts = false;
    int line1 = -1;  // Keep, Delete: the line of file 1
    int line2 = -1;  // Keep, Insert: the line of file 2
    bool operator==(const DiffEdit&) const = default;
};

// The match result of two files as the steps of a diff, every line of both files in exactly
// one step, in the order of both files:
//  - the pairs of a matched run are kept, also when the settings made unequal text equal;
//  - the lines of a differing or leftover block are deleted and inserted, and after an
//    abandoned run the rest of both files is;
//  - Comment lines that the walk stepped over are kept in pairs where both files have one at
//    that place, the ones left over are changes that do not count;
//  - a kept pair of which just one line is a last line without a line feed is a change, so the
//    line feed is not lost; so is a line whose stored parts did not all pair with one line.
class DiffScript {
public:
    DiffScript(const MatchResult& result, const LineStore& file1, const LineStore& file2);

    const DiffFile& File(int f) const { return files_[f]; }
    const std::vector<DiffEdit>& Edits() const { return edits_; }
    // Some change counts: a diff of this has something to print.
    bool HasChanges() const { return hasChanges_; }

private:
    DiffFile files_[2];
    std::vector<DiffEdit> edits_;
    bool hasChanges_ = false;
};

}  // namespace quelt
