/*
 * Tests the base action, instant actions, speed, repeat-forever and follow by running them on
 * nodes and checking the node's state afterwards. Most tests use the ActionTest fixture:
 * runningNode gives a node, runAction starts an action, and pass advances time, with the first
 * pass after a start only priming the action at t = 0. Some tests instead call startWithTarget,
 * step and update directly, so values can be checked without a scheduler. Follow reads the window
 * size, so its tests build a scene through GameHarness. Copies are checked for class, tag, target
 * and duration, then run on other nodes to show they act apart from the source.
 */
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "ZTActionWrappers.h"
#include "ZTScene.h"
#include "support/GameHarness.h"

namespace {

using ZTActionTest = ActionTest;

// ---- root, copies and descriptions ----

TEST_F(ZTActionTest, RootActionLogsAndIsDone)
{
    // The base action carries no behaviour of its own: it has the invalid tag until one is set,
    // and it reports done from the outset.
    ZTAction* action = ZTAction::action();
    EXPECT_EQ(action->tag(), kZTActionTagInvalid);
    EXPECT_TRUE(action->isDone());
    ::testing::internal::CaptureStderr();
    action->step(0.1f);
    action->update(0.5f);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[Action step]. override me"), std::string::npos);
    EXPECT_NE(log.find("[Action update]. override me"), std::string::npos);
}

// The expected text is built the same way: class name, the pointer cast to unsigned as eight
// upper-case hex digits, then the tag.
TEST_F(ZTActionTest, DescriptionShowsClassAddressAndTag)
{
    ZTAction* move = ZTMoveBy::actionWithDuration(1.0f, CGPoint{1, 0});
    move->setTag(42);
    EXPECT_EQ(move->description(),
              ztFormat("<ZTMoveBy = %08X | Tag = 42>", static_cast<unsigned>(reinterpret_cast<uintptr_t>(move))));
}

// A copy keeps class and duration but not the tag, target or original target, even though the
// source was started. Started on another node, update(1) moves that node the full {10, 4} from the
// origin.
TEST_F(ZTActionTest, CopiesAreUnstartedWithTheSameConfigurationAndNoTag)
{
    ZTNode* node = ZTNode::node();
    auto* move = ZTMoveBy::actionWithDuration(2.0f, CGPoint{10, 4});
    move->setTag(9);
    move->startWithTarget(node);
    Ref<ZTMoveBy> copy = move->copy();
    EXPECT_EQ(copy->className(), "ZTMoveBy");
    EXPECT_EQ(copy->tag(), kZTActionTagInvalid);
    EXPECT_EQ(copy->target(), nullptr);
    EXPECT_EQ(copy->originalTarget(), nullptr);
    EXPECT_FLOAT_EQ(copy->duration(), 2);
    ZTNode* other = ZTNode::node();
    copy->startWithTarget(other);
    copy->update(1);
    EXPECT_EQ(other->position(), (CGPoint{10, 4}));
}

// Unlike the move copy above, the root action and follow keep their tag through a copy: 5 and 6
// survive.
TEST_F(ZTActionTest, RootAndFollowCopiesKeepTheTag)
{
    ZTAction* root = ZTAction::action();
    root->setTag(5);
    EXPECT_EQ(ztCopy(root)->tag(), 5);
    ZTFollow* follow = ZTFollow::actionWithTarget(ZTNode::node());
    follow->setTag(6);
    EXPECT_EQ(follow->copy()->tag(), 6);
}

TEST_F(ZTActionTest, CompositeCopiesCopyTheirInnerActions)
{
    auto* move = ZTMoveBy::actionWithDuration(1.0f, CGPoint{10, 0});
    // The sequence's action list is closed by nullptr. The copy's first action is a new ZTMoveBy
    // rather than the same object, so composites copy what they hold.
    Ref<ZTSequence> copy = static_cast<ZTSequence*>(ZTSequence::actions({move, ZTFadeOut::actionWithDuration(1.0f), nullptr}))->copy();
    EXPECT_NE(copy->first(), move);
    EXPECT_EQ(copy->first()->className(), "ZTMoveBy");
    EXPECT_EQ(copy->second()->className(), "ZTFadeOut");
    Ref<ZTRepeatForever> forever = ZTRepeatForever::actionWithAction(move)->copy();
    EXPECT_NE(forever->innerAction(), move);
}

// ---- instant actions ----

TEST_F(ZTActionTest, VisibilityAndPlaceActInTheirStartAndReverse)
{
    // The node is not in a running scene, yet each instant action takes effect as soon as
    // runAction starts it.
    ZTNode* node = ZTNode::node();
    node->runAction(ZTHide::action());
    EXPECT_FALSE(node->visible());
    node->runAction(ZTShow::action());
    EXPECT_TRUE(node->visible());
    node->runAction(ZTToggleVisibility::action());
    EXPECT_FALSE(node->visible());
    // The reverse of toggle toggles again, and the reverses of show and hide do the opposite.
    // Across the six runs, visible goes false, true, false, true, false, true.
    node->runAction(ZTToggleVisibility::action()->reverse());
    EXPECT_TRUE(node->visible());
    node->runAction(ZTShow::action()->reverse());
    EXPECT_FALSE(node->visible());
    node->runAction(ZTHide::action()->reverse());
    EXPECT_TRUE(node->visible());
    node->runAction(ZTPlace::actionWithPosition(CGPoint{12.5f, -3}));
    EXPECT_EQ(node->position(), (CGPoint{12.5f, -3}));
    EXPECT_EQ(ZTShow::action()->duration(), 0.0f);
}

// The object whose operations the call actions call.
class Callee : public ZTObject {
public:
    // plain, withNode and withData each append what they received to calls, so the test can
    // compare the whole order of calls at once.
    void plain() { calls.push_back("plain"); }
    void withNode(ZTNode* node) { calls.push_back(node ? "node" : "null"); }
    // data must point at a std::string. The node flag and that string are recorded as two entries.
    void withData(ZTNode* node, void* data)
    {
        calls.push_back(node ? "node" : "null");
        calls.push_back(*static_cast<std::string*>(data));
    }
    std::vector<std::string> calls;
};

TEST_F(ZTActionTest, CallActionsCallTheirOperationAndHoldTheirObject)
{
    // The expected count of 2 is the Ref's reference plus the one the call action keeps on the
    // callee.
    Ref<Callee> callee(new Callee, kZTAdopt);
    ZTNode* node = ZTNode::node();
    std::string data = "data";
    ZTCallFunc* call = ZTCallFunc::actionWithTarget(callee.get(), zt_selector(Callee, plain));
    EXPECT_EQ(callee->retainCount(), 2u);
    node->runAction(call);
    node->runAction(ZTCallFuncN::actionWithTarget(callee.get(), zt_selector(Callee, withNode)));
    auto* nd = ZTCallFuncND::actionWithTarget(callee.get(), zt_selector(Callee, withData), static_cast<void*>(&data));
    EXPECT_EQ(nd->callbackMethod().name(), std::string("withData"));
    node->runAction(nd);
    node->runAction(call->copy().get());
    // plain comes from the first action and node from CallFuncN. node and the string come from
    // CallFuncND. The last plain comes from the copy, which calls the same callee.
    EXPECT_EQ(callee->calls, (std::vector<std::string>{"plain", "node", "node", "data", "plain"}));
}

TEST_F(ZTActionTest, InstantActionIsSteppedOnceThenRemoved)
{
    ZTNode* node = runningNode();
    int calls = 0;
    // The block runs once when runAction starts it. One pass then stops and removes the action
    // without calling the block again.
    auto* call = Counted<ZTCallBlock>::actionWithBlock([&] { ++calls; });
    node->runAction(call);
    EXPECT_EQ(calls, 1);
    pass(0.1f);
    EXPECT_EQ(call->stops, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(calls, 1);
    // The reverse of an instant action is a copy of it: each start calls again.
    node->runAction(call->reverse());
    EXPECT_EQ(calls, 2);
}

// ---- speed and repeat-forever ----

TEST_F(ZTActionTest, SpeedScalesTheInnerTimeAndZeroFreezesIt)
{
    ZTNode* node = runningNode();
    auto* speed = ZTSpeed::actionWithAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{10, 0}), 2.0f);
    // The first pass primes the action. The second covers 0.25 s, which speed 2 turns into 0.5 s
    // of the 1 s move, so x is 5. At speed 0 the next pass adds nothing. Back at speed 2, one more
    // 0.25 s brings the inner move to 1 s, so x is 10 and the action is removed.
    node->runAction(speed);
    pass(0.25f);
    pass(0.25f);
    EXPECT_FLOAT_EQ(node->position().x, 5);
    speed->setSpeed(0);
    pass(0.25f);
    EXPECT_FLOAT_EQ(node->position().x, 5);
    speed->setSpeed(2);
    pass(0.25f);
    EXPECT_FLOAT_EQ(node->position().x, 10);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // Reversing keeps the speed factor of 3.
    EXPECT_EQ(ZTSpeed::actionWithAction(ZTMoveBy::actionWithDuration(1.0f, CGPoint{1, 0}), 3.0f)->reverse()->speed(), 3.0f);
}

