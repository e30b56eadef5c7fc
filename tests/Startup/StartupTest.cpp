#include <gtest/gtest.h>

#include <AL/al.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "AppDelegate/ZapnikAppDelegate.h"
#include "ButtonScene/ButtonScene.h"
#include "MenuScene/MenuMain.h"
#include "SimpleAudioEngine.h"
#include "Startup/StartupScene.h"
#include "ZTDirectorDrivers.h"
#include "ZTScene.h"
#include "ZTScheduler.h"
#include "ZTSprite.h"
#include "ZTTexture2D.h"
#include "ZTTextureCache.h"
#include "ZTTransitionScene.h"
#include "MenuScene/FrontEndTest.h"
#include "platform/EventPump.h"
#include "platform/GLSurface.h"
#include "platform/OverlayStack.h"
#include "platform/RatePrompt.h"
#include "platform/RunLoop.h"
#include "platform/SocialDashboard.h"
#include "platform/SocialGamingService.h"
#include "platform/UserDefaults.h"
#include "support/FifoTrap.h"
#include "support/LaunchPicture.h"
#include "support/PresentedFrameWatcher.h"
#include "support/SoundFiles.h"
#include "support/WindowProbe.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "Kq7Zt2Lm9Xw4Pb8Rn3Va";                       // 20
constexpr const char* kSecret = "Sx5Hj8Kd2Nf6Qw9Tz3Lp7Vb1Mc4Ry0Ug6Ea8Io2Wn";  // 41

// Counts the scheduler's ticks, the frames that draw it and the time the ticks were given.
class TickCounter : public ZTNodeCreator<TickCounter, ZTNode> {
public:
    bool init() override
    {
        if (!ZTNode::init()) return false;
        scheduleUpdate();
        return true;
    }
    void update(float dt) override
    {
        ++ticks;
        time += dt;
    }
    void draw() override { ++frames; }
    int ticks = 0, frames = 0;
    double time = 0;
};

// The game started as the player starts it, on a fresh settings folder and the platform's
// own services, frames stepped by the harness.
class StartupTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        const char* saved = std::getenv("XDG_DATA_HOME");
        savedXdg_ = saved ? saved : "";
        hadXdg_ = saved != nullptr;
        setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
        platform::UserDefaults::purgeStandardUserDefaults();
        platform::SocialGamingService::purgeShared();
        platform::OverlayStack::shared().reset();
        FrontEndTest::SetUp();
        GameServices::setShared(nullptr);
        game = GameState{};
        SimpleAudioEngine::sharedEngine()->stopBackgroundMusic();
        Startup::setSocialCredentials(kKey, kSecret);
    }
    void TearDown() override
    {
        SimpleAudioEngine::sharedEngine()->stopBackgroundMusic();
        platform::OverlayStack::shared().reset();
        FrontEndTest::TearDown();
        platform::UserDefaults::purgeStandardUserDefaults();
        platform::SocialGamingService::purgeShared();
        if (hadXdg_) {
            setenv("XDG_DATA_HOME", savedXdg_.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }
    void start()
    {
        ZTScene* scene = StartupScene::Startup_main();
        ASSERT_NE(scene, nullptr);
        harness->run(scene);
    }
    platform::UserDefaults& store() const { return platform::UserDefaults::standardUserDefaults(); }

    testsupport::ScratchDir scratch;
    std::string savedXdg_;
    bool hadXdg_ = false;
};

std::string contentsOfFilesIn(const std::string& folder)
{
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        all += bytes.str();
    }
    return all;
}

