/*
 * Builds the two-page help layer and steps through it on taps. Init loads both pages at the screen
 * centre, hides page two, and stores "helpMenuShown" as "1" with a flush. A tap while page one is
 * fully opaque fades it out and then removes it, while page two fades in over the same 0.5 s. A
 * tap once page two is fully opaque plays the button sound and replaces the scene with the armory.
 */
#include "HelpScene.h"

#include "ArmoryScene/ArmoryScene.h"
#include "GameScene/GameSound.h"
#include "ScreenKit/ScreenKit.h"
#include "Services/GameServices.h"
#include "ZTInstantActions.h"
#include "ZTIntervalAction.h"
#include "ZTNodeIntervalActions.h"
#include "ZTScene.h"
#include "ZTSprite.h"
#include "ZTTexture2D.h"

ZTScene* HelpScene::HelpScene_main()
{
    return screenkit::sceneWith<HelpMain>(1);
}

bool HelpMain::init()
{
    if (!ZTLayer::init()) return false;
    isTouchEnabled_ = true;
    // Only the two pages are loaded in RGBA8888; the format is then set to RGBA4444 for textures
    // made after them.
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA8888);
    helpImage = screenkit::addSprite(this, "bg_help.png", {240, 160});
    helpImage2 = screenkit::addSprite(this, "bg_help02.png", {240, 160});
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA4444);
    // Init fails if either page could not be made, so the touch handler can read helpImage2
    // without a check.
    if (!helpImage || !helpImage2) return false;
    helpImage2->setOpacity(0);
    GameServices::shared().setString("helpMenuShown", "1");
    GameServices::shared().synchronize();
    return true;
}

void HelpMain::ztTouchesBegan(ZTTouchSet*, ZTEvent*)
{
    // Once the armory has been requested, further taps do nothing, so the scene is not replaced
    // twice.
    if (leaving_) return;
    // Only full opacity counts, so taps during the 0.5 s cross-fade match neither branch and are
    // ignored.
    if (helpImage2->opacity() == 255) {
        GameSound::playEffect("button.wav");
        leaving_ = screenkit::replaceScene(ArmoryScene::ArmoryScene_main());
    } else if (helpImage && helpImage->opacity() == 255) {
        GameSound::playEffect("button.wav");
        helpImage->runAction(ZTSequence::actions(
            {ZTFadeOut::actionWithDuration(0.5f), ZTCallFuncN::actionWithTarget(this, zt_selector(HelpMain, removeSprite))}));
        helpImage2->runAction(ZTFadeIn::actionWithDuration(0.5f));
    }
}

void HelpMain::removeSprite(ZTNode* node)
{
    // The pointer is cleared so the page-one branch no longer reads a sprite that has been
    // removed.
    if (node == helpImage) helpImage = nullptr;
    node->removeFromParentAndCleanup(true);
}
