// The ships' volley with the sprayer's side shots, the muzzle sparks, the lightning weapon,
// and the particle bursts and explosion sound that every weapon shares.
#include <algorithm>
#include <cmath>

#include "Aliens.h"
#include "Bullet.h"
#include "GameSound.h"
#include "GameState.h"
#include "Lightning.h"
#include "RectContainsRect.h"
#include "ScreenKit/ScreenKit.h"
#include "Ship.h"
#include "ZTInstantActions.h"
#include "ZTIntervalAction.h"
#include "ZTNodeIntervalActions.h"
#include "ZTParticleExamples.h"
#include "ZTPointExtension.h"
#include "ZTSprite.h"
#include "ZTTextureCache.h"
#include "platform/Random.h"

namespace {

// Colours on the 0..255 scale, as the weapons pass them; the particle system clamps them.
ztColor4F colour255(float r, float g, float b) { return {r, g, b, 1}; }

// The settings every burst and spark shares.
void setCommon(ZTParticleSystem* p, float angle, float tangential)
{
    p->setTexture(ZTTextureCache::sharedTextureCache()->addImage("fire.png"));
    // Emission never ends on its own; every caller removes the system with an action.
    p->setDuration(kZTParticleDurationForever);
    p->setGravity(CGPointZero);
    p->setAngle(angle);
    // An angle variance of 360 spreads particles in every direction, whatever the base angle.
    p->setAngleVar(360);
    p->setRadialAccelVar(0);
    p->setTangentialAccel(tangential);
    p->setTangentialAccelVar(100);
    p->setPosVar(CGPointZero);
    p->setBlendAdditive(true);
}

void setColours(ZTParticleSystem* p, ztColor4F c)
{
    p->setStartColor(c);
    p->setStartColorVar(c);
    p->setEndColor(c);
    p->setEndColorVar(c);
}

// A bullet's target: 350 points from the Earth's centre along the direction.
CGPoint target(float radians)
{
    // Each coordinate is truncated to whole points before the 24-point shift that muzzle also
    // adds. For example, 0 radians gives (590, 184) and pi/2 gives (240, 534).
    const int x = static_cast<int>(240 + std::cos(radians) * 350);
    const int y = static_cast<int>(160 + std::sin(radians) * 350);
    return {float(x), float(y + 24)};
}

}  // namespace

CGPoint Ship::muzzle(ZTNode* shipNode, float r)
{
    // Besides returning the point, muzzle leaves shotrotation, shotradians, shotx and shoty in
    // members that its callers read right after the call.
    shotrotation = shipNode->rotation() - 90;
    // The factor is pi/180, turning degrees into radians, and the sign change reverses the
    // direction of turn. For example, a ship rotation of 180 gives shotrotation 90 and shotradians
    // -pi/2, so the point lies r below the centre-plus-24.
    shotradians = -shotrotation * 0.017453292f;
    shotx = static_cast<int>(size.width / 2 + std::cos(shotradians) * r);
    shoty = static_cast<int>(size.height / 2 + 24 + std::sin(shotradians) * r);
    return {float(shotx), float(shoty)};
}

void Ship::playExplosion()
{
    // The low two random bits give 0..3, and OR 8 makes that 8..11, so randomSound runs from 0.8
    // to 1.1. For example, a draw of 6 gives 2 | 8 = 10, so 1.0.
    game.randomSound = float((platform::gameRandom() & 3) | 8) / 10;
    GameSound::playEffect("explode.wav", game.randomSound, 0, 1);
}

