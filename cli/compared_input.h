#pragma once

#include <optional>
#include <string>

#include "report/unified_diff.h"

namespace quelt {

class LineStore;

// Loads the compared files of quelt-cmp by the names given on the command line.
class ComparedInputs {
public:
    // Loads `store` from its file name: "-" reads standard input, and a named pipe (process
    // substitution's /dev/fd/N among them) is read to its end, into memory, with the same text
    // rules as a file; any other name loads as the desktop program loads a file. Standard input
    // is read once: a second "-" has the same lines. Messages go through the store's owner,
    // with errno set to the system's reason where there is one. False when the load failed.
    bool Load(LineStore& store);

    // How a unified diff's header names the file last loaded by Load: the name as given and
    // its last-write time, for standard input and pipes the time they were read.
    const DiffFileLabel& LastLabel() const { return label_; }

private:
    // `pipe`: a FIFO opened without waiting.
    bool LoadStream(LineStore& store, int descriptor, bool pipe = false);

    std::optional<std::string> standardInput_;
    DiffFileLabel label_;
};

}  // namespace quelt
