// The play layer: the Earth, the ring of gun ships and everything that attacks or is
// collected, with the game's rules. Its sources are split by job: set-up and the per-frame
// pass (Ship.cpp), spawners and bosses, volley and lightning, items and points, touch control,
// the collision pass, and the BFL, smart bomb and freeze.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Aliens.h"
#include "Bullet.h"
#include "Lightning.h"
#include "ZTAction.h"
#include "ZTLayer.h"
#include "ZTSprite.h"

class ZTParticleSystem;

class Ship : public ZTNodeCreator<Ship, ZTLayer> {
public:
    bool init() override;
    // A game that ends during a freeze gives the music back.
    void cleanup() override;

    // --- Set-up, timers and the per-frame pass ---
    void startTimers();
    void update(float dt) override;
    void addShips();
    void removeSprite(ZTNode* node);
    void PUSound(float dt);

    // --- Spawners and the boss cycle ---
    void updateShips(float dt);
    void updateSats(float dt);
    void updateObjectsLarge(float dt);
    void updateBosses(float dt);
    void removeShip(ZTNode* alien);
    void addHitsToEarth();
    void removeLargeMeteors(ZTNode* meteor);
    void removeLargeMeteorsDelete(ZTNode* meteor);
    void bossIsSleeping();
    void bossIsNotSleeping();
    void deductBossPoints(float dt);
    void deductBossHealthPoints();
    void doneUpdatingBosses();

    // --- Volley, sparks and lightning ---
    void updateBullets(float dt);
    void shipParticleSpark();
    void updateLightning(float dt);
    void removeLightning();

    // --- Items, Earth health and points ---
    void removeEmitterSats(ZTNode* burst);
    void removePowerUp(ZTNode* item);
    void addPoints(int n);
    void notification(const char* text);
    void powerupNotificaiton(const char* picture);
    void earthHit();
    void earthAddHP();
    void removeEarth();

    // --- Collision pass (needs the list lock taken; releases it) ---
    void collisionPass();

    // --- Touch control ---
    void ztTouchesBegan(ZTTouchSet* touches, ZTEvent* event) override;
    void ztTouchesMoved(ZTTouchSet* touches, ZTEvent* event) override;
    void ztTouchesEnded(ZTTouchSet* touches, ZTEvent* event) override;

    // --- BFL, smart bomb and freeze ---
    void startBFL();
    void updateBFL();
    void BFLocationUpdate(float dt);
    void BFLSound(float dt);
    void DoneWithBFL();
    void blinkScreenWhite();
    void smartBomb();
    void SmartBombingOff();
    void freezeBomb();
    void FreezeBomb();

    // --- What tests and benchmarks look at ---
    const std::vector<Ref<Aliens>>& aliens() const { return ships; }
    const std::vector<Ref<Bullet>>& liveBullets() const { return bullets; }
    const std::vector<Ref<ZTSprite>>& liveMeteors() const { return meteors; }
    const std::vector<Ref<ZTSprite>>& liveSats() const { return sats; }
    const std::vector<Ref<ZTSprite>>& livePowerups() const { return powerups; }
    ZTSprite* ship(int i) const { return shipSprites[i]; }
    ZTSprite* boss(int i) const { return i == 0 ? bossOne : bossTwo; }
    bool bossActive(int i) const { return i == 0 ? bossOneActive : bossTwoActive; }
    int bossPoints(int i) const { return i == 0 ? bossOnePoints : bossTwoPoints; }
    bool freezeOn() const { return FreezeBombOn; }
    const std::string& itemKind() const { return PUType; }
    void setItemKind(const std::string& kind) { PUType = kind; }
    CGRect earthRectangle() const { return earthRect; }
    // Puts an attacker in the field as a spawner would (tests and benchmarks).
    void addAlien(Aliens* alien, CGPoint position);
    void addMeteor(ZTSprite* meteor, CGPoint position);
    void addSat(ZTSprite* sat, CGPoint position);
    // A test may hold the list lock, as a frame whose pass finds it taken.
    bool tryLock();
    void unlock();

private:
    enum class Burst { Alien, Boss, Satellite, Meteor, Item, SmartBombMeteor };

