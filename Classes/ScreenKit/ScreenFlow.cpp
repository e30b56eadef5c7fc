/*
 * Hands the credits and more-games screens the menu-side pieces they use: the menu scene, the
 * bouncing-aliens backdrop layer and the matching button bar.
 */
#include "ScreenFlow.h"

#include "BouncingAliens/BouncingAliens.h"
#include "MenuScene/MenuScene.h"
#include "ScreenKit.h"
#include "ButtonScene/ButtonScene.h"

namespace screenflow {

ZTScene* menuScene() { return MenuScene::MenuScene_main(); }

ZTLayer* backdropLayer() { return BouncingAliens::node(); }

void addButtonBar(ZTLayer* screen, BarScreen current)
{
    // Credits selects the bar's credits mode and any other screen its more-games mode; when no bar
    // can be made the screen goes without one, otherwise it is drawn at z 3.
    if (ButtonScene* bar = ButtonScene::barFor(current == BarScreen::Credits ? ButtonScene::kCredits : ButtonScene::kMoreGames))
        screen->addChild(bar, 3);
}

}  // namespace screenflow
