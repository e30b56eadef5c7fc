// Any bytes through the PVR header checks and the level split.
#include <cstddef>
#include <cstdint>

#include "ZTPVRTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Ref<ZTPVRTexture> pvr(new ZTPVRTexture(), kZTAdopt);
    if (pvr->unpackPVRData(data, size)) {
        size_t total = 0;
        for (const auto& level : pvr->imageData()) total += level.size();
        if (total > size) __builtin_trap();
    }
    return 0;
}
