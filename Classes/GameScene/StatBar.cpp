/*
 * Runs the play scene's status bar: the smart bomb and BFL part counts, the BFL icon filled by
 * parts, the health bar, the score label, and an ad banner or fallback picture. The game talks to
 * it through GameState flags (SmartBombs_upd, BFL_upd, HealthUpdate) that tick and tickHealth poll
 * and clear. tick also drives the clock, the difficulty ramp and the achievement unlocks, but only
 * after ready has set allReady 2.1 s after init. A tap on the bar outside its icons pushes the
 * armory under a black cover, which tickCheck lifts on return. Health step 10 ends the game.
 */
#include "StatBar.h"

#include <cstdio>

#include "Ads/AltAds.h"
#include "ArmoryScene/ArmoryScene.h"
#include "GameOver/GameOverScene.h"
#include "GameSound.h"
#include "GameState.h"
#include "ScreenKit/ScreenKit.h"
#include "Services/GameServices.h"
#include "TouchPoint.h"
#include "ZapnikBuildSettings.h"
#include "ZTActionWrappers.h"
#include "ZTBitmapFontAtlas.h"
#include "ZTDirector.h"
#include "ZTInstantActions.h"
#include "ZTIntervalAction.h"
#include "ZTNodeIntervalActions.h"
#include "ZTSprite.h"
#include "ZTTexture2D.h"
#include "ZTTransitionScene.h"
#include "view/ZTTouch.h"


namespace {

std::string formatted(const char* format, int value)
{
    // For example, "%02i" with 5 gives "05", and "%04d" with 37 gives "0037"; snprintf truncates
    // anything longer than the buffer.
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void unlock(const char* identifier) { GameServices::shared().unlockAchievement(identifier); }

}  // namespace

bool StatBar::init()
{
    if (!ZTLayer::init()) return false;
    GameState& g = game;
    isTouchEnabled_ = true;
    // The clock and score advance once a second, and health is checked five times a second.
    schedule(zt_selector(StatBar, tick), 1.0f);
    schedule(zt_selector(StatBar, tickHealth), 0.2f);
    // A new game's clock, score and bombs were set when the game was set up (gameStateNewGame),
    // however often the armory was entered before this play scene.
    statbar = ZTSprite::spriteWithFile("statbar.png");
    // Only a missing bar picture fails init; the other pictures are simply skipped when they fail
    // to load.
    if (!statbar) return false;
    statbar->setPosition({83, 27});
    statbar->setOpacity(255);
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA8888);
    addChild(statbar, 0, 15);
    BFLRectTouch = {{42, 12}, {35, 35}};
    smartbombsLabel = countLabel(nullptr, g.smartbombs, {20, 2});
    weaponpointsLabel = countLabel(nullptr, g.BFLNum, {58, 2});

    health_bar = ZTSprite::spriteWithFile("lifebar.png");
    if (health_bar) {
        health_bar->setAnchorPoint({0, 0});
        health_bar->setPosition({83, 1});
        addChild(health_bar, 0);
    }
    showScore();
    BFLicon = ZTSprite::spriteWithFile("BFLicon.png");
    if (BFLicon) {
        BFLicon->setAnchorPoint({0, 0});
        BFLicon->setPosition({41, 11});
        // The texture rect has zero height, so the icon starts empty, the same rect tick uses for
        // no parts.
        BFLicon->setTextureRect({{0, 35}, {35, 0}});
        addChild(BFLicon, 0);
    }
    SmartbombRectTouch = {{3, 12}, {35, 35}};
    ad2 = ZTSprite::spriteWithFile("sample_ad.png");
    if (ad2) {
        ad2->setPosition({320, 24});
        addChild(ad2, 0);
    }
    runAction(ZTSequence::actions({ZTDelayTime::actionWithDuration(0.3f),
                                   ZTCallFunc::actionWithTarget(this, zt_selector(StatBar, onStartup))}));
    const CGPoint p = statbar->position();
    const CGSize s = statbar->contentSize();
    // These are the bar's bounds from its centred position, one point smaller each way. For
    // example, a 166 x 54 picture at (83, 27) would give origin (0, 0) and size 165 x 53.
    statbar_pos = {{p.x - s.width / 2, p.y - s.height / 2}, {s.width - 1, s.height - 1}};
    BFLReady = ZTSprite::spriteWithFile("balloon_bflready.png");
    if (BFLReady) {
        BFLReady->setVisible(false);
        addChild(BFLReady, 0);
    }
    runAction(ZTSequence::actions({ZTDelayTime::actionWithDuration(2.1f),
                                   ZTCallFunc::actionWithTarget(this, zt_selector(StatBar, ready))}));
    return true;
}

