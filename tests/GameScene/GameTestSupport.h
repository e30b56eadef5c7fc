// The game's test fixture: the deterministic harness over the game's own resources, seeded
// random sources, a new game's state, a log of every sound played and recording services.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameScene/GameSound.h"
#include "GameScene/GameState.h"
#include "Services/GameServices.h"
#include "support/GameHarness.h"
#include "ZTAutoreleasePool.h"
#include "platform/Random.h"
#include "platform/ResourceBundle.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResourceBundle::mainBundle().setResourcePath(ZT_RESOURCE_DIR);
        platform::seedGameRandom(1234);
        platform::cSrand(99);
        platform::cSrandom(7);
        game = GameState{};
        gameStateNewGame();
        GameServices::setShared(&services);
        GameSound::setRecorder(&played);
        harness = std::make_unique<GameHarness>();
    }
    void TearDown() override
    {
        harness.reset();
        pool.drain();
        GameSound::setRecorder(nullptr);
        GameServices::setShared(nullptr);
    }

    // Effects played with the given file name.
    int playedCount(const std::string& file) const
    {
        return static_cast<int>(std::count_if(played.begin(), played.end(), [&](auto& p) { return p.file == file; }));
    }

    ZTAutoreleasePool pool;
    RecordingGameServices services;
    std::vector<GameSound::Played> played;
    std::unique_ptr<GameHarness> harness;
};
