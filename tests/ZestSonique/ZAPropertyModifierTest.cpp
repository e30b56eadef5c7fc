/*
 * Tests the interpolation curves and the property modifiers built on them.
 * ZAFloatInterpolatorCurveTest runs once per CurvePoint row, each giving a curve type, start and
 * end values, a time t and the value expected there. ZAPropertyModifierTest takes a sound source
 * from the engine in SetUp and builds modifiers through make. It calls modify(t) and reads the
 * property back from OpenAL or from the target's getters. The tests cover each modifier kind,
 * changes of start, end and curve after construction, the stop-at-end option, refusal of targets
 * of the wrong kind, and the retain a modifier holds on its target.
 */
#include <AL/al.h>

#include <cmath>
#include <functional>
#include <string>

#include "SoundTestSupport.h"
#include "ZAFloatInterpolator.h"
#include "ZALongAudioSource.h"
#include "ZAPropertyModifier.h"
#include "ZASoundEngine.h"
#include "ZASoundSource.h"

namespace {

// One row of the curve table: t is the fraction of the move, and expected is the value the curve
// must give there, within 1e-6.
struct CurvePoint {
    int type;
    float start;
    float end;
    float t;
    float expected;
};

class ZAFloatInterpolatorCurveTest : public ::testing::TestWithParam<CurvePoint> {};

TEST_P(ZAFloatInterpolatorCurveTest, GivesTheCurvesValueAtT)
{
    const CurvePoint& point = GetParam();
    Ref<ZAFloatInterpolator> interpolator =
        ztMake<ZAFloatInterpolator>(&ZAFloatInterpolator::init, point.type, point.start, point.end);
    EXPECT_NEAR(interpolator->interpolate(point.t), point.expected, 1e-6f);
    EXPECT_EQ(interpolator->lastValue(), 0.0f);  // the curves never write it
}

// Linear is start + (end - start) * t, for example 2 + 2 * 0.25 = 2.5. The S-curve rows fit 3t² -
// 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, and from 1 down to 0 it gives 1 - 0.15625 =
// 0.84375. The falling exponential halves every 0.1 of t. The rising rows fit 2^(10(t-1)) - 0.001,
// giving 0.5 - 0.001 = 0.499 at 0.9 and 0.0009765625 - 0.001 = -0.0000234375 just after 0, while t
// = 0 itself gives exactly the start.
INSTANTIATE_TEST_SUITE_P(
    Curves, ZAFloatInterpolatorCurveTest,
    ::testing::Values(CurvePoint{kZAInterpolationLinear, 0, 1, 0.0f, 0.0f}, CurvePoint{kZAInterpolationLinear, 0, 1, 0.5f, 0.5f},
                      CurvePoint{kZAInterpolationLinear, 1, 0, 0.5f, 0.5f}, CurvePoint{kZAInterpolationLinear, 2, 4, 0.25f, 2.5f},
                      CurvePoint{kZAInterpolationSCurve, 0, 1, 0.5f, 0.5f}, CurvePoint{kZAInterpolationSCurve, 0, 1, 0.25f, 0.15625f},
                      CurvePoint{kZAInterpolationSCurve, 0, 1, 0.75f, 0.84375f}, CurvePoint{kZAInterpolationSCurve, 1, 0, 0.25f, 0.84375f},
                      // Rising: slow start, a hair below the start just after 0.
                      CurvePoint{kZAInterpolationExponential, 0, 1, 0.0f, 0.0f},
                      CurvePoint{kZAInterpolationExponential, 0, 1, 1e-7f, -0.0000234375f},
                      CurvePoint{kZAInterpolationExponential, 0, 1, 0.9f, 0.499f},
                      // Falling: fast start.
                      CurvePoint{kZAInterpolationExponential, 1, 0, 0.0f, 1.0f}, CurvePoint{kZAInterpolationExponential, 1, 0, 0.1f, 0.5f},
                      CurvePoint{kZAInterpolationExponential, 1, 0, 0.2f, 0.25f},
                      // From 1 on (and for a t that is no number) every curve gives the end value.
                      CurvePoint{kZAInterpolationLinear, 0, 1, 1.0f, 1.0f}, CurvePoint{kZAInterpolationSCurve, 3, 7, 1.5f, 7.0f},
                      CurvePoint{kZAInterpolationExponential, 0, 1, 1.0f, 1.0f}, CurvePoint{kZAInterpolationExponential, 0, 1, NAN, 1.0f},
                      // An unknown curve gives 0 below 1.
                      CurvePoint{7, 2, 4, 0.5f, 0.0f}));

class ZAPropertyModifierTest : public SoundEngineTest {
protected:
    void SetUp() override
    {
        SoundEngineTest::SetUp();
        // Takes sound 0 in group 0 and retains it for the whole test. The assertion ends the test
        // early if the engine had no source to give.
        source = Ref(engine->soundSourceForSound(0, 0), kZTRetain);
        ASSERT_TRUE(source);
    }

