// Shared pieces of the grid suites: the director on its 480 x 320 landscape window, a check
// for named errors, and a scene whose one full-screen layer carries the grid under test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/GameHarness.h"
#include "ZTActionManager.h"
#include "ZTAutoreleasePool.h"
#include "ZTException.h"
#include "ZTLayer.h"
#include "ZTScene.h"
#include "ZTScheduler.h"

class GridTest : public ::testing::Test {
protected:
    void TearDown() override { ZTActionManager::purgeSharedManager(); }

    // The call raises the named error with this reason.
    static void expectNamedError(const std::function<void()>& call, const std::string& name, const std::string& reason)
    {
        try {
            call();
            ADD_FAILURE() << "no " << name << " error";
        } catch (const ZTException& e) {
            EXPECT_EQ(e.name(), name);
            EXPECT_EQ(e.reason(), reason);
        }
    }

    // A running scene holding one full-screen layer of the colour (drawn once).
    ZTColorLayer* stageLayer(ztColor4B color)
    {
        ZTScene* scene = ZTScene::node();
        ZTColorLayer* layer = ZTColorLayer::layerWithColor(color);
        scene->addChild(layer);
        harness.run(scene);
        return layer;
    }

    // One pass of the actions with dt, without drawing.
    static void pass(float dt) { ZTScheduler::sharedScheduler()->tick(dt); }

    ZTAutoreleasePool pool;
    GameHarness harness;
};

// Effects run by hand on a white full-screen layer, whose grid is of kind GridT.
template <class GridT>
class EffectTest : public GridTest {
protected:
    void SetUp() override { node = stageLayer({255, 255, 255, 255}); }

    // Starts the action on the node and applies time t.
    template <class A>
    A* at(A* action, float t)
    {
        action->startWithTarget(node);
        action->update(t);
        return action;
    }
    GridT* grid() const { return static_cast<GridT*>(node->grid()); }

    ZTNode* node = nullptr;
};

inline bool operator==(const ztVertex3F& a, const ztVertex3F& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline void PrintTo(const ztVertex3F& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