void Ship::makeBurst(Burst kind, CGPoint at)
{
    struct Row {
        float speed, speedVar, radial, life, lifeVar, startSize, startSizeVar, endSize, rate;
    };
    // Rows are indexed by the Burst value, so their order must match the enum: alien, boss,
    // satellite, meteor, item, smart-bomb meteor.
    static const Row kRows[] = {
        {160, 20, -800, 6, 1, 30, 20, 10, 50},      // alien
        {160, 20, -800, 11, 1, 50, 30, 10, 50},     // boss
        {160, 20, -800, 6, 1, 30, 20, 10, 50},      // satellite
        {120, 60, -800, 10, 10, 10, 10, 10, 30},    // meteor
        {100, 20, -700, 5, 1, 10, 5, 5, 50},        // item
        {120, 60, -800, 100, 10, 10, 10, 10, 150},  // meteor caught by a smart bomb
    };
    ZTParticleSystem* p = nullptr;
    // Aliens and bosses burst as flowers, both meteor kinds as fire, and satellites and items as
    // explosions.
    switch (kind) {
    case Burst::Alien:
    case Burst::Boss: p = ZTParticleFlower::node(); break;
    case Burst::Meteor:
    case Burst::SmartBombMeteor: p = ZTParticleFire::node(); break;
    default: p = ZTParticleExplosion::node(); break;
    }
    if (!p) return;
    const Row& row = kRows[static_cast<int>(kind)];
    setCommon(p, 90, 90);
    p->setSpeed(row.speed);
    p->setSpeedVar(row.speedVar);
    p->setRadialAccel(row.radial);
    p->setLife(row.life);
    p->setLifeVar(row.lifeVar);
    p->setStartSize(row.startSize);
    p->setStartSizeVar(row.startSizeVar);
    p->setEndSize(row.endSize);
    p->setEmissionRate(row.rate);
    if (kind == Burst::Item) setColours(p, colour255(255, 255, 0));
    p->setPosition(at);
    addChild(p, 10);
    // Each burst shrinks to nothing between 0.4 s and 0.6 s and is then handed to its callback.
    // Satellite bursts go to removeEmitterSats; all others go to removeSprite.
    const SEL_CallFuncN end = kind == Burst::Satellite ? zt_selector(Ship, removeEmitterSats)
                                                       : zt_selector(Ship, removeSprite);
    p->runAction(ZTSequence::actions({delay(0.4f), ZTScaleTo::actionWithDuration(0.2f, 0.0f), callBack(end)}));
}

void Ship::updateBullets(float)
{
    const GameState& g = game;
    for (int i = 0; i < g.iNumShips && i < 4; ++i) {
        // Large bullets fire only at FirePower 3; every other level fires small ones.
        Bullet* bullet = g.FirePower == 3 ? static_cast<Bullet*>(BulletLarge::bullet())
                                          : static_cast<Bullet*>(BulletSmall::bullet());
        if (!bullet) continue;
        const CGPoint from = muzzle(shipSprites[i], 95);
        // The side shots start from this muzzle point.
        ShotXSprayer = shotx;
        ShotYSprayer = shoty;
        bullet->setPosition(from);
        listAdd(bullets, bullet);
        // During the BFL the bullets are invisible under the beam sprites and fly in 0.5 s instead
        // of shotspeed.
        if (g.BFL) bullet->setOpacity(0);
        addChild(bullet, i == 3 ? 7 : 14);
        bullet->runAction(ZTMoveTo::actionWithDuration(g.BFL ? 0.5f : g.shotspeed, target(shotradians)));

        if (g.SprayerUpgrade > 0 && !g.BFL) {
            for (const float side : {1.0f, -1.0f}) {
                BulletSprayer* spray = BulletSprayer::bullet();
                if (!spray) continue;
                spray->setPosition({float(ShotXSprayer), float(ShotYSprayer)});
                listAdd(bullets, spray);
                addChild(spray, 14);
                // Each end takes its x and y from two different angle offsets,
                // SprayerBulletDistanceX and SprayerBulletDistanceY. The offsets are added for one
                // side shot and subtracted for the other.
                const CGPoint end = {target(shotradians + side * SprayerBulletDistanceX).x,
                                     target(shotradians + side * SprayerBulletDistanceY).y};
                spray->runAction(ZTMoveTo::actionWithDuration(spray->sprayerSpeed(), end));
            }
        }
    }
    // The sound and spark come once per volley, not per ship, and never during the BFL, whose
    // volleys come every 0.01 s.
    if (!g.BFL) {
        GameSound::playEffect("laser.wav");
        shipParticleSpark();
    }
}

