/*
 * Tests the SimpleAudioEngine facade and the ZAAudioManager singleton behind it, against a scratch
 * resource folder of generated sounds. FacadeTest fills that folder, clears the other-audio flag,
 * then takes the shared engine and manager; its TearDown ends the facade and drains the main run
 * loop, so the next test gets a fresh facade. The tests cover buffer identifier reuse, effect
 * playback, listener gain, session category per mode, music playback and its end, interruptions,
 * lifecycle notifications, and closing the device at exit. The last three tests take the manager
 * themselves and end it.
 */
#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "SimpleAudioEngine.h"
#include "SoundTestSupport.h"
#include "ZAAudioManager.h"
#include "ZABufferManager.h"
#include "ZASoundEngine.h"
#include "ZASoundSource.h"
#include "platform/AudioSession.h"
#include "platform/RunLoop.h"
#include "platform/NotificationCenter.h"
#include "support/NotRegularFiles.h"

namespace {

// Fixture for the facade tests: SoundTest's folder plus the music file, renamed effect copies and
// a subfolder.
class FacadeTest : public SoundTest {
protected:
    void SetUp() override
    {
        // Runs first because it sets the resource path and writes short.wav and long.wav, which
        // the copies below read.
        SoundTest::SetUp();
        // The music tests name this copy relative to the resource folder, as "Zapnik.mp3".
        std::filesystem::copy_file(std::string(ZA_TEST_DATA_DIR) + "/tone.mp3", scratch.file("Zapnik.mp3"));
        // Same content under five names: the buffer test shows that the name, not the content,
        // decides the identifier.
        for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"})
            std::filesystem::copy_file(scratch.file("short.wav"), scratch.file(name));
        // The subfolder lets "Sounds/a.wav" and "./Sounds/a.wav" name one file two ways.
        std::filesystem::create_directories(scratch.file("Sounds"));
        std::filesystem::copy_file(scratch.file("short.wav"), scratch.file("Sounds/a.wav"));
        // Set before the facade is taken, because the state of the flag at creation decides
        // whether music may play.
        platform::audioSession::setOtherAudioPlayingForTesting(false);
        audio = SimpleAudioEngine::sharedEngine();
        manager = ZAAudioManager::sharedManager();
    }
    void TearDown() override
    {
        // Ending the facade here makes the next test's sharedEngine() start from nothing.
        SimpleAudioEngine::end();
        platform::audioSession::setOtherAudioPlayingForTesting(false);
        // Runs calls that this test posted to the main loop and never ran, so they do not fire in
        // the next test.
        platform::RunLoop::main().runPosted();
    }

    ZASoundEngine* engine() const { return manager->soundEngine(); }
    // Null while the music channel has no player, for example after a missing or malformed file.
    platform::LongAudioPlayer* musicPlayer() const { return manager->backgroundMusic()->audioSourcePlayer(); }

