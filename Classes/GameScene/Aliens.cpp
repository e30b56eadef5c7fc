/*
 * Builds the three alien kinds from their sheets, cut to a first frame, with hit points that grow
 * with play time and a chance of talking.
 */
#include "Aliens.h"

#include "GameState.h"
#include "platform/Random.h"

template <class T>
T* Aliens::makeAlien(const char* sheet, CGRect rect, int addend)
{
    T* alien = T::spriteWithFile(sheet);
    if (!alien) return nullptr;
    // One more hit point for every full 90 seconds of play.
    game.secondsTotal = (game.minutes * 60 + game.seconds) / 90;
    // At 4:00 (240 s) the quotient is 2, so a red alien gets 5 hit points; the quotient also stays
    // in the shared secondsTotal.
    alien->setHp(game.secondsTotal + addend);
    alien->setTextureRect(rect);
    // A remainder of 2 flags roughly one alien in seven as talking.
    if (platform::gameRandom() % 7 == 2) alien->setTalking(true);
    return alien;
}

BlueAlien* BlueAlien::alien() { return makeAlien<BlueAlien>("alien01and02_map.png", {{0, 0}, {46, 37}}, 1); }
GreenAlien* GreenAlien::alien() { return makeAlien<GreenAlien>("alien01and02_map.png", {{0, 38}, {46, 37}}, 2); }
RedAlien* RedAlien::alien() { return makeAlien<RedAlien>("alien03_map.png", {{0, 0}, {50, 49}}, 3); }
