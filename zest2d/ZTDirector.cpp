/*
 * Drives the frame loop and scene stack of the single director, and owns the GL view, projection
 * and orientation set-up. Each frame, drawScene measures the time step, ticks the scheduler unless
 * paused, swaps in any pending scene and draws the running scene under the orientation transform.
 * Scene changes only record nextScene_ and the stack; setNextScene performs the exit and enter
 * calls at the next frame, and requests made while a transition runs wait in deferredRequests_
 * until it hands over. Touch and GL coordinates are converted through the device orientation and
 * the content scale factor.
 */
#include "ZTDirector.h"

#include <GLES/gl.h>

#include <cmath>
#include <cstdio>

#include "view/EAGLView.h"
#include "view/ZTHostView.h"
#include "Support/ZTGLExtensions.h"
#include "Support/ZTGLU.h"
#include "ZTActionManager.h"
#include "ZTBitmapFontAtlas.h"
#include "ZTDirectorDrivers.h"
#include "ZTLabelAtlas.h"
#include "ZTMacros.h"
#include "ZTScene.h"
#include "ZTScheduler.h"
#include "ZTSpriteFrameCache.h"
#include "ZTTextureCache.h"
#include "ZTTouchDispatcher.h"
#include "platform/Clock.h"
#include "platform/SystemInfo.h"

namespace {
// Set by the ZTDirector constructor itself and cleared by the destructor and by
// purgeSharedDirector.
ZTDirector* sharedDirectorInstance = nullptr;

// Makes the one director of subclass T; registration happens in the base constructor, so callers
// can ignore the returned pointer and read sharedDirectorInstance.
template <class T>
ZTDirector* makeShared()
{
    ZTAssert(!sharedDirectorInstance, "Attempted to allocate a second instance of a singleton.");
    T* director = new T();
    if (!director->init()) ZTAssert(false, "shared director failed to initialise");
    return director;
}
}  // namespace

ZTDirector::ZTDirector()
{
    ZTAssert(!sharedDirectorInstance, "Attempted to allocate a second instance of a singleton.");
    sharedDirectorInstance = this;
}

ZTDirector::~ZTDirector()
{
    if (sharedDirectorInstance == this) sharedDirectorInstance = nullptr;
}

// Must run before anything calls sharedDirector, since a second director asserts. The display-link
// kind needs system version 3.1 or later and otherwise returns false without making a director, so
// sharedDirector later falls back to the timer kind.
bool ZTDirector::setDirectorType(ZTDirectorType type)
{
    switch (type) {
    case kZTDirectorTypeTimer: makeShared<ZTTimerDirector>(); return true;
    case kZTDirectorTypeFast: makeShared<ZTFastDirector>(); return true;
    case kZTDirectorTypeThreadedFast: makeShared<ZTThreadedFastDirector>(); return true;
    case kZTDirectorTypeDisplayLink:
        if (platform::systemVersionAtLeast("3.1")) {
            makeShared<ZTDisplayLinkDirector>();
            return true;
        }
        return false;
    default: ZTAssert(false, "Unknown director type");
    }
    return false;
}

ZTDirector* ZTDirector::sharedDirector()
{
    // A timer director is made lazily when none was chosen with setDirectorType.
    if (!sharedDirectorInstance) makeShared<ZTTimerDirector>();
    return sharedDirectorInstance;
}

bool ZTDirector::hasSharedDirector() { return sharedDirectorInstance != nullptr; }

void ZTDirector::purgeSharedDirector()
{
    // Animation stops before the release so no frame callback reaches a released director; the
    // pointer is cleared first, so the destructor's own check finds nothing to clear.
    if (ZTDirector* director = sharedDirectorInstance) {
        director->stopAnimation();
        sharedDirectorInstance = nullptr;
        director->release();
    }
}

bool ZTDirector::init()
{
    // Room for 10 scenes to start; lastUpdate_ is set so the first measured step counts from init.
    scenesStack_ = ztMake<ZTArray>(&ZTArray::initWithCapacity, 10u);
    if (!scenesStack_) return false;
    resetLastUpdate();
    return true;
}

void ZTDirector::resetLastUpdate()
{
    const platform::TimeValue now = platform::clock().now();
    lastUpdate_.tv_sec = static_cast<time_t>(now.seconds);
    lastUpdate_.tv_usec = static_cast<suseconds_t>(now.microseconds);
}

