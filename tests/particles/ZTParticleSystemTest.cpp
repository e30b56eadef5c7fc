// The emitter core: emission, ageing and motion, the packed live set, life cycle, blending.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ZTAutoreleasePool.h"
#include "ZTException.h"
#include "ZTParticleSystem.h"
#include "ZTScheduler.h"
#include "platform/Random.h"

namespace {

// One record per updateQuadWithParticle call: the slot being drawn at that moment, the position
// handed over, and the particle's remaining life and size.
struct Drawn {
    int index;
    CGPoint position;
    float timeToLive;
    float size;
};

// Records what the core hands to a renderer.
class RecordingSystem : public ZTParticleSystem {
public:
    // particleIdx() is read during the call, so the recorded index is the slot the core is
    // drawing, which lets tests see where a particle sits in the packed array.
    void updateQuadWithParticle(sZTParticle* p, CGPoint position) override
    {
        drawn.push_back({particleIdx(), position, p->timeToLive, p->size});
    }
    // Counts steps that reach postStep; the tests expect one per update that runs, and none once
    // auto-removal has taken the system out of its parent.
    void postStep() override { ++postSteps; }

    std::vector<Drawn> drawn;
    int postSteps = 0;
};

class ZTParticleSystemTest : public ::testing::Test {
protected:
    // A fixed seed makes every random draw repeat from run to run, so spreads and variances give
    // the same particles each time.
    void SetUp() override { platform::cSrandom(7); }
    // Purging the shared scheduler keeps updates scheduled by one test from reaching the next.
    void TearDown() override { ZTScheduler::purgeSharedScheduler(); }

    // A system with no spread anywhere: every particle is the same.
    RecordingSystem* make(int capacity = 10)
    {
        // ztCreate returns nullptr when initWithTotalParticles refuses the capacity, as the
        // capacity test checks.
        RecordingSystem* s = ztCreate<RecordingSystem>(&RecordingSystem::initWithTotalParticles, capacity);
        // Forever, so elapsed time never stops emission; tests that need a stop set their own
        // duration.
        s->setDuration(kZTParticleDurationForever);
        s->setLife(1);
        s->setStartSize(4);
        // An end size of kZTParticleStartSizeEqualToEndSize keeps every particle at size 4 for its
        // whole life.
        s->setEndSize(kZTParticleStartSizeEqualToEndSize);
        return s;
    }

