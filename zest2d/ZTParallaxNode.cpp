/*
 * Keeps a record of each child's ratio and offset, created in addChild and dropped in removeChild.
 * On each visit, a change in the node's summed position moves every recorded child to offset +
 * position × ratio - position in the node's space.
 */
#include "ZTParallaxNode.h"

#include "ZTMacros.h"

// ---- parallax parameters ----

CGPointObject* CGPointObject::pointWithCGPoint(CGPoint ratio, CGPoint offset)
{
    return ztCreate<CGPointObject>(&CGPointObject::initWithCGPoint, ratio, offset);
}

bool CGPointObject::initWithCGPoint(CGPoint ratio, CGPoint offset)
{
    ratio_ = ratio;
    offset_ = offset;
    // Filled in by setChild after creation.
    child_ = nullptr;
    return true;
}

// ---- parallax node ----

ZTParallaxNode::~ZTParallaxNode()
{
    if (parallaxArray_) ztArrayFree(parallaxArray_);
}

bool ZTParallaxNode::init()
{
    if (!ZTNode::init()) return false;
    setParallaxArray(ztArrayNew(5));
    // Any absolute position other than this makes the first visit place every child.
    lastPosition_ = {-100, -100};
    return true;
}

void ZTParallaxNode::setParallaxArray(ztArray* array)
{
    // Returning on the same array keeps it from being freed while it is installed.
    if (array == parallaxArray_) return;
    if (parallaxArray_) ztArrayFree(parallaxArray_);
    parallaxArray_ = array;
}

// With assertions compiled out, the child is not added and the node returns itself.
ZTNode* ZTParallaxNode::addChild(ZTNode*, int32_t, int32_t)
{
    ZTAssert(false, "ParallaxNode: use addChild:z:parallaxRatio:positionOffset instead");
    return this;
}

ZTNode* ZTParallaxNode::addChild(ZTNode* child, int32_t z, CGPoint ratio, CGPoint offset)
{
    ZTAssert(child != nullptr, "Argument must be non-nil");
    CGPointObject* entry = CGPointObject::pointWithCGPoint(ratio, offset);
    entry->setChild(child);
    ztArrayAppendObject(parallaxArray_, entry);
    child->setPosition({offset.x + ratio.x * position_.x, offset.y + ratio.y * position_.y});
    // The child keeps its own tag.
    return ZTNode::addChild(child, z, child->tag());
}

void ZTParallaxNode::removeChild(ZTNode* child, bool cleanup)
{
    for (uint32_t i = 0; i < parallaxArray_->count; ++i) {
        // Only the first matching entry is removed.
        if (static_cast<CGPointObject*>(parallaxArray_->elements[i])->child() == child) {
            ztArrayRemoveObjectAtIndex(parallaxArray_, i);
            break;
        }
    }
    ZTNode::removeChild(child, cleanup);
}

void ZTParallaxNode::removeAllChildrenWithCleanup(bool cleanup)
{
    ztArrayRemoveAllObjects(parallaxArray_);
    ZTNode::removeAllChildrenWithCleanup(cleanup);
}

// Sums positions only; ancestors' scale and rotation are not applied.
CGPoint ZTParallaxNode::absolutePosition_() const
{
    CGPoint sum = position_;
    for (const ZTNode* node = parent(); node; node = node->parent()) {
        sum.x += node->position().x;
        sum.y += node->position().y;
    }
    return sum;
}

void ZTParallaxNode::visit()
{
    const CGPoint p = absolutePosition_();
    if (p.x != lastPosition_.x || p.y != lastPosition_.y) {
        for (uint32_t i = 0; i < parallaxArray_->count; ++i) {
            auto* entry = static_cast<CGPointObject*>(parallaxArray_->elements[i]);
            const CGPoint ratio = entry->ratio(), offset = entry->offset();
            // On screen, the child sits at p plus this value, which is offset + p × ratio. With
            // ratio 0.5, offset 0 and p.x = 100, the child is at -50 locally, 50 on screen: half
            // as far as the node.
            entry->child()->setPosition({offset.x + p.x * ratio.x - p.x, offset.y + p.y * ratio.y - p.y});
        }
        lastPosition_ = p;
    }
    ZTNode::visit();
}
