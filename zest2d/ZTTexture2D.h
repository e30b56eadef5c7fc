// The engine's GL texture: made from raw pixels, a decoded picture, text or PVRTC data.
// Pictures and text are padded to power-of-two sides; `maxS`/`maxT` tell how much of the
// texture the content covers, with t = 0 at the content's top row.
#pragma once

#include <GLES/gl.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "ZTObject.h"
#include "ZTTypes.h"

namespace platform {
class Image;
}

enum ZTTexture2DPixelFormat : int {
    kZTPixelFormatRGBA8888 = 1,
    kZTPixelFormatRGB565 = 2,
    kZTPixelFormatA8 = 3,
    kZTPixelFormatRGBA4444 = 4,
    kZTPixelFormatRGB5A1 = 5,
};

enum ZTTextAlignment : int {
    kZTTextAlignmentLeft = 0,
    kZTTextAlignmentCenter = 1,
    kZTTextAlignmentRight = 2,
};

// Smallest power of two not below n (0 stays 0).
uint32_t ztNextPOT(uint32_t n);

// Repacks 8-bit R, G, B, A pixels into one native 16-bit word each for RGB565, RGBA4444 or
// RGB5A1, truncating each channel.
void ztRepackRGBA8888(const uint8_t* rgba, uint16_t* out, size_t pixelCount, ZTTexture2DPixelFormat format);

class ZTTexture2D : public ZTObject {
public:
    ~ZTTexture2D() override;

    // Uploads `data` (rows of pixelsWide pixels, first row at t = 0); read only during the call.
    [[nodiscard]] bool initWithData(const void* data, ZTTexture2DPixelFormat pixelFormat, uint32_t pixelsWide, uint32_t pixelsHigh,
                      CGSize contentSize);
    [[nodiscard]] bool initWithImage(const platform::Image* image);
    [[nodiscard]] bool initPremultipliedATextureWithImage(const platform::Image* image, uint32_t pixelsWide, uint32_t pixelsHigh);
    // Text of its natural size, centred.
    [[nodiscard]] bool initWithString(const std::string& string, const std::string& fontName, float fontSize);
    // Text word-wrapped into a box.
    [[nodiscard]] bool initWithString(const std::string& string, CGSize dimensions, ZTTextAlignment alignment,
                        const std::string& fontName, float fontSize);
    [[nodiscard]] bool initWithPVRTCData(const void* data, int level, int bitsPerPixel, bool hasAlpha, int length);
    [[nodiscard]] bool initWithPVRTCFile(const std::string& path);

    // Bytes of one square PVRTC level (never below one 32-byte block group).
    static size_t pvrtcDataSize(int bitsPerPixel, int length);

    // The caller has the vertex and texture-coordinate arrays enabled.
    void drawAtPoint(CGPoint point) const;
    void drawInRect(CGRect rect) const;

    void setTexParameters(const ztTexParams& params);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    void generateMipmap();

    static void setDefaultAlphaPixelFormat(ZTTexture2DPixelFormat format);
    static ZTTexture2DPixelFormat defaultAlphaPixelFormat();

    GLuint name() const { return name_; }
    CGSize contentSize() const { return contentSize_; }
    uint32_t pixelsWide() const { return pixelsWide_; }
    uint32_t pixelsHigh() const { return pixelsHigh_; }
    ZTTexture2DPixelFormat pixelFormat() const { return pixelFormat_; }
    float maxS() const { return maxS_; }
    void setMaxS(float s) { maxS_ = s; }
    float maxT() const { return maxT_; }
    void setMaxT(float t) { maxT_ = t; }
    bool hasPremultipliedAlpha() const { return hasPremultipliedAlpha_; }

    std::string description() const override;

private:
    GLuint name_ = 0;
    CGSize contentSize_;
    uint32_t pixelsWide_ = 0;
    uint32_t pixelsHigh_ = 0;
    ZTTexture2DPixelFormat pixelFormat_ = ZTTexture2DPixelFormat(0);
    float maxS_ = 0;
    float maxT_ = 0;
    bool hasPremultipliedAlpha_ = false;
};
