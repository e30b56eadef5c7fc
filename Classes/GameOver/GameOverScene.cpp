#include "GameOverScene.h"

#include <string>

#include "GameScene/GameScene.h"
#include "GameScene/GameState.h"
#include "StandIn/StandInScene.h"
#include "ZTDirector.h"
#include "ZTTransitionScene.h"

ZTScene* GameOverScene::GameOver_main()
{
    return standInScene("Game over - score " + std::to_string(game.score) + " - tap to play again", [] {
        gameStateNewGame();
        ZTDirector::sharedDirector()->replaceScene(ZTFadeTransition::transitionWithDuration(0.5f, GameScene::scene()));
    });
}
