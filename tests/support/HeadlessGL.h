// A real OpenGL ES 1.1 context without a visible window, for tests and benchmarks that draw:
// the platform's GL surface on SDL's offscreen video driver (chosen unless SDL_VIDEODRIVER
// says otherwise), with 8-bit RGBA in the window's framebuffer, the engine's default drawing
// state and a 2D orthographic projection of the surface (origin bottom-left, one unit per pixel).
#pragma once

#include <GLES/gl.h>

#include <memory>
#include <ostream>

#include "ZTTypes.h"
#include "platform/GLSurface.h"

class HeadlessGL {
public:
    HeadlessGL(int width = 64, int height = 64);
    ~HeadlessGL();
    HeadlessGL(const HeadlessGL&) = delete;
    HeadlessGL& operator=(const HeadlessGL&) = delete;

    // Makes the context current again and puts back the projection, an identity model-view
    // matrix, white colour, the default drawing state, and clears to transparent black.
    void reset();

    // Ends a frame as a window does: hands the frame to the driver, which may still be drawing it.
    void present();

    // The pixel at (x, y) from the bottom-left, after finishing pending drawing.
    ztColor4B readPixel(int x, int y) const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    std::unique_ptr<platform::GLSurface> surface_;
    std::unique_ptr<platform::GLContext> context_;  // after the window it lives on, so it goes first
};

// Prints "(r, g, b, a)" in test failure messages.
void PrintTo(const ztColor4B& color, std::ostream* out);
