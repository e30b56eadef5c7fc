#include "ArmoryScene.h"

#include "ArmoryMain.h"
#include "ZTScene.h"

ZTScene* ArmoryScene::ArmoryScene_main()
{
    ZTScene* scene = ZTScene::node();
    ArmoryMain* layer = ArmoryMain::node();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 1);
    return scene;
}
