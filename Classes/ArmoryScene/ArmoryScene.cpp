#include "ArmoryScene.h"

#include "ArmoryMain.h"
#include "ScreenKit/ScreenKit.h"

ZTScene* ArmoryScene::ArmoryScene_main()
{
    return screenkit::sceneWith<ArmoryMain>(1);
}
