// The drawing surface: an SDL window with OpenGL ES 1.1 contexts on it (Mesa). With
// SDL_VIDEODRIVER=offscreen it runs headless on llvmpipe; without a display, and without that
// asked for, no window opens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

class GLSurface;

// An OpenGL ES 1.1 rendering context bound to the surface's window.
class GLContext {
public:
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    bool makeCurrent();
    bool isCurrent() const;

private:
    friend class GLSurface;
    GLContext(GLSurface* surface, void* handle) : surface_(surface), handle_(handle) {}
    GLSurface* surface_;
    void* handle_;
};

class GLSurface {
public:
    // A hidden, resizable window of the given size in points; null (and a log line) when the
    // video system or the window cannot be set up, or when there is no display to show it on
    // and no headless driver was asked for. `channelBits` > 0 asks for that many bits
    // of red, green, blue and alpha in the window's own framebuffer (for drawing straight into
    // it and reading it back); 0 leaves the choice to the driver.
    [[nodiscard]] static std::unique_ptr<GLSurface> open(const char* title, int width, int height, int channelBits = 0);
    ~GLSurface();
    GLSurface(const GLSurface&) = delete;
    GLSurface& operator=(const GLSurface&) = delete;

    // A new context, current on return; shares textures with `shareWith` when given. Null and
    // a log line when the context cannot be made.
    [[nodiscard]] std::unique_ptr<GLContext> createContext(GLContext* shareWith);

    uint32_t windowId() const;
    std::string title() const;
    void show();
    void setWindowSize(int width, int height);
    // Window size in points (what mouse and finger positions are measured in).
    void windowSize(int& width, int& height) const;
    // Drawable size in pixels (what the window's framebuffer holds).
    void drawableSize(int& width, int& height) const;
    // Shows what was drawn into the window's framebuffer.
    void swap();
    // With `on`, every swap first waits until the drawing is done, so that timing a frame
    // counts the driver's work (llvmpipe may otherwise still be drawing when swap returns).
    void setFinishBeforeSwap(bool on) { finishBeforeSwap_ = on; }
    // How many times swap() has shown a frame.
    uint64_t swapCount() const { return swapCount_; }

    // Whoever presents into this window installs how to show its last frame again (null to
    // remove it); the window then hosts the platform's overlays (alerts, the dashboard), which
    // use it to stay on screen while nothing else presents.
    void setPresenter(std::function<void()> presenter);
    bool hasPresenter() const { return static_cast<bool>(presenter_); }
    // Shows the last frame again, with the overlays; false without a presenter.
    bool present();
    // Draws the open overlays over the window's framebuffer; called by the presenter after it
    // drew its frame and before swapping or reading back, with its context current.
    void drawOverlays();

private:
    explicit GLSurface(SDL_Window* window) : window_(window) {}
    friend class GLContext;
    SDL_Window* window_;
    uint64_t swapCount_ = 0;
    bool finishBeforeSwap_ = false;
    std::function<void()> presenter_;
};

// An OpenGL ES entry point by name (extension functions are not exported by the library);
// needs a current context. Null when unknown.
void* glProcAddress(const char* name);

}  // namespace platform
