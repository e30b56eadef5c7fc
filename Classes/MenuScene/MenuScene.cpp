/*
 * Stacks the menu layer under the button bar in a new scene; if any of the three nodes cannot be
 * made, it logs and returns null.
 */
#include "MenuScene.h"

#include "ButtonScene/ButtonScene.h"
#include "MenuMain.h"
#include "ZTMacros.h"
#include "ZTScene.h"

ZTScene* MenuScene::MenuScene_main()
{
    ZTScene* scene = ZTScene::node();
    MenuMain* menu = MenuMain::node();
    ButtonScene* bar = ButtonScene::node();
    if (!scene || !menu || !bar) {
        ztLog("Zapnik: the menu could not be made");
        return nullptr;
    }
    scene->addChild(menu, 0);
    scene->addChild(bar, 1);
    return scene;
}