void StatBar::cleanup()
{
    fadeActionOut.reset();
    remove.reset();
    removeI.reset();
    wait.reset();
    endgame.reset();
    ZTLayer::cleanup();
}

ZTBitmapFontAtlas* StatBar::countLabel(ZTBitmapFontAtlas* old, int value, CGPoint at)
{
    if (old) old->removeFromParentAndCleanup(true);
    // Labels load in RGBA8888, then the default returns to RGBA4444 for textures loaded later.
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA8888);
    ZTBitmapFontAtlas* label = ZTBitmapFontAtlas::bitmapFontAtlasWithString(formatted("%02i", value),
                                                                           "StatBar_Small_Font.fnt");
    if (label) {
        label->setPosition(at);
        addChild(label, 1);
    }
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA4444);
    return label;
}

void StatBar::showScore()
{
    const std::string text = formatted("%04d", game.score);
    // The label keeps its glyph sprites; only a missing label is made (again).
    if (timerLabel) {
        timerLabel->setString(text);
        return;
    }
    timerLabel = ZTBitmapFontAtlas::bitmapFontAtlasWithString(text, "StatBar_Timer_Font.fnt");
    if (timerLabel) {
        timerLabel->setPosition({117, 26});
        addChild(timerLabel, 1);
    }
}

void StatBar::tick(float)
{
    GameState& g = game;
    if (!g.allReady) return;
    if (g.SmartBombs_upd) {
        g.SmartBombs_upd = false;
        smartbombsLabel = countLabel(smartbombsLabel, g.smartbombs, {20, 2});
        if (g.smartbombs == 10) unlock("418554");
    }
    if (g.BFL_upd) {
        g.BFL_upd = false;
        weaponpointsLabel = countLabel(weaponpointsLabel, g.BFLNum, {58, 2});
        if (BFLicon) {
            // Rows of the icon revealed from the bottom up, by parts in stock.
            static const CGRect kShown[3] = {{{0, 35}, {35, 0}}, {{0, 23}, {35, 12}}, {{0, 11}, {35, 24}}};
            // For example, 1 part shows the bottom 12 of the 35 rows, and 2 parts show the bottom
            // 24.
            if (g.BFLNum >= 0 && g.BFLNum <= 2) {
                BFLicon->stopAllActions();
                BFLicon->setOpacity(255);
                BFLicon->setTextureRect(kShown[g.BFLNum]);
            } else {
                BFLicon->setTextureRect({{0, 0}, {35, 35}});
                BFLicon->setOpacity(255);
                // From 3 parts up the full icon shows. Only at exactly 3 does the blink start (1 s
                // fade out, 1 s fade in) and the balloon appear, and only a count of 0..2 stops
                // the blink.
                if (g.BFLNum == 3) {
                    BFLicon->runAction(ZTRepeatForever::actionWithAction(ZTSequence::actions(
                        {ZTFadeOut::actionWithDuration(1), ZTFadeIn::actionWithDuration(1)})));
                    BFLReadyDisplay();
                }
            }
        }
    }
    // The rollover comes before the checks, so each minute mark is seen once, with seconds at 0.
    // The tick after seconds reaches 60 becomes minutes + 1, seconds 0.
    if (g.seconds > 59) {
        ++g.minutes;
        g.seconds = 0;
    }
    if (g.seconds == 0) {
        if (g.minutes == 3) unlock("418524");
        if (g.minutes == 6) unlock("418534");
        if (g.minutes == 12) unlock("418544");
    }
    if (g.button1 + g.button2 + g.button3 + g.button4 + g.button5 + g.button6 == 18) unlock("418564");
    if (g.seconds == 0 && (g.minutes == 3 || g.minutes == 6)) {
        const bool sprayer = g.minutes == 3;
        GameServices::shared().setString(sprayer ? "SprayerUnlocked" : "LightningUnlocked", formatted("%i", 1));
        unlock(sprayer ? "419814" : "419844");
    }
    if (g.score == 500 || g.score == 700) {
        g.BossesUpdateTime = g.score == 500 ? 120 : 60;
        g.BossesUpdate = true;
    }
    // Every 10 s, speed drops by step while speed minus test is at least 0.6. Before minute 5, 1.5
    // goes to 1.18, then 0.86, and stops. From minute 5, 0.86 goes to 0.66, then about 0.46. From
    // minute 15 it stops once below 0.74.
    if (g.seconds % 10 == 0) {
        double test = 0.32, step = 0.32;
        if (g.minutes >= 15) {
            test = 0.14;
            step = 0.18;
        } else if (g.minutes >= 5) {
            test = 0.013;
            step = 0.2;
        }
        if (g.speed - test >= 0.6) g.speed = float(g.speed - step);
    }
    // Every 15 s, including the very first tick, the spawn interval is divided: by 1.14 in minute
    // 0 (4.0 becomes about 3.51), by 1.12 in minute 1, by 1.1 up to minute 17, and by 1.095 after
    // that. Ship::freezeBomb reads the flag.
    if (g.seconds % 15 == 0) {
        if (g.minutes <= 0) g.alienshipsNum = float(g.alienshipsNum / 1.14);
        else if (g.minutes == 1) g.alienshipsNum = float(g.alienshipsNum / 1.12);
        else if (g.minutes <= 13) g.alienshipsNum = float(g.alienshipsNum / 1.1);
        else if (g.minutes <= 17) g.alienshipsNum = g.alienshipsNum / 1.1f;
        else g.alienshipsNum = g.alienshipsNum / 1.095f;
        g.alienshipsSpawmTime = true;
    }
    showScore();
    ++g.seconds;
    ++g.score;
}

