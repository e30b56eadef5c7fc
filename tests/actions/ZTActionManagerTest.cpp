/*
 * Tests the shared action manager by ticking the shared scheduler, one pass per frame, on a
 * manager and scheduler that are purged before and after each test. A new action's first pass only
 * primes it, and later passes advance it by their dt. An action is removed, with one stop, in the
 * pass that finishes it. Many tests check what happens when an action's step or stop removes
 * actions, nodes or the manager itself during a pass, using retain counts to check that nothing is
 * leaked. Tag lookup, pausing, cleanup, purging and precondition asserts are covered too.
 */
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "ZTActionWrappers.h"

namespace {

using ZTActionManagerTest = ActionTest;

TEST_F(ZTActionManagerTest, MoveRunBeforeAPassIsPrimedThenAdvancesAndIsRemovedWithOneStop)
{
    ZTNode* node = runningNode();
    auto* move = Counted<ZTMoveBy>::actionWithDuration(1.0f, CGPoint{10, 0});
    node->runAction(move);
    // With passes of 0.25 s on a 1 s move of 10, the first pass primes the move and adds no time,
    // so four more passes reach 2.5, 5, 7.5 and 10.
    const float expected[] = {0, 2.5f, 5, 7.5f, 10};
    for (int i = 0; i < 5; ++i) {
        // The move is still counted before the fifth pass and is gone only after the pass that
        // finishes it.
        EXPECT_EQ(node->numberOfRunningActions(), 1u) << "before pass " << i + 1;
        pass(0.25f);
        EXPECT_FLOAT_EQ(node->position().x, expected[i]) << "pass " << i + 1;
    }
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(move->stops, 1);
    EXPECT_FALSE(manager()->hasRecordForTarget(node));
}

TEST_F(ZTActionManagerTest, ZeroDurationMoveReachesItsEndOnTheSecondPass)
{
    ZTNode* node = runningNode();
    node->runAction(ZTMoveBy::actionWithDuration(0.0f, CGPoint{10, 0}));
    // Even with zero duration, the first pass only primes the move.
    pass(1.0f / 30);
    EXPECT_FLOAT_EQ(node->position().x, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    pass(1.0f / 30);
    EXPECT_FLOAT_EQ(node->position().x, 10);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ZTActionManagerTest, CallActionCallsBackInsideRunActionEvenOffStage)
{
    ZTNode* node = ZTNode::node();
    std::vector<ZTNode*> called;
    // The instant call fires inside runAction itself, while the node is still off stage and so
    // paused.
    node->runAction(ZTCallBlockN::actionWithBlock([&](ZTNode* n) { called.push_back(n); }));
    EXPECT_EQ(called, std::vector<ZTNode*>{node});
    EXPECT_TRUE(manager()->isTargetPaused(node));
    // Off stage it is never stepped, so it stays until the node enters.
    pass(0.1f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->onEnter();
    pass(0.1f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(called.size(), 1u);
}

TEST_F(ZTActionManagerTest, SequenceOfMoveAndFadeSplitsItsTime)
{
    ColorNode* node = runningNode<ColorNode>();
    node->runAction(ZTSequence::actions(
        {ZTMoveBy::actionWithDuration(2.0f, CGPoint{100, 0}), ZTFadeOut::actionWithDuration(1.0f), nullptr}));
    // After the priming pass, 1.5 s lands inside the 2 s move: 1.5/2 of 100 gives 75, and the fade
    // has not started.
    pass(1.0f / 30);
    pass(1.5f);
    EXPECT_FLOAT_EQ(node->position().x, 75);
    EXPECT_EQ(node->opacity(), 255);
    // By 2.7 s the move has ended at 100 and the fade is 0.7 of the way through its 1 s: 255 × 0.3
    // = 76.5, read as 76.
    pass(1.2f);
    EXPECT_FLOAT_EQ(node->position().x, 100);
    EXPECT_EQ(node->opacity(), 76);
}

TEST_F(ZTActionManagerTest, RepeatForeverRestartsInTheFrameThatCompletesACycle)
{
    ZTNode* node = runningNode();
    node->runAction(ZTRepeatForever::actionWithAction(ZTRotateBy::actionWithDuration(1.0f, 360.0f)));
    // Passes of 0.4 s at 360° per second give 0, 144 and 288. At 1.2 s the cycle ends exactly at
    // 360 and the extra 0.2 s is not carried over, so the next pass adds 144 to reach 504.
    const float expected[] = {0, 144, 288, 360, 504};
    for (float angle : expected) {
        pass(0.4f);
        EXPECT_NEAR(node->rotation(), angle, 1e-3f);
    }
    node->stopAllActions();
    // Once the actions are stopped, a further pass leaves the rotation where it was.
    pass(0.4f);
    EXPECT_NEAR(node->rotation(), 504, 1e-3f);
}

// A node whose sequence ends in a call that removes it from its parent with clean-up: the
// sequence is salvaged until its step returns, the record goes at the end of the node's turn,
// and the node after it is still stepped in that pass.
TEST_F(ZTActionManagerTest, NodeRemovedByItsOwnSequenceLeavesNoActionsAndTheNextNodeRuns)
{
    ZTNode* parent = runningNode();
    Ref<ZTNode> doomed(ZTNode::node(), kZTRetain);
    // Holds counted before the node is added or runs anything, so that leaks show up at the end.
    const uint32_t doomedHolders = doomed->retainCount();
    parent->addChild(doomed);
    ZTNode* later = runningNode();
    Ref<ZTAction> sequence(ZTSequence::actions({ZTMoveBy::actionWithDuration(0.5f, CGPoint{10, 0}),
                                                ZTCallBlockN::actionWithBlock([](ZTNode* n) { n->removeFromParentAndCleanup(true); }),
                                                ZTMoveBy::actionWithDuration(1.0f, CGPoint{10, 0}), nullptr}),
                           kZTRetain);
    const uint32_t sequenceHolders = sequence->retainCount();
    doomed->runAction(sequence);
    doomed->runAction(ZTRotateBy::actionWithDuration(5.0f, 90.0f));
    later->runAction(ZTMoveBy::actionWithDuration(2.0f, CGPoint{0, 20}));
    // While the sequence runs, the manager holds one more reference to it than at the start.
    pass(0.1f);
    EXPECT_EQ(sequence->retainCount(), sequenceHolders + 1);
    // This pass finishes the 0.5 s move, and the call then removes the node from its parent with
    // clean-up.
    pass(0.5f);
    EXPECT_EQ(doomed->parent(), nullptr);
    EXPECT_EQ(doomed->numberOfRunningActions(), 0u);
    EXPECT_FALSE(manager()->hasRecordForTarget(doomed));
    // The rotation after the sequence was removed with it and not stepped.
    EXPECT_FLOAT_EQ(doomed->rotation(), 0);
    // The later node still gets its priming pass and then 0.5/2 of 20, which gives 5.
    EXPECT_FLOAT_EQ(later->position().y, 5);
    // Once the node is gone, neither the sequence nor the node keeps any extra hold.
    EXPECT_EQ(sequence->retainCount(), sequenceHolders);
    EXPECT_EQ(doomed->retainCount(), doomedHolders);
}

TEST_F(ZTActionManagerTest, CallThatStopsAllAndRunsANewActionKeepsTheRecord)
{
    ZTNode* node = runningNode();
    node->runAction(ZTSequence::actions(
        {ZTDelayTime::actionWithDuration(0.1f), ZTCallBlockN::actionWithBlock([](ZTNode* n) {
             n->stopAllActions();
             n->runAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{10, 0}));
         }),
         nullptr}));
    // The first pass primes the delay and the second ends it, which runs the call.
    pass(0.1f);
    pass(0.1f);
    // The call's stopAllActions removed the sequence, and the move it then started is the one
    // action left.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_TRUE(manager()->hasRecordForTarget(node));
    // First stepped in the next pass: its priming step.
    pass(0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 0);
    pass(0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 5);
}

// Run directly, a spawn of two instant actions whose first calls back to remove its node with clean-up
// drops the node's last holders inside the spawn's start; the manager holds the node (and
// the action) across the start, so the second inner start still finds it.
TEST_F(ZTActionManagerTest, NodeRemovedInsideRunActionStaysAliveThroughTheStart)
{
    ZTNode* parent = runningNode();
    // Made with new and released after addChild, so the parent holds the only reference to the
    // node.
    ZTNode* node = new ZTNode();
    ASSERT_TRUE(node->init());
    parent->addChild(node);
    node->release();
    node->runAction(ZTSpawn::actions({ZTCallBlockN::actionWithBlock([](ZTNode* n) {
                                          n->stopAllActions();
                                          n->removeFromParentAndCleanup(true);
                                      }),
                                      ZTPlace::actionWithPosition(CGPoint{1, 2}), nullptr}));
    // The node had already been removed from its parent when runAction returned.
    EXPECT_EQ(parent->children()->count(), 0u);
    pass(0.1f);
}

TEST_F(ZTActionManagerTest, WhenOneActionFinishesTheNextMovesIntoItsSlotAndIsStillStepped)
{
    ZTNode* node = runningNode();
    auto* a = Counted<ZTMoveBy>::actionWithDuration(0.1f, CGPoint{10, 0});
    node->runAction(a);
    node->runAction(ZTRotateBy::actionWithDuration(1.0f, 100.0f));
    // The first pass primes both actions. In the second, the 0.1 s move ends, and the rotation
    // that moves into its slot is still stepped by 0.1 of 100°, giving 10.
    pass(0.1f);
    pass(0.1f);
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(node->rotation(), 10);
}

TEST_F(ZTActionManagerTest, StoppingAnotherNodesLastActionDeletesItsRecordAndTheWalkGoesOn)
{
    ZTNode* first = runningNode();
    ZTNode* victim = runningNode();
    ZTNode* last = runningNode();
    Ref<ZTAction> victimMove(ZTMoveBy::actionWithDuration(1.0f, CGPoint{10, 0}), kZTRetain);
    // The first node's record is made first, so the first node is stepped before the victim in
    // each pass.
    first->runAction(ZTCallBlock::actionWithBlock([] {}));  // done in the first pass
    first->runAction(ZTSequence::actions({ZTDelayTime::actionWithDuration(0.1f),
                                          ZTCallBlock::actionWithBlock([&] { victim->stopAction(victimMove); }),
                                          nullptr}));
    victim->runAction(victimMove);
    last->runAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{10, 0}));
    pass(0.1f);
    // In the second pass, the call stops the victim's only action before the victim's turn, so the
    // victim never moves. The last node still gets 0.1 of 10, which gives 1.
    pass(0.1f);
    EXPECT_FALSE(manager()->hasRecordForTarget(victim));
    EXPECT_FLOAT_EQ(victim->position().x, 0);
    EXPECT_FLOAT_EQ(last->position().x, 1);
}

