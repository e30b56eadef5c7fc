// Actions that need a sprite: frame animation and the two flips.
#pragma once

#include "ZTInstantActions.h"
#include "ZTIntervalAction.h"

class ZTAnimation;
class ZTSprite;
class ZTSpriteFrame;

// Steps a sprite through an animation's frames in equal time slices; optionally shows the
// frame from before the start again when it finishes (not when it is only removed).
class ZTAnimate : public ZTActionCreator<ZTAnimate, ZTIntervalAction> {
public:
    // Restores the original frame.
    [[nodiscard]] bool initWithAnimation(ZTAnimation* animation);
    // The duration is the animation's frame count times its delay.
    [[nodiscard]] bool initWithAnimation(ZTAnimation* animation, bool restoreOriginalFrame);
    [[nodiscard]] bool initWithDuration(float duration, ZTAnimation* animation, bool restoreOriginalFrame);
    [[nodiscard]] bool initCopy(ZTAnimate& fresh) const;
    ~ZTAnimate() override;

    void startWithTarget(ZTNode* target) override;
    void update(float t) override;
    void stop() override;
    // The frames copied in reverse order, in a new animation of the same name and delay.
    ZTFiniteTimeAction* reverse() const override;

    ZTAnimation* animation() const;
    void setAnimation(ZTAnimation* animation);
    bool restoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    ZTSprite* sprite() const;

    Ref<ZTAnimation> animation_;
    bool restoreOriginalFrame_ = true;
    Ref<ZTSpriteFrame> origFrame_;
};

class ZTFlipX : public ZTActionCreator<ZTFlipX, ZTInstantAction> {
public:
    [[nodiscard]] bool initWithFlipX(bool flip);
    [[nodiscard]] bool initCopy(ZTFlipX& fresh) const { return fresh.initWithFlipX(flipX_); }
    void startWithTarget(ZTNode* target) override;
    ZTFiniteTimeAction* reverse() const override;

private:
    bool flipX_ = false;
};

class ZTFlipY : public ZTActionCreator<ZTFlipY, ZTInstantAction> {
public:
    [[nodiscard]] bool initWithFlipY(bool flip);
    [[nodiscard]] bool initCopy(ZTFlipY& fresh) const { return fresh.initWithFlipY(flipY_); }
    void startWithTarget(ZTNode* target) override;
    ZTFiniteTimeAction* reverse() const override;

private:
    bool flipY_ = false;
};
