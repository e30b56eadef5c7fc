// The parallax node: each child moves by its ratio of the node's movement on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "ZTParallaxNode.h"

namespace {

using menutest::MenuTest;

class ZTParallaxNodeTest : public MenuTest {
protected:
    // The entry at index i of the node's parallax array; i must be below its count, and the
    // element is cast to a point object without any check of its kind.
    static CGPointObject* entry(ZTParallaxNode* node, uint32_t i)
    {
        return static_cast<CGPointObject*>(node->parallaxArray()->elements[i]);
    }
};

TEST_F(ZTParallaxNodeTest, ChildrenMoveByTheirRatioOfTheNodesMovement)
{
    struct Child {
        CGPoint ratio, offset;
    };
    // Four cases: moving with the node, fixed in place at an offset, slower by a different amount
    // on each axis, and twice as fast on x with a negative offset.
    const Child kinds[] = {{{1, 1}, {0, 0}}, {{0, 0}, {10, 20}}, {{0.5f, 0.25f}, {5, 5}}, {{2, 1}, {0, -8}}};
    ZTNode* holder = ZTNode::node();
    holder->setPosition({30, -10});
    ZTParallaxNode* parallax = ZTParallaxNode::node();
    std::vector<ZTNode*> children;
    for (const Child& k : kinds) {
        children.push_back(ZTNode::node());
        parallax->addChild(children.back(), 0, k.ratio, k.offset);
    }
    // The holder sits at (30, -10), so the parallax node's absolute position is never its own
    // position.
    holder->addChild(parallax);
    stage({holder});

    // The absolute position is the node's plus its holder's.
    const CGPoint nodePositions[] = {{0, 0}, {70, 10}, {-130, 40}, {200.5f, -3}};
    for (const CGPoint& at : nodePositions) {
        parallax->setPosition(at);
        harness.step();
        const CGPoint p = {at.x + 30, at.y - 10};
        EXPECT_EQ(parallax->absolutePosition_(), p);
        for (size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "node at " << at.x << ", " << at.y << ", child " << i);
            const Child& k = kinds[i];
            // The child lies inside the parallax node, so its local position is its wanted screen
            // position minus the node's absolute one. Example: the third kind with the node at
            // (70, 10) gives p = (100, 0) and local = (5 + 50 - 100, 5 + 0 - 0) = (-45, 5).
            const CGPoint local = {k.offset.x + p.x * k.ratio.x - p.x, k.offset.y + p.y * k.ratio.y - p.y};
            EXPECT_EQ(children[i]->position(), local);
            // On screen: the offset plus the ratio of the absolute position.
            const CGPoint world = children[i]->convertToWorldSpace(CGPointZero);
            // Compared within a tolerance, because going through the transforms to world space
            // adds float rounding.
            EXPECT_NEAR(world.x, k.offset.x + k.ratio.x * p.x, 1e-3);
            EXPECT_NEAR(world.y, k.offset.y + k.ratio.y * p.y, 1e-3);
        }
    }
}

// At add time the child is placed at offset + ratio × the node's own position, with no
// subtraction: (1 + 0.5 × 40, 1 + 2 × 20) = (21, 41).
TEST_F(ZTParallaxNodeTest, AddingPlacesTheChildFromTheNodesOwnPositionAndKeepsItsTag)
{
    ZTParallaxNode* parallax = ZTParallaxNode::node();
    parallax->setPosition({40, 20});
    ZTNode* child = ZTNode::node();
    child->setTag(7);
    parallax->addChild(child, 3, {0.5f, 2}, {1, 1});
    EXPECT_EQ(child->position(), CGPointMake(21, 41));
    EXPECT_EQ(child->zOrder(), 3);
    EXPECT_EQ(parallax->getChildByTag(7), child);
    ASSERT_EQ(parallax->parallaxArray()->count, 1u);
    EXPECT_EQ(entry(parallax, 0)->child(), child);
    EXPECT_EQ(entry(parallax, 0)->ratio(), CGPointMake(0.5f, 2));
    EXPECT_EQ(entry(parallax, 0)->offset(), CGPointMake(1, 1));
}

