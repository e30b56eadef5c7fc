#include "HeapPolicy.h"

#include <malloc.h>

#include "Log.h"

namespace platform {

bool keepFreedHeapForFrames()
{
    // Fixing either limit also stops the allocator from moving them itself.
    if (mallopt(M_TRIM_THRESHOLD, int(kHeapKeptFree)) == 1 && mallopt(M_MMAP_THRESHOLD, int(kHeapMappedBlock)) == 1)
        return true;
    logLine("platform: the allocator refused the heap limits for drawing frames");
    return false;
}

}  // namespace platform
