// The play scene's cost per frame in two busy states: two bosses awake, 60 aliens, 12
// meteors, four ships and live bursts, with either the sprayer and lightning at level 3 or the
// BFL firing. "Logic" is the scheduler's tick alone; "Frame" the director's whole frame,
// drawn headless and presented into the 960 x 640 window, finished before the swap so that
// the driver's drawing is counted (run with LP_NUM_THREADS=2 to match a two-core machine), on
// the heap the game keeps (the programs' shared entry, bench/main, sets it as the game's does).
// "MenuFrame" is the same for the menu, frames back to back.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "GameScene/GameScene.h"
#include "GameScene/GameSound.h"
#include "GameScene/GameState.h"
#include "GameScene/Ship.h"
#include "MenuScene/MenuScene.h"
#include "Services/GameServices.h"
#include "support/GameHarness.h"
#include "ZTAutoreleasePool.h"
#include "ZTScene.h"
#include "ZTScheduler.h"
#include "platform/GLSurface.h"
#include "platform/Random.h"
#include "platform/ResourceBundle.h"

namespace {

enum class Busy { SprayerAndLightning, BFL };

class BusyGame {
public:
    explicit BusyGame(Busy busy) : busy_(busy)
    {
        platform::ResourceBundle::mainBundle().setResourcePath(ZT_RESOURCE_DIR);
        GameServices::setShared(&services_);
        platform::seedGameRandom(5);
        rebuild();
    }
    ~BusyGame()
    {
        harness_.reset();
        pool_.drain();
        GameServices::setShared(nullptr);
    }

    // A fresh scene brought to the busy state.
    void rebuild()
    {
        harness_.reset();
        pool_.drain();
        harness_ = std::make_unique<GameHarness>();
        harness_->view()->surface()->setFinishBeforeSwap(true);
        game = GameState{};
        gameStateNewGame();
        game.rand_bg = 1;
        game.rand_bg_rgb1 = game.rand_bg_rgb2 = game.rand_bg_rgb3 = 180;
        game.iNumShips = 4;
        game.bullet_speed = 0.2f;
        game.shotspeed = 1.8f;
        game.FirePower = 3;
        if (busy_ == Busy::SprayerAndLightning) game.SprayerUpgrade = game.LightningUpgrade = 3;
        ZTScene* scene = GameScene::scene();
        for (ZTNode* child : scene->children()->as<ZTNode>())
            if (auto* s = dynamic_cast<Ship*>(child)) ship_ = s;
        harness_->run(scene);
        pool_.drain();
        for (int i = 0; i < 100; ++i) keepAlive(), harness_->step();
        game.minutes = 7;
        ship_->updateBosses(0);
        if (busy_ == Busy::BFL) {
            game.BFLNum = 3;
            ship_->startBFL();
        }
        frames_ = 0;
        topUp();
        for (int i = 0; i < 10; ++i) frame(true);
    }

    // One frame; every 5 s the field is topped up, and the BFL state is rebuilt before its end.
    void frame(bool draw)
    {
        keepAlive();
        if (draw) harness_->step();
        else ZTScheduler::sharedScheduler()->tick(1.0f / 30);
        pool_.drain();
        ++frames_;
    }
    // Field counts, to show the state stays busy.
    void count(benchmark::State& state) const
    {
        state.counters["aliens"] = double(ship_->aliens().size());
        state.counters["meteors"] = double(ship_->liveMeteors().size());
        state.counters["bullets"] = double(ship_->liveBullets().size());
        state.counters["bosses"] = double(ship_->bossActive(0) + ship_->bossActive(1));
        state.counters["children"] = double(ship_->children()->count());
    }
    bool needsTopUp() const { return frames_ % 150 == 0; }
    bool needsRebuild() const { return frames_ >= 300; }

    void topUp()
    {
        const char* const meteors[] = {"meteor01.png", "meteor02.png", "meteor03.png"};
        for (size_t i = ship_->aliens().size(); i < 60; ++i) {
            const float angle = float(i) * 0.41f;
            Aliens* alien = (i % 3 == 0) ? static_cast<Aliens*>(RedAlien::alien())
                                         : static_cast<Aliens*>(BlueAlien::alien());
            alien->setHp(5);
            ship_->addAlien(alien, {240 + std::cos(angle) * (100 + float(i % 7) * 15),
                                    184 + std::sin(angle) * (80 + float(i % 5) * 10)});
        }
        for (size_t i = ship_->liveMeteors().size(); i < 12; ++i)
            ship_->addMeteor(ZTSprite::spriteWithFile(meteors[i % 3]), {float(40 + 36 * i), 290});
    }

private:
    static void keepAlive() { game.HitsToEarth = game.HealthUpdateNum = 0; }

    Busy busy_;
    ZTAutoreleasePool pool_;
    RecordingGameServices services_;
    std::unique_ptr<GameHarness> harness_;
    Ship* ship_ = nullptr;
    int frames_ = 0;
};

void run(benchmark::State& state, Busy busy, bool draw)
{
    BusyGame busyGame(busy);
    for (auto _ : state) {
        busyGame.frame(draw);
        if (busyGame.needsTopUp() || busyGame.needsRebuild()) {
            state.PauseTiming();
            busyGame.count(state);
            if (busyGame.needsRebuild()) busyGame.rebuild();
            else busyGame.topUp();
            state.ResumeTiming();
        }
    }
}

void BM_MenuFrame(benchmark::State& state)
{
    platform::ResourceBundle::mainBundle().setResourcePath(ZT_RESOURCE_DIR);
    ZTAutoreleasePool pool;
    RecordingGameServices services;
    GameServices::setShared(&services);
    platform::seedGameRandom(5);
    game = GameState{};
    game.rand_bg = 1;
    game.rand_bg_rgb1 = game.rand_bg_rgb2 = game.rand_bg_rgb3 = 180;
    {
        GameHarness harness;
        harness.view()->surface()->setFinishBeforeSwap(true);
        harness.run(MenuScene::MenuScene_main());
        for (int i = 0; i < 30; ++i) harness.step(), pool.drain();
        for (auto _ : state) {
            harness.step();
            pool.drain();
        }
    }
    pool.drain();
    GameServices::setShared(nullptr);
}

void BM_GameLogic_SprayerAndLightning(benchmark::State& state) { run(state, Busy::SprayerAndLightning, false); }
void BM_GameFrame_SprayerAndLightning(benchmark::State& state) { run(state, Busy::SprayerAndLightning, true); }
void BM_GameLogic_BFL(benchmark::State& state) { run(state, Busy::BFL, false); }
void BM_GameFrame_BFL(benchmark::State& state) { run(state, Busy::BFL, true); }

BENCHMARK(BM_GameLogic_SprayerAndLightning)->Unit(benchmark::kMillisecond)->Iterations(900);
BENCHMARK(BM_GameFrame_SprayerAndLightning)->Unit(benchmark::kMillisecond)->Iterations(900);
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_GameLogic_BFL)->Unit(benchmark::kMillisecond)->Iterations(900);
BENCHMARK(BM_GameFrame_BFL)->Unit(benchmark::kMillisecond)->Iterations(900);

}  // namespace
