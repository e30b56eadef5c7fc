/*
 * Exercises ZTNode's child list, stage calls, transforms, camera and timer scheduling. NodeProbe
 * writes each stage call into a shared log as "name:stage", adding "*" when its parent was running
 * at that moment, and counts its update and tick timer calls. Tests build small trees of probes,
 * drive onEnter, onExit, cleanup and the shared scheduler's tick by hand, then compare the log,
 * the child order and the counters. ZTNodeTest owns the log and an autorelease pool for the
 * created nodes, and purges the shared scheduler after each test so registrations never carry
 * over. Death tests check the engine's assertion messages.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "ZTAutoreleasePool.h"
#include "ZTNode.h"
#include "ZTScheduler.h"

namespace {

// A node that logs its stage calls and counts its timer calls.
class NodeProbe : public ZTNodeCreator<NodeProbe> {
public:
    // Marks the probe before the base init runs, so the creator test can see that node() called
    // init; the base result passes through unchanged.
    bool init() override
    {
        inited = true;
        return ZTNode::init();
    }
    void onEnter() override
    {
        // The base call runs first, so every child's enter is logged before its parent's own note,
        // giving the children-first order in the log.
        ZTNode::onEnter();
        note("enter");
    }
    void onExit() override
    {
        // The hook runs first so a test can detach the node from inside its own exit; the note and
        // the base exit still run on it afterwards.
        if (onExitHook) onExitHook(this);
        note("exit");
        // The base exit runs last, so this node's note comes before its children's, giving the
        // parent-first exit order.
        ZTNode::onExit();
    }
    void onEnterTransitionDidFinish() override
    {
        ZTNode::onEnterTransitionDidFinish();
        note("finish");
    }
    void cleanup() override
    {
        // Logged before the base cleanup, so a subtree's cleanup lists each parent before its
        // children.
        note("cleanup");
        ZTNode::cleanup();
    }
    void update(float dt) override
    {
        ++updates;
        lastDt = dt;
    }
    // Plain method used as a custom timer selector via zt_selector; it shares lastDt with update.
    void tick(float dt)
    {
        ++ticks;
        lastDt = dt;
    }

    // "<name>:<what>", with "*" when the parent was running at that moment.
    void note(const char* what)
    {
        // The parent's running flag is read at the moment of the call, which is how the log shows
        // whether a child was told before or after its parent started or stopped.
        if (log) log->push_back(name + ":" + what + (parent() && parent()->isRunning() ? "*" : ""));
    }

    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void(NodeProbe*)> onExitHook;
    bool inited = false;
    int updates = 0;
    int ticks = 0;
    // Stays −1 until either timer callback has run.
    float lastDt = -1;
};

class ZTNodeTest : public ::testing::Test {
protected:
    // The scheduler is a shared singleton; purging it drops the timers and update registrations
    // that the test's nodes left behind.
    void TearDown() override { ZTScheduler::purgeSharedScheduler(); }

    // The default tag of −1 matches a fresh node's tag. The probe comes from node(), so the pool
    // holds its only reference unless a test retains it.
    NodeProbe* probe(const std::string& name, int32_t tag = -1)
    {
        NodeProbe* p = NodeProbe::node();
        p->name = name;
        p->log = &log;
        p->setTag(tag);
        return p;
    }
    static std::vector<std::string> names(ZTNode* parent)
    {
        std::vector<std::string> out;
        for (NodeProbe* child : parent->children()->as<NodeProbe>()) out.push_back(child->name);
        return out;
    }
    // One scheduler step of dt seconds, 0.1 by default.
    void tick(float dt = 0.1f) { ZTScheduler::sharedScheduler()->tick(dt); }

    // Declared first: the pool's objects log into it while it drains.
    std::vector<std::string> log;
    ZTAutoreleasePool pool;
};

TEST_F(ZTNodeTest, NodeCreatorGivesEachSubclassItsOwnInitialisedAutoreleasedInstance)
{
    // ZTNodeCreator's node() is typed per subclass, so no cast is needed.
    static_assert(std::is_same_v<decltype(NodeProbe::node()), NodeProbe*>);
    static_assert(std::is_same_v<decltype(ZTNode::node()), ZTNode*>);
    const size_t pending = pool.count();
    NodeProbe* p = NodeProbe::node();
    EXPECT_TRUE(p->inited);
    // The single retain is the pool's, and the pool grew by exactly this one object.
    EXPECT_EQ(p->retainCount(), 1u);
    EXPECT_EQ(pool.count(), pending + 1);
}

TEST_F(ZTNodeTest, DefaultsOfAFreshNode)
{
    ZTNode* n = ZTNode::node();
    EXPECT_EQ(n->rotation(), 0);
    EXPECT_EQ(n->scaleX(), 1);
    EXPECT_EQ(n->scaleY(), 1);
    EXPECT_EQ(n->position(), CGPointZero);
    EXPECT_TRUE(n->visible());
    EXPECT_EQ(n->anchorPoint(), CGPointZero);
    EXPECT_EQ(n->anchorPointInPixels(), CGPointZero);
    // Relative anchor is on by default, but with anchor (0, 0) it shifts nothing, which is why the
    // transform below is the identity.
    EXPECT_TRUE(n->isRelativeAnchorPoint());
    EXPECT_EQ(n->contentSize(), CGSizeZero);
    EXPECT_EQ(n->vertexZ(), 0);
    EXPECT_EQ(n->grid(), nullptr);
    EXPECT_EQ(n->zOrder(), 0);
    EXPECT_EQ(n->children(), nullptr);
    EXPECT_EQ(n->parent(), nullptr);
    EXPECT_EQ(n->tag(), -1);
    EXPECT_EQ(n->userData(), nullptr);
    EXPECT_FALSE(n->isRunning());
    EXPECT_EQ(n->nodeToParentTransform(), CGAffineTransformIdentity);
}

TEST_F(ZTNodeTest, DescriptionShowsClassAddressAndTag)
{
    ZTNode* n = ZTNode::node();
    n->setTag(7);
    // The expected text casts the address to unsigned in the same way, so the two strings agree
    // even where pointers are wider than 32 bits.
    EXPECT_EQ(n->description(), ztFormat("<ZTNode = %08X | Tag = 7>", unsigned(reinterpret_cast<uintptr_t>(n))));

    ZTCamera* camera = n->camera();
    // Camera coordinates are printed with two decimals in the description.
    camera->setCenterX(1, 2.5f, -3);
    EXPECT_EQ(camera->description(),
              ztFormat("<ZTCamera = %08X | center = (1.00,2.50,-3.00)>", unsigned(reinterpret_cast<uintptr_t>(camera))));
}

TEST_F(ZTNodeTest, ChildrenStaySortedByZWithEqualZInInsertionOrder)
{
    NodeProbe* parent = probe("parent");
    const std::pair<const char*, int> adds[] = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 1}, {"e", -1}};
    for (auto [name, z] : adds) parent->addChild(probe(name), z);
    // Sorting by z is stable: b and e (z −1) keep their add order, then a and c (z 0), then d (z
    // 1).
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "e", "a", "c", "d"}));
    EXPECT_EQ(parent->children()->capacity(), 8u);  // made with 4, doubled for the fifth
    for (NodeProbe* child : parent->children()->as<NodeProbe>()) EXPECT_EQ(child->parent(), parent);

    // Reordering puts the child after the others of its new z.
    parent->reorderChild(static_cast<ZTNode*>(parent->children()->objectAtIndex(0)), 0);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"e", "a", "c", "b", "d"}));
    EXPECT_EQ(static_cast<ZTNode*>(parent->children()->objectAtIndex(3))->zOrder(), 0);
    // d (index 4, z 1) moved to −5 goes to the front, as the only child below −1.
    parent->reorderChild(static_cast<ZTNode*>(parent->children()->objectAtIndex(4)), -5);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"d", "e", "a", "c", "b"}));
}

TEST_F(ZTNodeTest, ShortAddChildFormsUseTheChildsOwnZAndTagAndReachTheFullOne)
{
    // Only the three-argument form is overridden; the using declaration keeps the shorter forms
    // callable. The call count therefore shows that they forward to the full one.
    struct Counting : ZTNodeCreator<Counting> {
        using ZTNode::addChild;
        ZTNode* addChild(ZTNode* child, int32_t z, int32_t tag) override
        {
            ++calls;
            return ZTNode::addChild(child, z, tag);
        }
        int calls = 0;
    };
    Counting* parent = Counting::node();
    ZTNode* one = ZTNode::node();
    one->setTag(11);
    // addChild returns the parent; the one-argument form keeps the child's own z of 0 and tag 11.
    EXPECT_EQ(parent->addChild(one), parent);
    EXPECT_EQ(one->zOrder(), 0);
    EXPECT_EQ(one->tag(), 11);

    ZTNode* two = ZTNode::node();
    two->setTag(12);
    parent->addChild(two, 3);
    EXPECT_EQ(two->zOrder(), 3);
    EXPECT_EQ(two->tag(), 12);

    ZTNode* three = ZTNode::node();
    // An explicit tag replaces whatever tag the child had.
    parent->addChild(three, -2, 13);
    EXPECT_EQ(three->zOrder(), -2);
    EXPECT_EQ(three->tag(), 13);
    // Each of the three forms reached the override exactly once.
    EXPECT_EQ(parent->calls, 3);
    EXPECT_EQ(parent->getChildByTag(12), two);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
}

TEST_F(ZTNodeTest, GetChildByTagReturnsTheFirstInArrayOrder)
{
    ZTNode* parent = ZTNode::node();
    ZTNode* late = ZTNode::node();
    ZTNode* early = ZTNode::node();
    parent->addChild(late, 5, 1);
    parent->addChild(early, -5, 1);
    // early is added second but sorts first because of its z of −5, and the search returns the
    // first match in array order.
    EXPECT_EQ(parent->getChildByTag(1), early);
    // A node with no children returns nullptr rather than asserting.
    EXPECT_EQ(ZTNode::node()->getChildByTag(1), nullptr);
}

TEST_F(ZTNodeTest, RemovalDetachesReleasesAndIgnoresStrangers)
{
    NodeProbe* parent = probe("parent");
    Ref<NodeProbe> a(probe("a", 1), kZTRetain);
    Ref<NodeProbe> b(probe("b", 2), kZTRetain);
    Ref<NodeProbe> c(probe("c", 3), kZTRetain);
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(c);
    EXPECT_EQ(a->retainCount(), 3u);  // ours, the pool's, the parent's

    // A stranger, a null child and an unknown tag each leave the children untouched without
    // asserting.
    parent->removeChild(probe("stranger"), true);
    parent->removeChild(nullptr, true);
    parent->removeChildByTag(99, true);
    EXPECT_EQ(parent->children()->count(), 3u);

    // Without cleanup the child is detached and the parent's retain is dropped, leaving ours and
    // the pool's; nothing is logged.
    parent->removeChild(a, false);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->retainCount(), 2u);
    // Removal by tag with cleanup logs b:cleanup. No exit is logged because the parent never
    // entered.
    parent->removeChildByTag(2, true);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"c"}));
    c->removeFromParentAndCleanup(true);
    EXPECT_EQ(parent->children()->count(), 0u);
    c->removeFromParentAndCleanup(true);  // no parent: nothing
    // Not running: no exits; cleanup only where asked.
    EXPECT_EQ(log, (std::vector<std::string>{"b:cleanup", "c:cleanup"}));

    // A removed child can be added again.
    parent->addChild(a);
    EXPECT_EQ(a->parent(), parent);
}

TEST_F(ZTNodeTest, RemoveAllChildrenExitsCleansAndDetachesEachInOrder)
{
    NodeProbe* parent = probe("parent");
    Ref<NodeProbe> a(probe("a"), kZTRetain);
    Ref<NodeProbe> b(probe("b"), kZTRetain);
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    // Entering the parent also enters the children, so the removal below has exits to log; "*"
    // shows the parent is still running meanwhile.
    parent->onEnter();
    log.clear();
    parent->removeAllChildrenWithCleanup(true);
    // b has the lower z, so it is first in the array and is removed first. Each child is exited
    // and then cleaned up before the next one.
    EXPECT_EQ(log, (std::vector<std::string>{"b:exit*", "b:cleanup*", "a:exit*", "a:cleanup*"}));
    EXPECT_EQ(parent->children()->count(), 0u);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_FALSE(a->isRunning());
}

TEST_F(ZTNodeTest, DestroyingAParentUnlinksChildrenHeldElsewhere)
{
    // ztMake hands back a Ref without going through the pool, so the only references are ours and,
    // once added, the parent's.
    Ref<ZTNode> parent = ztMake<ZTNode>(&ZTNode::init);
    Ref<ZTNode> child = ztMake<ZTNode>(&ZTNode::init);
    parent->addChild(child);
    EXPECT_EQ(child->retainCount(), 2u);
    // Dropping our reference destroys the parent. That clears the child's parent link and releases
    // it, leaving only our reference.
    parent = nullptr;
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->retainCount(), 1u);
}

TEST_F(ZTNodeTest, EnterRunsChildrenFirstAndExitRunsParentFirst)
{
    NodeProbe* root = probe("root");
    NodeProbe* a = probe("a");
    NodeProbe* b = probe("b");
    root->addChild(a);
    root->addChild(b);
    a->addChild(probe("a1"));

    root->onEnter();
    // Children enter while their parent is not yet running.
    EXPECT_EQ(log, (std::vector<std::string>{"a1:enter", "a:enter", "b:enter", "root:enter"}));
    EXPECT_TRUE(root->isRunning());
    EXPECT_TRUE(a->isRunning());

    log.clear();
    root->onEnterTransitionDidFinish();
    // Transition-finished also reaches children first, but by then the root is running, hence the
    // stars. The root itself has no parent and gets no star.
    EXPECT_EQ(log, (std::vector<std::string>{"a1:finish*", "a:finish*", "b:finish*", "root:finish"}));

    log.clear();
    root->onExit();
    // The parent stops running before its children exit.
    EXPECT_EQ(log, (std::vector<std::string>{"root:exit", "a:exit", "a1:exit", "b:exit"}));
    EXPECT_FALSE(root->isRunning());
    EXPECT_FALSE(b->isRunning());

    log.clear();
    root->cleanup();
    // Cleanup walks depth first with the parent first, so a1 comes before its uncle b.
    EXPECT_EQ(log, (std::vector<std::string>{"root:cleanup", "a:cleanup", "a1:cleanup", "b:cleanup"}));
}

TEST_F(ZTNodeTest, AddingToARunningParentEntersAtOnceAndRemovingExits)
{
    NodeProbe* root = probe("root");
    root->onEnter();
    log.clear();
    Ref<NodeProbe> child(probe("child"), kZTRetain);
    root->addChild(child);
    EXPECT_EQ(log, (std::vector<std::string>{"child:enter*"}));  // no transition-finished
    EXPECT_TRUE(child->isRunning());

    log.clear();
    // Removing from a running parent exits and then cleans up, in that order, while the parent is
    // still running.
    root->removeChild(child, true);
    EXPECT_EQ(log, (std::vector<std::string>{"child:exit*", "child:cleanup*"}));
    EXPECT_FALSE(child->isRunning());
}

TEST_F(ZTNodeTest, ExitWalkSurvivesAChildThatRemovesItself)
{
    NodeProbe* root = probe("root");
    // Held by the parent only, so removal would free it inside its own call.
    for (const char* name : {"a", "b", "c"}) {
        // Adopting takes over the reference from new without the pool; once this Ref goes out of
        // scope, the parent holds the only reference.
        Ref<NodeProbe> child(new NodeProbe, kZTAdopt);
        child->init();
        child->name = name;
        child->log = &log;
        root->addChild(child);
    }
    // a is first in the array; its hook detaches it with cleanup in the middle of the parent's
    // exit walk.
    static_cast<NodeProbe*>(root->children()->objectAtIndex(0))->onExitHook = [](NodeProbe* self) {
        self->removeFromParentAndCleanup(true);
        self->name += "(removed)";
    };
    root->onEnter();
    log.clear();
    root->onExit();
    // a's cleanup is logged from inside the hook, before its own exit note. It is still alive to
    // be renamed and to log, and b and c still get their exits.
    EXPECT_EQ(log, (std::vector<std::string>{"root:exit", "a:cleanup", "a(removed):exit", "b:exit", "c:exit"}));
    EXPECT_EQ(names(root), (std::vector<std::string>{"b", "c"}));
}

// --- Geometry ---

struct TransformCase {
    const char* name;
    CGPoint anchor;
    CGSize size;
    bool relative;
    CGPoint position;
    float rotation;
    CGPoint scale;
    // Both points are in the coordinates of the node and of its parent respectively; the test
    // checks the mapping in both directions.
    CGPoint local, parent;  // a local point and where it lands in the parent
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const TransformCase& c, std::ostream* out) { *out << c.name; }

// Derives from ZTNodeTest so each parameterised case shares the pool and the scheduler purge.
class ZTNodeTransformTest : public ZTNodeTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(ZTNodeTransformTest, MapsLocalPointsIntoTheParent)
{
    const TransformCase& c = GetParam();
    ZTNode* n = ZTNode::node();
    n->setContentSize(c.size);
    n->setAnchorPoint(c.anchor);
    n->setIsRelativeAnchorPoint(c.relative);
    n->setPosition(c.position);
    n->setRotation(c.rotation);
    n->setScaleX(c.scale.x);
    n->setScaleY(c.scale.y);

    const CGPoint mapped = CGPointApplyAffineTransform(c.local, n->nodeToParentTransform());
    EXPECT_NEAR(mapped.x, c.parent.x, 1e-3);
    EXPECT_NEAR(mapped.y, c.parent.y, 1e-3);
    // Mapping the parent point back through the inverse must return the local point, which checks
    // parentToNodeTransform against the same case.
    const CGPoint back = CGPointApplyAffineTransform(c.parent, n->parentToNodeTransform());
    EXPECT_NEAR(back.x, c.local.x, 1e-3);
    EXPECT_NEAR(back.y, c.local.y, 1e-3);
}

// Clockwise turning maps an offset (x, y) from the pivot to (y, −x). In layer_turn_corner, (0, 0)
// sits at (−240, −160) from the centre, turns to (−160, 240) and so lands at (80, 400). In
// relative_scale, (0, 0) is (−50, −25) from the anchor, scales to (−100, −75) and lands at (100,
// 25).
INSTANTIATE_TEST_SUITE_P(
    Cases, ZTNodeTransformTest,
    ::testing::Values(
        // A layer: anchor in the middle but not relative, so position is its origin.
        TransformCase{"layer_origin", ztp(0.5, 0.5), CGSizeMake(480, 320), false, ztp(0, 0), 0, ztp(1, 1), ztp(0, 0), ztp(0, 0)},
        TransformCase{"layer_corner", ztp(0.5, 0.5), CGSizeMake(480, 320), false, ztp(0, 0), 0, ztp(1, 1), ztp(480, 320), ztp(480, 320)},
        // Turned 90° clockwise about its centre (240, 160): bottom-left goes to top-left.
        TransformCase{"layer_turn_centre", ztp(0.5, 0.5), CGSizeMake(480, 320), false, ztp(0, 0), 90, ztp(1, 1), ztp(240, 160), ztp(240, 160)},
        TransformCase{"layer_turn_corner", ztp(0.5, 0.5), CGSizeMake(480, 320), false, ztp(0, 0), 90, ztp(1, 1), ztp(0, 0), ztp(80, 400)},
        TransformCase{"layer_turn_right", ztp(0.5, 0.5), CGSizeMake(480, 320), false, ztp(0, 0), 90, ztp(1, 1), ztp(480, 160), ztp(240, -80)},
        // Anchor (0, 0): rotation is about the position, clockwise.
        TransformCase{"origin_turn", ztp(0, 0), CGSizeMake(10, 10), true, ztp(10, 20), 90, ztp(1, 1), ztp(1, 0), ztp(10, 19)},
        TransformCase{"origin_turn_back", ztp(0, 0), CGSizeMake(10, 10), true, ztp(10, 20), -90, ztp(1, 1), ztp(1, 0), ztp(10, 21)},
        // Relative anchor: the anchor point lies at the position; scale about it.
        TransformCase{"relative_scale", ztp(0.5, 0.5), CGSizeMake(100, 50), true, ztp(200, 100), 0, ztp(2, 3), ztp(0, 0), ztp(100, 25)},
        TransformCase{"relative_anchor", ztp(0.5, 0.5), CGSizeMake(100, 50), true, ztp(200, 100), 45, ztp(2, 3), ztp(50, 25), ztp(200, 100)},
        // Scale then rotate: (1, 0) scaled to (2, 0), turned clockwise to (0, -2).
        TransformCase{"scale_then_turn", ztp(0, 0), CGSizeMake(0, 0), true, ztp(0, 0), 90, ztp(2, 5), ztp(1, 0), ztp(0, -2)},
        TransformCase{"flip", ztp(1, 0), CGSizeMake(8, 4), true, ztp(0, 0), 0, ztp(-1, 1), ztp(0, 4), ztp(8, 4)}),
    [](const ::testing::TestParamInfo<TransformCase>& test) { return std::string(test.param.name); });

TEST_F(ZTNodeTest, AnchorPointInPixelsFollowsAnchorAndSize)
{
    ZTNode* n = ZTNode::node();
    n->setAnchorPoint(ztp(0.5, 0.25));
    // With zero content size the anchor in pixels is zero, whatever the anchor.
    EXPECT_EQ(n->anchorPointInPixels(), CGPointZero);
    n->setContentSize(CGSizeMake(40, 20));
    // The anchor is multiplied by the size: 0.5×40 = 20 and 0.25×20 = 5.
    EXPECT_EQ(n->anchorPointInPixels(), ztp(20, 5));
    n->setAnchorPoint(ztp(1, 1));
    EXPECT_EQ(n->anchorPointInPixels(), ztp(40, 20));
}

TEST_F(ZTNodeTest, EverySetterInvalidatesTheCachedTransforms)
{
    ZTNode* n = ZTNode::node();
    n->setContentSize(CGSizeMake(10, 10));
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"position", [&] { n->setPosition(ztp(3, 4)); }},
        {"rotation", [&] { n->setRotation(30); }},
        {"scaleX", [&] { n->setScaleX(2); }},
        {"scaleY", [&] { n->setScaleY(3); }},
        {"scale", [&] { n->setScale(0.5f); }},
        {"anchor", [&] { n->setAnchorPoint(ztp(0.5, 0.5)); }},
        {"size", [&] { n->setContentSize(CGSizeMake(20, 30)); }},
        {"relative", [&] { n->setIsRelativeAnchorPoint(false); }},
    };
    // Each change differs from the state the earlier ones left, so a cached transform that was not
    // recomputed would compare equal and fail.
    for (const auto& [name, change] : changes) {
        const CGAffineTransform before = n->nodeToParentTransform();
        const CGAffineTransform inverseBefore = n->parentToNodeTransform();
        change();
        EXPECT_NE(n->nodeToParentTransform(), before) << name;
        EXPECT_NE(n->parentToNodeTransform(), inverseBefore) << name;
    }
}

TEST_F(ZTNodeTest, ScaleIsSharedOrAnAssertion)
{
    ZTNode* n = ZTNode::node();
    n->setScale(2.5f);
    EXPECT_EQ(n->scaleX(), 2.5f);
    EXPECT_EQ(n->scaleY(), 2.5f);
    EXPECT_EQ(n->scale(), 2.5f);
    n->setScaleY(1);
    // EXPECT_DEATH runs the call in a child process and matches the pattern against what it writes
    // to stderr.
    EXPECT_DEATH(n->scale(), "ZTNode#scale. ScaleX != ScaleY. Don't know which one to return");
}

TEST_F(ZTNodeTest, BoundingBoxEnclosesTheTransformedContent)
{
    ZTNode* n = ZTNode::node();
    n->setContentSize(CGSizeMake(100, 50));
    n->setAnchorPoint(ztp(0.5, 0.5));
    n->setPosition(ztp(200, 100));
    // The anchor at the centre lies on the position: origin (200 − 50, 100 − 25).
    EXPECT_EQ(n->boundingBox(), CGRectMake(150, 75, 100, 50));
    n->setScale(2);
    // Scaling by 2 about the anchor doubles the size and moves the origin to (200 − 100, 100 −
    // 50).
    EXPECT_EQ(n->boundingBox(), CGRectMake(100, 50, 200, 100));
    n->setScale(1);
    n->setRotation(90);
    // A quarter turn swaps the extents to 50×100 about (200, 100), so the origin is (175, 50).
    const CGRect box = n->boundingBox();
    EXPECT_NEAR(box.origin.x, 175, 1e-3);
    EXPECT_NEAR(box.origin.y, 50, 1e-3);
    EXPECT_NEAR(box.size.width, 50, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);
}

TEST_F(ZTNodeTest, ScaleZeroHasNoInverseAndComesBackUnchanged)
{
    ZTNode* n = ZTNode::node();
    n->setPosition(ztp(5, 6));
    n->setScale(0);
    const CGAffineTransform t = n->nodeToParentTransform();
    // With scale 0 only the translation survives, so the matrix cannot be inverted.
    EXPECT_EQ(t, CGAffineTransformMake(0, 0, 0, 0, 5, 6));
    EXPECT_EQ(n->parentToNodeTransform(), t);
    EXPECT_EQ(n->worldToNodeTransform(), t);
    // The singular matrix is used as its own inverse, so any point converts to the translation (5,
    // 6).
    EXPECT_EQ(n->convertToNodeSpace(ztp(1, 1)), ztp(5, 6));
}

TEST_F(ZTNodeTest, WorldTransformsAndConversionsWalkTheAncestors)
{
    ZTNode* root = ZTNode::node();
    ZTNode* parent = ZTNode::node();
    ZTNode* child = ZTNode::node();
    root->setPosition(ztp(1000, 0));
    parent->setPosition(ztp(100, 0));
    parent->setRotation(90);
    child->setPosition(ztp(10, 0));
    child->setContentSize(CGSizeMake(4, 2));
    child->setAnchorPoint(ztp(0.5, 0.5));
    root->addChild(parent);
    parent->addChild(child);

    // The child's anchor lies at (10, 0) in the parent, which turns it to (0, -10).
    const CGPoint world = child->convertToWorldSpaceAR(CGPointZero);
    // The parent's rotation turns the child's (10, 0) to (0, −10); adding (100, 0) for the parent
    // and (1000, 0) for the root gives (1100, −10).
    EXPECT_NEAR(world.x, 1100, 1e-3);
    EXPECT_NEAR(world.y, -10, 1e-3);
    const CGPoint corner = child->convertToWorldSpace(CGPointZero);  // (8, -1) before the turn
    // (8, −1) turns to (−1, −8), plus the same (1100, 0).
    EXPECT_NEAR(corner.x, 1099, 1e-3);
    EXPECT_NEAR(corner.y, -8, 1e-3);

    // Going back, the world anchor point lies (2, 1) from the child's corner, half its 4×2 size.
    // The AR form measures from the anchor and so gives zero.
    const CGPoint local = child->convertToNodeSpace(ztp(1100, -10));
    EXPECT_NEAR(local.x, 2, 1e-3);
    EXPECT_NEAR(local.y, 1, 1e-3);
    const CGPoint localAR = child->convertToNodeSpaceAR(ztp(1100, -10));
    EXPECT_NEAR(localAR.x, 0, 1e-3);
    EXPECT_NEAR(localAR.y, 0, 1e-3);

    // World-to-node after node-to-world must be the identity, so any point comes back unchanged.
    const CGAffineTransform roundTrip =
        CGAffineTransformConcat(child->nodeToWorldTransform(), child->worldToNodeTransform());
    const CGPoint p = CGPointApplyAffineTransform(ztp(3, 7), roundTrip);
    EXPECT_NEAR(p.x, 3, 1e-3);
    EXPECT_NEAR(p.y, 7, 1e-3);
}

// --- Camera ---

TEST_F(ZTNodeTest, CameraIsMadeOnFirstRequestRestoredAndDirtiedBySetters)
{
    ZTNode* n = ZTNode::node();
    ZTCamera* camera = n->camera();
    ASSERT_NE(camera, nullptr);
    // The camera is made on the first call and the same object is returned afterwards.
    EXPECT_EQ(n->camera(), camera);
    // The eye's starting z is FLT_EPSILON, the shared eye distance that getZEye reports.
    EXPECT_EQ(ZTCamera::getZEye(), FLT_EPSILON);

    float x, y, z;
    camera->eyeX(&x, &y, &z);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, FLT_EPSILON);
    camera->upX(&x, &y, &z);
    EXPECT_EQ(y, 1);
    EXPECT_FALSE(camera->dirty());

    const std::pair<const char*, std::function<void()>> setters[] = {
        {"eye", [&] { camera->setEyeX(1, 2, 3); }},
        {"center", [&] { camera->setCenterX(4, 5, 6); }},
        {"up", [&] { camera->setUpX(0, 0, 1); }},
    };
    for (const auto& [name, set] : setters) {
        // Restoring before each setter makes sure any dirtiness comes from that setter alone.
        camera->restore();
        set();
        EXPECT_TRUE(camera->dirty()) << name;
    }
    camera->centerX(&x, &y, &z);
    EXPECT_EQ(x, 0);  // restored before the up setter
    camera->upX(&x, &y, &z);
    EXPECT_EQ(z, 1);
}

// --- Scheduling ---

TEST_F(ZTNodeTest, TimersOfANodeOffStageWaitForItsEnter)
{
    NodeProbe* n = probe("n");
    n->schedule(zt_selector(NodeProbe, tick));
    n->scheduleUpdate();
    auto* scheduler = ZTScheduler::sharedScheduler();
    // A node that is not running registers its timers paused, so the ticks below do nothing.
    EXPECT_TRUE(scheduler->isTargetPaused(n));
    EXPECT_TRUE(scheduler->hasUpdate(n));
    tick();
    tick();
    EXPECT_EQ(n->ticks, 0);
    EXPECT_EQ(n->updates, 0);

    n->onEnter();
    // onEnter resumes the paused registrations; both timers then fire on every tick.
    EXPECT_FALSE(scheduler->isTargetPaused(n));
    tick();
    tick();
    EXPECT_EQ(n->ticks, 2);
    EXPECT_EQ(n->updates, 2);

    // onExit pauses them again without removing them, so the counters stay at 2.
    n->onExit();
    tick();
    EXPECT_EQ(n->ticks, 2);
    EXPECT_EQ(n->updates, 2);
}

TEST_F(ZTNodeTest, RegistrationsOnARunningNodeStartAtOnce)
{
    NodeProbe* n = probe("n");
    n->onEnter();
    n->schedule(zt_selector(NodeProbe, tick), 0.25f);
    // A running node's registrations start unpaused; the update then runs on every tick whatever
    // its priority.
    n->scheduleUpdateWithPriority(-3);
    auto* scheduler = ZTScheduler::sharedScheduler();
    EXPECT_FALSE(scheduler->isTargetPaused(n));
    for (int i = 0; i < 4; ++i) tick(0.1f);
    EXPECT_EQ(n->updates, 4);
    EXPECT_EQ(n->ticks, 1);  // armed on the first tick, 0.3 accumulated by the fourth

    n->unschedule(zt_selector(NodeProbe, tick));
    n->unschedule(SEL_SCHEDULE());  // no selector: nothing
    n->unscheduleUpdate();
    // After unscheduling, no timer is left for the node and its update registration is gone.
    EXPECT_EQ(scheduler->timerCount(n), 0u);
    EXPECT_FALSE(scheduler->hasUpdate(n));
}

TEST_F(ZTNodeTest, RemovalWithoutCleanupKeepsTimersPausedUntilAddedAgain)
{
    NodeProbe* root = probe("root");
    root->onEnter();
    Ref<NodeProbe> child(probe("child"), kZTRetain);
    root->addChild(child);
    child->schedule(zt_selector(NodeProbe, tick));
    tick();
    EXPECT_EQ(child->ticks, 1);

    // Without cleanup the child's exit pauses its timer but keeps it registered.
    root->removeChild(child, false);
    auto* scheduler = ZTScheduler::sharedScheduler();
    EXPECT_EQ(scheduler->timerCount(child), 1u);
    EXPECT_TRUE(scheduler->isTargetPaused(child));
    tick();
    EXPECT_EQ(child->ticks, 1);

    // Adding the child back to the running root enters it again, which resumes the kept timer.
    root->addChild(child);
    tick();
    EXPECT_EQ(child->ticks, 2);
}

TEST_F(ZTNodeTest, CleanupRemovesTheTimersOfTheWholeSubtree)
{
    NodeProbe* root = probe("root");
    Ref<NodeProbe> child(probe("child"), kZTRetain);
    NodeProbe* grandchild = probe("grandchild");
    root->addChild(child);
    child->addChild(grandchild);
    root->onEnter();
    child->schedule(zt_selector(NodeProbe, tick));
    child->scheduleUpdate();
    grandchild->schedule(zt_selector(NodeProbe, tick), 1);

    // Cleanup reaches the grandchild too, dropping its one-second timer along with the child's
    // timer and update.
    root->removeChild(child, true);
    auto* scheduler = ZTScheduler::sharedScheduler();
    EXPECT_EQ(scheduler->timerCount(child), 0u);
    EXPECT_FALSE(scheduler->hasUpdate(child));
    EXPECT_EQ(scheduler->timerCount(grandchild), 0u);
    // The scheduler let go of them: only our reference is left (the pool's went with it).
    pool.drain();
    // Only the Ref's retain is left.
    EXPECT_EQ(child->retainCount(), 1u);
}

TEST_F(ZTNodeTest, SchedulingOnAPausedRunningNodeIsTheSchedulersAssertion)
{
    NodeProbe* n = probe("n");
    n->onEnter();
    n->schedule(zt_selector(NodeProbe, tick));
    // Pausing keeps the existing timer registered but paused for the target.
    n->pauseSchedulerAndActions();
    // A further registration on the paused node disagrees with the target's pause state and trips
    // the scheduler's assertion.
    EXPECT_DEATH(n->schedule(zt_selector(NodeProbe, update)),
                 "ZTScheduler. Trying to schedule a selector with a pause value different than the target");
    n->resumeSchedulerAndActions();
    n->schedule(zt_selector(NodeProbe, update));
    // After resuming the registration goes through; update scheduled as a selector counts as a
    // timer, making two.
    EXPECT_EQ(ZTScheduler::sharedScheduler()->timerCount(n), 2u);
}

// --- Assertions ---

TEST_F(ZTNodeTest, PreconditionsStopWithTheirMessages)
{
    ZTNode* parent = ZTNode::node();
    ZTNode* child = ZTNode::node();
    parent->addChild(child);
    // Null children, re-adding a child that already has a parent, a null reorder, the tag −1, a
    // null selector and a negative interval each stop with the engine's own message.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { parent->addChild(nullptr, 0, 0); }, "Argument must be non-nil"},
        {[&] { parent->addChild(nullptr); }, "Argument must be non-nil"},
        {[&] { parent->addChild(nullptr, 1); }, "Argument must be non-nil"},
        {[&] { ZTNode::node()->addChild(child); }, "child already added. It can't be added again"},
        {[&] { parent->reorderChild(nullptr, 1); }, "Child must be non-nil"},
        {[&] { parent->getChildByTag(-1); }, "Invalid tag"},
        {[&] { parent->removeChildByTag(-1, true); }, "Invalid tag"},
        {[&] { parent->schedule(SEL_SCHEDULE()); }, "Argument must be non-nil"},
        {[&] { parent->schedule(zt_selector(ZTNode, update), -0.5f); }, "Arguemnt must be positive"},
    };
    // Each case runs as its own death test; the patterns match the engine's messages exactly as it
    // spells them.
    for (const auto& [call, message] : cases) EXPECT_DEATH(call(), message) << message;
}

}  // namespace
