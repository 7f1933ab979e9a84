#pragma once

#include <cstddef>

namespace quelt {

// Memory about to be filled from start to end: its pages are asked for in one go, which spares
// a page fault per page, and large ranges get huge pages where the system allows. Only a hint:
// nothing changes in what the memory holds, and without support it does nothing.
void PrepareMemory(void* start, std::size_t bytes);

}  // namespace quelt
