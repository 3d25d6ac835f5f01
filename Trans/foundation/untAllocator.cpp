#include "untAllocator.h"

#if defined(VELQUOR_MIMALLOC)
#include <mimalloc.h>
#endif

void UseLargeMemoryPages() {
#if defined(VELQUOR_MIMALLOC)
    // Only memory the allocator asks for from now on: what it took before
    // main is a few small pages.
    mi_option_enable(mi_option_large_os_pages);
#endif
}
