/*
 * Creates GL textures from raw pixels, decoded images, rendered text and PVRTC data, and draws
 * them. Images and text are drawn into a buffer whose sides are rounded up to powers of two. That
 * buffer is uploaded through initWithData, which records the share holding content as maxS_/maxT_,
 * and only that share is drawn. The 16-bit formats are packed from RGBA8888 using the format
 * table. A program-wide default picks the format for images with alpha.
 */
#include "ZTTexture2D.h"

#include <GLES/glext.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ZTConfiguration.h"
#include "ZTException.h"
#include "ZTMacros.h"
#include "ZTPVRTexture.h"
#include "Support/ZTGLExtensions.h"
#include "platform/ImageCodec.h"
#include "platform/TextRasterizer.h"

namespace {

// The GL upload of each pixel format, and where each channel sits in a 16-bit word.
struct PixelFormatInfo {
    GLenum format;
    GLenum type;
    unsigned bytesPerPixel;
    // Bits and shift of each channel in the packed 16-bit word. They are left zero for formats
    // that are not repacked, and 0 bits drops that channel.
    struct { unsigned bits, shift; } channels[4];  // R, G, B, A
};

const PixelFormatInfo* pixelFormatInfo(int format)
{
    // Rows follow the formats from kZTPixelFormatRGBA8888 to kZTPixelFormatRGB5A1 in order,
    // indexed by the format value minus one. Any value outside that range gives null.
    static const PixelFormatInfo table[] = {
        {GL_RGBA, GL_UNSIGNED_BYTE, 4, {}},
        {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2, {{5, 11}, {6, 5}, {5, 0}, {0, 0}}},
        {GL_ALPHA, GL_UNSIGNED_BYTE, 1, {}},
        {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2, {{4, 12}, {4, 8}, {4, 4}, {4, 0}}},
        {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2, {{5, 11}, {5, 6}, {5, 1}, {1, 0}}},
    };
    if (format < kZTPixelFormatRGBA8888 || format > kZTPixelFormatRGB5A1) return nullptr;
    return &table[format - 1];
}

bool isPOT(uint32_t n) { return ztNextPOT(n) == n; }

ZTTexture2DPixelFormat& defaultPixelFormat()
{
    // One value for the whole program, read whenever an image is turned into a texture; a change
    // affects only textures made afterwards.
    static ZTTexture2DPixelFormat format = kZTPixelFormatRGBA8888;
    return format;
}

}  // namespace

// The smallest power of two not below n, or 0 when 32 bits hold none. For example 5 gives 8, 64
// gives 64, and anything above 0x80000000 gives 0, which initWithImage refuses as too large.
uint32_t ztNextPOT(uint32_t n)
{
    if (n == 0) return 0;
    uint32_t pot = 1;
    while (pot < n && pot != 0x80000000u) pot <<= 1;
    return pot < n ? 0 : pot;
}

void ztRepackRGBA8888(const uint8_t* rgba, uint16_t* out, size_t pixelCount, ZTTexture2DPixelFormat format)
{
    const PixelFormatInfo* info = pixelFormatInfo(format);
    ZTAssert(info && info->bytesPerPixel == 2, "repacking needs a 16-bit pixel format");
    for (size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        uint16_t word = 0;
        for (int c = 0; c < 4; ++c) {
            const auto& channel = info->channels[c];
            // Keeps the top bits of each 8-bit channel. For RGB565 a red of 0xFF becomes 0xFF >> 3
            // = 31, shifted to 0xF800, while alpha, with 0 bits, is dropped.
            if (channel.bits) word |= uint16_t((rgba[c] >> (8 - channel.bits)) << channel.shift);
        }
        out[i] = word;
    }
}

ZTTexture2D::~ZTTexture2D()
{
    // A name of 0 means no GL texture was made, so there is nothing to delete.
    if (name_) glDeleteTextures(1, &name_);
}

