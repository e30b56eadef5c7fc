// The collision pass: every live bullet against the bosses, the aliens (with the landing
// test), the items, the satellites and the meteors. Removals from the lists wait for the end
// of the pass; an object destroyed earlier in the pass is left alone by every later test.
#include "Aliens.h"
#include "Bullet.h"
#include "GameState.h"
#include "ObjectLists.h"
#include "RectContainsRect.h"
#include "ScreenKit/ScreenKit.h"
#include "Ship.h"
#include "ZTInstantActions.h"
#include "ZTIntervalAction.h"
#include "ZTNodeIntervalActions.h"
#include "ZTSprite.h"

namespace {

// Health-bar widths by an alien's remaining hit points 0..9. For example, 4 points give a bar 13
// wide. Ten or more points fall outside the table and get no bar.
constexpr int kAlienBarWidths[10] = {0, 5, 7, 10, 13, 16, 19, 22, 25, 28};

}  // namespace

// Returns the alien's full bounds. A 50-wide picture (the red alien) gets a 46 by 38 box at the
// same origin, so hits and landings are judged on its body.
CGRect Ship::alienRect(Aliens* alien)
{
    CGRect r = screenkit::fullBounds(alien);
    // The red alien's picture is wider than its body.
    if (alien->contentSize().width == 50) r.size = {46, 38};
    return r;
}

