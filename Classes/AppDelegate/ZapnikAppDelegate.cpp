/*
 * Builds the display stack at launch (run-loop pool draining, frame driver, GL view, touch
 * routing), then starts the start-up scene. Later lifecycle events are passed on to the director,
 * the audio, the social service, the texture cache and the settings.
 */
#include "ZapnikAppDelegate.h"

#include <cstdlib>

#include "MenuScene/Music.h"
#include "SimpleAudioEngine.h"
#include "Startup/StartupScene.h"
#include "ZTAutoreleasePool.h"
#include "ZTDirector.h"
#include "ZTMacros.h"
#include "ZTTexture2D.h"
#include "ZTTextureCache.h"
#include "platform/ResourceBundle.h"
#include "platform/RunLoop.h"
#include "platform/SocialGamingService.h"
#include "platform/UserDefaults.h"
#include "view/EAGLView.h"

namespace {
// The handheld's screen bounds, portrait.
constexpr CGRect kScreenBounds{{0, 0}, {320, 480}};

// Logs the reason, then ends the process with a failure code.
void failLaunch(const char* why)
{
    ztLog("Zapnik: %s", why);
    platform::Application::shared().terminate(EXIT_FAILURE);
}
}  // namespace

// The Ref retains the view, so window_ keeps it alive for the delegate.
void ZapnikAppDelegate::setWindow(EAGLView* window) { window_ = Ref(window, kZTRetain); }

void ZapnikAppDelegate::applicationDidFinishLaunching()
{
    // Installed first, so objects autoreleased during launch and each later run-loop pass are
    // drained when that pass ends.
    platform::RunLoop::main().setPassObserver([] { ZTAutoreleasePool::current().drain(); });

    // The display link needs a newer system; the timer driver is always there.
    if (!ZTDirector::setDirectorType(kZTDirectorTypeDisplayLink) &&
        !ZTDirector::setDirectorType(kZTDirectorTypeTimer)) {
        failLaunch("no frame driver could be made");
        return;
    }
    ZTDirector* director = ZTDirector::sharedDirector();
    director->setDeviceOrientation(kZTDeviceOrientationPortrait);
    director->setDisplayFPS(false);
    director->setAnimationInterval(1.0 / 60);

    // The window and its GL view are one on this platform.
    setWindow(EAGLView::viewWithFrame(kScreenBounds, kEAGLColorFormatRGB565, 0, false));
    if (!window_) {
        // The platform has said why.
        platform::Application::shared().terminate(EXIT_FAILURE);
        return;
    }
    // The director gets the view before it is laid out and shown.
    director->setOpenGLView(window_);
    window_->layoutSubviews();
    window_->showWindow();
    platform::Application::shared().setTouchHandler(
        [view = window_.get()](const platform::TouchSample& s) { view->handleTouchSample(s); });

    // These replace the settings made before the view: landscape left, frames every 1/30 s, and
    // the frame counter shown.
    director->setDeviceOrientation(kZTDeviceOrientationLandscapeLeft);
    director->setAnimationInterval(double(1.0f / 30));
    director->setDisplayFPS(true);
    window_->setMultipleTouchEnabled(true);
    // Textures made from here on use RGBA8888 unless a scene changes the default, as the armory
    // does.
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA8888);

    ZTScene* startup = StartupScene::Startup_main();
    if (!startup) {
        failLaunch("the start-up scene could not be made");
        return;
    }
    director->runWithScene(startup);
}

void ZapnikAppDelegate::applicationWillResignActive()
{
    ZTDirector::sharedDirector()->pause();
    // Music is stopped on resign, and on return it plays only through
    // Music::playUnlessSwitchedOff, so a switched-off setting holds.
    SimpleAudioEngine::sharedEngine()->stopBackgroundMusic();
    platform::SocialGamingService::shared().applicationWillResignActive();
}

void ZapnikAppDelegate::applicationDidBecomeActive()
{
    ZTDirector::sharedDirector()->resume();
    Music::playUnlessSwitchedOff();
    platform::SocialGamingService::shared().applicationDidBecomeActive();
}

void ZapnikAppDelegate::applicationDidReceiveMemoryWarning()
{
    // Only textures that nothing uses are dropped from the cache.
    ZTTextureCache::sharedTextureCache()->removeUnusedTextures();
}

void ZapnikAppDelegate::applicationWillTerminate()
{
    // Nothing to end when launching stopped before the director was made.
    if (ZTDirector::hasSharedDirector()) ZTDirector::sharedDirector()->end();
    // Closes the audio device, so the sound library has nothing left open at exit.
    SimpleAudioEngine::end();
    (void)platform::UserDefaults::standardUserDefaults().synchronize();
}

// The next frame's delta is zero, so a jump in the clock does not become one huge time step.
void ZapnikAppDelegate::applicationSignificantTimeChange() { ZTDirector::sharedDirector()->setNextDeltaTimeZero(true); }