    SimpleAudioEngine* audio = nullptr;
    ZAAudioManager* manager = nullptr;
};

// Trace: a takes 0 and b takes 1, and a asked again keeps 0. Releasing a frees 0, which c takes.
// Releasing b and then c frees 1 and then 0, so 0 is on top: d gets 0 and e gets 1. With false, an
// unknown name answers -1 and loads nothing.
TEST_F(FacadeTest, BufferIdentifiersAreReusedLastInFirstOut)
{
    ZABufferManager buffers;
    ASSERT_TRUE(buffers.initWithEngine(engine()));
    EXPECT_EQ(buffers.bufferForFile("a.wav", true), 0);
    EXPECT_EQ(buffers.bufferForFile("b.wav", true), 1);
    EXPECT_EQ(buffers.bufferForFile("a.wav", true), 0);
    EXPECT_EQ(buffers.bufferForFile("x.wav", false), -1);
    buffers.releaseBufferForFile("a.wav");
    EXPECT_EQ(buffers.bufferForFile("a.wav", false), -1);
    EXPECT_EQ(buffers.bufferForFile("c.wav", true), 0);
    buffers.releaseBufferForFile("b.wav");
    buffers.releaseBufferForFile("c.wav");
    EXPECT_EQ(buffers.bufferForFile("d.wav", true), 0);
    EXPECT_EQ(buffers.bufferForFile("e.wav", true), 1);
    // A failed load hands its identifier straight back; the next load takes it.
    EXPECT_EQ(buffers.bufferForFile("missing.wav", true), -1);
    EXPECT_EQ(buffers.bufferForFile("missing.wav", true), -1);
    EXPECT_EQ(buffers.bufferForFile("long.wav", true), 2);
    // One file named two ways is two buffers.
    EXPECT_EQ(buffers.bufferForFile("Sounds/a.wav", true), 3);
    EXPECT_EQ(buffers.bufferForFile("./Sounds/a.wav", true), 4);
}

// Effects take group 0's sources in order: the first play gets source 0 and the next gets source
// 1.
TEST_F(FacadeTest, PlayEffectPlaysOnGroupZeroAndAnswersTheMuteSentinelForMissingFiles)
{
    const ALuint first = audio->playEffect("short.wav");
    EXPECT_EQ(first, engine()->sourceIdAtIndex(0));
    // The second argument is the pitch, which is read back from AL_PITCH below.
    EXPECT_EQ(audio->playEffect("long.wav", 1.2f, 0.5f, 0.7f), engine()->sourceIdAtIndex(1));
    ALfloat pitch = 0;
    alGetSourcef(engine()->sourceIdAtIndex(1), AL_PITCH, &pitch);
    EXPECT_FLOAT_EQ(pitch, 1.2f);
    EXPECT_EQ(audio->playEffect("missing.wav"), kZAMuteSourceId);
    audio->stopEffect(engine()->sourceIdAtIndex(1));
    ALint state = 0;
    alGetSourcei(engine()->sourceIdAtIndex(1), AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_STOPPED);
    audio->unloadEffect("long.wav");
    // long.wav sits in buffer slot 1 because short.wav was loaded first and took 0.
    EXPECT_EQ(engine()->bufferStateForTesting(1), kZABufferEmpty);
    Ref<ZASoundSource> source(audio->soundSourceForFile("short.wav"), kZTRetain);
    ASSERT_TRUE(source);
    // A missing file yields no sound source, only null.
    EXPECT_EQ(audio->soundSourceForFile("missing.wav"), nullptr);
}

// Named by its absolute path in the resource folder, a FIFO, a folder or a device is no effect
// and no music: each call refuses it at once with a line naming it, and real files play on.
TEST_F(FacadeTest, EffectsAndMusicThatAreNoRegularFilesAreRefusedAtOnceWithALogLine)
{
    testsupport::NotRegularFiles things(scratch.path(), ".wav");
    ASSERT_TRUE(things.made());
    // Each entry is a predicate that is true when its call refused the path; preloadEffect leaves
    // no sound id, and playBackgroundMusic leaves no player.
    const struct {
        const char* call;
        std::function<bool(const std::string&)> refused;
    } calls[] = {
        {"playEffect", [&](const std::string& path) { return audio->playEffect(path) == kZAMuteSourceId; }},
        {"preloadEffect",
         [&](const std::string& path) {
             audio->preloadEffect(path);
             return audio->soundIdForEffect(path) == -1;
         }},
        {"playBackgroundMusic",
         [&](const std::string& path) {
             audio->playBackgroundMusic(path);
             return musicPlayer() == nullptr && !audio->isBackgroundMusicPlaying();
         }},
    };
    for (const auto& call : calls) {
        for (const auto& thing : things.things()) {
            SCOPED_TRACE(std::string(call.call) + " on a " + thing.kind);
            // stderr is captured separately for each call, so the log check below sees only this
            // call's lines.
            testing::internal::CaptureStderr();
            const auto started = std::chrono::steady_clock::now();
            EXPECT_TRUE(call.refused(thing.path));
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            const std::string log = testing::internal::GetCapturedStderr();
            // One second bounds the call, so a call that waited on the FIFO would fail here.
            EXPECT_LT(seconds, 1.0);
            EXPECT_NE(log.find(thing.path), std::string::npos) << log;
        }
    }
    EXPECT_FALSE(things.caughtAWaitingReader());
    EXPECT_NE(audio->playEffect(scratch.file("short.wav")), kZAMuteSourceId);
    audio->playBackgroundMusic(scratch.file("Zapnik.mp3"));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

// The value 2.5 lies above 1, so reading the same number back shows that no clamp applies.
TEST_F(FacadeTest, EffectsVolumeIsTheListenerGainUnclamped)
{
    audio->setEffectsVolume(2.5f);
    ALfloat gain = 0;
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 2.5f);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 2.5f);
    // Mute zeroes the listener gain but keeps the stored volume, so unmuting can restore 2.5.
    audio->setMute(true);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 2.5f);
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.0f);
    audio->setMute(false);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 2.5f);
}

