// The attackers: the alien, satellite and meteor spawners, the ends of their runs, and the
// boss cycle.
#include <algorithm>

#include "Aliens.h"
#include "GameSound.h"
#include "GameState.h"
#include "Ship.h"
#include "ZTActionWrappers.h"
#include "ZTAnimate.h"
#include "ZTInstantActions.h"
#include "ZTIntervalAction.h"
#include "ZTNodeIntervalActions.h"
#include "ZTPointExtension.h"
#include "ZTSprite.h"
#include "ZTSpriteFrame.h"
#include "ZTTextureCache.h"
#include "platform/Random.h"

namespace {

uint32_t rnd() { return platform::gameRandom(); }
// Gives 0..n-1 from the game's random source, so n must be positive.
int rndMod(int n) { return static_cast<int>(rnd() % static_cast<uint32_t>(n)); }

// A repeat-forever animation of `count` frames cut side by side from a sheet.
ZTAction* sheetAnimation(const char* name, const char* sheet, float y, float w, float h, float delay)
{
    // Cuts eight frames from the sheet, frame i at x = w * i with height h from y. A sheet that
    // fails to load leaves the animation without frames.
    ZTTexture2D* texture = ZTTextureCache::sharedTextureCache()->addImage(sheet);
    ZTAnimation* animation = ZTAnimation::animationWithName(name, delay);
    if (texture)
        for (int i = 0; i < 8; ++i) animation->addFrameWithTexture(texture, {{w * i, y}, {w, h}});
    return ZTRepeatForever::actionWithAction(ZTAnimate::actionWithAnimation(animation, false));
}

// A repeat-forever animation over whole pictures.
ZTAction* pictureAnimation(std::initializer_list<const char*> files)
{
    // Plays at six frames a second.
    ZTAnimation* animation = ZTAnimation::animationWithName("lit01", 1.0f / 6);
    for (const char* file : files) animation->addFrameWithFilename(file);
    return ZTRepeatForever::actionWithAction(ZTAnimate::actionWithAnimation(animation));
}

}  // namespace

