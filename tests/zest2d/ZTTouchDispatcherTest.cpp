/*
 * Tests the shared touch dispatcher with Recorder delegates that log every callback into the
 * fixture's log and can run one pending action from inside a callback. Standard delegates get
 * whole touch sets; targeted delegates get single touches, claim one by returning true from
 * ztTouchBegan and, when swallowing, hide claimed touches from every later handler. Handlers run
 * by ascending priority value, and delegates added or removed during a dispatch take effect only
 * after it. The fixture takes the dispatcher when it is built and purges it in TearDown, so each
 * test starts with a fresh dispatcher.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZTAutoreleasePool.h"
#include "ZTException.h"
#include "ZTTouchDispatcher.h"

namespace {

using Log = std::vector<std::string>;

// A delegate of both kinds that logs "<name>.<operation>:<touch count>" and can run an action
// from inside a callback.
struct Recorder : ZTObject, ZTStandardTouchDelegate, ZTTargetedTouchDelegate {
    // deathCount may be null, and then destruction is not counted.
    Recorder(Log* into, std::string delegateName, int* deathCount = nullptr)
        : log(into), name(std::move(delegateName)), deaths(deathCount)
    {
    }
    ~Recorder() override { if (deaths) ++*deaths; }

    void note(const char* op, size_t n)
    {
        log->push_back(name + "." + op + ":" + std::to_string(n));
        // exchange empties action before calling it, so it runs once, and an action that sets a
        // new one leaves it for the next callback.
        if (action) std::exchange(action, nullptr)();
    }
    void ztTouchesBegan(ZTTouchSet* t, ZTEvent*) override { note("began", t->count()); }
    void ztTouchesMoved(ZTTouchSet* t, ZTEvent*) override { note("moved", t->count()); }
    void ztTouchesEnded(ZTTouchSet* t, ZTEvent*) override { note("ended", t->count()); }
    void ztTouchesCancelled(ZTTouchSet* t, ZTEvent*) override { note("cancelled", t->count()); }
    bool ztTouchBegan(ZTTouch* t, ZTEvent*) override
    {
        note("touchBegan", 1);
        // Claims every touch while claims is true, or only onlyClaim when that is set.
        return claims && (!onlyClaim || t == onlyClaim);
    }
    void ztTouchMoved(ZTTouch*, ZTEvent*) override { note("touchMoved", 1); }
    void ztTouchEnded(ZTTouch*, ZTEvent*) override { note("touchEnded", 1); }
    void ztTouchCancelled(ZTTouch*, ZTEvent*) override { note("touchCancelled", 1); }
    // The targeted phases this delegate takes, as a bit mask; all of them by default.
    int targetedTouchPhases() const override { return targetedBits; }

    Log* log;
    std::string name;
    int* deaths;
    bool claims = true;
    ZTTouch* onlyClaim = nullptr;  // when set, the one touch it claims
    int targetedBits = kZTTouchBitsAll;
    std::function<void()> action;  // runs once, inside the next callback
};

class TouchDispatcherTest : public ::testing::Test {
protected:
    void TearDown() override { ZTTouchDispatcher::purgeSharedDispatcher(); }

    Ref<Recorder> make(const std::string& name, int* deaths = nullptr)
    {
        // Adopting gives the Ref the only reference until the dispatcher registers the delegate.
        return Ref<Recorder>(new Recorder(&log, name, deaths), kZTAdopt);
    }
    static Ref<ZTTouch> touchAt(float x, float y)
    {
        auto touch = Ref<ZTTouch>(new ZTTouch(), kZTAdopt);
        // Starts the touch at (x, y) with a null first argument.
        touch->begin(nullptr, CGPointMake(x, y), 1, 0);
        return touch;
    }
    // Runs the phases began, moved, ended over one set.
    void gesture(ZTTouchSet& set)
    {
        dispatcher->touchesBegan(&set, &event);
        dispatcher->touchesMoved(&set, &event);
        dispatcher->touchesEnded(&set, &event);
    }

    ZTAutoreleasePool pool;
    // Taken during fixture construction, after the previous test's TearDown purged the last
    // dispatcher, so this is a fresh one.
    ZTTouchDispatcher* dispatcher = ZTTouchDispatcher::sharedDispatcher();
    ZTEvent event;
    Log log;
};

TEST_F(TouchDispatcherTest, StandardHandlersOfEqualPriorityRunNewestFirstInEveryPhase)
{
    auto a = make("A"), b = make("B");
    dispatcher->addStandardDelegate(a, 0);
    dispatcher->addStandardDelegate(b, 0);
    ZTTouchSet set(touchAt(1, 2).get());
    gesture(set);
    // Cancelled keeps the same newest-first order; gesture does not send it, so it is called here.
    dispatcher->touchesCancelled(&set, &event);
    EXPECT_EQ(log, (Log{"B.began:1", "A.began:1", "B.moved:1", "A.moved:1", "B.ended:1", "A.ended:1",
                        "B.cancelled:1", "A.cancelled:1"}));
}

TEST_F(TouchDispatcherTest, LowerPriorityValuesComeFirstWhateverTheRegistrationOrder)
{
    auto a = make("A"), b = make("B"), c = make("C"), d = make("D");
    dispatcher->addStandardDelegate(a, 5);
    dispatcher->addStandardDelegate(b, -3);
    dispatcher->addStandardDelegate(c, 5);
    dispatcher->addStandardDelegate(d, 0);
    ZTTouchSet set(touchAt(0, 0).get());
    dispatcher->touchesBegan(&set, &event);
    // Order by priority -3, 0, 5; of the two at 5, C registered later and runs first.
    EXPECT_EQ(log, (Log{"B.began:1", "D.began:1", "C.began:1", "A.began:1"}));
}

TEST_F(TouchDispatcherTest, SwallowingTargetedHandlerHidesItsTouchFromEveryLaterHandler)
{
    auto menu = make("M"), second = make("T"), layer = make("L");
    dispatcher->addTargetedDelegate(menu, -10, true);
    dispatcher->addTargetedDelegate(second, 0, false);
    dispatcher->addStandardDelegate(layer, 0);
    ZTTouchSet set(touchAt(5, 5).get());
    // The menu has the lowest priority value and swallows, so neither the second targeted handler
    // nor the standard layer sees the touch in any phase.
    gesture(set);
    EXPECT_EQ(log, (Log{"M.touchBegan:1", "M.touchMoved:1", "M.touchEnded:1"}));
    // Handler 0 is the menu's, first by priority.
    auto* handler = static_cast<ZTTargetedTouchHandler*>(dispatcher->targetedHandlers()->objectAtIndex(0));
    EXPECT_EQ(handler->delegate(), menu.get());
    // Ended released the menu's claim.
    EXPECT_TRUE(handler->claimedTouches().empty());
}

TEST_F(TouchDispatcherTest, SwallowingTakesOnlyTheClaimedTouchOutOfTheStandardSet)
{
    auto menu = make("M"), layer = make("L");
    auto first = touchAt(1, 1), second = touchAt(2, 2);
    dispatcher->addTargetedDelegate(menu, 0, true);
    // A living Ref converts to its raw pointer.
    menu->onlyClaim = first;
    dispatcher->addStandardDelegate(layer, 0);
    ZTTouchSet set;
    set.add(first);
    set.add(second);
    dispatcher->touchesBegan(&set, &event);
    dispatcher->touchesEnded(&set, &event);
    // M is asked about both touches and claims only the first, so the layer gets a set holding
    // just the second; on ended, M gets its claimed touch and the layer the other.
    EXPECT_EQ(log, (Log{"M.touchBegan:1", "M.touchBegan:1", "L.began:1", "M.touchEnded:1", "L.ended:1"}));
    EXPECT_EQ(set.count(), 2u) << "the view's own set is never edited";
}

TEST_F(TouchDispatcherTest, ClaimWithoutSwallowingLetsTheNextHandlersSeeTheTouch)
{
    auto t1 = make("T1"), t2 = make("T2"), layer = make("L");
    dispatcher->addTargetedDelegate(t1, 0, false);
    dispatcher->addTargetedDelegate(t2, 1, true);
    dispatcher->addStandardDelegate(layer, 0);
    ZTTouchSet set(touchAt(0, 0).get());
    dispatcher->touchesBegan(&set, &event);
    // T1 claims without swallowing, so T2 at priority 1 still gets the touch; T2 swallows, which
    // hides it from the layer.
    EXPECT_EQ(log, (Log{"T1.touchBegan:1", "T2.touchBegan:1"}));
}

TEST_F(TouchDispatcherTest, DeclinedTouchNeverReachesTheLaterPhasesOfThatHandler)
{
    auto t = make("T"), layer = make("L");
    t->claims = false;
    dispatcher->addTargetedDelegate(t, 0, true);
    dispatcher->addStandardDelegate(layer, 0);
    ZTTouchSet set(touchAt(0, 0).get());
    gesture(set);
    // T declined, so it gets no moved or ended, and the unclaimed touch reaches the layer in every
    // phase.
    EXPECT_EQ(log, (Log{"T.touchBegan:1", "L.began:1", "L.moved:1", "L.ended:1"}));
}

TEST_F(TouchDispatcherTest, EndedReleasesTheClaimEvenWhenTheHandlerSkipsThatPhase)
{
    auto t = make("T");
    // T leaves out the ended bit.
    t->targetedBits = kZTTouchBitBegan | kZTTouchBitMoved;
    dispatcher->addTargetedDelegate(t, 0, true);
    auto* handler = static_cast<ZTTargetedTouchHandler*>(dispatcher->targetedHandlers()->objectAtIndex(0));
    EXPECT_EQ(handler->enabledSelectors(), kZTTouchBitBegan | kZTTouchBitMoved);
    ZTTouchSet set(touchAt(0, 0).get());
    dispatcher->touchesBegan(&set, &event);
    EXPECT_EQ(handler->claimedTouches().count(), 1u);
    gesture(set);  // began again is a new claim of the same touch
    // No touchEnded is logged because that bit is off, yet ended still drops the claim.
    EXPECT_EQ(log, (Log{"T.touchBegan:1", "T.touchBegan:1", "T.touchMoved:1"}));
    EXPECT_TRUE(handler->claimedTouches().empty());
}

TEST_F(TouchDispatcherTest, RemovingTheRunningDelegateTakesEffectAfterTheDispatch)
{
    auto a = make("A"), b = make("B");
    dispatcher->addStandardDelegate(a, 0);
    dispatcher->addStandardDelegate(b, 0);
    b->action = [&] {
        dispatcher->removeDelegate(b);
        // Inside the callback the removal is only queued, so both handlers are still listed.
        EXPECT_EQ(dispatcher->standardHandlers()->count(), 2u);
    };
    ZTTouchSet set(touchAt(0, 0).get());
    dispatcher->touchesBegan(&set, &event);
    dispatcher->touchesEnded(&set, &event);
    // A still ran in began after B's removal was queued; from ended on only A is called.
    EXPECT_EQ(log, (Log{"B.began:1", "A.began:1", "A.ended:1"}));
    EXPECT_EQ(dispatcher->standardHandlers()->count(), 1u);
}

TEST_F(TouchDispatcherTest, DuplicateOfTheSameKindRaisesButOneOfEachKindIsAccepted)
{
    auto a = make("A");
    dispatcher->addStandardDelegate(a, 0);
    // The same delegate may be registered once as standard and once as targeted.
    dispatcher->addTargetedDelegate(a, 0, false);
    try {
        dispatcher->addStandardDelegate(a, 7);
        FAIL() << "no error raised";
    } catch (const ZTException& e) {
        EXPECT_EQ(e.name(), kZTInvalidArgumentException);
        EXPECT_EQ(e.reason(), "Delegate already added to touch dispatcher.");
    }
    EXPECT_THROW(dispatcher->addTargetedDelegate(a, 1, true), ZTException);
    // The rejected calls left one handler of each kind.
    EXPECT_EQ(dispatcher->standardHandlers()->count(), 1u);
    EXPECT_EQ(dispatcher->targetedHandlers()->count(), 1u);
}

TEST_F(TouchDispatcherTest, HandlersHoldTheirDelegateUntilRemoved)
{
    int deaths = 0;
    auto* a = new Recorder(&log, "A", &deaths);  // our own reference, dropped below while registered
    dispatcher->addStandardDelegate(a, 0);
    dispatcher->addTargetedDelegate(a, 0, true);
    // Our reference is dropped here; the handlers' references keep the delegate alive.
    a->release();
    pool.drain();
    EXPECT_EQ(deaths, 0);
    dispatcher->removeDelegate(a);
    // After removal and a drain the delegate is gone, so the handlers were its last holders.
    pool.drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(dispatcher->standardHandlers()->count() + dispatcher->targetedHandlers()->count(), 0u);
}

// Changes queued inside one dispatch, as a table: what the callback does, and who is
// registered as a standard handler afterwards ("X" starts registered in the marked cases).
struct QueueCase {
    const char* name;
    bool xRegistered;
    std::vector<std::string> steps;  // "add X", "remove X", "removeAll"
    // Names of the standard delegates in list order after the dispatch.
    std::vector<std::string> standardAfter;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

class QueuedChangesTest : public TouchDispatcherTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueuedChangesTest, AppliesTheNetEffectOfTheCallbacksChanges)
{
    const QueueCase& c = GetParam();
    auto runner = make("R"), x = make("X"), y = make("Y");
    // Priority 100 puts R after X and Y at priority 0, which is why each surviving list ends with
    // R.
    dispatcher->addStandardDelegate(runner, 100);
    if (c.xRegistered) dispatcher->addStandardDelegate(x, 0);
    runner->action = [&] {
        for (const std::string& step : c.steps) {
            // The step's last character picks X or Y.
            Recorder* who = step.back() == 'X' ? x.get() : y.get();
            if (step.rfind("add", 0) == 0) dispatcher->addStandardDelegate(who, 0);
            else if (step == "removeAll") dispatcher->removeAllDelegates();
            else dispatcher->removeDelegate(who);
        }
    };
    ZTTouchSet set(touchAt(0, 0).get());
    dispatcher->touchesBegan(&set, &event);

    std::vector<std::string> names;
    // Walks the standard handlers in dispatch order.
    for (ZTStandardTouchHandler* h : dispatcher->standardHandlers()->as<ZTStandardTouchHandler>())
        names.push_back(static_cast<Recorder*>(h->standardDelegate())->name);
    EXPECT_EQ(names, c.standardAfter);
}

// In each case the queued steps net out in order: a removal cancels an earlier queued addition, an
// addition after a removal stands, a second addition is dropped instead of raising, and removeAll
// clears R as well.
INSTANTIATE_TEST_SUITE_P(
    TouchDispatcher, QueuedChangesTest,
    ::testing::Values(
        QueueCase{"AddThenRemoveLeavesNothing", false, {"add X", "remove X"}, {"R"}},
        QueueCase{"RemoveThenAddOfARegisteredDelegateKeepsIt", true, {"remove X", "add X"}, {"X", "R"}},
        QueueCase{"RemoveAddRemoveEndsRemoved", true, {"remove X", "add X", "remove X"}, {"R"}},
        QueueCase{"AddRemoveAddEndsAdded", false, {"add X", "remove X", "add X"}, {"X", "R"}},
        QueueCase{"RepeatedAdditionIsDroppedNotRaised", false, {"add X", "add X"}, {"X", "R"}},
        QueueCase{"RemovalOfOneKeepsTheOthersAddition", false, {"add X", "add Y", "remove X"}, {"Y", "R"}},
        QueueCase{"RemoveAllAlsoRemovesWhatWasAdded", false, {"add X", "removeAll"}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TouchDispatcherTest, QueuedRemovalKeepsADelegateAliveUntilItIsApplied)
{
    int deaths = 0;
    auto runner = make("R");
    dispatcher->addStandardDelegate(runner, 0);
    runner->action = [&] {
        // temp is added inside the dispatch, so the addition is queued.
        auto* temp = new Recorder(&log, "T", &deaths);
        dispatcher->addStandardDelegate(temp, 0);
        // After this release and the drain, the queued addition is temp's only holder.
        temp->release();
        pool.drain();
        dispatcher->removeDelegate(temp);  // withdraws the addition, which held it
        EXPECT_EQ(deaths, 0) << "the removal queue holds it";
    };
    ZTTouchSet set(touchAt(0, 0).get());
    dispatcher->touchesBegan(&set, &event);
    pool.drain();
    // The queued removal was applied after the dispatch, releasing temp.
    EXPECT_EQ(deaths, 1);
    // Only R remains, as temp's addition never took effect.
    EXPECT_EQ(dispatcher->standardHandlers()->count(), 1u);
}

TEST_F(TouchDispatcherTest, AdditionDuringDispatchDoesNotSeeTheCurrentPhase)
{
    auto a = make("A"), b = make("B");
    dispatcher->addStandardDelegate(a, 0);
    a->action = [&] { dispatcher->addStandardDelegate(b, 0); };
    ZTTouchSet set(touchAt(0, 0).get());
    dispatcher->touchesBegan(&set, &event);
    dispatcher->touchesMoved(&set, &event);
    // B, added during began, misses began but gets moved, and as the newer equal-priority handler
    // it runs before A.
    EXPECT_EQ(log, (Log{"A.began:1", "B.moved:1", "A.moved:1"}));
}

TEST_F(TouchDispatcherTest, TouchesAreDroppedNotQueuedWhileDispatchIsOff)
{
    auto a = make("A");
    dispatcher->addStandardDelegate(a, 0);
    // While off, began and moved are dropped, not saved for later.
    dispatcher->setDispatchEvents(false);
    ZTTouchSet set(touchAt(0, 0).get());
    gesture(set);
    dispatcher->setDispatchEvents(true);
    dispatcher->touchesEnded(&set, &event);
    // Only the ended sent after dispatch was switched back on reached A.
    EXPECT_EQ(log, (Log{"A.ended:1"}));
}

TEST_F(TouchDispatcherTest, RemoveAllOutsideADispatchEmptiesBothLists)
{
    auto a = make("A"), b = make("B");
    dispatcher->addStandardDelegate(a, 0);
    dispatcher->addTargetedDelegate(b, 0, true);
    dispatcher->removeAllDelegates();
    // Removing null is accepted and ignored.
    dispatcher->removeDelegate(nullptr);
    dispatcher->removeDelegate(a);  // already gone: ignored
    EXPECT_EQ(dispatcher->standardHandlers()->count() + dispatcher->targetedHandlers()->count(), 0u);
}

using TouchDispatcherDeathTest = TouchDispatcherTest;

TEST_F(TouchDispatcherDeathTest, PreconditionsAreAssertions)
{
    ZTTouchSet set(touchAt(0, 0).get());
    // Index 4 is outside the accepted phase indices.
    EXPECT_DEATH(dispatcher->touches(&set, &event, 4), "Invalid idx value");
    EXPECT_DEATH((void)ZTStandardTouchHandler::handlerWithDelegate(nullptr, 0), "Touch delegate may not be nil");
    EXPECT_DEATH((void)ZTTargetedTouchHandler::handlerWithDelegate(nullptr, 0, true), "Touch delegate may not be nil");
    auto a = make("A");
    // setPriority aborts instead of reordering.
    EXPECT_DEATH(dispatcher->setPriority(1, a), "Set priority no implemented yet. Don't forget to report this bug!");
}

TEST(TouchDispatcherSingleton, SecondInstanceIsAnAssertion)
{
    ZTTouchDispatcher::sharedDispatcher();
    // Constructing a second dispatcher while the shared one exists aborts.
    EXPECT_DEATH(new ZTTouchDispatcher(), "Attempted to allocate a second instance of a singleton.");
    // This test has no fixture to purge for it, so it purges the dispatcher itself.
    ZTTouchDispatcher::purgeSharedDispatcher();
}

}  // namespace