TEST_F(FacadeTest, DefaultModeWithoutOtherAudioPlaysMusicInSoloAmbient)
{
    EXPECT_EQ(ZAAudioManager::sharedManagerState(), kZAManagerInitialised);
    EXPECT_EQ(manager->mode(), kZAModeMusicIfNoOtherAudio);
    EXPECT_TRUE(audio->willPlayBackgroundMusic());
    EXPECT_EQ(platform::audioSession::category(), platform::kAudioSessionCategory_SoloAmbientSound);
    EXPECT_TRUE(platform::audioSession::isActive());
    EXPECT_FALSE(manager->isDeviceMuted());
}

// Each case pairs a mode and the other-audio flag with the expected category and music decision.
TEST_F(FacadeTest, ModesChooseCategoryAndMusic)
{
    struct Case {
        int mode;
        bool otherAudio;
        uint32_t category;
        bool music;
    };
    using namespace platform;
    // Only kZAModeMusicIfNoOtherAudio turns on the flag: Ambient without music when other audio
    // plays, SoloAmbient with music otherwise. The unknown mode 99 falls back to Ambient without
    // music.
    for (Case c : {Case{kZAModeEffectsOnly, false, kAudioSessionCategory_AmbientSound, false},
                   Case{kZAModeSoloWithMusic, true, kAudioSessionCategory_SoloAmbientSound, true},
                   Case{kZAModeMusicIfNoOtherAudio, true, kAudioSessionCategory_AmbientSound, false},
                   Case{kZAModeMusicIfNoOtherAudio, false, kAudioSessionCategory_SoloAmbientSound, true},
                   Case{kZAModeMediaPlayback, true, kAudioSessionCategory_MediaPlayback, true},
                   Case{kZAModePlayAndRecord, false, kAudioSessionCategory_PlayAndRecord, true},
                   Case{99, true, kAudioSessionCategory_AmbientSound, false}}) {
        // Set before setMode, because setMode reads the flag when it chooses the category.
        audioSession::setOtherAudioPlayingForTesting(c.otherAudio);
        manager->setMode(c.mode);
        EXPECT_EQ(audioSession::category(), c.category) << c.mode;
        EXPECT_EQ(manager->willPlayBackgroundMusic(), c.music) << c.mode;
        EXPECT_TRUE(audioSession::isActive());
    }
}