TEST_F(StartupTest, ItLoadsEverythingSetsUpTheServicesAndFadesToTheMenuWithMusic)
{
    testing::internal::CaptureStderr();
    start();

    platform::SocialGamingService& social = platform::SocialGamingService::shared();
    EXPECT_TRUE(social.isInitialized());
    EXPECT_EQ(social.displayName(), "Zapnik");
    const platform::PropertyList& settings = social.settings();
    EXPECT_EQ(settings.count(), 4u);
    ASSERT_NE(settings.find(platform::kSocialSettingDashboardOrientation), nullptr);
    EXPECT_EQ(settings.find(platform::kSocialSettingDashboardOrientation)->integerValue(), 3);
    for (const char* key : {platform::kSocialSettingInvertNotifications,
                            platform::kSocialSettingPromptToPostAchievementUnlock,
                            platform::kSocialSettingDisableUserGeneratedContent}) {
        ASSERT_NE(settings.find(key), nullptr) << key;
        EXPECT_EQ(settings.find(key)->integerValue(), 1) << key;
    }
    EXPECT_EQ(store().integerForKey(platform::RatePrompt::kLaunchCountKey), 1);

    EXPECT_EQ(ZTTextureCache::sharedTextureCache()->textureCount(), 122u);
    for (const char* picture : Startup::pictures())
        EXPECT_NE(ZTTextureCache::sharedTextureCache()->textureForKey(picture), nullptr) << picture;
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    for (size_t i = 0; i < Startup::effects().size(); ++i)
        EXPECT_EQ(audio->soundIdForEffect(Startup::effects()[i]), int(i)) << Startup::effects()[i];
    ALfloat gain = 0;
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 2.5f);

    EXPECT_TRUE(game.rand_bg == 1 || game.rand_bg == 2);
    for (int tint : {game.rand_bg_rgb1, game.rand_bg_rgb2, game.rand_bg_rgb3}) {
        EXPECT_GE(tint, 100);
        EXPECT_LE(tint, 254);
    }
    EXPECT_TRUE(game.volume_on);
    EXPECT_FALSE(harness->director()->displayFPS());
    // The launch picture fills the screen: no black at the middle.
    const ztColor4B middle = harness->pixelAt(240, 160);
    EXPECT_GT(middle.r + middle.g + middle.b, 60);

    stepSeconds(0.25);
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(dynamic_cast<ZTTransitionScene*>(running()), nullptr);
    stepSeconds(0.1);  // 0.3 s after the scene began to run
    EXPECT_TRUE(musicPlaying());
    EXPECT_NE(dynamic_cast<ZTTransitionScene*>(running()), nullptr);
    // The half-second fade, and the frames its actions and hand-over take (the first frame
    // counts no time, each action drops the frame it is primed in).
    int frames = 11;
    while (dynamic_cast<ZTTransitionScene*>(running()) && frames < 60) {
        harness->step();
        ++frames;
    }
    EXPECT_GE(frames / 30.0, 0.8);
    EXPECT_LE(frames / 30.0, 0.95);
    EXPECT_NE(runningLayer<MenuMain>(), nullptr);
    EXPECT_NE(runningLayer<ButtonScene>(), nullptr);

    const std::string log = testing::internal::GetCapturedStderr();
    const std::string files = contentsOfFilesIn(scratch.path());
    for (const char* secret : {kKey, kSecret}) {
        EXPECT_EQ(log.find(secret), std::string::npos);
        EXPECT_EQ(files.find(secret), std::string::npos);
    }
}

// A frame a window showed, with what was loaded when it was shown and whether the window was
// on screen.
struct ShownFrame {
    testsupport::PresentedFrame frame;
    size_t otherPictures;  // the start-up scene's pictures loaded, but for the launch picture
    bool windowShown;
};

// Opens an overlay that keeps every frame the window shows from now on.
void watchShownFrames(std::vector<ShownFrame>& shown)
{
    platform::OverlayStack::shared().open(
        std::make_shared<testsupport::PresentedFrameWatcher>([&shown](const testsupport::PresentedFrame& frame) {
            // The director's frame-rate label has its picture from the start.
            const auto other = [](const char* name) {
                const std::string_view n(name);
                return n != "Default.png" && n != "fps_images.png" && ZTTextureCache::sharedTextureCache()->textureForKey(name);
            };
            shown.push_back({frame, size_t(std::count_if(Startup::pictures().begin(), Startup::pictures().end(), other)),
                             testsupport::windowIsShown(platform::OverlayStack::shared().host()->windowId())});
        }));
}

// What the delegate's launch leaves behind in the process, put back when a test ends: the
// harness's window hosts the overlays again, and nothing calls into the delegate's window,
// which closes with its director at the fixture's end.
struct LaunchCleanUp {
    platform::GLSurface* harnessWindow = platform::OverlayStack::shared().host();
    ~LaunchCleanUp()
    {
        platform::Application::shared().setTouchHandler(nullptr);
        platform::RunLoop::main().setPassObserver(nullptr);
        platform::OverlayStack::shared().setHost(harnessWindow);
    }
};

