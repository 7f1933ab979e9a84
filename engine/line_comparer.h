#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_store.h"

namespace quelt {

class OptionClass;

// Line equivalence for one match run, with each line's comparison key made at most once:
// the hash of its text and, when ExpandTabs or RestrictColumns is on, the form those settings
// compare with its own hash: the column region, or under ExpandTabs alone the expanded text
// with its long blank runs written as counts, so that a key stays a small multiple of its line
// whatever TabSize is. Equal gives exactly the answer of LinesEqual; the two files must not
// change while the comparer lives.
class LineComparer {
public:
    LineComparer(const LineStore& file1, const LineStore& file2, const OptionClass& options);
    ~LineComparer();
    LineComparer(const LineComparer&) = delete;
    LineComparer& operator=(const LineComparer&) = delete;

    // Line i of file 1 against line j of file 2.
    bool Equal(int i, int j) {
        const std::string_view a = stores_[0]->Line(i).text();
        const std::string_view b = stores_[1]->Line(j).text();
        if (a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0))
            return true;
        return (expand_ || restrict_) && FormsEqual(i, j);
    }

    // Keys of line `index` of file `f` (0 or 1) for the look-ahead index. Two lines can be
    // equal only when their text hashes agree or both have a second key and those agree.
    std::uint64_t TextHash(int f, int index);
    bool SecondKey(int f, int index, std::uint64_t& hash);
    // Whether the settings give lines a second key at all.
    bool HasSecondKeys() const { return expand_ || restrict_; }

private:
    // Zero is NotMade, so that a zeroed array is an array of forms not made yet.
    enum class FormState : std::uint8_t {
        NotMade = 0,
        None = 1,  // the line has no such form: it is never equal this way
        Made = 2,
    };
    // The form the settings compare, beside the whole text.
    struct Alternative {
        const char* data = nullptr;
        std::uint32_t size = 0;
        FormState state = FormState::NotMade;
        char quick = 0;  // the quick-check character (ExpandTabs without columns)
        std::uint64_t hash = 0;
    };
    struct Side;
    struct FreeDeleter {
        void operator()(void* p) const;
    };
    template <class T>
    using ZeroedArray = std::unique_ptr<T[], FreeDeleter>;
    template <class T>
    static ZeroedArray<T> MakeZeroed(std::size_t n);

    bool FormsEqual(int i, int j);
    Alternative& AlternativeOf(int f, int index);
    void Make(int f, int index, Alternative& alt);
    std::string_view ExpandedKey(std::string_view text);
    const char* Keep(std::string_view text);

    const LineStore* stores_[2];
    const OptionClass& options_;
    bool expand_;
    bool restrict_;
    int tabSize_;
    std::unique_ptr<Side> sides_[2];
    // Keys that are not the line's own text live in fixed chunks, so that their addresses
    // never move; each is made in the scratch space first.
    std::vector<char> keyScratch_;
    std::string regionScratch_;
    std::vector<std::unique_ptr<char[]>> chunks_;
    std::size_t chunkFree_ = 0;
    char* chunkNext_ = nullptr;
};

// A 64-bit hash of some bytes; never 0, so that 0 can mean "not made yet".
std::uint64_t HashBytes(const char* data, std::size_t size, std::uint64_t seed);

}  // namespace quelt
