// Owns the OpenGL ES 1.1 context the engine draws with and the framebuffer it draws into: a
// colour texture the size of the screen bounds (portrait) and an optional depth buffer.
// Presenting draws that texture into the window, turned to landscape and letterboxed, in the
// same context, with the engine's GL state saved before and put back after.
#pragma once

#include <GLES/gl.h>

#include <memory>

#include "view/EAGLDrawable.h"
#include "view/ZTPresentation.h"
#include "ZTObject.h"

namespace platform {
class GLContext;
class GLSurface;
}  // namespace platform

class ES1Renderer : public ZTObject {
public:
    ES1Renderer();
    ~ES1Renderer() override;

    // Makes the context (current on return) and the framebuffer on the surface's window;
    // false when no context can be made.
    [[nodiscard]] bool initWithDepthFormat(GLuint depthFormat, platform::GLSurface* surface);

    // (Re)allocates the colour storage at the layer's size, and the depth buffer; answers
    // whether the framebuffer is complete.
    bool resizeFromLayer(const EAGLDrawable& layer);
    // Allocates the colour storage alone, without reading the size back.
    void allocateColorStorage(const EAGLDrawable& layer);
    CGSize backingSize() const { return CGSizeMake(static_cast<float>(backingWidth_), static_cast<float>(backingHeight_)); }
    platform::GLContext* context() const { return context_.get(); }

    // Shows the finished frame in the window; the engine's context is current again after.
    void present();
    // What present would show, read back from the window's framebuffer without showing it
    // (RGBA bytes, rows bottom-up, window pixel coordinates with the origin bottom-left).
    bool readPresentedPixels(int x, int y, int width, int height, unsigned char* rgba);

    GLuint defaultFramebuffer() const { return defaultFramebuffer_; }
    GLuint colorTexture() const { return colorTexture_; }
    GLuint depthBuffer() const { return depthBuffer_; }
    GLuint depthFormat() const { return depthFormat_; }

    std::string description() const override;

private:
    // Draws the colour texture into the window's framebuffer, then the platform's overlays;
    // the window's framebuffer must be bound with the compose state (ES1ComposeState).
    void compose();
    // Clears the parts of the window outside the picture to black.
    static void clearBars(const ZTPresentationRect& picture, int width, int height);

    GLint backingWidth_ = 0;
    GLint backingHeight_ = 0;
    GLuint defaultFramebuffer_ = 0;
    GLuint colorTexture_ = 0;
    GLuint depthBuffer_ = 0;
    GLuint depthFormat_ = 0;
    std::unique_ptr<platform::GLContext> context_;
    GLint presentFilter_ = GL_LINEAR;  // the colour texture's filter, as last set
    platform::GLSurface* surface_ = nullptr;  // owned by the view, which outlives the renderer
};
