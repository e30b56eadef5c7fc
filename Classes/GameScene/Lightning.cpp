/*
 * Draws lightning by recursive midpoint displacement driven by a small linear congruential
 * generator, so a bolt is fixed by its seed and redraws identically each frame. A Lightning node
 * takes a seed from the C random source or from the caller, shows, fades over 0.4 s, then calls
 * its removal hook; draw colours the bolt with the current opacity and starts branches at the main
 * bolt's first midpoint.
 */
#include "Lightning.h"

#include "ZTDrawingPrimitives.h"
#include "ZTInstantActions.h"
#include "ZTIntervalAction.h"
#include "ZTNodeIntervalActions.h"
#include "platform/Random.h"

int getNextRandom(uint32_t* seed)
{
    *seed = *seed * 1103515245u + 12345u;
    // Bits 16..30 of the new state give 0..32767.
    return static_cast<int>((*seed >> 16) & 0x7FFF);
}

CGPoint drawLightning(CGPoint start, CGPoint end, int displacement, int minDisplacement, uint32_t seed)
{
    CGPoint mid = {(start.x + end.x) * 0.5f, (start.y + end.y) * 0.5f};
    // With the defaults 80 and 4, displacements 80, 40, 20, 10 and 5 bend the line and 2 draws it,
    // giving 32 straight segments.
    if (displacement < minDisplacement) {
        ztDrawLine(start, end);
        return mid;
    }
    const int r1 = getNextRandom(&seed);
    // r1 % 101 gives 0..100, so the offset runs from minus to plus half the displacement.
    mid.x += static_cast<float>(((r1 % 101) / 100.0 - 0.5) * displacement);
    const int r2 = getNextRandom(&seed);
    mid.y += static_cast<float>(((r2 % 101) / 100.0 - 0.5) * displacement);
    // The seed is passed by value, so both halves start from the same advanced state; the second
    // half runs from end to mid.
    drawLightning(start, mid, displacement / 2, minDisplacement, seed);
    drawLightning(end, mid, displacement / 2, minDisplacement, seed);
    return mid;
}

Lightning* Lightning::lightningWithStrikePoint(CGPoint strikePoint)
{
    return ztCreate<Lightning>(static_cast<bool (Lightning::*)(CGPoint)>(&Lightning::initWithStrikePoint), strikePoint);
}

Lightning* Lightning::lightningWithStrikePoint(CGPoint strikePoint, CGPoint strikePoint2)
{
    return ztCreate<Lightning>(static_cast<bool (Lightning::*)(CGPoint, CGPoint)>(&Lightning::initWithStrikePoint),
                               strikePoint, strikePoint2);
}

// The second point is passed as zero and is not stored either way.
bool Lightning::initWithStrikePoint(CGPoint strikePoint) { return initWithStrikePoint(strikePoint, CGPointZero); }

bool Lightning::initWithStrikePoint(CGPoint strikePoint, CGPoint)
{
    if (!ZTNode::init()) return false;
    strikePoint_ = strikePoint;
    // Each new bolt gets a fresh seed; strikeWithSeed replays a known one.
    seed_ = static_cast<uint32_t>(platform::cRand());
    strike();
    return true;
}

void Lightning::strike()
{
    setVisible(false);
    // Opacity returns to full before the fade, so a restruck bolt starts bright.
    opacity_ = 255;
    runAction(ZTSequence::actions({ZTShow::action(), ZTFadeOut::actionWithDuration(0.4f),
                                   ZTCallFunc::actionWithTarget(this, zt_selector(Lightning, removeSprite))}));
}

void Lightning::strikeRandom()
{
    seed_ = static_cast<uint32_t>(platform::cRand());
    strike();
}

void Lightning::strikeWithSeed(uint32_t seed)
{
    seed_ = seed;
    strike();
}

void Lightning::draw()
{
    glColor4ub(255, 247, 153, opacity_);
    glLineWidth(3);
    // Alpha blending is switched on only while fading and restored to GL_ONE,
    // GL_ONE_MINUS_SRC_ALPHA afterwards.
    const bool fading = opacity_ != 255;
    if (fading) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const CGPoint mid = drawLightning(CGPointZero, strikePoint_, displacement_, minDisplacement_, seed_);
    // Branches start at the main bolt's first midpoint and reuse its seed.
    if (split2_) drawLightning(mid, strikePoint2_, displacement_ / 2, minDisplacement_, seed_);
    // split3 draws the second branch as well as a third at a third of the displacement.
    if (split3_) {
        drawLightning(mid, strikePoint2_, displacement_ / 2, minDisplacement_, seed_);
        drawLightning(mid, strikePoint3_, displacement_ / 3, minDisplacement_, seed_);
    }
    if (fading) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}
