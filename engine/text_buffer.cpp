#include "engine/text_buffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace quelt {

namespace {

// When a text outgrows what was reserved (a file that grew while read, a store filled line by
// line): blocks large enough that there are few of them, small enough to waste little.
constexpr std::size_t kSpareBlock = 1 << 16;
constexpr std::size_t kPreparedBlock = 1 << 20;

// Asks the system for the pages of [start, start + bytes) at once, ahead of writing all of them.
void PrepareForWriting(void* start, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(page - 1);
    if (to > from) {
        // Only a hint: an older kernel refuses it, and then the pages come as they are touched.
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    }
#else
    (void)start;
    (void)bytes;
#endif
}

}  // namespace

void TextBuffer::NewBlock(std::size_t bytes) {
    // Not value-initialised: every byte is written before it is read.
    blocks_.push_back(std::unique_ptr<char[]>(new char[bytes]));
    next_ = blocks_.back().get();
    // A block is filled by reads of the file: the pages of a small one are better taken in one
    // go than one by one as each read reaches them. For a large one that costs more than it
    // saves.
    if (bytes <= kPreparedBlock) {
        PrepareForWriting(next_, bytes);
    }
    free_ = bytes;
}

void TextBuffer::Reserve(std::size_t bytes) {
    if (bytes > free_) {
        NewBlock(bytes);
    }
}

std::span<char> TextBuffer::Room(std::size_t wanted) {
    if (free_ == 0) {
        NewBlock(std::max(wanted, kSpareBlock));
    }
    return {next_, std::min(wanted, free_)};
}

std::string_view TextBuffer::Keep(std::string_view text) {
    if (text.empty()) {
        return std::string_view(next_ != nullptr ? next_ : "", 0);
    }
    if (text.size() > free_) {
        NewBlock(std::max(text.size(), kSpareBlock));
    }
    char* at = next_;
    std::memcpy(at, text.data(), text.size());
    next_ += text.size();
    free_ -= text.size();
    return std::string_view(at, text.size());
}

void TextBuffer::Clear() {
    blocks_.clear();
    next_ = nullptr;
    free_ = 0;
}

}  // namespace quelt
