// A node that moves each child by the child's own fraction of its movement on screen, for
// layered scrolling backgrounds: a child with ratio (0.5, 0.5) moves half as far as the node.
#pragma once

#include "ZTArrayRecord.h"
#include "ZTNode.h"

// One child's parallax parameters.
class CGPointObject : public ZTObject {
public:
    [[nodiscard]] static CGPointObject* pointWithCGPoint(CGPoint ratio, CGPoint offset);
    [[nodiscard]] bool initWithCGPoint(CGPoint ratio, CGPoint offset);

    CGPoint ratio() const { return ratio_; }
    void setRatio(CGPoint ratio) { ratio_ = ratio; }
    CGPoint offset() const { return offset_; }
    void setOffset(CGPoint offset) { offset_ = offset; }
    ZTNode* child() const { return child_; }
    void setChild(ZTNode* child) { child_ = child; }

private:
    CGPoint ratio_ = CGPointZero;
    CGPoint offset_ = CGPointZero;
    ZTNode* child_ = nullptr;  // not counted: the node's child list holds it
};

class ZTParallaxNode : public ZTNodeCreator<ZTParallaxNode> {
public:
    ~ZTParallaxNode() override;
    [[nodiscard]] bool init() override;

    using ZTNode::addChild;
    // Refused with an assertion: a child needs its ratio and offset.
    ZTNode* addChild(ZTNode* child, int32_t z, int32_t tag) override;
    // Adds the child with its own tag, placed at offset + ratio × the node's position.
    ZTNode* addChild(ZTNode* child, int32_t z, CGPoint ratio, CGPoint offset);
    void removeChild(ZTNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Repositions the children when the absolute position changed since the last visit.
    void visit() override;

    // The node's position plus every ancestor's.
    CGPoint absolutePosition_() const;

    // The entries, in the order added. The node owns the record; the setter frees the old one.
    ztArray* parallaxArray() const { return parallaxArray_; }
    void setParallaxArray(ztArray* array);

private:
    ztArray* parallaxArray_ = nullptr;
    CGPoint lastPosition_ = {-100, -100};
};
