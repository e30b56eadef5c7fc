/*
 * A scene-graph node: geometry setters store a value and mark three caches stale (the
 * node-to-parent transform, its inverse and its GL matrix), which are rebuilt only when next read.
 * Children sit in an array kept sorted by z order. visit pushes the GL matrix, applies this node's
 * transform, and draws the negative-z children, then the node, then the rest. onEnter and onExit
 * walk the subtree and resume or pause each node's timers and actions in the shared scheduler and
 * action manager. cleanup removes those timers and actions for good.
 */
#include "ZTNode.h"

#include "ZTPointExtension.h"
#include "view/ZTTouch.h"
#include "Support/ZTTransformUtils.h"
#include "ZTAction.h"
#include "ZTActionManager.h"
#include "ZTDirector.h"
#include "ZTMacros.h"
#include "ZTScheduler.h"

namespace {
// Degrees to radians with the sign turned: node rotations are clockwise on screen, y up.
constexpr float kNegDegreesToRadians = -0.017453292f;
// The children array of a node that gets its first child.
constexpr uint32_t kChildrenInitialCapacity = 4;
}  // namespace

// parent_ is not counted, so each child's link is cleared here; a child kept alive elsewhere would
// otherwise point at freed memory.
ZTNode::~ZTNode()
{
    // The children outlive their link to us only if someone else holds them.
    forEachChild([](ZTNode* child) { child->parent_ = nullptr; });
}

ZTNode* ZTNode::node() { return ztCreate<ZTNode>(&ZTNode::init); }

bool ZTNode::init() { return true; }

std::string ZTNode::description() const
{
    return ztFormat("<%s = %08X | Tag = %i>", className().c_str(), addressTag(), tag_);
}

// --- Geometry ---

void ZTNode::setPosition(CGPoint position)
{
    position_ = position;
    // Marks the transform, its inverse and the GL matrix stale; nothing is recomputed until one of
    // them is read.
    setAllDirty();
}

void ZTNode::setRotation(float degrees)
{
    rotation_ = degrees;
    setAllDirty();
}

void ZTNode::setScaleX(float scale)
{
    scaleX_ = scale;
    setAllDirty();
}

void ZTNode::setScaleY(float scale)
{
    scaleY_ = scale;
    setAllDirty();
}

float ZTNode::scale() const
{
    ZTAssert(scaleX_ == scaleY_, "ZTNode#scale. ScaleX != ScaleY. Don't know which one to return");
    return scaleX_;
}

void ZTNode::setScale(float scale)
{
    scaleX_ = scaleY_ = scale;
    setAllDirty();
}

void ZTNode::setAnchorPoint(CGPoint point)
{
    // An unchanged value returns early, so the caches are not needlessly marked stale.
    if (point == anchorPoint_) return;
    anchorPoint_ = point;
    // The pixel anchor depends on both the anchor and the size, so both setters recompute it: size
    // 100x50 with anchor (0.5, 0.5) gives (50, 25).
    anchorPointInPixels_ = {contentSize_.width * anchorPoint_.x, contentSize_.height * anchorPoint_.y};
    setAllDirty();
}

void ZTNode::setContentSize(CGSize size)
{
    if (size == contentSize_) return;
    contentSize_ = size;
    anchorPointInPixels_ = {contentSize_.width * anchorPoint_.x, contentSize_.height * anchorPoint_.y};
    setAllDirty();
}

void ZTNode::setIsRelativeAnchorPoint(bool relative)
{
    isRelativeAnchorPoint_ = relative;
    setAllDirty();
}

ZTCamera* ZTNode::camera()
{
    // Nodes that never ask for a camera keep camera_ null, and transform() then skips the camera
    // step entirely.
    if (!camera_) camera_ = ztMake<ZTCamera>(&ZTCamera::init);
    return camera_;
}

CGRect ZTNode::boundingBox()
{
    const CGRect rect = {CGPointZero, contentSize_};
    // The transformed rectangle is enclosed axis-aligned, so a 10x10 node rotated 45 degrees gives
    // a box about 14.1 wide.
    return CGRectApplyAffineTransform(rect, nodeToParentTransform());
}

// --- Children ---

ZTNode* ZTNode::addChild(ZTNode* child)
{
    ZTAssert(child != nullptr, "Argument must be non-nil");
    // The shorter forms reuse the child's current z order and tag.
    return addChild(child, child->zOrder_, child->tag_);
}

ZTNode* ZTNode::addChild(ZTNode* child, int32_t z)
{
    ZTAssert(child != nullptr, "Argument must be non-nil");
    return addChild(child, z, child->tag_);
}

