// The one object that runs the engine: it measures each frame, ticks the scheduler, switches
// scenes at the frame's switch point, applies the device orientation, visits the running
// scene and presents. A frame driver subclass decides when frames happen.
#pragma once

#include <sys/time.h>

#include <vector>

#include "ZTGeometry.h"
#include "ZTArray.h"
#include "ZTObject.h"

class EAGLView;
class ZTHostView;
class ZTLabelAtlas;
class ZTScene;

// The director's settings take these types; a fixed underlying type keeps a value read from
// outside (an unknown orientation) a valid one that the setter can log and ignore.
enum ZTDirectorType : int {
    kZTDirectorTypeTimer = 0,
    kZTDirectorTypeFast = 1,
    kZTDirectorTypeThreadedFast = 2,
    kZTDirectorTypeDisplayLink = 3,
};

enum ZTDirectorPixelFormat : int { kZTDirectorPixelFormatRGB565 = 0, kZTDirectorPixelFormatRGBA8 = 1 };
enum ZTDepthBufferFormat : int { kZTDepthBufferNone = 0, kZTDepthBuffer16 = 1, kZTDepthBuffer24 = 2 };
enum ZTDirectorProjection : int { kZTDirectorProjection2D = 0, kZTDirectorProjection3D = 1 };

enum ZTDeviceOrientation : int {
    kZTDeviceOrientationPortrait = 1,
    kZTDeviceOrientationPortraitUpsideDown = 2,
    kZTDeviceOrientationLandscapeLeft = 3,
    kZTDeviceOrientationLandscapeRight = 4,
};

class ZTDirector : public ZTObject {
public:
    // Makes the shared director as the chosen driver class; must come before the first
    // sharedDirector. The display link needs system version 3.1 or later.
    [[nodiscard]] static bool setDirectorType(ZTDirectorType type);
    // Made on first use as a timer director.
    static ZTDirector* sharedDirector();
    static bool hasSharedDirector();
    // Drops the shared instance (tests and shut-down).
    static void purgeSharedDirector();

    ~ZTDirector() override;
    [[nodiscard]] virtual bool init();

    // --- Frame driver interface (no-ops here; the driver subclasses override them) ---
    virtual void startAnimation() {}
    virtual void stopAnimation() {}
    virtual void setAnimationInterval(double interval) { animationInterval_ = interval; }
    double animationInterval() const { return animationInterval_; }

    // --- Configuration ---
    EAGLView* openGLView() const { return openGLView_; }
    void setOpenGLView(EAGLView* view);
    ZTDirectorPixelFormat pixelFormat() const { return pixelFormat_; }
    void setPixelFormat(ZTDirectorPixelFormat format);
    ZTDepthBufferFormat depthBufferFormat() const { return depthBufferFormat_; }
    void setDepthBufferFormat(ZTDepthBufferFormat format);

    // --- A GL view the director makes itself (the game hands in its own with setOpenGLView) ---
    // All three place the view in the host through initOpenGLViewWithView: the window's or
    // view's whole bounds, or the given frame.
    bool attachInWindow(ZTHostView* window);
    bool attachInView(ZTHostView* view);
    bool attachInView(ZTHostView* view, CGRect frame);
    // Makes the view (colour and depth from pixelFormat and depthBufferFormat) on first use,
    // else only moves the one it has; asserts that it is not attached.
    bool initOpenGLViewWithView(ZTHostView* view, CGRect frame);
    // Takes the view out of its host; it stays the director's, ready to be attached again.
    bool detach();
    bool isOpenGLAttached() const;
    ZTDeviceOrientation deviceOrientation() const { return deviceOrientation_; }
    void setDeviceOrientation(ZTDeviceOrientation orientation);
    bool displayFPS() const { return displayFPS_; }
    void setDisplayFPS(bool display) { displayFPS_ = display; }
    bool nextDeltaTimeZero() const { return nextDeltaTimeZero_; }
    void setNextDeltaTimeZero(bool zero) { nextDeltaTimeZero_ = zero; }
    ZTDirectorProjection projection() const { return projection_; }
    void setProjection(ZTDirectorProjection projection);
    float contentScaleFactor() const { return contentScaleFactor_; }
    // A factor that is not a positive number is refused with a log line.
    void setContentScaleFactor(float factor);
    ZTScene* runningScene() const { return runningScene_; }
    bool isPaused() const { return isPaused_; }
    bool sendCleanupToScene() const { return sendCleanupToScene_; }
    float dt() const { return dt_; }
    float frameRate() const { return frameRate_; }
    ZTLabelAtlas* FPSLabel() const { return FPSLabel_; }

