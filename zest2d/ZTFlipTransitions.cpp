/*
 * Builds the two camera-orbit sequences that all six flip transitions run. The outgoing scene
 * orbits away for half the duration and hides, while the incoming scene waits out that half,
 * shows, and orbits in. Each subclass's onEnter calls the base onEnter first and then runFlip with
 * its own Shape. The zoom variants also scale the scenes between 0.5 and 1 while they turn.
 */
#include "ZTFlipTransitions.h"

#include "ZTCameraAction.h"
#include "ZTInstantActions.h"
#include "ZTNodeIntervalActions.h"

void ZTFlipTransitionBase::runFlip(const Shape& shape)
{
    // When the orientation matches turnUpWith, the incoming orbit starts at 270 degrees and turns
    // +90; otherwise it starts at 90 and turns -90. The outgoing orbit turns by the same delta
    // from 0.
    const bool up = orientation_ == shape.turnUpWith;
    const float angleZIn = up ? 270.0f : 90.0f;
    const float deltaZ = up ? 90.0f : -90.0f;
    // Each scene's part takes half the transition: a 1 s duration gives two 0.5 s halves, and the
    // incoming scene starts when the outgoing one has finished.
    const float half = duration_ / 2;

    // The incoming scene stays hidden until its orbit begins, so the outgoing scene is seen alone
    // in the first half. Zoom variants start it at half size, so ScaleTo 1 grows it back.
    inScene_->setVisible(false);
    if (shape.zoom) inScene_->setScale(0.5f);
    ZTFiniteTimeAction* orbitIn = ZTOrbitCamera::actionWithDuration(half, 1.0f, 0.0f, angleZIn, deltaZ, shape.angleXIn, 0.0f);
    ZTFiniteTimeAction* orbitOut = ZTOrbitCamera::actionWithDuration(half, 1.0f, 0.0f, 0.0f, deltaZ, shape.angleXOut, 0.0f);

    ZTFiniteTimeAction* in = nullptr;
    ZTFiniteTimeAction* out = nullptr;
    if (shape.zoom) {
        ZTFiniteTimeAction* wait = ZTDelayTime::actionWithDuration(half);
        ZTFiniteTimeAction* turn = ZTSpawn::actions({orbitIn, ZTScaleTo::actionWithDuration(half, 1.0f), ZTShow::action()});
        in = shape.showAfterSpawn ? ZTSequence::actions({wait, turn, ZTShow::action(), finishAction()})
                                  : ZTSequence::actions({wait, turn, finishAction()});
        // The outgoing scene shrinks to 0.5 while it turns away, then hides, then waits out the
        // second half so both sequences last the full duration.
        out = ZTSequence::actions({
            ZTSpawn::actions({orbitOut, ZTScaleTo::actionWithDuration(half, 0.5f)}),
            ZTHide::action(),
            ZTDelayTime::actionWithDuration(half),
        });
    } else {
        in = ZTSequence::actions({ZTDelayTime::actionWithDuration(half), ZTShow::action(), orbitIn, finishAction()});
        out = ZTSequence::actions({orbitOut, ZTHide::action(), ZTDelayTime::actionWithDuration(half)});
    }
    inScene_->runAction(in);
    outActionTarget()->runAction(out);
}

// Angle X 0: the scenes turn about the vertical axis.
void ZTFlipXTransition::onEnter()
{
    ZTFlipTransitionBase::onEnter();
    runFlip({0, 0, 1, false, false});
}

// Angle X 90: about the horizontal axis.
void ZTFlipYTransition::onEnter()
{
    ZTFlipTransitionBase::onEnter();
    runFlip({90, 90, 0, false, false});
}

// About the diagonals.
void ZTFlipAngularTransition::onEnter()
{
    ZTFlipTransitionBase::onEnter();
    runFlip({-45, 45, 1, false, false});
}

void ZTZoomFlipXTransition::onEnter()
{
    ZTFlipTransitionBase::onEnter();
    runFlip({0, 0, 1, true, false});
}

void ZTZoomFlipYTransition::onEnter()
{
    ZTFlipTransitionBase::onEnter();
    runFlip({90, 90, 0, true, false});
}

void ZTZoomFlipAngularTransition::onEnter()
{
    ZTFlipTransitionBase::onEnter();
    runFlip({-45, 45, 1, true, true});
}
