/*
 * Builds a one-layer scene that shows a text label and runs a callback on the first touch release.
 * show stores the callback, and the release handler empties it before calling it, so later taps
 * find nothing to run.
 */
#include "StandInScene.h"

#include "ZTLabel.h"
#include "ZTLayer.h"
#include "ZTScene.h"

namespace {

class StandInLayer : public ZTNodeCreator<StandInLayer, ZTLayer> {
public:
    bool init() override
    {
        if (!ZTLayer::init()) return false;
        // Without this the layer receives no touches and the action never runs.
        isTouchEnabled_ = true;
        return true;
    }

    void show(const std::string& text, std::function<void()> onTap)
    {
        onTap_ = std::move(onTap);
        if (ZTLabel* label = ZTLabel::labelWithString(text, "Verdana", 18)) {
            // A fixed point, not computed from the window size.
            label->setPosition({240, 160});
            addChild(label);
        }
    }

    void ztTouchesEnded(ZTTouchSet*, ZTEvent*) override
    {
        if (!onTap_) return;
        // The callable is moved into a local first. It therefore outlives the call even if the
        // action replaces the scene and releases the layer, and a tap during the call finds onTap_
        // empty.
        auto tapped = std::move(onTap_);
        onTap_ = nullptr;
        tapped();
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

ZTScene* standInScene(const std::string& text, std::function<void()> onTap)
{
    ZTScene* scene = ZTScene::node();
    // When the layer cannot be made, the scene is returned empty, with no text and no action.
    if (StandInLayer* layer = StandInLayer::node()) {
        layer->show(text, std::move(onTap));
        scene->addChild(layer);
    }
    return scene;
}