    // Declared in the fixture so it exists for the whole test, around every object the test makes.
    ZTAutoreleasePool pool;
};

// Rate 4 gives an interval of 0.25 s: a step that brings the counter to exactly one interval emits
// nothing, the next 0.25 s emits one, and 1 s more emits four, for five; life 10 keeps them all
// alive.
TEST_F(ZTParticleSystemTest, EmitsAtItsRateOnceTheCounterPassesOneInterval)
{
    RecordingSystem* s = make(10);
    s->setLife(10);
    s->setEmissionRate(4);
    s->update(0.25f);
    EXPECT_EQ(s->particleCount(), 0);
    s->update(0.25f);
    EXPECT_EQ(s->particleCount(), 1);
    s->update(1.0f);
    EXPECT_EQ(s->particleCount(), 5);
    EXPECT_TRUE(s->active());
}

// make leaves the emission rate unset, and the test expects that as rate zero: elapsed stays 0
// even past a 0.1 s duration, so the system never stops.
TEST_F(ZTParticleSystemTest, RateZeroEmitsNothingAndNeverEnds)
{
    RecordingSystem* s = make();
    s->setDuration(0.1f);
    s->update(1);
    s->update(1);
    EXPECT_EQ(s->particleCount(), 0);
    EXPECT_EQ(s->elapsed(), 0);
    EXPECT_TRUE(s->active());
}

// Rate 10 is one particle per 0.1 s; 0.25 s holds two intervals. The second step takes elapsed to
// 0.35, past 0.3, which stops emission and pins elapsed at exactly 0.3; the live ones (life 2)
// survive another 0.5 s and are gone after 2 s more.
TEST_F(ZTParticleSystemTest, StopsWhenElapsedPassesTheDurationAndLetsParticlesPlayOut)
{
    RecordingSystem* s = make();
    s->setLife(2);
    s->setEmissionRate(10);
    s->setDuration(0.3f);
    s->update(0.25f);
    EXPECT_TRUE(s->active());
    EXPECT_EQ(s->particleCount(), 2);
    s->update(0.1f);
    EXPECT_FALSE(s->active());
    EXPECT_EQ(s->elapsed(), 0.3f);
    const int live = s->particleCount();
    s->update(0.5f);
    EXPECT_EQ(s->particleCount(), live);
    s->update(2);
    EXPECT_EQ(s->particleCount(), 0);
}

TEST_F(ZTParticleSystemTest, AFullArrayKeepsCountingAndMakesUpWhenParticlesDie)
{
    RecordingSystem* s = make(3);
    s->setLife(1);
    s->setEmissionRate(10);
    // Three 0.1 s intervals fit in 0.35 s, filling the capacity of 3 exactly.
    s->update(0.35f);
    EXPECT_EQ(s->particleCount(), 3);
    EXPECT_TRUE(s->isFull());
    EXPECT_FALSE(s->addParticle());
    // The three die 0.7 s later; the missed emission refills the whole array in the next step.
    s->update(0.7f);
    EXPECT_EQ(s->particleCount(), 0);
    s->update(0.1f);
    EXPECT_EQ(s->particleCount(), 3);
}

// With life 0 the particle is removed in the step it is born, before it is drawn, yet that step
// still reaches postStep once.
TEST_F(ZTParticleSystemTest, AParticleWithoutLifeDiesInItsFirstStepUnseen)
{
    RecordingSystem* s = make();
    s->setLife(0);
    s->setEmissionRate(10);
    s->update(0.15f);
    EXPECT_EQ(s->particleCount(), 0);
    EXPECT_TRUE(s->drawn.empty());
    EXPECT_EQ(s->postSteps, 1);
}

// Every rate is a change over life; with life 0 the test expects all of them zero even though end
// size, spin and colour differ from their start values.
TEST_F(ZTParticleSystemTest, AParticleThatDiesAtBirthComputesNoRatesInEitherMode)
{
    for (ZTParticleEmitterMode mode : {kZTParticleModeGravity, kZTParticleModeRadius}) {
        RecordingSystem* s = make();
        s->setEmitterMode(mode);
        s->setLife(0);
        s->setEndSize(20);
        s->setEndSpin(90);
        s->setEndColor({1, 1, 1, 1});
        // A nonzero start radius makes a radius change possible, so the zero deltaRadius check
        // means something.
        if (mode == kZTParticleModeRadius) s->setStartRadius(50);
        ASSERT_TRUE(s->addParticle());
        // addParticle on an empty system fills slot 0.
        const sZTParticle& p = s->particles()[0];
        EXPECT_EQ(p.deltaColor, (ztColor4F{0, 0, 0, 0})) << mode;
        EXPECT_EQ(p.deltaSize, 0) << mode;
        EXPECT_EQ(p.deltaRotation, 0) << mode;
        if (mode == kZTParticleModeRadius) {
            EXPECT_EQ(p.mode.B.deltaRadius, 0);
        }
    }
}

// The lives 1, 5 and 3 go into slots 0, 1 and 2. In a 1.5 s step slot 0 dies, the particle from
// slot 2 moves into it and is aged in that same step (3 − 1.5 = 1.5), slot 1 is aged to 3.5, and
// particleIdx ends at the live count, 2.
TEST_F(ZTParticleSystemTest, KillingAParticleMovesTheLastOneIntoItsSlotAndAgesItThere)
{
    RecordingSystem* s = make();
    // Three particles that die after 1, 5 and 3 seconds.
    for (float life : {1.0f, 5.0f, 3.0f}) {
        s->setLife(life);
        ASSERT_TRUE(s->addParticle());
    }
    // Only this step's draws are to be counted.
    s->drawn.clear();
    s->update(1.5f);
    ASSERT_EQ(s->particleCount(), 2);
    ASSERT_EQ(s->drawn.size(), 2u);
    // Slot 0 now holds the former last particle (3 s), aged by this same step.
    EXPECT_EQ(s->drawn[0].index, 0);
    EXPECT_FLOAT_EQ(s->drawn[0].timeToLive, 1.5f);
    EXPECT_EQ(s->drawn[1].index, 1);
    EXPECT_FLOAT_EQ(s->drawn[1].timeToLive, 3.5f);
    EXPECT_EQ(s->particleIdx(), 2);
}

TEST_F(ZTParticleSystemTest, GravityModeAcceleratesThenMoves)
{
    RecordingSystem* s = make();
    s->setAngle(0);
    s->setSpeed(100);
    s->setGravity({0, -50});
    // Grouped, so the drawn position is relative to the emitter and starts at (0, 0).
    s->setPositionType(kZTParticlePositionGrouped);
    ASSERT_TRUE(s->addParticle());
    s->update(0.5f);
    ASSERT_EQ(s->drawn.size(), 1u);
    // dir = (100, 0) + (0, -50)·0.5 = (100, -25); pos = dir·0.5.
    EXPECT_NEAR(s->drawn[0].position.x, 50, 1e-3);
    EXPECT_NEAR(s->drawn[0].position.y, -12.5, 1e-3);
}

// Born at the centre of gravity (10, 0) with no speed, the particle's direction from the centre is
// (1, 0); radial acceleration 40 for 1 s gives velocity (40, 0) and moves it 40, to (50, 0). The
// angle has no effect while the speed is zero.
TEST_F(ZTParticleSystemTest, RadialAccelerationPushesAwayFromTheCentre)
{
    RecordingSystem* s = make();
    s->setCenterOfGravity({10, 0});
    s->setAngle(90);
    s->setRadialAccel(40);
    s->setLife(2);
    s->setPositionType(kZTParticlePositionGrouped);
    ASSERT_TRUE(s->addParticle());
    s->update(1);
    ASSERT_EQ(s->drawn.size(), 1u);
    EXPECT_NEAR(s->drawn[0].position.x, 50, 1e-3);
    EXPECT_NEAR(s->drawn[0].position.y, 0, 1e-3);
}

// Angle 0 turning 90 °/s is at 90 ° after 1 s, and the radius stays 100 because the end radius
// means "same as start", which also makes deltaRadius 0.
TEST_F(ZTParticleSystemTest, RadiusModeCirclesAtAConstantRadiusWhenTheEndRadiusIsMinusOne)
{
    RecordingSystem* s = make();
    s->setEmitterMode(kZTParticleModeRadius);
    s->setStartRadius(100);
    s->setEndRadius(kZTParticleStartRadiusEqualToEndRadius);
    s->setRotatePerSecond(90);
    s->setAngle(0);
    s->setLife(10);
    s->setPositionType(kZTParticlePositionGrouped);
    ASSERT_TRUE(s->addParticle());
    s->update(1);
    ASSERT_EQ(s->drawn.size(), 1u);
    // Angle 90° after one second: (−cos, −sin) × 100.
    EXPECT_NEAR(s->drawn[0].position.x, 0, 1e-3);
    EXPECT_NEAR(s->drawn[0].position.y, -100, 1e-3);
    EXPECT_EQ(s->particles()[0].mode.B.deltaRadius, 0);
}

// deltaRadius is (end − start) / life = (0 − 100) / 2 = −50.
TEST_F(ZTParticleSystemTest, RadiusModeReachesTheEndRadiusAtDeath)
{
    RecordingSystem* s = make();
    s->setEmitterMode(kZTParticleModeRadius);
    s->setStartRadius(100);
    s->setEndRadius(0);
    s->setLife(2);
    ASSERT_TRUE(s->addParticle());
    EXPECT_FLOAT_EQ(s->particles()[0].mode.B.deltaRadius, -50);
}

// The end size is read at birth: the first particle keeps 10, while the second, born with end size
// 30 and life 2, grows (30 − 10) / 2 = 10 per second and has size 20 after 1 s.
TEST_F(ZTParticleSystemTest, SizeChangesTowardsTheEndSizeUnlessItIsMinusOne)
{
    RecordingSystem* s = make();
    s->setStartSize(10);
    s->setEndSize(kZTParticleStartSizeEqualToEndSize);
    s->setLife(2);
    ASSERT_TRUE(s->addParticle());
    s->setEndSize(30);
    ASSERT_TRUE(s->addParticle());
    s->update(1);
    ASSERT_EQ(s->drawn.size(), 2u);
    EXPECT_FLOAT_EQ(s->drawn[0].size, 10);
    EXPECT_FLOAT_EQ(s->drawn[1].size, 20);
}

// The particle is born with the emitter at (100, 100), which then moves to (130, 90). A free
// particle stays at its world spot, drawn at (100 − 130, 100 − 90) = (−30, 10) relative to the
// emitter; a grouped one moves with it and stays at (0, 0).
TEST_F(ZTParticleSystemTest, FreeParticlesStayInTheWorldAndGroupedOnesFollowTheEmitter)
{
    for (ZTParticlePositionType type : {kZTParticlePositionFree, kZTParticlePositionGrouped}) {
        RecordingSystem* s = make();
        s->setPositionType(type);
        s->setPosition({100, 100});
        ASSERT_TRUE(s->addParticle());
        s->setPosition({130, 90});
        s->update(0.1f);
        ASSERT_EQ(s->drawn.size(), 1u);
        const CGPoint expected = type == kZTParticlePositionFree ? CGPoint{-30, 10} : CGPoint{0, 0};
        EXPECT_EQ(s->drawn[0].position, expected) << "position type " << type;
        s->cleanup();
    }
}

// stopSystem only ends emission; resetSystem makes the system active again with elapsed 0, and the
// three live particles, whose life of 1 s is not over, are expected gone after the next 0.01 s
// step. Rate 0 keeps that step from emitting new ones.
TEST_F(ZTParticleSystemTest, ResetRemovesLiveParticlesInTheNextStepAndStopEndsEmission)
{
    RecordingSystem* s = make();
    s->setEmissionRate(10);
    s->update(0.35f);
    ASSERT_EQ(s->particleCount(), 3);
    s->stopSystem();
    EXPECT_FALSE(s->active());
    s->resetSystem();
    EXPECT_TRUE(s->active());
    EXPECT_EQ(s->elapsed(), 0);
    s->setEmissionRate(0);
    s->update(0.01f);
    EXPECT_EQ(s->particleCount(), 0);
}

// Removal needs a particle to have lived: a step with none leaves the system in place. Once the
// single particle (life 0.5) dies in a 1 s step, the system is expected out of its parent,
// unscheduled, and to skip postStep in that step.
TEST_F(ZTParticleSystemTest, AutoRemoveLeavesTheParentWhenTheLastParticleDies)
{
    Ref<ZTNode> parent(ZTNode::node(), kZTRetain);
    RecordingSystem* s = make();
    s->setAutoRemoveOnFinish(true);
    s->setLife(0.5f);
    parent->addChild(s);
    // Never emitted: never removed.
    s->update(1);
    EXPECT_EQ(s->parent(), parent.get());
    ASSERT_TRUE(s->addParticle());
    // Keeps a reference of its own so the system can still be checked after its parent lets go of
    // it.
    Ref<RecordingSystem> hold(s, kZTRetain);
    s->postSteps = 0;
    s->update(1);
    EXPECT_EQ(s->parent(), nullptr);
    EXPECT_EQ(parent->children()->count(), 0u);
    EXPECT_FALSE(ZTScheduler::sharedScheduler()->hasUpdate(s));
    EXPECT_EQ(s->postSteps, 0);
}

TEST_F(ZTParticleSystemTest, UpdatesAfterTheActionManagersPriority)
{
    std::vector<std::string> order;
    struct Probe : ZTObject {
        Probe(std::vector<std::string>* into, std::string probeName) : log(into), name(std::move(probeName)) {}
        void update(float) override { log->push_back(name); }
        std::vector<std::string>* log;
        std::string name;
    };
    class OrderedSystem : public ZTParticleSystem {
    public:
        void postStep() override { log->push_back("particles"); }
        std::vector<std::string>* log = nullptr;
    };
    // kZTAdopt takes over the reference the new object starts with.
    Ref<Probe> before(new Probe(&order, "priority 0"), kZTAdopt);
    Ref<Probe> after(new Probe(&order, "priority 2"), kZTAdopt);
    ZTScheduler* scheduler = ZTScheduler::sharedScheduler();
    // The later-priority probe is scheduled before the system exists and the earlier one after, so
    // the order of scheduling is not what puts the particles between them.
    scheduler->scheduleUpdateForTarget(after, 2, false);
    OrderedSystem* s = ztCreate<OrderedSystem>(&OrderedSystem::initWithTotalParticles, 4);
    s->log = &order;
    scheduler->scheduleUpdateForTarget(before, 0, false);
    // Schedules the system's update; it is expected to run after priority 0 and before priority 2.
    s->resumeSchedulerAndActions();
    scheduler->tick(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"priority 0", "particles", "priority 2"}));
}

