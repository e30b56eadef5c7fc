/*
 * Tests the sound sources the engine hands out and the group that relays mute and enable switches.
 * A source starts with neutral settings, keeps what it is given, and keeps a gain set while muted
 * for when it is unmuted. Disabling a source stops it and blocks play. A retained source is left
 * out of the engine's round robin, and a source that outlives its engine ignores every call. The
 * group passes each real change once, skips repeats and duplicate members, gives a new member the
 * current state, and dies on members without the protocol.
 */
#include "SoundTestSupport.h"
#include "ZAAudioInterruptTargetGroup.h"
#include "ZASoundEngine.h"
#include "ZASoundSource.h"

namespace {

class ZASoundSourceTest : public SoundEngineTest {};

TEST_F(ZASoundSourceTest, StartsWithPlainSettingsAndKeepsWhatItIsGiven)
{
    // kZTRetain makes the Ref take its own reference, so the source stays alive for the whole test
    // whatever the engine does with it.
    Ref<ZASoundSource> source(engine->soundSourceForSound(0, 0), kZTRetain);
    ASSERT_TRUE(source);
    // Sound 0 on group 0 is given the engine's first source.
    EXPECT_EQ(source->sourceId(), engine->sourceIdAtIndex(0));
    EXPECT_EQ(source->soundId(), 0);
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
    EXPECT_FLOAT_EQ(source->pan(), 0.0f);
    EXPECT_FLOAT_EQ(source->gain(), 1.0f);
    EXPECT_FALSE(source->looping());
    source->setPitch(0.8f);
    source->setPan(0.5f);
    source->setGain(0.3f);
    source->setLooping(true);
    EXPECT_FLOAT_EQ(source->pitch(), 0.8f);
    EXPECT_FLOAT_EQ(source->pan(), 0.5f);
    EXPECT_FLOAT_EQ(source->gain(), 0.3f);
    EXPECT_TRUE(source->looping());
    EXPECT_TRUE(source->play());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->pause());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->rewind());
    source->setSoundId(1);
    EXPECT_EQ(source->soundId(), 1);
    EXPECT_EQ(source->lastError(), 0);
}

TEST_F(ZASoundSourceTest, MutedGainIsKeptForUnmute)
{
    Ref<ZASoundSource> source(engine->soundSourceForSound(0, 0), kZTRetain);
    source->setGain(0.6f);
    source->setMute(true);
    // The -1 start means a failed read cannot pass for the expected 0.
    ALfloat heard = -1;
    // This reads the gain OpenAL actually applies, which is separate from the gain the object
    // reports.
    alGetSourcef(source->sourceId(), AL_GAIN, &heard);
    EXPECT_FLOAT_EQ(heard, 0.0f);
    // While muted, a new gain only updates the stored value and OpenAL stays at 0.
    source->setGain(0.9f);
    alGetSourcef(source->sourceId(), AL_GAIN, &heard);
    EXPECT_FLOAT_EQ(heard, 0.0f);
    EXPECT_FLOAT_EQ(source->gain(), 0.9f);
    source->setMute(false);
    alGetSourcef(source->sourceId(), AL_GAIN, &heard);
    // Unmuting applies the latest stored gain, 0.9, not the 0.6 set before the mute.
    EXPECT_FLOAT_EQ(heard, 0.9f);
}

TEST_F(ZASoundSourceTest, DisabledSourceRefusesToPlayAndDisablingStopsIt)
{
    Ref<ZASoundSource> source(engine->soundSourceForSound(0, 0), kZTRetain);
    ASSERT_TRUE(source->play());
    // Disabling stops a playing source as well as blocking later plays.
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->play());
    EXPECT_FALSE(source->isPlaying());
    source->setEnabled(true);
    EXPECT_TRUE(source->play());
}

