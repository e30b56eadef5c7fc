/*
 * Runs the main menu on the shared backdrop. Init sets the menu's button scale and lead delay,
 * builds the backdrop with the menu's own scratch fields in GameState, then adds the bobbing title
 * and the sound switch. The touch handlers form a press: a touch that begins on the switch
 * enlarges it, and moving off cancels the press. Releasing on the switch after a press toggles the
 * music and stores the choice.
 */
#include "MenuMain.h"

#include "ButtonScene/ButtonRect.h"
#include "GameScene/GameSound.h"
#include "GameScene/GameState.h"
#include "Music.h"
#include "SimpleAudioEngine.h"
#include "ZTActionWrappers.h"
#include "ZTIntervalAction.h"
#include "ZTNodeIntervalActions.h"
#include "ZTSprite.h"

bool MenuMain::init()
{
    if (!ZTLayer::init()) return false;
    ZTDirector::sharedDirector()->setDisplayFPS(false);
    isTouchEnabled_ = true;
    GameState& g = game;
    g.button_scale_menu = 1.1f;
    // Set before buildBackdrop, which takes it as the aliens' lead delay.
    g.delayTimeStart = 0.1f;
    buildBackdrop({kZTPixelFormatRGBA8888, kZTPixelFormatRGBA8888, 1500, g.delayTimeStart},
                  {&g.random_time_jumpers_menu, &g.random_height_jumpers_menu, &g.random_time_void_jumpers_menu,
                   &g.objs_spawn_x_menu, &g.objs_spawn_y_menu, &g.objs_move_x_menu, &g.objs_move_y_menu,
                   &g.rand_speed_menu_sat, &g.moveAction_sat_menu});

    const CGSize win = ZTDirector::sharedDirector()->winSize();
    // Loaded in the format the backdrop left set (the aliens' RGBA8888); the format is then set to
    // RGBA4444.
    title_ = ZTSprite::spriteWithFile("title_zapnik.png");
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA4444);
    if (title_) {
        title_->setPosition({win.width / 2, 235});
        addChild(title_, 4);
        ZTFiniteTimeAction* up = ZTMoveBy::actionWithDuration(0.9f, CGPoint{0, 5});
        // Down is the reverse of a 5 px rise, so each 1.8 s cycle returns the title to where it
        // started.
        ZTFiniteTimeAction* down = ZTMoveBy::actionWithDuration(0.9f, CGPoint{0, 5})->reverse();
        title_->runAction(ZTRepeatForever::actionWithAction(ZTSequence::actions({up, down})));
    }
    makeSwitch(Music::switchedOff());
    return true;
}

void MenuMain::makeSwitch(bool soundOff)
{
    // The old switch is removed first, so only one switch is ever on the layer.
    if (volume_button) removeChild(volume_button, true);
    volume_button = ZTSprite::spriteWithFile(soundOff ? "button_soundoff.png" : "button_soundon.png");
    if (!volume_button) return;
    volume_button->setPosition(kSwitchPlace);
    addChild(volume_button, 4);
}

void MenuMain::ztTouchesBegan(ZTTouchSet* touches, ZTEvent*)
{
    // Only a touch that starts on the switch begins a press.
    if (!barButtonHolds(volume_button, glPoint(touches))) return;
    GameSound::playEffect("button.wav");
    volume_button->setScale(game.button_scale_menu);
    ButtonTouched = true;
}

void MenuMain::ztTouchesMoved(ZTTouchSet* touches, ZTEvent*)
{
    // Sliding off the switch cancels the press and restores its size.
    if (!volume_button || barButtonHolds(volume_button, glPoint(touches))) return;
    volume_button->setScale(1.0f);
    ButtonTouched = false;
}

void MenuMain::ztTouchesEnded(ZTTouchSet* touches, ZTEvent*)
{
    // A release anywhere ends the press, so a later touch that only ends on the switch
    // does not toggle it.
    const bool pressed = ButtonTouched;
    ButtonTouched = false;
    if (pressed && barButtonHolds(volume_button, glPoint(touches))) {
        // When the sound was off, this turns it on: volume_on becomes true, the switch shows "on"
        // and the music starts from its beginning. Otherwise the music is only paused.
        const bool wasOff = Music::switchedOff();
        game.volume_on = wasOff;
        makeSwitch(!wasOff);
        if (wasOff) {
            Music::play();
        } else {
            SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
        }
        // The new state is the opposite of the old one, so "1" is stored when the sound is turned
        // off.
        Music::storeSwitch(!wasOff);
    }
    // Size is restored whether or not the switch was toggled.
    if (volume_button) volume_button->setScale(1.0f);
}
