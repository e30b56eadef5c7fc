// The weapons used on demand: the BFL beam (with the white flash), the smart bomb and the
// freeze bomb.
#include "Aliens.h"
#include "GameSound.h"
#include "GameState.h"
#include "ObjectLists.h"
#include "RectContainsRect.h"
#include "Services/GameServices.h"
#include "ScreenKit/ScreenKit.h"
#include "Ship.h"
#include "ZTInstantActions.h"
#include "ZTIntervalAction.h"
#include "ZTNodeIntervalActions.h"
#include "ZTParticleExamples.h"
#include "ZTSprite.h"
#include "ZTTextureCache.h"

void Ship::startBFL()
{
    GameState& g = game;
    // The BFL needs at least three parts in stock, the three that DoneWithBFL takes back. A second
    // start while one is running is ignored. For example, BFLNum 3 fires the BFL and leaves 0 when
    // it ends 12 s later.
    if (g.BFL || g.BFLNum <= 2) return;
    GameServices::shared().unlockAchievement("419804");
    GameSound::playEffect("bfl_start.wav");
    blinkScreenWhite();
    ++g.BFLCompleted;
    g.BFL = true;

    // For the 12 s of the BFL the volley runs every 0.01 s instead of every bullet_speed seconds,
    // updateSats stops, and the beams follow the ships each frame. DoneWithBFL undoes each of
    // these.
    schedule(zt_selector(Ship, updateBullets), 0.01f);
    unschedule(zt_selector(Ship, updateSats));
    schedule(zt_selector(Ship, BFLocationUpdate));
    updateBFL();
    runAction(ZTSequence::actions({delay(12), callBack(zt_selector(Ship, DoneWithBFL))}));

    // There is one red emitter per ship, four at most, drawn at z 8 above the beams at 7. Each
    // emits forever, so it lasts until DoneWithBFL removes it and clears its slot.
    for (int i = 0; i < g.iNumShips && i < 4; ++i) {
        ZTParticleSystem* emitter = ZTParticleExplosion::node();
        if (!emitter) continue;
        emitter->setTexture(ZTTextureCache::sharedTextureCache()->addImage("fire.png"));
        emitter->setDuration(kZTParticleDurationForever);
        emitter->setGravity(CGPointZero);
        const ztColor4F red = {255, 0, 0, 1};
        emitter->setStartColor(red);
        emitter->setStartColorVar(red);
        emitter->setEndColor(red);
        emitter->setEndColorVar(red);
        emitter->setAngle(20);
        emitter->setAngleVar(30);
        emitter->setSpeed(2);
        emitter->setSpeedVar(5);
        emitter->setRadialAccel(-100);
        emitter->setRadialAccelVar(0);
        emitter->setTangentialAccel(40);
        emitter->setTangentialAccelVar(100);
        emitter->setPosVar(CGPointZero);
        emitter->setLife(1);
        emitter->setLifeVar(1);
        emitter->setStartSize(20);
        emitter->setStartSizeVar(5);
        emitter->setEndSize(5);
        emitter->setEmissionRate(50);
        emitter->setBlendAdditive(true);
        emitter->setPositionType(kZTParticlePositionGrouped);
        emitter->setPosition(muzzle(shipSprites[i], 95));
        addChild(emitter, 8);
        emitterBFL[i] = emitter;
    }
}

void Ship::updateBFL()
{
    // The hum repeats every 0.13 s until DoneWithBFL unschedules it.
    schedule(zt_selector(Ship, BFLSound), 0.13f);
    for (int i = 0; i < game.iNumShips && i < 4; ++i) {
        ZTSprite* beam = ZTSprite::spriteWithFile("bfl.png");
        if (!beam) continue;
        // The position is set before the rotation because muzzle sets shotrotation from ship i.
        // Reading shotrotation after the call therefore gives this ship's own angle.
        beam->setPosition(muzzle(shipSprites[i], 200));
        beam->setRotation(shotrotation);
        addChild(beam, 7);
        BFLbullet[i] = beam;
    }
}