void StatBar::tickHealth(float)
{
    if (!game.HealthUpdate) return;
    game.HealthUpdate = false;
    UpdateHealth();
}

void StatBar::UpdateHealth()
{
    GameState& g = game;
    using Step = Ref<ZTFiniteTimeAction>;
    fadeActionOut = Step(ZTFadeOut::actionWithDuration(0.2f), kZTRetain);
    remove = Step(ZTCallFuncN::actionWithTarget(this, zt_selector(StatBar, removeSprite)), kZTRetain);
    removeI = Step(ZTCallFuncN::actionWithTarget(this, zt_selector(StatBar, removeSpriteI)), kZTRetain);
    endgame = Step(ZTCallFuncN::actionWithTarget(this, zt_selector(StatBar, endGame)), kZTRetain);
    wait = Step(ZTDelayTime::actionWithDuration(0.2f), kZTRetain);
    const int k = g.HealthUpdateNum;
    // Steps 0..9 swap in a new bar 68 - 7k points wide, while k 0 keeps the full texture; for
    // example, k 3 gives 47 points. The old bar gets the remove step, and steps outside 0..10
    // change nothing.
    if (k >= 0 && k <= 9) {
        if (health_bar) {
            health_bar->setVisible(true);
            health_bar->runAction(remove.get());
        }
        health_bar = ZTSprite::spriteWithFile("lifebar.png");
        if (!health_bar) return;
        health_bar->setAnchorPoint({0, 0});
        health_bar->setPosition({83, 1});
        if (k > 0) health_bar->setTextureRect({{0, 0}, {float(68 - 7 * k), 5}});
        addChild(health_bar, 0);
    } else if (k == 10 && !g.GameOver) {
        // The end runs once, however often the bar passes 10.
        g.GameOver = true;
        // Touches are turned off, then the bar fades for 0.2 s, waits 0.2 s, is hidden, and
        // endGame runs. With no bar, endGame runs at once.
        setIsTouchEnabled(false);
        g.StartUps = 0;
        g.GameStartUp = false;
        if (health_bar)
            health_bar->runAction(
                ZTSequence::actions({fadeActionOut.get(), wait.get(), removeI.get(), endgame.get()}));
        else
            endGame(this);
    }
}

void StatBar::ready() { game.allReady = true; }

// Without an ad server there is no banner view at all, and the banner picture shows.
void StatBar::onStartup()
{
    if (AltAds::gameServer().empty() || altAds) return;
    AltAds* view = AltAds::viewWithFrame({{0, 0}, {320, 50}}, nullptr, AltAds::gameServer(), AltAds::gameNetworkDomain());
    if (!view) return;
    altAds = Ref<AltAds>(view, kZTRetain);
    // Over the right 320 x 48 points of the bottom strip, x 160 to 480, the page's top at
    // y 48; its last two rows fall below the screen. Above every picture of the bar.
    view->setPosition({160, -2});
    addChild(view, 20);
    // Made while the armory is on top (the bar was tapped in the first moments): it waits,
    // hidden, for the return like a banner stopped by the tap.
    if (bg2) hideAd();
}

void StatBar::unHideAd()
{
    if (!altAds) return;
    altAds->setVisible(true);
    altAds->RefreshAd();
}

void StatBar::hideAd()
{
    if (!altAds) return;
    // Its timers stop while hidden, and unHideAd refreshes it on return.
    altAds->stopAdTimers();
    altAds->setVisible(false);
}

