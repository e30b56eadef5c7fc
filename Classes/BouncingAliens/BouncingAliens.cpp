/*
 * Builds the menu's animated space backdrop, adds a translucent panel on top and sends a release
 * in either edge zone back to the menu. The right zone works only while GameOver is clear, and the
 * menu's own button bar clears it on a release.
 */
#include "BouncingAliens.h"

#include "ButtonScene/ButtonRect.h"
#include "GameScene/GameSound.h"
#include "GameScene/GameState.h"
#include "MenuScene/MenuScene.h"
#include "ZTDirector.h"
#include "ZTScene.h"
#include "ZTSprite.h"

bool BouncingAliens::init()
{
    if (!ZTLayer::init()) return false;
    ZTDirector::sharedDirector()->setDisplayFPS(false);
    isTouchEnabled_ = true;
    GameState& g = game;
    buildBackdrop({kZTPixelFormatRGBA4444, kZTPixelFormatRGBA8888, 2600, 0},
                  {&g.random_time_jumpers, &g.random_height_jumpers, &g.random_time_void_jumpers, &g.objs_spawn_x,
                   &g.objs_spawn_y, &g.objs_move_x, &g.objs_move_y, &g.rand_speed_ba_sat, &g.moveAction_sat});

    // Set before the panel loads so that its texture takes the RGBA4444 format.
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA4444);
    if (ZTSprite* panel = ZTSprite::spriteWithFile("panel.png")) {
        panel->setPosition({ZTDirector::sharedDirector()->winSize().width / 2, 181});
        panel->setOpacity(200);
        addChild(panel, 10);
    }
    // The zones cover x 0 to 50 and x 432 to 482, both from y 48 to 321.
    left = {{0, 48}, {50, 273}};
    right = {{432, 48}, {50, 273}};
    return true;
}

void BouncingAliens::ztTouchesEnded(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    // A release at (20, 100) always leaves; one at (460, 100) leaves only while GameOver is false;
    // a release anywhere else does nothing.
    if (!CGRectContainsPoint(left, p) && !(CGRectContainsPoint(right, p) && !game.GameOver)) return;
    GameSound::playEffect("button.wav", 1.0f, 0.0f, 3.0f);
    if (ZTScene* menu = MenuScene::MenuScene_main()) ZTDirector::sharedDirector()->replaceScene(menu);
}

ZTScene* BouncingAliensScene::BouncingAliens_main()
{
    ZTScene* scene = ZTScene::node();
    BouncingAliens* layer = BouncingAliens::node();
    // Null if either node fails, so callers must check before pushing the scene.
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 1);
    return scene;
}
