// More games: two different games of the three in every order, the pressed tint, a release
// opening the game's exact link as one argument of the browser, and a file link refused.
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "GameScene/ScreenTestSupport.h"
#include "MoreGames/MoreGamesScene.h"
#include "ZTSprite.h"
#include "platform/URLOpener.h"
#include "support/SoundFiles.h"

namespace {

class MoreGamesTest : public ScreenTest {
protected:
    MoreGames* openMoreGames()
    {
        ZTScene* scene = MoreGamesScene::MoreGamesScene_main();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        harness->run(scene);
        return runningLayer<MoreGames>();
    }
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

// A fake `xdg-open` first on PATH that writes its argument count and each argument.
TEST_F(MoreGamesTest, TheBrowserGetsTheExactLinkAsOneArgumentAndNoFileLink)
{
    testsupport::ScratchDir scratch;
    const std::string script = scratch.file("xdg-open");
    std::ofstream(script) << "#!/bin/sh\n"
                             "{ printf 'argc=%s\\n' \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } >> \""
                          << scratch.file("calls") << "\"\n";
    chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    const std::string savedPath = path ? path : "";
    setenv("PATH", (scratch.path() + ":" + savedPath).c_str(), 1);
    GameServices::setShared(nullptr);

    MoreGames* screen = openMoreGames();
    ASSERT_NE(screen, nullptr);
    GameServices::shared().openURL("file:///etc/passwd");
    tap(screen->upperPicture()->position());
    for (int i = 0; i < 500 && platform::URLOpener::shared().childrenRunning() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::stringstream calls;
    calls << std::ifstream(scratch.file("calls")).rdbuf();
    EXPECT_EQ(calls.str(), "argc=1\n[" + MoreGames::link(screen->upperGame()) + "]\n");
    setenv("PATH", savedPath.c_str(), 1);
}

}  // namespace