void Ship::updateShips(float)
{
    GameState& g = game;
    // No more aliens spawn while 60 are alive.
    if (ships.size() > 59) return;
    // When the spawn interval has changed, the timer restarts with alienshipsNum seconds, taking
    // effect from the next call.
    if (g.alienshipsSpawmTime) {
        unschedule(zt_selector(Ship, updateShips));
        g.alienshipsSpawmTime = false;
        schedule(zt_selector(Ship, updateShips), g.alienshipsNum);
    }
    const int r = rndMod(5) + 1;

    Aliens* alien = nullptr;
    // Only blue aliens up to minute 2, blue or green up to minute 5, then any of the three with
    // equal chance.
    if (g.minutes <= 2) {
        alien = BlueAlien::alien();
        g.rand_ship = 1;
    } else if (g.minutes <= 5) {
        if (rnd() % 2 == 0) {
            alien = GreenAlien::alien();
            g.rand_ship = 2;
        } else {
            alien = BlueAlien::alien();
            g.rand_ship = 1;
        }
    } else {
        switch (rndMod(3)) {
        case 0: alien = GreenAlien::alien(); g.rand_ship = 2; break;
        case 1: alien = BlueAlien::alien(); g.rand_ship = 1; break;
        default: alien = RedAlien::alien(); g.rand_ship = 3; break;
        }
    }
    if (!alien) return;

    const bool red = g.rand_ship == 3;
    ZTAction* flap = red ? sheetAnimation("Anim", "alien03_map.png", 0, 50, 49, 0.2f)
                         : sheetAnimation("Anim", "alien01and02_map.png", g.rand_ship == 2 ? 38 : 0, 46, 37, 0.2f);
    // Tag 17 lets the landing test in the collision pass stop the flapping alone.
    flap->setTag(17);
    alien->runAction(flap);

    // Red aliens take twice as long to travel as the others.
    g.speed2 = red ? static_cast<int>(g.speed * 2) : static_cast<int>(g.speed);
    if (red) {
        x1 = y1 = -30;
        x2 = 60;
        y2 = 68;
    } else {
        x1 = y1 = -40;
        x2 = 70;
        y2 = 78;
    }
    // The target box sits around the layer's centre. For a 480 by 320 layer, a blue or green alien
    // aims at x 200..269 and y 144..221, and a red one at x 210..269 and y 154..221.
    const int tx = rndMod(x2) + x1 + size_x / 2;
    const int ty = rndMod(y2) + y1 + size_y / 2 + 24;
    // Late in the game the travel time falls below a second: never move in zero time.
    const float travel = float(std::max(g.speed2, 1));
    ZTAction* quickMove = ZTMoveTo::actionWithDuration(travel, CGPoint{float(tx), float(ty)});
    ZTAction* slowMove = ZTMoveTo::actionWithDuration(travel * 1.5f, CGPoint{float(tx), float(ty)});

    rand_positionalien = int(rnd() & 1) + 1;
    ZTAction* move;
    // One spawn in five (r == 5) enters from above or below and takes half as long again. The rest
    // enter from the left or right.
    if (r == 5) {
        const int x = rndMod(480);
        alien->setPosition(rand_positionalien == 1 ? CGPoint{float(x), -30} : CGPoint{float(x), 350});
        move = slowMove;
    } else {
        alien->setPosition(rand_positionalien == 1 ? CGPoint{-30, float(rndMod(480))}
                                                   : CGPoint{510, float(rndMod(320))});
        move = quickMove;
    }

    listAdd(ships, alien);
    addChild(alien, 6);
    alien->runAction(move);

    // Health dots: none for one hit point, 3 points of width per hit point up to ten.
    const int hp = alien->hp();
    // An alien's hp outside 1..10 becomes 10. An alien that started with 1 hp gets no bar.
    if (hp > 10 || hp < 1) alien->setHp(10);
    // The bar is 3 per hit point plus 1: 10 hp gives 31, and 3 hp gives 10.
    if (hp != 1) replaceHealthDots(alien, 3 * alien->hp() + 1, {22, -5}, false);

    // Only aliens entering from a side carry a speech bubble, placed on the side they came from.
    if (alien->talking() && r != 5) {
        random_talk = rndMod(5) + 1;
        static const char* const kLeft[] = {"dialogue_01.png", "dialogue_02.png", "dialogue_03.png",
                                            "dialogue_04.png", "dialogue_05.png"};
        static const char* const kRight[] = {"dialogue_01_right.png", "dialogue_02_right.png",
                                             "dialogue_03_right.png", "dialogue_04_right.png",
                                             "dialogue_05_right.png"};
        const bool left = rand_positionalien == 1;
        if (ZTSprite* TALK = ZTSprite::spriteWithFile((left ? kLeft : kRight)[random_talk - 1])) {
            TALK->setPosition(left ? CGPoint{-18, 33} : CGPoint{60, 40});
            TALK->setOpacity(0);
            // The bubble fades in after a bit under half the travel time, stays 3 s, fades over 1
            // s and is removed a second later.
            TALK->runAction(ZTSequence::actions({delay(float(g.speed2) / 2.1f), ZTFadeIn::actionWithDuration(0.8f),
                                                 delay(3), ZTFadeOut::actionWithDuration(1), delay(1),
                                                 callBack(zt_selector(Ship, removeSprite))}));
            alien->addChild(TALK, -1);
        }
    }
}

