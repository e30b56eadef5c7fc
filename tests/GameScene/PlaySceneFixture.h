// A running play scene for tests: its play layer and status bar, frames stepped from its
// start, taps at points of the landscape game.
#pragma once

#include "GameScene/GameScene.h"
#include "GameScene/Ship.h"
#include "GameScene/StatBar.h"
#include "GameTestSupport.h"
#include "ZTBitmapFontAtlas.h"
#include "ZTScene.h"
#include "ZTTransitionScene.h"

class PlaySceneTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        game.rand_bg = 1;
        game.rand_bg_rgb1 = game.rand_bg_rgb2 = game.rand_bg_rgb3 = 180;
        scene = GameScene::scene();
        ASSERT_NE(scene, nullptr);
        for (ZTNode* child : scene->children()->as<ZTNode>()) {
            if (auto* s = dynamic_cast<Ship*>(child)) ship = s;
            if (auto* b = dynamic_cast<StatBar*>(child)) bar = b;
        }
        ASSERT_NE(ship, nullptr);
        ASSERT_NE(bar, nullptr);
        harness->run(scene);
    }
    // Steps frames until the time (from the scene's start) is reached.
    void runUntil(double seconds)
    {
        while (elapsed() + 1e-6 < seconds) step();
    }
    // A touch at a point of the landscape game (GL space).
    static CGPoint viewPoint(CGPoint gl) { return {gl.y, gl.x}; }
    void tap(CGPoint gl)
    {
        harness->touchBegan(viewPoint(gl));
        harness->touchEnded(viewPoint(gl));
    }
    // Keeps the Earth unharmed, for tests about other things.
    void step(int n, bool protectEarth)
    {
        for (int i = 0; i < n; ++i) {
            if (protectEarth) game.HitsToEarth = game.HealthUpdateNum = 0;
            step();
        }
    }
    int aliensOnStage() const
    {
        int n = 0;
        for (const auto& a : ship->aliens()) n += a->parent() != nullptr;
        return n;
    }
    bool playSceneRunning() const { return harness->director()->runningScene() == scene; }
    double elapsed() const { return frames() / 30.0; }
    int frames() const { return framesRun_; }
    void step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            harness->step();
            ++framesRun_;
        }
    }

    ZTScene* scene = nullptr;
    Ship* ship = nullptr;
    StatBar* bar = nullptr;
    int framesRun_ = 0;
};
