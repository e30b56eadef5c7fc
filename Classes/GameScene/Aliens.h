// The attackers that fly at the Earth: sprites with hit points and a talking flag. Each kind
// has one factory that sets its picture, its hit points from the game clock and whether it talks.
#pragma once

#include "ZTSprite.h"

class Aliens : public ZTSpriteFactories<Aliens, ZTSprite> {
public:
    int hp() const { return hp_; }
    void setHp(int hp) { hp_ = hp; }
    bool talking() const { return talking_; }
    void setTalking(bool talking) { talking_ = talking; }

protected:
    // Makes an alien of the class T from its sheet, cut to its first frame.
    template <class T>
    static T* makeAlien(const char* sheet, CGRect rect, int addend);

private:
    int hp_ = 0;
    bool talking_ = false;
};

class BlueAlien : public ZTSpriteFactories<BlueAlien, Aliens> {
public:
    static BlueAlien* alien();
};

class GreenAlien : public ZTSpriteFactories<GreenAlien, Aliens> {
public:
    static GreenAlien* alien();
};

class RedAlien : public ZTSpriteFactories<RedAlien, Aliens> {
public:
    static RedAlien* alien();
};