bool ZTTexture2D::initWithData(const void* data, ZTTexture2DPixelFormat pixelFormat, uint32_t pixelsWide,
                               uint32_t pixelsHigh, CGSize contentSize)
{
    const PixelFormatInfo* info = pixelFormatInfo(pixelFormat);
    if (!info) ZTException::raise(kZTInternalInconsistencyException, "%s", "");
    // A texture without pixels would give 0/0 texture coordinates.
    if (pixelsWide == 0 || pixelsHigh == 0) {
        ZTLOG("refusing a texture of %u x %u pixels", pixelsWide, pixelsHigh);
        return false;
    }
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    // Sets linear filtering and clamp-to-edge wrapping on the texture just bound; clamping
    // satisfies the assert in setTexParameters for sides that are not powers of two.
    setAntiAliasTexParameters();
    // Rows are packed: 1- and 2-pixel-wide rows of small formats are not padded to 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(info->format), GLsizei(pixelsWide), GLsizei(pixelsHigh), 0, info->format,
                 info->type, data);
    contentSize_ = contentSize;
    pixelFormat_ = pixelFormat;
    // The share of the texture holding content: a 100 x 60 image in a 128 x 64 texture gives maxS_
    // 0.78125 and maxT_ 0.9375.
    maxS_ = contentSize.width / float(pixelsWide);
    maxT_ = contentSize.height / float(pixelsHigh);
    hasPremultipliedAlpha_ = false;
    return true;
}

bool ZTTexture2D::initWithImage(const platform::Image* image)
{
    if (!image) return false;
    if (image->width() == 0 || image->height() == 0) {
        ZTLOG("refusing an image of %u x %u pixels", image->width(), image->height());
        return false;
    }
    // Sides are rounded up to powers of two, so a 300 x 200 image becomes a 512 x 256 texture.
    const uint32_t wide = ztNextPOT(image->width());
    const uint32_t high = ztNextPOT(image->height());
    // A negative reported maximum is taken as 0, which refuses every image.
    const auto maxSize = uint32_t(std::max(0, ZTConfiguration::sharedConfiguration()->maxTextureSize()));
    if (wide == 0 || high == 0 || wide > maxSize || high > maxSize) {
        ZTLOG("refusing an image of %u x %u pixels: the largest texture is %u x %u", image->width(),
              image->height(), maxSize, maxSize);
        return false;
    }
    return initPremultipliedATextureWithImage(image, wide, high);
}

bool ZTTexture2D::initPremultipliedATextureWithImage(const platform::Image* image, uint32_t pixelsWide,
                                                     uint32_t pixelsHigh)
{
    const bool hasAlpha = image->hasAlpha();
    ZTTexture2DPixelFormat format;
    // No colour space means alpha only. Colour with alpha, or with at least 8 bits per component,
    // takes the program-wide default, and the rest use RGB565.
    if (!image->hasColorSpace())
        format = kZTPixelFormatA8;
    else if (hasAlpha || image->bitsPerComponent() >= 8)
        format = defaultAlphaPixelFormat();
    else
        format = kZTPixelFormatRGB565;
    if (!pixelFormatInfo(format)) ZTException::raise(kZTInternalInconsistencyException, "Invalid pixel format");

    // Only formats that keep colour and alpha together get premultiplied pixels; A8 and RGB565
    // textures are not premultiplied.
    const bool premultiplied = hasAlpha && format != kZTPixelFormatRGB565 && format != kZTPixelFormatA8;
    const platform::BitmapLayout layout = format == kZTPixelFormatA8 ? platform::BitmapLayout::Alpha
                                          : premultiplied            ? platform::BitmapLayout::PremultipliedRGBA
                                                                     : platform::BitmapLayout::RGBX;
    const size_t pixelCount = size_t(pixelsWide) * pixelsHigh;
    // One byte per pixel for the alpha layout and four otherwise, covering the whole power-of-two
    // area rather than just the image.
    std::vector<uint8_t> bitmap(pixelCount * (layout == platform::BitmapLayout::Alpha ? 1 : 4));
    image->draw(bitmap.data(), pixelsWide, pixelsHigh, layout);

    const void* data = bitmap.data();
    std::vector<uint16_t> packed;
    if (pixelFormatInfo(format)->bytesPerPixel == 2) {
        packed.resize(pixelCount);
        ztRepackRGBA8888(bitmap.data(), packed.data(), pixelCount, format);
        // The 32-bit buffer is freed before the upload, so only the packed copy is held during it.
        std::vector<uint8_t>().swap(bitmap);
        data = packed.data();
    }
    // The content size is the image's own size, so the padding beyond it is never drawn.
    if (!initWithData(data, format, pixelsWide, pixelsHigh, CGSizeMake(float(image->width()), float(image->height()))))
        return false;
    // Set after initWithData, which resets it to false.
    hasPremultipliedAlpha_ = premultiplied;
    return true;
}

