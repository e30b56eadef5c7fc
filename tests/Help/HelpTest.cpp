// The help: it records that it was shown, turns its page once however quickly the taps come,
// and a tap on the second page opens the armory.
#include "ArmoryScene/ArmoryMain.h"
#include "GameScene/ScreenTestSupport.h"
#include "Help/HelpScene.h"
#include "ZTSprite.h"

namespace {

class HelpTest : public ScreenTest {
protected:
    HelpMain* openHelp() { return open<HelpMain>(HelpScene::HelpScene_main()); }
};

TEST_F(HelpTest, BuildingItRecordsThatTheHelpWasShown)
{
    EXPECT_EQ(services.defaults.count("helpMenuShown"), 0u);
    ASSERT_NE(HelpScene::HelpScene_main(), nullptr);
    EXPECT_EQ(services.defaults["helpMenuShown"], "1");
}

TEST_F(HelpTest, TwoQuickTapsTurnOnePageAndTheNextTapOpensTheArmory)
{
    HelpMain* help = openHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->secondPage()->opacity(), 0);
    tap({100, 100});
    step(6);
    tap({300, 200});
    EXPECT_EQ(playedCount("button.wav"), 1);
    step(15);
    EXPECT_EQ(help->firstPage(), nullptr);
    EXPECT_EQ(help->secondPage()->opacity(), 255);
    EXPECT_EQ(runningLayer<HelpMain>(), help);

    game.StartUps = 0;
    tap({240, 160});
    EXPECT_EQ(playedCount("button.wav"), 2);
    step(20);
    EXPECT_NE(runningLayer<ArmoryMain>(), nullptr);
    EXPECT_EQ(game.StartUps, 1);
}

}  // namespace
