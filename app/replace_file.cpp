/*
 * Puts new content in place in one step: the bytes go into a temporary file in the target's
 * folder, are flushed to disk, and a rename then swaps them in. The target is checked first, so a
 * refusal creates nothing.
 */
#include "app/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace quelt {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    std::string target = path;
    mode_t mode = 0;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return false;
        // A file that may not be written is not replaced either.
        if (::access(path.c_str(), W_OK) != 0) return false;
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr) return false;
        target = resolved;
        mode = info.st_mode & 07777;
    } else if (errno == ENOENT) {
        // The umask can only be read by setting it, so it is briefly 0 for the whole process; a
        // umask of 022 gives 0644 here.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    } else {
        return false;
    }

    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    std::string temp = (folder / ".queltwin-XXXXXX").string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    // mkstemp creates the file with mode 0600, hence the fchmod; fsync precedes the rename so that
    // a failed flush still leaves the old file.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that it runs after a failure too.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace quelt
