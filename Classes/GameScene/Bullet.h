// The ships' shots: sprites that carry the damage they do and, for the sprayer's side shots,
// their own travel time.
#pragma once

#include "ZTSprite.h"

class Bullet : public ZTSpriteFactories<Bullet, ZTSprite> {
public:
    int hp() const { return hp_; }
    void setHp(int hp) { hp_ = hp; }
    float sprayerSpeed() const { return sprayerSpeed_; }
    void setSprayerSpeed(float speed) { sprayerSpeed_ = speed; }

protected:
    template <class T>
    static T* makeBullet(const char* picture, int hp, float sprayerSpeed);

private:
    int hp_ = 0;
    float sprayerSpeed_ = 0;
};

class BulletSmall : public ZTSpriteFactories<BulletSmall, Bullet> {
public:
    static BulletSmall* bullet();
};

class BulletLarge : public ZTSpriteFactories<BulletLarge, Bullet> {
public:
    static BulletLarge* bullet();
};

class BulletSprayer : public ZTSpriteFactories<BulletSprayer, Bullet> {
public:
    static BulletSprayer* bullet();
};
