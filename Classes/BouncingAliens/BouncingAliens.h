// The animated backdrop under the credits and more-games screens: the menu's space scene
// with a translucent panel in the middle for the screen's own text, and two zones along the
// left and right edges that lead back to the menu.
#pragma once

#include "MenuScene/AnimatedBackdrop.h"
#include "ZTGeometry.h"

class ZTScene;

class BouncingAliens : public ZTNodeCreator<BouncingAliens, AnimatedBackdrop> {
public:
    bool init() override;

    // Back to the menu from a release in a back zone (the right one only while no game has
    // just ended).
    void ztTouchesEnded(ZTTouchSet* touches, ZTEvent* event) override;

    CGRect leftZone() const { return left; }
    CGRect rightZone() const { return right; }

private:
    CGRect left = CGRectZero;
    CGRect right = CGRectZero;
};

class BouncingAliensScene {
public:
    // A scene of the backdrop alone.
    static ZTScene* BouncingAliens_main();
};
