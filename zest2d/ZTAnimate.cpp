/*
 * Frame animation and flip actions for sprite targets. ZTAnimate takes its duration from the
 * animation unless it is given one. When restoring is on, it records the sprite's displayed frame
 * at start, and stop puts that frame back before the base stop runs. Each update maps the time to
 * a frame index. The flips set the sprite's flag once at start, and each reverse builds the
 * opposite flag. All three check through asSprite that the target is a sprite.
 */
#include "ZTAnimate.h"

#include "ZTArray.h"
#include "ZTMacros.h"
#include "ZTSprite.h"
#include "ZTSpriteFrame.h"

namespace {
ZTSprite* asSprite(ZTNode* node)
{
    // The cast yields null for any other kind of node, and the assertion turns that into an error.
    auto* sprite = dynamic_cast<ZTSprite*>(node);
    ZTAssert(sprite, "This action needs a sprite as its target");
    return sprite;
}
}  // namespace

// ---- animate ----

bool ZTAnimate::initWithAnimation(ZTAnimation* animation) { return initWithAnimation(animation, true); }

bool ZTAnimate::initWithAnimation(ZTAnimation* animation, bool restoreOriginalFrame)
{
    ZTAssert(animation, "Animate: argument Animation must be non-nil");
    // For example, 8 frames at a 0.125 s delay give 1 s; an animation without frames gives a
    // duration of 0.
    const float duration = static_cast<float>(animation->frames()->count()) * animation->delay();
    return initWithDuration(duration, animation, restoreOriginalFrame);
}

bool ZTAnimate::initWithDuration(float duration, ZTAnimation* animation, bool restoreOriginalFrame)
{
    ZTAssert(animation, "Animate: argument Animation must be non-nil");
    if (!ZTIntervalAction::initWithDuration(duration)) return false;
    restoreOriginalFrame_ = restoreOriginalFrame;
    animation_ = Ref(animation, kZTRetain);
    // Drops a frame held from an earlier run, so a re-initialised action cannot restore it.
    origFrame_.reset();
    return true;
}

bool ZTAnimate::initCopy(ZTAnimate& fresh) const
{
    // The copy refers to the same animation object and keeps the explicit duration rather than
    // recomputing it.
    return fresh.initWithDuration(duration_, animation_, restoreOriginalFrame_);
}

ZTAnimate::~ZTAnimate() = default;

ZTAnimation* ZTAnimate::animation() const { return animation_; }
void ZTAnimate::setAnimation(ZTAnimation* animation) { animation_ = Ref(animation, kZTRetain); }

// startWithTarget has already checked through asSprite that the target is a sprite.
ZTSprite* ZTAnimate::sprite() const { return static_cast<ZTSprite*>(target_); }

void ZTAnimate::startWithTarget(ZTNode* target)
{
    ZTIntervalAction::startWithTarget(target);
    ZTSprite* sprite = asSprite(target);
    origFrame_.reset();
    if (restoreOriginalFrame_) origFrame_ = Ref(sprite->displayedFrame(), kZTRetain);
}

void ZTAnimate::update(float t)
{
    if (!target_) return;
    ZTArray* frames = animation_->frames();
    const int count = static_cast<int>(frames->count());
    // An animation without frames has nothing to show.
    if (count == 0) return;
    // Through a signed integer: times outside 0..1 (overshooting eases) stay on the first or
    // the last frame instead of converting a negative float to an unsigned index.
    int index = static_cast<int>(static_cast<float>(count) * t);
    // For example, 4 frames at t = 1 give index 4, which is clamped to 3; t = 0.5 gives 2.
    if (index >= count) index = count - 1;
    if (index < 0) index = 0;
    auto* frame = static_cast<ZTSpriteFrame*>(frames->objectAtIndex(static_cast<uint32_t>(index)));
    // Setting the frame only when it differs skips redundant work on the many updates that fall
    // within one time slice.
    if (!sprite()->isFrameDisplayed(frame)) sprite()->setDisplayFrame(frame);
}

void ZTAnimate::stop()
{
    // Without a target (never started, or stopped already) there is no sprite to restore.
    if (!target_) return;
    // Runs before the base stop, so sprite() still reads the target the action was started with.
    if (restoreOriginalFrame_ && origFrame_) sprite()->setDisplayFrame(origFrame_);
    ZTIntervalAction::stop();
}

ZTFiniteTimeAction* ZTAnimate::reverse() const
{
    ZTArray* frames = animation_->frames();
    ZTArray* reversed = ZTArray::arrayWithCapacity(frames->count());
    // Counts down with i-- > 0, so the unsigned index visits count-1 down to 0 without wrapping;
    // an empty frame list adds nothing.
    for (uint32_t i = frames->count(); i-- > 0;) {
        Ref<ZTSpriteFrame> copy = static_cast<ZTSpriteFrame*>(frames->objectAtIndex(i))->copy();
        reversed->addObject(copy);
    }
    ZTAnimation* animation = ZTAnimation::animationWithName(animation_->name(), animation_->delay(), reversed);
    // The reverse keeps this action's duration rather than recomputing it from the frames.
    return actionWithDuration(duration_, animation, restoreOriginalFrame_);
}

// ---- flips ----

bool ZTFlipX::initWithFlipX(bool flip)
{
    if (!init()) return false;
    flipX_ = flip;
    return true;
}

void ZTFlipX::startWithTarget(ZTNode* target)
{
    ZTInstantAction::startWithTarget(target);
    asSprite(target)->setFlipX(flipX_);
}

// The reverse sets the opposite flag; it does not return to whatever flag the sprite had before.
ZTFiniteTimeAction* ZTFlipX::reverse() const { return actionWithFlipX(!flipX_); }

bool ZTFlipY::initWithFlipY(bool flip)
{
    if (!init()) return false;
    flipY_ = flip;
    return true;
}

void ZTFlipY::startWithTarget(ZTNode* target)
{
    ZTInstantAction::startWithTarget(target);
    asSprite(target)->setFlipY(flipY_);
}

ZTFiniteTimeAction* ZTFlipY::reverse() const { return actionWithFlipY(!flipY_); }
