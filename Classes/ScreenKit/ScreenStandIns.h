// A stand-in for the menu's button bar as the credits and more-games screens carry it (see
// ScreenFlow.h).
#pragma once

#include <array>

#include "ScreenFlow.h"
#include "ZTLayer.h"

class ZTSprite;

class ButtonBarStandIn : public ZTNodeCreator<ButtonBarStandIn, ZTLayer> {
public:
    static ButtonBarStandIn* barFor(screenflow::BarScreen current);

    void ztTouchesBegan(ZTTouchSet* touches, ZTEvent* event) override;
    void ztTouchesMoved(ZTTouchSet* touches, ZTEvent* event) override;
    void ztTouchesEnded(ZTTouchSet* touches, ZTEvent* event) override;

    static constexpr int kButtons = 4;

private:
    bool build(screenflow::BarScreen current);
    // The hit rectangle: the sprite's box less 10 points at its right and top.
    static CGRect hitRect(ZTSprite* sprite);
    bool acts(int button) const { return button != inert_; }
    void unpress(int button);

    std::array<ZTSprite*, kButtons> buttons_{};
    std::array<ZTSprite*, kButtons> pressed_{};
    int inert_ = -1;
    bool leaving_ = false;
};
