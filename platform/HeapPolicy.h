// How the C library's allocator treats the memory it gets back. The GL driver frees and
// allocates again some hundreds of kilobytes around every client-array draw; with the
// allocator's defaults the freed top of the heap goes back to the system and comes back as
// fresh pages a moment later, a system call and a page-zeroing for each. Keeping a few
// megabytes of freed heap in the process ends that churn.
#pragma once

#include <cstddef>

namespace platform {

// Freed memory at the top of the heap up to this size stays in the process.
inline constexpr size_t kHeapKeptFree = size_t(16) << 20;
// Blocks of this size and above get their own mapping, returned as soon as they are freed.
inline constexpr size_t kHeapMappedBlock = size_t(4) << 20;

// Applies the two limits above; call once at start-up, before the first frame. False when the
// allocator refuses them: one that stands in for the C library's (a sanitizer's, or one
// preloaded) has its own ways, and the game runs as well without them, so nothing is logged.
bool keepFreedHeapForFrames();

}  // namespace platform
