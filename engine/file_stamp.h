#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quelt {

// What a directory lookup tells about a compared file: its last-write time at the file
// system's full resolution, and its size, which is recorded but never compared.
struct FileStamp {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    std::uintmax_t size = 0;

    bool SameTime(const FileStamp& other) const {
        return seconds == other.seconds && nanoseconds == other.nanoseconds;
    }
};

// Looks a file up. Only a regular file counts as found (symbolic links are followed); a
// directory, device, FIFO or socket is not found. Names beginning with a dot are ordinary.
std::optional<FileStamp> LookUpFile(const std::string& path);

// True when both names lead to one and the same file (the same device and inode), through
// symbolic links, hard links or different spellings of the path. False when either is not found.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace quelt
