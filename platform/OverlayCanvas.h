// What the platform's overlays draw with: a landscape canvas of 480 × 320 points (origin
// top-left) fitted into the window like the game's own picture, filled rectangles, and text
// drawn by the TrueType text drawer into textures that are kept until the scale changes.
#pragma once

#include <string>

#include "TextRasterizer.h"

namespace platform {

inline constexpr float kOverlayCanvasWidth = 480;
inline constexpr float kOverlayCanvasHeight = 320;
// The font family every overlay writes in (a fallback is found when it is missing).
inline constexpr const char* kOverlayFont = "DejaVu Sans";

struct OverlayColor {
    float r = 1, g = 1, b = 1, a = 1;
};

struct OverlayRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// Where the canvas lies in an area of width × height (window points or drawable pixels):
// scaled to fit and centred.
struct OverlayFit {
    float scale = 0, x = 0, y = 0;
    static OverlayFit of(float width, float height);
    // The canvas point under an area point, and back.
    void toCanvas(float px, float py, float& cx, float& cy) const;
    void fromCanvas(float cx, float cy, float& px, float& py) const;
};

// A block of text wrapped into a width, as one texture drawn at the canvas's pixel scale.
class OverlayText {
public:
    OverlayText() = default;
    // Lines break between words inside `boxWidth` points; at most `maxHeight` points are shown.
    OverlayText(std::string text, float fontSize, float boxWidth, TextAlignment alignment, float maxHeight = 10000);
    ~OverlayText();
    OverlayText(OverlayText&& other) noexcept;
    OverlayText& operator=(OverlayText&& other) noexcept;
    OverlayText(const OverlayText&) = delete;
    OverlayText& operator=(const OverlayText&) = delete;

    const std::string& text() const { return text_; }
    float width() const { return boxWidth_; }
    // The wrapped text's height in points (never above the maximum).
    float height() const { return height_; }

private:
    friend class OverlayCanvas;
    void releaseTexture();
    // Draws the text again at `scale` pixels per point; false when no font can be found.
    bool rasterize(float scale);

    std::string text_;
    float fontSize_ = 0, boxWidth_ = 0, height_ = 0, maxHeight_ = 0;
    float drawnHeight_ = 0;  // in points, as measured at the texture's scale
    TextAlignment alignment_ = TextAlignment::Left;
    unsigned texture_ = 0;
    float textureScale_ = 0;
    float s_ = 0, t_ = 0;  // the part of the texture the text fills
};

// Draws on the canvas into the current GL ES 1.1 context's framebuffer of the given size in
// pixels. Made for one overlay pass: it sets its own drawing state and puts back what it found.
class OverlayCanvas {
public:
    OverlayCanvas(int drawableWidth, int drawableHeight);
    ~OverlayCanvas();
    OverlayCanvas(const OverlayCanvas&) = delete;
    OverlayCanvas& operator=(const OverlayCanvas&) = delete;

    float scale() const { return fit_.scale; }
    // Covers the whole framebuffer, bars included.
    void shade(OverlayColor color);
    void fill(const OverlayRect& rect, OverlayColor color);
    // A panel with a 2-point frame over the shaded window: what every overlay stands on.
    void shadedPanel(const OverlayRect& panel, OverlayColor shadeColor, OverlayColor frame, OverlayColor color);
    // Draws `text` with its top-left corner at (x, y).
    void text(OverlayText& text, float x, float y, OverlayColor color);

private:
    void setTexturing(bool on);

    int width_, height_;
    OverlayFit fit_;
    // The state found on entry, restored on exit.
    int viewport_[4] = {};
    int matrixMode_ = 0, texEnvMode_ = 0, blendSrc_ = 0, blendDst_ = 0, boundTexture_ = 0;
    float color_[4] = {};
    bool blend_ = false, texture2D_ = false, texCoordArray_ = false, colorArray_ = false, vertexArray_ = false;
};

}  // namespace platform
