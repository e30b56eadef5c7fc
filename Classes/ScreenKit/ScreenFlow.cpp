#include "ScreenFlow.h"

#include "ArmoryScene/ArmoryScene.h"
#include "ScreenKit.h"
#include "StandIn/StandInScene.h"

namespace screenflow {

ZTScene* menuScene()
{
    return standInScene("Menu - tap to play", [] { screenkit::replaceScene(ArmoryScene::ArmoryScene_main()); });
}

}  // namespace screenflow