// The game launched by its delegate, as the player starts it, in a window of its own.
TEST_F(StartupTest, TheWindowShowsTheLaunchPictureFromTheMomentItIsOnScreenAndTheFirstFrameLooksTheSame)
{
    testsupport::LaunchPicture picture;
    ASSERT_TRUE(picture.load(std::string(ZT_RESOURCE_DIR) + "/Default.png"));
    LaunchCleanUp cleanUp;
    std::vector<ShownFrame> shown;
    watchShownFrames(shown);
    ZTDirector::purgeSharedDirector();  // the delegate makes its own
    ZapnikAppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    ASSERT_NE(delegate.window(), nullptr);
    ASSERT_EQ(ZTTextureCache::sharedTextureCache()->textureCount(), 122u);  // all loaded by now

    // The first frame shown in the open window came before any picture but the launch picture
    // (and so before any effect) was loaded, and shows the launch picture.
    const auto onScreen = std::find_if(shown.begin(), shown.end(), [](const ShownFrame& f) { return f.windowShown; });
    ASSERT_TRUE(onScreen != shown.end()) << "no frame shown in the open window while launching";
    EXPECT_EQ(onScreen->otherPictures, 0u);
    EXPECT_TRUE(picture.isShownIn(onScreen->frame)) << picture.shareShownIn(onScreen->frame);
    const testsupport::PresentedFrame early = onScreen->frame;
    // The check tells the picture from a black window.
    testsupport::PresentedFrame black = early;
    std::fill(black.rgba.begin(), black.rgba.end(), uint8_t{0});
    EXPECT_LT(picture.shareShownIn(black), 0.5);

    // The start-up scene's first frame, drawn by the frame driver on the run loop.
    const size_t before = shown.size();
    for (int i = 0; i < 5 && shown.size() == before; ++i) {
        harness->clock().advanceSeconds(1.0 / 30);
        platform::RunLoop::main().runOnce(0);
    }
    ASSERT_GT(shown.size(), before);
    EXPECT_TRUE(shown[before].frame.rgba == early.rgba) << "the scene's first frame differs from the early one";
}

TEST_F(StartupTest, WithTheSoundSwitchedOffNoMusicPlaysAtStartNorAfterRegainingFocus)
{
    store().setObject("VolumeState", "1");
    start();
    EXPECT_FALSE(game.volume_on);
    stepSeconds(1);
    MenuMain* menu = runningLayer<MenuMain>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->volumeButton()->texture(), ZTTextureCache::sharedTextureCache()->textureForKey("button_soundoff.png"));
    EXPECT_FALSE(musicPlaying());

    ZapnikAppDelegate delegate;
    delegate.applicationWillResignActive();
    EXPECT_TRUE(harness->director()->isPaused());
    delegate.applicationDidBecomeActive();
    EXPECT_FALSE(harness->director()->isPaused());
    EXPECT_FALSE(musicPlaying());
}

TEST_F(StartupTest, LosingFocusStopsTheMusicAndRegainingItStartsItAgain)
{
    start();
    stepSeconds(1);
    ASSERT_TRUE(musicPlaying());
    ZapnikAppDelegate delegate;
    delegate.applicationWillResignActive();
    EXPECT_FALSE(musicPlaying());
    EXPECT_FALSE(platform::SocialGamingService::shared().isActive());
    delegate.applicationDidBecomeActive();
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(platform::SocialGamingService::shared().isActive());
}

TEST_F(StartupTest, AMemoryWarningDropsUnusedPicturesAndAClockJumpZeroesTheNextDelta)
{
    start();
    stepSeconds(1);
    ZapnikAppDelegate delegate;
    delegate.applicationDidReceiveMemoryWarning();
    const size_t left = ZTTextureCache::sharedTextureCache()->textureCount();
    EXPECT_LT(left, 122u);
    EXPECT_NE(ZTTextureCache::sharedTextureCache()->textureForKey("title_zapnik.png"), nullptr);  // in use
    EXPECT_EQ(ZTTextureCache::sharedTextureCache()->textureForKey("bg_help.png"), nullptr);

    delegate.applicationSignificantTimeChange();
    harness->step(5.0f);
    EXPECT_EQ(harness->director()->dt(), 0.0f);
}

