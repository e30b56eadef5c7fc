#include "FrontEndScreens.h"

#include "ArmoryScene/ArmoryScene.h"
#include "BouncingAliens/BouncingAliens.h"
#include "Services/GameServices.h"
#include "StandIn/StandInScene.h"
#include "ZTDirector.h"
#include "ZTTransitionScene.h"

namespace {
// A notice over the bouncing-aliens backdrop, whose back zones lead to the menu.
ZTScene* standInOverBackdrop(const char* text)
{
    ZTScene* scene = BouncingAliensScene::BouncingAliens_main();
    if (scene) {
        if (ZTScene* notice = standInScene(text, nullptr)) {
            for (ZTNode* child : notice->children()->as<ZTNode>()) {
                Ref<ZTNode> keep(child, kZTRetain);
                child->removeFromParentAndCleanup(false);
                scene->addChild(child, 2);
                break;
            }
        }
    }
    return scene;
}
}  // namespace

ZTScene* armoryScreen() { return ArmoryScene::ArmoryScene_main(); }

ZTScene* creditsScreen() { return standInOverBackdrop("Credits - tap an edge to go back"); }

ZTScene* moreGamesScreen() { return standInOverBackdrop("More games - tap an edge to go back"); }

ZTScene* helpScreen()
{
    // The help, once shown, is not offered again.
    GameServices::shared().setString("helpMenuShown", "1");
    return standInScene("Help - tap to go to the armory", [] {
        ZTDirector::sharedDirector()->replaceScene(ZTFadeTransition::transitionWithDuration(0.5f, armoryScreen()));
    });
}
