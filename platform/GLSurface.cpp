#include "GLSurface.h"

#include <GLES/gl.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "OverlayStack.h"

namespace platform {

namespace {
void logError(const char* what)
{
    std::fprintf(stderr, "platform: %s: %s\n", what, SDL_GetError());
}

// EGL loads the GL driver as a module of its own and unloads it again when the display goes
// (at the latest when the process exits); the allocations the driver still holds then show as
// leaks under LeakSanitizer. Once a context exists, the driver stays mapped for the process.
void keepDriverLoaded()
{
    static bool kept = false;
    if (kept) return;
    kept = true;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// "NAME is not set" or "NAME="value" cannot be reached", for saying which display was looked for.
std::string describeVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value) return std::string(name) + " is not set";
    return std::string(name) + "=\"" + value + "\" cannot be reached";
}

// SDL falls back to drivers that show nothing when it finds no display; a window there would
// run unseen. Those drivers are for whoever names them in SDL_VIDEODRIVER (the tests do).
bool videoDriverShowsWindows()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (!invisible || SDL_GetHint(SDL_HINT_VIDEODRIVER)) return true;
    std::fprintf(stderr,
                 "platform: no display to open a window on (%s, %s); SDL_VIDEODRIVER=offscreen draws without one\n",
                 describeVariable("DISPLAY").c_str(), describeVariable("WAYLAND_DISPLAY").c_str());
    return false;
}
}  // namespace

std::unique_ptr<GLSurface> GLSurface::open(const char* title, int width, int height, int channelBits)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError("video initialisation failed");
        return nullptr;
    }
    if (!videoDriverShowsWindows()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The window only receives the finished frame; depth lives in the engine's own framebuffer.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    if (channelBits > 0) {
        for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE})
            SDL_GL_SetAttribute(channel, channelBits);
    }
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN |
                                              SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        logError("window creation failed");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<GLSurface>(new GLSurface(window));
}

GLSurface::~GLSurface()
{
    setPresenter(nullptr);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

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
    keepDriverLoaded();
    return std::unique_ptr<GLContext>(new GLContext(this, handle));
}

uint32_t GLSurface::windowId() const { return SDL_GetWindowID(window_); }
std::string GLSurface::title() const { return SDL_GetWindowTitle(window_); }
void GLSurface::show() { SDL_ShowWindow(window_); }
void GLSurface::setWindowSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }
void GLSurface::windowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }
void GLSurface::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
void GLSurface::swap()
{
    if (finishBeforeSwap_) glFinish();
    SDL_GL_SwapWindow(window_);
    ++swapCount_;
}

void GLSurface::setPresenter(std::function<void()> presenter)
{
    presenter_ = std::move(presenter);
    OverlayStack& overlays = OverlayStack::shared();
    if (presenter_)
        overlays.setHost(this);
    else if (overlays.host() == this)
        overlays.setHost(nullptr);
}

bool GLSurface::present()
{
    if (!presenter_) return false;
    presenter_();
    return true;
}

void GLSurface::drawOverlays()
{
    OverlayStack& overlays = OverlayStack::shared();
    if (overlays.host() != this || overlays.empty()) return;
    int width = 0, height = 0;
    drawableSize(width, height);
    overlays.draw(width, height);
}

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
