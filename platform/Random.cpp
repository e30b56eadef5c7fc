#include "Random.h"

#include <cstdlib>
#include <random>

namespace platform {

namespace {
// Seeded from the system's entropy until a test or replay fixes it.
std::mt19937& gameGenerator()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

uint32_t gameRandom() { return static_cast<uint32_t>(gameGenerator()()); }
void seedGameRandom(uint64_t seed)
{
    std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    gameGenerator().seed(sequence);
}

int cRand() { return std::rand(); }
void cSrand(unsigned seed) { std::srand(seed); }

long cRandom() { return ::random(); }
void cSrandom(unsigned seed) { ::srandom(seed); }

}  // namespace platform
