/*
 * Builds and drives the four-button bar along the bottom of the credits and more-games screens.
 * barFor makes the layer and build adds the button pictures. The current screen's button gets its
 * pressed picture and is marked inert, so no touch handler acts on it. A touch that begins on a
 * live button hides it under an enlarged pressed copy. Moving off the button restores it, and
 * releasing on it restores it and switches scene. leaving_ makes sure a bar asks for at most one
 * successful switch.
 */
#include "ScreenStandIns.h"

#include "ArmoryScene/ArmoryScene.h"
#include "Credits/CreditsScene.h"
#include "GameScene/GameSound.h"
#include "MoreGames/MoreGamesScene.h"
#include "GameScene/TouchPoint.h"
#include "ScreenKit.h"
#include "ZTSprite.h"

namespace {

// One bar button: its normal and pressed pictures, its place on the bar and its draw order.
struct BarButton {
    const char* file;
    const char* pressed;
    CGPoint at;
    int z;
};
// Scores, credits, more games, play.
const BarButton kBar[ButtonBarStandIn::kButtons] = {
    {"button_scores.png", "button_scores_green.png", {60, 22}, 7},
    {"button_credits.png", "button_credits_green.png", {180, 22}, 6},
    {"button_moregames.png", "button_moregames_green.png", {300, 22}, 5},
    {"button_play.png", "button_play_green.png", {420, 22}, 4},
};
// Indexes into kBar, in the same order as its rows.
enum { kScores, kCredits, kMoreGames, kPlay };

}  // namespace

ButtonBarStandIn* ButtonBarStandIn::barFor(screenflow::BarScreen current)
{
    ButtonBarStandIn* bar = node();
    // Null when the layer or any of its pictures could not be made.
    return bar && bar->build(current) ? bar : nullptr;
}

bool ButtonBarStandIn::build(screenflow::BarScreen current)
{
    isTouchEnabled_ = true;
    // Any screen other than Credits counts as more games.
    inert_ = current == screenflow::BarScreen::Credits ? kCredits : kMoreGames;
    for (int i = 0; i < kButtons; ++i) {
        buttons_[i] = screenkit::addSprite(this, i == inert_ ? kBar[i].pressed : kBar[i].file, kBar[i].at, kBar[i].z);
        // A single missing picture fails the whole bar, so after a successful build every entry of
        // buttons_ is non-null.
        if (!buttons_[i]) return false;
    }
    return true;
}

CGRect ButtonBarStandIn::hitRect(ZTSprite* sprite)
{
    const CGPoint p = sprite->position();
    const CGSize s = sprite->contentSize();
    // The origin is the same as the full bounds, but the rectangle is 10 points narrower and
    // shorter. A 100×40 sprite at (60,22) is hit only over x 10..100 and y 2..32.
    return {{p.x - s.width / 2, p.y - s.height / 2}, {s.width - 10, s.height - 10}};
}

void ButtonBarStandIn::unpress(int button)
{
    // Also called for buttons that were never pressed; then it only makes the normal picture
    // visible again.
    if (pressed_[button]) pressed_[button]->removeFromParentAndCleanup(true);
    pressed_[button] = nullptr;
    buttons_[button]->setVisible(true);
}

void ButtonBarStandIn::ztTouchesBegan(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    for (int i = 0; i < kButtons; ++i) {
        if (!acts(i) || !CGRectContainsPoint(hitRect(buttons_[i]), p)) continue;
        buttons_[i]->setVisible(false);
        // Any pressed copy left from an earlier touch is dropped first, so copies never stack.
        if (pressed_[i]) pressed_[i]->removeFromParentAndCleanup(true);
        // z 9 lies above every bar button's z (4 to 7), and the 1.1 scale marks the press.
        pressed_[i] = screenkit::addSprite(this, kBar[i].pressed, kBar[i].at, 9);
        if (pressed_[i]) pressed_[i]->setScale(1.1f);
        GameSound::playEffect("button.wav");
    }
}

void ButtonBarStandIn::ztTouchesMoved(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    for (int i = 0; i < kButtons; ++i)
        if (acts(i) && !CGRectContainsPoint(hitRect(buttons_[i]), p)) unpress(i);
}

void ButtonBarStandIn::ztTouchesEnded(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    for (int i = 0; i < kButtons; ++i) {
        // Once a switch has been asked for, further releases do nothing, so no second scene change
        // starts.
        if (leaving_ || !acts(i) || !CGRectContainsPoint(hitRect(buttons_[i]), p)) continue;
        unpress(i);
        // leaving_ stays false when the next scene could not be made, so the button can be tried
        // again. Credits and more games switch without a fade, and play uses the default fade.
        // Scores does nothing beyond restoring its picture.
        if (i == kCredits) leaving_ = screenkit::replaceScene(CreditsScene::CreditsScene_main(), false);
        else if (i == kMoreGames) leaving_ = screenkit::replaceScene(MoreGamesScene::MoreGamesScene_main(), false);
        else if (i == kPlay) leaving_ = screenkit::replaceScene(ArmoryScene::ArmoryScene_main());
    }
}
