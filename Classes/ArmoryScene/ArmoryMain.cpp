#include "ArmoryMain.h"

#include <string>

#include "GameScene/GameScene.h"
#include "GameScene/GameSound.h"
#include "GameScene/GameState.h"
#include "Help/HelpScene.h"
#include "ScreenKit/ScreenFlow.h"
#include "GameScene/TouchPoint.h"
#include "ScreenKit/ScreenKit.h"
#include "Services/GameServices.h"
#include "ZTActionWrappers.h"
#include "ZTAnimate.h"
#include "ZTBitmapFontAtlas.h"
#include "ZTDirector.h"
#include "ZTSprite.h"
#include "ZTSpriteFrame.h"
#include "ZTTexture2D.h"

using screenkit::addSprite;

namespace {

// Where each upgrade line's pictures stand, lines 1 to 6.
struct Line {
    // lockedIconAt is set only for the lines that can be locked; the others keep {} and never use
    // it. plusZ is the plus button's z order.
    CGPoint shadow, frame;
    const char* icon;
    CGPoint iconAt, lockedIconAt;
    CGPoint minus, plus;
    int plusZ;
    CGPoint level;
};
// Rows are in line order 1 to 6, so kLineLayout[n - 1] belongs to line n.
const Line kLineLayout[ArmoryMain::kLines] = {
    {{130, 254}, {130, 256}, "icon_clone.png", {128, 255}, {}, {77, 255}, {182, 255}, 1, {133, 219}},
    {{130, 84}, {130, 84}, "icon_rapidfire.png", {132, 82}, {}, {77, 84}, {182, 84}, 0, {133, 47}},
    {{347, 84}, {347, 84}, "icon_lightning.png", {349, 84}, {349, 84}, {294, 84}, {399, 84}, 0, {350, 47}},
    {{89, 169}, {93, 169}, "icon_rotation.png", {94, 169}, {}, {38, 169}, {144, 169}, 0, {95, 132}},
    {{391, 169}, {390, 169}, "icon_sprayer.png", {386, 167}, {392, 169}, {337, 169}, {442, 169}, 0, {393, 132}},
    {{347, 256}, {347, 256}, "icon_firepower.png", {349, 258}, {}, {294, 256}, {399, 256}, 0, {350, 219}},
};

constexpr float kAcceptGain = 3.0f;
constexpr CGPoint kContinueAt = {303, 22};
constexpr CGPoint kMenuAt = {177, 22};

int& level(int line)
{
    // `line` is 1-based and must be 1 to kLines; the table maps it onto button1 to button6.
    int* levels[ArmoryMain::kLines] = {&game.button1, &game.button2, &game.button3,
                                       &game.button4, &game.button5, &game.button6};
    return *levels[line - 1];
}

// The game-state value each line sets, from its level after a change from `from`.
void writeEffect(int line, int from, int to)
{
    GameState& g = game;
    switch (line) {
    case 1:
        // Levels 0 to 3 give 1 to 4 ships. UpdateShips is raised unless StartUps is exactly 1.
        g.iNumShips = to + 1;
        if (g.StartUps != 1) g.UpdateShips = true;
        break;
    case 2: {
        // The volley interval of level 2 depends on the direction of the change.
        static const float kVolley[4] = {0.8f, 0.7f, 0.45f, 0.2f};
        static const float kShot[4] = {2.0f, 1.95f, 1.9f, 1.8f};
        // Refunding from 3 to 2 gives 0.5, while buying from 1 to 2 gives kVolley[2] = 0.45.
        g.bullet_speed = to == 2 && from == 3 ? 0.5f : kVolley[to];
        g.shotspeed = kShot[to];
        break;
    }
    case 3: g.LightningUpgrade = to; break;
    // Ship speed runs from 8 at level 0 down to 5 at level 3.
    case 4: g.iShipSpeed = 8 - to; break;
    case 5: g.SprayerUpgrade = to; break;
    default: g.FirePower = to; break;
    }
}

void accepted() { GameSound::playEffect("button.wav", 1.0f, 0.0f, kAcceptGain); }
void refused() { GameSound::playEffect("error.wav", 1.0f, 0.0f, 0.4f); }

}  // namespace

