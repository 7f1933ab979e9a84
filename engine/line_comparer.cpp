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
    const LineStore* store;
    ZeroedArray<std::uint64_t> textHash;  // 0: not made yet
    ZeroedArray<Alternative> alternative;  // only when the settings compare another form
};

LineComparer::LineComparer(const LineStore& file1, const LineStore& file2,
                           const OptionClass& options)
    : options_(options),
      expand_(options.ExpandTabs != 0),
      restrict_(options.RestrictColumns != 0),
      tabSize_(EffectiveTabSize(options.TabSize)) {
    const LineStore* stores[2] = {&file1, &file2};
    for (int f = 0; f < 2; ++f) {
        sides_[f] = std::make_unique<Side>();
        sides_[f]->store = stores[f];
        std::size_t n = static_cast<std::size_t>(stores[f]->LineCount());
        sides_[f]->textHash = MakeZeroed<std::uint64_t>(n);
        if (expand_ || restrict_) {
            sides_[f]->alternative = MakeZeroed<Alternative>(n);  // all zero: state "not made"
        }
    }
}

LineComparer::~LineComparer() = default;

std::uint64_t LineComparer::TextHash(int f, int index) {
    std::uint64_t& h = sides_[f]->textHash[static_cast<std::size_t>(index)];
    if (h == 0) {
        const std::string& text = sides_[f]->store->Line(index).text;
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
    return alt.state == 2;
}

LineComparer::Alternative& LineComparer::AlternativeOf(int f, int index) {
    Alternative& alt = sides_[f]->alternative[static_cast<std::size_t>(index)];
    if (alt.state == 0) {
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

// The form LinesEqual compares once the whole texts differ: the expanded text under
// ExpandTabs alone, after the quick check of the characters at both indents; the column
// region (of the expanded text under ExpandTabs) under RestrictColumns, for lines that reach
// StartColumn.
void LineComparer::Make(int f, int index, Alternative& alt) {
    const matchline& line = sides_[f]->store->Line(index);
    const std::string& text = line.text;
    alt.state = 1;
    if (!restrict_) {
        if (line.indent < 0 || static_cast<std::size_t>(line.indent) >= text.size()) {
            return;
        }
        alt.quick = text[static_cast<std::size_t>(line.indent)];
    }
    std::string_view form = text;
    std::string expanded;
    if (expand_ && text.find('\t') != std::string::npos) {
        expanded = ExpandTabs(text, tabSize_);
        form = expanded;
    }
    if (restrict_) {
        std::size_t start = options_.StartColumn;
        if (form.size() < start) {
            return;
        }
        std::size_t count = options_.EndColumn >= options_.StartColumn
                                ? static_cast<std::size_t>(options_.EndColumn - options_.StartColumn) + 1
                                : 0;
        form = form.substr(start, count);
    }
    alt.data = expanded.empty() ? form.data() : Keep(form);
    alt.size = static_cast<std::uint32_t>(form.size());
    alt.hash = HashBytes(form.data(), form.size(), kFormSeed ^ static_cast<unsigned char>(alt.quick));
    alt.state = 2;
}

bool LineComparer::Equal(int i, int j) {
    const std::string& a = sides_[0]->store->Line(i).text;
    const std::string& b = sides_[1]->store->Line(j).text;
    if (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0) {
        return true;
    }
    if (!expand_ && !restrict_) {
        return false;
    }
    const Alternative& x = AlternativeOf(0, i);
    const Alternative& y = AlternativeOf(1, j);
    return x.state == 2 && y.state == 2 && x.quick == y.quick && x.size == y.size &&
           x.hash == y.hash && (x.size == 0 || std::memcmp(x.data, y.data, x.size) == 0);
}

}  // namespace quelt