TEST_F(ZTActionManagerTest, PausedNodesNewActionWaitsForResume)
{
    ZTNode* node = runningNode();
    node->runAction(ZTMoveBy::actionWithDuration(10.0f, CGPoint{10, 0}));
    node->pauseSchedulerAndActions();
    // An action added while the node is paused waits with the rest of the node's actions.
    node->runAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{0, 10}));
    pass(0.5f);
    pass(0.5f);
    EXPECT_EQ(node->position(), CGPointZero);
    node->resumeSchedulerAndActions();
    // After resuming, the new move still needs its priming pass, and then 0.5 s of 1 s gives 5.
    pass(0.5f);  // priming
    pass(0.5f);
    EXPECT_FLOAT_EQ(node->position().y, 5);
}

TEST_F(ZTActionManagerTest, PausingANodeWithoutActionsLeavesNoTrace)
{
    ZTNode* node = runningNode();
    // Pausing a node that has no record stores nothing, so later actions run as if it were not
    // paused.
    manager()->pauseTarget(node);
    node->runAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{10, 0}));
    pass(0.5f);
    pass(0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 5);
}

TEST_F(ZTActionManagerTest, NodesAreSteppedInTheOrderTheirRecordsWereMade)
{
    std::vector<std::string> order;
    ZTNode* a = runningNode();
    ZTNode* b = runningNode();
    auto logEveryPass = [&](ZTNode* node, std::string name) {
        node->runAction(ZTRepeatForever::actionWithAction(ZTSequence::actions(
            {ZTDelayTime::actionWithDuration(0.0f),
             ZTCallBlock::actionWithBlock([&order, name] { order.push_back(name); }), nullptr})));
    };
    // The delay makes a's record first. It ends in the second pass and its record is removed.
    a->runAction(ZTDelayTime::actionWithDuration(0.05f));
    logEveryPass(b, "b");
    pass(0.1f);
    pass(0.1f);  // a's only action ends: its record goes
    // The new actions give a a new record after b's, so b is now stepped first.
    logEveryPass(a, "a");
    order.clear();
    pass(0.1f);
    pass(0.1f);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order.front(), "b");
    EXPECT_EQ(order.back(), "a");
}

