/*
 * Adjusts the C library's heap through mallopt and malloc_trim, each call compiled in only where
 * its macros exist.
 */
#include "platform/core/Memory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace platform {

void returnLargeBuffersOnFree() {
#if defined(M_MMAP_THRESHOLD)
    constexpr int kLargeBlockBytes = 256 * 1024;
    // Setting the threshold explicitly also stops glibc from adjusting it.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

void keepThreadsOnOneHeap() {
#if defined(__GLIBC__) && defined(M_ARENA_MAX)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace platform
