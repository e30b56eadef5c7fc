// More games: two different games of the three in every order, the pressed tint, a release
// opening the game's exact link as one argument of the browser, and a file link refused.
#include <set>

#include "GameScene/ScreenTestSupport.h"
#include "MoreGames/MoreGamesScene.h"
#include "ZTSprite.h"
#include "platform/URLOpener.h"
#include "support/FakeBrowser.h"

namespace {

class MoreGamesTest : public ScreenTest {
protected:
    MoreGames* openMoreGames() { return open<MoreGames>(MoreGamesScene::MoreGamesScene_main()); }
};

TEST_F(MoreGamesTest, TwoDifferentGamesInEveryOrder)
{
    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i < 60; ++i) {
        MoreGames* layer = MoreGames::node();
        ASSERT_NE(layer, nullptr);
        EXPECT_NE(layer->upperGame(), layer->lowerGame());
        pairs.insert({layer->upperGame(), layer->lowerGame()});
    }
    EXPECT_EQ(pairs.size(), 6u);
}

TEST_F(MoreGamesTest, APressTintsAGameAndAReleaseOnItOpensItsLink)
{
    MoreGames* screen = openMoreGames();
    ASSERT_NE(screen, nullptr);
    const CGPoint upper = screen->upperPicture()->position();
    const CGPoint lower = screen->lowerPicture()->position();
    press(upper);
    EXPECT_EQ(screen->upperPicture()->color().r, 135);
    moveTo({240, 300});
    EXPECT_EQ(screen->upperPicture()->color().r, 255);
    release({240, 300});
    EXPECT_TRUE(services.openedURLs.empty());

    // Begun elsewhere, released on the lower game.
    press({240, 300});
    release(lower);
    ASSERT_EQ(services.openedURLs.size(), 1u);
    EXPECT_EQ(services.openedURLs[0], MoreGames::link(screen->lowerGame()));
    for (const auto& p : played) ADD_FAILURE() << p.file;
}

TEST_F(MoreGamesTest, TheBrowserGetsTheExactLinkAsOneArgumentAndNoFileLink)
{
    testsupport::FakeBrowser browser;
    GameServices::setShared(nullptr);

    MoreGames* screen = openMoreGames();
    ASSERT_NE(screen, nullptr);
    GameServices::shared().openURL("file:///etc/passwd");
    tap(screen->upperPicture()->position());
    EXPECT_EQ(browser.calls(platform::URLOpener::shared()),
              "argc=1\n[" + MoreGames::link(screen->upperGame()) + "]\n");
}

}  // namespace
