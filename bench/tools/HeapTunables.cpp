// Prints the game's heap policy (platform/HeapPolicy.h) as glibc's GLIBC_TUNABLES setting, so
// that the benchmark scripts run the programs they compare with on the heap the game keeps.
#include <cstdio>

#include "platform/HeapPolicy.h"

int main()
{
    std::printf("glibc.malloc.trim_threshold=%zu:glibc.malloc.mmap_threshold=%zu\n", platform::kHeapKeptFree,
                platform::kHeapMappedBlock);
    return 0;
}