ZTNode* ZTNode::addChild(ZTNode* child, int32_t z, int32_t tag)
{
    ZTAssert(child != nullptr, "Argument must be non-nil");
    // A node has at most one parent; it must be removed before being added elsewhere.
    ZTAssert(child->parent_ == nullptr, "child already added. It can't be added again");
    if (!children_) children_ = ztMake<ZTArray>(&ZTArray::initWithCapacity, kChildrenInitialCapacity);
    insertChild(child, z);
    child->tag_ = tag;
    child->parent_ = this;
    // A child added to a running parent enters the stage now, resuming its timers; otherwise it
    // enters when the parent does.
    if (isRunning_) child->onEnter();
    // Returns the parent, not the child.
    return this;
}

void ZTNode::insertChild(ZTNode* child, int32_t z)
{
    const ztArray* data = children_->data();
    uint32_t index = 0;
    while (index < data->count && static_cast<ZTNode*>(data->elements[index])->zOrder_ <= z) ++index;
    children_->insertObject(child, index);
    // zOrder_ is set here, so a reorder updates it too.
    child->zOrder_ = z;
}

void ZTNode::reorderChild(ZTNode* child, int32_t z)
{
    ZTAssert(child != nullptr, "Child must be non-nil");
    // The child must already be one of ours, since children_ is used without a null check. It is
    // held across the removal and re-insert in case the array's reference is the only one.
    const Ref<ZTNode> hold(child, kZTRetain);
    children_->removeObject(child);
    insertChild(child, z);
}

void ZTNode::removeChild(ZTNode* child, bool cleanup)
{
    // A null child, or one that is not ours, is ignored.
    if (child && children_ && children_->containsObject(child)) detachChild(child, cleanup);
}