TEST_F(ZTActionManagerTest, TagsFindAndRemoveTheFirstMatchingAction)
{
    ZTNode* node = runningNode();
    ZTAction* one = ZTMoveBy::actionWithDuration(1.0f, CGPoint{1, 0});
    ZTAction* two = ZTMoveBy::actionWithDuration(1.0f, CGPoint{1, 0});
    one->setTag(7);
    two->setTag(7);
    node->runAction(one);
    node->runAction(two);
    // Two actions share tag 7. Lookup returns the one added first, and an unknown tag gives null.
    EXPECT_EQ(node->getActionByTag(7), one);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    // Stopping by tag removes only the first match, and an unknown tag removes nothing.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), two);
    node->stopActionByTag(8);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // A node with no actions at all also gives null.
    EXPECT_EQ(ZTNode::node()->getActionByTag(7), nullptr);
}

// A finished action whose stop removes every action of its node: it is removed once, kept
// until its step ends and then let go, not leaked.
class StopsItsNode : public ZTActionCreator<StopsItsNode, ZTMoveBy> {
public:
    // Removes every action of the target, including this one, while the manager is finishing it.
    void stop() override
    {
        static_cast<ZTNode*>(target())->stopAllActions();
        ZTMoveBy::stop();
    }
};

TEST_F(ZTActionManagerTest, FinishedActionWhoseStopRemovesItIsLetGoOnce)
{
    ZTNode* node = runningNode();
    Ref<ZTAction> move(StopsItsNode::actionWithDuration(0.1f, CGPoint{10, 0}), kZTRetain);
    const uint32_t holders = move->retainCount();
    node->runAction(move);
    node->runAction(ZTRotateBy::actionWithDuration(1.0f, 100.0f));
    pass(0.1f);
    // In the second pass the move ends, and its stop removes the rotation as well.
    pass(0.1f);
    EXPECT_FLOAT_EQ(node->position().x, 10);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_FALSE(manager()->hasRecordForTarget(node));
    // The move was removed only once, and the test's Ref is now its only holder.
    EXPECT_EQ(move->retainCount(), holders);
}

