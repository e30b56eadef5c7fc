// The status bar of the play scene: the game clock and the score's steady rise, the
// difficulty ramp, the boss-interval change, the achievements of time and stock, the bottom
// strip (smart bombs, BFL parts and icon, score, health bar, banner picture), the end of the
// game when the health bar is empty, and the pause into the armory when the bar is tapped.
#pragma once

#include "Ads/AltAds.h"
#include "ZTAction.h"
#include "ZTLayer.h"

class ZTBitmapFontAtlas;
class ZTSprite;

class StatBar : public ZTNodeCreator<StatBar, ZTLayer> {
public:
    bool init() override;
    // The kept health-bar actions call back into the layer: let them go with it.
    void cleanup() override;

    void tick(float dt);
    void tickHealth(float dt);
    void UpdateHealth();
    void ready();
    void onStartup();
    void unHideAd();
    // Stops the banner's refreshing and hides it (nothing before the banner exists).
    void hideAd();
    void tickCheck(float dt);
    void endGame(ZTNode* node);
    void BFLReadyDisplay();
    void removeSprite(ZTNode* node);
    void makeNotVisible(ZTNode* node);
    void removeSpriteI(ZTNode* node);

    void ztTouchesBegan(ZTTouchSet* touches, ZTEvent* event) override;
    void ztTouchesMoved(ZTTouchSet* touches, ZTEvent* event) override;
    void ztTouchesEnded(ZTTouchSet* touches, ZTEvent* event) override;

    // What tests look at.
    ZTSprite* healthBar() const { return health_bar; }
    ZTBitmapFontAtlas* scoreLabel() const { return timerLabel; }
    ZTSprite* bflIcon() const { return BFLicon; }
    int gameEnds() const { return gameEnds_; }
    AltAds* banner() const { return altAds.get(); }

private:
    // Re-creates a count label in the small font at its place, between the format switches.
    ZTBitmapFontAtlas* countLabel(ZTBitmapFontAtlas* old, int value, CGPoint at);
    bool outsideIcons(CGPoint p) const;
    // Shows the score in the clock label.
    void showScore();

    ZTBitmapFontAtlas* timerLabel = nullptr;
    ZTSprite* bg2 = nullptr;
    ZTBitmapFontAtlas* smartbombsLabel = nullptr;
    ZTBitmapFontAtlas* weaponpointsLabel = nullptr;
    ZTSprite* health_bar = nullptr;
    Ref<ZTFiniteTimeAction> fadeActionOut, remove, removeI, wait, endgame;
    ZTSprite* BFLicon = nullptr;
    CGRect BFLRectTouch = CGRectZero;
    Ref<AltAds> altAds;
    ZTSprite* ad2 = nullptr;
    CGRect SmartbombRectTouch = CGRectZero;
    bool ButtonTouched = false;
    CGRect statbar_pos = CGRectZero;
    ZTSprite* statbar = nullptr;
    ZTSprite* BFLReady = nullptr;
    int gameEnds_ = 0;
};