bool ArmoryMain::init()
{
    if (!ZTLayer::init()) return false;
    GameState& g = game;
    g.scaleButton = 1.14f;
    g.scaleButton_Contine = 1.1f;
    // The entry that finds no game set up begins a new one; later entries only count.
    if (g.StartUps == 0) gameStateNewGame();
    else ++g.StartUps;
    // The armory's textures are made in RGBA4444 from here on.
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA4444);
    GameServices& prefs = GameServices::shared();
    // Each flag is copied to both the game state and the member; locked() reads the game-state
    // copy.
    g.enbl_lightning = LightningUnlocked = prefs.boolForKey("LightningUnlocked");
    g.enbl_sprayer = SprayerUnlocked = prefs.boolForKey("SprayerUnlocked");
    isTouchEnabled_ = true;

    screenkit::addTintedBackdrop(this);
    button_continue = addSprite(this, "button_continue.png", kContinueAt);
    button_menu = addSprite(this, "button_menu.png", kMenuAt);
    addSprite(this, "header_armory.png", {240, 298});
    addSprite(this, "bg_ship.png", {240, 169});
    if (ZTSprite* ship = addSprite(this, "ship01.png", {240, 93})) {
        ZTAnimation* lights = ZTAnimation::animationWithName("lit01", 1.0f / 6);
        for (const char* frame : {"ship01.png", "ship01a.png", "ship01b.png", "ship01c.png"})
            lights->addFrameWithFilename(frame);
        // Four frames, 1/6 s each, looped for as long as the ship is shown.
        ship->runAction(ZTRepeatForever::actionWithAction(ZTAnimate::actionWithAnimation(lights)));
    }
    // Pictures are added in layers: every shadow, then every frame, then every icon, then every
    // minus and plus button.
    for (const Line& l : kLineLayout) addSprite(this, "button_shadows.png", l.shadow);
    for (int n = 1; n <= kLines; ++n)
        addSprite(this, locked(n) ? "button_icon_gray.png" : "button_icon.png", kLineLayout[n - 1].frame);
    for (int n = 1; n <= kLines; ++n) {
        const Line& l = kLineLayout[n - 1];
        if (locked(n)) addSprite(this, "icon_locked.png", l.lockedIconAt);
        else addSprite(this, l.icon, l.iconAt);
    }
    for (int n = 1; n <= kLines; ++n)
        button_minus[n - 1] = addSprite(this, locked(n) ? "button_minus_gray.png" : "button_minus.png",
                                        kLineLayout[n - 1].minus);
    for (int n = 1; n <= kLines; ++n)
        button_plus[n - 1] = addSprite(this, locked(n) ? "button_plus_gray.png" : "button_plus.png",
                                       kLineLayout[n - 1].plus, kLineLayout[n - 1].plusZ);
    // addSprite can return null. A missing button ends init here, before any of its hit rectangles
    // is taken.
    if (!button_continue || !button_menu) return false;
    for (int i = 0; i < kLines; ++i) {
        if (!button_plus[i] || !button_minus[i]) return false;
        // Hit rectangles are taken once, at the buttons' unscaled size, so the press scaling later
        // does not change them.
        button_plus_rect[i] = screenkit::fullBounds(button_plus[i]);
        button_minus_rect[i] = screenkit::fullBounds(button_minus[i]);
    }
    button_continue_rect = screenkit::fullBounds(button_continue);
    button_menu_rect = screenkit::fullBounds(button_menu);
    addSprite(this, "wp_capsule.png", {240, 134});
    for (int n = 1; n <= kLines; ++n) showLevel(n);
    relabelPoints();
    helpIcon = addSprite(this, "button_help.png", {455, 295});
    return true;
}

bool ArmoryMain::locked(int line) const
{
    return (line == 3 && !game.enbl_lightning) || (line == 5 && !game.enbl_sprayer);
}

void ArmoryMain::showLevel(int line)
{
    // A reference to the slot, so the new sprite, or null, is stored back in dots.
    ZTSprite*& picture = dots[line - 1];
    if (picture) picture->removeFromParentAndCleanup(true);
    picture = nullptr;
    if (locked(line)) return;
    const int value = level(line);
    // A level outside 0 to 3 shows no dots. Level 2 loads "wp_dot_2.png".
    if (value < 0 || value > 3) return;
    const std::string file = "wp_dot_" + std::to_string(value) + ".png";
    picture = addSprite(this, file.c_str(), kLineLayout[line - 1].level);
}

void ArmoryMain::relabelPoints()
{
    if (wpLabel) wpLabel->removeFromParentAndCleanup(true);
    // The label is rebuilt from PointsUpgrade each time, replacing the old one.
    wpLabel = ZTBitmapFontAtlas::bitmapFontAtlasWithString(std::to_string(game.PointsUpgrade), "ArmoryFont_Small.fnt");
    if (!wpLabel) return;
    wpLabel->setPosition({239, 132});
    addChild(wpLabel, 0);
}

