// A running screen around a game for tests: taps at points of the landscape game, frames
// stepped, what runs now, and the sounds played with their gain.
#pragma once

#include "GameTestSupport.h"
#include "ZTDirector.h"
#include "ZTScene.h"
#include "ZTTransitionScene.h"

class ScreenTest : public GameTest {
protected:
    // The run's backdrop as the start-up scene chooses it.
    void SetUp() override
    {
        GameTest::SetUp();
        game.rand_bg = 2;
        game.rand_bg_rgb1 = 200;
        game.rand_bg_rgb2 = 150;
        game.rand_bg_rgb3 = 220;
    }
    static CGPoint viewPoint(CGPoint gl) { return {gl.y, gl.x}; }
    void press(CGPoint gl) { harness->touchBegan(viewPoint(gl)); }
    void moveTo(CGPoint gl) { harness->touchMoved(viewPoint(gl)); }
    void release(CGPoint gl) { harness->touchEnded(viewPoint(gl)); }
    void tap(CGPoint gl)
    {
        press(gl);
        release(gl);
    }
    void step(int frames = 1) { harness->steps(frames); }
    ZTScene* running() const { return harness->director()->runningScene(); }
    // Runs the scene (in place of the running one, switched at once) and answers its layer.
    template <class Layer>
    Layer* open(ZTScene* scene)
    {
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        if (running()) {
            harness->director()->replaceScene(scene);
            step();
        } else {
            harness->run(scene);
        }
        return runningLayer<Layer>();
    }
    // The scene's first child of the given kind, or null.
    template <class Layer>
    static Layer* layerOf(ZTScene* scene)
    {
        if (!scene || !scene->children()) return nullptr;
        for (ZTNode* child : scene->children()->as<ZTNode>())
            if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
        return nullptr;
    }
    // The first layer of the running scene of the given kind (none during a transition).
    template <class Layer>
    Layer* runningLayer() const
    {
        return layerOf<Layer>(running());
    }
    // Sounds of the file at the gain.
    int playedAt(const std::string& file, float gain) const
    {
        return static_cast<int>(std::count_if(played.begin(), played.end(),
                                              [&](auto& p) { return p.file == file && p.gain == gain; }));
    }
};
