#include "engine/core/Allocator.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine::allocator {

#ifdef __GLIBC__

void keepLargeBlocksApart() {
    constexpr int kLargeBlock = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
}

// Up to about a millisecond for the whole heap.
void giveBackFreedPages() { malloc_trim(0); }

#else

// Other allocators give back on their own.
void keepLargeBlocksApart() {}
void giveBackFreedPages() {}

#endif

} // namespace engine::allocator
