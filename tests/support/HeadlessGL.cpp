#include "support/HeadlessGL.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "HeadlessGL: %s: %s\n", what, SDL_GetError());
    std::abort();
}

}  // namespace

HeadlessGL::HeadlessGL(int width, int height) : width_(width), height_(height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("SDL video");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) fail("window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) fail("GLES 1.1 context");
    reset();
}

HeadlessGL::~HeadlessGL()
{
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void HeadlessGL::reset()
{
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    glViewport(0, 0, width_, height_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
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
    glClear(GL_COLOR_BUFFER_BIT);
}

ztColor4B HeadlessGL::readPixel(int x, int y) const
{
    GLubyte rgba[4] = {};
    glFinish();
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void PrintTo(const ztColor4B& color, std::ostream* out)
{
    *out << '(' << int(color.r) << ", " << int(color.g) << ", " << int(color.b) << ", " << int(color.a) << ')';
}