TEST_F(ZTActionManagerTest, RemovalDoesNotStopTheAction)
{
    ZTNode* node = runningNode();
    auto* move = Counted<ZTMoveBy>::actionWithDuration(1.0f, CGPoint{1, 0});
    node->runAction(move);
    // The extra retain keeps the move alive after the manager lets it go, so its fields can still
    // be read.
    move->retain();
    node->stopAction(move);
    // Removal calls neither stop nor clears the target.
    EXPECT_EQ(move->stops, 0);
    EXPECT_EQ(move->target(), node);
    move->release();
}

TEST_F(ZTActionManagerTest, CleanupRemovesActionsOfTheNodeAndItsChildren)
{
    ZTNode* parent = runningNode();
    ZTNode* child = ZTNode::node();
    parent->addChild(child);
    parent->runAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{1, 0}));
    child->runAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{1, 0}));
    // cleanup removes the actions of the child as well as those of the parent.
    parent->cleanup();
    EXPECT_EQ(parent->numberOfRunningActions(), 0u);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
}

TEST_F(ZTActionManagerTest, ExitPausesAndEnterResumes)
{
    ZTNode* node = runningNode();
    node->runAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{10, 0}));
    // This pass primes the move, so after onEnter the first pass moves the node: 0.5 of 10 gives
    // 5.
    pass(0.1f);
    node->onExit();
    EXPECT_TRUE(manager()->isTargetPaused(node));
    pass(0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 0);
    node->onEnter();
    pass(0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 5);
}