// Must be called with the list lock already held, and releases it at the end. For each bullet it
// tests, in order: the screen bounds, the bosses, the aliens, the items, the satellites and the
// meteors. A bullet spent on an earlier target is made invisible, and the later visibility checks
// use that to skip it.
void Ship::collisionPass()
{
    GameState& g = game;
    // Clears the removal lists so nothing left from an earlier pass is erased again.
    delAliens.clear();
    delBullet.clear();
    delMeteor.clear();
    delSats.clear();
    delPowerups.clear();

    for (const Ref<Bullet>& ref : bullets) {
        Bullet* bullet = ref.get();
        const CGPoint bp = bullet->position();
        const int bx = static_cast<int>(bp.x), by = static_cast<int>(bp.y);
        // A bullet outside the play area (x outside 0..480, y outside 48..320) is dropped before
        // any hit test.
        if (bx < 0 || bx > 480 || by < 48 || by > 320) {
            delBullet.push_back(bullet);
            bullet->stopAllActions();
            bullet->removeFromParentAndCleanup(true);
            continue;
        }
        const CGSize bs = bullet->contentSize();
        // The hit box is a 3 by 3 square at the lower-left corner of the bullet picture, not the
        // whole picture.
        const CGRect bulletRect = {{bp.x - bs.width / 2, bp.y - bs.height / 2}, {3, 3}};

        // Bosses; there is none before the first cycle.
        for (int which = 0; which < 2; ++which) {
            ZTSprite* boss = which == 0 ? bossOne : bossTwo;
            const bool active = which == 0 ? bossOneActive : bossTwoActive;
            int8_t& points = which == 0 ? bossOnePoints : bossTwoPoints;
            // A sleeping boss cannot be hit, and a bullet already spent on the other boss passes
            // on.
            if (!boss || !active || bossSleeping || !bullet->visible()) continue;
            if (!rectContainsRect(screenkit::fullBounds(boss), bulletRect)) continue;
            bullet->setVisible(false);
            delBullet.push_back(bullet);
            bullet->removeFromParentAndCleanup(true);
            // Each hit counts up, and the tenth hit destroys the boss.
            ++points;
            // Only boss one carries a health-dot bar.
            replaceHealthDots(boss, which == 0 && points >= 1 && points <= 9 ? 31 - 3 * points : 0, {35, -4}, false);
            if (points == 10) {
                if (boss->visible()) playExplosion();
                destroyBoss(which);
            }
        }

        // Aliens: landing, then the hit.
        for (const Ref<Aliens>& aref : ships) {
            Aliens* alien = aref.get();
            // Skips aliens that have left the layer or were destroyed by an earlier bullet in this
            // pass.
            if (!alien->parent() || listed(delAliens, alien)) continue;
            const CGRect rect = alienRect(alien);
            // An alien whose box lies wholly inside the Earth's box has landed. Its flapping (tag
            // 17) stops, it shrinks away, and removeShip then counts a hit on the Earth.
            if (rectContainsRect(earthRect, rect)) {
                alien->stopActionByTag(17);
                alien->runAction(ZTSequence::actions({ZTScaleTo::actionWithDuration(g.speed * 0.045f, 0.0f),
                                                      delay(g.speed * 0.13f), callBack(zt_selector(Ship, removeShip))}));
            }
            if (!CGRectIntersectsRect(rect, bulletRect) || !bullet->visible()) continue;
            // The bullet's hit points are the damage. For example, a 5-hp alien hit by a 2-hp
            // bullet keeps 3 hp and gets a bar 10 wide.
            alien->setHp(alien->hp() - bullet->hp());
            bullet->removeFromParentAndCleanup(true);
            delBullet.push_back(bullet);
            bullet->setVisible(false);
            if (alien->hp() > 0) {
                const int hp = alien->hp();
                replaceHealthDots(alien, hp <= 9 ? kAlienBarWidths[hp] : 0, {22, -5}, true);
            }
            // While the BFL is on, any hit kills the alien whatever hit points it has left.
            if (g.BFL || alien->hp() < 1) {
                if (alien->visible()) playExplosion();
                makeBurst(Burst::Alien, alien->position());
                alien->setVisible(false);
                alien->removeFromParentAndCleanup(true);
                delAliens.push_back(alien);
                countAlienKill(alien);
            }
        }

        // Items: any bullet picks one up, spent or not.
        for (const Ref<ZTSprite>& iref : powerups) {
            ZTSprite* item = iref.get();
            if (listed(delPowerups, item) || !rectContainsRect(screenkit::fullBounds(item), bulletRect)) continue;
            bullet->setVisible(false);
            item->stopAllActions();
            bullet->removeFromParentAndCleanup(true);
            delBullet.push_back(bullet);
            delPowerups.push_back(item);
            makeBurst(Burst::Item, item->position());
            pickUpItem(item);
        }

        // Satellites, only well inside the screen.
        if (bp.x > 20 && bp.x < 460 && bp.y > yBounds + 20 && bp.y < 300) {
            for (const Ref<ZTSprite>& sref : sats) {
                ZTSprite* sat = sref.get();
                if (!bullet->visible() || listed(delSats, sat)) continue;
                CGRect rect = screenkit::fullBounds(sat);
                rect.size.width -= 1;
                rect.size.height -= 1;
                if (!rectContainsRect(rect, bulletRect)) continue;
                if (sat->visible()) playExplosion();
                sat->setVisible(false);
                bullet->setVisible(false);
                sat->removeFromParentAndCleanup(true);
                bullet->removeFromParentAndCleanup(true);
                delBullet.push_back(bullet);
                delSats.push_back(sat);
                makeBurst(Burst::Satellite, sat->position());
                ++g.SatsExploded;
            }
        }

        // Meteors.
        for (const Ref<ZTSprite>& mref : meteors) {
            ZTSprite* meteor = mref.get();
            if (!bullet->visible() || listed(delMeteor, meteor)) continue;
            if (!rectContainsRect(screenkit::fullBounds(meteor), bulletRect)) continue;
            if (meteor->visible()) playExplosion();
            makeBurst(Burst::Meteor, meteor->position());
            meteor->setVisible(false);
            bullet->setVisible(false);
            delMeteor.push_back(meteor);
            delBullet.push_back(bullet);
            meteor->stopAllActions();
            bullet->stopAllActions();
            meteor->removeFromParentAndCleanup(true);
            bullet->removeFromParentAndCleanup(true);
            countMeteorKill();
        }
    }

    // Lists are pruned only after every bullet has been tested, so the loops above never erase
    // from the vectors they walk.
    removeListed(bullets, delBullet);
    removeListed(ships, delAliens);
    removeListed(meteors, delMeteor);
    removeListed(sats, delSats);
    removeListed(powerups, delPowerups);
    delAliens.clear();
    delBullet.clear();
    delMeteor.clear();
    delSats.clear();
    delPowerups.clear();
    // Releases the lock the caller took.
    unlock();
}
