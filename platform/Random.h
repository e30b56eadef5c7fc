// The three random sources of the game, each seedable so a game can be replayed exactly:
// the game's uniform 32-bit generator, the C library's rand and the C library's random.
#pragma once

#include <cstdint>

namespace platform {

// The game's generator: a fresh uniform 32-bit draw each call.
uint32_t gameRandom();
void seedGameRandom(uint64_t seed);

// C rand (0 .. RAND_MAX) and srand.
int cRand();
void cSrand(unsigned seed);

// C random (0 .. 2^31 − 1) and srandom.
long cRandom();
void cSrandom(unsigned seed);

}  // namespace platform
