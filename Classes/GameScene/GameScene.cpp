#include "GameScene.h"

#include "Background.h"
#include "Ship.h"
#include "StatBar.h"
#include "ZTMacros.h"
#include "ZTScene.h"

ZTScene* GameScene::scene()
{
    // Made in this order, so the play layer draws its random numbers before the status bar
    // and the backdrop.
    ZTScene* scene = ZTScene::node();
    Ship* ship = Ship::node();
    StatBar* bar = StatBar::node();
    Background* background = Background::node();
    if (!scene || !ship || !bar || !background) {
        ztLog("Zapnik: the play scene's pictures or fonts are missing");
        return nullptr;
    }
    scene->addChild(ship, 4);
    scene->addChild(bar, 6);
    scene->addChild(background, 3);
    return scene;
}
