/*
 * Opens a path once and sorts the result into a state by asking the descriptor itself what it is.
 * A regular file or a FIFO keeps its descriptor until the destructor closes it. Both read calls
 * return -1 without one, and go on after a signal interrupts them.
 */
#include "engine/opened_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quelt {

OpenedFile::OpenedFile(const std::string& path) {
    if (path.empty()) {
        return;
    }
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        // Only to tell the two failures apart; nothing is read through this look-up.
        state_ = LookUpFile(path) ? State::Unopenable : State::NotFound;
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && S_ISFIFO(info.st_mode)) {
        state_ = State::Pipe;
        return;
    }
    // A directory or device ends here with the initial NotFound state.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        // Keeps the destructor from closing the same number twice.
        fd_ = -1;
        return;
    }
    // Only a regular file gets a stamp; in the other states it keeps its defaults.
    state_ = State::Open;
    stamp_.seconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp_.nanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    stamp_.size = static_cast<std::uintmax_t>(info.st_size);
}

OpenedFile::~OpenedFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::ptrdiff_t OpenedFile::Read(char* buffer, std::size_t size) {
    if (fd_ < 0) {
        return -1;
    }
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

std::ptrdiff_t OpenedFile::ReadAt(char* buffer, std::size_t size, std::uintmax_t offset) {
    if (fd_ < 0) {
        return -1;
    }
    for (;;) {
        const ssize_t n = ::pread(fd_, buffer, size, static_cast<off_t>(offset));
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

}  // namespace quelt
