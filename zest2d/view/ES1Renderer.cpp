/*
 * Owns the engine's GL ES 1.1 context and its offscreen framebuffer, whose colour attachment is a
 * texture and whose optional depth renderbuffer is sized at each resize. present makes the context
 * current, saves state with ES1ComposeState, composes the texture into the window's framebuffer
 * with black bars around it, and swaps. readPresentedPixels runs the same compose but reads the
 * pixels instead of swapping. The renderer also registers present with the surface, so the
 * platform can show the last frame again.
 */
#include "view/ES1Renderer.h"

#include <cstdio>

#include "Support/ZTGLExtensions.h"
#include "view/ES1ComposeState.h"
#include "view/ZTPresentation.h"
#include "ZTMacros.h"
#include "platform/GLSurface.h"

ES1Renderer::ES1Renderer() = default;

ES1Renderer::~ES1Renderer()
{
    // The registered presenter captures this renderer, so it is cleared before the renderer goes
    // away.
    if (surface_) surface_->setPresenter(nullptr);
    // GL deletions apply to the current context, so the names are deleted only when this
    // renderer's context can be made current.
    if (context_ && context_->makeCurrent()) {
        if (defaultFramebuffer_) glDeleteFramebuffersOES(1, &defaultFramebuffer_);
        if (colorTexture_) glDeleteTextures(1, &colorTexture_);
        if (depthBuffer_) glDeleteRenderbuffersOES(1, &depthBuffer_);
    }
    context_.reset();  // clears the current context when it is this one
}

bool ES1Renderer::initWithDepthFormat(GLuint depthFormat, platform::GLSurface* surface)
{
    if (!surface) return false;
    surface_ = surface;
    context_ = surface->createContext(nullptr);
    // On failure surface_ is already set, and the destructor then unregisters the presenter and
    // skips the GL deletions.
    if (!context_ || !context_->makeCurrent()) return false;

    glGenFramebuffersOES(1, &defaultFramebuffer_);
    ZTAssert(defaultFramebuffer_ != 0, "Can't create default frame buffer");
    glGenTextures(1, &colorTexture_);
    ZTAssert(colorTexture_ != 0, "Can't create default render buffer");
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, defaultFramebuffer_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, colorTexture_, 0);
    // Drawing must never sample the texture it draws into.
    glBindTexture(GL_TEXTURE_2D, 0);
    depthFormat_ = depthFormat;

    GLenum error = glGetError();
    // A GL error is only logged; init still succeeds.
    if (error) std::fprintf(stderr, "OpenGL error 0x%04X in %s\n", error, __func__);

    // The platform's overlays show the last frame again while the director draws none.
    surface->setPresenter([this] { present(); });
    return true;
}

void ES1Renderer::allocateColorStorage(const EAGLDrawable& layer)
{
    // RGBA8 gives a four-byte-per-pixel texture; anything else gives RGB 5-6-5. The pixel size is
    // truncated to integers, and null data leaves the contents undefined.
    const bool rgba = layer.colorFormat == kEAGLColorFormatRGBA8;
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA : GL_RGB, static_cast<GLsizei>(layer.pixelSize.width),
                 static_cast<GLsizei>(layer.pixelSize.height), 0, rgba ? GL_RGBA : GL_RGB,
                 rgba ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT_5_6_5, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool ES1Renderer::resizeFromLayer(const EAGLDrawable& layer)
{
    // The engine's framebuffer is left bound, so the depth attachment below goes to it and the
    // engine draws into it afterwards.
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, defaultFramebuffer_);
    allocateColorStorage(layer);
    backingWidth_ = static_cast<GLint>(layer.pixelSize.width);
    backingHeight_ = static_cast<GLint>(layer.pixelSize.height);

    if (depthFormat_) {
        // The depth renderbuffer is made once; only its storage is reallocated on each resize.
        if (!depthBuffer_) glGenRenderbuffersOES(1, &depthBuffer_);
        glBindRenderbufferOES(GL_RENDERBUFFER_OES, depthBuffer_);
        glRenderbufferStorageOES(GL_RENDERBUFFER_OES, depthFormat_, backingWidth_, backingHeight_);
        glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, depthBuffer_);
    }
    const GLenum status = glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES);
    // On failure the backing size has already been updated to the layer's.
    if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
        ZTLOG("framebuffer incomplete after resize (status 0x%X)", status);
        return false;
    }
    return true;
}

void ES1Renderer::compose()
{
    int width = 0, height = 0;
    surface_->drawableSize(width, height);
    // r is the picture's rectangle within the window's drawable, in pixels.
    const ZTPresentationRect r = ztPresentationRect(backingSize(), width, height);
    clearBars(r, width, height);
    if (r.width > 0 && r.height > 0) {
        glViewport(r.x, r.y, r.width, r.height);
        glBindTexture(GL_TEXTURE_2D, colorTexture_);
        // A whole multiple shows each texel as a square of pixels: sampling the nearest one is
        // the same picture as filtering, for less work.
        const bool whole = r.width % backingHeight_ == 0 && r.height % backingWidth_ == 0 &&
                           r.width / backingHeight_ == r.height / backingWidth_;
        const GLint filter = whole ? GL_NEAREST : GL_LINEAR;
        // presentFilter_ starts at GL_LINEAR, matching init, so the texture parameters are set
        // only when the filter changes.
        if (filter != presentFilter_) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            presentFilter_ = filter;
        }
        glVertexPointer(2, GL_FLOAT, 0, kZTPresentationQuadVertices);
        glTexCoordPointer(2, GL_FLOAT, 0, kZTPresentationQuadTexCoords);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    // Overlays are drawn after the picture, so they appear on top of it.
    surface_->drawOverlays();
}

void ES1Renderer::clearBars(const ZTPresentationRect& r, int width, int height)
{
    // The window's back buffer is not kept across swaps, so the bars beside the picture are
    // cleared every time; the picture covers the rest.
    const ZTPresentationRect bars[] = {
        {0, 0, r.x, height},
        {r.x + r.width, 0, width - r.x - r.width, height},
        {r.x, 0, r.width, r.y},
        {r.x, r.y + r.height, r.width, height - r.y - r.height},
    };
    glClearColor(0, 0, 0, 1);
    // The scissor restricts each clear to one bar; ES1ComposeState restores the engine's scissor
    // state afterwards.
    glEnable(GL_SCISSOR_TEST);
    for (const ZTPresentationRect& bar : bars) {
        if (bar.width <= 0 || bar.height <= 0) continue;
        glScissor(bar.x, bar.y, bar.width, bar.height);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void ES1Renderer::present()
{
    // If the context cannot be made current, nothing is drawn or swapped.
    if (!context_->makeCurrent()) return;
    // saved is destroyed at the end of the scope, after the swap, restoring the engine's state.
    const ES1ComposeState saved;
    compose();
    surface_->swap();
}

bool ES1Renderer::readPresentedPixels(int x, int y, int width, int height, unsigned char* rgba)
{
    // rgba must hold width x height x 4 bytes. The read happens while the window's framebuffer is
    // still bound, before saved restores the engine's.
    if (!rgba || width < 0 || height < 0 || !context_->makeCurrent()) return false;
    const ES1ComposeState saved;
    compose();
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return true;
}

std::string ES1Renderer::description() const
{
    return ztFormat("<%s = %08X | size = %ix%i>", className().c_str(), addressTag(), backingWidth_, backingHeight_);
}