void Ship::BFLocationUpdate(float)
{
    // Only the beams and emitters the BFL made follow their ships, whatever the ship count now.
    for (int i = 0; i < 4; ++i) {
        if (BFLbullet[i]) {
            BFLbullet[i]->setPosition(muzzle(shipSprites[i], 200));
            BFLbullet[i]->setRotation(shotrotation);
        }
        if (emitterBFL[i]) {
            emitterBFL[i]->setPosition(muzzle(shipSprites[i], 95));
            emitterBFL[i]->setRotation(shotrotation);
        }
    }
}

void Ship::BFLSound(float) { GameSound::playEffect("sprayer.wav"); }

void Ship::DoneWithBFL()
{
    GameState& g = game;
    blinkScreenWhite();
    // This reverses startBFL: the 0.01 s volley gives way to bullet_speed, updateSats resumes
    // after 21 s, and the hum stops.
    unschedule(zt_selector(Ship, BFLocationUpdate));
    unschedule(zt_selector(Ship, updateBullets));
    schedule(zt_selector(Ship, updateSats), 21.0f);
    schedule(zt_selector(Ship, updateBullets), g.bullet_speed);
    unschedule(zt_selector(Ship, BFLSound));
    // The slots are nulled as well as removed, so BFLocationUpdate skips them and the next BFL
    // starts from empty slots.
    for (int i = 0; i < 4; ++i) {
        if (emitterBFL[i]) emitterBFL[i]->removeFromParentAndCleanup(true);
        if (BFLbullet[i]) BFLbullet[i]->removeFromParentAndCleanup(true);
        emitterBFL[i] = nullptr;
        BFLbullet[i] = nullptr;
    }
    g.BFL = false;
    // This spends the three parts and raises BFL_upd so StatBar::tick redraws the count and the
    // icon. For example, 4 parts leave 1.
    g.BFLNum -= 3;
    g.BFL_upd = true;
}

void Ship::blinkScreenWhite()
{
    ZTSprite* blinkWhite = ZTSprite::spriteWithFile("whitebg.png");
    if (!blinkWhite) return;
    blinkWhite->setPosition({240, 160});
    addChild(blinkWhite, 11);
    // The sprite sits at (240, 160), the point that target also treats as the Earth's centre. It
    // blinks twice in 0.3 s, and after a further 1 s removeSprite is called for it.
    blinkWhite->runAction(ZTSequence::actions({ZTBlink::actionWithDuration(0.3f, 2), delay(1),
                                               callBack(zt_selector(Ship, removeSprite))}));
}

