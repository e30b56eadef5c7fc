// A node that draws off screen: between begin and end, whatever is drawn lands in its own
// texture through a framebuffer object; a sprite child shows the result. Its pixels can be
// read back into an upright platform image or saved as a PNG or JPEG file in the data folder.
#pragma once

#include <GLES/gl.h>

#include <cstdint>
#include <memory>

#include "ZTNode.h"
#include "ZTTexture2D.h"

namespace platform {
class Image;
}

class ZTSprite;

enum ZTImageFormat : int {
    kZTImageFormatJPG = 0,
    kZTImageFormatPNG = 1,
};

class ZTRenderTexture : public ZTNode {
public:
    [[nodiscard]] static ZTRenderTexture* renderTextureWithWidth(int32_t width, int32_t height);

    ~ZTRenderTexture() override;
    // A square power-of-two texture (at least 8 pixels a side) holding width x height; false
    // with a log line for a side that is not positive or exceeds the largest texture. An
    // incomplete framebuffer raises "Render Texture".
    [[nodiscard]] bool initWithWidth(int32_t width, int32_t height);

    // Redirect drawing into the texture (in the screen's coordinates scaled into it) and back.
    // They come in pairs and do not nest.
    void begin();
    void end();
    void clear(float r, float g, float b, float a);

    // The content as an upright image (first row the top); none when it cannot be read.
    [[nodiscard]] std::unique_ptr<platform::Image> getUIImageFromBuffer();
    // Writes the content as a JPEG file (or PNG for kZTImageFormatPNG) named `name` in the data
    // folder, atomically. A name that is empty, holds a path separator or ".." is refused with
    // a log line; false when nothing was written.
    [[nodiscard]] bool saveBuffer(const char* name);
    [[nodiscard]] bool saveBuffer(const char* name, ZTImageFormat format);

    // The child showing the texture; a plain link, not counted.
    ZTSprite* sprite() const { return sprite_; }
    void setSprite(ZTSprite* sprite) { sprite_ = sprite; }
    // Held by the node itself, so it outlives a removed or replaced sprite.
    ZTTexture2D* texture() const { return texture_; }
    GLuint fbo() const { return fbo_; }

private:
    GLuint fbo_ = 0;
    GLint oldFBO_ = 0;
    Ref<ZTTexture2D> texture_;
    ZTSprite* sprite_ = nullptr;
};
