// A textured band through a sequence of points, each with its own width: the texture repeats
// along the band and points fade out by age. Points live in fixed strips of 50
// (ZTRibbonSegment), one triangle strip each; fully faded strips are reused.
#pragma once

#include <GLES/gl.h>

#include <string>

#include "ZTNode.h"
#include "ZTProtocols.h"
#include "ZTTexture2D.h"
#include "ZTTypes.h"

// Up to 50 points, each two vertices (the band's two edges).
class ZTRibbonSegment : public ZTObject {
public:
    static constexpr unsigned kPoints = 50;

    [[nodiscard]] bool init();
    // No points, not finished.
    void reset();
    // Draws the points not yet faded at ribbon time `time` as one triangle strip; a ribbon
    // never updated (time 0) draws them all in the flat colour.
    void draw(float time, float fadeTime, ztColor4B color);

    std::string description() const override;

    GLfloat verts[kPoints * 6] = {};
    GLfloat coords[kPoints * 4] = {};
    GLubyte colors[kPoints * 8] = {};
    float creationTime[kPoints] = {};
    bool finished = false;
    unsigned end = 0;    // points written
    unsigned begin = 0;  // first point not yet faded out
};

class ZTRibbon : public ZTNode, public ZTTextureProtocol {
public:
    [[nodiscard]] static ZTRibbon* ribbonWithWidth(float width, const char* image, float length, ztColor4B color,
                                                   float fade);
    // Refused when the picture cannot be loaded.
    [[nodiscard]] bool initWithWidth(float width, const char* image, float length, ztColor4B color, float fade);

    // Extends the band to `location`, `width` wide there. The first point only starts it.
    void addPointAt(CGPoint location, float width);
    // Advances the ribbon's time; its owner calls it.
    void update(float dt) override;
    static CGPoint rotatePoint(CGPoint point, float angle);

    void draw() override;

    ZTTexture2D* texture() const override { return texture_; }
    // Holds the texture and takes its content size.
    void setTexture(ZTTexture2D* texture) override;
    ztBlendFunc blendFunc() const override { return blendFunc_; }
    void setBlendFunc(ztBlendFunc blendFunc) override { blendFunc_ = blendFunc; }
    ztColor4B color() const { return color_; }
    void setColor(ztColor4B color) { color_ = color; }
    float textureLength() const { return textureLength_; }
    void setTextureLength(float length) { textureLength_ = length; }

    // The strips drawn, in order, and the finished ones kept for reuse.
    ZTArray* segments() const { return segments_; }
    ZTArray* deletedSegments() const { return deletedSegments_; }
    float currentTime() const { return curTime_; }

private:
    Ref<ZTArray> segments_;
    Ref<ZTArray> deletedSegments_;
    CGPoint lastPoint1_ = CGPointZero;
    CGPoint lastPoint2_ = CGPointZero;
    CGPoint lastLocation_ = CGPointZero;
    float texVPos_ = 0;
    float curTime_ = 0;
    float fadeTime_ = 0;
    float delta_ = 0;
    float lastWidth_ = 0;
    bool pastFirstPoint_ = false;
    Ref<ZTTexture2D> texture_;
    float textureLength_ = 0;
    ztColor4B color_;
    ztBlendFunc blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
};