bool ZTTexture2D::initWithString(const std::string& string, const std::string& fontName, float fontSize)
{
    platform::TextExtent extent;
    if (!platform::measureText(string, fontName, fontSize, &extent)) {
        ZTLOG("no font found for \"%s\"", fontName.c_str());
        return false;
    }
    // The measured extent becomes the box, and the text is centred in it.
    return initWithString(string, CGSizeMake(extent.width, extent.height), kZTTextAlignmentCenter, fontName, fontSize);
}

bool ZTTexture2D::initWithString(const std::string& string, CGSize dimensions, ZTTextAlignment alignment,
                                 const std::string& fontName, float fontSize)
{
    // An empty or negative box has no pixels (and no defined conversion to a pixel count);
    // one larger than the GL takes cannot be uploaded.
    const float maxSize = float(ZTConfiguration::sharedConfiguration()->maxTextureSize());
    // Written as a negation so that NaN sizes, for which every comparison is false, are refused
    // too.
    if (!(dimensions.width >= 1 && dimensions.height >= 1 && dimensions.width <= maxSize &&
          dimensions.height <= maxSize)) {
        ZTLOG("refusing a text box of %g x %g", double(dimensions.width), double(dimensions.height));
        return false;
    }
    // Fractions are cut before rounding up: a width of 100.7 gives 100, then 128 pixels.
    const uint32_t wide = ztNextPOT(uint32_t(dimensions.width));
    const uint32_t high = ztNextPOT(uint32_t(dimensions.height));
    // Zero-filled, so pixels the text does not cover have zero alpha in the A8 texture.
    std::vector<uint8_t> coverage(size_t(wide) * high, 0);
    if (!platform::drawText(string, fontName, fontSize, platform::TextAlignment(alignment), dimensions.width,
                            dimensions.height, coverage.data(), wide, high)) {
        ZTLOG("no font found for \"%s\"", fontName.c_str());
        return false;
    }
    return initWithData(coverage.data(), kZTPixelFormatA8, wide, high, dimensions);
}

size_t ZTTexture2D::pvrtcDataSize(int bitsPerPixel, int length)
{
    // Total bits are the side squared times the bits per pixel, with negative inputs taken as 0,
    // and anything below 256 bits is raised to 32 bytes. A side of 8 at 2 bits gives 128 bits, so
    // 32 bytes; a side of 64 at 4 bits gives 16384 bits, so 2048 bytes.
    const size_t bits = size_t(std::max(0, length)) * size_t(std::max(0, length)) * size_t(std::max(0, bitsPerPixel));
    return bits < 256 ? 32 : bits / 8;
}

bool ZTTexture2D::initWithPVRTCData(const void* data, int level, int bitsPerPixel, bool hasAlpha, int length)
{
    if (!ZTConfiguration::sharedConfiguration()->supportsPVRTC()) {
        ZTLOG("PVRTC textures are not supported by this GL");
        return false;
    }
    if (length <= 0) {
        ZTLOG("refusing a PVRTC texture of side %d", length);
        return false;
    }
    pixelsWide_ = pixelsHigh_ = uint32_t(length);
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    setAntiAliasTexParameters();
    GLenum format;
    // Any bit depth other than 4 selects the 2-bit formats.
    if (hasAlpha)
        format = bitsPerPixel == 4 ? GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG : GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG;
    else
        format = bitsPerPixel == 4 ? GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG : GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG;
    // Only square textures are made here: both sides are length.
    glCompressedTexImage2D(GL_TEXTURE_2D, level, format, length, length, 0,
                           GLsizei(pvrtcDataSize(bitsPerPixel, length)), data);
    contentSize_ = CGSizeMake(float(length), float(length));
    // Compressed data fills the whole texture, so all of it is drawn.
    maxS_ = maxT_ = 1.0f;
    hasPremultipliedAlpha_ = false;
    return true;
}

