#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelt {

// The file that -o names: never one of the files compared, and never left half written.

// The complaint when `output` is one of the `compared` files (the same file on disk, also
// through a link or under another name): "quelt-cmp: NAME: Output file is one of the files
// compared". Nothing when it is another file or does not exist yet.
std::optional<std::string> RefuseOutputFile(const std::string& output,
                                            const std::vector<std::string>& compared);

// Writes `data` as the whole of the file `name`. A regular file (or a new one) is written into a
// temporary file in the same folder and renamed into place, so that a failed write leaves any
// old file whole; it keeps the old file's permissions, and a name that is a symbolic link stays
// one, the file it leads to replaced. A file that may not be written is not replaced. What is
// not a regular file (a device, a pipe: /dev/null, /dev/stdout) is written to as it is. False
// when the writing failed.
bool WriteOutputFile(const std::string& name, std::string_view data);

}  // namespace quelt