void Ship::updateSats(float)
{
    // A crossing takes 11 to 13 seconds.
    rand_speed_sat = rndMod(3) + 11;
    const int side = int(rnd() & 3);
    CGPoint start, end;
    // Sides 0 and 1 cross horizontally at y 83 or 285. Sides 2 and 3 cross vertically, upward or
    // downward, at x 30..119 or 365..454.
    if (side < 2) {
        const float y = (rnd() % 2 == 0) ? 83 : 285;
        start = {side == 0 ? -30.0f : 510.0f, y};
        end = {side == 0 ? 510.0f : -30.0f, y};
    } else {
        const float x = (rnd() % 2 == 0) ? float(30 + rndMod(90)) : float(365 + rndMod(90));
        start = {x, side == 2 ? -30.0f : 350.0f};
        end = {x, side == 2 ? 350.0f : -30.0f};
    }
    objs_spawn_x = int(start.x);
    objs_spawn_y = int(start.y);

    ZTSprite* sat = ZTSprite::spriteWithFile("sat_map.png", {{0, 0}, {50, 49}});
    if (!sat) return;
    sat->setPosition(start);
    // A satellite that has crossed leaves the layer but stays in the list.
    sat->runAction(ZTSequence::actions({ZTMoveTo::actionWithDuration(float(rand_speed_sat), end),
                                        callBack(zt_selector(Ship, removeSprite))}));
    listAdd(sats, sat);
    addChild(sat, 0);
    sat->runAction(sheetAnimation("SatAnim", "sat_map.png", 0, 50, 49, 0.2f));
    // The satellite makes a half turn in either direction during the crossing.
    sat->runAction(ZTRotateBy::actionWithDuration(float(rand_speed_sat), (rnd() & 1) ? 180.0f : -180.0f));
}

void Ship::updateObjectsLarge(float)
{
    const uint32_t a = rnd();
    const int side = int(rnd() & 3);
    const int exit = rndMod(3) + 1;
    switch (side) {
    case 0: objs_spawn_x = -30; break;
    case 1: objs_spawn_x = 510; break;
    case 2: objs_spawn_y = -30; break;
    default: objs_spawn_y = 350; break;
    }
    const int rx = 30 + rndMod(450);
    const int ry = 30 + rndMod(290);
    // Exits by side (rows) and exit number (columns); -1 stands for the drawn coordinate.
    struct Exit { int x, y; };
    static const Exit kExits[4][3] = {
        {{-1, -30}, {510, -1}, {-1, 350}},
        {{-1, -30}, {-30, -1}, {-1, 350}},
        {{-30, -1}, {510, -1}, {-1, 350}},
        {{-30, -1}, {510, -1}, {-1, -30}},
    };
    // For example, side 1 with exit 2 gives (-30, ry): a meteor entering from the right leaves on
    // the left.
    const Exit e = kExits[side][exit - 1];
    objs_move_x = e.x == -1 ? rx : e.x;
    objs_move_y = e.y == -1 ? ry : e.y;

    const uint32_t d = rnd(), e2 = rnd(), f = rnd(), gdraw = rnd();
    const bool aimed = gdraw & 1;
    // Half of the meteors instead aim at the Earth, at x 200..264 and y 120..189 before the
    // 24-point raise.
    if (aimed) {
        objs_move_x = int(e2 % 65) + 200;
        objs_move_y = int(f % 70) + 120;
    }
    const float flight = (d % 2 == 0) ? 10.0f : 11.0f;
    ZTFiniteTimeAction* move = ZTMoveTo::actionWithDuration(flight, CGPoint{float(objs_move_x), float(objs_move_y + 24)});
    // An aimed meteor shrinks away, is removed and counts one hit on the Earth. Any other meteor
    // fades out at the end of its flight.
    ZTFiniteTimeAction* removeL =
        aimed ? ZTSequence::actions({ZTScaleTo::actionWithDuration(0.9f, 0.0f), delay(0.5f),
                                     callBack(zt_selector(Ship, removeLargeMeteors)),
                                     callBack(zt_selector(Ship, addHitsToEarth))})
              : callBack(zt_selector(Ship, removeLargeMeteors));
    const uint32_t l = rnd();
    static const char* const kPictures[] = {"meteor01.png", "meteor02.png", "meteor03.png"};
    // Rolls of 3 and 4 spawn nothing, so about two calls in five add no meteor. Every random draw
    // above happens regardless.
    const uint32_t picture = a % 5;
    if (picture > 2) return;
    ZTSprite* obj_large = ZTSprite::spriteWithFile(kPictures[picture]);
    if (!obj_large) return;
    obj_large->setPosition({float(objs_spawn_x), float(objs_spawn_y)});
    obj_large->runAction(ZTSequence::actionOne(move, removeL));
    addChild(obj_large, 5);
    listAdd(meteors, obj_large);
    // The meteor makes one full turn during its flight.
    obj_large->runAction(ZTRotateBy::actionWithDuration(flight, (l & 1) ? 360.0f : -360.0f));
}

