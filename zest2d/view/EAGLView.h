// The engine's view: a window showing the screen bounds (320 x 480 portrait) turned to
// landscape, its renderer, and the touches made on it, which it hands to its touch delegate
// (the touch dispatcher) with locations in view points.
#pragma once

#include <GLES/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "view/EAGLDrawable.h"
#include "view/EAGLTouchDelegate.h"
#include "view/ES1Renderer.h"
#include "view/ZTTouch.h"
#include "ZTObject.h"

namespace platform {
class GLContext;
class GLSurface;
struct TouchSample;
}  // namespace platform

// The window a view opens unless told otherwise: the landscape screen at twice its size.
inline constexpr CGSize kEAGLViewDefaultWindowSize{960, 640};

class ZTHostView;

class EAGLView : public ZTObject {
public:
    // RGB565, no depth buffer.
    [[nodiscard]] static EAGLView* viewWithFrame(CGRect frame);
    // No depth buffer.
    [[nodiscard]] static EAGLView* viewWithFrame(CGRect frame, EAGLColorFormat format);
    [[nodiscard]] static EAGLView* viewWithFrame(CGRect frame, EAGLColorFormat format, GLuint depth, bool retained);
    // The same in a window of the given size in points.
    [[nodiscard]] static EAGLView* viewWithFrame(CGRect frame, EAGLColorFormat format, GLuint depth, bool retained,
                                   CGSize windowSize);

    EAGLView();
    ~EAGLView() override;
    [[nodiscard]] bool initWithFrame(CGRect frame);
    [[nodiscard]] bool initWithFrame(CGRect frame, EAGLColorFormat format);
    // The designated initialiser: false when the window, context or surface cannot be made.
    // The back buffer is never retained, whatever `retained` says.
    [[nodiscard]] bool initWithFrame(CGRect frame, EAGLColorFormat format, GLuint depth, bool retained);
    [[nodiscard]] bool initWithFrameInWindow(CGRect frame, EAGLColorFormat format, GLuint depth, bool retained,
                               CGSize windowSize);

    // Reallocates the colour storage from the layer and takes the backing size.
    void layoutSubviews();
    // Presents the finished frame (the director's last frame step).
    void swapBuffers();
    CGPoint convertPointFromViewToSurface(CGPoint point) const;
    CGRect convertRectFromViewToSurface(CGRect rect) const;

    // Touch entry points: passed on unchanged to the touch delegate.
    void touchesBegan(ZTTouchSet* touches, ZTEvent* event);
    void touchesMoved(ZTTouchSet* touches, ZTEvent* event);
    void touchesEnded(ZTTouchSet* touches, ZTEvent* event);
    void touchesCancelled(ZTTouchSet* touches, ZTEvent* event);

    CGSize surfaceSize() const { return size_; }
    EAGLColorFormat pixelFormat() const { return pixelformat_; }
    GLuint depthFormat() const { return depthFormat_; }
    platform::GLContext* context() const { return context_; }
    EAGLTouchDelegate* touchDelegate() const { return touchDelegate_; }
    void setTouchDelegate(EAGLTouchDelegate* delegate) { touchDelegate_ = delegate; }
    ES1Renderer* renderer() const { return renderer_; }
    bool discardFramebufferSupported() const { return discardFramebufferSupported_; }

    // The platform view's geometry, in points.
    CGRect frame() const { return frame_; }
    CGRect bounds() const { return bounds_; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    // A new frame moves the view and resizes its bounds; the surface follows at the next layout.
    void setFrame(CGRect frame);
    // Without user interaction the view takes no touches.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    // Surface pixels per point; a new factor reallocates the surface at once.
    float contentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float factor);

    // The host view showing this view (not counted); none until a host adds it.
    ZTHostView* superview() const { return superview_; }
    void removeFromSuperview();

    // The window.
    platform::GLSurface* surface() const { return surface_.get(); }
    uint32_t windowId() const;
    // The application's name.
    std::string windowTitle() const;
    void showWindow();
    void setWindowSize(int width, int height);
    CGSize windowSize() const;
    // The view point under a window point (origin top-left), through the presentation.
    CGPoint convertPointFromWindowToView(CGPoint windowPoint) const;
    // The window point showing a view point (for injecting touches at view points).
    CGPoint convertPointFromViewToWindow(CGPoint viewPoint) const;
    // Turns a touch of the windowing system into a touch phase of this view; touches made in
    // other windows are ignored. Each finger (or the mouse) is one ZTTouch object from began
    // to ended or cancelled.
    void handleTouchSample(const platform::TouchSample& sample);

    std::string description() const override;

private:
    friend class ZTHostView;
    bool setupSurface();
    EAGLDrawable layer() const;

    Ref<ES1Renderer> renderer_;
    platform::GLContext* context_ = nullptr;  // the renderer's
    EAGLColorFormat pixelformat_ = kEAGLColorFormatRGB565;
    GLuint depthFormat_ = 0;
    CGSize size_;
    bool discardFramebufferSupported_ = false;
    EAGLTouchDelegate* touchDelegate_ = nullptr;  // not counted

    CGRect frame_;
    CGRect bounds_;
    bool multipleTouchEnabled_ = false;
    bool userInteractionEnabled_ = true;
    float contentScaleFactor_ = 1.0f;
    ZTHostView* superview_ = nullptr;
    std::unique_ptr<platform::GLSurface> surface_;

    struct ActiveTouch {
        uint64_t id;
        Ref<ZTTouch> touch;
    };
    std::vector<ActiveTouch> activeTouches_;
    ZTTouchSet phaseTouches_;  // reused for every phase
    ZTEvent event_;
};
