/*
 * Implements the engine's view: it opens a window surface, builds an ES1Renderer on it, and sizes
 * the renderer's colour storage from a drawable description computed from the bounds and the
 * content scale. Every viewWithFrame and initWithFrame overload ends in initWithFrameInWindow,
 * which opens the surface and then calls setupSurface. Layout and scale changes reallocate the
 * storage and take the renderer's backing size into size_, which the view-to-surface conversions
 * scale by. Touch samples from the window are converted to view points, tracked by sample id in
 * activeTouches_, and passed one phase at a time through the touch methods to the delegate.
 */
#include "view/EAGLView.h"

#include <algorithm>

#include "Support/ZTGLExtensions.h"
#include "ZTConfiguration.h"
#include "ZTDirector.h"
#include "view/ZTHostView.h"
#include "view/ZTPresentation.h"
#include "platform/Application.h"
#include "platform/EventPump.h"
#include "platform/GLSurface.h"

EAGLView::EAGLView() = default;

EAGLView::~EAGLView()
{
    // The renderer's contexts live on the window, so they go first.
    renderer_.reset();
    // The renderer's destructor clears the presenter on this surface, so the surface is dropped
    // only after the view's renderer reference.
    surface_.reset();
}

// The shorter overloads fill in RGB565, no depth buffer, an unretained back buffer and
// kEAGLViewDefaultWindowSize, each delegating to the next longer one.
EAGLView* EAGLView::viewWithFrame(CGRect frame)
{
    return viewWithFrame(frame, kEAGLColorFormatRGB565, 0, false);
}

EAGLView* EAGLView::viewWithFrame(CGRect frame, EAGLColorFormat format)
{
    return viewWithFrame(frame, format, 0, false);
}

EAGLView* EAGLView::viewWithFrame(CGRect frame, EAGLColorFormat format, GLuint depth, bool retained)
{
    return viewWithFrame(frame, format, depth, retained, kEAGLViewDefaultWindowSize);
}

EAGLView* EAGLView::viewWithFrame(CGRect frame, EAGLColorFormat format, GLuint depth, bool retained, CGSize windowSize)
{
    return ztCreate<EAGLView>(&EAGLView::initWithFrameInWindow, frame, format, depth, retained, windowSize);
}

bool EAGLView::initWithFrame(CGRect frame) { return initWithFrame(frame, kEAGLColorFormatRGB565, 0, false); }

bool EAGLView::initWithFrame(CGRect frame, EAGLColorFormat format) { return initWithFrame(frame, format, 0, false); }

bool EAGLView::initWithFrame(CGRect frame, EAGLColorFormat format, GLuint depth, bool retained)
{
    return initWithFrameInWindow(frame, format, depth, retained, kEAGLViewDefaultWindowSize);
}

bool EAGLView::initWithFrameInWindow(CGRect frame, EAGLColorFormat format, GLuint depth, bool retained,
                                     CGSize windowSize)
{
    (void)retained;
    frame_ = frame;
    // Bounds always start at origin zero; the conversions below subtract this origin and divide by
    // this size.
    bounds_ = CGRectMake(0, 0, frame.size.width, frame.size.height);
    pixelformat_ = format;
    depthFormat_ = depth;
    // Until the first layoutSubviews or scale change, size_ is the frame size in points, because
    // setupSurface allocates colour storage without setting the renderer's backing size.
    size_ = frame.size;
    surface_ = platform::GLSurface::open(platform::Application::name(), static_cast<int>(windowSize.width),
                                         static_cast<int>(windowSize.height));
    // A failed window leaves no renderer; the caller must not use the view.
    if (!surface_) return false;
    return setupSurface();
}

EAGLDrawable EAGLView::layer() const
{
    EAGLDrawable layer;
    layer.surface = surface_.get();
    // For example, 320 x 480 bounds at a scale factor of 2 give a 640 x 960 pixel drawable.
    layer.pixelSize = CGSizeMake(bounds_.size.width * contentScaleFactor_, bounds_.size.height * contentScaleFactor_);
    layer.colorFormat = pixelformat_;
    layer.retainedBacking = false;
    layer.opaque = true;
    return layer;
}