TEST_F(ZTActionTest, RepeatForeverIsNeverDoneAndReversesItsInnerAction)
{
    auto* forever = ZTRepeatForever::actionWithAction(ZTRotateBy::actionWithDuration(1.0f, 90.0f));
    EXPECT_FALSE(forever->isDone());
    ZTNode* node = ZTNode::node();
    ZTRepeatForever* reverse = forever->reverse();
    reverse->startWithTarget(node);
    // step(0) primes. step(0.5) is half of the reversed 90-degree turn, which gives -45.
    reverse->step(0);
    reverse->step(0.5f);
    EXPECT_FLOAT_EQ(node->rotation(), -45);
}

// ---- follow: needs the window size ----

class ZTFollowTest : public ::testing::Test {
protected:
    // A running scene holding a world node and a hero, which stands in the world or, when
    // asked, directly in the scene.
    void stage(bool heroInWorld = true)
    {
        // The window is 480 × 320, as the clamping cases below rely on.
        ZTScene* scene = ZTScene::node();
        world = ZTNode::node();
        hero = ZTNode::node();
        scene->addChild(world);
        (heroInWorld ? static_cast<ZTNode*>(world) : scene)->addChild(hero);
        harness.run(scene);
    }
    // pool is declared before harness and the node pointers, so it is constructed first and
    // destroyed last.
    ZTAutoreleasePool pool;
    GameHarness harness;
    ZTNode* world = nullptr;
    ZTNode* hero = nullptr;
};

