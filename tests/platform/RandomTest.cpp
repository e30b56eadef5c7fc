/*
 * Checks that the game random source and both C-style sources each replay the same five draws when
 * reseeded with the same seed, and that a different game seed changes the game draws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"

namespace {

template <class Draw>
std::vector<long> draws(Draw draw)
{
    std::vector<long> out;
    // Each draw is cast to long, so every source fits one vector type.
    for (int i = 0; i < 5; ++i) out.push_back(static_cast<long>(draw()));
    return out;
}

TEST(Random, EverySourceReplaysFromItsSeed)
{
    platform::seedGameRandom(42);
    const auto game = draws(platform::gameRandom);
    platform::cSrand(7);
    const auto rand = draws(platform::cRand);
    platform::cSrandom(9);
    const auto random = draws(platform::cRandom);

    platform::seedGameRandom(42);
    EXPECT_EQ(draws(platform::gameRandom), game);
    platform::cSrand(7);
    EXPECT_EQ(draws(platform::cRand), rand);
    platform::cSrandom(9);
    EXPECT_EQ(draws(platform::cRandom), random);

    platform::seedGameRandom(43);
    EXPECT_NE(draws(platform::gameRandom), game);
}

}  // namespace
