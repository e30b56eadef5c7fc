#include "ScreenFlow.h"

#include "BouncingAliens/BouncingAliens.h"
#include "MenuScene/MenuScene.h"
#include "ScreenKit.h"
#include "ScreenStandIns.h"

namespace screenflow {

ZTScene* menuScene() { return MenuScene::MenuScene_main(); }

ZTLayer* backdropLayer() { return BouncingAliens::node(); }

void addButtonBar(ZTLayer* screen, BarScreen current)
{
    if (ButtonBarStandIn* bar = ButtonBarStandIn::barFor(current)) screen->addChild(bar, 3);
}

}  // namespace screenflow
