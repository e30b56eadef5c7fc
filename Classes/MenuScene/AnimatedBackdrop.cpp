/*
 * Builds and runs the animated backdrop: a tinted picture, pulsing stars and ten aliens hopping in
 * place, plus a meteor spawned every 0.6 s and a satellite every 15 s. Each draw is also written
 * through the screen's Scratch pointers, so buildBackdrop must run first. Meteors and satellites
 * share the spawn and move fields of the scratch. Each meteor and satellite calls removeSprite
 * when its move ends.
 */
#include "AnimatedBackdrop.h"

#include "GameScene/GameState.h"
#include "ScreenKit/ScreenKit.h"
#include "ZTActionWrappers.h"
#include "ZTAnimate.h"
#include "ZTInstantActions.h"
#include "ZTIntervalAction.h"
#include "ZTNodeIntervalActions.h"
#include "ZTSprite.h"
#include "ZTSpriteFrame.h"
#include "ZTTextureCache.h"
#include "platform/Random.h"

namespace {

using screenkit::randomBelow;

// Where the aliens hop, by number (1 to 10), and the order they are made in.
constexpr CGPoint kJumperPlaces[AnimatedBackdrop::kJumpers] = {
    {226, 94}, {74, 42}, {424, 56}, {320, 57}, {162, 66}, {33, 110}, {100, 112}, {381, 100}, {280, 112}, {451, 112},
};
// Each number n goes to slot n - 1 and to place n - 1; the order only decides the order in which
// the aliens are added at depth 3.
constexpr int kJumperMakingOrder[AnimatedBackdrop::kJumpers] = {9, 8, 10, 7, 6, 5, 4, 3, 2, 1};

// A meteor's target by entry edge (rows: left, right, bottom, top) and exit draw (columns);
// -1 stands for the coordinate drawn at random.
struct Target {
    int x, y;
};
// Example: entry edge 2 (bottom) with exit draw 1 gives {510, -1}, so the meteor heads to x 510 at
// a drawn y of randomBelow(290) + 30.
constexpr Target kMeteorTargets[4][3] = {
    {{-1, -30}, {510, -1}, {-1, 350}},
    {{-1, -30}, {-30, -1}, {-1, 350}},
    {{-30, -1}, {510, -1}, {-1, 350}},
    {{-30, -1}, {510, -1}, {-1, -30}},
};

}  // namespace

void AnimatedBackdrop::buildBackdrop(const Style& style, const Scratch& scratch)
{
    // Stored before the spawners are scheduled, because every spawner writes through these
    // pointers.
    scratch_ = scratch;
    schedule(zt_selector(AnimatedBackdrop, updateObjects), 0.6f);
    schedule(zt_selector(AnimatedBackdrop, updateSats), 15.0f);

    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGB565);
    backdrop_ = screenkit::addTintedBackdrop(this, 0);

    ZTTexture2D::setDefaultAlphaPixelFormat(style.starsFormat);
    starCount_ = screenkit::addPulsingStars(this, 1, style.starDensity);

    ZTTexture2D::setDefaultAlphaPixelFormat(style.aliensFormat);
    addJumpers(style.jumpLeadDelay);
}

void AnimatedBackdrop::addJumpers(float leadDelay)
{
    for (int number : kJumperMakingOrder) {
        ZTSprite* alien = ZTSprite::spriteWithFile("splash_zapnik.png");
        alien_jumpers[number - 1] = alien;
        // A picture that cannot be made leaves its slot null; the start loop below skips that
        // slot.
        if (!alien) continue;
        alien->setPosition(kJumperPlaces[number - 1]);
        addChild(alien, 3);
    }
    // Each slot draws its own start delay of randomBelow(10) / 20 seconds (a draw of 7 gives 0.35
    // s), including slots whose alien is missing.
    for (ZTSprite* alien : alien_jumpers) {
        *scratch_.random_time_jumpers = float(randomBelow(10)) / 20;
        if (!alien) continue;
        ZTFiniteTimeAction* start = ZTSequence::actions(
            {ZTDelayTime::actionWithDuration(*scratch_.random_time_jumpers),
             ZTCallFuncN::actionWithTarget(this, zt_selector(AnimatedBackdrop, AlienJumping))});
        // The lead delay runs before the drawn one: the menu's 0.1 s plus a drawn 0.35 s gives
        // 0.45 s before the first hop.
        if (leadDelay > 0) start = ZTSequence::actionOne(ZTDelayTime::actionWithDuration(leadDelay), start);
        alien->runAction(start);
    }
}

void AnimatedBackdrop::AlienJumping(ZTNode* node)
{
    *scratch_.random_height_jumpers = randomBelow(20) + 10;
    // (r & 3) | 4 gives 4 to 7 seconds; for example, r & 3 = 2 gives 6. Four jumps with zero
    // offset fill that time, so the alien hops in place, randomBelow(20) + 10 high.
    const int seconds = int((platform::gameRandom() & 3) | 4);
    *scratch_.random_time_void_jumpers = seconds;
    node->runAction(ZTRepeatForever::actionWithAction(
        ZTJumpBy::actionWithDuration(float(seconds), CGPointZero, float(*scratch_.random_height_jumpers), 4)));
}

void AnimatedBackdrop::removeSprite(ZTNode* node) { removeChild(node, true); }

