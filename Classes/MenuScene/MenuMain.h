// The main menu's animated backdrop with the game's bobbing title and the sound switch, which
// starts or pauses the music and remembers the choice in "VolumeState" ("1": sound off).
#pragma once

#include "AnimatedBackdrop.h"

class MenuMain : public ZTNodeCreator<MenuMain, AnimatedBackdrop> {
public:
    static constexpr CGPoint kSwitchPlace{455, 295};

    bool init() override;

    void ztTouchesBegan(ZTTouchSet* touches, ZTEvent* event) override;
    void ztTouchesMoved(ZTTouchSet* touches, ZTEvent* event) override;
    void ztTouchesEnded(ZTTouchSet* touches, ZTEvent* event) override;

    ZTSprite* volumeButton() const { return volume_button; }
    ZTSprite* title() const { return title_; }

private:
    void makeSwitch(bool soundOff);

    ZTSprite* volume_button = nullptr;
    ZTSprite* title_ = nullptr;
    bool ButtonTouched = false;
};
