/*
 * Tests the reference-counting base object and its helpers: the counted Ref handle, autorelease
 * pools, two-phase creation through ztCreate and ztMake, descriptions, selectors, exceptions and
 * the shared-instance mixin. Probe records its destruction through a caller-owned counter, so each
 * test can match the exact moment an object dies against the retain counts it reads. Tests that
 * autorelease declare a ZTAutoreleasePool first, so the autoreleased objects have a pool to go to.
 * The shared-instance tests purge the singleton before they end, so later tests start without one.
 */
#include <gtest/gtest.h>

#include <thread>
#include <type_traits>

#include "ZTAutoreleasePool.h"
#include "ZTException.h"
#include "ZTObject.h"
#include "ZTSelector.h"
#include "ZTSharedInstance.h"

namespace {

// Counts destructions so tests can see exactly when an object dies.
struct Probe : ZTObject {
    // deathCount may be null, and then destruction is simply not counted.
    explicit Probe(int* deathCount = nullptr) : deaths(deathCount) {}
    ~Probe() override { if (deaths) ++*deaths; }
    // Returns false for negative values, which is how the creation test makes init refuse.
    bool initWithValue(int v) { value = v; return v >= 0; }
    void poke() { ++pokes; }
    void tick(float dt) { lastDt = dt; }
    int* deaths;
    int value = 0;
    int pokes = 0;
    // -1 marks that tick has never been called.
    float lastDt = -1;
};

// Has a tick with the same name as Probe's, so the selector test can compare selectors of two
// classes by name.
struct Other : ZTObject {
    void tick(float) {}
};

TEST(ZTObject, CountsAndRefKeepTheObjectAliveExactlyAsLongAsHeld)
{
    int deaths = 0;
    // A fresh object starts at 1, the allocation's own reference, which this test releases by hand
    // at the end.
    auto* probe = new Probe(&deaths);
    EXPECT_EQ(probe->retainCount(), 1u);
    {
        Ref<Probe> a(probe, kZTRetain);
        // a retains (count 2) and copying it into b retains again (count 3).
        Ref<Probe> b = a;
        EXPECT_EQ(probe->retainCount(), 3u);
        // The temporary's retain is gone again once the statement ends, so the count is back at 3
        // and not at 4.
        b = Ref(probe, kZTRetain);  // assigning the same object keeps one reference for b
        EXPECT_EQ(probe->retainCount(), 3u);
        // A move hands b's reference to c without retaining and leaves b empty.
        Ref<Probe> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(probe->retainCount(), 3u);
    }
    // Leaving the scope released a and c, leaving only the allocation's reference.
    EXPECT_EQ(probe->retainCount(), 1u);
    EXPECT_EQ(deaths, 0);
    probe->release();
    EXPECT_EQ(deaths, 1);
}

// A raw pointer becomes a counted reference only by saying whether it adopts or retains, and a
// reference hands out its pointer implicitly only while it lives on.
static_assert(!std::is_convertible_v<Probe*, Ref<Probe>>, "no silent retain (or leak) from a raw pointer");
static_assert(!std::is_constructible_v<Ref<Probe>, Probe*>, "a raw pointer needs kZTAdopt or kZTRetain");
static_assert(std::is_constructible_v<Ref<Probe>, Probe*, ZTAdoptTag>);
static_assert(std::is_constructible_v<Ref<Probe>, Probe*, ZTRetainTag>);
static_assert(!std::is_assignable_v<Ref<Probe>&, Probe*>, "assigning a raw pointer names its flag too");
static_assert(!std::is_convertible_v<Ref<Probe>&&, Probe*>, "a temporary's pointer would dangle");
static_assert(!std::is_convertible_v<const Ref<Probe>&&, Probe*>);
// ztMake returns its Ref by value, so its result falls under the same rvalue rule.
static_assert(!std::is_convertible_v<decltype(ztMake<Probe>(&Probe::initWithValue, 1)), Probe*>);
static_assert(std::is_convertible_v<Ref<Probe>&, Probe*>, "a living reference still reads as its pointer");
static_assert(std::is_convertible_v<const Ref<Probe>&, ZTObject*>);
static_assert(std::is_convertible_v<Ref<Probe>&&, Ref<ZTObject>>, "upcasts between references stay implicit");
static_assert(!std::is_convertible_v<Ref<ZTObject>, Ref<Probe>>, "no downcast between references");

TEST(ZTObject, AdoptingTakesTheAllocationsReferenceAndRetainingAddsOne)
{
    int deaths = 0;
    auto* fresh = new Probe(&deaths);
    {
        // Adopting takes over the count of 1 from new, so the count does not rise.
        Ref<Probe> adopted(fresh, kZTAdopt);
        EXPECT_EQ(fresh->retainCount(), 1u);
        {
            Ref<Probe> retained(fresh, kZTRetain);
            EXPECT_EQ(fresh->retainCount(), 2u);
            Ref<ZTObject> upcast = std::move(retained);  // a move hands the reference over
            EXPECT_EQ(fresh->retainCount(), 2u);
        }
        // upcast released the one reference it took over from retained when the inner scope
        // closed.
        EXPECT_EQ(fresh->retainCount(), 1u);
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);  // the adopted reference was the allocation's own: nothing leaks

    ZTAutoreleasePool pool;
    // autorelease hands back a base-class pointer, hence the cast; the pool now owns the
    // allocation's reference.
    auto* pooled = static_cast<Probe*>((new Probe(&deaths))->autorelease());
    {
        Ref<Probe> kept(pooled, kZTRetain);
        EXPECT_EQ(pooled->retainCount(), 2u);
    }
    // Count trace: 2 while kept lived, 1 after it went, 0 when the drain releases the pool's
    // reference.
    pool.drain();
    EXPECT_EQ(deaths, 2);  // the retained reference was returned and the pool's freed it
}

// EXPECT_DEATH runs the statement in a child process; the thread check exists only in
// ZT_THREAD_CHECKS builds, so other builds skip the test.
TEST(ZTObjectDeathTest, CountsChangeOnTheMainThreadOnly)
{
#ifdef ZT_THREAD_CHECKS
    Ref<Probe> probe(new Probe, kZTAdopt);
    // Copying the Ref on a worker thread retains there, which must abort.
    EXPECT_DEATH(std::thread([&] { Ref<Probe> copy = probe; }).join(), "reference counts change on the main thread only");
    EXPECT_DEATH(std::thread([&] { probe->release(); }).join(), "reference counts change on the main thread only");
    // The aborted attempts ran in the death-test child, so the parent's count is untouched.
    EXPECT_EQ(probe->retainCount(), 1u);
#else
    GTEST_SKIP() << "built without ZT_THREAD_CHECKS";
#endif
}

TEST(ZTObject, AutoreleasePoolsReleaseOnDrainInnermostFirst)
{
    int deaths = 0;
    ZTAutoreleasePool outer;
    // kept retains the outer pool's object, so the pool's release on drain does not destroy it.
    Ref<Probe> kept(static_cast<Probe*>((new Probe(&deaths))->autorelease()), kZTRetain);
    {
        ZTAutoreleasePool inner;
        (new Probe(&deaths))->autorelease();
        // The new object went only to the innermost pool; outer still holds just the first one.
        EXPECT_EQ(inner.count(), 1u);
        EXPECT_EQ(outer.count(), 1u);
    }
    // Destroying inner drained it and freed its object.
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
    // ztCreate allocates, runs the given init member with the arguments and leaves the result
    // owned by the pool.
    Probe* good = ztCreate<Probe>(&Probe::initWithValue, 7);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->value, 7);
    EXPECT_EQ(good->retainCount(), 1u);  // owned by the pool
    // ztMake hands back a Ref instead, so nothing is added to the pool.
    Ref<Probe> owned = ztMake<Probe>(&Probe::initWithValue, 3);
    EXPECT_EQ(owned->retainCount(), 1u);  // owned by the caller only
    // When init returns false, nullptr comes back and nothing is left in the pool, which the count
    // of 1 below confirms.
    EXPECT_EQ(ztCreate<Probe>(&Probe::initWithValue, -1), nullptr);
    EXPECT_EQ(pool.count(), 1u);
    (void)deaths;
}