    template <class Modifier>
    Ref<Modifier> make(ZTObject* target, int type, float startVal, float endVal)
    {
        // Every modifier kind goes through ZAPropertyModifier::init. A target of the wrong kind
        // makes ztMake give an empty Ref, as the refusal test checks.
        return ztMake<Modifier>(&ZAPropertyModifier::init, target, type, startVal, endVal);
    }

    float sourceGain()
    {
        // Starts at -1 so a failed OpenAL query shows up as a wrong gain rather than a plausible
        // one.
        ALfloat value = -1;
        alGetSourcef(source->sourceId(), AL_GAIN, &value);
        return value;
    }

    Ref<ZASoundSource> source;
};

TEST_F(ZAPropertyModifierTest, LinearFaderHalfwaySetsHalfTheGainOnTheSource)
{
    Ref<ZASoundSourceFader> fader = make<ZASoundSourceFader>(source, kZAInterpolationLinear, 0.0f, 1.0f);
    ASSERT_TRUE(fader);
    fader->modify(0.5f);
    EXPECT_FLOAT_EQ(sourceGain(), 0.5f);
    // A smaller t after a larger one still lands on the curve's value for that t, so modify sets
    // the value from t each time instead of stepping.
    fader->modify(0.25f);
    EXPECT_FLOAT_EQ(sourceGain(), 0.25f);
}

TEST_F(ZAPropertyModifierTest, FadeOutEndsExactlyAtTheEndValueAndStopsTheSourceOnlyWhenAsked)
{
    Ref<ZASoundSourceFader> fader = make<ZASoundSourceFader>(source, kZAInterpolationLinear, 1.0f, 0.0f);
    // The stop-at-end option starts off false.
    EXPECT_FALSE(fader->stopTargetWhenComplete());
    ASSERT_TRUE(source->play());
    fader->modify(0.5f);
    EXPECT_FLOAT_EQ(sourceGain(), 0.5f);
    fader->modify(1.0f);
    // Exact equality, not FLOAT_EQ: at t = 1 the end value must be hit exactly, and the source
    // keeps playing because the option is off.
    EXPECT_EQ(sourceGain(), 0.0f);
    EXPECT_TRUE(source->isPlaying());

    fader->setStopTargetWhenComplete(true);
    fader->modify(0.9f);
    EXPECT_TRUE(source->isPlaying());  // only the end stops it
    // A t past 1 counts as the end, so 1.2 both sets the gain to 0 and stops the source.
    fader->modify(1.2f);
    EXPECT_EQ(sourceGain(), 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(ZAPropertyModifierTest, StartEndAndCurveChangesReachTheCurve)
{
    Ref<ZASoundSourceFader> fader = make<ZASoundSourceFader>(source, kZAInterpolationLinear, 0.0f, 1.0f);
    fader->setEndValue(0.3f);
    EXPECT_FLOAT_EQ(fader->endValue(), 0.3f);
    fader->modify(0.5f);
    // 0 + 0.3 * 0.5 = 0.15. After the start moves to 0.1, the next value is 0.1 + 0.2 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(sourceGain(), 0.15f);
    fader->setStartValue(0.1f);
    EXPECT_FLOAT_EQ(fader->startValue(), 0.1f);
    fader->modify(0.5f);
    EXPECT_FLOAT_EQ(sourceGain(), 0.2f);
    fader->setInterpolationType(kZAInterpolationSCurve);
    EXPECT_EQ(fader->interpolationType(), kZAInterpolationSCurve);
    fader->modify(0.25f);
    // The S-curve at 0.25 covers 0.15625 of the 0.1 to 0.3 span.
    EXPECT_FLOAT_EQ(sourceGain(), 0.1f + 0.2f * 0.15625f);
    fader->modify(1.0f);
    EXPECT_FLOAT_EQ(sourceGain(), 0.3f);
}

// Each kind of modifier moves its own property: the value the target reports back at t = 0.5
// of a linear move from 0.2 to 0.8, and at the end.
TEST_F(ZAPropertyModifierTest, EachKindMovesItsOwnPropertyOfItsOwnTarget)
{
    // Target for the long audio fader, created with its argument-free init.
    Ref<ZALongAudioSource> music = ztMake<ZALongAudioSource>(&ZALongAudioSource::init);
    struct Case {
        std::string name;
        Ref<ZAPropertyModifier> modifier;
        // Reads the property through the target's own getter rather than through the modifier, so
        // a modifier that writes the wrong property fails.
        std::function<float()> readBack;
    };
    const Case cases[] = {
        {"fader", make<ZASoundSourceFader>(source, kZAInterpolationLinear, 0.2f, 0.8f), [&] { return source->gain(); }},
        {"panner", make<ZASoundSourcePanner>(source, kZAInterpolationLinear, 0.2f, 0.8f), [&] { return source->pan(); }},
        {"pitch bender", make<ZASoundSourcePitchBender>(source, kZAInterpolationLinear, 0.2f, 0.8f),
         [&] { return source->pitch(); }},
        {"engine fader", make<ZASoundEngineFader>(engine, kZAInterpolationLinear, 0.2f, 0.8f),
         [&] { return engine->masterGain(); }},
        {"long audio fader", make<ZALongAudioSourceFader>(music, kZAInterpolationLinear, 0.2f, 0.8f),
         [&] { return music->volume(); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.modifier) << c.name;
        c.modifier->modify(0.5f);
        EXPECT_FLOAT_EQ(c.readBack(), 0.5f) << c.name;
        // targetProperty reads the value back through the modifier and must agree with the
        // target's getter.
        EXPECT_FLOAT_EQ(c.modifier->targetProperty(), 0.5f) << c.name;
        c.modifier->modify(1.0f);
        EXPECT_FLOAT_EQ(c.readBack(), 0.8f) << c.name;
    }
}

TEST_F(ZAPropertyModifierTest, EngineFaderStopsEverySoundAtTheEndWhenAsked)
{
    // Arguments are sound, group, pitch, pan, gain and loop, so this plays sound 0 once at unit
    // pitch and gain.
    const ALuint playing = engine->playSound(0, 0, 1, 0, 1, false);
    ASSERT_NE(playing, kZANoSourceId);
    Ref<ZASoundEngineFader> fader = make<ZASoundEngineFader>(engine, kZAInterpolationExponential, 1.0f, 0.0f);
    fader->setStopTargetWhenComplete(true);
    fader->modify(0.1f);
    // The exponential curve falling from 1 to 0 is at 0.5 when t is 0.1, matching the curve table.
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.5f);
    ALint state = 0;
    alGetSourcei(playing, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PLAYING);
    fader->modify(1.0f);
    EXPECT_EQ(engine->masterGain(), 0.0f);
    alGetSourcei(playing, AL_SOURCE_STATE, &state);
    // With the option set, reaching the end stops the engine's playing sounds as well as zeroing
    // the gain.
    EXPECT_EQ(state, AL_STOPPED);
}

TEST_F(ZAPropertyModifierTest, RefusesATargetOfTheWrongKindAndKeepsTheOneItModifies)
{
    EXPECT_FALSE(make<ZASoundSourceFader>(engine, kZAInterpolationLinear, 0.0f, 1.0f));
    EXPECT_FALSE(make<ZASoundEngineFader>(source, kZAInterpolationLinear, 0.0f, 1.0f));
    // A source fader given the engine, an engine fader given a source, and a null target all give
    // an empty Ref.
    EXPECT_FALSE(make<ZALongAudioSourceFader>(nullptr, kZAInterpolationLinear, 0.0f, 1.0f));
    // The plain modifier takes any object and changes nothing.
    Ref<ZAPropertyModifier> plain = make<ZAPropertyModifier>(engine, kZAInterpolationLinear, 0.0f, 1.0f);
    ASSERT_TRUE(plain);
    plain->modify(0.5f);
    // The master gain stays at its starting 1, and targetProperty reports 0.
    EXPECT_FLOAT_EQ(engine->masterGain(), 1.0f);
    EXPECT_EQ(plain->targetProperty(), 0.0f);

    const uint32_t before = source->retainCount();
    Ref<ZASoundSourcePanner> panner = make<ZASoundSourcePanner>(source, kZAInterpolationLinear, 0.0f, 1.0f);
    // The modifier retains its target, so the count rises by one while the panner lives.
    EXPECT_EQ(source->retainCount(), before + 1);
    EXPECT_EQ(panner->target(), source.get());
}

}  // namespace
