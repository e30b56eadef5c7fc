// Shared pieces of the transition suites: recording scenes of one colour with a touch layer,
// and a fixture on the game harness that steps frames, reads the centre pixel and taps.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ZTAutoreleasePool.h"
#include "ZTLayer.h"
#include "ZTTouchDispatcher.h"
#include "ZTTransitionScene.h"
#include "support/GameHarness.h"
#include "support/StageScene.h"

namespace transition_test {

// What the scenes of a test did, in order ("A.enter", "B.draw", "A.touch", ...).
inline std::vector<std::string> events;

// Records the touches that reach a scene.
class TouchLayer : public ZTLayer {
public:
    static TouchLayer* make(const std::string& name)
    {
        TouchLayer* layer = ztCreate<TouchLayer>(&TouchLayer::init);
        layer->name = name;
        layer->setIsTouchEnabled(true);
        return layer;
    }
    void ztTouchesBegan(ZTTouchSet*, ZTEvent*) override { events.push_back(name + ".touch"); }
    std::string name;
};

// A recording scene filled with one colour, with a touch layer.
inline StageScene* makeScene(const std::string& name, ztColor3B color)
{
    StageScene* scene = StageScene::named(name, events);
    scene->addChild(ZTColorLayer::layerWithColor({color.r, color.g, color.b, 255}));
    scene->addChild(TouchLayer::make(name));
    return scene;
}

inline constexpr float kFrame = 1.0f / 32;
inline constexpr ztColor3B kRed{255, 0, 0};
inline constexpr ztColor3B kBlue{0, 0, 255};
inline constexpr ztColor3B kGreen{0, 255, 0};

class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    bool has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    std::vector<std::string> without(const std::string& suffix) const
    {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.size() < suffix.size() || e.compare(e.size() - suffix.size(), suffix.size(), suffix) != 0) out.push_back(e);
        return out;
    }
    ztColor4B centre() const { return harness.pixelAt(240, 160); }
    bool touchReaches(const std::string& layer)
    {
        events.clear();
        harness.touchBegan({160, 240});
        harness.touchEnded({160, 240});
        return has(layer + ".touch");
    }
    // Steps until the director runs `scene`; the number of frames, or -1.
    int stepUntilRunning(ZTScene* scene, int limit = 60)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            harness.step(kFrame);
            if (harness.director()->runningScene() == scene) return frame;
        }
        return -1;
    }
    ZTAutoreleasePool pool;
    GameHarness harness;
};

}  // namespace transition_test
