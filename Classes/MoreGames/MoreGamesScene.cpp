/*
 * Builds the more-games layer over the shared backdrop: the button bar, a title, and two different
 * catalogue pictures chosen at random, upper first. Touching a picture greys it, and moving off
 * the pictures restores white. Releasing on a picture restores it and opens that entry's link
 * through GameServices. Init also reads whether the help was shown, and fails if either picture is
 * missing.
 */
#include "MoreGamesScene.h"

#include <string_view>

#include "GameScene/GameState.h"
#include "ScreenKit/ScreenFlow.h"
#include "GameScene/TouchPoint.h"
#include "ScreenKit/ScreenKit.h"
#include "Services/GameServices.h"
#include "ZTDirector.h"
#include "ZTScene.h"
#include "ZTSprite.h"
#include "ZTTexture2D.h"
#include "ZapnikBuildSettings.h"

using screenkit::kWhite;

namespace {

struct Game {
    const char* picture;
    std::string_view link;
};
// indexOne, indexTwo and link's index all refer to this order, so they must lie within its kGames
// entries.
const Game kCatalogue[MoreGames::kGames] = {
    {"button_plix.png", zapnik::build::kMoreGamesLinkPlix},
    {"button_gx.png", zapnik::build::kMoreGamesLinkGX},
    {"button_hopplet.png", zapnik::build::kMoreGamesLinkHopplet},
};

}  // namespace

ZTScene* MoreGamesScene::MoreGamesScene_main()
{
    return screenkit::sceneOver<MoreGames>(screenflow::backdropLayer());
}

// Copies the view into a string for the opener; index must be below kGames.
std::string MoreGames::link(int index) { return std::string(kCatalogue[index].link); }

bool MoreGames::init()
{
    if (!ZTLayer::init()) return false;
    ZTDirector::sharedDirector()->setDisplayFPS(false);
    isTouchEnabled_ = true;
    game.button_scale_moregames = 1.1f;
    screenflow::addButtonBar(this, screenflow::BarScreen::MoreGames);
    const float width = ZTDirector::sharedDirector()->winSize().width;
    screenkit::addSprite(this, "title_coolgames.png", {width / 2, 301});

    // The upper game is drawn first; the lower one is drawn until it is another.
    randomIndex = screenkit::randomBelow(kGames);
    indexOne = randomIndex;
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA8888);
    firstAd = screenkit::addSprite(this, kCatalogue[indexOne].picture, {width / 2, 230});
    // Redrawn until it differs from the upper game, which needs at least two games in the
    // catalogue. Example: with the upper game at 1, draws of 1 repeat, and a 0 or 2 ends the loop.
    do randomIndex = screenkit::randomBelow(kGames);
    while (randomIndex == indexOne);
    indexTwo = randomIndex;
    randomAd = true;
    secondAd = screenkit::addSprite(this, kCatalogue[indexTwo].picture, {width / 2, 110});
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA4444);
    helpMenuShown = GameServices::shared().boolForKey("helpMenuShown");
    return firstAd && secondAd;
}

void MoreGames::open(int index, ZTSprite* picture)
{
    picture->setColor(kWhite);
    // The opener refuses anything but a web link, with a log line.
    GameServices::shared().openURL(link(index));
}

void MoreGames::ztTouchesBegan(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    // Both pictures are checked, so every picture under the finger turns grey.
    for (ZTSprite* picture : {firstAd, secondAd})
        if (screenkit::touches(picture, p)) picture->setColor(screenkit::kPressedGrey);
}

void MoreGames::ztTouchesMoved(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    // Any picture the finger is no longer over returns to white, even if it was never pressed.
    for (ZTSprite* picture : {firstAd, secondAd})
        if (!screenkit::touches(picture, p)) picture->setColor(kWhite);
}

void MoreGames::ztTouchesEnded(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    // The release alone decides; a tap that began elsewhere still opens the game it ends on.
    if (screenkit::touches(firstAd, p)) open(indexOne, firstAd);
    if (screenkit::touches(secondAd, p)) open(indexTwo, secondAd);
}