void Ship::shipParticleSpark()
{
    for (int i = 0; i < game.iNumShips && i < 4; ++i) {
        ZTParticleSystem* spark = ZTParticleExplosion::node();
        if (!spark) continue;
        addChild(spark, 7);
        setCommon(spark, 90, 90);
        spark->setPosition(muzzle(shipSprites[i], 95));
        setColours(spark, colour255(255, 247, 153));
        spark->setSpeed(100);
        spark->setSpeedVar(20);
        spark->setRadialAccel(-700);
        spark->setLife(10);
        spark->setLifeVar(1);
        spark->setStartSize(20);
        spark->setStartSizeVar(5);
        spark->setEndSize(5);
        spark->setEmissionRate(50);
        // The spark shrinks away in 0.1 s and is then passed to removeSprite.
        spark->runAction(ZTSequence::actions(
            {ZTScaleTo::actionWithDuration(0.1f, 0.0f), callBack(zt_selector(Ship, removeSprite))}));
    }
}

void Ship::updateLightning(float)
{
    const GameState& g = game;
    if (g.LightningUpgrade < 1 || g.BFL) return;
    for (int i = 0; i < g.iNumShips && i < 4; ++i) {
        const CGPoint from = muzzle(shipSprites[i], 95);
        // Candidates for this ship are aliens within 125 points of its muzzle whose bounds are not
        // inside rectLightning. Their position must also lie within x 6..474 and y yBounds +
        // 6..314.
        for (uint32_t index = 0; index < ships.size(); ++index) {
            Aliens* alien = ships[index];
            const CGPoint p = alien->position();
            const float distance = ztpDistance(p, from);
            if (rectContainsRect(rectLightning, screenkit::fullBounds(alien)) || distance > 125) continue;
            if (p.x < 6 || p.x > 474 || p.y < yBounds + 6 || p.y > 314) continue;
            lightning_array.emplace_back(static_cast<int>(distance), index);
        }
        // The sort is stable, so aliens at the same whole-point distance keep their list order.
        // The nearest is struck first; level 2 adds the second nearest and level 3 the third.
        std::stable_sort(lightning_array.begin(), lightning_array.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        if (!lightning_array.empty()) {
            auto struck = [&](size_t n) {
                Aliens* alien = ships[lightning_array[n].second];
                listAdd(delAliensLightning, alien);
                // Strike points are relative to the muzzle, since the bolt node is placed there.
                return ztpSub(alien->position(), from);
            };
            Lightning* lightning = Lightning::lightningWithStrikePoint(struck(0));
            if (lightning) {
                lightning->setPosition(from);
                addChild(lightning, 9);
                if (lightning_array.size() >= 2 && g.LightningUpgrade >= 2) {
                    lightning->setSplit2(true);
                    lightning->setStrikePoint2(struck(1));
                }
                if (lightning_array.size() >= 3 && g.LightningUpgrade == 3) {
                    lightning->setSplit3(true);
                    lightning->setStrikePoint3(struck(2));
                }
                lightning->strikeRandom();
                // Bolts are kept in boltsOfPass so removeLightning can take them all down 0.4 s
                // later.
                boltsOfPass.push_back(Ref<Lightning>(lightning, kZTRetain));
            }
        }
        // The list is cleared per ship, so each ship picks its targets from scratch.
        lightning_array.clear();
    }
    if (!delAliensLightning.empty()) {
        shipParticleSpark();
        GameSound::playEffect("lightning.wav");
        for (const Ref<Aliens>& alien : delAliensLightning) {
            // Each strike costs one hp. An alien is removed, burst and counted only when its hp
            // reaches exactly 0.
            alien->setHp(alien->hp() - 1);
            if (alien->hp() != 0) continue;
            listRemove(ships, alien.get());
            makeBurst(Burst::Alien, alien->position());
            alien->setVisible(false);
            alien->removeFromParentAndCleanup(true);
            ++game.AliensShotAt;
            if (alien->talking()) ++game.AliensShotAtTalking;
        }
        if (tryLock()) {
            delAliensLightning.clear();
            unlock();
        }
    }
    // This is scheduled on every pass that gets past the upgrade and BFL check, even one that
    // struck nothing.
    runAction(ZTSequence::actions({delay(0.4f), callBack(zt_selector(Ship, removeLightning))}));
}

void Ship::removeLightning()
{
    for (const Ref<Lightning>& bolt : boltsOfPass) bolt->removeFromParentAndCleanup(true);
    boltsOfPass.clear();
}
