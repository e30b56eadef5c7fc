// Every transition class with a way to make it, for the table-driven transition tests.
#pragma once

#include <stdexcept>
#include <string>

#include "ZTCrossFadeTransition.h"
#include "ZTFlipTransitions.h"
#include "ZTMoveInTransitions.h"
#include "ZTPageTurnTransition.h"
#include "ZTRadialTransitions.h"
#include "ZTSlideInTransitions.h"
#include "ZTTileTransitions.h"
#include "ZTZoomTransitions.h"

namespace transition_test {

// One row of the table: the name used for lookup, a factory for the transition, and the
// inSceneOnTop flag recorded for that class.
struct TransitionCase {
    const char* name;
    // A plain function pointer, so that both the plain and with instantiations fit one field type.
    // Each must take a duration and a scene and return the transition.
    ZTTransitionScene* (*make)(float duration, ZTScene* scene);
    bool inSceneOnTop;
};

// Adapts a class whose transitionWithDuration takes only a duration and a scene.
template <class T>
inline ZTTransitionScene* plain(float duration, ZTScene* scene)
{
    return T::transitionWithDuration(duration, scene);
}

// The oriented and page-turn classes with their third argument.
template <class T, auto Third>
inline ZTTransitionScene* with(float duration, ZTScene* scene)
{
    // Third is an auto non-type template parameter, so each row fixes its own value at compile
    // time. The flip rows pass 0 or 1 and the page-turn rows pass false or true, each converted to
    // the factory's parameter type.
    return T::transitionWithDuration(duration, scene, Third);
}

// As an inline variable, the array is a single object shared by every file that includes this
// header. Names should stay unique, because lookup returns the first match.
inline const TransitionCase kTransitions[] = {
    {"RotoZoom", plain<ZTRotoZoomTransition>, true},
    {"JumpZoom", plain<ZTJumpZoomTransition>, true},
    {"ShrinkGrow", plain<ZTShrinkGrowTransition>, true},
    {"MoveInL", plain<ZTMoveInLTransition>, true},
    {"MoveInR", plain<ZTMoveInRTransition>, true},
    {"MoveInT", plain<ZTMoveInTTransition>, true},
    {"MoveInB", plain<ZTMoveInBTransition>, true},
    {"SlideInL", plain<ZTSlideInLTransition>, false},
    {"SlideInR", plain<ZTSlideInRTransition>, true},
    {"SlideInT", plain<ZTSlideInTTransition>, false},
    {"SlideInB", plain<ZTSlideInBTransition>, true},
    {"CrossFade", plain<ZTCrossFadeTransition>, true},
    {"FlipX0", with<ZTFlipXTransition, 0>, true},
    {"FlipX1", with<ZTFlipXTransition, 1>, true},
    {"FlipY0", with<ZTFlipYTransition, 0>, true},
    {"FlipY1", with<ZTFlipYTransition, 1>, true},
    {"FlipAngular0", with<ZTFlipAngularTransition, 0>, true},
    {"FlipAngular1", with<ZTFlipAngularTransition, 1>, true},
    {"ZoomFlipX0", with<ZTZoomFlipXTransition, 0>, true},
    {"ZoomFlipX1", with<ZTZoomFlipXTransition, 1>, true},
    {"ZoomFlipY0", with<ZTZoomFlipYTransition, 0>, true},
    {"ZoomFlipY1", with<ZTZoomFlipYTransition, 1>, true},
    {"ZoomFlipAngular0", with<ZTZoomFlipAngularTransition, 0>, true},
    {"ZoomFlipAngular1", with<ZTZoomFlipAngularTransition, 1>, true},
    {"TurnOffTiles", plain<ZTTurnOffTilesTransition>, false},
    {"SplitCols", plain<ZTSplitColsTransition>, true},
    {"SplitRows", plain<ZTSplitRowsTransition>, true},
    {"FadeTR", plain<ZTFadeTRTransition>, false},
    {"FadeBL", plain<ZTFadeBLTransition>, false},
    {"FadeUp", plain<ZTFadeUpTransition>, false},
    {"FadeDown", plain<ZTFadeDownTransition>, false},
    {"PageTurnForwards", with<ZTPageTurnTransition, false>, false},
    {"PageTurnBackwards", with<ZTPageTurnTransition, true>, true},
    {"RadialCCW", plain<ZTRadialCCWTransition>, false},
    {"RadialCW", plain<ZTRadialCWTransition>, false},
};

// The entry of that name.
inline const TransitionCase& transitionNamed(const std::string& name)
{
    // A linear search by exact string comparison that returns the first row with that name.
    for (const TransitionCase& entry : kTransitions)
        if (name == entry.name) return entry;
    // An unknown name throws an exception that carries the name, and gtest reports it as a test
    // failure.
    throw std::invalid_argument(name);
}

}  // namespace transition_test
