/*
 * Helpers shared by the screens around a game. Bounds are a box centred on the node's position and
 * sized by its content, and touches tests a point against that box. addSprite is where pictures
 * are made and added, and it returns null so callers can give up. The backdrop and star helpers
 * build on addSprite, using the per-run choices that Startup stores in the game state and the
 * game's random source. replaceScene is the common exit, and it refuses to switch to a scene that
 * failed to build.
 */
#include "ScreenKit.h"

#include <cmath>
#include <string>

#include "GameScene/GameState.h"
#include "ZTDirector.h"
#include "ZTActionWrappers.h"
#include "ZTIntervalAction.h"
#include "ZTMacros.h"
#include "ZTNodeIntervalActions.h"
#include "platform/Random.h"
#include "ZTSprite.h"
#include "ZTTransitionScene.h"

namespace screenkit {

// The position is taken as the box's centre: a position of (240,160) with a size of 100×40 gives
// an origin of (190,140) and a size of 100×40.
CGRect fullBounds(ZTNode* node)
{
    const CGPoint p = node->position();
    const CGSize s = node->contentSize();
    return {{p.x - s.width / 2, p.y - s.height / 2}, s};
}

// A null node touches nothing, so callers can pass a picture that failed to load.
bool touches(ZTNode* node, CGPoint point) { return node && CGRectContainsPoint(fullBounds(node), point); }

ZTSprite* addSprite(ZTNode* parent, const char* file, CGPoint at, int z)
{
    ZTSprite* sprite = ZTSprite::spriteWithFile(file);
    // When the file is missing, nothing is added to parent.
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

ZTSprite* addTintedBackdrop(ZTNode* parent, int z)
{
    static const char* const kPictures[] = {"bg_game.png", "bg_game02.png", "bg_game03.png"};
    const GameState& g = game;
    // rand_bg is 1-based. Outside 1..3 there is no picture to index, so nothing is added.
    if (g.rand_bg < 1 || g.rand_bg > 3) return nullptr;
    const CGSize win = ZTDirector::sharedDirector()->winSize();
    ZTSprite* backdrop = addSprite(parent, kPictures[g.rand_bg - 1], {win.width / 2, win.height / 2}, z);
    // Only the low byte of each stored component is used, so each tint channel stays within
    // 0..255.
    if (backdrop)
        backdrop->setColor({GLubyte(g.rand_bg_rgb1 & 0xFF), GLubyte(g.rand_bg_rgb2 & 0xFF), GLubyte(g.rand_bg_rgb3 & 0xFF)});
    return backdrop;
}

// n must be positive. The draw is taken as unsigned, so the result lies in 0..n-1.
int randomBelow(int n) { return static_cast<int>(platform::gameRandom() % static_cast<uint32_t>(n)); }

int addPulsingStars(ZTNode* parent, int z, float density)
{
    const float width = ZTDirector::sharedDirector()->winSize().width;
    // With a width of 480 and the default density of 2600: 230400 / 2600 = 88.6, rounded up to 89.
    const int c = static_cast<int>(std::ceil(width * width / density));
    // A quarter is dropped and 0..99 is added at random, so 89 gives 67 + (0..99), that is 67 to
    // 166 stars.
    const int count = c - c / 4 + randomBelow(100);
    for (int i = 0; i < count; ++i) {
        // Picks one of stars01 to stars05.
        const std::string file = "stars0" + std::to_string(randomBelow(5) + 1) + ".png";
        // The scale is 1.1, 1.2 or 1.3.
        const float scale = 1 + float(randomBelow(3) + 1) / 10;
        // The ranges are fixed at x 1..480 and y 1..319, whatever the window's actual size.
        const int x = randomBelow(480) + 1;
        const int y = randomBelow(319) + 1;
        ZTSprite* star = addSprite(parent, file.c_str(), {float(x), float(y)}, z);
        if (!star) continue;
        star->setScale(scale);
        star->setOpacity(200);
        ZTFiniteTimeAction* grow = ZTScaleBy::actionWithDuration(2, 1.5f);
        // Each star grows by 1.5 over 2 s and then shrinks back through the reversed action,
        // forever, so it pulses around its starting scale.
        star->runAction(ZTRepeatForever::actionWithAction(ZTSequence::actions({grow, grow->reverse()})));
    }
    return count;
}

bool replaceScene(ZTScene* scene, bool fade)
{
    // Only a real scene is wrapped in the fade. A null one stays null, so the check below catches
    // it.
    ZTScene* next = scene && fade ? ZTFadeTransition::transitionWithDuration(0.5f, scene) : scene;
    if (!next) {
        ztLog("Zapnik: the next screen could not be made; staying on this one");
        return false;
    }
    ZTDirector::sharedDirector()->replaceScene(next);
    return true;
}

}  // namespace screenkit
