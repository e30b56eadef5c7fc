/*
 * Implements the streak. Initialisation builds a retained ribbon child and schedules update every
 * frame. Each update keeps the ribbon aligned with world space and appends the node's world
 * position when it has moved more than the threshold since the last point.
 */
#include "ZTMotionStreak.h"

#include "ZTPointExtension.h"

ZTMotionStreak* ZTMotionStreak::streakWithFade(float fade, float minSeg, const char* image, float width, float length,
                                               ztColor4B color)
{
    return ztCreate<ZTMotionStreak>(&ZTMotionStreak::initWithFade, fade, minSeg, image, width, length, color);
}

bool ZTMotionStreak::initWithFade(float fade, float minSeg, const char* image, float width, float length,
                                  ztColor4B color)
{
    if (!ZTNode::init()) return false;
    segThreshold_ = minSeg;
    width_ = width;
    // The first point is added only once the node's world position is more than minSeg from the
    // origin.
    lastLocation_ = CGPointZero;
    ribbon_ = Ref(ZTRibbon::ribbonWithWidth(width_, image, length, color, fade), kZTRetain);
    // When there is no ribbon, initialisation refuses before adding a child or scheduling.
    if (!ribbon_) return false;
    addChild(ribbon_);
    schedule(zt_selector(ZTMotionStreak, update), 0);
    return true;
}

void ZTMotionStreak::update(float dt)
{
    const CGPoint world = convertToWorldSpace(CGPointZero);
    // The ribbon's points are world positions: cancel the streak's own offset.
    ribbon_->setPosition({-world.x, -world.y});
    // With minSeg 3, a move from (0,0) to (4,0) adds a point; a further move to (6,0) is only 2
    // from it and is skipped.
    if (ztpDistance(lastLocation_, world) > segThreshold_) {
        ribbon_->addPointAt(world, width_);
        lastLocation_ = world;
    }
    // The ribbon's update runs here, driven by the streak's own schedule and its dt.
    ribbon_->update(dt);
}