TEST_F(ZTFollowTest, KeepsTheFollowedNodeAtTheWindowCentre)
{
    // world is placed at window centre minus hero position. (240 - 100, 160 - 40) gives {140,
    // 120}, and after the move (240 - 300, 160 - 10) gives {-60, 150}.
    stage();
    hero->setPosition({100, 40});
    world->runAction(ZTFollow::actionWithTarget(hero));
    harness.step();
    EXPECT_EQ(world->position(), (CGPoint{140, 120}));
    hero->setPosition({300, 10});
    harness.step();
    EXPECT_EQ(world->position(), (CGPoint{-60, 150}));
}

TEST_F(ZTFollowTest, ClampsToTheWorldAndAWindowSizedWorldNeverMoves)
{
    stage();
    // A boundary the size of the window means the whole world is already visible, so the follow
    // leaves the world at {7, 7} wherever the hero is.
    auto* covered = ZTFollow::actionWithTarget(hero, CGRectMake(0, 0, 480, 320));
    EXPECT_TRUE(covered->boundaryFullyCovered());
    world->setPosition({7, 7});
    hero->setPosition({400, 300});
    world->runAction(covered);
    harness.step();
    EXPECT_EQ(world->position(), (CGPoint{7, 7}));
    world->stopAllActions();
    // Unclamped, the world would go to (240 - 10, 160 - 990) = (230, -830). The 1000 × 1000
    // boundary clamps that to {0, -680}.
    world->runAction(ZTFollow::actionWithTarget(hero, CGRectMake(0, 0, 1000, 1000)));
    hero->setPosition({10, 990});
    harness.step();
    // Left edge and top edge of the world reached: x at most 0, y at least 320 - 1000.
    EXPECT_EQ(world->position(), (CGPoint{0, -680}));
}

TEST_F(ZTFollowTest, IsDoneOnceTheFollowedNodeLeavesTheStage)
{
    // The hero stands directly in the scene, so removing it with cleanup takes it off the stage,
    // and the follow on world finishes at the next step.
    stage(false);
    world->runAction(ZTFollow::actionWithTarget(hero));
    harness.step();
    EXPECT_EQ(world->numberOfRunningActions(), 1u);
    hero->removeFromParentAndCleanup(true);
    harness.step();
    EXPECT_EQ(world->numberOfRunningActions(), 0u);
}

}  // namespace
