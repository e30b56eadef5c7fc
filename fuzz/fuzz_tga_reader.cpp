// Any bytes through the TGA reader: a picture that loads holds exactly its pixels.
#include <cstddef>
#include <cstdint>

#include "Support/ZTTGAImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto info = tgaLoadFromData(data, size);
    if (!info) __builtin_trap();
    if (info->status == kZTTGAOK) {
        if (info->width < 0 || info->height < 0 || info->flipped) __builtin_trap();
        const size_t expected = size_t(info->width) * size_t(info->height) * tgaBytesPerPixel(info->pixelDepth);
        if (info->imageData.size() != expected) __builtin_trap();
    } else if (!info->imageData.empty()) {
        __builtin_trap();
    }
    return 0;
}
