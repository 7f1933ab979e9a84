#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace quelt {

class DiffFile;
class DiffScript;

// A run of changes between two kept lines (or an end of the files): the edits [begin, end) of
// a script, which delete `deletes` lines of file 1 from line1 on and insert `inserts` lines of
// file 2 from line2 on (0-based: the number of lines of each file before the run).
struct ChangeRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    int line1 = 0;
    int line2 = 0;
    int deletes = 0;
    int inserts = 0;
    bool counts = false;  // some change in it counts
};

// Every run of changes of `script`, in order.
std::vector<ChangeRun> ChangeRunsOf(const DiffScript& script);

// Writes `prefix`, the text of `line` of `file` and a line feed; after the last line of a file
// without a line feed, also the line "\ No newline at end of file".
void WriteDiffLine(std::ostream& out, const char* prefix, const DiffFile& file, int line,
                   std::string& scratch);

}  // namespace quelt
