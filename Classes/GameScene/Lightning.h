// A jagged lightning bolt from the node's origin to a strike point, made by recursive midpoint
// displacement from its own seeded generator (so redrawing gives the same bolt), with up to
// two side branches; it shows once and fades out.
#pragma once

#include <cstdint>

#include "ZTNode.h"
#include "ZTProtocols.h"

// One step of the bolt's generator: 0..32767.
int getNextRandom(uint32_t* seed);
// Draws one bolt segment tree and returns its first (displaced) midpoint.
CGPoint drawLightning(CGPoint start, CGPoint end, int displacement, int minDisplacement, uint32_t seed);

class Lightning : public ZTNode, public ZTRGBAProtocol {
public:
    static Lightning* lightningWithStrikePoint(CGPoint strikePoint);
    static Lightning* lightningWithStrikePoint(CGPoint strikePoint, CGPoint strikePoint2);
    // The second point is not stored.
    bool initWithStrikePoint(CGPoint strikePoint, CGPoint strikePoint2);
    bool initWithStrikePoint(CGPoint strikePoint);

    void strike();
    void strikeRandom();
    void strikeWithSeed(uint32_t seed);
    // The play layer removes finished bolts itself.
    void removeSprite() {}

    void draw() override;

    CGPoint strikePoint() const { return strikePoint_; }
    void setStrikePoint(CGPoint p) { strikePoint_ = p; }
    CGPoint strikePoint2() const { return strikePoint2_; }
    void setStrikePoint2(CGPoint p) { strikePoint2_ = p; }
    CGPoint strikePoint3() const { return strikePoint3_; }
    void setStrikePoint3(CGPoint p) { strikePoint3_ = p; }
    ztColor3B color() const override { return color_; }
    void setColor(ztColor3B color) override { color_ = color; }
    GLubyte opacity() const override { return opacity_; }
    void setOpacity(GLubyte opacity) override { opacity_ = opacity; }
    bool split2() const { return split2_; }
    void setSplit2(bool on) { split2_ = on; }
    bool split3() const { return split3_; }
    void setSplit3(bool on) { split3_ = on; }
    int displacement() const { return displacement_; }
    void setDisplacement(int d) { displacement_ = d; }
    int minDisplacement() const { return minDisplacement_; }
    void setMinDisplacement(int d) { minDisplacement_ = d; }
    uint32_t seed() const { return seed_; }
    void setSeed(uint32_t seed) { seed_ = seed; }

private:
    CGPoint strikePoint_ = CGPointZero;
    CGPoint strikePoint2_ = CGPointZero;
    CGPoint strikePoint3_ = CGPointZero;
    ztColor3B color_ = {0, 0, 0};
    GLubyte opacity_ = 255;
    bool split2_ = false;
    bool split3_ = false;
    int displacement_ = 80;
    int minDisplacement_ = 4;
    uint32_t seed_ = 0;
};
