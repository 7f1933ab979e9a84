#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quelt {

enum class ProfileRead {
    Read,    // `content` holds the whole file
    Absent,  // no file of that name (or no folder)
    Failed,  // something stands there that cannot be read as a file
};

// Reads the whole file through one descriptor: opened without waiting (a FIFO or a device
// cannot hold the reader up), checked to be a regular file, and read to its end.
ProfileRead ReadProfileFile(const std::filesystem::path& path, std::string& content);

// Replaces the file by `data` in one rename, so that a crash or a full disk leaves either the
// old file or the new one, never a part of either. A file that is a symbolic link stays one: the
// file it leads to is replaced. The folder is created when needed, and temporary files that an
// earlier save left beside the file (it ended before its rename) are removed. False when the
// new file could not be written; the old one then stays whole.
bool ReplaceProfileFile(const std::filesystem::path& path, std::string_view data);

}  // namespace quelt
