// A machine without sound: OpenAL is given a driver that does not exist before anything opens it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "SimpleAudioEngine.h"
#include "ZAAudioManager.h"
#include "ZASoundEngine.h"
#include "ZAUtilities.h"
#include "platform/ResourceBundle.h"
#include "ZTAutoreleasePool.h"
#include "support/SoundFiles.h"

namespace {

// The lambda runs during static initialisation, before any test touches OpenAL. setenv with
// overwrite 1 replaces any value already set and returns 0 on success.
const bool noDriver = [] { return setenv("ALSOFT_DRIVERS", "no-such-driver", 1) == 0; }();

TEST(NoAudioDevice, EverythingCarriesOnSilently)
{
    // This fails the test visibly if the driver override could not be set.
    ASSERT_TRUE(noDriver);
    ZTAutoreleasePool pool;
    testsupport::ScratchDir scratch;
    platform::ResourceBundle::mainBundle().setResourcePath(scratch.path());
    testsupport::writeFile(scratch.file("short.wav"),
                           testsupport::wavBytes(1, 16, 22050, testsupport::squareWave16(1, 1000, 5000)));
    // The music file is copied from the test data into the scratch folder under the name the game
    // plays.
    std::filesystem::copy_file(std::string(ZA_TEST_DATA_DIR) + "/tone.mp3", scratch.file("Zapnik.mp3"));

    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    ZASoundEngine* engine = ZAAudioManager::sharedManager()->soundEngine();
    // With no usable driver, the engine reports that it is not functioning.
    EXPECT_FALSE(engine->functioning());
    EXPECT_FALSE(engine->loadBuffer(0, "short.wav"));
    // Without a device, a play returns kZAMuteSourceId instead of a real source id.
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kZAMuteSourceId);
    // No source can be handed out, so the caller gets null.
    EXPECT_EQ(engine->soundSourceForSound(0, 0), nullptr);
    engine->stopAllSounds();
    engine->stopSourceGroup(0);
    // No device, no groups: the game's group set-up does nothing.
    engine->setSourceGroupNonInterruptible(0, true);
    engine->setSourceGroupEnabled(0, true);
    // Enabling a group that does not exist leaves it reading as disabled.
    EXPECT_FALSE(engine->sourceGroupEnabled(0));

    audio->setEffectsVolume(2.5f);
    audio->preloadEffect("short.wav");
    // The effect still returns the mute id even though it was preloaded.
    EXPECT_EQ(audio->playEffect("short.wav"), kZAMuteSourceId);
    EXPECT_EQ(audio->playEffect("short.wav", 3.0f, 0, 1), kZAMuteSourceId);
    audio->playBackgroundMusic("Zapnik.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->stopBackgroundMusic();
    audio->setMute(true);
    audio->setMute(false);
    // This shuts down the shared engine that the calls above used.
    SimpleAudioEngine::end();
}

}  // namespace
