#pragma once

#include <cstddef>
#include <string>

#include "engine/file_stamp.h"

namespace quelt {

// A compared file opened for reading. The name is looked up once, by the open itself, which
// does not wait (a FIFO or a device cannot hold it up); what was opened is checked on its own
// descriptor, and every byte is read from that descriptor, so a name swapped for something else
// in the meantime changes nothing. Only a regular file counts, as for LookUpFile.
class OpenedFile {
public:
    enum class State {
        Open,        // a regular file, ready to read
        NotFound,    // nothing of that name, or not a regular file
        Unopenable,  // a regular file that could not be opened (no permission, for one)
        Pipe,        // a FIFO: no compared file to the line store; the command line reads it
    };

    explicit OpenedFile(const std::string& path);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    State state() const { return state_; }
    bool isOpen() const { return state_ == State::Open; }
    // The open descriptor of a regular file or a FIFO, -1 otherwise; the object still closes it.
    int descriptor() const { return fd_; }
    // The file's last-write time and size, as the open descriptor tells them.
    const FileStamp& stamp() const { return stamp_; }

    // Reads up to `size` bytes into `buffer`: the number read, 0 at the end, -1 on an error.
    std::ptrdiff_t Read(char* buffer, std::size_t size);
    // The same from `offset` on, leaving the place where Read goes on as it is.
    std::ptrdiff_t ReadAt(char* buffer, std::size_t size, std::uintmax_t offset);

private:
    int fd_ = -1;
    State state_ = State::NotFound;
    FileStamp stamp_;
};

}  // namespace quelt
