/*
 * Queries path metadata through stat without opening a file, turning failure or an empty path into
 * a plain negative result.
 */
#include "engine/file_stamp.h"

#include <sys/stat.h>

namespace quelt {

std::optional<FileStamp> LookUpFile(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    FileStamp stamp;
    stamp.seconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.nanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    stamp.size = static_cast<std::uintmax_t>(info.st_size);
    return stamp;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    // Inode numbers repeat across devices, so both must match; the order keeps each structure
    // unread until its stat succeeded.
    return !a.empty() && !b.empty() && ::stat(a.c_str(), &first) == 0 &&
           ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

}  // namespace quelt
