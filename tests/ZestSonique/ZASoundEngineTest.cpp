/*
 * Tests the sound engine that owns an OpenAL context, a table of sound buffers and a pool of
 * sources split into groups. Most tests use the SoundEngineTest fixture's engine, which starts
 * with sound 0 loaded and slot 2 empty. They drive it through playSound(sound, group, pitch, pan,
 * gain, loop) and read the resulting state straight from OpenAL with the two helpers. The tests
 * cover round-robin source use, non-interruptible, disabled and empty groups, held sources, the
 * failure answers for unknown groups and sounds, growth of the buffer table, reloading and mute.
 * Session interruptions need engines built inside the tests themselves.
 */
#include <AL/al.h>
#include <AL/alc.h>

#include <functional>
#include <string>

#include "SoundTestSupport.h"
#include "ZASoundEngine.h"
#include "ZASoundSource.h"
#include "platform/AudioSession.h"

namespace {

class ZASoundEngineTest : public SoundEngineTest {
protected:
    // Both helpers start at 0 and return it unchanged if OpenAL rejects the query.
    ALint sourceInt(ALuint source, ALenum param)
    {
        ALint value = 0;
        alGetSourcei(source, param, &value);
        return value;
    }
    float sourceFloat(ALuint source, ALenum param)
    {
        ALfloat value = 0;
        alGetSourcef(source, param, &value);
        return value;
    }
};

TEST_F(ZASoundEngineTest, StartsWithThirtyTwoSourcesInOneGroupSixtyFourSlotsAndNoDistanceModel)
{
    EXPECT_EQ(engine->sourceTotal(), 32);
    EXPECT_EQ(engine->sourceGroupTotal(), 1);
    EXPECT_EQ(engine->sourceGroupForTesting(0).totalSources, 32);
    EXPECT_EQ(engine->bufferTotalForTesting(), 64);
    EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), AL_NONE);
    EXPECT_TRUE(engine->enabled());
    EXPECT_FALSE(engine->mute());
    EXPECT_TRUE(engine->getGainWorks());
    EXPECT_FLOAT_EQ(engine->masterGain(), 1.0f);
    EXPECT_EQ(alcGetCurrentContext(), engine->openALContext());
    // Sound 0 is loaded by the fixture, while slot 2 is empty yet still counts toward the 64
    // slots.
    EXPECT_EQ(engine->bufferStateForTesting(0), kZABufferLoaded);
    EXPECT_EQ(engine->bufferStateForTesting(2), kZABufferEmpty);
}