// ---- frame ----

void ZTDirector::calculateDeltaTime()
{
    const platform::TimeValue now = platform::clock().now();
    // The forced zero step is used once and cleared; the timestamp is still updated below, so the
    // following frame measures from now.
    if (nextDeltaTimeZero_) {
        dt_ = 0;
        nextDeltaTimeZero_ = false;
    } else {
        // The microsecond difference may be negative and the seconds carry it: last 10 s 900000 us
        // and now 11 s 100000 us give 1 - 0.8 = 0.2 s. A clock that goes back gives a negative
        // step, clamped to 0.
        dt_ = static_cast<float>(now.seconds - lastUpdate_.tv_sec) +
              static_cast<float>(now.microseconds - lastUpdate_.tv_usec) / 1000000.0f;
        if (dt_ < 0) dt_ = 0;
    }
    lastUpdate_.tv_sec = static_cast<time_t>(now.seconds);
    lastUpdate_.tv_usec = static_cast<suseconds_t>(now.microseconds);
}

void ZTDirector::drawScene()
{
    // A callback may end the director's run; the frame still finishes on a live object.
    Ref<ZTDirector> keepAlive(this, kZTRetain);
    calculateDeltaTime();
    // Paused frames still draw, but the scheduler does not advance, so actions and timers freeze.
    if (!isPaused_) ZTScheduler::sharedScheduler()->tick(dt_);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The switch comes after the tick and just before drawing, so a scene change made by a
    // scheduled callback shows in this same frame.
    if (nextScene_) setNextScene();
    drawAndPresent(runningScene_, displayFPS_);
}

// Draws any node outside the frame loop: no time step, no scheduler tick, no scene switch and no
// FPS counter.
void ZTDirector::drawNodeNow(ZTNode* node)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawAndPresent(node, false);
}

void ZTDirector::drawAndPresent(ZTNode* root, bool withFPS)
{
    // The push and pop bracket the orientation transform so it never builds up on the modelview
    // matrix across frames; the client states enabled here are the ones nodes draw with, and all
    // are turned off again before the pop.
    glPushMatrix();
    applyOrientation();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);

    if (root) root->visit();
    if (withFPS) showFPS();

    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopMatrix();

    // Presented only when a view exists, so drawing before attach leaves nothing on screen.
    if (openGLView_) openGLView_->swapBuffers();
}

void ZTDirector::showFPS()
{
    ++frames_;
    accumDt_ += dt_;
    // The rate is recomputed whenever more than 0.1 s has gathered: 7 frames over 0.116 s give
    // 60.3, shown as "60.3". The text changes only at these points, while the label is drawn every
    // frame.
    if (accumDt_ > 0.1f) {
        frameRate_ = frames_ / accumDt_;
        frames_ = 0;
        accumDt_ = 0;
        if (FPSLabel_) {
            char text[32];
            std::snprintf(text, sizeof text, "%.1f", frameRate_);
            FPSLabel_->setString(text);
        }
    }
    // Drawn, not visited: at the origin of the oriented scene.
    if (FPSLabel_) FPSLabel_->draw();
}

// ---- scene stack ----

void ZTDirector::runWithScene(ZTScene* scene)
{
    // Only for the first scene: it is pushed, becomes nextScene_ and is entered at the next drawn
    // frame once the loop starts.
    ZTAssert(scene, "Argument must be non-nil");
    ZTAssert(!runningScene_, "You can't run an scene if another Scene is running. Use replaceScene or pushScene instead");
    pushScene(scene);
    startAnimation();
}

void ZTDirector::replaceScene(ZTScene* scene)
{
    ZTAssert(scene, "Argument must be non-nil");
    ZTAssert(scenesStack_->count() > 0, "A running Scene is needed");
    // A deferred replace skips everything below; performDeferredSceneRequests replays it later.
    if (deferSceneRequest(SceneRequest::Replace, scene)) return;
    // Replacing makes setNextScene clean up the outgoing scene after it exits; pushScene clears
    // the flag because the covered scene comes back on a pop.
    sendCleanupToScene_ = true;
    const uint32_t top = scenesStack_->count() - 1;
    // The extra reference keeps the scene alive while the top is removed, so replacing a scene
    // with itself does not free it in between.
    Ref<ZTScene> keep(scene, kZTRetain);
    scenesStack_->removeObjectAtIndex(top);
    scenesStack_->addObject(scene);
    nextScene_ = scene;
}

