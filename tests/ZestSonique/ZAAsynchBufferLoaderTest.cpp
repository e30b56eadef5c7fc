#include <AL/al.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "SoundTestSupport.h"
#include "ZAAsynchBufferLoader.h"
#include "ZABufferLoadRequest.h"
#include "ZASoundEngine.h"
#include "platform/RunLoop.h"

namespace {

constexpr int kFirstListedId = 100;  // past the 64 slots: the first buffer to land grows the table

class ZAAsynchBufferLoaderTest : public SoundEngineTest {
protected:
    void SetUp() override
    {
        platform::RunLoop::main().reset();
        SoundEngineTest::SetUp();
    }

    // Writes `count` mono 16-bit files of different lengths; answers their sizes in bytes.
    std::vector<int> writeSounds(int count)
    {
        std::vector<int> sizes;
        for (int i = 0; i < count; ++i) {
            const int frames = 22050 + 4410 * i;
            testsupport::writeFile(scratch.file(fileName(i)),
                                   testsupport::wavBytes(1, 16, 22050, testsupport::squareWave16(1, frames, 6000)));
            sizes.push_back(frames * 2);
        }
        return sizes;
    }
    static std::string fileName(int i) { return "load" + std::to_string(i) + ".wav"; }

    std::vector<Ref<ZABufferLoadRequest>> requestsFor(const std::vector<std::string>& names)
    {
        std::vector<Ref<ZABufferLoadRequest>> requests;
        for (size_t i = 0; i < names.size(); ++i)
            requests.push_back(
                ztMake<ZABufferLoadRequest>(&ZABufferLoadRequest::init, kFirstListedId + static_cast<int>(i), names[i]));
        return requests;
    }

    int landedPrefix(int count) const
    {
        int landed = 0;
        while (landed < count && engine->bufferStateForTesting(kFirstListedId + landed) != kZABufferEmpty &&
               kFirstListedId + landed < engine->bufferTotalForTesting())
            ++landed;
        return landed;
    }

    // Runs the main loop's passes until the progress reads 1, calling `eachPass` before every
    // pass and checking after it that the progress tells how many of the `count` listed
    // buffers have landed, in list order. Answers the distinct progress values seen.
    std::vector<float> runUntilLoaded(int count, const std::function<void()>& eachPass)
    {
        std::vector<float> seen{engine->asynchLoadProgress()};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (engine->asynchLoadProgress() < 1.0f) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the load did not end; progress " << engine->asynchLoadProgress();
                break;
            }
            eachPass();
            platform::RunLoop::main().runPosted();
            const float progress = engine->asynchLoadProgress();
            if (count > 0) {
                const int landed = landedPrefix(count);
                EXPECT_FLOAT_EQ(progress, static_cast<float>(landed) / static_cast<float>(count));
                for (int i = landed; i < count; ++i)
                    EXPECT_NE(engine->bufferStateForTesting(kFirstListedId + i), kZABufferLoaded) << "out of order: " << i;
            }
            if (progress != seen.back()) seen.push_back(progress);
            std::this_thread::yield();
        }
        return seen;
    }
};

