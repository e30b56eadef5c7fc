#include "ArmoryScene.h"

#include "GameScene/GameState.h"
#include "ZTDirector.h"
#include "ZTLabel.h"
#include "ZTLayer.h"
#include "ZTScene.h"

namespace {

class ArmoryStandIn : public ZTNodeCreator<ArmoryStandIn, ZTLayer> {
public:
    bool init() override
    {
        if (!ZTLayer::init()) return false;
        ++game.StartUps;
        isTouchEnabled_ = true;
        if (ZTLabel* label = ZTLabel::labelWithString("Armory - tap to continue", "Verdana", 18)) {
            label->setPosition({240, 160});
            addChild(label);
        }
        return true;
    }

    void ztTouchesEnded(ZTTouchSet*, ZTEvent*) override
    {
        if (left_) return;
        left_ = true;
        game.isArmoryScreen = game.isArmoryScreen2 = true;
        ZTDirector::sharedDirector()->popScene();
    }

private:
    bool left_ = false;
};

}  // namespace

ZTScene* ArmoryScene::ArmoryScene_main()
{
    ZTScene* scene = ZTScene::node();
    if (ArmoryStandIn* layer = ArmoryStandIn::node()) scene->addChild(layer);
    return scene;
}
