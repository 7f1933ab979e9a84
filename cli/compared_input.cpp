#include "cli/compared_input.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <new>

#include "engine/line_store.h"
#include "engine/opened_file.h"

namespace quelt {

namespace {

// Reads `descriptor` to its end. False on a read error, with errno telling why.
bool ReadAll(int descriptor, std::string& bytes) {
    char block[1 << 16];
    for (;;) {
        const ssize_t got = ::read(descriptor, block, sizeof block);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.append(block, static_cast<std::size_t>(got));
    }
}

// Reads the FIFO opened without waiting as `descriptor` to its end, from that descriptor, so
// that nothing a writer put in is missed. The reads never wait; poll does: for bytes, or for the
// hang-up a FIFO reports once every writer it has seen is gone. A FIFO that no writer has opened
// yet waits for one, as a plain open of it does.
bool ReadPipe(int descriptor, std::string& bytes) {
    char block[1 << 16];
    for (;;) {
        const ssize_t got = ::read(descriptor, block, sizeof block);
        if (got > 0) {
            bytes.append(block, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno != EAGAIN) return false;
        // 0 after bytes is the writer's end; 0 before any may be a writer still to come.
        if (got == 0 && !bytes.empty()) return true;
        pollfd ready{descriptor, POLLIN, 0};
        const int woke = ::poll(&ready, 1, -1);
        if (woke < 0 && errno == EINTR) continue;
        if (woke < 0) return false;
        if (got == 0 && (ready.revents & POLLHUP) && !(ready.revents & POLLIN)) return true;
    }
}

void Now(DiffFileLabel& label) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    label.seconds = now.tv_sec;
    label.nanoseconds = now.tv_nsec;
}

}  // namespace

bool ComparedInputs::Load(LineStore& store) {
    label_ = DiffFileLabel{store.fileName};
    errno = 0;
    if (store.fileName == "-") {
        Now(label_);
        if (!standardInput_) return LoadStream(store, STDIN_FILENO);
        store.LoadFromMemory(*standardInput_);
        return store.lastIndex >= 0;
    }
    // One look-up by name: what it found decides, and a regular file is read from it.
    OpenedFile file(store.fileName);
    if (file.state() == OpenedFile::State::Pipe) {
        const int descriptor = file.descriptor();
        if (descriptor < 0) {
            store.Owner().MessageBox("Unable to load file", store.fileName, MessageKind::Ok);
            return false;
        }
        Now(label_);
        return LoadStream(store, descriptor, true);  // the descriptor closes with `file`
    }
    store.Load(file);
    label_.seconds = store.stamp.seconds;
    label_.nanoseconds = store.stamp.nanoseconds;
    return store.lastIndex >= 0;
}

// The messages of a file whose reading failed: "Unable to read file NAME" with the program's
// name, then "Unable to load file" with the file's.
bool ComparedInputs::LoadStream(LineStore& store, int descriptor, bool pipe) {
    LineStoreOwner& owner = store.Owner();
    std::string bytes;
    try {
        if (!(pipe ? ReadPipe(descriptor, bytes) : ReadAll(descriptor, bytes))) {
            const int reason = errno;
            owner.MessageBox("Unable to read file " + store.fileName, owner.ApplicationName(),
                             MessageKind::OkExclamation);
            errno = reason;
            owner.MessageBox("Unable to load file", store.fileName, MessageKind::Ok);
            return false;
        }
    } catch (const std::bad_alloc&) {
        bytes = std::string();
        errno = 0;
        owner.MessageBox("Insufficient memory to load file", owner.ApplicationName(),
                         MessageKind::OkExclamation);
        owner.MessageBox("Unable to load file", store.fileName, MessageKind::Ok);
        return false;
    }
    errno = 0;
    // Room for every stored line at once, as a file's first read makes it: a line feed ends a
    // line, and a long line gives one more every 254 characters.
    store.lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) +
                        bytes.size() / kMaxStoredLine + 1);
    store.LoadFromMemory(bytes);
    if (descriptor == STDIN_FILENO) standardInput_ = std::move(bytes);
    return store.lastIndex >= 0;
}

}  // namespace quelt
