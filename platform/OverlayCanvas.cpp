/*
 * Draws a fixed-size overlay canvas, letterboxed into the framebuffer, with OpenGL ES 1
 * fixed-function calls. OverlayFit holds the uniform scale and centring offsets between canvas
 * points and framebuffer pixels. OverlayText measures its text at construction and rasterizes it
 * lazily into an alpha texture at the current scale. OverlayCanvas is a scoped painter: its
 * constructor saves the GL state it changes and sets the transforms from the fit, its calls draw
 * quads, and its destructor pops the matrices and restores the saved state.
 */
#include "OverlayCanvas.h"

#include <GLES/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "GLSwitch.h"
#include "Log.h"

namespace platform {

namespace {

unsigned powerOfTwo(unsigned n)
{
    unsigned p = 1;
    while (p < n) p <<= 1;
    return p;
}

void drawQuad(float x, float y, float width, float height)
{
    // Corners in strip order (top-left, top-right, bottom-left, bottom-right in the y-down canvas)
    // make two triangles covering the rectangle.
    const GLfloat vertices[8] = {x, y, x + width, y, x, y + height, x + width, y + height};
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace

// ---- fit ----

OverlayFit OverlayFit::of(float width, float height)
{
    OverlayFit fit;
    // A non-positive size returns the default-constructed fit.
    if (width <= 0 || height <= 0) return fit;
    // The smaller ratio keeps the whole canvas visible, and the leftover on the other axis becomes
    // centred bars. For a 480 by 320 canvas in a 1024 by 768 drawable, scale is min(2.133, 2.4) =
    // 2.133, x is 0 and y is (768 - 682.7) / 2, about 42.7.
    fit.scale = std::min(width / kOverlayCanvasWidth, height / kOverlayCanvasHeight);
    fit.x = (width - kOverlayCanvasWidth * fit.scale) / 2;
    fit.y = (height - kOverlayCanvasHeight * fit.scale) / 2;
    return fit;
}

void OverlayFit::toCanvas(float px, float py, float& cx, float& cy) const
{
    // Without a scale every point maps to -1, outside the canvas.
    cx = scale > 0 ? (px - x) / scale : -1;
    cy = scale > 0 ? (py - y) / scale : -1;
}

void OverlayFit::fromCanvas(float cx, float cy, float& px, float& py) const
{
    px = x + cx * scale;
    py = y + cy * scale;
}

// ---- text ----

OverlayText::OverlayText(std::string text, float fontSize, float boxWidth, TextAlignment alignment, float maxHeight)
    : text_(std::move(text)), fontSize_(fontSize), boxWidth_(boxWidth), maxHeight_(maxHeight), alignment_(alignment)
{
    TextExtent extent;
    // The height is measured once in points and capped at maxHeight; without a font, height_ keeps
    // its initial value.
    if (!measureWrappedText(text_, kOverlayFont, fontSize_, boxWidth_, &extent)) {
        logLine("Overlay: no font for the text \"%s\"", text_.c_str());
        return;
    }
    height_ = std::min(extent.height, maxHeight);
}

OverlayText::~OverlayText() { releaseTexture(); }

OverlayText::OverlayText(OverlayText&& other) noexcept { *this = std::move(other); }

OverlayText& OverlayText::operator=(OverlayText&& other) noexcept
{
    if (this == &other) return *this;
    // The old texture is freed first so that taking other's name does not leak it; other keeps no
    // name, so its destructor deletes nothing.
    releaseTexture();
    text_ = std::move(other.text_);
    fontSize_ = other.fontSize_;
    boxWidth_ = other.boxWidth_;
    height_ = other.height_;
    maxHeight_ = other.maxHeight_;
    drawnHeight_ = other.drawnHeight_;
    alignment_ = other.alignment_;
    texture_ = std::exchange(other.texture_, 0);
    textureScale_ = other.textureScale_;
    s_ = other.s_;
    t_ = other.t_;
    return *this;
}

void OverlayText::releaseTexture()
{
    // Texture names belong to the window's contexts; without one current there is nothing to free.
    if (texture_ && SDL_GL_GetCurrentContext()) {
        const GLuint name = texture_;
        glDeleteTextures(1, &name);
    }
    // The name is forgotten even when it could not be deleted, and a textureScale_ of 0 makes
    // text() rasterize again.
    texture_ = 0;
    textureScale_ = 0;
}

bool OverlayText::rasterize(float scale)
{
    releaseTexture();
    // Line heights are whole pixels at every size, so the lines are measured again at this one.
    const auto width = static_cast<unsigned>(std::ceil(boxWidth_ * scale));
    TextExtent extent;
    if (!measureWrappedText(text_, kOverlayFont, fontSize_ * scale, float(width), &extent)) return false;
    const auto height = static_cast<unsigned>(std::ceil(std::min(extent.height, maxHeight_ * scale)));
    if (width == 0 || height == 0) return false;
    const unsigned texWidth = powerOfTwo(width), texHeight = powerOfTwo(height);
    // The buffer spans the whole padded texture and is zeroed, so the padding stays transparent.
    std::vector<uint8_t> coverage(size_t(texWidth) * texHeight, 0);
    if (!drawText(text_, kOverlayFont, fontSize_ * scale, alignment_, float(width), float(height), coverage.data(),
                  texWidth, texHeight))
        return false;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Alpha rows use one byte per texel and need not be 4-byte aligned; the default of 4 is
    // restored right after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, GLsizei(texWidth), GLsizei(texHeight), 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 coverage.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    texture_ = name;
    textureScale_ = scale;
    // The pixel height converted back to canvas points, so the quad covers exactly the rasterized
    // rows.
    drawnHeight_ = float(height) / scale;
    // The used fraction of the padded texture: 500 by 40 pixels in a 512 by 64 texture gives 0.977
    // and 0.625.
    s_ = float(width) / float(texWidth);
    t_ = float(height) / float(texHeight);
    return true;
}

// ---- canvas ----

OverlayCanvas::OverlayCanvas(int drawableWidth, int drawableHeight)
    : width_(drawableWidth), height_(drawableHeight), fit_(OverlayFit::of(float(drawableWidth), float(drawableHeight)))
{
    // Each piece of state changed below is saved here and put back by the destructor.
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode_);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &texEnvMode_);
    glGetIntegerv(GL_BLEND_SRC, &blendSrc_);
    glGetIntegerv(GL_BLEND_DST, &blendDst_);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture_);
    glGetFloatv(GL_CURRENT_COLOR, color_);
    blend_ = glIsEnabled(GL_BLEND);
    texture2D_ = glIsEnabled(GL_TEXTURE_2D);
    texCoordArray_ = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
    colorArray_ = glIsEnabled(GL_COLOR_ARRAY);
    vertexArray_ = glIsEnabled(GL_VERTEX_ARRAY);

