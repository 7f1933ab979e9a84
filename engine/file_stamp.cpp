/*
 * Turns a path into the modification time and size that stat reports, or into nothing.
 */
#include "engine/file_stamp.h"

#include <sys/stat.h>

namespace quelt {

std::optional<FileStamp> LookUpFile(const std::string& path) {
    struct stat info {};
    // The order matters: st_mode is read only after stat has succeeded and filled info.
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    FileStamp stamp;
    stamp.seconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.nanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    stamp.size = static_cast<std::uintmax_t>(info.st_size);
    return stamp;
}

}  // namespace quelt
