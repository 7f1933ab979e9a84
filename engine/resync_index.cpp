/*
 * Maps line hashes to chains of window offsets through an open-addressed table with linear
 * probing, fronted by a bit filter. The table holds only a tag and the index of a chain's first
 * entry, while the entries sit in one vector in the order added. Reset prepares a search, and Add
 * then fills table, chain and filter together. At least half the slots stay free, so a probe ends.
 */
#include "engine/resync_index.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace quelt {

namespace {

constexpr std::size_t kFirstSize = 1024;
constexpr std::size_t kFirstFilterBits = 1024;

// Bit 0 of a line hash is always set. The slot and the filter bit come from the low bits above
// it, the tag from the high half.
inline std::size_t SlotOf(std::uint64_t hash, std::size_t mask) {
    return static_cast<std::size_t>(hash >> 1) & mask;
}
// The forced low bit keeps a tag from being 0, the mark of a free slot. Hashes can share a tag, so
// Find also compares the whole hash.
inline std::uint32_t TagOf(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> 32) | 1u;
}

}  // namespace

void ResyncIndex::FreeDeleter::operator()(void* p) const { std::free(p); }

ResyncIndex::ResyncIndex() {
    Resize(kFirstSize);
    filter_.assign(kFirstFilterBits / 64, 0);
    filterMask_ = kFirstFilterBits - 1;
}

void ResyncIndex::Reset(std::size_t entries) {
    // Undo only what the last search did: a search that ended early leaves a large table and
    // filter almost empty.
    for (std::uint32_t i : used_) {
        slots_[i].tag = 0;
    }
    // Must run before entries_ is cleared and filterMask_ changes: the bits are found again from
    // the stored hashes under the old mask.
    for (const Entry& e : entries_) {
        std::size_t bit = static_cast<std::size_t>(e.hash >> 1) & filterMask_;
        filter_[bit >> 6] = 0;
    }
    used_.clear();
    entries_.clear();
    // For 1000 entries a table of 1024 slots doubles to 2048, and the filter below gets 16384
    // bits.
    std::size_t wanted = size_;
    while (wanted < entries * 2) {
        wanted *= 2;
    }
    if (wanted != size_) {
        Resize(wanted);
    }
    if (entries_.capacity() < entries) entries_.reserve(entries);

    std::size_t bits = kFirstFilterBits;
    while (bits < entries * 16) {
        bits *= 2;
    }
    if (filter_.size() < bits / 64) {
        filter_.resize(bits / 64, 0);
    }
    filterMask_ = bits - 1;
}

void ResyncIndex::Resize(std::size_t size) {
    void* fresh = std::calloc(size, sizeof(Slot));
    if (fresh == nullptr) {
        throw std::bad_alloc();
    }
    std::unique_ptr<Slot[], FreeDeleter> old(static_cast<Slot*>(fresh));
    old.swap(slots_);
    size_ = size;
    std::size_t mask = size_ - 1;
    // Chains link by entry index, so only the slots move; used_ is rewritten to the new positions.
    for (std::uint32_t& u : used_) {
        const Slot& s = old[u];
        std::size_t i = SlotOf(entries_[static_cast<std::size_t>(s.head)].hash, mask);
        while (slots_[i].tag != 0) {
            i = (i + 1) & mask;
        }
        slots_[i] = s;
        u = static_cast<std::uint32_t>(i);
    }
}

std::size_t ResyncIndex::Find(std::uint64_t hash) const {
    std::size_t mask = size_ - 1;
    std::uint32_t tag = TagOf(hash);
    std::size_t i = SlotOf(hash, mask);
    for (;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.tag == 0 ||
            (s.tag == tag && entries_[static_cast<std::size_t>(s.head)].hash == hash)) {
            return i;
        }
    }
}

int ResyncIndex::Head(std::uint64_t hash) const {
    const Slot& s = slots_[Find(hash)];
    return s.tag == 0 ? -1 : s.head;
}

void ResyncIndex::Add(std::uint64_t hash, int offset) {
    // Growing comes before Find, since it moves slots.
    if ((used_.size() + 1) * 2 > size_) {
        Resize(size_ * 2);
    }
    std::size_t i = Find(hash);
    Slot& s = slots_[i];
    int e = static_cast<int>(entries_.size());
    entries_.push_back({hash, offset, -1, e});
    if (s.tag == 0) {
        s.tag = TagOf(hash);
        s.head = e;
        used_.push_back(static_cast<std::uint32_t>(i));
    } else {
        // Appending at the tail keeps offsets in the order added: entries 0, 1 and 2 under one
        // hash link 0 to 1 to 2, and entry 0 has tail 2.
        Entry& first = entries_[static_cast<std::size_t>(s.head)];
        entries_[static_cast<std::size_t>(first.tail)].next = e;
        first.tail = e;
    }
    std::size_t bit = static_cast<std::size_t>(hash >> 1) & filterMask_;
    filter_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
}

}  // namespace quelt
