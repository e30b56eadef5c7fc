// Twenty minutes of play at a fixed step with a seeded stream of random touches: the Earth is
// kept alive until minute 19 and then falls; the game must end in the game-over scene, and the
// count of live game objects must not grow between minute 7 (the field has filled by then) and
// minute 15.
#include <cstdio>
#include <random>

#include "PlaySceneFixture.h"
#include "ZTScheduler.h"

namespace {

class SoakTest : public PlaySceneTest {
protected:
    // Nodes in the play scene's tree plus the members of the play layer's lists.
    static int countNodes(ZTNode* node)
    {
        int n = 1;
        if (node->children())
            for (ZTNode* child : node->children()->as<ZTNode>()) n += countNodes(child);
        return n;
    }
    int liveObjects() const
    {
        return countNodes(scene) + int(ship->aliens().size() + ship->liveBullets().size() +
                                       ship->liveMeteors().size() + ship->liveSats().size() +
                                       ship->livePowerups().size());
    }
    // One frame: the scheduler's tick alone, or a whole drawn frame every `drawEvery` frames.
    void frame(int index, int drawEvery)
    {
        if (index % drawEvery == 0) {
            step();
        } else {
            ZTScheduler::sharedScheduler()->tick(1.0f / 30);
            ++framesRun_;
        }
        pool.drain();
    }
};

TEST_F(SoakTest, TwentyMinutesOfRandomPlayEndInGameOverWithoutGrowth)
{
    std::mt19937 touches(20261214);
    // Touches stay off the status bar, whose tap would pause the game.
    std::uniform_real_distribution<float> x(0, 480), y(56, 320), hold(0.1f, 2.0f), pause(0.1f, 1.5f);
    bool touching = false, onIcon = false;
    double nextChange = 1.0;
    CGPoint at{};
    std::vector<int> perMinute;
    int minuteTotal = 0;
    constexpr int kMinute = 30 * 60;
    const int keepAliveUntil = 19 * kMinute;
    int index = 0;
    for (; index < 21 * kMinute && playSceneRunning(); ++index) {
        if (index < keepAliveUntil) game.HitsToEarth = game.HealthUpdateNum = 0;
        if (elapsed() >= nextChange) {
            if (touching) {
                harness->touchEnded(viewPoint(at));
                touching = false;
                nextChange = elapsed() + pause(touches);
            } else {
                // Now and then a tap on the smart-bomb or BFL icon.
                const int kind = int(touches() % 10);
                onIcon = kind < 2;
                at = kind == 0 ? CGPoint{20, 30} : kind == 1 ? CGPoint{55, 25} : CGPoint{x(touches), y(touches)};
                harness->touchBegan(viewPoint(at));
                touching = true;
                nextChange = elapsed() + hold(touches);
            }
        }
        if (touching && !onIcon && index % 15 == 0) {
            at = {std::clamp(at.x + x(touches) / 8 - 30, 0.0f, 479.0f), at.y};
            harness->touchMoved(viewPoint(at));
        }
        frame(index, 30);
        // The mean of the drawn frames' counts, so one crowded moment does not pass for growth.
        if (index % 30 == 0) minuteTotal += liveObjects();
        if (index % kMinute == kMinute - 1) {
            perMinute.push_back(minuteTotal / (kMinute / 30));
            minuteTotal = 0;
        }
    }
    for (size_t m = 0; m < perMinute.size(); ++m) std::printf("minute %zu: %d live objects\n", m + 1, perMinute[m]);
    ASSERT_GE(perMinute.size(), 16u);
    EXPECT_GE(game.minutes, 19);
    // Let the end and its fade run with drawn frames.
    for (int i = 0; i < 90 && playSceneRunning(); ++i) step();
    step(30);
    EXPECT_TRUE(game.GameOver);
    EXPECT_FALSE(playSceneRunning());
    EXPECT_EQ(bar->gameEnds(), 1);
    EXPECT_LE(perMinute[14], perMinute[6] + 40) << "minute 15 against minute 7";
}

}  // namespace
