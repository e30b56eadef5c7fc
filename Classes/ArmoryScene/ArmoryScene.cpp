#include "ArmoryScene.h"

#include "GameScene/GameState.h"
#include "StandIn/StandInScene.h"
#include "ZTDirector.h"

ZTScene* ArmoryScene::ArmoryScene_main()
{
    ++game.StartUps;
    // As the continue button: back into the paused game, which takes up the flags.
    return standInScene("Armory - tap to continue", [] {
        game.isArmoryScreen = game.isArmoryScreen2 = true;
        ZTDirector::sharedDirector()->popScene();
    });
}
