// A stage for overlay tests: the harness's director on the offscreen view with a green frame
// and a layer that counts the touches the game receives; events pass through the platform's
// application as in the running game, and presented pixels are read back at canvas points.
#pragma once

#include <gtest/gtest.h>

#include <GLES/gl.h>

#include "ZTLayer.h"
#include "ZTScene.h"
#include "platform/Application.h"
#include "platform/EventPump.h"
#include "platform/GLSurface.h"
#include "platform/OverlayStack.h"
#include "platform/ResourceBundle.h"
#include "platform/RunLoop.h"
#include "support/GameHarness.h"

// Counts the touch phases the game's touch dispatcher hands to a layer.
class TouchCountingLayer : public ZTNodeCreator<TouchCountingLayer, ZTLayer> {
public:
    bool init() override
    {
        if (!ZTLayer::init()) return false;
        isTouchEnabled_ = true;
        return true;
    }
    void ztTouchesBegan(ZTTouchSet*, ZTEvent*) override { ++began; }
    void ztTouchesEnded(ZTTouchSet*, ZTEvent*) override { ++ended; }
    int began = 0, ended = 0;
};

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& p)
{
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

inline constexpr Rgb kFrameGreen{0, 255, 0};

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::OverlayStack::shared().reset();
        platform::ResourceBundle::mainBundle().setResourcePath(ZT_RESOURCE_DIR);
        ZTScene* scene = ZTScene::node();
        scene->addChild(ZTColorLayer::layerWithColor({0, 255, 0, 255}));
        layer = TouchCountingLayer::node();
        scene->addChild(layer);
        harness.run(scene);
        platform::Application& app = platform::Application::shared();
        app.setTouchHandler([view = harness.view()](const platform::TouchSample& s) { view->handleTouchSample(s); });
        app.pumpEvents();  // whatever the window system queued before
    }
    void TearDown() override
    {
        platform::Application::shared().setTouchHandler(nullptr);
        platform::OverlayStack::shared().reset();
    }

    uint32_t window() const { return harness.view()->windowId(); }

    // The window point showing a canvas point.
    void windowPoint(float cx, float cy, int& x, int& y) const
    {
        float px = 0, py = 0;
        platform::OverlayStack::shared().windowFit().fromCanvas(cx, cy, px, py);
        x = static_cast<int>(px);
        y = static_cast<int>(py);
    }

    void press(float cx, float cy, bool down)
    {
        int x = 0, y = 0;
        windowPoint(cx, cy, x, y);
        platform::inject::mouseButton(window(), x, y, down);
    }

    // A tap at a canvas point, delivered through the application's event handling.
    void tap(float cx, float cy)
    {
        press(cx, cy, true);
        press(cx, cy, false);
        platform::Application::shared().pumpEvents();
    }

    void key(platform::Key k)
    {
        platform::inject::key(window(), k);
        platform::Application::shared().pumpEvents();
    }

    // One pass of the main run loop, as the running game makes between frames.
    void pass() { platform::RunLoop::main().runOnce(0); }

    // What the window shows at a canvas point, with the overlays, read back from the framebuffer.
    Rgb presentedAt(float cx, float cy) const
    {
        int dw = 0, dh = 0;
        platform::OverlayStack::shared().host()->drawableSize(dw, dh);
        const platform::OverlayFit fit = platform::OverlayFit::of(float(dw), float(dh));
        float px = 0, py = 0;
        fit.fromCanvas(cx, cy, px, py);
        unsigned char rgba[4] = {};
        EXPECT_TRUE(harness.view()->renderer()->readPresentedPixels(static_cast<int>(px), dh - 1 - static_cast<int>(py),
                                                                     1, 1, rgba));
        return {rgba[0], rgba[1], rgba[2]};
    }

    GameHarness harness;
    TouchCountingLayer* layer = nullptr;
};