TEST(ZTObject, DescriptionStartsWithClassNameAndAddress)
{
    Ref<Probe> probe(new Probe, kZTAdopt);
    const std::string text = probe->description();
    // rfind from position 0 succeeds only when the text starts with the prefix.
    EXPECT_EQ(text.rfind("<(anonymous namespace)::Probe = ", 0), 0u) << text;
    // The size check fixes the address part to the eight characters of the sample.
    EXPECT_EQ(text.size(), std::string("<(anonymous namespace)::Probe = 12345678>").size());
}

TEST(ZTSelector, CallsTheMethodAndComparesByName)
{
    Ref<Probe> probe(new Probe, kZTAdopt);
    // zt_selector builds a callable bound to the named member, invoked with the target and the
    // member's arguments.
    auto poke = zt_selector(Probe, poke);
    poke(probe);
    poke(probe);
    EXPECT_EQ(probe->pokes, 2);
    // SEL_SCHEDULE holds selectors for members that take a float dt.
    SEL_SCHEDULE tick = zt_selector(Probe, tick);
    tick(probe, 0.25f);
    EXPECT_FLOAT_EQ(probe->lastDt, 0.25f);
    EXPECT_STREQ(tick.name(), "tick");
    // Same name in another class: the same selector, as callbacks compare them.
    EXPECT_TRUE(tick == zt_selector(Other, tick));
    // A default-constructed selector is empty and tests false.
    EXPECT_FALSE(SEL_SCHEDULE());
}

TEST(ZTException, CarriesNameAndFormattedReason)
{
    try {
        // raise formats the reason printf-style and throws, so FAIL is reached only if nothing is
        // thrown.
        ZTException::raise("TimerInvalid", "Invalid init for %s", "Timer");
        FAIL();
    } catch (const ZTException& e) {
        EXPECT_EQ(e.name(), "TimerInvalid");
        EXPECT_EQ(e.reason(), "Invalid init for Timer");
    }
}

// Mixing in ZTSharedInstance gives Service the static sharedInstance, hasSharedInstance and
// purgeSharedInstance calls used below.
struct Service : ZTObject, ZTSharedInstance<Service> {
    bool init() { return true; }
};

TEST(ZTSharedInstance, CreatedOnceAndPurgedToAFreshOne)
{
    Service* first = Service::sharedInstance();
    EXPECT_EQ(Service::sharedInstance(), first);
    // Purging drops the instance; the next sharedInstance call builds a new one.
    Service::purgeSharedInstance();
    EXPECT_FALSE(Service::hasSharedInstance());
    EXPECT_TRUE(Service::sharedInstance() != nullptr);
    // Leaves no instance behind for the next test.
    Service::purgeSharedInstance();
}

TEST(ZTSharedInstanceDeathTest, SecondInstanceIsAnAssertion)
{
    Service::sharedInstance();
    // With an instance alive, constructing another one aborts with the singleton message.
    EXPECT_DEATH(new Service, "Attempted to allocate a second instance of a singleton.");
    Service::purgeSharedInstance();
}

}  // namespace
