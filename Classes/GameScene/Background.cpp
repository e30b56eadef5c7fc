/*
 * Sets up the play scene's backdrop layer: one of three tinted space pictures chosen by
 * game.rand_bg, pulsing stars, then none, one or two planets. The picture loads at full 8-bit
 * alpha, and every texture loaded after it here loads as RGBA4444. Planet choice and placement
 * draw from the random sources in a fixed order.
 */
#include "Background.h"

#include <cmath>
#include <string>

#include "GameState.h"
#include "ScreenKit/ScreenKit.h"
#include "ZTActionWrappers.h"
#include "ZTDirector.h"
#include "ZTIntervalAction.h"
#include "ZTNodeIntervalActions.h"
#include "ZTSprite.h"
#include "ZTTexture2D.h"
#include "platform/Random.h"

namespace {
// Each planet's place: x drawn in a range from an offset, y from an offset by the picture.
const Background::Planet kRight02 = {"planet02.png", 90, 360, 78};
const Background::Planet kRight01 = {"planet01.png", 57, 380, 93};
const Background::Planet kLeft02 = {"planet02.png", 85, 30, 78};
const Background::Planet kLeft01 = {"planet01.png", 55, 45, 93};
}  // namespace

bool Background::init()
{
    if (!ZTLayer::init()) return false;
    const GameState& g = game;
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA8888);
    static const char* const kPictures[] = {"bg_game.png", "bg_game02.png", "bg_game03.png"};
    // A rand_bg outside 1..3 leaves the layer without a picture.
    if (g.rand_bg >= 1 && g.rand_bg <= 3) {
        bg_main = ZTSprite::spriteWithFile(kPictures[g.rand_bg - 1]);
        if (bg_main) {
            // The first picture sits at (240,160); the other two are 24 points higher.
            bg_main->setPosition(g.rand_bg == 1 ? CGPoint{240, 160} : CGPoint{240, 184});
            // Only the low byte of each shared tint value is used, so 300 tints as 44.
            bg_main->setColor({GLubyte(g.rand_bg_rgb1 & 0xFF), GLubyte(g.rand_bg_rgb2 & 0xFF),
                               GLubyte(g.rand_bg_rgb3 & 0xFF)});
            addChild(bg_main, 0);
        }
    }
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA4444);

    starCount_ = screenkit::addPulsingStars(this, 0);

    // Planet choice 3 adds no planet.
    rand_planet = screenkit::randomBelow(3) + 1;
    const uint32_t f = platform::gameRandom();
    const uint32_t gdraw = platform::gameRandom();
    // Both draws happen whatever the choice, so later random numbers do not depend on it.
    const bool right = f & 1, odd = gdraw & 1;
    if (rand_planet == 1) {
        addPlanet(right ? (odd ? kRight02 : kRight01) : (odd ? kLeft02 : kLeft01));
    } else if (rand_planet == 2) {
        // Two planets always take opposite sides with different pictures: odd puts planet02 right
        // and planet01 left.
        addPlanet(odd ? kRight02 : kRight01);
        addPlanet(odd ? kLeft01 : kLeft02);
    }
    return true;
}

void Background::addPlanet(const Planet& planet)
{
    const int x = screenkit::randomBelow(planet.xRange) + planet.xOffset;
    // For planet01 on the left, x is 45 plus the draw below 55 and y is 93 plus the draw below
    // 182.
    const int y = screenkit::randomBelow(182) + planet.yOffset;
    // planet01 keeps the last planet added.
    planet01 = ZTSprite::spriteWithFile(planet.file);
    if (!planet01) return;
    planet01->setPosition({float(x), float(y)});
    addChild(planet01, 0);
}