TEST_F(StartupTest, TheDashboardStopsFramesAndTheClockUntilItCloses)
{
    start();
    stepSeconds(1);
    ASSERT_NE(runningLayer<ButtonScene>(), nullptr);
    TickCounter* counter = TickCounter::node();
    running()->addChild(counter);
    harness->step();
    auto* director = static_cast<ZTRunLoopTimerDirector*>(harness->director());
    ASSERT_TRUE(director->isAnimating());

    // Scores, as the player taps it.
    harness->touchBegan({22, 60});
    harness->touchEnded({22, 60});
    platform::RunLoop::main().runOnce(0);  // did-appear
    ASSERT_NE(platform::SocialDashboard::current(), nullptr);
    EXPECT_EQ(platform::SocialDashboard::current()->leaderboardId(), "382923");
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(director->isAnimating());

    const int ticks = counter->ticks, frames = counter->frames;
    const double time = counter->time;
    for (int i = 0; i < 150; ++i) {  // five seconds of the run loop
        harness->clock().advanceSeconds(1.0 / 30);
        platform::RunLoop::main().runOnce(0);
    }
    EXPECT_EQ(counter->ticks, ticks);
    EXPECT_EQ(counter->frames, frames);

    ASSERT_TRUE(platform::SocialDashboard::current()->close());
    platform::RunLoop::main().runOnce(0);  // did-disappear
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    // The next frame comes from the frame driver on the run loop.
    for (int i = 0; i < 3 && counter->frames == frames; ++i) {
        harness->clock().advanceSeconds(1.0 / 30);
        platform::RunLoop::main().runOnce(0);
    }
    EXPECT_GT(counter->frames, frames);
    EXPECT_LT(director->dt(), 0.1f);
    EXPECT_LT(counter->time - time, 0.1);
}

}  // namespace

namespace {

struct ActivityRecorder : platform::EventListener {
    void touch(const platform::TouchSample&) override {}
    void willResignActive() override { events += "resign "; }
    void didBecomeActive() override { events += "active "; }
    std::string events;
};

// The focus a new window gets as it opens is part of launching: only later gains are a
// become-active, so the music starts once, from the start-up scene.
TEST_F(StartupTest, TheFocusOfTheNewWindowIsNoBecomeActive)
{
    platform::EventPump pump;
    ActivityRecorder recorder;
    const uint32_t window = harness->view()->windowId();
    pump.pump(recorder);  // whatever the window system queued before
    recorder.events.clear();
    platform::inject::focus(window, true);
    pump.pump(recorder);
    EXPECT_EQ(recorder.events, "");
    platform::inject::focus(window, false);
    platform::inject::focus(window, true);
    pump.pump(recorder);
    EXPECT_EQ(recorder.events, "resign active ");
}

}  // namespace

namespace {

// A setting the game writes is on disk at once, so a crash cannot lose it.
TEST_F(StartupTest, SettingsAreFlushedAtEachWrite)
{
    const std::string file = platform::UserDefaults::standardUserDefaults().path();
    GameServices::shared().setString("VolumeState", "1");
    EXPECT_NE(contentsOfFilesIn(scratch.path()).find("VolumeState"), std::string::npos) << file;
    platform::UserDefaults::purgeStandardUserDefaults();  // unflushed writes would be lost here
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().boolForKey("VolumeState"));
}

}  // namespace

namespace {

// A FIFO where the settings file should be neither holds up the start nor is taken for a
// damaged file: the game reaches its menu on default settings and leaves the FIFO alone.
TEST_F(StartupTest, AFifoInPlaceOfTheSettingsFileStillLetsTheGameReachItsMenu)
{
    platform::UserDefaults::purgeStandardUserDefaults();
    const std::string folder = scratch.file("zapnik");
    ASSERT_TRUE(fs::create_directories(folder));
    testsupport::FifoTrap fifo(folder + "/defaults.plist", 20);
    ASSERT_TRUE(fifo.made());
    testing::internal::CaptureStderr();
    start();
    stepSeconds(1.5);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(runningLayer<MenuMain>(), nullptr);
    EXPECT_TRUE(game.volume_on);
    EXPECT_EQ(store().integerForKey(platform::RatePrompt::kLaunchCountKey), 1);
    EXPECT_FALSE(fifo.caughtAWaitingReader());
    EXPECT_TRUE(fifo.stillInPlace());
    EXPECT_NE(log.find("defaults.plist is not a regular file"), std::string::npos) << log;
}

}  // namespace
