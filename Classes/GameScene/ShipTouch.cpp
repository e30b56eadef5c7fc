// Steering the ring of ships by touch, and the taps that fire the BFL and the smart bomb.
#include "GameState.h"
#include "Ship.h"
#include "TouchPoint.h"
#include "ZTActionWrappers.h"
#include "ZTDirector.h"
#include "ZTNodeIntervalActions.h"
#include "ZTSprite.h"
#include "view/ZTTouch.h"

namespace {

// Left spins carry tags 7..10, right spins 11..14, one per ship.
constexpr int kLeftTag = 7;
constexpr int kRightTag = 11;

}  // namespace

void Ship::startSpins(bool left)
{
    // All four ships spin together, and a full 360-degree turn takes iShipSpeed seconds. For
    // example, 4 gives 90 degrees a second; left turns use -360.
    for (int i = 0; i < 4; ++i) {
        ZTAction* spin = ZTRepeatForever::actionWithAction(
            ZTRotateBy::actionWithDuration(float(game.iShipSpeed), left ? -360.0f : 360.0f));
        // The tag is the base plus the ship index, which is what stopSpins matches. For example,
        // ship 2 spinning right carries 13.
        spin->setTag((left ? kLeftTag : kRightTag) + i);
        shipSprites[i]->runAction(spin);
    }
}

void Ship::stopSpins(int firstTag)
{
    for (int i = 0; i < 4; ++i) shipSprites[i]->stopActionByTag(firstTag + i);
}

void Ship::ztTouchesBegan(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    if (CGRectContainsPoint(rectLeft, p)) {
        spinleft = true;
        spinright = false;
        startSpins(true);
    }
    if (CGRectContainsPoint(rectRight, p)) {
        spinright = true;
        spinleft = false;
        startSpins(false);
    }
}

void Ship::ztTouchesMoved(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    // spinleft and spinright remember which side the finger is on, so the spin restarts only when
    // the finger crosses from one side into the other, not on every move.
    if (CGRectContainsPoint(rectLeft, p)) {
        spinleft = true;
        if (spinright) {
            spinright = false;
            stopSpins(kLeftTag);
            startSpins(true);
        }
    }
    if (CGRectContainsPoint(rectRight, p)) {
        spinright = true;
        if (spinleft) {
            spinleft = false;
            stopSpins(kRightTag);
            startSpins(false);
        }
    }
}

void Ship::ztTouchesEnded(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    // startBFL checks parts and running state itself. The smart bomb is skipped while the previous
    // bomb's 1.1 s flag is still up.
    if (CGRectContainsPoint(BFLRectTouch, p)) startBFL();
    if (!game.SmartBombing && (CGRectContainsPoint(earthRect, p) || CGRectContainsPoint(SmartbombRectTouch, p)))
        smartBomb();
    // Any release stops both spin directions.
    spinleft = spinright = false;
    stopSpins(kLeftTag);
    stopSpins(kRightTag);
}
