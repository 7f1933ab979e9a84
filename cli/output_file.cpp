/*
 * Checks an output name against the compared files and writes the finished text. Regular and new
 * files go through a temporary file and a rename, anything else through a direct write. Both paths
 * share one write loop and count a failed close as a failed write.
 */
#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/file_stamp.h"

namespace quelt {
namespace {

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the data: if 4096 of 10000 bytes go out, the next round
        // starts at the remaining 5904.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool WriteInPlace(const std::filesystem::path& path, std::string_view data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, data);
    // close comes first in the test so that the descriptor is released even after a failed write.
    return ::close(fd) == 0 && written;
}

mode_t NewFileMode() {
    // umask can only be read by setting it, so it is zero for a moment and then put back. A mask
    // of 022 gives mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> RefuseOutputFile(const std::string& output,
                                            const std::vector<std::string>& compared) {
    for (const std::string& file : compared) {
        if (SameFile(output, file))
            return "quelt-cmp: " + output + ": Output file is one of the files compared";
    }
    return std::nullopt;
}

bool WriteOutputFile(const std::string& name, std::string_view data) {
    if (name.empty()) return false;
    std::error_code ec;
    std::filesystem::path path = name;
    // Renaming onto a link would replace the link itself, so the path becomes its target first.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
        const auto target = std::filesystem::weakly_canonical(path, ec);
        if (!ec) path = target;
    }
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return WriteInPlace(path, data);
    // The rename would go through a file's own refusal to be written.
    if (exists && ::access(path.c_str(), W_OK) != 0) return false;

    // The same folder keeps the rename within one file system; "out.txt" gives the pattern
    // ".out.txt.XXXXXX".
    const auto folder = path.parent_path();
    std::string hidden = ".";
    hidden += path.filename().string();
    hidden += ".XXXXXX";
    std::string temp = (folder / hidden).string();
    // Fills in the X's within temp itself, which the rename and unlink below rely on.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // Written over by root, a file keeps its owner; anyone else owns what they write.
    bool ok = (!exists || ::geteuid() != 0 || ::fchown(fd, old.st_uid, old.st_gid) == 0) &&
              ::fchmod(fd, exists ? (old.st_mode & 07777) : NewFileMode()) == 0 &&
              WriteAll(fd, data);
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace quelt
