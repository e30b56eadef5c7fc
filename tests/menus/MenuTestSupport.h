// The menu, parallax and ribbon suites run on the game harness (landscape 480 × 320, touches
// through the GL view and the real touch dispatcher) with pictures made at test time.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ZTException.h"
#include "ZTLayer.h"
#include "ZTMenu.h"
#include "ZTMenuItem.h"
#include "ZTScene.h"
#include "sprites/SpriteTestSupport.h"

// Prints "(x, y)" in test failure messages.
inline void PrintTo(const CGPoint& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }

namespace menutest {

// Counts its operations' calls and keeps the last sender.
class Target : public ZTObject {
public:
    void pressed(ZTObject* sender)
    {
        ++pressedCount;
        lastSender = sender;
    }
    void tapped() { ++tappedCount; }

    int pressedCount = 0;
    int tappedCount = 0;
    ZTObject* lastSender = nullptr;
};

// Expects `call` to raise the named error.
template <class F>
void expectNamedError(F call, const std::string& name, const std::string& reason)
{
    try {
        call();
        ADD_FAILURE() << "no " << name << " raised";
    } catch (const ZTException& e) {
        EXPECT_EQ(e.name(), name);
        EXPECT_EQ(e.reason(), reason);
    }
}

// A touch-enabled standard layer that records the phases it sees.
class RecordingLayer : public ZTLayer {
public:
    static RecordingLayer* make()
    {
        RecordingLayer* layer = ztCreate<RecordingLayer>(&RecordingLayer::init);
        layer->setIsTouchEnabled(true);
        return layer;
    }
    void ztTouchesBegan(ZTTouchSet*, ZTEvent*) override { phases.push_back("began"); }
    void ztTouchesMoved(ZTTouchSet*, ZTEvent*) override { phases.push_back("moved"); }
    void ztTouchesEnded(ZTTouchSet*, ZTEvent*) override { phases.push_back("ended"); }

    std::vector<std::string> phases;
};

class MenuTest : public spritetest::SpriteTest {
protected:
    // A plain item of the given size that counts its activations.
    ZTMenuItem* countingItem(CGSize size, int* count)
    {
        ZTMenuItem* item = ZTMenuItem::itemWithBlock([count](ZTMenuItem*) { ++*count; });
        item->setContentSize(size);
        return item;
    }
    // A solid 32 × 32 picture, cached under its name.
    void solidPicture(const std::string& name, testpics::RGBA colour)
    {
        picture(name, 32, 32, false, [colour](uint32_t, uint32_t) { return colour; });
    }
    // Runs a scene holding the nodes (in order), in place of the one running, and draws its
    // first frame.
    ZTScene* stage(const std::vector<ZTNode*>& nodes)
    {
        ZTScene* scene = ZTScene::node();
        for (ZTNode* node : nodes) scene->addChild(node);
        if (harness.director()->runningScene()) {
            harness.director()->replaceScene(scene);
            harness.step();
        } else {
            harness.run(scene);
        }
        return scene;
    }
    // Orientation 3 shows GL point (x, y) at view point (y, x).
    static CGPoint viewPoint(CGPoint gl) { return {gl.y, gl.x}; }
    void touchDown(CGPoint gl) { harness.touchBegan(viewPoint(gl)); }
    void touchMove(CGPoint gl) { harness.touchMoved(viewPoint(gl)); }
    void touchUp(CGPoint gl) { harness.touchEnded(viewPoint(gl)); }
    void tap(CGPoint gl)
    {
        touchDown(gl);
        touchUp(gl);
    }
};

}  // namespace menutest