void Ship::smartBomb()
{
    GameState& g = game;
    // SmartBombing is raised even with no bombs left, and only SmartBombingOff clears it 1.1 s
    // later. ShipTouch ignores further bomb taps for that time.
    g.SmartBombing = true;
    // The deletion lists start empty so that only this bomb's victims are pruned below.
    delAliens2.clear();
    delSats2.clear();
    delMeteor2.clear();
    if (g.smartbombs > 0) {
        --g.smartbombs;
        g.SmartBombs_upd = true;
        // Ten explosion sounds play, each with its own random value from playExplosion.
        for (int i = 0; i < 10; ++i) playExplosion();
        for (const Ref<ZTSprite>& sat : sats) {
            sat->setVisible(false);
            sat->removeFromParentAndCleanup(true);
            delSats2.push_back(sat.get());
            makeBurst(Burst::Satellite, sat->position());
            ++g.SatsExploded;
        }
        // Index 0 is bossOne and 1 is bossTwo; each is destroyed only when it exists and its
        // active flag is set.
        for (int which = 0; which < 2; ++which)
            if ((which == 0 ? bossOne : bossTwo) && (which == 0 ? bossOneActive : bossTwoActive)) destroyBoss(which);
        for (const Ref<ZTSprite>& meteor : meteors) {
            delMeteor2.push_back(meteor.get());
            makeBurst(Burst::SmartBombMeteor, meteor->position());
            meteor->setVisible(false);
            meteor->stopAllActions();
            meteor->removeFromParentAndCleanup(true);
            ++g.MeteorsExploded;
        }
        for (const Ref<Aliens>& alien : ships) {
            CGRect rect = alienRect(alien.get());
            rect.size.width -= 1;
            rect.size.height -= 1;
            // Aliens already landing on the Earth are spared.
            if (rectContainsRect(earthRect, rect)) continue;
            delAliens2.push_back(alien.get());
            makeBurst(Burst::Alien, alien->position());
            alien->setVisible(false);
            alien->removeFromParentAndCleanup(true);
            ++g.AliensShotAt;
            if (alien->talking()) ++g.AliensShotAtTalking;
        }
    }
    // Victims are taken off the screen above, but they leave ships, sats and meteors only if
    // tryLock succeeds here.
    if (tryLock()) {
        removeListed(ships, delAliens2);
        removeListed(sats, delSats2);
        removeListed(meteors, delMeteor2);
        delAliens2.clear();
        delSats2.clear();
        delMeteor2.clear();
        unlock();
    }
    runAction(ZTSequence::actions({delay(1.1f), callBack(zt_selector(Ship, SmartBombingOff))}));
}

void Ship::SmartBombingOff() { game.SmartBombing = false; }

void Ship::pauseAttackers(bool pause)
{
    // Paused attackers turn blue-grey, and resuming restores white, so a pause(true) must be
    // followed by a pause(false), as freezeBomb and FreezeBomb do.
    const ztColor3B tint = pause ? ztColor3B{100, 100, 180} : ztColor3B{255, 255, 255};
    auto apply = [&](ZTSprite* node) {
        if (pause) node->pauseSchedulerAndActions();
        else node->resumeSchedulerAndActions();
        node->setColor(tint);
    };
    for (const Ref<Aliens>& alien : ships) apply(alien.get());
    for (const Ref<ZTSprite>& meteor : meteors) apply(meteor.get());
    if (bossOneActive && bossOne) apply(bossOne);
    if (bossOneActive && bossTwoActive && bossTwo) apply(bossTwo);
}

void Ship::freezeBomb()
{
    GameState& g = game;
    FreezeBombOn = true;
    GameSound::playEffect("freezebomb.wav");
    unschedule(zt_selector(Ship, updateSats));
    showHelpOnce("FB");
    // With a spawn-interval change pending (alienshipsSpawmTime, raised by StatBar::tick every 15
    // s), the spawner stays scheduled and FreezeBombUpdateShips is raised instead. Otherwise the
    // spawner is stopped for the freeze.
    if (g.alienshipsSpawmTime) g.FreezeBombUpdateShips = true;
    else unschedule(zt_selector(Ship, updateShips));
    unschedule(zt_selector(Ship, updateObjectsLarge));
    pauseAttackers(true);
    if (g.volume_on) GameSound::pauseMusic();
    // The freeze lasts 5 s; FreezeBomb then undoes each step above.
    runAction(ZTSequence::actions({delay(5), callBack(zt_selector(Ship, FreezeBomb))}));
    notification("Freezebomb activated");
}

void Ship::FreezeBomb()
{
    GameState& g = game;
    if (g.volume_on) GameSound::resumeMusic();
    FreezeBombOn = false;
    // A spawn change still pending from the freeze's start must not stop the spawner later.
    g.FreezeBombUpdateShips = false;
    schedule(zt_selector(Ship, updateSats), 21.0f);
    // The spawner restarts at the current alienshipsNum, which StatBar::tick may have shortened
    // during the freeze. Satellites return after 21 s, and large objects every 3 s.
    schedule(zt_selector(Ship, updateShips), g.alienshipsNum);
    schedule(zt_selector(Ship, updateObjectsLarge), 3.0f);
    pauseAttackers(false);
}
