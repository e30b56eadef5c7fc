#include "GLSurface.h"

#include <SDL.h>

#include <cstdio>

namespace platform {

namespace {
void logError(const char* what)
{
    std::fprintf(stderr, "platform: %s: %s\n", what, SDL_GetError());
}
}  // namespace

namespace {
void setContextAttributes()
{
    // The window only receives the finished frame; depth lives in the engine's own framebuffer.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// Video and the GL library stay up for the rest of the process once started: closing the
// last window would otherwise unload the driver, dropping its caches, and the next window
// would load it all again.
bool startVideo()
{
    static bool started = false;
    if (started) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError("video initialisation failed");
        return false;
    }
    setContextAttributes();
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        logError("OpenGL ES library could not be loaded");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    started = true;
    return true;
}
}  // namespace

std::unique_ptr<GLSurface> GLSurface::open(const char* title, int width, int height)
{
    if (!startVideo()) return nullptr;
    setContextAttributes();
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN |
                                              SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        logError("window creation failed");
        return nullptr;
    }
    return std::unique_ptr<GLSurface>(new GLSurface(window));
}

GLSurface::~GLSurface() { SDL_DestroyWindow(window_); }

std::unique_ptr<GLContext> GLSurface::createContext(GLContext* shareWith)
{
    if (shareWith && !shareWith->makeCurrent()) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, shareWith ? 1 : 0);
    SDL_GLContext handle = SDL_GL_CreateContext(window_);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (!handle) {
        logError("OpenGL ES 1.1 context creation failed");
        return nullptr;
    }
    return std::unique_ptr<GLContext>(new GLContext(this, handle));
}

uint32_t GLSurface::windowId() const { return SDL_GetWindowID(window_); }
void GLSurface::show() { SDL_ShowWindow(window_); }
void GLSurface::setWindowSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }
void GLSurface::windowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }
void GLSurface::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
void GLSurface::swap() { SDL_GL_SwapWindow(window_); }

GLContext::~GLContext()
{
    if (isCurrent()) SDL_GL_MakeCurrent(surface_->window_, nullptr);
    SDL_GL_DeleteContext(handle_);
}

bool GLContext::makeCurrent()
{
    if (SDL_GL_MakeCurrent(surface_->window_, handle_) != 0) {
        logError("making the OpenGL ES context current failed");
        return false;
    }
    return true;
}

bool GLContext::isCurrent() const { return SDL_GL_GetCurrentContext() == handle_; }

void* glProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace platform
