// quelt-cmp allocates a small block for nearly every line it reads and gives almost none back
// before it ends, so the general allocator's bookkeeping is pure cost here. Small blocks are cut
// from one address-space reservation that the system backs page by page as it is touched; a
// freed small block is simply left where it is. Larger blocks, and every block once the
// reservation is used up or could not be made, go to malloc as usual. Only the program links
// this file, never the tests, and sanitizer builds leave it out so that their checks see every
// block. quelt-cmp runs on one thread, so the reservation needs no lock.

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kLargestSmallBlock = 256;
constexpr std::size_t kAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kReservation = std::size_t{1} << 32;  // address space, not memory

char* arenaBase = nullptr;
char* arenaNext = nullptr;
char* arenaEnd = nullptr;
bool reserved = false;

void Reserve() {
    reserved = true;
    void* p = mmap(nullptr, kReservation, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        return;
    arenaBase = arenaNext = static_cast<char*>(p);
    arenaEnd = arenaBase + kReservation;
}

void* Allocate(std::size_t size) {
    if (size <= kLargestSmallBlock) {
        if (!reserved)
            Reserve();
        const std::size_t rounded =
            size == 0 ? kAlignment : (size + kAlignment - 1) & ~(kAlignment - 1);
        if (static_cast<std::size_t>(arenaEnd - arenaNext) >= rounded) {
            void* p = arenaNext;
            arenaNext += rounded;
            return p;
        }
    }
    return std::malloc(size == 0 ? 1 : size);
}

void Release(void* p) noexcept {
    const char* c = static_cast<const char*>(p);
    if (c >= arenaBase && c < arenaEnd)
        return;
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