void AnimatedBackdrop::updateObjects(float)
{
    static const char* const kMeteors[] = {"meteor01.png", "meteor02.png", "meteor03.png"};
    // Drawn first, and used only to choose the meteor's picture, as a % 3.
    const uint32_t a = platform::gameRandom();
    const int edge = int(platform::gameRandom() & 3);
    const int exit = randomBelow(3);
    // Only one spawn coordinate is set for each edge; the other keeps whatever value the scratch
    // last held, from the previous meteor or satellite.
    switch (edge) {
    case 0: *scratch_.objs_spawn_x = -30; break;
    case 1: *scratch_.objs_spawn_x = 510; break;
    case 2: *scratch_.objs_spawn_y = -30; break;
    default: *scratch_.objs_spawn_y = 350; break;
    }
    const Target t = kMeteorTargets[edge][exit];
    *scratch_.objs_move_x = t.x == -1 ? randomBelow(450) + 30 : t.x;
    *scratch_.objs_move_y = t.y == -1 ? randomBelow(290) + 30 : t.y;
    // 10 or 11 seconds. The scale is (0..7 + 4) / 10, which gives 0.4 to 1.1; a draw of 3 gives
    // 0.7.
    const float duration = float(10 + (platform::gameRandom() & 1));
    const float scale = float((platform::gameRandom() & 7) + 4) / 10;
    const float spin = (platform::gameRandom() & 1) ? 360.0f : -360.0f;

    // The draws are already stored in the scratch even when the meteor cannot be made.
    ZTSprite* meteor = ZTSprite::spriteWithFile(kMeteors[a % 3]);
    if (!meteor) return;
    meteor->setPosition({float(*scratch_.objs_spawn_x), float(*scratch_.objs_spawn_y)});
    meteor->setScale(scale);
    meteor->runAction(ZTSequence::actions(
        {ZTMoveTo::actionWithDuration(duration, CGPoint{float(*scratch_.objs_move_x), float(*scratch_.objs_move_y)}),
         ZTCallFuncN::actionWithTarget(this, zt_selector(AnimatedBackdrop, removeSprite))}));
    // The move-then-remove, a 3 s fade-in and one full turn over the move's length all run
    // together.
    addChild(meteor, 2);
    meteor->runAction(ZTFadeIn::actionWithDuration(3));
    meteor->runAction(ZTRotateBy::actionWithDuration(duration, spin));
}

void AnimatedBackdrop::updateSats(float)
{
    // Edges 0 and 1 cross sideways at y 287 or 50. Edges 2 and 3 cross vertically at an x of
    // randomBelow(90) + 30 on the left, or randomBelow(90) + 365 on the right. Example: edge 3 on
    // the right with a draw of 10 runs at x 375, from y 350 down to -30.
    const int edge = int(platform::gameRandom() & 3);
    *scratch_.rand_speed_sat = randomBelow(3) + 11;
    CGPoint from, to;
    if (edge < 2) {
        const float y = (platform::gameRandom() & 1) ? 287.0f : 50.0f;
        from = {edge == 0 ? -30.0f : 510.0f, y};
        to = {edge == 0 ? 510.0f : -30.0f, y};
    } else {
        const bool right = platform::gameRandom() & 1;
        const float x = float(randomBelow(90) + (right ? 365 : 30));
        from = {x, edge == 2 ? -30.0f : 350.0f};
        to = {x, edge == 2 ? 350.0f : -30.0f};
    }
    *scratch_.objs_spawn_x = int(from.x);
    *scratch_.objs_spawn_y = int(from.y);
    *scratch_.objs_move_x = int(to.x);
    *scratch_.objs_move_y = int(to.y);
    // The crossing takes rand_speed_sat seconds, drawn as randomBelow(3) + 11.
    const float duration = float(*scratch_.rand_speed_sat);
    ZTFiniteTimeAction* move = ZTMoveTo::actionWithDuration(duration, to);
    *scratch_.moveAction_sat = move;

    // Starts on the sheet's first 50×49 cell.
    ZTSprite* sat = ZTSprite::spriteWithFile("sat_map.png", {{0, 0}, {50, 49}});
    if (!sat) return;
    sat->setPosition(from);
    sat->runAction(ZTSequence::actions({move, ZTCallFuncN::actionWithTarget(this, zt_selector(AnimatedBackdrop, removeSprite))}));
    addChild(sat, 0);

    // The animation is rebuilt for each satellite. Frame i is the 50×49 cell at x = 50·i (frame 3
    // starts at x 150), and each frame is shown for 0.2 s.
    ZTAnimation* animation = ZTAnimation::animationWithName("SatAnim", 0.2f);
    if (ZTTexture2D* sheet = ZTTextureCache::sharedTextureCache()->addImage("sat_map.png")) {
        for (int i = 0; i < kSatelliteFrames; ++i) {
            frames[i] = Ref<ZTSpriteFrame>(ZTSpriteFrame::frameWithTexture(sheet, {{50.0f * i, 0}, {50, 49}}, CGPointZero),
                                           kZTRetain);
            // Frames that could not be made are left out of the animation.
            if (frames[i]) animation->addFrame(frames[i]);
        }
    }
    sat->runAction(ZTRepeatForever::actionWithAction(ZTAnimate::actionWithAnimation(animation, false)));
    // A half turn, in a random direction, over the crossing's duration.
    sat->runAction(ZTRotateBy::actionWithDuration(duration, (platform::gameRandom() & 1) ? 180.0f : -180.0f));
}
