// The armory: the shop between the menu and the play scene, and the pause screen during a
// game. Weapon points buy and refund levels of six upgrade lines on touch-down; continue goes
// back into the paused game or on to a new one; the menu button and the help icon leave.
#pragma once

#include <array>

#include "ZTLayer.h"

class ZTBitmapFontAtlas;
class ZTSprite;

class ArmoryMain : public ZTNodeCreator<ArmoryMain, ZTLayer> {
public:
    static constexpr int kLines = 6;

    bool init() override;

    void ztTouchesBegan(ZTTouchSet* touches, ZTEvent* event) override;
    void ztTouchesMoved(ZTTouchSet* touches, ZTEvent* event) override;
    void ztTouchesEnded(ZTTouchSet* touches, ZTEvent* event) override;

    // What tests look at (lines 1 to 6).
    ZTSprite* plusButton(int line) const { return button_plus[line - 1]; }
    ZTSprite* minusButton(int line) const { return button_minus[line - 1]; }
    ZTSprite* levelPicture(int line) const { return dots[line - 1]; }
    ZTSprite* continueButton() const { return button_continue; }
    ZTSprite* menuButton() const { return button_menu; }
    ZTSprite* helpButton() const { return helpIcon; }
    ZTBitmapFontAtlas* pointsLabel() const { return wpLabel; }

private:
    void buy(int line);
    void refund(int line);
    bool locked(int line) const;
    void showLevel(int line);
    void relabelPoints();
    // Shows a button's pressed picture in its place, or takes it away.
    void press(ZTSprite* button, ZTSprite*& pressed, const char* file, CGPoint at);
    void unpress(ZTSprite* button, ZTSprite*& pressed);

    std::array<ZTSprite*, kLines> button_plus{};
    std::array<ZTSprite*, kLines> button_minus{};
    ZTSprite* button_continue = nullptr;
    ZTSprite* button_menu = nullptr;
    std::array<CGRect, kLines> button_plus_rect{};
    std::array<CGRect, kLines> button_minus_rect{};
    CGRect button_continue_rect = CGRectZero;
    CGRect button_menu_rect = CGRectZero;
    std::array<ZTSprite*, kLines> dots{};
    ZTBitmapFontAtlas* wpLabel = nullptr;
    ZTSprite* button_continue_green = nullptr;
    ZTSprite* button_menu_green = nullptr;
    bool LightningUnlocked = false;
    bool SprayerUnlocked = false;
    ZTSprite* helpIcon = nullptr;
    // Set by the first release that leaves the screen: later ones before the switch do nothing.
    bool leaving_ = false;
};
