/*
 * Tests the animate action, which shows an animation's frames on a sprite, and the flip actions.
 * The fixture cuts a 32 × 32 picture into four 16 × 16 frames of 0.25 s each. It puts a sprite
 * showing the whole picture into a running scene. Tests either drive startWithTarget and update
 * directly or run actions through the harness, then ask the sprite which frame it displays.
 * Restoring the original frame, stopping without a target, reverse and copy are each checked.
 */
#include <gtest/gtest.h>

#include "ZTActionManager.h"
#include "ZTAnimate.h"
#include "ZTArray.h"
#include "ZTNodeIntervalActions.h"
#include "ZTScene.h"
#include "ZTSprite.h"
#include "ZTSpriteFrame.h"
#include "sprites/SpriteTestSupport.h"

namespace {

class ZTAnimateTest : public spritetest::SpriteTest {
protected:
    void SetUp() override
    {
        texture = quadrantPicture("animate-quadrants");
        // Frames 0..3: the four 16 × 16 quadrants; the sprite starts on the whole picture.
        frames = ZTArray::array();
        const CGPoint origins[] = {{0, 0}, {16, 0}, {0, 16}, {16, 16}};
        for (CGPoint o : origins) frames->addObject(ZTSpriteFrame::frameWithTexture(texture, CGRectMake(o.x, o.y, 16, 16), CGPointZero));
        // Four frames at 0.25 s give the animate action built from this animation a 1 s duration.
        animation = ZTAnimation::animationWithName("quarters", 0.25f, frames);
        sprite = ZTSprite::spriteWithTexture(texture, CGRectMake(0, 0, 32, 32));
        scene = ZTScene::node();
        scene->addChild(sprite);
        harness.run(scene);
    }
    ZTSpriteFrame* frame(uint32_t i) const { return static_cast<ZTSpriteFrame*>(animation->frames()->objectAtIndex(i)); }
    // A width of 32 means the whole picture; each frame is only 16 wide.
    bool showsWholePicture() const { return sprite->textureRect().size.width == 32; }

    ZTTexture2D* texture = nullptr;
    ZTArray* frames = nullptr;
    ZTAnimation* animation = nullptr;
    ZTSprite* sprite = nullptr;
    ZTScene* scene = nullptr;
};

TEST_F(ZTAnimateTest, ShowsEachFrameForAnEqualSliceOfTime)
{
    auto* animate = ZTAnimate::actionWithAnimation(animation);
    EXPECT_FLOAT_EQ(animate->duration(), 1);
    animate->startWithTarget(sprite);
    const struct {
        float t;
        uint32_t frame;
    } cases[] = {{0, 0}, {0.2f, 0}, {0.25f, 1}, {0.5f, 2}, {0.74f, 2}, {0.75f, 3}, {1, 3},
                 // Out-of-range times from overshooting eases stay on the first or last frame.
                 {-0.3f, 0}, {1.4f, 3}};
    // Frame index is t times the frame count, rounded down: 0.74 × 4 = 2.96 gives frame 2, and
    // 0.75 gives 3. t = 1 stays on the last frame, and times outside 0..1 are held at the ends.
    for (const auto& c : cases) {
        animate->update(c.t);
        EXPECT_TRUE(sprite->isFrameDisplayed(frame(c.frame))) << "t = " << c.t;
    }
}

TEST_F(ZTAnimateTest, FinishingRestoresTheOriginalFrameOnlyWhenAsked)
{
    sprite->runAction(ZTAnimate::actionWithAnimation(animation, true));
    // 40 steps of 1/30 s run well past the 1 s animation, so the action has finished and been
    // removed.
    harness.steps(40, 1.0f / 30);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_TRUE(showsWholePicture());

    // Without restore, the sprite keeps the last frame, 3.
    sprite->runAction(ZTAnimate::actionWithAnimation(animation, false));
    harness.steps(40, 1.0f / 30);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame(3)));
}

TEST_F(ZTAnimateTest, RemovalLeavesTheCurrentFrame)
{
    sprite->runAction(ZTAnimate::actionWithAnimation(animation, true));
    harness.steps(10, 1.0f / 30);  // about 0.3 s in: frame 1
    // Stopping early does not restore, even with restore set: frame 1 stays.
    sprite->stopAllActions();
    EXPECT_TRUE(sprite->isFrameDisplayed(frame(1)));
}