bool EAGLView::setupSurface()
{
    // context_ only borrows the renderer's context. allocateColorStorage sizes the texture alone:
    // the depth buffer and the backing size come with the first resizeFromLayer.
    renderer_ = ztMake<ES1Renderer>(&ES1Renderer::initWithDepthFormat, depthFormat_, surface_.get());
    if (!renderer_) return false;
    context_ = renderer_->context();
    renderer_->allocateColorStorage(layer());
    // The first request makes the configuration, while the new context is current.
    discardFramebufferSupported_ = ZTConfiguration::sharedConfiguration()->supportsDiscardFramebuffer();
    return true;
}

void EAGLView::layoutSubviews()
{
    // Requires a renderer, so only a view whose init succeeded may be laid out.
    renderer_->resizeFromLayer(layer());
    size_ = renderer_->backingSize();
    // A layout pass re-projects and draws one frame at once, when this view is the
    // director's (a view laid out before it is installed has nothing to draw yet).
    if (ZTDirector::hasSharedDirector() && ZTDirector::sharedDirector()->openGLView() == this) {
        ZTDirector::sharedDirector()->recalculateProjectionAndEAGLViewSize();
        ZTDirector::sharedDirector()->drawScene();
    }
}

void EAGLView::setFrame(CGRect frame)
{
    frame_ = frame;
    // The bounds keep their origin; nothing is reallocated until the next layout.
    bounds_.size = frame.size;
}

void EAGLView::setContentScaleFactor(float factor)
{
    // Zero, negative and unchanged factors are ignored. With 320 x 480 bounds, a factor of 2
    // reallocates the storage at 640 x 960, and size_ becomes 640 x 960.
    if (factor <= 0 || factor == contentScaleFactor_) return;
    contentScaleFactor_ = factor;
    renderer_->resizeFromLayer(layer());
    size_ = renderer_->backingSize();
}

void EAGLView::removeFromSuperview()
{
    if (!superview_) return;
    // The local reference keeps the view alive for the rest of this call, even if dropping it from
    // the host releases the last other reference.
    Ref<EAGLView> keep(this, kZTRetain);
    superview_->dropSubview(this);
}

void EAGLView::swapBuffers()
{
    // Depth contents are not kept between frames, so with the extension and a depth buffer the
    // driver may drop them. Colour is kept because present samples the colour texture.
    if (discardFramebufferSupported_ && depthFormat_) {
        const GLenum attachments[] = {GL_DEPTH_ATTACHMENT_OES};
        glDiscardFramebufferEXT(GL_FRAMEBUFFER_OES, 1, attachments);
    }
    renderer_->present();
}

CGPoint EAGLView::convertPointFromViewToSurface(CGPoint p) const
{
    // With 320 x 480 bounds and a 640 x 960 surface, the view point (10, 20) becomes (20, 40).
    return CGPointMake((p.x - bounds_.origin.x) / bounds_.size.width * size_.width,
                       (p.y - bounds_.origin.y) / bounds_.size.height * size_.height);
}

CGRect EAGLView::convertRectFromViewToSurface(CGRect r) const
{
    const CGPoint origin = convertPointFromViewToSurface(r.origin);
    // The size is scaled by the same ratios as the origin, without the origin offset.
    return CGRectMake(origin.x, origin.y, r.size.width / bounds_.size.width * size_.width,
                      r.size.height / bounds_.size.height * size_.height);
}

// With no delegate set, touches are dropped.
void EAGLView::touchesBegan(ZTTouchSet* t, ZTEvent* e) { if (touchDelegate_) touchDelegate_->touchesBegan(t, e); }
void EAGLView::touchesMoved(ZTTouchSet* t, ZTEvent* e) { if (touchDelegate_) touchDelegate_->touchesMoved(t, e); }
void EAGLView::touchesEnded(ZTTouchSet* t, ZTEvent* e) { if (touchDelegate_) touchDelegate_->touchesEnded(t, e); }
void EAGLView::touchesCancelled(ZTTouchSet* t, ZTEvent* e) { if (touchDelegate_) touchDelegate_->touchesCancelled(t, e); }

// These forward to the surface, which exists once init has succeeded.
uint32_t EAGLView::windowId() const { return surface_->windowId(); }
std::string EAGLView::windowTitle() const { return surface_->title(); }
void EAGLView::showWindow() { surface_->show(); }
void EAGLView::setWindowSize(int width, int height) { surface_->setWindowSize(width, height); }