TEST_F(ZASoundEngineTest, RoundRobinHandsOutTheSourcesInTableOrderThenRestartsTheFirst)
{
    // The first 32 plays take sources 0 to 31 in table order, each starting a new copy of sound 0.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), engine->sourceIdAtIndex(i)) << i;
    // The pause lets source 0 move forward so its sample offset can show the restart.
    sleepMs(100);
    const ALuint first = engine->sourceIdAtIndex(0);
    const ALint before = sourceInt(first, AL_SAMPLE_OFFSET);
    EXPECT_GT(before, 0);
    // The 33rd play wraps to source 0 although it is still playing, since the default group may
    // interrupt. Source 1 is left playing.
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), first);
    EXPECT_EQ(sourceInt(first, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_LT(sourceInt(first, AL_SAMPLE_OFFSET), before);  // started again from the top
    EXPECT_EQ(sourceInt(engine->sourceIdAtIndex(1), AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(ZASoundEngineTest, NonInterruptibleGroupRefusesWhenAllPlayAndPlaysAgainAfterwards)
{
    // Group 0 holds sources 0 to 3 and group 1 holds sources 4 to 31, and group 0 is then made
    // non-interruptible.
    engine->defineSourceGroups(std::vector<int>{4, 28});
    engine->setSourceGroupNonInterruptible(0, true);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(engine->playSound(1, 0, 1, 0, 1, false), engine->sourceIdAtIndex(i));
    // All four sources are busy and none may be cut short, so the play is refused with
    // kZANoSourceId.
    EXPECT_EQ(engine->playSound(1, 0, 1, 0, 1, false), kZANoSourceId);
    // Group 1 starts at source 4 and is unaffected.
    EXPECT_EQ(engine->playSound(1, 1, 1, 0, 1, false), engine->sourceIdAtIndex(4));
    sleepMs(250);  // the 50 ms effect has ended everywhere
    // With the sound finished, the next play takes source 0 again.
    EXPECT_EQ(engine->playSound(1, 0, 1, 0, 1, false), engine->sourceIdAtIndex(0));
}

TEST_F(ZASoundEngineTest, LockedSourcesAreNeverTakenByEitherKindOfGroup)
{
    // Group 0 gets only two sources, so holding a and b leaves it none.
    engine->defineSourceGroups(std::vector<int>{2, 30});
    {
        ZTAutoreleasePool inner;
        Ref<ZASoundSource> a(engine->soundSourceForSound(0, 0), kZTRetain);
        Ref<ZASoundSource> b(engine->soundSourceForSound(0, 0), kZTRetain);
        ASSERT_TRUE(a && b);
        // Held sources are taken neither by another request for a held source nor by a play,
        // whether the group may interrupt or not.
        EXPECT_EQ(engine->soundSourceForSound(0, 0), nullptr);
        EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kZANoSourceId);
        engine->setSourceGroupNonInterruptible(0, true);
        EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kZANoSourceId);
        // Restores the default so the final play tests only the release.
        engine->setSourceGroupNonInterruptible(0, false);
    }
    // Released: the sources are free again.
    EXPECT_NE(engine->playSound(0, 0, 1, 0, 1, false), kZANoSourceId);
}

TEST_F(ZASoundEngineTest, PlaySoundSetsBufferPitchLoopGainAndPan)
{
    const ALuint source = engine->playSound(0, 0, 1.1f, -1.0f, 0.4f, true);
    ASSERT_EQ(source, engine->sourceIdAtIndex(0));
    ALint buffer = sourceInt(source, AL_BUFFER);
    EXPECT_NE(buffer, 0);
    EXPECT_FLOAT_EQ(sourceFloat(source, AL_PITCH), 1.1f);
    EXPECT_EQ(sourceInt(source, AL_LOOPING), AL_TRUE);
    EXPECT_FLOAT_EQ(sourceFloat(source, AL_GAIN), 0.4f);
    // Pan is read back as the x of the source position. The coordinates start at 9 so a missing
    // write would show.
    ALfloat x = 9, y = 9, z = 9;
    alGetSource3f(source, AL_POSITION, &x, &y, &z);
    EXPECT_FLOAT_EQ(x, -1.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_FLOAT_EQ(z, 0.0f);
    EXPECT_EQ(sourceInt(source, AL_SOURCE_STATE), AL_PLAYING);
    engine->stopSound(source);
    EXPECT_EQ(sourceInt(source, AL_SOURCE_STATE), AL_STOPPED);
}

// A group number the engine does not have is bad input: every group operation refuses it with
// a log line and its failure answer, and touches no group.
TEST_F(ZASoundEngineTest, UnknownSourceGroupsAreRefusedWithALogLine)
{
    // Each operation gets an unknown group, and those with a return value also check their failure
    // answer.
    const std::function<void(int)> operations[] = {
        [this](int g) { EXPECT_EQ(engine->playSound(0, g, 1, 0, 1, false), kZANoSourceId); },
        [this](int g) { EXPECT_EQ(engine->soundSourceForSound(0, g), nullptr); },
        [this](int g) { engine->stopSourceGroup(g); },
        [this](int g) { engine->setSourceGroupNonInterruptible(g, true); },
        [this](int g) { engine->setSourceGroupEnabled(g, true); },
        [this](int g) { EXPECT_FALSE(engine->sourceGroupEnabled(g)); },
    };
    // 1 is one past the last group, since the fixture's engine has only group 0.
    for (int group : {1, -1, 1000}) {
        for (const auto& operation : operations) {
            // stderr is captured around each call so the log line, which names the group and the
            // group count, can be matched.
            testing::internal::CaptureStderr();
            operation(group);
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find(ztFormat("no source group %d (there are 1); ignored", group)), std::string::npos) << log;
        }
    }
    // Group 0 must come through unchanged: still interruptible, its flag off, and still able to
    // play.
    EXPECT_FALSE(engine->sourceGroupForTesting(0).nonInterruptible);
    EXPECT_FALSE(engine->sourceGroupEnabled(0));
    EXPECT_NE(engine->playSound(0, 0, 1, 0, 1, false), kZAMuteSourceId);
}

TEST_F(ZASoundEngineTest, SoundOffOrNotLoadedAnswersTheMuteSentinel)
{
    EXPECT_EQ(engine->playSound(5, 0, 1, 0, 1, false), kZAMuteSourceId);  // never loaded
    // A failed load marks slot 6 as failed, and playing it answers the mute sentinel just like an
    // empty slot.
    EXPECT_FALSE(engine->loadBuffer(6, "missing.wav"));
    EXPECT_EQ(engine->bufferStateForTesting(6), kZABufferFailed);
    EXPECT_EQ(engine->playSound(6, 0, 1, 0, 1, false), kZAMuteSourceId);

    engine->setSourceGroupEnabled(0, true);  // true switches the group off
    EXPECT_TRUE(engine->sourceGroupEnabled(0));
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kZAMuteSourceId);
    engine->setSourceGroupEnabled(0, false);
    EXPECT_NE(engine->playSound(0, 0, 1, 0, 1, false), kZAMuteSourceId);

    const ALuint playing = engine->sourceIdAtIndex(0);
    // Disabling stops what is playing, and plays answer the mute sentinel until the engine is
    // enabled again.
    engine->setEnabled(false);
    EXPECT_EQ(sourceInt(playing, AL_SOURCE_STATE), AL_STOPPED);
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kZAMuteSourceId);
    engine->setEnabled(true);
    EXPECT_NE(engine->playSound(0, 0, 1, 0, 1, false), kZAMuteSourceId);
}