void Ship::removeShip(ZTNode* alien)
{
    // The extra reference keeps the node alive while it leaves the layer and its list entry is
    // erased.
    Ref<ZTNode> keep(alien, kZTRetain);
    alien->removeFromParentAndCleanup(true);
    listRemove(ships, alien);
    // A landed alien counts as one hit on the Earth.
    ++game.HitsToEarth;
}

void Ship::addHitsToEarth() { ++game.HitsToEarth; }

void Ship::removeLargeMeteors(ZTNode* meteor)
{
    meteor->runAction(ZTSequence::actions(
        {ZTFadeOut::actionWithDuration(0.5f), callBack(zt_selector(Ship, removeLargeMeteorsDelete))}));
}

void Ship::removeLargeMeteorsDelete(ZTNode* meteor)
{
    Ref<ZTNode> keep(meteor, kZTRetain);
    meteor->removeFromParentAndCleanup(true);
    listRemove(meteors, meteor);
}

void Ship::startBoss(int which)
{
    ZTSprite*& boss = which == 0 ? bossOne : bossTwo;
    // A destroyed or shrunken boss of an earlier cycle is replaced, not left in the layer.
    if (boss && !(which == 0 ? bossOneActive : bossTwoActive)) boss->removeFromParentAndCleanup(true);
    (which == 0 ? bossOneActive : bossTwoActive) = true;
    boss = ZTSprite::spriteWithFile("alien04a.png");
    if (!boss) return;
    if (which == 1) boss->setFlipX(true);
    ZTAction* look = pictureAnimation({"alien04a.png", "alien04b.png", "alien04c.png"});
    // Tags 24/25 (look), 26/27 (path) and 28/29 (timeout) keep each boss's actions apart, so
    // setBossLook can swap only the look.
    look->setTag(24 + which);
    boss->runAction(look);

    center = {240, 208};
    const CGPoint start = which == 0 ? CGPoint{510, 300} : CGPoint{-30, 300};
    // From (510, 300), the midpoint towards (240, 208) is (375, 254). Boss two, starting from
    // (-30, 300), stops at (105, 254).
    midPoint = ztpMidpoint(start, center);
    // The path takes 10 s to the midpoint, 10 s asleep there, then 10 s to the centre.
    ZTAction* path = ZTSequence::actions({ZTMoveTo::actionWithDuration(10, midPoint),
                                          callBack(zt_selector(Ship, bossIsSleeping)), delay(10),
                                          callBack(zt_selector(Ship, bossIsNotSleeping)),
                                          ZTMoveTo::actionWithDuration(10, center)});
    path->setTag(26 + which);
    boss->runAction(path);
    // A boss not destroyed within 28 s shrinks for 2 s, adds five hits to the Earth, and ends the
    // cycle 2 s later.
    ZTAction* timeout = ZTSequence::actions({delay(28), ZTScaleTo::actionWithDuration(2, 0.0f),
                                             callBack(zt_selector(Ship, deductBossHealthPoints)), delay(2),
                                             callBack(zt_selector(Ship, doneUpdatingBosses)), delay(2),
                                             callBack(zt_selector(Ship, removeSprite))});
    timeout->setTag(28 + which);
    boss->runAction(timeout);
    boss->setPosition(start);
    addChild(boss, 13);
    // Only boss one carries a bar, starting 31 wide for ten hits.
    if (which == 0) replaceHealthDots(boss, 31, {35, -4}, false);
}

