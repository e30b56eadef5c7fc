/*
 * Factories for the three shot kinds; each shot's damage comes from the shared upgrade levels, and
 * only the sprayer's shot carries a travel time.
 */
#include "Bullet.h"

#include "GameState.h"

template <class T>
T* Bullet::makeBullet(const char* picture, int hp, float sprayerSpeed)
{
    T* bullet = T::spriteWithFile(picture);
    if (!bullet) return nullptr;
    bullet->setHp(hp);
    bullet->setSprayerSpeed(sprayerSpeed);
    return bullet;
}

// Damage is fire-power level plus one, so level 0 hits for 1.
BulletSmall* BulletSmall::bullet() { return makeBullet<BulletSmall>("glowing_bullet.png", game.FirePower + 1, 0); }
BulletLarge* BulletLarge::bullet() { return makeBullet<BulletLarge>("glowing_bullet_big.png", game.FirePower + 1, 0); }

BulletSprayer* BulletSprayer::bullet()
{
    const int level = game.SprayerUpgrade + 1;
    // Travel time by level; level 1 keeps none.
    static constexpr float kSpeeds[] = {0, 0, 1.95f, 1.9f, 1.8f};
    // Levels outside 0..4 get no travel time; SprayerUpgrade 2 gives level 3 and 1.9 s.
    const float travel = level >= 0 && level <= 4 ? kSpeeds[level] : 0;
    // Levels 3 and up use the big picture, and damage equals the level.
    return makeBullet<BulletSprayer>(level <= 2 ? "glowing_bullet.png" : "glowing_bullet_big.png", level, travel);
}