TEST_F(ZASoundEngineTest, AGroupOfNoSourcesRefusesToPlay)
{
    // A group of zero sources refuses both playing and holding. Group 1 then starts at source 0,
    // because group 0 takes none.
    engine->defineSourceGroups(std::vector<int>{0, 32});
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kZANoSourceId);
    EXPECT_EQ(engine->soundSourceForSound(0, 0), nullptr);
    EXPECT_EQ(engine->playSound(0, 1, 1, 0, 1, false), engine->sourceIdAtIndex(0));
}

TEST_F(ZASoundEngineTest, TableGrowsInStepsOfSixteen)
{
    struct Case {
        int soundId;
        int total;
    };
    const std::vector<int16_t> pcm(100, 0);
    // Past the starting 64 slots the table rounds up in steps of 16: id 63 fits, 64 needs 80, 80
    // needs 96, and 100 needs 112.
    for (Case c : {Case{63, 64}, Case{64, 80}, Case{80, 96}, Case{100, 112}}) {
        // A fresh engine per case makes each one grow from 64. Because building an engine leaves
        // its context current, the fixture's context is made current again at the end.
        auto fresh = ztMake<ZASoundEngine>(static_cast<bool (ZASoundEngine::*)()>(&ZASoundEngine::init));
        // 200 bytes is 100 mono 16-bit samples.
        EXPECT_TRUE(fresh->loadBufferFromData(c.soundId, (void*)pcm.data(), AL_FORMAT_MONO16, 200, 22050));
        EXPECT_EQ(fresh->bufferTotalForTesting(), c.total) << c.soundId;
        EXPECT_EQ(fresh->bufferStateForTesting(c.soundId), kZABufferLoaded);
        // The last slot of the grown table is loaded only when it is the id itself, as with 63 in
        // the 64-slot table. Otherwise it is empty.
        EXPECT_EQ(fresh->bufferStateForTesting(c.total - 1), c.soundId == c.total - 1 ? kZABufferLoaded : kZABufferEmpty);
    }
    alcMakeContextCurrent(engine->openALContext());
}

TEST_F(ZASoundEngineTest, BadIdentifiersAndDataFailWithoutChangingAnything)
{
    const std::vector<int16_t> pcm(100, 0);
    // A negative id is refused, and unloading an id outside the table neither succeeds nor grows
    // it.
    EXPECT_FALSE(engine->loadBufferFromData(-1, (void*)pcm.data(), AL_FORMAT_MONO16, 200, 22050));
    EXPECT_FALSE(engine->unloadBuffer(64));
    EXPECT_FALSE(engine->unloadBuffer(-1));
    EXPECT_EQ(engine->bufferTotalForTesting(), 64);
    // Half a stereo frame is refused by OpenAL: the slot fails, nothing crashes.
    EXPECT_FALSE(engine->loadBufferFromData(3, (void*)pcm.data(), AL_FORMAT_STEREO16, 6, 22050));
    // 6 bytes is one and a half four-byte stereo frames. The slot is marked failed and the OpenAL
    // error code is kept.
    EXPECT_EQ(engine->bufferStateForTesting(3), kZABufferFailed);
    EXPECT_NE(engine->lastErrorCode(), 0);
}

