/*
 * Runs the four-button bar. A touch-down hides a button and shows its pressed picture, moving off
 * restores it, and a release on it acts. Leaderboard, credits and more games act at once. Play
 * goes through alert prompts whose answers come back to alertView and lead to the tutorial, the
 * armory or a new game. The menu's bar and the copies share this code and differ in current_:
 * every touch handler skips a copy's own button.
 */
#include "ButtonScene.h"

#include "ButtonRect.h"
#include "FrontEndScreens.h"
#include "GameScene/GameSound.h"
#include "GameScene/GameState.h"
#include "Services/GameServices.h"
#include "Services/LifetimeTotals.h"
#include "ZTSprite.h"
#include "ZTTransitionScene.h"

namespace {

struct ButtonLook {
    const char* picture;
    const char* pressed;
    CGPoint place;
    int z;
};
// Entries follow the Button enum's order. Their z falls from 7 to 4 from left to right, all under
// the pressed pictures at 9.
constexpr ButtonLook kLooks[ButtonScene::kButtons] = {
    {"button_scores.png", "button_scores_green.png", {60, 22}, 7},
    {"button_credits.png", "button_credits_green.png", {180, 22}, 6},
    {"button_moregames.png", "button_moregames_green.png", {300, 22}, 5},
    {"button_play.png", "button_play_green.png", {420, 22}, 4},
};

// The copies' press scale, set by their screens' initialisers.
constexpr float kCopyPressScale = 1.1f;

// Does nothing for a null scene, so a screen that fails to build leaves the current one showing.
void fadeTo(ZTScene* scene)
{
    if (scene) ZTDirector::sharedDirector()->replaceScene(ZTFadeTransition::transitionWithDuration(0.5f, scene));
}

}  // namespace

ButtonScene* ButtonScene::barFor(Button current)
{
    // current_ is set before init because init picks the pressed picture for that button. A failed
    // init releases the bar and returns null.
    ButtonScene* bar = new ButtonScene();
    bar->current_ = current;
    if (!bar->init()) {
        bar->release();
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool& ButtonScene::clickedPlay() { return isMenuBar() ? game.ClickedPlay : ClickedPlay; }

bool ButtonScene::init()
{
    if (!ZTLayer::init()) return false;
    isTouchEnabled_ = true;
    for (int b = 0; b < kButtons; ++b) {
        // A copy shows its own screen's button pressed.
        buttons_[b] = ZTSprite::spriteWithFile(b == current_ ? kLooks[b].pressed : kLooks[b].picture);
        if (!buttons_[b]) return false;
        buttons_[b]->setPosition(kLooks[b].place);
        addChild(buttons_[b], kLooks[b].z);
    }
    helpMenuShown = GameServices::shared().boolForKey("helpMenuShown");
    return true;
}

void ButtonScene::ztTouchesBegan(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    for (int b = 0; b < kButtons; ++b) {
        if (b == current_ || !barButtonHolds(buttons_[b], p)) continue;
        // While held, the button is hidden and its scaled-up pressed picture stands in its place.
        buttons_[b]->setVisible(false);
        // A second press before the first ended takes the place of its picture.
        if (pressed_[b]) removeChild(pressed_[b], true);
        pressed_[b] = ZTSprite::spriteWithFile(kLooks[b].pressed);
        if (pressed_[b]) {
            pressed_[b]->setPosition(kLooks[b].place);
            pressed_[b]->setScale(isMenuBar() ? game.button_scale_mainscene : kCopyPressScale);
            addChild(pressed_[b], 9);
        }
        GameSound::playEffect("button.wav");
    }
}

void ButtonScene::ztTouchesMoved(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    for (int b = 0; b < kButtons; ++b) {
        // Only buttons the touch has moved off are restored; after the loop, every button's scale
        // is reset to 1.
        if (b == current_ || barButtonHolds(buttons_[b], p)) continue;
        if (pressed_[b]) removeChild(pressed_[b], true);
        pressed_[b] = nullptr;
        buttons_[b]->setVisible(true);
    }
    for (ZTSprite* button : buttons_) button->setScale(1.0f);
}

void ButtonScene::ztTouchesEnded(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    for (int b = 0; b < kButtons; ++b) {
        if (b == current_ || !barButtonHolds(buttons_[b], p)) continue;
        // Only the menu's bar clears GameOver, which turns the backdrop screens' right back zone
        // on again.
        if (isMenuBar()) game.GameOver = false;
        if (pressed_[b]) removeChild(pressed_[b], true);
        pressed_[b] = nullptr;
        buttons_[b]->setVisible(true);
        act(static_cast<Button>(b));
    }
    for (ZTSprite* button : buttons_) button->setScale(1.0f);
}

void ButtonScene::act(Button b)
{
    ZTDirector* director = ZTDirector::sharedDirector();
    switch (b) {
    case kScores: GameServices::shared().showLeaderboard(kLeaderboard); break;
    case kCredits:
        if (ZTScene* credits = creditsScreen()) director->replaceScene(credits);
        break;
    case kMoreGames:
        if (ZTScene* more = moreGamesScreen()) director->replaceScene(more);
        break;
    // Play shows the tutorial prompt until helpMenuShown, read once in init, is set. After that it
    // asks continue or new game while GameStartUp is set, and otherwise fades straight to the
    // armory.
    default:
        if (!helpMenuShown) {
            ClickedHelpScreen = true;
            showHelpDiaglog();
        } else if (game.GameStartUp) {
            clickedPlay() = true;
            showNewGameDiaglog();
        } else {
            fadeTo(armoryScreen());
        }
        break;
    }
}

void ButtonScene::showPrompt(const char* message, const char* first, const char* second)
{
    // The layer is the delegate, and alertView gets the tapped button's index: 0 for the first
    // label, 1 for the second.
    auto alert = platform::AlertView::create("Zapnik", message, platform::retainedDelegate<platform::AlertViewDelegate>(this),
                                             {first, second});
    (void)alert->show();
}

void ButtonScene::showHelpDiaglog() { showPrompt("Would you like to see the basic tutorial?", "Yes", "No"); }

void ButtonScene::showNewGameDiaglog()
{
    showPrompt("Would you like to continue your current game or to start a new one?", "Continue", "New Game");
}

void ButtonScene::startGame()
{
    // The game given up: its kills count, and its paused scene is dropped, so the new game
    // runs on a stack that holds only it.
    addGameToLifetimeTotals();
    // With StartUps at zero, the armory's next entry sets up a new game.
    game.StartUps = 0;
    ZTDirector::sharedDirector()->removeScenesBelowTop();
    fadeTo(armoryScreen());
}

void ButtonScene::alertView(platform::AlertView&, int clickedButtonAtIndex)
{
    // The play flag is checked before the help flag. A help answer that goes on to the continue
    // prompt sets the play flag, and that flag is not used up by this same call. Index 1 is New
    // Game; any other answer continues into the armory.
    if (clickedPlay()) {
        clickedPlay() = false;
        if (clickedButtonAtIndex == 1) {
            startGame();
        } else {
            fadeTo(armoryScreen());
        }
    }
    if (ClickedHelpScreen) {
        ClickedHelpScreen = false;
        // Index 0 is Yes, which opens the tutorial. No falls through to the same choice that play
        // makes.
        if (clickedButtonAtIndex == 0) {
            fadeTo(helpScreen());
        } else if (game.GameStartUp) {
            clickedPlay() = true;
            showNewGameDiaglog();
        } else {
            fadeTo(armoryScreen());
        }
    }
}