void Ship::destroyBoss(int which)
{
    ZTSprite* boss = which == 0 ? bossOne : bossTwo;
    (which == 0 ? bossOnePoints : bossTwoPoints) = 0;
    makeBurst(Burst::Boss, boss->position());
    boss->setVisible(false);
    boss->setOpacity(0);
    (which == 0 ? bossOneActive : bossTwoActive) = false;
    // Stopping every action also cancels the timeout, so a destroyed boss adds no hits to the
    // Earth. The hidden sprite stays in the layer until the next startBoss removes it.
    boss->stopAllActions();
    ++game.bossesHit;
}

void Ship::updateBosses(float)
{
    // No boss cycle starts during a freeze. Boss two joins from minute 7.
    if (FreezeBombOn) return;
    updateBossesActive = true;
    startBoss(0);
    if (game.minutes >= 7) startBoss(1);
}

void Ship::setBossLook(ZTSprite* boss, int tag, bool sleeping)
{
    // Stops the running look by its tag and sets the first picture's texture before the new loop
    // starts under the same tag.
    boss->stopActionByTag(tag);
    if (ZTTexture2D* texture = ZTTextureCache::sharedTextureCache()->addImage(sleeping ? "alien04a_special.png"
                                                                                       : "alien04a.png"))
        boss->setTexture(texture);
    ZTAction* look = sleeping ? pictureAnimation({"alien04a_special.png", "alien04b_special.png",
                                                  "alien04c_special.png", "alien04d_special.png"})
                              : pictureAnimation({"alien04a.png", "alien04b.png", "alien04c.png"});
    look->setTag(tag);
    boss->runAction(look);
}

void Ship::bossIsSleeping()
{
    bossSleeping = true;
    if (bossOneActive && bossOne) setBossLook(bossOne, 24, true);
    if (game.minutes > 6 && bossTwoActive && bossTwo) setBossLook(bossTwo, 25, true);
    // While the bosses sleep, the score is drained every 2 s and bullets pass through them in the
    // collision pass.
    schedule(zt_selector(Ship, deductBossPoints), 2.0f);
    GameSound::playEffect("zapnik_boss12.wav");
}

void Ship::bossIsNotSleeping()
{
    bossSleeping = deductBossPointsActive = false;
    unschedule(zt_selector(Ship, deductBossPoints));
    if (bossOneActive && bossOne) setBossLook(bossOne, 24, false);
    if (game.minutes >= 7 && bossTwoActive && bossTwo) setBossLook(bossTwo, 25, false);
}

void Ship::deductBossPoints(float)
{
    if (FreezeBombOn) return;
    deductBossPointsActive = true;
    // The drain removes one point more than it asks for; it never takes the score below 0.
    const int asked = (game.minutes > 6 && bossTwoActive) ? 8 : 4;
    // For example, with a score of 5 and 4 asked, 5 is not below 5, so the drain runs and the
    // score falls by 5 to 0. At a score of 4, nothing is taken.
    if (game.score < asked + 1) return;
    addPoints(-asked);
}

// A boss that timed out counts as five hits on the Earth.
void Ship::deductBossHealthPoints() { game.HitsToEarth += 5; }

void Ship::doneUpdatingBosses()
{
    if (bossOne) bossOne->stopAllActions();
    if (bossTwo) bossTwo->stopAllActions();
    // Clearing the active flags lets the next startBoss remove these sprites before it makes new
    // ones.
    updateBossesActive = deductBossPointsActive = bossOneActive = bossTwoActive = false;
    // A boss that timed out leaves no hits behind for the next one.
    bossOnePoints = bossTwoPoints = 0;
    // Boss one is shown again after destroyBoss has hidden it.
    if (bossOne) bossOne->setVisible(true);
}
