// The property action: a named float property tweened from the end value, its reverse and
// copy, and names a node does not have.
#include <functional>
#include <string>

#include "ActionTestSupport.h"
#include "ZTPropertyAction.h"

namespace property_tests {

using ZTPropertyActionTest = ActionTest;

struct PropertyCase {
    const char* key;
    std::function<float(ZTNode*)> read;
    float half;  // the value at t = 0.5 of a 0 → 255 tween
};

TEST_F(ZTPropertyActionTest, TweensTheNamedPropertyAndEndsExactlyOnTheTarget)
{
    const PropertyCase cases[] = {
        {"rotation", [](ZTNode* n) { return n->rotation(); }, 127.5f},
        {"scaleX", [](ZTNode* n) { return n->scaleX(); }, 127.5f},
        {"scaleY", [](ZTNode* n) { return n->scaleY(); }, 127.5f},
        {"vertexZ", [](ZTNode* n) { return n->vertexZ(); }, 127.5f},
        {"positionX", [](ZTNode* n) { return n->position().x; }, 127.5f},
        {"positionY", [](ZTNode* n) { return n->position().y; }, 127.5f},
        // A byte property takes the whole part.
        {"opacity", [](ZTNode* n) { return float(static_cast<ColorNode*>(n)->opacity()); }, 127},
    };
    for (const PropertyCase& c : cases) {
        ColorNode* node = runningNode<ColorNode>();
        node->runAction(ZTPropertyAction::actionWithDuration(1.0f, c.key, 0.0f, 255.0f));
        pass(0.5f);  // primes: t = 0
        EXPECT_EQ(c.read(node), 0) << c.key;
        pass(0.5f);
        EXPECT_EQ(c.read(node), c.half) << c.key;
        pass(0.5f);
        // At t = 1 the value is exactly 255, and the finished action has been removed from the
        // node.
        EXPECT_EQ(c.read(node), 255) << c.key;
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.key;
    }
}

TEST_F(ZTPropertyActionTest, ValueIsComputedFromTheEnd)
{
    // 0.1 → 0.7: to − delta × (1 − t) lands on `to` bit for bit at t = 1.
    ZTNode* node = runningNode();
    // "scale" is not in the table above. It is driven here through startWithTarget and update
    // alone, with no frames, and update may be called out of order.
    auto* action = ZTPropertyAction::actionWithDuration(1.0f, "scale", 0.1f, 0.7f);
    action->startWithTarget(node);
    // At t = 1 the value is 0.7 − 0.6 × 0, which comes straight from `to`, so exact equality
    // holds.
    action->update(1);
    EXPECT_EQ(node->scale(), 0.7f);
    action->update(0.25f);
    // At t = 0.25 the value is 0.7 − 0.6 × 0.75 = 0.25.
    EXPECT_FLOAT_EQ(node->scale(), 0.7f - 0.6f * 0.75f);
}

TEST_F(ZTPropertyActionTest, ReverseExchangesTheEndsAndKeepsTheKey)
{
    auto* action = ZTPropertyAction::actionWithDuration(2.0f, "rotation", 10.0f, 50.0f);
    // reverse returns the base action type; the cast checks that the result is still a property
    // action. Its ends are swapped, so t = 0 gives 50 and t = 1 gives 10.
    auto* back = dynamic_cast<ZTPropertyAction*>(action->reverse());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->key(), "rotation");
    EXPECT_FLOAT_EQ(back->duration(), 2);
    ZTNode* node = runningNode();
    back->startWithTarget(node);
    back->update(0);
    EXPECT_FLOAT_EQ(node->rotation(), 50);
    back->update(1);
    EXPECT_FLOAT_EQ(node->rotation(), 10);
}

TEST_F(ZTPropertyActionTest, KeepsItsOwnKeyAndCopiesRunApart)
{
    std::string key = "positionY";
    auto* action = ZTPropertyAction::actionWithDuration(1.0f, key.c_str(), 0.0f, 100.0f);
    // Overwriting the caller's string after creation leaves the action's key as it was.
    key.assign("rotation");
    EXPECT_EQ(action->key(), "positionY");

    Ref<ZTPropertyAction> copy = action->copy();
    EXPECT_EQ(copy->key(), "positionY");
    ZTNode* a = runningNode();
    ZTNode* b = runningNode();
    a->runAction(action);
    // Zero seconds primes a, and the next half second moves it to 50.
    pass(0);
    pass(0.5f);
    // b starts half a second after a; its priming pass(0) moves neither node.
    b->runAction(copy.get());
    pass(0);
    EXPECT_FLOAT_EQ(a->position().y, 50);
    EXPECT_FLOAT_EQ(b->position().y, 0);
    // One more half second finishes a at 100 and takes b only to 50, so the copy keeps its own
    // elapsed time.
    pass(0.5f);
    EXPECT_FLOAT_EQ(a->position().y, 100);
    EXPECT_FLOAT_EQ(b->position().y, 50);
}

TEST_F(ZTPropertyActionTest, NameTheTargetDoesNotHaveChangesNothing)
{
    // A plain node has no opacity; no node has "colour".
    ZTNode* node = runningNode();
    // Both actions run their full second without touching the node and are then removed.
    node->runAction(ZTPropertyAction::actionWithDuration(1.0f, "opacity", 0.0f, 255.0f));
    node->runAction(ZTPropertyAction::actionWithDuration(1.0f, "colour", 0.0f, 255.0f));
    pass(0);
    pass(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // setValueForKey returns false when the node lacks the named property and true when it set it.
    EXPECT_FALSE(ZTPropertyAction::setValueForKey(node, "opacity", 3));
    EXPECT_FALSE(ZTPropertyAction::setValueForKey(node, "colour", 3));
    EXPECT_TRUE(ZTPropertyAction::setValueForKey(node, "rotation", 3));
    EXPECT_EQ(node->rotation(), 3);
}

TEST_F(ZTPropertyActionTest, ByteValuesOutsideTheirRangeAreHeldAtTheEnds)
{
    ColorNode* node = runningNode<ColorNode>();
    // A byte property is clamped rather than rejected: 300 becomes 255 and −4 becomes 0, and the
    // call still returns true.
    ASSERT_TRUE(ZTPropertyAction::setValueForKey(node, "opacity", 300));
    EXPECT_EQ(node->opacity(), 255);
    ASSERT_TRUE(ZTPropertyAction::setValueForKey(node, "opacity", -4));
    EXPECT_EQ(node->opacity(), 0);
}

}  // namespace property_tests
