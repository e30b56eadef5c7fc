// Decoded pictures and the bitmap drawing the texture conversion needs, over libpng and
// libjpeg. Pixels come out as 8-bit RGBA like the handheld's bitmap contexts make them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// How an image carries alpha, as the handheld's images report it.
enum class ImageAlphaInfo {
    None,
    PremultipliedLast,
    PremultipliedFirst,
    Last,
    First,
    NoneSkipLast,
    NoneSkipFirst,
    Only,
};

// The byte layouts a picture can be drawn into.
enum class BitmapLayout {
    PremultipliedRGBA,  // R, G, B, A with colour multiplied by alpha
    RGBX,               // R, G, B over black, fourth byte opaque
    Alpha,              // one alpha byte per pixel
};

class Image {
public:
    // `rgba` holds width × height straight (not premultiplied) pixels, top row first.
    [[nodiscard]] static std::unique_ptr<Image> makeRGBA(uint32_t width, uint32_t height, std::vector<uint8_t> rgba,
                                           ImageAlphaInfo alphaInfo, int bitsPerComponent = 8);
    // Pixels read back from a framebuffer: premultiplied RGBA rows, bottom row first. The
    // image is upright (top row first) with straight alpha, and reports premultiplied-last
    // alpha like a bitmap context of the handheld.
    [[nodiscard]] static std::unique_ptr<Image> makeFromPremultipliedBottomUp(uint32_t width, uint32_t height,
                                                                              const uint8_t* premultiplied);
    // A mask: one coverage byte per pixel and no colour space.
    [[nodiscard]] static std::unique_ptr<Image> makeMask(uint32_t width, uint32_t height, std::vector<uint8_t> coverage);

    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    int bitsPerComponent() const { return bitsPerComponent_; }
    ImageAlphaInfo alphaInfo() const { return alphaInfo_; }
    bool hasColorSpace() const { return hasColorSpace_; }
    // Straight or premultiplied, alpha first or last; none, skipped bytes and alpha-only are not.
    bool hasAlpha() const;
    // Unique for the life of the process, unlike an address that a later image may reuse.
    uint64_t uniqueID() const { return uniqueID_; }
    // width × height straight RGBA pixels (a mask's colour bytes are 0).
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Draws the picture at its own size into a bitmap of `bitmapWidth` × `bitmapHeight`
    // pixels whose rows are packed (4 or 1 bytes per pixel): the picture's top row lands in the
    // bitmap's first row, the rest of the bitmap is cleared to zero.
    void draw(uint8_t* bitmap, uint32_t bitmapWidth, uint32_t bitmapHeight, BitmapLayout layout) const;

private:
    Image() = default;

    uint32_t width_ = 0;
    uint32_t height_ = 0;
    int bitsPerComponent_ = 8;
    ImageAlphaInfo alphaInfo_ = ImageAlphaInfo::None;
    bool hasColorSpace_ = true;
    uint64_t uniqueID_ = 0;
    std::vector<uint8_t> pixels_;
};

// The largest side a file may declare; larger pictures are refused before any allocation.
inline constexpr uint32_t kMaxDecodedImageSide = 16384;
// The most pixels a file may declare, refused likewise. A picture becomes one texture, drawn
// first into a bitmap of four bytes a pixel: a square of the side above would take 1 GiB, which
// a header of a few hundred bytes could otherwise demand. 4096 x 4096 (64 MiB) is a quarter of
// that side, and far above the game's largest picture (480 x 320).
inline constexpr uint64_t kMaxDecodedImagePixels = 4096u * 4096u;

// The largest picture file read; a larger one is refused from its size, unread. Far above any
// picture the pixel limit admits in a sensible file.
inline constexpr uint64_t kMaxImageFileBytes = uint64_t(64) << 20;

// The most scans a JPEG file may hold; the decoder refuses it at the next one. Every scan of a
// progressive file walks the whole picture again (up to 25 ms for the largest picture accepted),
// so a small file of thousands of scans would otherwise decode for minutes. Encoders write far
// fewer: libjpeg's progressive script has 10 for a colour picture, 6 for a grey one.
inline constexpr int kMaxJPEGScans = 32;

// The largest picture a caller accepts; a larger one is refused from its header, before any
// pixel is decoded.
struct ImageSizeLimit {
    uint32_t width = kMaxDecodedImageSide;
    uint32_t height = kMaxDecodedImageSide;
};

// PNG or JPEG, told apart by their signatures. Null on failure, with the reason in `error`.
[[nodiscard]] std::unique_ptr<Image> decodeImageData(const uint8_t* data, size_t size, std::string* error = nullptr,
                                                     ImageSizeLimit limit = {});
[[nodiscard]] std::unique_ptr<Image> decodeImageFile(const std::string& path, std::string* error = nullptr);

// The image as an 8-bit RGBA PNG file in memory; empty on failure.
std::vector<uint8_t> encodePNG(const Image& image);

// The image as a baseline JPEG file in memory at `quality` (1..100, clamped); JPEG has no
// alpha, so translucent pixels are drawn over black. Empty on failure.
std::vector<uint8_t> encodeJPEG(const Image& image, int quality);

}  // namespace platform
