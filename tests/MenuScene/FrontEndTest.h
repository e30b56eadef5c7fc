// A front-end screen running in the harness: frames stepped, taps at points of the
// landscape game, and the layer of a kind found in the running scene.
#pragma once

#include "GameScene/GameTestSupport.h"
#include "SimpleAudioEngine.h"
#include "ZTScene.h"

class FrontEndTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        game.rand_bg = 1;
        game.rand_bg_rgb1 = game.rand_bg_rgb2 = game.rand_bg_rgb3 = 180;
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
    void step(int n = 1) { harness->steps(n); }
    void stepSeconds(double seconds) { step(int(seconds * 30 + 0.5)); }
    bool musicPlaying() const { return SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying(); }
    ZTScene* running() const { return harness->director()->runningScene(); }

    // The running scene's child of the given kind, or null.
    template <class Layer>
    Layer* layerOf(ZTScene* scene) const
    {
        if (!scene || !scene->children()) return nullptr;
        for (ZTNode* child : scene->children()->as<ZTNode>())
            if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
        return nullptr;
    }
    template <class Layer>
    Layer* runningLayer() const
    {
        return layerOf<Layer>(running());
    }
};
