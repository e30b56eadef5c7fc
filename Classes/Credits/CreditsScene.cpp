/*
 * Builds the credits layer over the shared animated backdrop. It adds the button bar, a title, two
 * photos and twelve text lines taken from the build settings and the bundle version. Headings are
 * green and the other lines white.
 */
#include "CreditsScene.h"

#include <string>

#include "GameScene/GameState.h"
#include "ScreenKit/ScreenFlow.h"
#include "ScreenKit/ScreenKit.h"
#include "Services/GameServices.h"
#include "ZTDirector.h"
#include "ZTLabel.h"
#include "ZTScene.h"
#include "ZTSprite.h"
#include "ZTTexture2D.h"
#include "ZapnikBuildSettings.h"
#include "platform/ResourceBundle.h"

using screenkit::kGreen;
using screenkit::kWhite;

namespace {

// One credit row: its text, whether it is a heading, and its height on the screen.
struct CreditLine {
    std::string text;
    bool heading;
    float y;
};

}  // namespace

ZTScene* CreditsScene::CreditsScene_main()
{
    return screenkit::sceneOver<CreditsMain>(screenflow::backdropLayer());
}

bool CreditsMain::init()
{
    if (!ZTLayer::init()) return false;
    ZTDirector::sharedDirector()->setDisplayFPS(false);
    isTouchEnabled_ = true;
    game.button_scale = 1.1f;
    screenflow::addButtonBar(this, screenflow::BarScreen::Credits);
    const float width = ZTDirector::sharedDirector()->winSize().width;
    screenkit::addSprite(this, "title_credits.png", {width / 2, 285});
    // Only this photo loads as RGBA8888; the format goes back to RGBA4444 for everything after it.
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA8888);
    logo = screenkit::addSprite(this, "qd_photo.png", {335, 205});
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA4444);

    namespace build = zapnik::build;
    // Rows step down 12 points within a group, with a wider gap before each heading. Every row is
    // placed at x 258.
    const CreditLine kCredits[kLines] = {
        {"Zapnik v" + platform::bundleVersion(), true, 246},
        {std::string(build::kCreditsMakerName), false, 234},
        {std::string(build::kCreditsMakerWeb), false, 222},
        {"Support", true, 197},
        {std::string(build::kCreditsSupportEmail), false, 185},
        {"Game development & design", true, 160},
        {std::string(build::kCreditsDeveloper1), false, 148},
        {std::string(build::kCreditsDeveloper2), false, 136},
        {"Thanks to", true, 113},
        {std::string(build::kCreditsThanks), false, 101},
        {std::string(build::kCreditsPerson1), false, 89},
        {std::string(build::kCreditsPerson2), false, 77},
    };
    for (int i = 0; i < kLines; ++i) {
        ZTLabel* label =
            ZTLabel::labelWithString(kCredits[i].text, {300, 20}, kZTTextAlignmentLeft, "Verdana", 13);
        // If a label fails to build, its lines_ entry stays null and init does not fail.
        if (!label) continue;
        label->setColor(kCredits[i].heading ? kGreen : kWhite);
        label->setPosition({258, kCredits[i].y});
        addChild(label, 0);
        lines_[i] = label;
    }
    zesttag = screenkit::addSprite(this, "zest2D_photo.png", {359, 120});
    helpMenuShown = GameServices::shared().boolForKey("helpMenuShown");
    // Only the two photos decide success; a missing title or label still lets init succeed.
    return logo && zesttag;
}
