// The progress actions on a progress timer on stage, stepped by the director with fixed dt.
#include <gtest/gtest.h>

#include <vector>

#include "ZTException.h"
#include "ZTProgressActions.h"
#include "ZTPropertyAction.h"
#include "ZTProgressTimer.h"
#include "ZTScene.h"
#include "sprites/SpriteTestSupport.h"

namespace progress_tests {

// Each test gets a radial clockwise timer on a 16×16 white picture, added to a scene the harness
// runs, so actions advance with harness.step.
class ZTProgressActionsTest : public spritetest::SpriteTest {
protected:
    void SetUp() override
    {
        timer = ZTProgressTimer::progressWithTexture(whitePicture("progress-actions", 16, 16));
        timer->setType(kZTProgressTimerTypeRadialClockwise);
        ZTScene* scene = ZTScene::node();
        scene->addChild(timer);
        harness.run(scene);
    }

    // Runs `action` and returns the percentage after each of `steps` frames of 0.25 s (the
    // first frame primes it).
    std::vector<float> percentages(ZTAction* action, int steps)
    {
        timer->runAction(action);
        std::vector<float> seen;
        // The first step primes at time 0, so the first entry is the start value; a 1 s action
        // needs five 0.25 s steps to reach its end.
        for (int i = 0; i < steps; ++i) {
            harness.step(0.25f);
            seen.push_back(timer->percentage());
        }
        return seen;
    }

    ZTProgressTimer* timer = nullptr;
};

TEST_F(ZTProgressActionsTest, ProgressToRunsFromTheCurrentPercentage)
{
    timer->setPercentage(30);
    // From 30 to 70 over 1 s is 10 per step; the sixth entry repeats 70 after the action has
    // finished.
    EXPECT_EQ(percentages(ZTProgressTo::actionWithDuration(1.0f, 70.0f), 6),
              (std::vector<float>{30, 40, 50, 60, 70, 70}));
    EXPECT_EQ(timer->numberOfRunningActions(), 0u);
}

TEST_F(ZTProgressActionsTest, ProgressToOnAFullTimerStartsAgainFromEmpty)
{
    timer->setPercentage(100);
    // Going from 100 to 100, the action restarts from 0 and climbs 25 per step.
    EXPECT_EQ(percentages(ZTProgressTo::actionWithDuration(1.0f, 100.0f), 5),
              (std::vector<float>{0, 25, 50, 75, 100}));
    // The timer's picture followed: a full circle again.
    EXPECT_EQ(timer->vertexDataCount(), 7);
}

TEST_F(ZTProgressActionsTest, ProgressFromToIgnoresTheCurrentPercentage)
{
    timer->setPercentage(60);
    // 100 to 0 in 0.5 s is 50 per step, whatever the timer held before.
    EXPECT_EQ(percentages(ZTProgressFromTo::actionWithDuration(0.5f, 100.0f, 0.0f), 3),
              (std::vector<float>{100, 50, 0}));
}

TEST_F(ZTProgressActionsTest, ReverseOfFromToExchangesTheEnds)
{
    auto* forward = ZTProgressFromTo::actionWithDuration(2.0f, 100.0f, 0.0f);
    auto* back = dynamic_cast<ZTProgressFromTo*>(forward->reverse());
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->duration(), 2);
    EXPECT_EQ(back->from(), 0);
    EXPECT_EQ(back->to(), 100);

    try {
        // ProgressTo has no fixed start, so it throws instead of reversing.
        ZTProgressTo::actionWithDuration(1.0f, 50.0f)->reverse();
        ADD_FAILURE() << "progress-to reversed";
    } catch (const ZTException& e) {
        EXPECT_EQ(e.name(), "ReverseActionNotImplemented");
    }
}

TEST_F(ZTProgressActionsTest, CopiesKeepTheirValues)
{
    Ref<ZTProgressTo> to = ZTProgressTo::actionWithDuration(1.5f, 40.0f)->copy();
    EXPECT_FLOAT_EQ(to->duration(), 1.5f);
    EXPECT_EQ(to->to(), 40);
    Ref<ZTProgressFromTo> fromTo = ZTProgressFromTo::actionWithDuration(0.5f, 10.0f, 20.0f)->copy();
    EXPECT_FLOAT_EQ(fromTo->duration(), 0.5f);
    EXPECT_EQ(fromTo->from(), 10);
    EXPECT_EQ(fromTo->to(), 20);
    // The copy runs 10 to 20 in 0.5 s, which is 5 per step.
    EXPECT_EQ(percentages(fromTo.get(), 3), (std::vector<float>{10, 15, 20}));
}

TEST_F(ZTProgressActionsTest, PropertyActionDrivesThePercentageByName)
{
    timer->setPercentage(10);
    // 0 to 150 in 0.5 s gives 0, 75 and 150, and the last is clamped to 100.
    EXPECT_EQ(percentages(ZTPropertyAction::actionWithDuration(0.5f, "percentage", 0.0f, 150.0f), 3),
              (std::vector<float>{0, 75, 100}));  // clamped like any other percentage
    EXPECT_EQ(timer->vertexDataCount(), 7);
}

}  // namespace progress_tests