// 16384 is the largest accepted capacity: 16384 quads of four vertices reach index 65535, the top
// of a 16-bit index. Zero, negative and larger capacities make ztCreate return nullptr.
TEST_F(ZTParticleSystemTest, CapacitiesOutsideOneToTheIndexLimitAreRefused)
{
    const struct {
        int capacity;
        bool accepted;
    } cases[] = {{-1, false}, {0, false}, {1, true}, {16384, true}, {16385, false}, {1 << 30, false}};
    for (const auto& c : cases) {
        RecordingSystem* s = ztCreate<RecordingSystem>(&RecordingSystem::initWithTotalParticles, c.capacity);
        EXPECT_EQ(s != nullptr, c.accepted) << c.capacity;
        if (s) {
            EXPECT_EQ(s->totalParticles(), c.capacity);
        }
    }
}

// totalParticles never goes above the allocated 4, even when 100 is asked for; lowering it to 2
// below the live count brings the count down to 2 as well.
TEST_F(ZTParticleSystemTest, TheLimitNeverExceedsTheAllocatedCapacity)
{
    RecordingSystem* s = make(4);
    s->setLife(10);
    s->setTotalParticles(100);
    EXPECT_EQ(s->totalParticles(), 4);
    s->setEmissionRate(1000);
    s->update(1);
    EXPECT_EQ(s->particleCount(), 4);
    s->setTotalParticles(2);
    EXPECT_EQ(s->totalParticles(), 2);
    EXPECT_EQ(s->particleCount(), 2);
}

