/*
 * Folds the current game's three counters into the stored lifetime totals through the shared
 * services, then zeroes the counters. Each sum is written with setString, which the platform
 * services flush at once.
 */
#include "LifetimeTotals.h"

#include <string>

#include "GameScene/GameState.h"
#include "GameServices.h"

void addGameToLifetimeTotals()
{
    const struct {
        const char* key;
        int* counter;
    } totals[] = {
        {"AliensShotAtTotal", &game.AliensShotAt},
        {"AliensShotAtTalkingTotal", &game.AliensShotAtTalking},
        {"MeteorsExplodedTotal", &game.MeteorsExploded},
    };
    GameServices& services = GameServices::shared();
    for (const auto& total : totals) {
        // The sum is taken in 64 bits, so a stored 40 and a counter of 7 write "47". Zeroing the
        // counter right after means a second call adds nothing.
        services.setString(total.key, std::to_string(int64_t(services.integerForKey(total.key)) + *total.counter));
        *total.counter = 0;
    }
}