void ZTDirector::pushScene(ZTScene* scene)
{
    ZTAssert(scene, "Argument must be non-nil");
    if (deferSceneRequest(SceneRequest::Push, scene)) return;
    sendCleanupToScene_ = false;
    scenesStack_->addObject(scene);
    nextScene_ = scene;
}

void ZTDirector::popScene()
{
    ZTAssert(runningScene_, "A running Scene is needed");
    if (deferSceneRequest(SceneRequest::Pop, nullptr)) return;
    scenesStack_->removeLastObject();
    // Popping the last scene ends the director; otherwise the scene now on top is entered again at
    // the next frame.
    if (scenesStack_->count() == 0) {
        end();
    } else {
        nextScene_ = static_cast<ZTScene*>(scenesStack_->lastObject());
    }
}

void ZTDirector::removeScenesBelowTop()
{
    while (scenesStack_ && scenesStack_->count() > 1) {
        // Held by a reference so cleanup runs on a live scene after the stack has dropped it;
        // removal goes from the bottom, one scene at a time.
        Ref<ZTScene> below(static_cast<ZTScene*>(scenesStack_->objectAtIndex(0)), kZTRetain);
        scenesStack_->removeObjectAtIndex(0);
        // Off the stage already (it left when a scene was pushed over it).
        below->cleanup();
    }
}

void ZTDirector::setNextScene()
{
    // Transitions change the exit and enter pairing: when the incoming scene is a transition the
    // running scene is not exited yet, as the transition still shows it; when the outgoing scene
    // is a transition the incoming one is not entered again, as the transition entered it already.
    // With A replaced by transition T, A stays entered; with T replaced by B, T exits and B is not
    // re-entered.
    const bool outIsTransition = runningScene_ && runningScene_->isTransition();
    const bool inIsTransition = nextScene_->isTransition();

    if (!inIsTransition && runningScene_) {
        runningScene_->onExit();
        if (sendCleanupToScene_) runningScene_->cleanup();
    }
    runningScene_ = Ref(nextScene_, kZTRetain);
    nextScene_ = nullptr;
    if (!outIsTransition) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
    // Deferred requests are replayed only once a scene that is not a transition is running, that
    // is, in the frame after the transition handed over.
    if (!deferredRequests_.empty() && !runningScene_->isTransition()) performDeferredSceneRequests();
}

bool ZTDirector::deferSceneRequest(SceneRequest kind, ZTScene* scene)
{
    // A transition that is replaced, pushed over or popped before its hand-over would never
    // finish: its incoming scene stays entered, touches stay off, and a new transition over it
    // is never entered. So the request waits for the hand-over.
    if (handingOver_ || !runningScene_ || !runningScene_->isTransition()) return false;
    // The scene is retained while the request waits; a pop records no scene.
    deferredRequests_.push_back({kind, Ref(scene, kZTRetain)});
    return true;
}

void ZTDirector::finishTransition(ZTScene* incoming)
{
    // handingOver_ lets the transition's own replace past the deferral check. It is reset straight
    // after, so any request made while the transition is still the running scene, until the next
    // frame, is deferred again.
    handingOver_ = true;
    replaceScene(incoming);
    handingOver_ = false;
}

void ZTDirector::performDeferredSceneRequests()
{
    std::vector<DeferredSceneRequest> requests;
    // A replayed pop can call end, which clears deferredRequests_; looping over the swapped-out
    // copy keeps the iteration valid.
    requests.swap(deferredRequests_);
    for (const DeferredSceneRequest& request : requests) {
        switch (request.kind) {
        case SceneRequest::Replace: replaceScene(request.scene); break;
        case SceneRequest::Push: pushScene(request.scene); break;
        case SceneRequest::Pop: popScene(); break;
        }
    }
}

void ZTDirector::end()
{
    // runningScene_ is cleared before onExit, so nothing reached from the exit sees a running
    // scene. Only this scene gets onExit and cleanup; the scenes below are just dropped from the
    // stack, then touch delegates, animation, the FPS label, the shared caches and managers, and
    // the view are released.
    if (Ref<ZTScene> scene = runningScene_) {
        runningScene_.reset();
        scene->onExit();
        scene->cleanup();
    }
    nextScene_ = nullptr;
    deferredRequests_.clear();
    scenesStack_->removeAllObjects();
    ZTTouchDispatcher::sharedDispatcher()->removeAllDelegates();
    stopAnimation();
    FPSLabel_.reset();
    ZTBitmapFontAtlas::purgeCachedData();
    ZTSpriteFrameCache::purgeSharedSpriteFrameCache();
    ZTScheduler::purgeSharedScheduler();
    ZTActionManager::purgeSharedManager();
    ZTTextureCache::purgeSharedTextureCache();
    openGLView_.reset();
}

