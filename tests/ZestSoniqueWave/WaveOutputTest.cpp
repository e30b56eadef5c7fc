// What a listener hears: OpenAL Soft's wave writer records the mix to a file, which the test reads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "SimpleAudioEngine.h"
#include "ZAAudioManager.h"
#include "ZAUtilities.h"
#include "platform/ResourceBundle.h"
#include "ZTAutoreleasePool.h"
#include "support/SoundFiles.h"

namespace {

std::string scratchPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / ("zapnik-wave-" + std::to_string(getpid()) + "-" + name)).string();
}

// Before any OpenAL call: output goes to a 16-bit stereo wave file, undithered.
const std::string outputFile = [] {
    const std::string conf = scratchPath("alsoft.conf");
    const std::string wav = scratchPath("out.wav");
    testsupport::writeFile(conf, [&] {
        const std::string text = "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=44100\n"
                                 "dither=false\n[wave]\nfile=" + wav + "\n";
        return std::vector<uint8_t>(text.begin(), text.end());
    }());
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return wav;
}();

struct Frame {
    int left, right;
};

// The 16-bit stereo frames of the data chunk.
std::vector<Frame> readWave(const std::string& path)
{
    const std::vector<uint8_t> bytes = testsupport::readFile(path);
    std::vector<Frame> frames;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size;
        std::memcpy(&size, &bytes[at + 4], 4);
        if (std::memcmp(&bytes[at], "data", 4) == 0) {
            for (size_t i = at + 8; i + 4 <= bytes.size(); i += 4) {
                int16_t l, r;
                std::memcpy(&l, &bytes[i], 2);
                std::memcpy(&r, &bytes[i + 2], 2);
                frames.push_back({l, r});
            }
            break;
        }
        at += 8 + size;
    }
    return frames;
}

// The peak of each channel within the bursts of sound, in order: bursts are split by 50 ms of silence.
struct Burst {
    int left = 0, right = 0;
};
std::vector<Burst> bursts(const std::vector<Frame>& frames)
{
    std::vector<Burst> out;
    int quiet = 1 << 30;
    for (const Frame& f : frames) {
        const bool loud = std::abs(f.left) > 20 || std::abs(f.right) > 20;
        if (!loud) {
            ++quiet;
            continue;
        }
        if (quiet > 2205) out.emplace_back();
        quiet = 0;
        out.back().left = std::max(out.back().left, std::abs(f.left));
        out.back().right = std::max(out.back().right, std::abs(f.right));
    }
    return out;
}

TEST(WaveOutput, EffectsFollowListenerGainAndPanWhileTheMusicKeepsItsOwnLevel)
{
    ZTAutoreleasePool pool;
    testsupport::ScratchDir scratch;
    platform::ResourceBundle::mainBundle().setResourcePath(scratch.path());
    std::filesystem::copy_file(std::string(ZA_TEST_DATA_DIR) + "/tone.mp3", scratch.file("Zapnik.mp3"));
    testsupport::writeFile(scratch.file("beep.wav"),
                           testsupport::wavBytes(1, 16, 44100, testsupport::squareWave16(1, 4410, 3000)));
    auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };

    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    ASSERT_TRUE(ZAAudioManager::sharedManager()->soundEngine()->functioning());
    audio->preloadEffect("beep.wav");
    pause();
    audio->playEffect("beep.wav");  // listener gain 1
    pause();
    audio->setEffectsVolume(2.5f);
    pause();
    audio->playEffect("beep.wav");  // listener gain 2.5
    pause();
    audio->setEffectsVolume(1.0f);
    pause();
    audio->playEffect("beep.wav", 1.0f, -1.0f, 1.0f);  // hard left
    pause();
    audio->playEffect("beep.wav", 1.0f, 0.0f, 3.0f);  // a gain above 1 is heard as asked
    pause();
    // The music has its own context: the effects volume does not reach it.
    auto music = [&] {
        audio->playBackgroundMusic("Zapnik.mp3");
        pause();
        audio->stopBackgroundMusic();
        pause();
    };
    music();
    audio->setEffectsVolume(2.5f);
    music();
    SimpleAudioEngine::end();  // closes the device, which completes the file

    const std::vector<Burst> heard = bursts(readWave(outputFile));
    std::filesystem::remove(outputFile);
    ASSERT_EQ(heard.size(), 6u);
    ASSERT_GT(heard[0].left, 500);
    EXPECT_EQ(heard[0].left, heard[0].right);
    EXPECT_NEAR(double(heard[1].left) / heard[0].left, 2.5, 0.02);
    EXPECT_NEAR(double(heard[1].right) / heard[0].right, 2.5, 0.02);
    EXPECT_GT(heard[2].left, 500);
    EXPECT_LE(heard[2].right, 2);
    EXPECT_NEAR(double(heard[3].left) / heard[0].left, 3.0, 0.02);
    EXPECT_GT(heard[4].left, 1000);
    EXPECT_NEAR(double(heard[5].left) / heard[4].left, 1.0, 0.05);
}

}  // namespace