    // Muzzle point at radius r along ship's direction; sets shotrotation, shotradians, shotx, shoty.
    CGPoint muzzle(ZTNode* shipNode, float r);
    void makeBurst(Burst kind, CGPoint at);
    void playExplosion();
    // An alien's hit rectangle: the red alien's picture is wider than its body.
    static CGRect alienRect(Aliens* alien);
    void countAlienKill(Aliens* alien);
    void countMeteorKill();
    void pickUpItem(ZTSprite* item);
    // Shows the help picture of an item kind the first time on this device.
    void showHelpOnce(const char* kind);
    // Replaces the health-dot bar of an alien or boss by one of the given width (none for 0).
    void replaceHealthDots(ZTNode* owner, int width, CGPoint at, bool fadeIn);
    // Earth picture steps: the new picture replaces any with its tag.
    ZTSprite* addEarthPicture(const char* file, int z, int tag, ZTNode* old, bool turnFirst, bool fadeIn);
    void startSpins(bool left);
    void stopSpins(int firstTag);
    void startBoss(int which);
    // Destroys an active boss where it is: a burst, hidden, its cycle stopped.
    void destroyBoss(int which);
    void setBossLook(ZTSprite* boss, int tag, bool sleeping);
    void pauseAttackers(bool pause);
    // Steps of the layer's action sequences: a call back into the layer (with the node the
    // sequence runs on, or without) and a wait.
    ZTFiniteTimeAction* callBack(SEL_CallFuncN done);
    ZTFiniteTimeAction* callBack(SEL_CallFunc done);
    static ZTFiniteTimeAction* delay(float seconds);

    // Changes of the object lists, made only when the lock can be taken at once.
    template <class T, class U>
    void listAdd(std::vector<Ref<T>>& list, U* object)
    {
        if (!tryLock()) return;
        list.emplace_back(object, kZTRetain);
        unlock();
    }
    template <class T>
    void listRemove(std::vector<Ref<T>>& list, const ZTObject* object)
    {
        if (!tryLock()) return;
        std::erase_if(list, [&](const Ref<T>& member) { return member.get() == object; });
        unlock();
    }
    // A notice, floating label or help picture: placed transparent, it fades in and rises, and
    // after `hold` seconds fades out and is removed.
    template <class N>
    N* floatAway(N* node, CGPoint at, float riseTime, float rise, float hold);

    int size_y = 0, size_x = 0;
    std::vector<Ref<Aliens>> ships;
    std::vector<Ref<Bullet>> bullets;
    std::vector<Ref<ZTSprite>> meteors;
    std::vector<Ref<ZTSprite>> sats;
    std::vector<Ref<ZTSprite>> powerups;
    CGSize size = CGSizeZero;
    CGRect earthRect = CGRectZero;
    int rand_positionalien = 0;
    CGRect rectLeft = CGRectZero, rectRight = CGRectZero;
    ZTSprite* shipSprites[4] = {};  // ship01..ship04, also the spin targets
    ZTSprite* earth = nullptr;
    ZTSprite* earth2 = nullptr;
    ZTSprite* earth3 = nullptr;
    ZTSprite* earth4 = nullptr;
    bool spinleft = false, spinright = false;
    int objs_spawn_x = 0, objs_spawn_y = 0, objs_move_x = 0, objs_move_y = 0;
    int rand_speed_sat = 0;
    CGRect BFLRectTouch = CGRectZero;
    CGRect SmartbombRectTouch = CGRectZero;
    CGRect rectLightning = CGRectZero;
    bool locked = false;
    std::string PUType;
    // Removal lists of the collision pass, the lightning weapon and the smart bomb.
    std::vector<Aliens*> delAliens, delAliens2;
    std::vector<Ref<Aliens>> delAliensLightning;
    std::vector<Bullet*> delBullet;
    std::vector<ZTSprite*> delMeteor, delSats, delPowerups, delSats2, delMeteor2;
    // Lightning candidates: distance, then index in `ships`.
    std::vector<std::pair<int, uint32_t>> lightning_array;
    std::vector<Ref<Lightning>> boltsOfPass;
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    int EarthUpdateNum = 0;
    bool FPUpdate = false;
    int random_talk = 0;
    float shotradians = 0;
    int shotx = 0, shoty = 0;
    float shotrotation = 0;
    ZTSprite* BFLbullet[4] = {};
    ZTParticleSystem* emitterBFL[4] = {};
    int AliensShotAtPreviously = 0, AliensShotAtTalkingPreviously = 0, MeteorsExplodedPreviously = 0;
    int MeteorsExplodedTotal = 0, AliensShotAtTotal = 0, AliensShotAtTalkingTotal = 0;
    int yBounds = 48;
    int ShotXSprayer = 0, ShotYSprayer = 0;
    float SprayerBulletDistanceX = 0.15f, SprayerBulletDistanceY = 0.15f;
    bool LightningOn = false;
    ZTSprite* bossOne = nullptr;
    ZTSprite* bossTwo = nullptr;
    CGPoint center = CGPointZero, midPoint = CGPointZero;
    int8_t bossOnePoints = 0, bossTwoPoints = 0;
    bool bossOneActive = false, bossTwoActive = false, deductBossPointsActive = false, updateBossesActive = false;
    bool bossSleeping = false;
    bool FreezeBombOn = false;
    int NUMrandomPU = 0;
    int randHoppletNecktie = 0;
    bool GotNecktie = false;
    bool HelpBFL = false, HelpFreezebomb = false, HelpNecktie = false, HelpSmartbombs = false, HelpEarthLife = false,
         HelpWeaponPoint = false;
};
