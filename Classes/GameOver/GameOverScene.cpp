#include "GameOverScene.h"

#include "GameOverMain.h"
#include "ScreenKit/ScreenKit.h"

ZTScene* GameOverScene::GameOver_main()
{
    return screenkit::sceneWith<GameOverMain>(3);
}
