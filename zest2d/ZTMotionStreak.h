// A node that leaves a ribbon behind itself: every frame it adds its own world position to
// the ribbon when it has moved far enough from the last point, and keeps the ribbon's points
// in place on screen while it moves.
#pragma once

#include "ZTNode.h"
#include "ZTProtocols.h"
#include "ZTRibbon.h"

class ZTMotionStreak : public ZTNode, public ZTTextureProtocol {
public:
    [[nodiscard]] static ZTMotionStreak* streakWithFade(float fade, float minSeg, const char* image, float width,
                                                        float length, ztColor4B color);
    // Refused when the picture cannot be loaded.
    [[nodiscard]] bool initWithFade(float fade, float minSeg, const char* image, float width, float length,
                                    ztColor4B color);

    // The per-frame step, scheduled at initialisation.
    void update(float dt) override;

    ZTRibbon* ribbon() const { return ribbon_; }
    ZTTexture2D* texture() const override { return ribbon_->texture(); }
    void setTexture(ZTTexture2D* texture) override { ribbon_->setTexture(texture); }
    ztBlendFunc blendFunc() const override { return ribbon_->blendFunc(); }
    void setBlendFunc(ztBlendFunc blendFunc) override { ribbon_->setBlendFunc(blendFunc); }

private:
    Ref<ZTRibbon> ribbon_;
    float segThreshold_ = 0;
    float width_ = 0;
    CGPoint lastLocation_ = CGPointZero;
};