TEST_F(ZASoundEngineTest, LoadingAnIdentifierAgainStopsItsSourcesAndReplacesTheData)
{
    const ALuint source = engine->playSound(0, 0, 1, 0, 1, false);
    ASSERT_EQ(sourceInt(source, AL_SOURCE_STATE), AL_PLAYING);
    ASSERT_TRUE(engine->loadBuffer(0, "short.wav"));
    // Reloading id 0 stops the source playing it and detaches the buffer, so AL_BUFFER reads 0.
    EXPECT_EQ(sourceInt(source, AL_SOURCE_STATE), AL_STOPPED);
    EXPECT_EQ(sourceInt(source, AL_BUFFER), 0);
    EXPECT_EQ(engine->bufferStateForTesting(0), kZABufferLoaded);
    ASSERT_TRUE(engine->unloadBuffer(0));
    EXPECT_EQ(engine->bufferStateForTesting(0), kZABufferEmpty);
    // After unloading, the slot is empty and plays answer the mute sentinel.
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kZAMuteSourceId);
}

TEST_F(ZASoundEngineTest, MuteKeepsTheMasterGainForUnmute)
{
    engine->setMasterGain(2.5f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 2.5f);
    engine->setMute(true);
    ALfloat listener = -1;
    alGetListenerf(AL_GAIN, &listener);
    // Mute sets the listener gain to 0 but keeps the master gain value for unmute.
    EXPECT_FLOAT_EQ(listener, 0.0f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 2.5f);
    engine->setMute(false);
    EXPECT_FLOAT_EQ(engine->masterGain(), 2.5f);

    engine->setMute(true);
    engine->setMasterGain(0.5f);
    alGetListenerf(AL_GAIN, &listener);
    EXPECT_FLOAT_EQ(listener, 0.0f);
    engine->setMute(false);
    alGetListenerf(AL_GAIN, &listener);
    // A gain set while muted is held back from the listener and applied on unmute.
    EXPECT_FLOAT_EQ(listener, 0.5f);
}

TEST_F(ZASoundEngineTest, SourcesAllowGainsAboveOne)
{
    const ALuint source = engine->playSound(0, 0, 1, 0, 3.0f, false);
    EXPECT_FLOAT_EQ(sourceFloat(source, AL_GAIN), 3.0f);
    // AL_MAX_GAIN must be at least the requested gain so a gain of 3 is not capped.
    EXPECT_GE(sourceFloat(source, AL_MAX_GAIN), 3.0f);
}

// Uses SoundTest rather than the engine fixture, so each test builds its own engine with the
// session category it needs.
class ZASoundEngineSessionTest : public SoundTest {};

TEST_F(ZASoundEngineSessionTest, InterruptionDropsTheContextAndTheEndRestoresIt)
{
    // The cast picks the init overload that takes an audio session category.
    auto engine = ztMake<ZASoundEngine>(static_cast<bool (ZASoundEngine::*)(uint32_t)>(&ZASoundEngine::init),
                                        platform::kAudioSessionCategory_AmbientSound);
    ASSERT_TRUE(engine->loadBuffer(0, "long.wav"));
    EXPECT_EQ(platform::audioSession::category(), platform::kAudioSessionCategory_AmbientSound);
    platform::audioSession::raiseInterruption(platform::kAudioSessionBeginInterruption);
    // A beginning interruption clears the current context and deactivates the session.
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_FALSE(platform::audioSession::isActive());
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), kZANoSourceId);  // no context: OpenAL refuses
    platform::audioSession::raiseInterruption(platform::kAudioSessionEndInterruption);
    EXPECT_EQ(alcGetCurrentContext(), engine->openALContext());
    EXPECT_TRUE(platform::audioSession::isActive());
    // Once the interruption ends, the context is current again. The expected source is 1, not 0,
    // so the refused play still moved the round robin on.
    EXPECT_EQ(engine->playSound(0, 0, 1, 0, 1, false), engine->sourceIdAtIndex(1));
}

TEST_F(ZASoundEngineSessionTest, TearDownDuringAnInterruptionClosesTheEnginesOwnDevice)
{
    {
        auto engine = ztMake<ZASoundEngine>(static_cast<bool (ZASoundEngine::*)(uint32_t)>(&ZASoundEngine::init),
                                            platform::kAudioSessionCategory_AmbientSound);
        // The engine is destroyed while the interruption is still going.
        platform::audioSession::raiseInterruption(platform::kAudioSessionBeginInterruption);
    }
    // The listener went with the engine; a new engine works as the first did.
    platform::audioSession::raiseInterruption(platform::kAudioSessionEndInterruption);
    // The default init must find a working device after the previous engine closed its own.
    auto again = ztMake<ZASoundEngine>(static_cast<bool (ZASoundEngine::*)()>(&ZASoundEngine::init));
    EXPECT_TRUE(again->functioning());
    EXPECT_TRUE(again->loadBuffer(0, "short.wav"));
    EXPECT_EQ(again->playSound(0, 0, 1, 0, 1, false), again->sourceIdAtIndex(0));
}

}  // namespace