void StatBar::tickCheck(float)
{
    // This is polled every 0.04 s while the armory is pushed. It acts only once isArmoryScreen2 is
    // set, and then clears it.
    if (!game.isArmoryScreen2) return;
    unschedule(zt_selector(StatBar, tickCheck));
    game.isArmoryScreen2 = false;
    if (bg2)
        bg2->runAction(ZTSequence::actions({ZTFadeOut::actionWithDuration(0.5f), ZTDelayTime::actionWithDuration(0.5f),
                                            ZTCallFuncN::actionWithTarget(this, zt_selector(StatBar, makeNotVisible))}));
    // bg2 is cleared at once so onStartup treats the armory as gone. The cover itself fades for
    // 0.5 s, waits 0.5 s, then goes to makeNotVisible, and the banner returns 0.3 s later.
    bg2 = nullptr;
    runAction(ZTSequence::actions({ZTDelayTime::actionWithDuration(0.3f),
                                   ZTCallFunc::actionWithTarget(this, zt_selector(StatBar, unHideAd))}));
}

void StatBar::endGame(ZTNode*)
{
    ++gameEnds_;
    if (ad2) ad2->setVisible(false);
    // The banner is stopped, removed and released before game over replaces the play scene with a
    // 0.5 s fade.
    if (altAds) {
        hideAd();
        altAds->removeFromParentAndCleanup(true);
        altAds.reset();
    }
    ZTDirector::sharedDirector()->replaceScene(
        ZTFadeTransition::transitionWithDuration(0.5f, GameOverScene::GameOver_main()));
}

void StatBar::BFLReadyDisplay()
{
    if (!BFLReady) return;
    // The balloon starts at (82, 55) each time, undoing the last rise. It fades in over 1.6 s,
    // rises 20 points over 2.6 s, and from 2.1 s fades out, then is hidden rather than removed so
    // it can show again.
    BFLReady->setPosition({82, 55});
    BFLReady->setVisible(true);
    BFLReady->runAction(ZTFadeIn::actionWithDuration(1.6f));
    BFLReady->runAction(ZTMoveBy::actionWithDuration(2.6f, CGPoint{0, 20}));
    BFLReady->runAction(ZTSequence::actions({ZTDelayTime::actionWithDuration(2.1f), ZTFadeOut::actionWithDuration(0.5f),
                                             ZTDelayTime::actionWithDuration(0.5f),
                                             ZTCallFuncN::actionWithTarget(this, zt_selector(StatBar, removeSpriteI))}));
}

void StatBar::removeSprite(ZTNode* node) { node->removeFromParentAndCleanup(true); }
void StatBar::makeNotVisible(ZTNode* node) { node->removeFromParentAndCleanup(true); }
void StatBar::removeSpriteI(ZTNode* node) { node->setVisible(false); }

bool StatBar::outsideIcons(CGPoint p) const
{
    // A point on either icon is not a bar tap, so the armory never opens from an icon.
    return !CGRectContainsPoint(BFLRectTouch, p) && !CGRectContainsPoint(SmartbombRectTouch, p);
}

void StatBar::ztTouchesBegan(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    if (screenkit::touches(ad2, p)) {
        ButtonTouched = true;
        ad2->setColor(screenkit::kPressedGrey);
    }
    if (CGRectContainsPoint(statbar_pos, p) && outsideIcons(p)) ButtonTouched = true;
}

void StatBar::ztTouchesMoved(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    // Sliding off the picture disarms it and restores white, and any move over the bar outside the
    // icons also disarms it.
    if (ad2 && !CGRectContainsPoint(screenkit::fullBounds(ad2), p)) {
        ButtonTouched = false;
        ad2->setColor(screenkit::kWhite);
    }
    if (CGRectContainsPoint(statbar_pos, p) && outsideIcons(p)) ButtonTouched = false;
}

void StatBar::ztTouchesEnded(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    // The link opens only if the press started on the picture and never slid off, and only when a
    // status bar link is built in.
    if (screenkit::touches(ad2, p) && ButtonTouched) {
        ButtonTouched = false;
        if (!zapnik::build::kStatusBarLink.empty())
            GameServices::shared().openURL(std::string(zapnik::build::kStatusBarLink));
    }
    // Outside game over, a bar tap hides the banner, starts the 0.04 s return poll, and pushes the
    // armory with a 0.5 s fade. A black cover is added above the bar until tickCheck lifts it.
    if (CGRectContainsPoint(statbar_pos, p) && outsideIcons(p) && !game.GameOver) {
        hideAd();
        ButtonTouched = false;
        schedule(zt_selector(StatBar, tickCheck), 0.04f);
        GameSound::playEffect("button.wav");
        ZTDirector::sharedDirector()->pushScene(
            ZTFadeTransition::transitionWithDuration(0.5f, ArmoryScene::ArmoryScene_main()));
        bg2 = ZTSprite::spriteWithFile("blackbg.png");
        if (bg2) {
            const CGSize win = ZTDirector::sharedDirector()->winSize();
            bg2->setPosition({win.width / 2, win.height / 2});
            addChild(bg2, 10);
        }
    }
}
