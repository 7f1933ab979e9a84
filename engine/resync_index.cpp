#include "engine/resync_index.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace quelt {

namespace {

constexpr std::size_t kFirstSize = 1024;
constexpr std::size_t kFirstFilterBits = 1024;

// Bit 0 of a line hash is always set. The slot and the filter bit come from the bits above it.
inline std::size_t SlotOf(std::uint64_t hash, std::size_t mask) {
    return static_cast<std::size_t>(hash >> 1) & mask;
}

}  // namespace

void ResyncIndex::FreeDeleter::operator()(void* p) const { std::free(p); }

ResyncIndex::ResyncIndex() {
    Resize(kFirstSize);
    filter_.assign(kFirstFilterBits / 64, 0);
    filterMask_ = kFirstFilterBits - 1;
}

void ResyncIndex::Reset(std::size_t entries) {
    for (std::uint32_t i : used_) {
        slots_[i].hash = 0;
    }
    used_.clear();
    entries_.clear();
    std::size_t wanted = size_;
    while (wanted < entries * 2) {
        wanted *= 2;
    }
    if (wanted != size_) {
        Resize(wanted);
    }
    entries_.reserve(entries);

    std::size_t bits = kFirstFilterBits;
    while (bits < entries * 4) {
        bits *= 2;
    }
    if (filter_.size() < bits / 64) {
        filter_.resize(bits / 64);
    }
    std::fill(filter_.begin(), filter_.begin() + static_cast<std::ptrdiff_t>(bits / 64), 0);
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
    for (std::uint32_t& u : used_) {
        const Slot& s = old[u];
        std::size_t i = SlotOf(s.hash, mask);
        while (slots_[i].hash != 0) {
            i = (i + 1) & mask;
        }
        slots_[i] = s;
        u = static_cast<std::uint32_t>(i);
    }
}

int ResyncIndex::Head(std::uint64_t hash) const {
    std::size_t mask = size_ - 1;
    for (std::size_t i = SlotOf(hash, mask);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.hash == hash) {
            return s.head;
        }
        if (s.hash == 0) {
            return -1;
        }
    }
}

void ResyncIndex::Add(std::uint64_t hash, int offset) {
    if ((used_.size() + 1) * 2 > size_) {
        Resize(size_ * 2);
    }
    std::size_t mask = size_ - 1;
    std::size_t i = SlotOf(hash, mask);
    while (slots_[i].hash != 0 && slots_[i].hash != hash) {
        i = (i + 1) & mask;
    }
    Slot& s = slots_[i];
    int e = static_cast<int>(entries_.size());
    entries_.push_back({offset, -1});
    if (s.hash == 0) {
        s.hash = hash;
        s.head = e;
        used_.push_back(static_cast<std::uint32_t>(i));
    } else {
        entries_[static_cast<std::size_t>(s.tail)].next = e;
    }
    s.tail = e;
    std::size_t bit = static_cast<std::size_t>(hash >> 1) & filterMask_;
    filter_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
}

}  // namespace quelt
