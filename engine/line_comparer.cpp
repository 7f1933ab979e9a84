#include "engine/line_comparer.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "engine/line_equivalence.h"
#include "engine/line_store.h"
#include "settings/option_class.h"

namespace quelt {

namespace {

constexpr std::uint64_t kTextSeed = 0x243F6A8885A308D3ull;
constexpr std::uint64_t kFormSeed = 0x13198A2E03707344ull;
constexpr std::size_t kChunkSize = 1 << 16;

// Under ExpandTabs alone a line's key is its expansion with every blank run longer than this
// written as a tab and the run's length (7 bits a byte, low bits first, the high bit set on all
// but the last byte). An expansion holds no tab, so the key reads back one way only: keys are
// equal exactly when the expansions are, and a tab-free line with short runs is its own key.
constexpr std::size_t kLongBlankRun = 64;

// Whether a text is not its own expanded key: it holds a tab or a blank run longer than
// kLongBlankRun.
bool NeedsExpandedKey(std::string_view text) {
    if (text.find('\t') != std::string_view::npos) {
        return true;
    }
    // Every run that long covers one of these positions.
    for (std::size_t k = kLongBlankRun; k < text.size(); k += kLongBlankRun + 1) {
        if (text[k] != ' ') {
            continue;
        }
        std::size_t from = k;
        std::size_t to = k + 1;
        while (from > 0 && text[from - 1] == ' ') {
            --from;
        }
        while (to < text.size() && text[to] == ' ') {
            ++to;
        }
        if (to - from > kLongBlankRun) {
            return true;
        }
    }
    return false;
}

inline std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

inline std::uint64_t Load8(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

}  // namespace

std::uint64_t HashBytes(const char* data, std::size_t size, std::uint64_t seed) {
    // Two lanes of one multiply per 8 bytes, joined by a full mix: lines are short, and the
    // lanes halve the chain of dependent multiplies.
    constexpr std::uint64_t k1 = 0xFF51AFD7ED558CCDull;
    constexpr std::uint64_t k2 = 0xC4CEB9FE1A85EC53ull;
    std::uint64_t a = seed ^ (static_cast<std::uint64_t>(size) * 0x9E3779B97F4A7C15ull);
    std::uint64_t b = ~seed;
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        a = (a ^ Load8(data + i)) * k1;
        b = (b ^ Load8(data + i + 8)) * k2;
        a = (a << 31) | (a >> 33);
        b = (b << 29) | (b >> 35);
    }
    if (i + 8 <= size) {
        a = (a ^ Load8(data + i)) * k1;
        a = (a << 31) | (a >> 33);
        i += 8;
    }
    if (i < size) {
        std::uint64_t w = 0;
        std::memcpy(&w, data + i, size - i);
        b = (b ^ w) * k2;
    }
    return Mix(a ^ Mix(b)) | 1;
}

void LineComparer::FreeDeleter::operator()(void* p) const { std::free(p); }

// Zeroed by the allocator: for large arrays the system hands out pages that are touched only
// for the lines a run actually looks at.
template <class T>
LineComparer::ZeroedArray<T> LineComparer::MakeZeroed(std::size_t n) {
    void* p = std::calloc(n == 0 ? 1 : n, sizeof(T));
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return ZeroedArray<T>(static_cast<T*>(p));
}

struct LineComparer::Side {
    ZeroedArray<std::uint64_t> textHash;   // 0: not made yet
    ZeroedArray<Alternative> alternative;  // only when the settings compare another form
};

LineComparer::LineComparer(const LineStore& file1, const LineStore& file2,
                           const OptionClass& options)
    : stores_{&file1, &file2},
      options_(options),
      expand_(options.ExpandTabs != 0),
      restrict_(options.RestrictColumns != 0),
      tabSize_(EffectiveTabSize(options.TabSize)) {
    for (int f = 0; f < 2; ++f) {
        sides_[f] = std::make_unique<Side>();
        std::size_t n = static_cast<std::size_t>(stores_[f]->LineCount());
        if (expand_ || restrict_) {
            sides_[f]->alternative = MakeZeroed<Alternative>(n);  // all zero: every form NotMade
        }
    }
}

LineComparer::~LineComparer() = default;

std::uint64_t LineComparer::TextHash(int f, int index) {
    Side& side = *sides_[f];
    // Made with the first hash: most runs find every pair close by and hash nothing.
    if (!side.textHash) {
        side.textHash =
            MakeZeroed<std::uint64_t>(static_cast<std::size_t>(stores_[f]->LineCount()));
    }
    std::uint64_t& h = side.textHash[static_cast<std::size_t>(index)];
    if (h == 0) {
        const std::string_view text = stores_[f]->Line(index).text();
        h = HashBytes(text.data(), text.size(), kTextSeed);
    }
    return h;
}

bool LineComparer::SecondKey(int f, int index, std::uint64_t& hash) {
    if (!expand_ && !restrict_) {
        return false;
    }
    Alternative& alt = AlternativeOf(f, index);
    hash = alt.hash;
    return alt.state == FormState::Made;
}

LineComparer::Alternative& LineComparer::AlternativeOf(int f, int index) {
    Alternative& alt = sides_[f]->alternative[static_cast<std::size_t>(index)];
    if (alt.state == FormState::NotMade) {
        Make(f, index, alt);
    }
    return alt;
}

const char* LineComparer::Keep(std::string_view text) {
    if (text.size() > chunkFree_) {
        std::size_t size = text.size() > kChunkSize ? text.size() : kChunkSize;
        chunks_.push_back(std::make_unique<char[]>(size));
        chunkNext_ = chunks_.back().get();
        chunkFree_ = size;
    }
    char* at = chunkNext_;
    if (!text.empty()) {
        std::memcpy(at, text.data(), text.size());
    }
    chunkNext_ += text.size();
    chunkFree_ -= text.size();
    return at;
}

// The form LinesEqual compares once the whole texts differ: the expanded key under ExpandTabs
// alone, after the quick check of the characters at both indents; the column region (of the
// expanded text under ExpandTabs) under RestrictColumns, for lines that reach StartColumn.
void LineComparer::Make(int f, int index, Alternative& alt) {
    const matchline& line = stores_[f]->Line(index);
    const std::string_view text = line.text();
    alt.state = FormState::None;
    std::string_view form = text;
    bool made = false;
    if (!restrict_) {
        const std::size_t indent = LineIndent(text);
        if (indent >= text.size()) {
            return;
        }
        alt.quick = text[indent];
        if (NeedsExpandedKey(text)) {
            form = ExpandedKey(text);
            made = true;
        }
    } else {
        std::size_t start = options_.StartColumn;
        std::size_t count =
            options_.EndColumn >= options_.StartColumn
                ? static_cast<std::size_t>(options_.EndColumn - options_.StartColumn) + 1
                : 0;
        if (expand_ && text.find('\t') != std::string_view::npos) {
            if (!ExpandedColumns(text, tabSize_, start, count, regionScratch_)) {
                return;
            }
            form = regionScratch_;
            made = true;
        } else {
            if (text.size() < start) {
                return;
            }
            form = text.substr(start, count);
        }
    }
    alt.data = made ? Keep(form) : form.data();
    alt.size = static_cast<std::uint32_t>(form.size());
    alt.hash =
        HashBytes(form.data(), form.size(), kFormSeed ^ static_cast<unsigned char>(alt.quick));
    alt.state = FormState::Made;
}

// The expansion of a text that NeedsExpandedKey, in the scratch space: short blank runs as
// blanks, long ones as a tab and their count.
std::string_view LineComparer::ExpandedKey(std::string_view text) {
    // A blank run takes at least one character of the text and writes at most kLongBlankRun
    // bytes (its blanks, or a tab and at most 10 bytes of count); any other character one.
    static_assert(kLongBlankRun >= 11);
    const std::size_t bound = text.size() * kLongBlankRun;
    if (keyScratch_.size() < bound) {
        keyScratch_.resize(bound);
    }
    char* const out = keyScratch_.data();
    char* at = out;
    const std::uint64_t tabSize = static_cast<std::uint64_t>(tabSize_);
    std::uint64_t column = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != ' ' && c != '\t') {
            *at++ = c;
            ++column;
            ++i;
            continue;
        }
        std::uint64_t run = 0;
        for (; i < text.size(); ++i) {
            c = text[i];
            std::uint64_t width;
            if (c == ' ') {
                width = 1;
            } else if (c == '\t') {
                width = tabSize - column % tabSize;
            } else {
                break;
            }
            column += width;
            run += width;
        }
        if (run <= kLongBlankRun) {
            std::memset(at, ' ', static_cast<std::size_t>(run));
            at += run;
        } else {
            *at++ = '\t';
            for (; run >= 0x80; run >>= 7) {
                *at++ = static_cast<char>((run & 0x7F) | 0x80);
            }
            *at++ = static_cast<char>(run);
        }
    }
    return std::string_view(out, static_cast<std::size_t>(at - out));
}

// The texts differ: whether the forms the settings compare are equal.
bool LineComparer::FormsEqual(int i, int j) {
    const Alternative& x = AlternativeOf(0, i);
    const Alternative& y = AlternativeOf(1, j);
    return x.state == FormState::Made && y.state == FormState::Made && x.quick == y.quick &&
           x.size == y.size && x.hash == y.hash &&
           (x.size == 0 || std::memcmp(x.data, y.data, x.size) == 0);
}

}  // namespace quelt