    // --- Frame and drawing ---
    void drawScene();
    // Draws the node alone as a whole frame and presents it at once, outside the frame loop:
    // no time passes, no scene changes, no frame-rate label. For a picture that must be on
    // screen before the first scene runs (the launch picture while the game loads).
    void drawNodeNow(ZTNode* node);
    void setAlphaBlending(bool on);
    void setDepthTest(bool on);
    void setGLDefaultValues();
    float getZEye() const;
    void recalculateProjectionAndEAGLViewSize();

    // --- Scenes ---
    void runWithScene(ZTScene* scene);
    void replaceScene(ZTScene* scene);
    void pushScene(ZTScene* scene);
    void popScene();
    void end();
    // The running transition hands its incoming scene over: a replace that never waits.
    // Every other replace, push or pop made while a transition is the running scene waits
    // and is performed, in order, once the scene the transition hands over to runs.
    void finishTransition(ZTScene* incoming);
    uint32_t deferredSceneRequestCount() const { return static_cast<uint32_t>(deferredRequests_.size()); }
    void pause();
    void resume();
    void purgeCachedData();
    uint32_t sceneStackCount() const { return scenesStack_ ? scenesStack_->count() : 0; }
    // Drops every scene below the top of the stack, each cleaned up as a replaced scene is:
    // a scene left paused under others (a game given up) is never run again.
    void removeScenesBelowTop();

    // --- Geometry ---
    CGPoint convertToGL(CGPoint viewPoint) const;
    CGPoint convertToUI(CGPoint glPoint) const;
    CGSize winSize() const;
    CGSize displaySize() const { return surfaceSize(); }

    // Called once per driver start: the first frame's dt counts from here.
    void resetLastUpdate();

protected:
    // The view's size in pixels: its points times the content scale factor.
    CGSize surfaceSize() const
    {
        return {screenSize_.width * contentScaleFactor_, screenSize_.height * contentScaleFactor_};
    }
    // Grids draw their mesh with the director's orientation turn.
    friend class ZTGridBase;
    ZTDirector();

    void calculateDeltaTime();
    void setNextScene();
    void applyOrientation();
    // The 3D projection's matrices and viewport, without making it the director's projection.
    void applyPerspective();
    void showFPS();
    // The frame's drawing after the clear: the root turned to the orientation, the frame-rate
    // label when asked for, then the view presents.
    void drawAndPresent(ZTNode* root, bool withFPS);
    void updateContentScaleFactor();
    enum class SceneRequest { Replace, Push, Pop };
    // True when the request has to wait for the running transition's hand-over.
    bool deferSceneRequest(SceneRequest kind, ZTScene* scene);
    void performDeferredSceneRequests();

    Ref<EAGLView> openGLView_;
    double animationInterval_ = 1.0 / 60;
    double oldAnimationInterval_ = 1.0 / 60;
    ZTDirectorPixelFormat pixelFormat_ = kZTDirectorPixelFormatRGB565;
    ZTDepthBufferFormat depthBufferFormat_ = kZTDepthBufferNone;
    ZTDeviceOrientation deviceOrientation_ = kZTDeviceOrientationPortrait;
    bool displayFPS_ = false;
    int32_t frames_ = 0;
    float accumDt_ = 0;
    float frameRate_ = 0;
    // The frame-rate display; none until the GL defaults are set, or when its map is missing.
    Ref<ZTLabelAtlas> FPSLabel_;
    bool isPaused_ = false;
    Ref<ZTScene> runningScene_;
    ZTScene* nextScene_ = nullptr;  // the stack holds it
    bool sendCleanupToScene_ = false;
    Ref<ZTArray> scenesStack_;
    struct timeval lastUpdate_ = {};
    float dt_ = 0;
    bool nextDeltaTimeZero_ = false;
    ZTDirectorProjection projection_ = kZTDirectorProjection2D;
    CGSize screenSize_ = CGSizeZero;
    float contentScaleFactor_ = 1.0f;
    bool isContentScaleSupported_ = false;
    struct DeferredSceneRequest {
        SceneRequest kind;
        Ref<ZTScene> scene;
    };
    std::vector<DeferredSceneRequest> deferredRequests_;
    bool handingOver_ = false;
};