TEST_F(ZASoundSourceTest, HeldSourceIsSkippedByTheRoundRobinUntilReleased)
{
    ZASoundSource* raw;
    {
        // A local pool lets the test drain pending releases before the checks.
        ZTAutoreleasePool inner;
        raw = engine->soundSourceForSound(0, 0);
        Ref<ZASoundSource> held(raw, kZTRetain);
        // After the drain, the Ref is what keeps the source alive and marks it as held.
        inner.drain();
        // Forty plays of sound 1 must never be given the held source's id.
        for (int i = 0; i < 40; ++i) EXPECT_NE(engine->playSound(1, 0, 1, 0, 1, false), held->sourceId());
    }
    // Released: the round robin reaches source 0 again within one cycle.
    bool seen = false;
    for (int i = 0; i < 32; ++i) seen |= engine->playSound(1, 0, 1, 0, 1, false) == engine->sourceIdAtIndex(0);
    EXPECT_TRUE(seen);
}

TEST_F(ZASoundSourceTest, SourceThatOutlivesItsEngineDoesNothing)
{
    Ref<ZASoundSource> source(engine->soundSourceForSound(0, 0), kZTRetain);
    ASSERT_TRUE(source->attached());
    // Dropping the fixture's engine and draining the pool ends the engine while the source is
    // still alive.
    engine.reset();
    pool.drain();
    EXPECT_FALSE(source->attached());
    EXPECT_FALSE(source->play());
    EXPECT_FALSE(source->isPlaying());
    source->setGain(0.5f);
    source->setSoundId(1);
    source.reset();  // its release must not reach the freed engine
}

// A member that records the switches it receives.
struct Member : ZTObject, ZAAudioInterruptProtocol {
    bool mute() const override { return muted; }
    // The counters go up on every call, repeated values included, so the test can see whether the
    // group filters repeats.
    void setMute(bool m) override { muted = m, ++muteCalls; }
    bool enabled() const override { return on; }
    void setEnabled(bool e) override { on = e, ++enableCalls; }
    bool muted = false, on = true;
    int muteCalls = 0, enableCalls = 0;
};

TEST(ZAAudioInterruptTargetGroup, PassesEachChangeOnceAndGivesLateMembersTheCurrentState)
{
    auto group = ztMake<ZAAudioInterruptTargetGroup>(&ZAAudioInterruptTargetGroup::init);
    Ref<Member> a(new Member, kZTAdopt);
    group->addAudioInterruptTarget(a);
    EXPECT_EQ(a->muteCalls, 1);  // given the group's state on arrival
    group->setMute(true);
    // The repeat must not reach the member: muteCalls stays at 2, the arrival call plus one
    // change.
    group->setMute(true);
    EXPECT_TRUE(a->muted);
    EXPECT_EQ(a->muteCalls, 2);
    Ref<Member> b(new Member, kZTAdopt);
    group->addAudioInterruptTarget(b);
    EXPECT_TRUE(b->muted);
    group->setEnabled(false);
    EXPECT_FALSE(a->on);
    EXPECT_FALSE(b->on);
    // Adding a member that is already present must not give it a second entry, since one removal
    // leaves a count of 1.
    group->addAudioInterruptTarget(a);
    group->removeAudioInterruptTarget(a);
    EXPECT_EQ(group->count(), 1u);
    group->setMute(false);
    // A removed member keeps the last state it was given and hears no later changes.
    EXPECT_TRUE(a->muted);
    EXPECT_FALSE(b->muted);
}

TEST(ZAAudioInterruptTargetGroupDeathTest, RefusesMembersWithoutTheSwitches)
{
    // The threadsafe style runs the death statement in a freshly started copy of the test binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto group = ztMake<ZAAudioInterruptTargetGroup>(&ZAAudioInterruptTargetGroup::init);
    Ref<ZTObject> plain(new ZTObject, kZTAdopt);
    // A ZTObject that lacks the switch protocol is refused with an assertion message.
    EXPECT_DEATH(group->addAudioInterruptTarget(plain), "must adopt ZAAudioInterruptProtocol");
}

}  // namespace
