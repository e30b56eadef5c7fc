// The play layer's set-up, its timers and the per-frame pass with the Earth's damage and
// healing bookkeeping.
#include "Ship.h"

#include <cmath>

#include "Aliens.h"
#include "Bullet.h"
#include "GameSound.h"
#include "GameState.h"
#include "ScreenKit/ScreenKit.h"
#include "Services/GameServices.h"
#include "ZTActionWrappers.h"
#include "ZTAnimate.h"
#include "ZTDirector.h"
#include "ZTInstantActions.h"
#include "ZTIntervalAction.h"
#include "ZTNodeIntervalActions.h"
#include "ZTSprite.h"
#include "ZTSpriteFrame.h"
#include "platform/Random.h"

bool Ship::init()
{
    if (!ZTLayer::init()) return false;
    GameState& g = game;
    g.WentToGameScene = g.GameStartUp = true;
    yBounds = 48;
    g.speed = 25.0f;
    g.alienshipsNum = 2.5f;
    g.HitsToEarth = 0;
    g.isArmoryScreen = g.SmartBombing = g.EarthUpdate = g.BFL_upd = g.BFL = false;
    g.HealthUpdateNum = g.AliensShotAt = g.AliensShotAtTalking = g.MeteorsExploded = g.SatsExploded = 0;
    g.ItemsPickedUp = g.BFLNum = g.BFLCompleted = g.bossesHit = g.smartbombsCollected = 0;
    GotNecktie = false;

    GameServices& prefs = GameServices::shared();
    MeteorsExplodedPreviously = prefs.integerForKey("MeteorsExplodedTotal");
    AliensShotAtPreviously = prefs.integerForKey("AliensShotAtTotal");
    AliensShotAtTalkingPreviously = prefs.integerForKey("AliensShotAtTalkingTotal");
    HelpBFL = prefs.boolForKey("HelpBFL");
    HelpFreezebomb = prefs.boolForKey("HelpFreezebomb");
    HelpNecktie = prefs.boolForKey("HelpNecktie");
    HelpSmartbombs = prefs.boolForKey("HelpSmartbombs");
    HelpEarthLife = prefs.boolForKey("HelpEarthLife");
    HelpWeaponPoint = prefs.boolForKey("HelpWeaponPoint");

    // The pass keeps its removals here; reserving keeps a busy frame free of allocation.
    ships.reserve(64);
    bullets.reserve(256);
    delAliens.reserve(64);
    delBullet.reserve(256);
    lightning_array.reserve(64);

    size = ZTDirector::sharedDirector()->winSize();
    size_x = static_cast<int>(size.width);
    size_y = static_cast<int>(size.height);
    rectLeft = {{0, 0}, {240, 320}};
    rectRight = {{240, 0}, {240, 320}};
    BFLRectTouch = {{42, 12}, {35, 35}};
    SmartbombRectTouch = {{3, 12}, {35, 35}};
    isTouchEnabled_ = true;

    const CGPoint centre = {size.width / 2, size.height / 2 + 24};
    earth = ZTSprite::spriteWithFile("earth01.png");
    if (!earth) return false;
    earth->setPosition(centre);
    earthRect = screenkit::fullBounds(earth);
    addChild(earth, 4, 18);
    g.rand_turn = (platform::gameRandom() & 1) ? -360 : 360;
    earth->runAction(ZTRepeatForever::actionWithAction(ZTRotateBy::actionWithDuration(72.0f, float(g.rand_turn))));

    static const float kRotations[4] = {0, 180, 90, 270};
    static const char* const kAnimationNames[4] = {"lit01", "lit02", "lit03", "lit04"};
    for (int i = 0; i < 4; ++i) {
        ZTSprite* s = ZTSprite::spriteWithFile("ship01.png");
        if (!s) return false;
        s->setPosition(centre);
        s->setRotation(kRotations[i]);
        ZTAnimation* lights = ZTAnimation::animationWithName(kAnimationNames[i], 1.0f / 6);
        for (const char* frame : {"ship01.png", "ship01a.png", "ship01b.png", "ship01c.png"})
            lights->addFrameWithFilename(frame);
        s->runAction(ZTRepeatForever::actionWithAction(ZTAnimate::actionWithAnimation(lights)));
        addChild(s, 8, i + 1);
        shipSprites[i] = s;
    }
    addShips();
    spinleft = spinright = false;

    rectLightning = {{size.width / 2 - 98, size.height / 2 - 75}, {200, 196}};

    if (ZTSprite* cuteFellow = ZTSprite::spriteWithFile("char_zapnik.png")) {
        cuteFellow->setOpacity(0);
        cuteFellow->setPosition({412, 4});
        cuteFellow->runAction(ZTFadeIn::actionWithDuration(0.6f));
        cuteFellow->runAction(ZTMoveTo::actionWithDuration(0.5f, CGPoint{412, 108}));
        cuteFellow->runAction(ZTSequence::actions({delay(3.0f), ZTMoveTo::actionWithDuration(0.5f, CGPoint{412, 4}),
                                                   callBack(zt_selector(Ship, removeSprite))}));
        cuteFellow->runAction(ZTSequence::actions({delay(3.0f), callBack(zt_selector(Ship, startTimers))}));
        cuteFellow->runAction(ZTSequence::actions({delay(3.0f), ZTFadeOut::actionWithDuration(0.6f)}));
        addChild(cuteFellow, 0);
    } else {
        // Without the intro the game still starts on time.
        runAction(ZTSequence::actions({delay(3.0f), callBack(zt_selector(Ship, startTimers))}));
    }

    schedule(zt_selector(Ship, update));
    return true;
}