TEST_F(ZAAsynchBufferLoaderTest, TenFilesLandWhileTheMainThreadPlaysAndProgressRunsToTheEnd)
{
    const std::vector<int> sizes = writeSounds(10);
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) names.push_back(fileName(i));
    const uint32_t heldBefore = engine->retainCount();
    engine->setAsynchLoadProgress(0.7f);

    engine->loadBuffersAsynchronously(requestsFor(names));
    EXPECT_EQ(engine->asynchLoadProgress(), 0.0f);
    EXPECT_EQ(engine->retainCount(), heldBefore + 1);  // the loader keeps the engine while it works

    int playedListed = 0;
    const std::vector<float> seen = runUntilLoaded(10, [&] {
        EXPECT_NE(engine->playSound(0, 0, 1, 0, 0.2f, false), kZAMuteSourceId);
        EXPECT_NE(engine->playSound(1, 0, 1.5f, -0.5f, 0.2f, false), kZAMuteSourceId);
        // A listed sound plays once it has landed and is refused before.
        for (int i = 0; i < 10; ++i) {
            const bool landed = engine->bufferStateForTesting(kFirstListedId + i) == kZABufferLoaded &&
                                kFirstListedId + i < engine->bufferTotalForTesting();
            const ALuint source = engine->playSound(kFirstListedId + i, 0, 1, 0, 0.1f, false);
            EXPECT_EQ(source == kZAMuteSourceId, !landed) << i;
            playedListed += landed;
        }
    });

    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(engine->retainCount(), heldBefore);  // the loader is gone
    EXPECT_EQ(engine->bufferTotalForTesting(), 112);
    // Each slot holds its own file.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(engine->bufferStateForTesting(kFirstListedId + i), kZABufferLoaded) << i;
        const ALuint source = engine->playSound(kFirstListedId + i, 0, 1, 0, 0.1f, false);
        ASSERT_NE(source, kZANoSourceId);
        ALint buffer = 0, size = 0;
        alGetSourcei(source, AL_BUFFER, &buffer);
        alGetBufferi(static_cast<ALuint>(buffer), AL_SIZE, &size);
        EXPECT_EQ(size, sizes[i]) << i;
    }
    RecordProperty("listedPlaysDuringLoad", playedListed);
    RecordProperty("progressValuesSeen", static_cast<int>(seen.size()));
}

TEST_F(ZAAsynchBufferLoaderTest, FourFilesReportQuartersInListOrder)
{
    writeSounds(4);
    engine->loadBuffersAsynchronously(requestsFor({fileName(0), fileName(1), fileName(2), fileName(3)}));
    const std::vector<float> seen = runUntilLoaded(4, [] {});
    for (float progress : seen)
        EXPECT_TRUE(progress == 0.0f || progress == 0.25f || progress == 0.5f || progress == 0.75f || progress == 1.0f)
            << progress;
    EXPECT_EQ(seen.front(), 0.0f);
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(ZAAsynchBufferLoaderTest, AnEmptyListSetsZeroThenOne)
{
    const uint32_t heldBefore = engine->retainCount();
    engine->setAsynchLoadProgress(0.4f);
    engine->loadBuffersAsynchronously({});
    EXPECT_EQ(engine->asynchLoadProgress(), 0.0f);
    const std::vector<float> seen = runUntilLoaded(0, [] {});
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(engine->retainCount(), heldBefore);
}

TEST_F(ZAAsynchBufferLoaderTest, ALoaderStartedByItsOwnerAlsoSetsZeroFirst)
{
    writeSounds(1);
    engine->setAsynchLoadProgress(0.6f);
    Ref<ZAAsynchBufferLoader> loader =
        ztMake<ZAAsynchBufferLoader>(&ZAAsynchBufferLoader::init, requestsFor({fileName(0)}), engine.get());
    ASSERT_TRUE(loader);
    loader->start();
    EXPECT_EQ(engine->asynchLoadProgress(), 0.0f);
    EXPECT_EQ(runUntilLoaded(1, [] {}), (std::vector<float>{0.0f, 1.0f}));
    EXPECT_TRUE(loader->isFinished());
}

TEST_F(ZAAsynchBufferLoaderTest, FilesThatCannotBeReadFailTheirSlotsAndTheLoadStillEnds)
{
    writeSounds(2);
    testsupport::writeFile(scratch.file("broken.wav"), {'R', 'I', 'F', 'F', 1, 2, 3});
    engine->loadBuffersAsynchronously(requestsFor({fileName(0), "missing.wav", "broken.wav", "../escape.wav", fileName(1)}));
    runUntilLoaded(5, [] {});
    EXPECT_EQ(engine->asynchLoadProgress(), 1.0f);
    EXPECT_EQ(engine->bufferStateForTesting(kFirstListedId), kZABufferLoaded);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(engine->bufferStateForTesting(kFirstListedId + i), kZABufferFailed) << i;
    EXPECT_EQ(engine->bufferStateForTesting(kFirstListedId + 4), kZABufferLoaded);
    EXPECT_EQ(engine->playSound(kFirstListedId + 1, 0, 1, 0, 1, false), kZAMuteSourceId);
}

// An engine that tells when it goes.
class ObservedEngine : public ZASoundEngine {
public:
    ~ObservedEngine() override { *gone = true; }
    bool* gone = nullptr;
};

TEST_F(ZAAsynchBufferLoaderTest, AnEngineLetGoMidLoadGoesOnceTheLastBufferHasLanded)
{
    writeSounds(3);
    bool gone = false;
    Ref<ObservedEngine> other =
        ztMake<ObservedEngine>(static_cast<bool (ZASoundEngine::*)()>(&ZASoundEngine::init));
    ASSERT_TRUE(other && other->functioning());
    other->gone = &gone;
    other->loadBuffersAsynchronously(requestsFor({fileName(0), fileName(1), fileName(2)}));
    const ObservedEngine* const loading = other.get();
    other = nullptr;  // its owner lets go mid-load and starts the next engine
    Ref<ZASoundEngine> next = ztMake<ZASoundEngine>(static_cast<bool (ZASoundEngine::*)()>(&ZASoundEngine::init));
    ASSERT_TRUE(next && next->loadBuffer(0, "short.wav"));
    EXPECT_FALSE(gone);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!gone && std::chrono::steady_clock::now() < deadline) {
        EXPECT_LT(loading->asynchLoadProgress(), 1.0f);  // alive until the load has ended
        platform::RunLoop::main().runPosted();
        std::this_thread::yield();
    }
    EXPECT_TRUE(gone);
    // Its late tear-down leaves the next engine working.
    EXPECT_NE(next->playSound(0, 0, 1, 0, 0.2f, false), kZANoSourceId);
}

