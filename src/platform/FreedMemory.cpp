#include "platform/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void takeLargeBlocksFromTheSystem() {
#if defined(__GLIBC__)
    // A fixed threshold: the library would raise it to the size of the
    // largest block freed so far, up to 32 MB.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

} // namespace platform
