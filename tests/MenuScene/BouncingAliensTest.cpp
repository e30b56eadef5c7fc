/*
 * Checks the bouncing-aliens screen: which releases lead back to the menu, its scenery, the
 * aliens' hops, and the meteors and satellites that come and go. SetUp builds the scene, finds its
 * BouncingAliens layer and runs it, so each test reads that layer's parts directly. The release
 * test instead builds a fresh scene for every case and replaces the running one, so each case
 * starts on an untouched backdrop.
 */
#include <gtest/gtest.h>

#include "BouncingAliens/BouncingAliens.h"
#include "MenuScene/FrontEndTest.h"
#include "MenuScene/MenuMain.h"
#include "ZTActionManager.h"
#include "ZTSprite.h"
#include "ZTTransitionScene.h"

namespace {

class BouncingAliensTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        scene = BouncingAliensScene::BouncingAliens_main();
        ASSERT_NE(scene, nullptr);
        layer = layerOf<BouncingAliens>(scene);
        ASSERT_NE(layer, nullptr);
        harness->run(scene);
    }
    ZTScene* scene = nullptr;
    BouncingAliens* layer = nullptr;
};

TEST_F(BouncingAliensTest, ReleasesInTheBackZonesLeadToTheMenuAtOnce)
{
    // The zones come from the scenery test. x 10 is in the left zone (0 to 50) and x 460 in the
    // right (432 to 482). y 200 lies inside their height (48 to 321) and y 30 below it. The right
    // zone leads to the menu only when the game is not over, and x 240 is in neither zone.
    const struct {
        CGPoint at;
        bool gameOver;
        bool toMenu;
    } cases[] = {
        {{10, 200}, false, true},  {{10, 200}, true, true},    {{460, 200}, false, true},
        {{460, 200}, true, false}, {{240, 200}, false, false}, {{10, 30}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y << " game over " << c.gameOver);
        ZTScene* backdrop = BouncingAliensScene::BouncingAliens_main();
        harness->director()->replaceScene(backdrop);
        step();
        ASSERT_EQ(running(), backdrop);
        // The flag is set once the backdrop runs, so the outcome follows its value at the release.
        game.GameOver = c.gameOver;
        // Cleared so the count sees only this case's button sound.
        played.clear();
        tap(c.at);
        step();
        if (c.toMenu) {
            // Replaced directly: the menu runs in the next frame, no fade in between.
            EXPECT_NE(runningLayer<MenuMain>(), nullptr);
            EXPECT_EQ(dynamic_cast<ZTTransitionScene*>(running()), nullptr);
            EXPECT_EQ(playedCount("button.wav"), 1);
        } else {
            EXPECT_EQ(running(), backdrop);
            EXPECT_EQ(playedCount("button.wav"), 0);
        }
    }
}

TEST_F(BouncingAliensTest, OnlyTheEndOfATouchCounts)
{
    // The press and the move stay in the left zone, and neither may change the scene.
    press({10, 200});
    moveTo({12, 210});
    step();
    EXPECT_EQ(running(), scene);
    release({240, 200});  // begun in the zone, ended outside
    step();
    EXPECT_EQ(running(), scene);
}

TEST_F(BouncingAliensTest, ItHasTheMenuSceneryWithAPanelAndFewerStars)
{
    EXPECT_EQ(layer->leftZone(), (CGRect{{0, 48}, {50, 273}}));
    EXPECT_EQ(layer->rightZone(), (CGRect{{432, 48}, {50, 273}}));
    EXPECT_GE(layer->starCount(), 67);
    EXPECT_LE(layer->starCount(), 166);
    const CGPoint places[] = {{226, 94}, {74, 42}, {424, 56}, {320, 57}, {162, 66},
                              {33, 110}, {100, 112}, {381, 100}, {280, 112}, {451, 112}};
    for (int i = 0; i < AnimatedBackdrop::kJumpers; ++i) {
        ASSERT_NE(layer->alienJumper(i), nullptr);
        EXPECT_EQ(layer->alienJumper(i)->position(), places[i]) << i;
    }
    ASSERT_NE(layer->backdrop(), nullptr);
    EXPECT_EQ(layer->backdrop()->color(), (ztColor3B{180, 180, 180}));
    // The tint holds the picture's middle at 180/255 of its value, under the panel.
    const ztColor4B middle = harness->pixelAt(20, 300);
    EXPECT_GT(middle.r + middle.g + middle.b, 0);
}

TEST_F(BouncingAliensTest, AliensHopInPlaceAfterTheirOwnShortDelay)
{
    step(16);  // at most 0.45 s each, then the first hop
    int hopping = 0;
    for (int i = 0; i < AnimatedBackdrop::kJumpers; ++i)
        hopping += ZTActionManager::sharedManager()->numberOfRunningActionsInTarget(layer->alienJumper(i)) > 0;
    EXPECT_EQ(hopping, AnimatedBackdrop::kJumpers);
    EXPECT_GE(game.random_height_jumpers, 10);
    EXPECT_LE(game.random_height_jumpers, 29);
    EXPECT_GE(game.random_time_void_jumpers, 4);
    EXPECT_LE(game.random_time_void_jumpers, 7);
    EXPECT_EQ(game.random_height_jumpers_menu, 0);  // the menu's own values are left alone
}

TEST_F(BouncingAliensTest, MeteorsAndSatellitesCrossAndLeaveTheLayer)
{
    const uint32_t before = layer->children()->count();
    // A satellite comes at 15 s; meteors every 0.6 s; each lives at most 13 s.
    step(30 * 16);
    const uint32_t busy = layer->children()->count();
    EXPECT_GT(busy, before + 10);
    // The spawners stop, then 14 more seconds pass, longer than any object's 13 s life. The child
    // count must come back to its value before the first spawn.
    layer->unscheduleAllSelectors();
    step(30 * 14);
    EXPECT_EQ(layer->children()->count(), before);
}

}  // namespace
