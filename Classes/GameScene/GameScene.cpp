#include "GameScene.h"

#include "Background.h"
#include "Ship.h"
#include "StatBar.h"
#include "ZTScene.h"

ZTScene* GameScene::scene()
{
    ZTScene* scene = ZTScene::node();
    // Made in this order, so the play layer's draws come before the status bar's and the backdrop's.
    Ship* ship = Ship::node();
    if (ship) scene->addChild(ship, 4);
    StatBar* bar = StatBar::node();
    if (bar) scene->addChild(bar, 6);
    Background* background = Background::node();
    if (background) scene->addChild(background, 3);
    return scene;
}
