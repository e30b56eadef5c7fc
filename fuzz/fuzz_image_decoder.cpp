// Any bytes through the picture decoder and, when they decode, the bitmap drawing the
// texture conversion does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto image = platform::decodeImageData(data, size);
    if (!image || size_t(image->width()) * image->height() > (1u << 20)) return 0;
    const uint32_t wide = image->width() + 3, high = image->height() + 1;
    std::vector<uint8_t> bitmap(size_t(wide) * high * 4);
    for (auto layout : {platform::BitmapLayout::PremultipliedRGBA, platform::BitmapLayout::RGBX,
                        platform::BitmapLayout::Alpha})
        image->draw(bitmap.data(), wide, high, layout);
    platform::encodePNG(*image);
    return 0;
}