// Plain init is refused with a ZTException whose name and reason point to initWithTotalParticles.
TEST_F(ZTParticleSystemTest, PlainInitRaisesItsNamedError)
{
    Ref<ZTParticleSystem> s(new ZTParticleSystem, kZTAdopt);
    try {
        (void)s->init();
        FAIL() << "init returned";
    } catch (const ZTException& e) {
        EXPECT_EQ(e.name(), "Particle.init");
        EXPECT_EQ(e.reason(), "Particle.init shall not be called. Use initWithTotalParticles instead.");
    }
}

// make starts in gravity mode, so a radius-only setter aborts; after switching to radius mode the
// gravity setter and getter abort with the gravity message.
TEST_F(ZTParticleSystemTest, ModeAccessorsInTheWrongModeAssert)
{
    RecordingSystem* s = make();
    EXPECT_DEATH(s->setStartRadius(3), "Particle Mode should be Radius");
    s->setEmitterMode(kZTParticleModeRadius);
    EXPECT_DEATH(s->setSpeed(3), "Particle Mode should be Gravity");
    EXPECT_DEATH(s->gravity(), "Particle Mode should be Gravity");
}

// ztParticleRandomFactor maps a C random draw to a factor: 0 gives −1, 2^30 gives 0, and the
// largest draw gives 1. The loop then checks 1000 draws of ztRandomMinus1_1 against that closed
// range.
TEST_F(ZTParticleSystemTest, TheRandomFactorSpansMinusOneToOneInclusive)
{
    EXPECT_EQ(ztParticleRandomFactor(0), -1.0f);
    EXPECT_EQ(ztParticleRandomFactor(1L << 30), 0.0f);
    // The largest draws of C random round up to exactly 1 in float.
    EXPECT_EQ(ztParticleRandomFactor(2147483647L), 1.0f);
    for (int i = 0; i < 1000; ++i) {
        const float r = ztRandomMinus1_1();
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 1.0f);
    }
}

