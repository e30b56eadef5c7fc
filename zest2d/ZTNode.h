// The element of the scene graph: everything drawn, every layer and every scene is a node.
// A node has its geometry in its parent's space, children kept sorted by z order, and a
// running flag that follows the stage; entering and leaving the stage resumes and pauses its
// timers.
#pragma once

#include <GLES/gl.h>

#include <cstdint>

#include "ZTGeometry.h"
#include "ZTArray.h"
#include "ZTCamera.h"
#include "ZTGrid.h"
#include "ZTObject.h"
#include "ZTSelector.h"

class ZTAction;

class ZTTouch;

class ZTNode : public ZTObject {
public:
    ZTNode() = default;
    ~ZTNode() override;

    // A new, initialised, autoreleased node. Subclasses get their own `node()` by deriving
    // through ZTNodeCreator below.
    [[nodiscard]] static ZTNode* node();
    // Every set-up happens here, never in constructors. The defaults are the members' values.
    [[nodiscard]] virtual bool init();

    std::string description() const override;

    // --- Geometry (in the parent's space) ---
    CGPoint position() const { return position_; }
    virtual void setPosition(CGPoint position);
    float rotation() const { return rotation_; }
    virtual void setRotation(float degrees);
    float scaleX() const { return scaleX_; }
    virtual void setScaleX(float scale);
    float scaleY() const { return scaleY_; }
    virtual void setScaleY(float scale);
    // Asserts when the two factors differ.
    float scale() const;
    virtual void setScale(float scale);
    CGPoint anchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(CGPoint point);
    CGPoint anchorPointInPixels() const { return anchorPointInPixels_; }
    CGSize contentSize() const { return contentSize_; }
    virtual void setContentSize(CGSize size);
    bool isRelativeAnchorPoint() const { return isRelativeAnchorPoint_; }
    virtual void setIsRelativeAnchorPoint(bool relative);
    float vertexZ() const { return vertexZ_; }
    virtual void setVertexZ(float z) { vertexZ_ = z; }
    bool visible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }

    int32_t zOrder() const { return zOrder_; }
    int32_t tag() const { return tag_; }
    void setTag(int32_t tag) { tag_ = tag; }
    ZTNode* parent() const { return parent_; }
    void setParent(ZTNode* parent) { parent_ = parent; }
    // Null until the first child is added.
    ZTArray* children() const { return children_; }
    ZTGridBase* grid() const { return grid_; }
    void setGrid(ZTGridBase* grid) { grid_ = Ref(grid, kZTRetain); }
    void* userData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    bool isRunning() const { return isRunning_; }
    // Made on first request.
    ZTCamera* camera();

    // The rectangle (0, 0, contentSize) in the parent's space, axis-aligned.
    CGRect boundingBox();

    // --- Children ---
    // Subclasses overriding the three-argument addChild add `using ZTNode::addChild;` so the
    // shorter forms stay visible; those always re-dispatch to the three-argument one.
    ZTNode* addChild(ZTNode* child);
    ZTNode* addChild(ZTNode* child, int32_t z);
    virtual ZTNode* addChild(ZTNode* child, int32_t z, int32_t tag);
    virtual void removeChild(ZTNode* child, bool cleanup);
    void removeChildByTag(int32_t tag, bool cleanup);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(ZTNode* child, int32_t z);
    // The first child with the tag in array order, or null.
    ZTNode* getChildByTag(int32_t tag) const;

    // --- Drawing ---
    virtual void draw() {}
    virtual void visit();
    // Multiplies this node's transform onto the current GL matrix.
    void transform();
    // Applies every ancestor's transform, root first.
    void transformAncestors();

    // --- Transforms and conversions ---
    CGAffineTransform nodeToParentTransform();
    // A singular transform (scale 0) has no inverse: it comes back unchanged.
    CGAffineTransform parentToNodeTransform();
    CGAffineTransform nodeToWorldTransform();
    CGAffineTransform worldToNodeTransform();
    CGPoint convertToNodeSpace(CGPoint worldPoint);
    CGPoint convertToWorldSpace(CGPoint nodePoint);
    CGPoint convertToNodeSpaceAR(CGPoint worldPoint);
    CGPoint convertToWorldSpaceAR(CGPoint nodePoint);
    // The view point (origin top-left) under a point of this node.
    CGPoint convertToWindowSpace(CGPoint nodePoint);
    // A touch's location in this node's space, from its origin or from its anchor point.
    CGPoint convertTouchToNodeSpace(ZTTouch* touch);
    CGPoint convertTouchToNodeSpaceAR(ZTTouch* touch);

    // --- Stage ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Removes the node's actions and timers for good, then its children's.
    virtual void cleanup();

    // --- Actions: run by the shared action manager, paused while the node is not running ---
    // Starts the action at once (instant actions act before this returns); returns it.
    ZTAction* runAction(ZTAction* action);
    void stopAllActions();
    void stopAction(ZTAction* action);
    void stopActionByTag(int32_t tag);
    ZTAction* getActionByTag(int32_t tag);
    uint32_t numberOfRunningActions();

    // --- Scheduling: registrations are paused while the node is not running ---
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void unschedule(SEL_SCHEDULE selector);
    // Also removes the per-frame update.
    void unscheduleAllSelectors();
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

private:
    // Puts the child before the first child of greater z, so equal z keeps insertion order.
    void insertChild(ZTNode* child, int32_t z);
    void detachChild(ZTNode* child, bool cleanup);

protected:
    // Subclasses keep derived state in step with these fields.
    void setAllDirty() { isTransformDirty_ = isInverseDirty_ = isTransformGLDirty_ = true; }
    // Calls `call` on each child, holding each for the duration of its call.
    template <class F>
    void forEachChild(F call)
    {
        if (children_)
            for (ZTNode* child : children_->as<ZTNode>()) call(child);
    }

    float rotation_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    CGPoint position_ = CGPointZero;
    bool visible_ = true;
    CGPoint anchorPointInPixels_ = CGPointZero;
    CGPoint anchorPoint_ = CGPointZero;
    bool isRelativeAnchorPoint_ = true;
    CGSize contentSize_ = CGSizeZero;
    CGAffineTransform transform_;
    CGAffineTransform inverse_;
    GLfloat transformGL_[16] = {};
    float vertexZ_ = 0;
    Ref<ZTCamera> camera_;
    Ref<ZTGridBase> grid_;
    int32_t zOrder_ = 0;
    Ref<ZTArray> children_;
    ZTNode* parent_ = nullptr;  // not counted: the parent owns the child
    int32_t tag_ = -1;
    void* userData_ = nullptr;
    bool isRunning_ = false;
    uint8_t isTransformDirty_ : 1 = true;
    uint8_t isInverseDirty_ : 1 = true;
    uint8_t isTransformGLDirty_ : 1 = true;
};

// The tag of a node that has none.
inline constexpr int32_t kZTNodeTagInvalid = -1;

// Derive through this to give a node subclass its own `node()` creator:
//     class ZTLayer : public ZTNodeCreator<ZTLayer> { ... };
//     class ZTColorLayer : public ZTNodeCreator<ZTColorLayer, ZTLayer> { ... };
template <class Derived, class Base = ZTNode>
class ZTNodeCreator : public Base {
public:
    [[nodiscard]] static Derived* node() { return ztCreate<Derived>(static_cast<bool (Derived::*)()>(&Derived::init)); }
};