bool ZTTexture2D::initWithPVRTCFile(const std::string& path)
{
    if (!ZTConfiguration::sharedConfiguration()->supportsPVRTC()) {
        ZTLOG("PVRTC textures are not supported by this GL: %s not loaded", path.c_str());
        return false;
    }
    Ref<ZTPVRTexture> pvr = ztMake<ZTPVRTexture>(&ZTPVRTexture::initWithContentsOfFile, path);
    if (!pvr) return false;
    // setRetainName(true) is called before the name is copied into name_, which this texture's
    // destructor deletes.
    pvr->setRetainName(true);
    name_ = pvr->name();
    pixelsWide_ = pvr->width();
    pixelsHigh_ = pvr->height();
    contentSize_ = CGSizeMake(float(pixelsWide_), float(pixelsHigh_));
    maxS_ = maxT_ = 1.0f;
    setAntiAliasTexParameters();
    return true;
}

void ZTTexture2D::drawAtPoint(CGPoint point) const
{
    // The whole texture scaled by the share in use, which is the content size.
    const GLfloat width = float(pixelsWide_) * maxS_;
    const GLfloat height = float(pixelsHigh_) * maxT_;
    // Texture coordinates run from maxT_ at the vertices at y to 0 at those at y + height, so the
    // first row of pixel data lands at y + height.
    const GLfloat coordinates[] = {0, maxT_, maxS_, maxT_, 0, 0, maxS_, 0};
    const GLfloat vertices[] = {point.x,         point.y,          0, point.x + width, point.y,          0,
                                point.x,         point.y + height, 0, point.x + width, point.y + height, 0};
    glBindTexture(GL_TEXTURE_2D, name_);
    // Only points the already enabled vertex and texture-coordinate arrays at these local arrays;
    // it does not enable them.
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void ZTTexture2D::drawInRect(CGRect rect) const
{
    const GLfloat coordinates[] = {0, maxT_, maxS_, maxT_, 0, 0, maxS_, 0};
    const GLfloat x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    // Two-component vertices; the content is stretched to the rectangle whatever its size.
    const GLfloat vertices[] = {x, y, x + w, y, x, y + h, x + w, y + h};
    glBindTexture(GL_TEXTURE_2D, name_);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void ZTTexture2D::setTexParameters(const ztTexParams& params)
{
    // Wrapping other than clamp-to-edge needs power-of-two sides.
    ZTAssert((isPOT(pixelsWide_) && isPOT(pixelsHigh_)) ||
                 (params.wrapS == GL_CLAMP_TO_EDGE && params.wrapT == GL_CLAMP_TO_EDGE),
             "GL_CLAMP_TO_EDGE should be used in NPOT textures");
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(params.wrapT));
}

void ZTTexture2D::setAntiAliasTexParameters()
{
    setTexParameters({GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
}

void ZTTexture2D::setAliasTexParameters()
{
    setTexParameters({GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
}

void ZTTexture2D::generateMipmap()
{
    ZTAssert(isPOT(pixelsWide_) && isPOT(pixelsHigh_), "Mimpap texture only works in POT textures");
    glBindTexture(GL_TEXTURE_2D, name_);
    glGenerateMipmapOES(GL_TEXTURE_2D);
}

// Changes the format only for images uploaded later; existing textures keep theirs.
void ZTTexture2D::setDefaultAlphaPixelFormat(ZTTexture2DPixelFormat format) { defaultPixelFormat() = format; }

ZTTexture2DPixelFormat ZTTexture2D::defaultAlphaPixelFormat() { return defaultPixelFormat(); }

std::string ZTTexture2D::description() const
{
    return ztFormat("<%s = %08X | Name = %i | Dimensions = %ix%i | Coordinates = (%.2f, %.2f)>", className().c_str(),
                    addressTag(), int(name_), int(pixelsWide_), int(pixelsHigh_), double(maxS_), double(maxT_));
}
