#include "ScreenFlow.h"

#include "ArmoryScene/ArmoryScene.h"
#include "ScreenKit.h"
#include "ScreenStandIns.h"
#include "StandIn/StandInScene.h"

namespace screenflow {

ZTScene* menuScene()
{
    return standInScene("Menu - tap to play", [] { screenkit::replaceScene(ArmoryScene::ArmoryScene_main()); });
}

ZTLayer* backdropLayer() { return PlainBackdrop::node(); }

void addButtonBar(ZTLayer* screen, BarScreen current)
{
    if (ButtonBarStandIn* bar = ButtonBarStandIn::barFor(current)) screen->addChild(bar, 3);
}

}  // namespace screenflow
