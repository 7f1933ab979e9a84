#include "engine/dos_text.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quelt {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kCtrlZ = '\x1A';

// The next line feed in [p, end), or nullptr. Lines are short: sixteen bytes at a time in
// place, memchr only for the last few bytes of a block.
inline const char* FindLineFeed(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lf));
        if (mask != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        }
    }
#endif
    return static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
}

}  // namespace

DosTextSplitter::DosTextSplitter(std::vector<matchline>& lines, TextBuffer& texts)
    : lines_(lines), texts_(texts) {
    pending_.reserve(kMaxStoredLine);
}

std::size_t DropCarriageReturns(char* data, std::size_t size) {
    char* const end = data + size;
    char* from = static_cast<char*>(std::memchr(data, kCarriageReturn, size));
    if (from == nullptr) {
        return size;
    }
    char* to = from;
    while (from < end) {
        ++from;  // over the CR
        char* next = static_cast<char*>(
            std::memchr(from, kCarriageReturn, static_cast<std::size_t>(end - from)));
        if (next == nullptr) {
            next = end;
        }
        std::memmove(to, from, static_cast<std::size_t>(next - from));
        to += next - from;
        from = next;
    }
    return static_cast<std::size_t>(to - data);
}

// Called for every line: kept inline in the loops that split.
[[gnu::always_inline]] inline void DosTextSplitter::Emit(std::string_view stored, bool mayHoldNul,
                                                         bool kept) {
    // A NUL ends the text of a line.
    const void* nul = mayHoldNul ? std::memchr(stored.data(), '\0', stored.size()) : nullptr;
    if (nul != nullptr) {
        stored = stored.substr(
            0, static_cast<std::size_t>(static_cast<const char*>(nul) - stored.data()));
    }
    matchline& line = lines_.emplace_back();
    line.number = static_cast<int>(lines_.size());
    line.SetText(kept ? stored : texts_.Keep(stored));
}

// The usual file: each whole short line is its own text in place, one after another, until a
// long line or the block's unfinished last line. Gives where it stopped.
const char* DosTextSplitter::SplitInPlace(const char* p, const char* end) {
    std::vector<matchline>& lines = lines_;
    int number = static_cast<int>(lines.size());
    const char* const first = p;
    while (p < end) {
        const char* lf = FindLineFeed(p, end);
        if (lf == nullptr || lf - p >= static_cast<std::ptrdiff_t>(kMaxStoredLine)) {
            break;
        }
        matchline& line = lines.emplace_back();
        line.number = ++number;
        line.SetText(std::string_view(p, static_cast<std::size_t>(lf - p)));
        p = lf + 1;
    }
    if (p != first) {
        anyCharacter_ = true;
    }
    return p;
}

bool DosTextSplitter::Feed(std::string_view block, bool kept) {
    if (ended_) {
        return false;
    }
    if (const void* z = std::memchr(block.data(), kCtrlZ, block.size())) {
        block =
            block.substr(0, static_cast<std::size_t>(static_cast<const char*>(z) - block.data()));
        ended_ = true;
    }
    // Most files hold no CR and no NUL at all: one look per block spares one per line.
    blockHasCr_ = std::memchr(block.data(), kCarriageReturn, block.size()) != nullptr;
    blockHasNul_ = std::memchr(block.data(), '\0', block.size()) != nullptr;
    blockKept_ = kept && !blockHasCr_;
    const char* p = block.data();
    const char* end = p + block.size();
    const bool inPlace = blockKept_ && !blockHasNul_;
    while (p < end) {
        if (inPlace && pending_.empty()) {
            p = SplitInPlace(p, end);
            if (p >= end) {
                break;
            }
        }
        const char* lf = FindLineFeed(p, end);
        if (!lf) {
            AppendSegment(p, static_cast<std::size_t>(end - p));
            break;
        }
        anyCharacter_ = true;
        std::size_t n = static_cast<std::size_t>(lf - p);
        if (pending_.empty() && n < kMaxStoredLine && !blockHasCr_) {
            // The common case: a whole short line.
            Emit(std::string_view(p, n), blockHasNul_, blockKept_);
        } else {
            AppendSegment(p, n);
            EmitPending();
        }
        p = lf + 1;
    }
    return !ended_;
}

void DosTextSplitter::Finish() {
    // The last read at the end of the text counts even when it stored nothing, so text ending
    // in a line feed ends with an empty line; text without a single character gives no lines.
    if (anyCharacter_) {
        EmitPending();
    }
    anyCharacter_ = false;
    ended_ = true;
}

void DosTextSplitter::AppendSegment(const char* p, std::size_t n) {
    if (n == 0) {
        return;
    }
    if (blockHasCr_ && std::memchr(p, kCarriageReturn, n) != nullptr) {
        scratch_.clear();
        for (std::size_t i = 0; i < n; ++i) {
            if (p[i] != kCarriageReturn) {
                scratch_.push_back(p[i]);
            }
        }
        AppendPlain(scratch_.data(), scratch_.size(), false);
        return;
    }
    AppendPlain(p, n, blockKept_);
}

void DosTextSplitter::AppendPlain(const char* p, std::size_t n, bool kept) {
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
            Emit(std::string_view(p, take), blockHasNul_, kept);
        } else {
            pending_.append(p, take);
            pendingMayHoldNul_ = pendingMayHoldNul_ || blockHasNul_;
            if (pending_.size() == kMax) {
                EmitPending();
            }
        }
        p += take;
        n -= take;
    }
}

void DosTextSplitter::EmitPending() {
    Emit(pending_, pendingMayHoldNul_, false);
    pending_.clear();
    pendingMayHoldNul_ = false;
}

void SplitDosText(std::string_view data, std::vector<matchline>& lines, TextBuffer& texts) {
    texts.Reserve(data.size());
    DosTextSplitter splitter(lines, texts);
    splitter.Feed(data);
    splitter.Finish();
}

}  // namespace quelt