void ZTNode::detachChild(ZTNode* child, bool cleanup)
{
    // The child's own callbacks may remove it from us: keep it alive until we are done.
    const Ref<ZTNode> hold(child, kZTRetain);
    // onExit comes first so the child is paused before cleanup removes its actions and timers; the
    // parent link is cleared before the array drops it.
    if (isRunning_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_->removeObject(child);
}

void ZTNode::removeChildByTag(int32_t tag, bool cleanup)
{
    ZTAssert(tag != kZTNodeTagInvalid, "Invalid tag");
    // Only the first child with this tag is removed.
    if (ZTNode* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void ZTNode::removeAllChildrenWithCleanup(bool cleanup)
{
    if (!children_) return;
    // The same steps as detachChild for each child, with the array emptied once at the end instead
    // of one removal at a time.
    forEachChild([&](ZTNode* child) {
        if (isRunning_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    });
    children_->removeAllObjects();
}

void ZTNode::removeFromParentAndCleanup(bool cleanup)
{
    // A node with no parent does nothing.
    if (parent_) parent_->removeChild(this, cleanup);
}

ZTNode* ZTNode::getChildByTag(int32_t tag) const
{
    // The invalid tag is also every node's default, so looking it up would match any untagged
    // child.
    ZTAssert(tag != kZTNodeTagInvalid, "Invalid tag");
    if (!children_) return nullptr;
    const ztArray* data = children_->data();
    for (uint32_t i = 0; i < data->count; ++i) {
        auto* child = static_cast<ZTNode*>(data->elements[i]);
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

// --- Drawing ---

void ZTNode::visit()
{
    // An invisible node hides its whole subtree, and its grid is not drawn either.
    if (!visible_) return;

    // Push and pop bracket this node's transforms so they do not reach its siblings.
    glPushMatrix();

    ZTGridBase* activeGrid = grid_ && grid_->active() ? grid_.get() : nullptr;
    if (activeGrid) {
        activeGrid->beforeDraw();
        // The grid draws into its own texture and needs the whole world transform.
        transformAncestors();
    }

    transform();

    if (children_) {
        // Children with negative z, then this node, then the rest; each child is held while
        // it is visited, so a child removed meanwhile is neither freed nor makes us skip one.
        auto walk = children_->as<ZTNode>();
        // The children are sorted by z, so the first loop stops at the first child with z >= 0:
        // with z [-2, -1, 0, 3] it visits -2 and -1, draws this node, then visits 0 and 3.
        // Children of z 0 draw over their parent.
        auto it = walk.begin();
        const auto end = walk.end();
        for (; it != end && (*it)->zOrder_ < 0; ++it) (*it)->visit();
        draw();
        for (; it != end; ++it) (*it)->visit();
    } else {
        draw();
    }

    // Re-read: the subtree may have switched the grid off.
    if (grid_ && grid_->active()) grid_->afterDraw(this);

    glPopMatrix();
}

void ZTNode::transform()
{
    if (isTransformGLDirty_) {
        // The GL matrix is rebuilt only when a setter has marked it stale.
        CGAffineToGL(nodeToParentTransform(), transformGL_);
        isTransformGLDirty_ = false;
    }
    glMultMatrixf(transformGL_);

    // vertexZ moves the node along the GL z axis after its 2D transform.
    if (vertexZ_ != 0) glTranslatef(0, 0, vertexZ_);

    // While a grid is active the camera is skipped. Otherwise the camera is applied about the
    // anchor point: move to the anchor, locate, and move back.
    if (camera_ && !(grid_ && grid_->active())) {
        const bool translate = anchorPointInPixels_ != CGPointZero;
        if (translate) glTranslatef(anchorPointInPixels_.x, anchorPointInPixels_.y, 0);
        camera_->locate();
        if (translate) glTranslatef(-anchorPointInPixels_.x, -anchorPointInPixels_.y, 0);
    }
}

void ZTNode::transformAncestors()
{
    if (parent_) {
        // Recurses first, so the root's transform is applied first, leaving the GL matrix at the
        // parent's world transform for visit's own transform() to build on.
        parent_->transformAncestors();
        parent_->transform();
    }
}

// --- Transforms ---

CGAffineTransform ZTNode::nodeToParentTransform()
{
    // Each translate, rotate and scale is applied to points before the steps already in t, so a
    // point is moved by minus the anchor, scaled, rotated, then moved by the position. With a
    // relative anchor of (50, 25) at position (100, 100), the point (50, 25) lands on (100, 100);
    // with a non-relative anchor the extra anchor shift puts the origin there instead.
    if (isTransformDirty_) {
        CGAffineTransform t = CGAffineTransformIdentity;
        if (!isRelativeAnchorPoint_ && anchorPointInPixels_ != CGPointZero)
            t = CGAffineTransformTranslate(t, anchorPointInPixels_.x, anchorPointInPixels_.y);
        if (position_ != CGPointZero) t = CGAffineTransformTranslate(t, position_.x, position_.y);
        // The negated factor makes positive degrees turn clockwise on screen.
        if (rotation_ != 0) t = CGAffineTransformRotate(t, rotation_ * kNegDegreesToRadians);
        if (scaleX_ != 1 || scaleY_ != 1) t = CGAffineTransformScale(t, scaleX_, scaleY_);
        if (anchorPointInPixels_ != CGPointZero)
            t = CGAffineTransformTranslate(t, -anchorPointInPixels_.x, -anchorPointInPixels_.y);
        transform_ = t;
        isTransformDirty_ = false;
    }
    return transform_;
}

CGAffineTransform ZTNode::parentToNodeTransform()
{
    if (isInverseDirty_) {
        // The inverse is taken from the current forward transform, so it also rebuilds that if
        // stale.
        inverse_ = CGAffineTransformInvert(nodeToParentTransform());
        isInverseDirty_ = false;
    }
    return inverse_;
}

CGAffineTransform ZTNode::nodeToWorldTransform()
{
    CGAffineTransform t = nodeToParentTransform();
    // Concat applies t first, then the parent's transform, walking up to the root. Nothing is
    // cached here, so the cost grows with depth on every call.
    for (ZTNode* p = parent_; p; p = p->parent_) t = CGAffineTransformConcat(t, p->nodeToParentTransform());
    return t;
}

// Inverted anew on every call; no cached inverse is used.
CGAffineTransform ZTNode::worldToNodeTransform() { return CGAffineTransformInvert(nodeToWorldTransform()); }

CGPoint ZTNode::convertToNodeSpace(CGPoint worldPoint)
{
    return CGPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CGPoint ZTNode::convertToWorldSpace(CGPoint nodePoint)
{
    return CGPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CGPoint ZTNode::convertToNodeSpaceAR(CGPoint worldPoint)
{
    // Measures from the anchor point instead of the origin: with a pixel anchor of (50, 25), a
    // world point that lands on (50, 25) in node space becomes (0, 0).
    return ztpSub(convertToNodeSpace(worldPoint), anchorPointInPixels_);
}

CGPoint ZTNode::convertToWorldSpaceAR(CGPoint nodePoint)
{
    return convertToWorldSpace(ztpAdd(nodePoint, anchorPointInPixels_));
}

CGPoint ZTNode::convertToWindowSpace(CGPoint nodePoint)
{
    // convertToUI turns the GL world point into view coordinates with the origin at the top-left.
    return ZTDirector::sharedDirector()->convertToUI(convertToWorldSpace(nodePoint));
}

CGPoint ZTNode::convertTouchToNodeSpace(ZTTouch* touch)
{
    // The touch's view location is turned into GL coordinates first, then into node space.
    return convertToNodeSpace(ZTDirector::sharedDirector()->convertToGL(touch->locationInView(touch->view())));
}

CGPoint ZTNode::convertTouchToNodeSpaceAR(ZTTouch* touch)
{
    return convertToNodeSpaceAR(ZTDirector::sharedDirector()->convertToGL(touch->locationInView(touch->view())));
}

// --- Stage ---

void ZTNode::onEnter()
{
    // Children enter first, then this node's own timers resume and it is marked running; onExit
    // does the reverse, pausing itself before its children.
    forEachChild([](ZTNode* child) { child->onEnter(); });
    resumeSchedulerAndActions();
    isRunning_ = true;
}

void ZTNode::onEnterTransitionDidFinish()
{
    forEachChild([](ZTNode* child) { child->onEnterTransitionDidFinish(); });
}

void ZTNode::onExit()
{
    pauseSchedulerAndActions();
    isRunning_ = false;
    forEachChild([](ZTNode* child) { child->onExit(); });
}

void ZTNode::cleanup()
{
    // Neither detaches nor removes children; only actions and timers go.
    stopAllActions();
    unscheduleAllSelectors();
    forEachChild([](ZTNode* child) { child->cleanup(); });
}

// --- Actions ---
// Stopping and querying never create the manager: a node without actions has nothing in it.

ZTAction* ZTNode::runAction(ZTAction* action)
{
    ZTAssert(action, "Argument must be non-nil");
    // The last argument starts the action paused when the node is off stage; onEnter resumes it.
    ZTActionManager::sharedManager()->addAction(action, this, !isRunning_);
    return action;
}

void ZTNode::stopAllActions()
{
    if (ZTActionManager::hasSharedInstance()) ZTActionManager::sharedManager()->removeAllActionsFromTarget(this);
}

void ZTNode::stopAction(ZTAction* action)
{
    if (ZTActionManager::hasSharedInstance()) ZTActionManager::sharedManager()->removeAction(action);
}

void ZTNode::stopActionByTag(int32_t tag)
{
    ZTAssert(tag != kZTActionTagInvalid, "Invalid tag");
    if (ZTActionManager::hasSharedInstance()) ZTActionManager::sharedManager()->removeActionByTag(tag, this);
}

ZTAction* ZTNode::getActionByTag(int32_t tag)
{
    ZTAssert(tag != kZTActionTagInvalid, "Invalid tag");
    return ZTActionManager::hasSharedInstance() ? ZTActionManager::sharedManager()->getActionByTag(tag, this) : nullptr;
}

uint32_t ZTNode::numberOfRunningActions()
{
    return ZTActionManager::hasSharedInstance() ? ZTActionManager::sharedManager()->numberOfRunningActionsInTarget(this) : 0;
}

// --- Scheduling ---

void ZTNode::schedule(SEL_SCHEDULE selector) { schedule(selector, 0); }

void ZTNode::schedule(SEL_SCHEDULE selector, float interval)
{
    ZTAssert(static_cast<bool>(selector), "Argument must be non-nil");
    ZTAssert(interval >= 0, "Arguemnt must be positive");
    // Registered paused while the node is off stage, like actions.
    ZTScheduler::sharedScheduler()->scheduleSelector(selector, this, interval, !isRunning_);
}

void ZTNode::unschedule(SEL_SCHEDULE selector)
{
    // A null selector is ignored.
    if (selector) ZTScheduler::sharedScheduler()->unscheduleSelector(selector, this);
}

void ZTNode::unscheduleAllSelectors() { ZTScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this); }

void ZTNode::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void ZTNode::scheduleUpdateWithPriority(int priority)
{
    ZTScheduler::sharedScheduler()->scheduleUpdateForTarget(this, priority, !isRunning_);
}

void ZTNode::unscheduleUpdate() { ZTScheduler::sharedScheduler()->unscheduleUpdateForTarget(this); }

void ZTNode::pauseSchedulerAndActions()
{
    ZTScheduler::sharedScheduler()->pauseTarget(this);
    // Without an action manager there are no actions to pause.
    if (ZTActionManager::hasSharedInstance()) ZTActionManager::sharedManager()->pauseTarget(this);
}

void ZTNode::resumeSchedulerAndActions()
{
    ZTScheduler::sharedScheduler()->resumeTarget(this);
    if (ZTActionManager::hasSharedInstance()) ZTActionManager::sharedManager()->resumeTarget(this);
}
