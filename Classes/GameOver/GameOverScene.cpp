#include "GameOverScene.h"

#include "GameOverMain.h"
#include "ZTScene.h"

ZTScene* GameOverScene::GameOver_main()
{
    ZTScene* scene = ZTScene::node();
    GameOverMain* layer = GameOverMain::node();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 3);
    return scene;
}
