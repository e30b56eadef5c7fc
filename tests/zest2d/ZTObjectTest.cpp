#include <gtest/gtest.h>

#include "ZTAutoreleasePool.h"
#include "ZTException.h"
#include "ZTObject.h"
#include "ZTSelector.h"
#include "ZTSharedInstance.h"

namespace {

// Counts destructions so tests can see exactly when an object dies.
struct Probe : ZTObject {
    explicit Probe(int* deathCount = nullptr) : deaths(deathCount) {}
    ~Probe() override { if (deaths) ++*deaths; }
    bool initWithValue(int v) { value = v; return v >= 0; }
    void poke() { ++pokes; }
    void tick(float dt) { lastDt = dt; }
    int* deaths;
    int value = 0;
    int pokes = 0;
    float lastDt = -1;
};

struct Other : ZTObject {
    void tick(float) {}
};

TEST(ZTObject, CountsAndRefKeepTheObjectAliveExactlyAsLongAsHeld)
{
    int deaths = 0;
    auto* probe = new Probe(&deaths);
    EXPECT_EQ(probe->retainCount(), 1u);
    {
        Ref<Probe> a(probe);
        Ref<Probe> b = a;
        EXPECT_EQ(probe->retainCount(), 3u);
        b = probe;  // assigning the same object keeps one reference for b
        EXPECT_EQ(probe->retainCount(), 3u);
        Ref<Probe> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(probe->retainCount(), 3u);
    }
    EXPECT_EQ(probe->retainCount(), 1u);
    EXPECT_EQ(deaths, 0);
    probe->release();
    EXPECT_EQ(deaths, 1);
}

TEST(ZTObject, AutoreleasePoolsReleaseOnDrainInnermostFirst)
{
    int deaths = 0;
    ZTAutoreleasePool outer;
    Ref<Probe> kept(static_cast<Probe*>((new Probe(&deaths))->autorelease()));
    {
        ZTAutoreleasePool inner;
        (new Probe(&deaths))->autorelease();
        EXPECT_EQ(inner.count(), 1u);
        EXPECT_EQ(outer.count(), 1u);
    }
    EXPECT_EQ(deaths, 1);
    outer.drain();
    EXPECT_EQ(deaths, 1);  // still held by `kept`
    kept.reset();
    EXPECT_EQ(deaths, 2);
}

TEST(ZTObject, TwoPhaseCreationReturnsNullWhenInitRefuses)
{
    int deaths = 0;
    ZTAutoreleasePool pool;
    Probe* good = ztCreate<Probe>(&Probe::initWithValue, 7);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->value, 7);
    EXPECT_EQ(good->retainCount(), 1u);  // owned by the pool
    Ref<Probe> owned = ztMake<Probe>(&Probe::initWithValue, 3);
    EXPECT_EQ(owned->retainCount(), 1u);  // owned by the caller only
    EXPECT_EQ(ztCreate<Probe>(&Probe::initWithValue, -1), nullptr);
    EXPECT_EQ(pool.count(), 1u);
    (void)deaths;
}

TEST(ZTObject, DescriptionStartsWithClassNameAndAddress)
{
    Ref<Probe> probe = Ref<Probe>::adopt(new Probe);
    const std::string text = probe->description();
    EXPECT_EQ(text.rfind("<(anonymous namespace)::Probe = ", 0), 0u) << text;
    EXPECT_EQ(text.size(), std::string("<(anonymous namespace)::Probe = 12345678>").size());
}

TEST(ZTSelector, CallsTheMethodAndComparesByName)
{
    Ref<Probe> probe = Ref<Probe>::adopt(new Probe);
    auto poke = zt_selector(Probe, poke);
    poke(probe);
    poke(probe);
    EXPECT_EQ(probe->pokes, 2);
    SEL_SCHEDULE tick = zt_selector(Probe, tick);
    tick(probe, 0.25f);
    EXPECT_FLOAT_EQ(probe->lastDt, 0.25f);
    EXPECT_STREQ(tick.name(), "tick");
    // Same name in another class: the same selector, as callbacks compare them.
    EXPECT_TRUE(tick == zt_selector(Other, tick));
    EXPECT_FALSE(SEL_SCHEDULE());
}

TEST(ZTException, CarriesNameAndFormattedReason)
{
    try {
        ZTException::raise("TimerInvalid", "Invalid init for %s", "Timer");
        FAIL();
    } catch (const ZTException& e) {
        EXPECT_EQ(e.name(), "TimerInvalid");
        EXPECT_EQ(e.reason(), "Invalid init for Timer");
    }
}

struct Service : ZTObject, ZTSharedInstance<Service> {
    bool init() { return true; }
};

TEST(ZTSharedInstance, CreatedOnceAndPurgedToAFreshOne)
{
    Service* first = Service::sharedInstance();
    EXPECT_EQ(Service::sharedInstance(), first);
    Service::purgeSharedInstance();
    EXPECT_FALSE(Service::hasSharedInstance());
    EXPECT_TRUE(Service::sharedInstance() != nullptr);
    Service::purgeSharedInstance();
}

TEST(ZTSharedInstanceDeathTest, SecondInstanceIsAnAssertion)
{
    Service::sharedInstance();
    EXPECT_DEATH(new Service, "Attempted to allocate a second instance of a singleton.");
    Service::purgeSharedInstance();
}

}  // namespace
