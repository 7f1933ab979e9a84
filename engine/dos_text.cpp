#include "engine/dos_text.h"

#include <cstring>

namespace quelt {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kCtrlZ = '\x1A';

}  // namespace

DosTextSplitter::DosTextSplitter(std::vector<matchline>& lines) : lines_(lines) {
    pending_.reserve(kMaxStoredLine);
}

bool DosTextSplitter::Feed(std::string_view block) {
    if (ended_) {
        return false;
    }
    if (const void* z = std::memchr(block.data(), kCtrlZ, block.size())) {
        block = block.substr(0, static_cast<std::size_t>(static_cast<const char*>(z) - block.data()));
        ended_ = true;
    }
    const char* p = block.data();
    const char* end = p + block.size();
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* segmentEnd = lf ? lf : end;
        AppendSegment(p, static_cast<std::size_t>(segmentEnd - p));
        if (!lf) {
            break;
        }
        anyCharacter_ = true;
        Emit(pending_);
        pending_.clear();
        p = lf + 1;
    }
    return !ended_;
}

void DosTextSplitter::Finish() {
    // The last read at the end of the text counts even when it stored nothing, so text ending
    // in a line feed ends with an empty line; text without a single character gives no lines.
    if (anyCharacter_) {
        Emit(pending_);
    }
    pending_.clear();
    anyCharacter_ = false;
    ended_ = true;
}

void DosTextSplitter::AppendSegment(const char* p, std::size_t n) {
    if (n == 0) {
        return;
    }
    if (std::memchr(p, kCarriageReturn, n) != nullptr) {
        scratch_.clear();
        for (std::size_t i = 0; i < n; ++i) {
            if (p[i] != kCarriageReturn) {
                scratch_.push_back(p[i]);
            }
        }
        AppendPlain(scratch_.data(), scratch_.size());
        return;
    }
    AppendPlain(p, n);
}

void DosTextSplitter::AppendPlain(const char* p, std::size_t n) {
    if (n > 0) {
        anyCharacter_ = true;
    }
    constexpr std::size_t kMax = kMaxStoredLine;
    // A read stops as soon as it has stored 254 characters: the rest of the physical line,
    // even nothing but its line feed, is the next stored line.
    while (n > 0) {
        std::size_t room = kMax - pending_.size();
        std::size_t take = n < room ? n : room;
        if (pending_.empty() && take == kMax) {
            Emit(std::string_view(p, take));
        } else {
            pending_.append(p, take);
            if (pending_.size() == kMax) {
                Emit(pending_);
                pending_.clear();
            }
        }
        p += take;
        n -= take;
    }
}

void DosTextSplitter::Emit(std::string_view stored) {
    // A NUL ends the text of a line.
    if (const void* nul = std::memchr(stored.data(), '\0', stored.size())) {
        stored = stored.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - stored.data()));
    }
    matchline& line = lines_.emplace_back();
    line.number = static_cast<int>(lines_.size());
    line.text.assign(stored.data(), stored.size());
}

void SplitDosText(std::string_view data, std::vector<matchline>& lines) {
    DosTextSplitter splitter(lines);
    splitter.Feed(data);
    splitter.Finish();
}

}  // namespace quelt
