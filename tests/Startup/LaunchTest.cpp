// The game launched and ended through the platform's application, as the player starts and
// quits it: what the delegate has set up once it has launched, and the settings it writes at
// the end.
#include <gtest/gtest.h>

#include <functional>

#include "AppDelegate/ZapnikAppDelegate.h"
#include "GameScene/GameTestSupport.h"
#include "ZTDirectorDrivers.h"
#include "ZTTexture2D.h"
#include "platform/Application.h"
#include "platform/GLSurface.h"
#include "platform/OverlayStack.h"
#include "platform/SocialGamingService.h"
#include "platform/UserDefaults.h"
#include "support/ScratchDataHome.h"

namespace {

// What the director, the GL view and the textures are left with after launching.
struct Launched {
    bool displayLink = false;
    int refreshesPerFrame = 0;
    ZTDeviceOrientation orientation = kZTDeviceOrientationPortrait;
    double interval = 0;
    EAGLColorFormat colourFormat = kEAGLColorFormatRGBA8;
    GLuint depthFormat = 1;
    bool multipleTouches = false;
    ZTTexture2DPixelFormat textureFormat = kZTPixelFormatRGBA4444;
};

// The game's delegate, quitting as soon as it has launched (so the run loop never waits on a
// clock): it notes what launching set up, then runs `beforeQuit`.
class QuittingDelegate : public ZapnikAppDelegate {
public:
    void applicationDidFinishLaunching() override
    {
        ZapnikAppDelegate::applicationDidFinishLaunching();
        ZTDirector* director = ZTDirector::sharedDirector();
        auto* link = dynamic_cast<ZTDisplayLinkDirector*>(director);
        launched.displayLink = link != nullptr;
        launched.refreshesPerFrame = link ? link->frameInterval() : 0;
        launched.orientation = director->deviceOrientation();
        launched.interval = director->animationInterval();
        if (EAGLView* view = director->openGLView()) {
            launched.colourFormat = view->pixelFormat();
            launched.depthFormat = view->depthFormat();
            launched.multipleTouches = view->isMultipleTouchEnabled();
        }
        launched.textureFormat = ZTTexture2D::defaultAlphaPixelFormat();
        if (beforeQuit) beforeQuit();
        platform::Application::shared().terminate();
    }

    Launched launched;
    std::function<void()> beforeQuit;
};

class LaunchTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        platform::UserDefaults::purgeStandardUserDefaults();  // read from the scratch folder
        platform::SocialGamingService::purgeShared();
        // The delegate makes the director itself, as at a real launch.
        ZTDirector::purgeSharedDirector();
        overlayHost_ = platform::OverlayStack::shared().host();
        textureFormat_ = ZTTexture2D::defaultAlphaPixelFormat();
    }
    void TearDown() override
    {
        // The delegate's window goes now: nothing may reach it any more, and the tests that
        // follow draw (and load pictures) in the harness's context again.
        pool.drain();
        platform::Application::shared().setTouchHandler(nullptr);
        platform::OverlayStack::shared().setHost(overlayHost_);
        harness->view()->context()->makeCurrent();
        ZTTexture2D::setDefaultAlphaPixelFormat(textureFormat_);
        GameTest::TearDown();
        platform::UserDefaults::purgeStandardUserDefaults();
        platform::SocialGamingService::purgeShared();
    }
    static int launchAndQuit(QuittingDelegate& delegate) { return platform::Application::shared().run(delegate); }

    testsupport::ScratchDataHome home;
    platform::GLSurface* overlayHost_ = nullptr;
    ZTTexture2DPixelFormat textureFormat_ = kZTPixelFormatRGBA8888;
};

TEST_F(LaunchTest, LaunchingSetsUpTheFrameDriverOrientationIntervalFormatsAndTouches)
{
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA4444);  // so that launching must change it
    QuittingDelegate delegate;
    EXPECT_EQ(launchAndQuit(delegate), 0);
    const Launched& launched = delegate.launched;
    // This system has the display link: a frame every second refresh of 60 Hz.
    EXPECT_TRUE(launched.displayLink);
    EXPECT_EQ(launched.refreshesPerFrame, 2);
    EXPECT_EQ(launched.orientation, kZTDeviceOrientationLandscapeLeft);
    EXPECT_EQ(launched.interval, double(1.0f / 30));
    EXPECT_EQ(launched.colourFormat, kEAGLColorFormatRGB565);
    EXPECT_EQ(launched.depthFormat, 0u);
    EXPECT_TRUE(launched.multipleTouches);
    EXPECT_EQ(launched.textureFormat, kZTPixelFormatRGBA8888);
}

TEST_F(LaunchTest, QuittingWritesTheSettingsChangedSinceTheLastFlush)
{
    QuittingDelegate delegate;
    delegate.beforeQuit = [] { platform::UserDefaults::standardUserDefaults().setInteger("AliensShotAtTotal", 4321); };
    EXPECT_EQ(launchAndQuit(delegate), 0);
    const platform::UserDefaults onDisk(home.folder());
    EXPECT_EQ(onDisk.integerForKey("AliensShotAtTotal"), 4321);
}

}  // namespace
