// PVR files (version-2 header, PVRTC 2 or 4 bits per pixel with their mipmap levels),
// uploaded into one GL texture through the IMG compressed-texture extension.
#pragma once

#include <GLES/gl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ZTObject.h"

// The largest PVR file read, whole, into memory; a larger one is refused unread. Far above any
// texture the GL takes (a 2048 x 2048 picture at 4 bits a pixel with its levels is under 3 MiB).
inline constexpr size_t kZTPVRMaxFileBytes = size_t(64) << 20;

class ZTPVRTexture : public ZTObject {
public:
    [[nodiscard]] static ZTPVRTexture* pvrTextureWithContentsOfFile(const std::string& path);
    [[nodiscard]] static ZTPVRTexture* pvrTextureWithContentsOfURL(const std::string& url);

    ~ZTPVRTexture() override;

    [[nodiscard]] bool initWithContentsOfFile(const std::string& path);
    // file:// URLs only.
    [[nodiscard]] bool initWithContentsOfURL(const std::string& url);

    // Checks the header and splits the payload into its levels; false (with a log line) for
    // a file that is not a PVRTC file or that is shorter than it claims.
    bool unpackPVRData(const uint8_t* data, size_t length);
    bool createGLTexture();

    GLuint name() const { return name_; }
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    GLenum internalFormat() const { return internalFormat_; }
    bool hasAlpha() const { return hasAlpha_; }
    bool retainName() const { return retainName_; }
    void setRetainName(bool retain) { retainName_ = retain; }
    // The levels not yet uploaded, largest first.
    const std::vector<std::vector<uint8_t>>& imageData() const { return imageData_; }

private:
    std::vector<std::vector<uint8_t>> imageData_;
    GLuint name_ = 0;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    GLenum internalFormat_ = 0x8C02;  // GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG
    bool hasAlpha_ = false;
    bool retainName_ = false;
};
