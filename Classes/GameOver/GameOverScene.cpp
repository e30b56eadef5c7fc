#include "GameOverScene.h"

#include <string>

#include "GameScene/GameState.h"
#include "MenuScene/MenuScene.h"
#include "Services/LifetimeTotals.h"
#include "StandIn/StandInScene.h"
#include "ZTDirector.h"
#include "ZTTransitionScene.h"

ZTScene* GameOverScene::GameOver_main()
{
    game.StartUps = 0;
    addGameToLifetimeTotals();
    return standInScene("Game over - score " + std::to_string(game.score) + " - tap for the menu", [] {
        if (ZTScene* menu = MenuScene::MenuScene_main())
            ZTDirector::sharedDirector()->replaceScene(ZTFadeTransition::transitionWithDuration(0.5f, menu));
    });
}
