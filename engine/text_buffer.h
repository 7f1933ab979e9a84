#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace quelt {

// The characters of every stored line of one file, kept in as few large blocks as the file
// needs. Kept text never moves, so that line records can point into it, until Clear.
class TextBuffer {
public:
    // Room for `bytes` more characters in one block: the whole text of a file about to be read.
    void Reserve(std::size_t bytes);
    // Room at the end of the text for up to `wanted` characters, at least one: the caller
    // writes into it and keeps what it wrote with Commit. Kept characters stay where they are
    // until Clear, like a copy that Keep made.
    std::span<char> Room(std::size_t wanted);
    void Commit(std::size_t bytes) {
        next_ += bytes;
        free_ -= bytes;
    }
    // A copy of `text` that stays where it is until Clear.
    std::string_view Keep(std::string_view text);
    // Gives every block back: every view Keep returned is void.
    void Clear();

private:
    void NewBlock(std::size_t bytes);

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    std::size_t free_ = 0;
};

}  // namespace quelt
