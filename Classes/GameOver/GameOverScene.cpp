#include "GameOverScene.h"

#include <string>

#include "GameScene/GameScene.h"
#include "GameScene/GameState.h"
#include "ZTDirector.h"
#include "ZTLabel.h"
#include "ZTLayer.h"
#include "ZTScene.h"
#include "ZTTransitionScene.h"

namespace {

class GameOverStandIn : public ZTNodeCreator<GameOverStandIn, ZTLayer> {
public:
    bool init() override
    {
        if (!ZTLayer::init()) return false;
        isTouchEnabled_ = true;
        const std::string text = "Game over - score " + std::to_string(game.score) + " - tap to play again";
        if (ZTLabel* label = ZTLabel::labelWithString(text, "Verdana", 18)) {
            label->setPosition({240, 160});
            addChild(label);
        }
        return true;
    }

    void ztTouchesEnded(ZTTouchSet*, ZTEvent*) override
    {
        if (left_) return;
        left_ = true;
        gameStateNewGame();
        ZTDirector::sharedDirector()->replaceScene(ZTFadeTransition::transitionWithDuration(0.5f, GameScene::scene()));
    }

private:
    bool left_ = false;
};

}  // namespace

ZTScene* GameOverScene::GameOver_main()
{
    ZTScene* scene = ZTScene::node();
    if (GameOverStandIn* layer = GameOverStandIn::node()) scene->addChild(layer);
    return scene;
}
