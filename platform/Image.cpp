/*
 * Builds pictures as straight, top-row-first RGBA and draws them into packed bitmaps. Every
 * factory ends in makeRGBA, which checks the buffer length, stamps a process-wide ID and takes the
 * pixels; the framebuffer and mask factories first convert their input to that form. draw turns
 * the stored pixels back into premultiplied, over-black or alpha-only bytes.
 */
#include <atomic>
#include <cstring>

#include "ImageCodec.h"

namespace platform {

namespace {
uint64_t nextImageID()
{
    static std::atomic<uint64_t> counter{0};
    // Pre-increment starts at 1, so the default ID 0 is never issued; the atomic counter keeps IDs
    // distinct across threads.
    return ++counter;
}

// Scales a channel by alpha with rounding: c = 200, a = 128 gives (25600 + 127) / 255 = 100.
inline uint8_t multiply(uint8_t c, uint8_t a) { return static_cast<uint8_t>((c * a + 127) / 255); }
}  // namespace

std::unique_ptr<Image> Image::makeRGBA(uint32_t width, uint32_t height, std::vector<uint8_t> rgba,
                                       ImageAlphaInfo alphaInfo, int bitsPerComponent)
{
    // A buffer of the wrong length is refused, so pixels_ always holds width × height × 4 bytes.
    if (rgba.size() != size_t(width) * height * 4) return nullptr;
    std::unique_ptr<Image> image(new Image());
    image->width_ = width;
    image->height_ = height;
    image->bitsPerComponent_ = bitsPerComponent;
    image->alphaInfo_ = alphaInfo;
    image->uniqueID_ = nextImageID();
    image->pixels_ = std::move(rgba);
    return image;
}

std::unique_ptr<Image> Image::makeFromPremultipliedBottomUp(uint32_t width, uint32_t height,
                                                            const uint8_t* premultiplied)
{
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    const size_t rowBytes = size_t(width) * 4;
    for (uint32_t y = 0; y < height; ++y) {
        // Rows are flipped: with height 3, output row 0 reads source row 2.
        const uint8_t* src = premultiplied + size_t(height - 1 - y) * rowBytes;
        uint8_t* dst = rgba.data() + size_t(y) * rowBytes;
        for (uint32_t x = 0; x < width; ++x, src += 4, dst += 4) {
            const unsigned a = src[3];
            // Undoes premultiplication with rounding: c = 100, a = 128 gives (25500 + 64) / 128 =
            // 199; a = 0 gives 0.
            for (int c = 0; c < 3; ++c) {
                // Colour never exceeds alpha in premultiplied pixels; a stray one is clamped.
                const unsigned straight = a == 0 ? 0 : (src[c] * 255u + a / 2) / a;
                dst[c] = static_cast<uint8_t>(straight > 255 ? 255 : straight);
            }
            dst[3] = static_cast<uint8_t>(a);
        }
    }
    return makeRGBA(width, height, std::move(rgba), ImageAlphaInfo::PremultipliedLast);
}

std::unique_ptr<Image> Image::makeMask(uint32_t width, uint32_t height, std::vector<uint8_t> coverage)
{
    if (coverage.size() != size_t(width) * height) return nullptr;
    // The length matches by the check above, so makeRGBA does not return null here; colour bytes
    // stay 0.
    std::vector<uint8_t> rgba(coverage.size() * 4, 0);
    for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
    std::unique_ptr<Image> image = makeRGBA(width, height, std::move(rgba), ImageAlphaInfo::Only);
    image->hasColorSpace_ = false;
    return image;
}

bool Image::hasAlpha() const
{
    switch (alphaInfo_) {
    case ImageAlphaInfo::PremultipliedLast:
    case ImageAlphaInfo::PremultipliedFirst:
    case ImageAlphaInfo::Last:
    case ImageAlphaInfo::First:
        return true;
    default:
        return false;
    }
}

void Image::draw(uint8_t* bitmap, uint32_t bitmapWidth, uint32_t bitmapHeight, BitmapLayout layout) const
{
    const size_t bytesPerPixel = layout == BitmapLayout::Alpha ? 1 : 4;
    // The bitmap must hold bitmapWidth × bitmapHeight × bytesPerPixel bytes; a 10 × 5 image into
    // an 8 × 8 bitmap fills 8 columns of 5 rows.
    std::memset(bitmap, 0, size_t(bitmapWidth) * bitmapHeight * bytesPerPixel);
    const uint32_t columns = width_ < bitmapWidth ? width_ : bitmapWidth;
    const uint32_t rows = height_ < bitmapHeight ? height_ : bitmapHeight;
    // Images without alpha draw opaque; translucent ones blend over the cleared (black) bitmap.
    const bool opaque = !hasAlpha() && hasColorSpace_;
    for (uint32_t y = 0; y < rows; ++y) {
        const uint8_t* src = pixels_.data() + size_t(y) * width_ * 4;
        uint8_t* dst = bitmap + size_t(y) * bitmapWidth * bytesPerPixel;
        for (uint32_t x = 0; x < columns; ++x, src += 4) {
            // A mask has no colour space, so it keeps its coverage as alpha although hasAlpha is
            // false.
            const uint8_t a = opaque ? 255 : src[3];
            if (layout == BitmapLayout::Alpha) {
                *dst++ = a;
                continue;
            }
            dst[0] = multiply(src[0], a);
            dst[1] = multiply(src[1], a);
            dst[2] = multiply(src[2], a);
            dst[3] = layout == BitmapLayout::RGBX ? 255 : a;
            dst += 4;
        }
    }
}

}  // namespace platform
