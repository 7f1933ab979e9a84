#include "engine/text_buffer.h"

#include <algorithm>
#include <cstring>

namespace quelt {

namespace {

// When a text outgrows what was reserved (a file that grew while read, a store filled line by
// line): blocks large enough that there are few of them, small enough to waste little.
constexpr std::size_t kSpareBlock = 1 << 16;

}  // namespace

void TextBuffer::NewBlock(std::size_t bytes) {
    // Not value-initialised: every byte is written before it is read.
    blocks_.push_back(std::unique_ptr<char[]>(new char[bytes]));
    next_ = blocks_.back().get();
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