void Ship::cleanup()
{
    if (FreezeBombOn && game.volume_on) GameSound::resumeMusic();
    FreezeBombOn = false;
    ZTLayer::cleanup();
}

ZTFiniteTimeAction* Ship::callBack(SEL_CallFuncN done) { return ZTCallFuncN::actionWithTarget(this, done); }

ZTFiniteTimeAction* Ship::callBack(SEL_CallFunc done) { return ZTCallFunc::actionWithTarget(this, done); }

ZTFiniteTimeAction* Ship::delay(float seconds) { return ZTDelayTime::actionWithDuration(seconds); }

void Ship::startTimers()
{
    schedule(zt_selector(Ship, updateBullets), game.bullet_speed);
    schedule(zt_selector(Ship, updateShips), game.alienshipsNum);
    schedule(zt_selector(Ship, updateObjectsLarge), 3.0f);
    schedule(zt_selector(Ship, updateSats), 21.0f);
    schedule(zt_selector(Ship, updateBosses), 180.0f);
    schedule(zt_selector(Ship, PUSound), 1.0f);
}

void Ship::PUSound(float)
{
    if (game.PointsUpgrade > 0) GameSound::playEffect("upgrade_downgrade.wav");
}

void Ship::addShips()
{
    for (int i = 0; i < 4; ++i) shipSprites[i]->setVisible(i < game.iNumShips);
}

void Ship::removeSprite(ZTNode* node) { node->removeFromParentAndCleanup(true); }

bool Ship::tryLock()
{
    if (locked) return false;
    locked = true;
    return true;
}

void Ship::unlock() { locked = false; }

void Ship::update(float)
{
    GameState& g = game;
    // 1. A new boss interval from the status bar.
    if (g.BossesUpdate) {
        g.BossesUpdate = false;
        unschedule(zt_selector(Ship, updateBosses));
        schedule(zt_selector(Ship, updateBosses), float(g.BossesUpdateTime));
        g.BossesUpdateTime = 0;
    }
    // 2. The lightning weapon's timer follows its level.
    if (g.LightningUpgrade > 0 && !LightningOn) {
        LightningOn = true;
        schedule(zt_selector(Ship, updateLightning), 2.0f);
    } else if (g.LightningUpgrade == 0 && LightningOn) {
        LightningOn = false;
        unschedule(zt_selector(Ship, updateLightning));
    }
    // 3. A freeze that began during a spawn-interval change stops the spawner after it.
    if (g.FreezeBombUpdateShips && !g.alienshipsSpawmTime) {
        g.FreezeBombUpdateShips = false;
        unschedule(zt_selector(Ship, updateShips));
    }
    // 4. Back from the armory: the volley at its (possibly new) rate, the freeze kept.
    if (g.isArmoryScreen) {
        unschedule(zt_selector(Ship, updateBullets));
        g.isArmoryScreen = false;
        schedule(zt_selector(Ship, updateBullets), g.BFL ? 0.01f : g.bullet_speed);
        if (FreezeBombOn) pauseAttackers(true);
    }
    // 5. The ship count.
    if (g.UpdateShips) {
        addShips();
        g.UpdateShips = false;
    }
    const bool idle = !FPUpdate && !g.EarthUpdate && !g.HealthUpdate;
    // 6. One heal step; heals that find nothing to heal, or a lost game, are dropped. The
    // hits decide, not the health bar: the bar lags behind them (five at once from a boss),
    // so it may show none while hits are still to heal, and then goes below 0 for a step.
    if (g.FPNeeded > 0 && idle) {
        if (g.GameOver || g.HitsToEarth <= 0) {
            g.FPNeeded = 0;
        } else {
            FPUpdate = g.EarthUpdate = g.HealthUpdate = true;
            earthAddHP();
            --g.HealthUpdateNum;
            --EarthUpdateNum;
            --g.HitsToEarth;
            --g.FPNeeded;
        }
    }
    // 7. One Earth picture step.
    if (g.HitsToEarth != EarthUpdateNum && !FPUpdate && !g.EarthUpdate && !g.HealthUpdate) {
        g.EarthUpdate = true;
        earthHit();
    }
    // 8. One health-bar step, drawn by the status bar.
    if (g.HitsToEarth != g.HealthUpdateNum && !FPUpdate && !g.EarthUpdate && !g.HealthUpdate) {
        g.HealthUpdate = true;
        ++g.HealthUpdateNum;
    }
    // 9. The collision pass, unless the lists are being changed.
    if (tryLock()) collisionPass();
    // 10. No touches once the game is over.
    if (g.GameOver && isTouchEnabled()) setIsTouchEnabled(false);
}

void Ship::addAlien(Aliens* alien, CGPoint position)
{
    alien->setPosition(position);
    ships.push_back(Ref<Aliens>(alien, kZTRetain));
    addChild(alien, 6);
}

void Ship::addMeteor(ZTSprite* meteor, CGPoint position)
{
    meteor->setPosition(position);
    meteors.push_back(Ref<ZTSprite>(meteor, kZTRetain));
    addChild(meteor, 5);
}

void Ship::addSat(ZTSprite* sat, CGPoint position)
{
    sat->setPosition(position);
    sats.push_back(Ref<ZTSprite>(sat, kZTRetain));
    addChild(sat, 0);
}