void ArmoryMain::buy(int line)
{
    int& value = level(line);
    // Refused at level 3, with no points left, or when the line is locked. Buying at level 1 with
    // 2 points leaves level 2 and 1 point, then writeEffect(line, 1, 2).
    if (value >= 3 || game.PointsUpgrade < 1 || locked(line)) return refused();
    accepted();
    ++value;
    --game.PointsUpgrade;
    showLevel(line);
    writeEffect(line, value - 1, value);
}

void ArmoryMain::refund(int line)
{
    int& value = level(line);
    if (value < 1 || game.PointsUpgrade < 0 || locked(line)) return refused();
    accepted();
    --value;
    ++game.PointsUpgrade;
    showLevel(line);
    writeEffect(line, value + 1, value);
}

void ArmoryMain::press(ZTSprite* button, ZTSprite*& pressed, const char* file, CGPoint at)
{
    accepted();
    button->setVisible(false);
    // The green copy replaces any earlier one while the normal button is hidden; unpress undoes
    // both.
    if (pressed) pressed->removeFromParentAndCleanup(true);
    pressed = addSprite(this, file, at);
    if (pressed) pressed->setScale(game.scaleButton_Contine);
}

void ArmoryMain::unpress(ZTSprite* button, ZTSprite*& pressed)
{
    if (pressed) pressed->removeFromParentAndCleanup(true);
    pressed = nullptr;
    button->setVisible(true);
}

void ArmoryMain::ztTouchesBegan(ZTTouchSet* touches, ZTEvent*)
{
    // Every zone is tested on its own: one touch may act on several.
    const CGPoint p = glPoint(touches);
    if (screenkit::touches(helpIcon, p)) {
        helpIcon->setScale(game.scaleButton);
        GameSound::playEffect("button.wav");
    }
    for (int n = 1; n <= kLines; ++n) {
        if (!CGRectContainsPoint(button_plus_rect[n - 1], p)) continue;
        buy(n);
        // The button is enlarged even when the buy was refused.
        button_plus[n - 1]->setScale(game.scaleButton);
    }
    for (int n = 1; n <= kLines; ++n) {
        if (!CGRectContainsPoint(button_minus_rect[n - 1], p)) continue;
        refund(n);
        button_minus[n - 1]->setScale(game.scaleButton);
    }
    if (CGRectContainsPoint(button_continue_rect, p))
        press(button_continue, button_continue_green, "button_continue_green.png", kContinueAt);
    if (CGRectContainsPoint(button_menu_rect, p)) press(button_menu, button_menu_green, "button_menu_green.png", kMenuAt);
    // The points label is rebuilt after every touch, whether or not anything changed.
    relabelPoints();
}

void ArmoryMain::ztTouchesMoved(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    // Moving off a zone resets its scale or green copy; moving back on does not restore it.
    if (helpIcon && !screenkit::touches(helpIcon, p)) helpIcon->setScale(1.0f);
    for (int i = 0; i < kLines; ++i) {
        if (!CGRectContainsPoint(button_plus_rect[i], p)) button_plus[i]->setScale(1.0f);
        if (!CGRectContainsPoint(button_minus_rect[i], p)) button_minus[i]->setScale(1.0f);
    }
    if (!CGRectContainsPoint(button_continue_rect, p)) unpress(button_continue, button_continue_green);
    if (!CGRectContainsPoint(button_menu_rect, p)) unpress(button_menu, button_menu_green);
}

void ArmoryMain::ztTouchesEnded(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    // Once leaving_ is set, no later zone in this handler starts another scene change.
    if (!leaving_ && screenkit::touches(helpIcon, p)) {
        helpIcon->setScale(1.0f);
        leaving_ = screenkit::replaceScene(HelpScene::HelpScene_main());
    }
    if (!leaving_ && CGRectContainsPoint(button_continue_rect, p)) {
        if (game.WentToGameScene) {
            // Back into the paused game, which takes the flags up when it runs again.
            leaving_ = true;
            // The flags are set after popScene for the resumed game to read.
            ZTDirector::sharedDirector()->popScene();
            game.isArmoryScreen2 = game.isArmoryScreen = true;
        } else {
            unpress(button_continue, button_continue_green);
            button_continue->setScale(1.0f);
            // leaving_ takes replaceScene's result, so a failed change leaves the other zones free
            // to act.
            leaving_ = screenkit::replaceScene(GameScene::scene());
        }
    }
    if (!leaving_ && CGRectContainsPoint(button_menu_rect, p)) {
        unpress(button_menu, button_menu_green);
        button_menu->setScale(1.0f);
        leaving_ = screenkit::replaceScene(screenflow::menuScene());
    }
    // On lift, every plus and minus button returns to its normal size.
    for (int i = 0; i < kLines; ++i) {
        button_plus[i]->setScale(1.0f);
        button_minus[i]->setScale(1.0f);
    }
}