// Once the child has been placed, a step that leaves the absolute position unchanged does not
// touch it, so a position set by hand lasts until the node moves again.
TEST_F(ZTParallaxNodeTest, RepositionsOnlyWhenTheAbsolutePositionChanged)
{
    ZTParallaxNode* parallax = ZTParallaxNode::node();
    parallax->setPosition({-100, -100});
    ZTNode* child = ZTNode::node();
    parallax->addChild(child, 0, {0.5f, 0.5f}, CGPointZero);
    // The add-time formula gives (-50, -50); the per-frame formula at (-100, -100) would give 0 -
    // 50 + 100 = 50 on each axis, and the test expects that value not to be applied.
    EXPECT_EQ(child->position(), CGPointMake(-50, -50));
    stage({parallax});
    // At (-100, -100) the first visit sees no change.
    EXPECT_EQ(child->position(), CGPointMake(-50, -50));

    parallax->setPosition({10, 10});
    harness.step();
    // 0 + 10 × 0.5 - 10 = -5 on each axis.
    EXPECT_EQ(child->position(), CGPointMake(-5, -5));
    child->setPosition({3, 3});
    harness.step();
    EXPECT_EQ(child->position(), CGPointMake(3, 3));
}

TEST_F(ZTParallaxNodeTest, RemovingDropsTheEntryOfThatChildOnly)
{
    ZTParallaxNode* parallax = ZTParallaxNode::node();
    std::vector<ZTNode*> children;
    for (int i = 0; i < 6; ++i) {
        children.push_back(ZTNode::node());
        // Each child's x ratio is its index, so the entries can be told apart after a removal.
        parallax->addChild(children.back(), i, {float(i), 0}, CGPointZero);
    }
    // Room for 5 at start, doubled when full.
    EXPECT_EQ(parallax->parallaxArray()->capacity, 10u);

    parallax->removeChild(children[2], true);
    ASSERT_EQ(parallax->parallaxArray()->count, 5u);
    EXPECT_EQ(parallax->children()->count(), 5u);
    const size_t kept[] = {0, 1, 3, 4, 5};
    // The remaining entries keep their order, with the one for index 2 closed up.
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(entry(parallax, i)->child(), children[kept[i]]);

    // A node that was never added removes no entry.
    parallax->removeChild(ZTNode::node(), true);
    EXPECT_EQ(parallax->parallaxArray()->count, 5u);

    parallax->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(parallax->parallaxArray()->count, 0u);
    EXPECT_EQ(parallax->children()->count(), 0u);
}

TEST_F(ZTParallaxNodeTest, ThePlainAddChildIsRefused)
{
    ZTParallaxNode* parallax = ZTParallaxNode::node();
    // Both misuses are expected to stop the process with the quoted message; addChild with only a
    // z and a tag is rejected outright.
    EXPECT_DEATH(parallax->addChild(ZTNode::node(), 0, 1), "ParallaxNode: use addChild:z:parallaxRatio:positionOffset instead");
    EXPECT_DEATH(parallax->addChild(nullptr, 0, {1, 1}, {0, 0}), "Argument must be non-nil");
    // Neither refused call leaves a child list behind; the list stays null.
    EXPECT_EQ(parallax->children(), nullptr);
}

TEST_F(ZTParallaxNodeTest, PointObjectHoldsItsParameters)
{
    // The maker takes the ratio first and the offset second, and gives a point that is not yet
    // tied to any child.
    CGPointObject* point = CGPointObject::pointWithCGPoint({0.5f, 1}, {2, 3});
    EXPECT_EQ(point->ratio(), CGPointMake(0.5f, 1));
    EXPECT_EQ(point->offset(), CGPointMake(2, 3));
    EXPECT_EQ(point->child(), nullptr);
    point->setRatio({1, 1});
    point->setOffset({0, 0});
    EXPECT_EQ(point->ratio(), CGPointMake(1, 1));
    EXPECT_EQ(point->offset(), CGPointZero);
}

}  // namespace
