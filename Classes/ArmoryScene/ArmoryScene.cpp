#include "ArmoryScene.h"

#include "GameScene/GameScene.h"
#include "GameScene/GameState.h"
#include "StandIn/StandInScene.h"
#include "ZTDirector.h"
#include "ZTTransitionScene.h"

ZTScene* ArmoryScene::ArmoryScene_main()
{
    // The first entry of a new game sets it up.
    if (game.StartUps++ == 0) gameStateNewGame();
    // As the continue button: back into the paused game, which takes up the flags, or into a
    // new one.
    return standInScene("Armory - tap to continue", [] {
        ZTDirector* director = ZTDirector::sharedDirector();
        if (game.WentToGameScene) {
            director->popScene();
            game.isArmoryScreen = game.isArmoryScreen2 = true;
        } else if (ZTScene* play = GameScene::scene()) {
            director->replaceScene(ZTFadeTransition::transitionWithDuration(0.5f, play));
        }
    });
}
