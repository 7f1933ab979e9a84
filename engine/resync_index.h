#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace quelt {

// The lines of one file already inside the look-ahead window, by key hash (never 0), each with
// its offset from the start of the window. Offsets under one hash come back smallest first.
// One index serves every resynchronisation of a run; Reset costs what the last search added.
// A search that finds nothing looks at most lines once, so a small bit filter in front of the
// table answers most lookups without touching the table itself.
class ResyncIndex {
public:
    ResyncIndex();

    // Empties the index and makes room for `entries` additions without growing.
    void Reset(std::size_t entries);
    // Offsets must be added in increasing order.
    void Add(std::uint64_t hash, int offset);

    // The smallest offset under `hash` for which accept(offset) holds; -1 when there is none.
    template <class Accept>
    int FindFirst(std::uint64_t hash, Accept&& accept) const {
        if (!MayHold(hash)) {
            return -1;
        }
        for (int e = Head(hash); e >= 0; e = entries_[static_cast<std::size_t>(e)].next) {
            int offset = entries_[static_cast<std::size_t>(e)].offset;
            if (accept(offset)) {
                return offset;
            }
        }
        return -1;
    }

private:
    // All bytes zero is a free slot, so the table can come zeroed from the allocator and a
    // large one costs only the pages a search touches. A slot is 8 bytes, so that the table
    // of a long search stays in the cache; the whole hash is kept in the chain's first entry.
    struct Slot {
        std::uint32_t tag;  // high half of the hash, never 0; 0: free
        int head;           // first entry of the chain of this hash
    };
    struct Entry {
        std::uint64_t hash;
        int offset;
        int next;
        int tail;  // meaningful in the first entry of a chain: its last entry
    };
    struct FreeDeleter {
        void operator()(void* p) const;
    };

    bool MayHold(std::uint64_t hash) const {
        std::size_t bit = static_cast<std::size_t>(hash >> 1) & filterMask_;
        return (filter_[bit >> 6] >> (bit & 63)) & 1u;
    }
    // The slot of `hash`, or the free slot where it would go.
    std::size_t Find(std::uint64_t hash) const;
    int Head(std::uint64_t hash) const;
    void Resize(std::size_t size);

    std::unique_ptr<Slot[], FreeDeleter> slots_;  // open addressing
    std::size_t size_ = 0;                        // a power of two
    // One bit per hash value class, about 16 bits per entry the search may add: a false
    // "maybe" costs a look into the table.
    std::vector<std::uint64_t> filter_;
    std::size_t filterMask_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> used_;  // the slots taken since the last Reset
};

}  // namespace quelt