// A sequence stops its inner actions again when it is stopped; an animate action that has
// been stopped already has no target and must neither restore again nor touch the sprite.
TEST_F(ZTAnimateTest, StopWithoutATargetDoesNothing)
{
    auto* animate = ZTAnimate::actionWithAnimation(animation, true);
    // Stopping before the start does nothing. After update(0.6) shows frame 2, the first real stop
    // restores the whole picture. Once stopped, neither another stop nor update(0.1), which would
    // otherwise show frame 0, changes the frame set by hand.
    animate->stop();
    animate->startWithTarget(sprite);
    animate->update(0.6f);
    animate->stop();
    EXPECT_TRUE(showsWholePicture());
    sprite->setDisplayFrame(frame(2));
    animate->stop();
    animate->update(0.1f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame(2)));
}

TEST_F(ZTAnimateTest, SequenceEndingInARemovalWithCleanupLeavesNothingRunning)
{
    // held keeps the sprite alive after the block takes it out of the scene, so the checks can
    // still read it.
    Ref<ZTSprite> held(sprite, kZTRetain);
    sprite->runAction(ZTSequence::actions({ZTAnimate::actionWithAnimation(animation, true),
                                           ZTCallBlockN::actionWithBlock([](ZTNode* n) { n->removeFromParentAndCleanup(true); }),
                                           nullptr}));
    harness.steps(40, 1.0f / 30);
    EXPECT_EQ(sprite->parent(), nullptr);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    // The animate restored the whole picture when it finished, before the block removed the
    // sprite.
    EXPECT_TRUE(showsWholePicture());
}

TEST_F(ZTAnimateTest, ReverseRunsCopiesOfTheFramesBackwards)
{
    // The given 2 s duration overrides delay times frame count, and the reverse keeps it.
    auto* animate = ZTAnimate::actionWithDuration(2.0f, animation, false);
    auto* reverse = static_cast<ZTAnimate*>(animate->reverse());
    EXPECT_FLOAT_EQ(reverse->duration(), 2);
    EXPECT_FALSE(reverse->restoreOriginalFrame());
    ZTAnimation* backwards = reverse->animation();
    EXPECT_EQ(backwards->name(), "quarters");
    EXPECT_FLOAT_EQ(backwards->delay(), 0.25f);
    ASSERT_EQ(backwards->frames()->count(), 4u);
    // The reversed animation has the same name, delay and frame count but holds new frame objects
    // in reverse order. At t = 0.1 the sprite reports it is showing frame 3.
    EXPECT_NE(backwards->frames()->objectAtIndex(0), frame(3));
    reverse->startWithTarget(sprite);
    reverse->update(0.1f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame(3)));
    // A plain copy shares the same animation object.
    EXPECT_EQ(animate->copy()->animation(), animation);
}

TEST_F(ZTAnimateTest, FlipsSetTheSpritesFlagsAndReverseToTheOtherWay)
{
    sprite->runAction(ZTFlipX::actionWithFlipX(true));
    sprite->runAction(ZTFlipY::actionWithFlipY(true));
    EXPECT_TRUE(sprite->flipX());
    EXPECT_TRUE(sprite->flipY());
    // The reverse of a flip to true sets the flag back to false.
    sprite->runAction(ZTFlipX::actionWithFlipX(true)->reverse());
    sprite->runAction(ZTFlipY::actionWithFlipY(true)->reverse());
    EXPECT_FALSE(sprite->flipX());
    EXPECT_FALSE(sprite->flipY());
    EXPECT_EQ(ZTFlipX::actionWithFlipX(true)->copy()->reverse()->className(), "ZTFlipX");
}

using ZTAnimateDeathTest = ZTAnimateTest;

TEST_F(ZTAnimateDeathTest, AnAnimationIsRequired)
{
    // A null animation ends the process with this message from either factory.
    EXPECT_DEATH((void)ZTAnimate::actionWithAnimation(static_cast<ZTAnimation*>(nullptr)),
                 "Animate: argument Animation must be non-nil");
    EXPECT_DEATH((void)ZTAnimate::actionWithDuration(1.0f, static_cast<ZTAnimation*>(nullptr), true),
                 "Animate: argument Animation must be non-nil");
}

}  // namespace
