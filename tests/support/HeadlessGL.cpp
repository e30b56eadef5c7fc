/*
 * Opens the platform GL surface on SDL's offscreen driver, makes a context on it and aborts when
 * either is missing, then sets the engine's default drawing state. reset() is also what GLTest
 * runs before every test, so it makes the context current first. readPixel finishes pending GL
 * work before reading one RGBA pixel.
 */
#include "support/HeadlessGL.h"

#include <cstdio>
#include <cstdlib>

HeadlessGL::HeadlessGL(int width, int height) : width_(width), height_(height)
{
    // Benchmarks come here without the tests' environment; a window needs a driver asked for.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The surface logs why when it fails; a test program cannot go on without its context.
    surface_ = platform::GLSurface::open("test", width, height, 8);
    // No context is attempted without a surface, so both failures reach the same abort.
    if (surface_) context_ = surface_->createContext(nullptr);
    if (!context_) {
        std::fprintf(stderr, "HeadlessGL: no GLES 1.1 context\n");
        std::abort();
    }
    // The constructor ends with the state every test starts from.
    reset();
}

HeadlessGL::~HeadlessGL() = default;

void HeadlessGL::reset()
{
    context_->makeCurrent();
    glViewport(0, 0, width_, height_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit per pixel: for 64 × 64, the point (63.5, 0.5) lands in the top-right pixel column
    // at the bottom row; depth runs from -1024 to 1024.
    glOrthof(0, static_cast<GLfloat>(width_), 0, static_cast<GLfloat>(height_), -1024, 1024);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(kZTDefaultBlendFunc.src, kZTDefaultBlendFunc.dst);
    glDisable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    glLineWidth(1);

    glClearColor(0, 0, 0, 0);
    // Leaves transparent black (0, 0, 0, 0), which readPixel returns for anything not drawn.
    glClear(GL_COLOR_BUFFER_BIT);
}

void HeadlessGL::present() { surface_->swap(); }

ztColor4B HeadlessGL::readPixel(int x, int y) const
{
    GLubyte rgba[4] = {};
    // Without this, pixels from drawing still queued in the driver could be missing from the read.
    glFinish();
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void PrintTo(const ztColor4B& color, std::ostream* out)
{
    *out << '(' << int(color.r) << ", " << int(color.g) << ", " << int(color.b) << ", " << int(color.a) << ')';
}