// Variances of 1 around start and end colours could push a channel outside 0–1; every channel of
// every particle, up to the full 500, is expected within it.
TEST_F(ZTParticleSystemTest, BirthColoursStayWithinZeroToOne)
{
    RecordingSystem* s = make(500);
    s->setStartColor({0.9f, 0.1f, 0.5f, 1});
    s->setStartColorVar({1, 1, 1, 1});
    s->setEndColor({1, 0, 0.5f, 0});
    s->setEndColorVar({1, 1, 1, 1});
    while (s->addParticle()) {}
    for (int i = 0; i < s->particleCount(); ++i) {
        const ztColor4F c = s->particles()[i].color;
        for (float channel : {c.r, c.g, c.b, c.a}) {
            ASSERT_GE(channel, 0.0f);
            ASSERT_LE(channel, 1.0f);
        }
    }
}

// The default pair and the additive pair swap with setBlendAdditive, and a null texture leaves the
// default pair in place.
TEST_F(ZTParticleSystemTest, BlendingFollowsTheTextureAndTheAdditiveSwitch)
{
    RecordingSystem* s = make();
    EXPECT_EQ(s->blendFunc(), (ztBlendFunc{1, 771}));
    EXPECT_FALSE(s->blendAdditive());
    s->setBlendAdditive(true);
    EXPECT_EQ(s->blendFunc(), (ztBlendFunc{770, 1}));
    EXPECT_TRUE(s->blendAdditive());
    s->setBlendAdditive(false);
    EXPECT_EQ(s->blendFunc(), (ztBlendFunc{1, 771}));
    s->setTexture(nullptr);
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(s->blendFunc(), (ztBlendFunc{1, 771}));
}

}  // namespace
