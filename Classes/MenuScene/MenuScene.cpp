#include "MenuScene.h"

#include "MenuMain.h"
#include "ZTMacros.h"
#include "ZTScene.h"

ZTScene* MenuScene::MenuScene_main()
{
    ZTScene* scene = ZTScene::node();
    MenuMain* menu = MenuMain::node();
    if (!scene || !menu) {
        ztLog("Zapnik: the menu could not be made");
        return nullptr;
    }
    scene->addChild(menu, 0);
    return scene;
}