// When armed, holds the ending process for a moment after the run loop has gone (this object
// is made before the loop, so it goes after it): a worker still posting then writes into freed
// memory, which a sanitized build reports.
struct ZAAsynchLoadExitPause {
    ~ZAAsynchLoadExitPause()
    {
        if (armed) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    bool armed = false;
};
ZAAsynchLoadExitPause zaAsynchLoadExitPause;

using ZAAsynchBufferLoaderDeathTest = ZAAsynchBufferLoaderTest;

TEST_F(ZAAsynchBufferLoaderDeathTest, TheProgramMayEndMidLoad)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // OpenAL's mixer runs threads
    // Enough files that the worker is still reading and handing over while the process ends;
    // a sanitized build reports any use of what the ending process has freed, and any leak.
    writeSounds(40);
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) names.push_back(fileName(i));
    const std::vector<Ref<ZABufferLoadRequest>> requests = requestsFor(names);
    EXPECT_EXIT(
        {
            zaAsynchLoadExitPause.armed = true;
            // A call still waiting in the loop, as at most ends: the loop's queue then holds
            // memory that its destruction frees.
            platform::RunLoop::postToMain([] {});
            engine->loadBuffersAsynchronously(requests);
            std::exit(0);
        },
        // The engine the load still holds goes with the device, before OpenAL's clean-up.
        ::testing::ExitedWithCode(0), leavesNoAudioDeviceOpen());
}

TEST_F(ZAAsynchBufferLoaderDeathTest, AnotherThreadReachingTheBufferTableIsCaught)
{
#ifdef ZT_THREAD_CHECKS
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // OpenAL's mixer runs threads
    writeSounds(1);
    const std::string message = "buffer table is for the main thread only";
    EXPECT_DEATH(std::thread([&] { engine->loadBuffer(kFirstListedId, fileName(0)); }).join(), message);
    EXPECT_DEATH(std::thread([&] { engine->unloadBuffer(0); }).join(), message);
    EXPECT_DEATH(std::thread([&] { engine->playSound(0, 0, 1, 0, 1, false); }).join(), message);
#else
    GTEST_SKIP() << "built without ZT_THREAD_CHECKS";
#endif
}

}  // namespace