void ZTDirector::purgeCachedData()
{
    // Frees only the font and texture caches; scenes, the scheduler and the action manager stay.
    ZTBitmapFontAtlas::purgeCachedData();
    ZTTextureCache::purgeSharedTextureCache();
}

void ZTDirector::pause()
{
    if (isPaused_) return;
    // The loop is slowed to four frames a second rather than stopped; a second pause returns
    // early, so the saved interval is never overwritten by 0.25.
    oldAnimationInterval_ = animationInterval_;
    setAnimationInterval(0.25);
    isPaused_ = true;
}

void ZTDirector::resume()
{
    if (!isPaused_) return;
    setAnimationInterval(oldAnimationInterval_);
    // The clock is reset so the time spent paused is not delivered as one large step on the first
    // resumed frame.
    resetLastUpdate();
    isPaused_ = false;
    dt_ = 0;
}

// ---- view, GL state and projection ----

void ZTDirector::setOpenGLView(EAGLView* view)
{
    ZTAssert(view, "EAGView must be non-nil");
    if (openGLView_ == view) return;
    openGLView_ = Ref(view, kZTRetain);
    // The screen size comes from the adopted view's bounds, as initOpenGLViewWithView takes it
    // from the frame.
    screenSize_ = view->bounds().size;
    if (contentScaleFactor_ != 1) updateContentScaleFactor();
    ZTTouchDispatcher* dispatcher = ZTTouchDispatcher::sharedDispatcher();
    view->setTouchDelegate(dispatcher);
    dispatcher->setDispatchEvents(true);
    setGLDefaultValues();
}

void ZTDirector::setPixelFormat(ZTDirectorPixelFormat format)
{
    // The pixel and depth formats are read only when initOpenGLViewWithView creates a new view.
    ZTAssert(!isOpenGLAttached(), "Can't change the pixel format after the director was initialized");
    pixelFormat_ = format;
}

void ZTDirector::setDepthBufferFormat(ZTDepthBufferFormat format)
{
    ZTAssert(!isOpenGLAttached(), "Can't change the depth buffer format after the director was initialized");
    depthBufferFormat_ = format;
}

bool ZTDirector::attachInWindow(ZTHostView* window) { return attachInView(window); }

bool ZTDirector::attachInView(ZTHostView* view)
{
    ZTAssert(view, "Argument must be non-nil");
    return attachInView(view, view->bounds());
}

bool ZTDirector::attachInView(ZTHostView* view, CGRect frame) { return initOpenGLViewWithView(view, frame); }

bool ZTDirector::initOpenGLViewWithView(ZTHostView* host, CGRect frame)
{
    ZTAssert(host, "Argument must be non-nil");
    ZTAssert(!isOpenGLAttached(),
             "FATAL: Can't re-attach the OpenGL View, because it is already attached. Detach it first");
    // An existing view is only moved to the new frame. A new one gets the chosen colour format and
    // a 16-bit, 24-bit or no depth buffer (0). Touch and multitouch settings are copied from the
    // host, and the view becomes its subview, which is what isOpenGLAttached tests.
    if (openGLView_) {
        openGLView_->setFrame(frame);
    } else {
        const EAGLColorFormat format =
            pixelFormat_ == kZTDirectorPixelFormatRGBA8 ? kEAGLColorFormatRGBA8 : kEAGLColorFormatRGB565;
        const GLuint depth = depthBufferFormat_ == kZTDepthBuffer16   ? GL_DEPTH_COMPONENT16_OES
                             : depthBufferFormat_ == kZTDepthBuffer24 ? GL_DEPTH_COMPONENT24_OES
                                                                      : 0;
        openGLView_ = Ref(EAGLView::viewWithFrame(frame, format, depth, false), kZTRetain);
        ZTAssert(openGLView_, "FATAL: Could not alloc and init the OpenGL view. ");
    }
    screenSize_ = frame.size;
    // A factor set before the view existed reaches it now, as it does through setOpenGLView.
    if (contentScaleFactor_ != 1) updateContentScaleFactor();
    ZTTouchDispatcher* dispatcher = ZTTouchDispatcher::sharedDispatcher();
    openGLView_->setTouchDelegate(dispatcher);
    openGLView_->setUserInteractionEnabled(host->isUserInteractionEnabled());
    dispatcher->setDispatchEvents(host->isUserInteractionEnabled());
    openGLView_->setMultipleTouchEnabled(host->isMultipleTouchEnabled());
    host->addSubview(openGLView_);
    ZTAssert(isOpenGLAttached(), "FATAL: Director: Could not attach OpenGL view");
    setGLDefaultValues();
    return true;
}