    // Canvas points with the origin top-left, in a projection of the whole framebuffer.
    glViewport(0, 0, width_, height_);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Bottom and top are swapped so that y = 0 is the top of the framebuffer.
    glOrthof(0, float(width_), float(height_), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Canvas points become pixels: scaled first, then shifted by the bar offsets.
    glTranslatef(fit_.x, fit_.y, 0);
    glScalef(fit_.scale, fit_.scale, 1);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    // Plain fills are the default; text() turns texturing on only around its own quad.
    setTexturing(false);
}

OverlayCanvas::~OverlayCanvas()
{
    // Pops the two matrices the constructor pushed before restoring the saved matrix mode.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GLenum(matrixMode_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, texEnvMode_);
    glBlendFunc(GLenum(blendSrc_), GLenum(blendDst_));
    glBindTexture(GL_TEXTURE_2D, GLuint(boundTexture_));
    glColor4f(color_[0], color_[1], color_[2], color_[3]);
    setGLCapability(GL_BLEND, blend_);
    setGLCapability(GL_TEXTURE_2D, texture2D_);
    setGLClientState(GL_TEXTURE_COORD_ARRAY, texCoordArray_);
    setGLClientState(GL_COLOR_ARRAY, colorArray_);
    setGLClientState(GL_VERTEX_ARRAY, vertexArray_);
}

void OverlayCanvas::setTexturing(bool on)
{
    setGLCapability(GL_TEXTURE_2D, on);
    setGLClientState(GL_TEXTURE_COORD_ARRAY, on);
}

void OverlayCanvas::shade(OverlayColor color)
{
    // The bars lie outside the canvas: cover them by a rectangle over the whole framebuffer.
    const float inverse = fit_.scale > 0 ? 1 / fit_.scale : 0;
    fill({-fit_.x * inverse, -fit_.y * inverse, float(width_) * inverse, float(height_) * inverse}, color);
}

void OverlayCanvas::fill(const OverlayRect& rect, OverlayColor color)
{
    glColor4f(color.r, color.g, color.b, color.a);
    drawQuad(rect.x, rect.y, rect.width, rect.height);
}

void OverlayCanvas::shadedPanel(const OverlayRect& panel, OverlayColor shadeColor, OverlayColor frame,
                                OverlayColor color)
{
    shade(shadeColor);
    // The frame is a 2-point border drawn first; the panel then covers its middle.
    fill({panel.x - 2, panel.y - 2, panel.width + 4, panel.height + 4}, frame);
    fill(panel, color);
}

void OverlayCanvas::text(OverlayText& text, float x, float y, OverlayColor color)
{
    if (text.height() <= 0) return;
    // The text is rasterized again whenever the scale has changed since its last texture, such as
    // after a resize; a failed rasterization draws nothing.
    if (text.textureScale_ != fit_.scale && !text.rasterize(fit_.scale)) return;
    setTexturing(true);
    glBindTexture(GL_TEXTURE_2D, text.texture_);
    const GLfloat texCoords[8] = {0, 0, text.s_, 0, 0, text.t_, text.s_, text.t_};
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    glColor4f(color.r, color.g, color.b, color.a);
    // Whole pixels keep the glyphs sharp.
    float px = 0, py = 0;
    // The corner goes to pixels, is rounded there and comes back to points, so the model transform
    // lands it on a whole pixel; the width is rounded up in pixels the same way.
    fit_.fromCanvas(x, y, px, py);
    const float inverse = 1 / fit_.scale;
    drawQuad(std::round(px) * inverse - fit_.x * inverse, std::round(py) * inverse - fit_.y * inverse,
             std::ceil(text.width() * fit_.scale) * inverse, text.drawnHeight_);
    // Texturing is switched off again so that later fills draw a plain colour.
    setTexturing(false);
}

}  // namespace platform
