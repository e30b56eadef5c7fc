#include "HeapPolicy.h"

#include <malloc.h>

namespace platform {

bool keepFreedHeapForFrames()
{
    // Fixing either limit also stops the allocator from moving them itself.
    return mallopt(M_TRIM_THRESHOLD, int(kHeapKeptFree)) == 1 && mallopt(M_MMAP_THRESHOLD, int(kHeapMappedBlock)) == 1;
}

}  // namespace platform
