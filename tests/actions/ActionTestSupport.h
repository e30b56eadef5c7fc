// Shared pieces of the action suites: a fixture with a fresh scheduler and action manager,
// a coloured node, and actions that count their stops.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZTActionManager.h"
#include "ZTAutoreleasePool.h"
#include "ZTInstantActions.h"
#include "ZTNodeIntervalActions.h"
#include "ZTNode.h"
#include "ZTProtocols.h"
#include "ZTScheduler.h"

// A node with the colour interface, as sprites and colour layers have it.
class ColorNode : public ZTNodeCreator<ColorNode>, public ZTRGBAProtocol {
public:
    void setColor(ztColor3B color) override { color_ = color; }
    ztColor3B color() const override { return color_; }
    GLubyte opacity() const override { return opacity_; }
    void setOpacity(GLubyte opacity) override { opacity_ = opacity; }

    ztColor3B color_ = ztWHITE;
    GLubyte opacity_ = 255;
};

// Any action class with its stops counted.
template <class Base>
class Counted : public ZTActionCreator<Counted<Base>, Base> {
public:
    void stop() override
    {
        ++stops;
        Base::stop();
    }
    int stops = 0;
};

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    void TearDown() override { fresh(); }
    static void fresh()
    {
        ZTActionManager::purgeSharedManager();
        ZTScheduler::purgeSharedScheduler();
    }

    // One pass of the action manager, through the scheduler's tick as in a frame.
    static void pass(float dt) { ZTScheduler::sharedScheduler()->tick(dt); }
    static ZTActionManager* manager() { return ZTActionManager::sharedManager(); }

    // A node on stage (its actions are not paused).
    template <class T = ZTNode>
    static T* runningNode()
    {
        T* node = T::node();
        node->onEnter();
        return node;
    }

    ZTAutoreleasePool pool;
};