TEST_F(ZTActionManagerTest, PurgeDropsEveryActionAndANewManagerStartsEmpty)
{
    ZTNode* node = runningNode();
    Ref<ZTAction> move(ZTMoveBy::actionWithDuration(1.0f, CGPoint{1, 0}), kZTRetain);
    const uint32_t holders = move->retainCount();
    node->runAction(move);
    // The purge releases the manager's hold on the move, and no shared manager remains.
    ZTActionManager::purgeSharedManager();
    EXPECT_FALSE(ZTActionManager::hasSharedInstance());
    EXPECT_EQ(move->retainCount(), holders);
    // manager() makes a new, empty shared manager.
    EXPECT_EQ(manager()->numberOfRunningActionsInTarget(node), 0u);
    node->runAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{10, 0}));
    pass(0.5f);
    pass(0.5f);
    // The scheduler ticks the new manager, which primes the move and then adds 0.5 of 10.
    EXPECT_FLOAT_EQ(node->position().x, 5);
}

TEST_F(ZTActionManagerTest, APassThatEndsTheManagerFinishesSafely)
{
    ZTNode* node = runningNode();
    ZTNode* other = runningNode();
    node->runAction(ZTSequence::actions({ZTDelayTime::actionWithDuration(0.1f),
                                         ZTCallBlock::actionWithBlock([] { ZTActionManager::purgeSharedManager(); }),
                                         nullptr}));
    other->runAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{10, 0}));
    pass(0.1f);
    pass(0.1f);
    // The pass ends without making another shared manager, and other's actions went with the old
    // one.
    EXPECT_FALSE(ZTActionManager::hasSharedInstance());
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
}

using ZTActionManagerDeathTest = ActionTest;

TEST_F(ZTActionManagerDeathTest, PreconditionsAssert)
{
    ZTNode* node = runningNode();
    ZTAction* move = ZTMoveBy::actionWithDuration(1.0f, CGPoint{1, 0});
    node->runAction(move);
    // Running an action that is already running asserts.
    EXPECT_DEATH(node->runAction(move), "runAction: Action already running");
    EXPECT_DEATH(node->runAction(nullptr), "Argument must be non-nil");
    EXPECT_DEATH(manager()->addAction(move, nullptr, false), "Argument target must be non-nil");
    EXPECT_DEATH(manager()->addAction(nullptr, node, false), "Argument action must be non-nil");
    EXPECT_DEATH(node->getActionByTag(kZTActionTagInvalid), "Invalid tag");
    EXPECT_DEATH(manager()->removeActionByTag(3, nullptr), "Target should be ! nil");
    // Constructing a second manager while the shared one exists asserts as a second singleton.
    EXPECT_DEATH(new ZTActionManager(), "Attempted to allocate a second instance of a singleton.");
}

}  // namespace