// Attached means the view exists and has a superview; detach keeps the view, so a later attach
// reuses it with a new frame.
bool ZTDirector::isOpenGLAttached() const { return openGLView_ && openGLView_->superview(); }

bool ZTDirector::detach()
{
    ZTAssert(isOpenGLAttached(),
             "FATAL: Director: Can't detach the OpenGL View, because it is not attached. Attach it first.");
    openGLView_->removeFromSuperview();
    ZTAssert(!isOpenGLAttached(),
             "FATAL: Director: Can't detach the OpenGL View, it is still attached to the superview.");
    return true;
}

void ZTDirector::setAlphaBlending(bool on)
{
    if (on) {
        glEnable(GL_BLEND);
        // Blending for premultiplied alpha: the source is added unscaled and the destination kept
        // by one minus the source alpha.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

void ZTDirector::setDepthTest(bool on)
{
    if (on) {
        glClearDepthf(1.0f);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

void ZTDirector::setGLDefaultValues()
{
    ZTAssert(openGLView_, "openGLView_ must be initialized");
    setAlphaBlending(true);
    setDepthTest(true);
    setProjection(kZTDirectorProjection3D);
    glClearColor(0, 0, 0, 1);
    // GL defaults are set again on every view set-up, but the FPS label is made only once and
    // lives until end resets it.
    if (!FPSLabel_) {
        // The map is made in RGBA4444 and keeps that format for the run.
        const ZTTexture2DPixelFormat format = ZTTexture2D::defaultAlphaPixelFormat();
        ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA4444);
        FPSLabel_ = Ref(ZTLabelAtlas::labelAtlasWithString("00.0", "fps_images.png", 16, 24, '.'), kZTRetain);
        ZTTexture2D::setDefaultAlphaPixelFormat(format);
    }
}

// Height / 1.1566 is close to height / (2 tan 30 degrees), so at z = 0 the full surface height
// fills the 60-degree perspective; a height of 480 puts the eye about 415 away.
float ZTDirector::getZEye() const { return surfaceSize().height / 1.1566f; }

void ZTDirector::setProjection(ZTDirectorProjection projection)
{
    const CGSize size = surfaceSize();
    switch (projection) {
    case kZTDirectorProjection2D:
        // One GL unit per surface pixel, origin bottom-left, depth from -1024 to 1024.
        glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthof(0, size.width, 0, size.height, -1024, 1024);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        break;
    case kZTDirectorProjection3D:
        applyPerspective();
        break;
    default: break;
    }
    projection_ = projection;
}

void ZTDirector::applyPerspective()
{
    const CGSize size = surfaceSize();
    glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Near and far planes of 0.5 and 1500 bound what is seen from the eye, which sits getZEye
    // above the surface centre.
    ztgluPerspective(60, size.width / size.height, 0.5f, 1500.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ztgluLookAt(size.width / 2, size.height / 2, getZEye(), size.width / 2, size.height / 2, 0, 0, 1, 0);
}

void ZTDirector::recalculateProjectionAndEAGLViewSize()
{
    // Re-reads the view bounds and rebuilds the current projection; without a view there is
    // nothing to read.
    if (!openGLView_) return;
    screenSize_ = openGLView_->bounds().size;
    setProjection(projection_);
}

void ZTDirector::setContentScaleFactor(float factor)
{
    if (factor == contentScaleFactor_) return;
    // Touch conversion divides by the factor and the surface is sized by it.
    if (!(factor > 0) || !std::isfinite(factor)) {
        ZTLOG("Director: ignoring content scale factor %g", double(factor));
        return;
    }
    contentScaleFactor_ = factor;
    if (openGLView_) updateContentScaleFactor();
    setProjection(projection_);
}

void ZTDirector::updateContentScaleFactor()
{
    // The desktop view always takes the factor: its surface gets that many pixels per point,
    // while touches stay in points (convertToGL scales them).
    openGLView_->setContentScaleFactor(contentScaleFactor_);
    // convertToGL scales touch points by the factor only once this flag is set.
    isContentScaleSupported_ = true;
}

// ---- orientation ----

void ZTDirector::setDeviceOrientation(ZTDeviceOrientation orientation)
{
    if (orientation == deviceOrientation_) return;
    deviceOrientation_ = orientation;
    // An out-of-range value is kept: applyOrientation then turns nothing, and both coordinate
    // conversions return the zero point.
    if (orientation < 1 || orientation > 4) ZTLOG("Director: Unknown device orientation");
}

void ZTDirector::applyOrientation()
{
    // Turns about the surface centre. In landscape the last translate uses swapped half-sizes, so
    // the scene, laid out height by width, is centred after the quarter turn: on a 320x480
    // surface, LandscapeLeft maps the scene centre (240,160) to (160,240).
    const CGSize surface = surfaceSize();
    const float w = surface.width, h = surface.height;
    switch (deviceOrientation_) {
    case kZTDeviceOrientationPortraitUpsideDown:
        glTranslatef(w / 2, h / 2, 0);
        glRotatef(180, 0, 0, 1);
        glTranslatef(-w / 2, -h / 2, 0);
        break;
    case kZTDeviceOrientationLandscapeLeft:
        glTranslatef(w / 2, h / 2, 0);
        glRotatef(-90, 0, 0, 1);
        glTranslatef(-h / 2, -w / 2, 0);
        break;
    case kZTDeviceOrientationLandscapeRight:
        glTranslatef(w / 2, h / 2, 0);
        glRotatef(90, 0, 0, 1);
        glTranslatef(-h / 2, -w / 2, 0);
        break;
    default: break;
    }
}

CGPoint ZTDirector::convertToGL(CGPoint p) const
{
    // Touch points come with a top-left origin; each case flips or swaps the axes to the
    // bottom-left origin of the oriented scene, so in portrait with height 480, (10,20) becomes
    // (10,460). The result is then scaled to surface pixels.
    const float w = screenSize_.width, h = screenSize_.height;
    CGPoint out;
    switch (deviceOrientation_) {
    case kZTDeviceOrientationPortrait: out = {p.x, h - p.y}; break;
    case kZTDeviceOrientationPortraitUpsideDown: out = {w - p.x, p.y}; break;
    case kZTDeviceOrientationLandscapeLeft: out = {p.y, p.x}; break;
    case kZTDeviceOrientationLandscapeRight: out = {h - p.y, w - p.x}; break;
    default: return CGPointZero;
    }
    if (contentScaleFactor_ != 1 && isContentScaleSupported_) {
        out.x *= contentScaleFactor_;
        out.y *= contentScaleFactor_;
    }
    return out;
}

CGPoint ZTDirector::convertToUI(CGPoint p) const
{
    // The reverse of convertToGL, working on the surface size and dividing by the scale factor at
    // the end; the portrait cases truncate the flipped coordinate to a whole pixel.
    const CGSize surface = surfaceSize();
    const float w = surface.width, h = surface.height;
    CGPoint out;
    switch (deviceOrientation_) {
    case kZTDeviceOrientationPortrait: out = {p.x, std::trunc(h - p.y)}; break;
    case kZTDeviceOrientationPortraitUpsideDown: out = {std::trunc(w - p.x), p.y}; break;
    case kZTDeviceOrientationLandscapeLeft: out = {p.y, p.x}; break;
    case kZTDeviceOrientationLandscapeRight: out = {w - p.y, h - p.x}; break;
    default: return CGPointZero;
    }
    const float inverse = 1 / contentScaleFactor_;
    return {out.x * inverse, out.y * inverse};
}

CGSize ZTDirector::winSize() const
{
    // The scene size as laid out: the surface with width and height swapped in landscape, so a
    // 320x480 surface gives 480x320.
    const CGSize surface = surfaceSize();
    if (deviceOrientation_ == kZTDeviceOrientationLandscapeLeft ||
        deviceOrientation_ == kZTDeviceOrientationLandscapeRight)
        return {surface.height, surface.width};
    return surface;
}