CGSize EAGLView::windowSize() const
{
    int w = 0, h = 0;
    surface_->windowSize(w, h);
    return CGSizeMake(static_cast<float>(w), static_cast<float>(h));
}

CGPoint EAGLView::convertPointFromWindowToView(CGPoint windowPoint) const
{
    // Window points become drawable pixels (they differ on high-density screens).
    int w = 0, h = 0, dw = 0, dh = 0;
    surface_->windowSize(w, h);
    surface_->drawableSize(dw, dh);
    // A zero-sized window gives the zero point instead of dividing by zero.
    if (w <= 0 || h <= 0) return CGPointZero;
    // For example, a 960 x 640 window with a 1920 x 1280 drawable maps the window point (100, 50)
    // to the pixel (200, 100).
    const CGPoint pixel = CGPointMake(windowPoint.x * dw / w, windowPoint.y * dh / h);
    return ztPresentationWindowToView(pixel, renderer_->backingSize(), dw, dh, bounds_.size);
}

CGPoint EAGLView::convertPointFromViewToWindow(CGPoint viewPoint) const
{
    int w = 0, h = 0, dw = 0, dh = 0;
    surface_->windowSize(w, h);
    surface_->drawableSize(dw, dh);
    // The inverse divides by the drawable size, so the guard is on that size instead.
    if (dw <= 0 || dh <= 0) return CGPointZero;
    const CGPoint pixel = ztPresentationViewToWindow(viewPoint, renderer_->backingSize(), dw, dh, bounds_.size);
    return CGPointMake(pixel.x * w / dw, pixel.y * h / dh);
}

void EAGLView::handleTouchSample(const platform::TouchSample& sample)
{
    // Samples from other windows, and all samples while interaction is disabled, are dropped
    // before any tracking.
    if (sample.windowId != windowId() || !userInteractionEnabled_) return;
    const CGPoint location = convertPointFromWindowToView(CGPointMake(sample.x, sample.y));
    Ref<ZTTouch> touch;
    if (sample.phase == platform::TouchPhase::Began) {
        // With multiple touch off, a began while another touch is active is not tracked, so that
        // finger's later phases are dropped as well.
        if (!multipleTouchEnabled_ && !activeTouches_.empty()) return;
        touch = Ref<ZTTouch>(new ZTTouch(), kZTAdopt);
        touch->begin(this, location, sample.tapCount, sample.timestamp);
        // The entry holds the touch by sample id until its ended or cancelled sample.
        activeTouches_.push_back({sample.id, touch});
    } else {
        auto it = std::find_if(activeTouches_.begin(), activeTouches_.end(),
                               [&](const ActiveTouch& a) { return a.id == sample.id; });
        if (it == activeTouches_.end()) return;  // began elsewhere or was not accepted
        touch = it->touch;
        const bool over = sample.phase == platform::TouchPhase::Ended || sample.phase == platform::TouchPhase::Cancelled;
        touch->moveTo(location,
                      sample.phase == platform::TouchPhase::Moved ? ZTTouchPhaseMoved
                      : sample.phase == platform::TouchPhase::Ended ? ZTTouchPhaseEnded
                                                                     : ZTTouchPhaseCancelled,
                      sample.timestamp);
        // Erasing drops the list's reference; the local touch still holds one for the delivery
        // below.
        if (over) activeTouches_.erase(it);
    }

    // The shared set carries only this sample's touch, and it is emptied after delivery so it
    // keeps no reference between samples.
    phaseTouches_.clear();
    phaseTouches_.add(touch);
    // Only the timestamp of the reused event is updated for each sample.
    event_.timestamp = sample.timestamp;
    switch (sample.phase) {
    case platform::TouchPhase::Began: touchesBegan(&phaseTouches_, &event_); break;
    case platform::TouchPhase::Moved: touchesMoved(&phaseTouches_, &event_); break;
    case platform::TouchPhase::Ended: touchesEnded(&phaseTouches_, &event_); break;
    case platform::TouchPhase::Cancelled: touchesCancelled(&phaseTouches_, &event_); break;
    }
    phaseTouches_.clear();
}

std::string EAGLView::description() const
{
    return ztFormat("<%s = %08X | frame = (%g, %g, %g, %g)>", className().c_str(), addressTag(), frame_.origin.x,
                    frame_.origin.y, frame_.size.width, frame_.size.height);
}