// The flag is raised between end() and the new facade, so the creation step is what reads it.
TEST_F(FacadeTest, OtherAudioAtCreationKeepsTheMusicOff)
{
    SimpleAudioEngine::end();
    platform::audioSession::setOtherAudioPlayingForTesting(true);
    audio = SimpleAudioEngine::sharedEngine();
    manager = ZAAudioManager::sharedManager();
    EXPECT_FALSE(audio->willPlayBackgroundMusic());
    EXPECT_EQ(platform::audioSession::category(), platform::kAudioSessionCategory_AmbientSound);
    audio->playBackgroundMusic("Zapnik.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(manager->backgroundMusic()->state, 0);
}

// The pause window of 0.15 to 0.8 s around the 300 ms sleep leaves room for a slow player thread.
TEST_F(FacadeTest, MusicPlaysPausesAndResumesFromThePausePoint)
{
    audio->playBackgroundMusic("Zapnik.mp3");
    ASSERT_NE(musicPlayer(), nullptr);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // -1 is what playBackgroundMusic sets by default; the looping test relies on it to loop
    // forever.
    EXPECT_EQ(musicPlayer()->numberOfLoops(), -1);
    sleepMs(300);
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    const double pausedAt = musicPlayer()->currentTime();
    EXPECT_GT(pausedAt, 0.15);
    EXPECT_LT(pausedAt, 0.8);
    sleepMs(200);
    // Exact equality after 200 ms shows that a paused player does not advance at all.
    EXPECT_DOUBLE_EQ(musicPlayer()->currentTime(), pausedAt);
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    const double resumedAt = musicPlayer()->currentTime();
    EXPECT_NEAR(resumedAt, pausedAt, 0.05);
    sleepMs(200);
    EXPECT_GT(musicPlayer()->currentTime(), pausedAt + 0.1);
    // Stop keeps the place; playing the same file again starts it over with the same player.
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_GT(musicPlayer()->currentTime(), pausedAt);
    platform::LongAudioPlayer* player = musicPlayer();
    audio->playBackgroundMusic("Zapnik.mp3");
    EXPECT_EQ(musicPlayer(), player);
    // A new play of the same file reuses the player and restarts it near zero.
    EXPECT_LT(musicPlayer()->currentTime(), 0.1);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

// Mute acts on the player's volume only; the stored music volume of 0.8 comes back on unmute.
TEST_F(FacadeTest, MutedMusicStaysSilentThroughLoadAndResume)
{
    audio->setBackgroundMusicVolume(0.8f);
    audio->playBackgroundMusic("Zapnik.mp3");
    EXPECT_FLOAT_EQ(musicPlayer()->volume(), 0.8f);
    audio->setMute(true);
    EXPECT_FLOAT_EQ(musicPlayer()->volume(), 0.0f);
    // Channel 1's source keeps volume 1.0, so mute does not touch that channel.
    EXPECT_FLOAT_EQ(manager->audioSourceForChannel(1)->volume(), 1.0f);
    // Playing while muted does nothing; a load on the channel keeps it silent.
    audio->pauseBackgroundMusic();
    audio->playBackgroundMusic("Zapnik.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // A direct load on the channel while muted must not bring back the volume; the resume below
    // then plays at 0.
    manager->backgroundMusic()->load("Zapnik.mp3");
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(musicPlayer()->volume(), 0.0f);
    audio->setMute(false);
    EXPECT_FLOAT_EQ(musicPlayer()->volume(), 0.8f);
    EXPECT_FLOAT_EQ(audio->backgroundMusicVolume(), 0.8f);
}

// A begun interruption drops the current OpenAL context and deactivates the session. Its end
// restores both and resumes the music, which must then advance.
TEST_F(FacadeTest, MusicFollowsAnInterruption)
{
    audio->playBackgroundMusic("Zapnik.mp3");
    sleepMs(100);
    platform::audioSession::raiseInterruption(platform::kAudioSessionBeginInterruption);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_FALSE(platform::audioSession::isActive());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Source 0 is not handed out while the context is gone.
    EXPECT_NE(audio->playEffect("short.wav"), engine()->sourceIdAtIndex(0));
    platform::audioSession::raiseInterruption(platform::kAudioSessionEndInterruption);
    EXPECT_EQ(alcGetCurrentContext(), engine()->openALContext());
    EXPECT_TRUE(platform::audioSession::isActive());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    const double at = musicPlayer()->currentTime();
    sleepMs(150);
    EXPECT_GT(musicPlayer()->currentTime(), at);
}

// After a missing file the channel holds no player, and every call below must pass without effect.
TEST_F(FacadeTest, ChannelWithoutPlayerIgnoresEverything)
{
    audio->playBackgroundMusic("missing.mp3");
    ZALongAudioSource* music = manager->backgroundMusic();
    EXPECT_EQ(music->state, 1);
    EXPECT_EQ(music->audioSourcePlayer(), nullptr);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    music->setNumberOfLoops(3);
    audio->setMute(true);
    audio->setMute(false);
    audio->setEnabled(false);
    audio->setEnabled(true);
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->rewindBackgroundMusic();
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // A malformed file is no different.
    testsupport::writeFile(scratch.file("bad.mp3"), std::vector<uint8_t>(500, 0x55));
    audio->playBackgroundMusic("bad.mp3");
    EXPECT_EQ(musicPlayer(), nullptr);
}

// Disabling pauses and rewinds to the start, and play() is refused while the channel is disabled.
TEST_F(FacadeTest, DisabledChannelIsPausedRewoundAndRefusesToPlay)
{
    audio->playBackgroundMusic("Zapnik.mp3");
    sleepMs(150);
    manager->backgroundMusic()->setEnabled(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_LT(musicPlayer()->currentTime(), 0.01);
    manager->backgroundMusic()->play();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// Records the completion call.
struct Listener : ZTObject {
    // Counted so that the test can require exactly one completion call.
    void musicEnded() { ++calls; }
    int calls = 0;
};

// Played without looping, starting 0.2 s before the end. The loop polls for up to 100 × 20 ms = 2
// s, running posted calls each time because the listener is reached through the main loop. At the
// end the player is rewound.
TEST_F(FacadeTest, TheEndOfTheMusicReachesTheCompletionListenerOnTheMainThread)
{
    Ref<Listener> listener(new Listener, kZTAdopt);
    manager->setBackgroundMusicCompletionListener(listener, zt_selector(Listener, musicEnded));
    audio->playBackgroundMusic("Zapnik.mp3", false);
    musicPlayer()->setCurrentTime(musicPlayer()->duration() - 0.2);
    for (int i = 0; i < 100 && listener->calls == 0; ++i) {
        sleepMs(20);
        platform::RunLoop::main().runPosted();
    }
    EXPECT_EQ(listener->calls, 1);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_LT(musicPlayer()->currentTime(), 0.01);
}

TEST_F(FacadeTest, LoopingMusicStartsOverAtTheEnd)
{
    audio->playBackgroundMusic("Zapnik.mp3");  // loops forever
    musicPlayer()->setCurrentTime(musicPlayer()->duration() - 0.1);
    // The player's thread may be late on a loaded machine, so wait for it with a deadline
    // rather than for a fixed time: it must come round to the start and go on from there.
    const auto timeAfter = [&](double floor, double ceiling) {
        double t = musicPlayer()->currentTime();
        for (int i = 0; i < 100 && !(t > floor && t < ceiling); ++i) {
            sleepMs(30);
            platform::RunLoop::main().runPosted();
            t = musicPlayer()->currentTime();
        }
        return t;
    };
    // Any time under 1 s counts as having come round from 0.1 s before the end.
    const double restarted = timeAfter(-1.0, 1.0);
    EXPECT_LT(restarted, 1.0);
    // The player must then go on past the restart point by 0.05 s while staying under 1.5 s.
    EXPECT_GT(timeAfter(restarted + 0.05, 1.5), restarted + 0.05);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

// With pause-and-resume, resigning pauses the music, marks it system-paused, records the position
// and drops to Ambient. Becoming active returns to SoloAmbient and resumes at the recorded
// position.
TEST_F(FacadeTest, PauseAndResumeBehaviourFollowsTheLifecycleNotifications)
{
    manager->setResignBehavior(kZAResignPauseAndResume, true);
    audio->playBackgroundMusic("Zapnik.mp3");
    sleepMs(200);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.postNotification(platform::UIApplicationWillResignActiveNotification);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(manager->backgroundMusic()->systemPaused);
    EXPECT_GT(manager->backgroundMusic()->systemPauseLocation, 0.1);
    EXPECT_EQ(platform::audioSession::category(), platform::kAudioSessionCategory_AmbientSound);
    center.postNotification(platform::UIApplicationDidBecomeActiveNotification);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(platform::audioSession::category(), platform::kAudioSessionCategory_SoloAmbientSound);
    EXPECT_NEAR(musicPlayer()->currentTime(), manager->backgroundMusic()->systemPauseLocation, 0.05);

    // One that was paused when the application resigned stays stopped.
    audio->pauseBackgroundMusic();
    center.postNotification(platform::UIApplicationWillResignActiveNotification);
    center.postNotification(platform::UIApplicationDidBecomeActiveNotification);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    // Termination stops music that is playing, here the music resumed just above.
    center.postNotification(platform::UIApplicationWillTerminateNotification);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// setResignBehavior adds observers; end() must remove them, bringing the count back to its earlier
// value.
TEST_F(FacadeTest, EndAndANewFacadeReRegisterTheSessionListener)
{
    const size_t observersBefore = platform::NotificationCenter::defaultCenter().observerCount();
    manager->setResignBehavior(kZAResignStopAll, true);
    SimpleAudioEngine::end();
    EXPECT_EQ(platform::NotificationCenter::defaultCenter().observerCount(), observersBefore);
    audio = SimpleAudioEngine::sharedEngine();
    manager = ZAAudioManager::sharedManager();
    // The new manager reacting to the interruption shows that it registered its own session
    // listener.
    platform::audioSession::raiseInterruption(platform::kAudioSessionBeginInterruption);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    platform::audioSession::raiseInterruption(platform::kAudioSessionEndInterruption);
    EXPECT_EQ(alcGetCurrentContext(), engine()->openALContext());
    // Source 0 again, because the new engine starts its sources over.
    EXPECT_EQ(audio->playEffect("short.wav"), engine()->sourceIdAtIndex(0));
}

using FacadeDeathTest = FacadeTest;

TEST_F(FacadeDeathTest, AProgramEndingWithEffectAndMusicPlayingClosesTheDevice)
{
    // The threadsafe style re-runs the test binary for the child instead of forking a process
    // whose mixer threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // OpenAL's mixer runs threads
    // The child exits with 1 if the music was not playing, so passing means the device was closed
    // with the stream still running.
    EXPECT_EXIT(
        {
            audio->playEffect("long.wav");
            audio->playBackgroundMusic("Zapnik.mp3");
            // The music's streaming thread is running when the program ends, as returning
            // from main ends it.
            std::exit(audio->isBackgroundMusicPlaying() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), leavesNoAudioDeviceOpen());
}

TEST(ZAAudioManagerStandalone, AsynchronousCreationEndsInitialised)
{
    // The state never goes back to uninitialised, so this needs a process of its own (as ctest runs it).
    if (ZAAudioManager::sharedManagerState() != kZAManagerUninitialised) GTEST_SKIP() << "manager made earlier in this process";
    // The state leaves uninitialised at once; the loop waits up to 200 × 10 ms = 2 s for
    // initialisation to finish.
    ZAAudioManager::initAsynchronously(kZAModeEffectsOnly);
    EXPECT_NE(ZAAudioManager::sharedManagerState(), kZAManagerUninitialised);
    for (int i = 0; i < 200 && ZAAudioManager::sharedManagerState() != kZAManagerInitialised; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ZAAudioManager::sharedManagerState(), kZAManagerInitialised);
    EXPECT_EQ(ZAAudioManager::sharedManager()->mode(), kZAModeEffectsOnly);
    ZAAudioManager::end();
    // Restores kZAModeMusicIfNoOtherAudio, the mode the default-mode test expects of a manager
    // made later in this process.
    ZAAudioManager::configure(kZAModeMusicIfNoOtherAudio);
}

TEST(ZAAudioManagerDeathTest, SecondInstanceIsAnAssertion)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // OpenAL's mixer runs threads
    ZAAudioManager::sharedManager();
    // With the shared manager alive, a direct new must assert with the singleton message.
    EXPECT_DEATH(new ZAAudioManager(), "Attempted to allocate a second instance of a singleton.");
    SimpleAudioEngine::sharedEngine();
    EXPECT_DEATH(new SimpleAudioEngine(), "Attempted to allocate a second instance of a singleton.");
    SimpleAudioEngine::end();
}

// The last valid channel answers a source; -1 and kZAAudioSourceChannelTotal, one past each end,
// assert on load.
TEST(ZAAudioManagerDeathTest, ThereAreTwoLongAudioChannels)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ZAAudioManager* manager = ZAAudioManager::sharedManager();
    EXPECT_NE(manager->audioSourceForChannel(kZAAudioSourceChannelTotal - 1), nullptr);
    for (int channel : {-1, kZAAudioSourceChannelTotal})
        EXPECT_DEATH(manager->audioSourceLoad("music.mp3", channel), "ZAAudioManager: no such long-audio channel");
    ZAAudioManager::end();
}

}  // namespace
