/*
 * Builds a fading, textured band from points given one at a time. addPointAt turns each point into
 * a pair of edge vertices perpendicular to the direction of travel and appends them to the last
 * segment. When that segment holds 50 points, it opens a new one, reused or fresh. update advances
 * the ribbon clock that stamps each point's creation time. draw hands that clock to every segment,
 * so each one fades its points by age and skips its faded prefix. Segments whose points have all
 * faded mark themselves finished in draw, and the next addPointAt moves them to the reuse list.
 */
#include "ZTRibbon.h"

#include <algorithm>
#include <cmath>

#include "ZTMacros.h"
#include "ZTPointExtension.h"
#include "ZTTextureCache.h"

// ---- segment ----

bool ZTRibbonSegment::init()
{
    reset();
    return true;
}

void ZTRibbonSegment::reset()
{
    end = 0;
    begin = 0;
    finished = false;
}

std::string ZTRibbonSegment::description() const
{
    return ztFormat("<%s = %08X | end = %u, begin = %u>", className().c_str(), addressTag(), end, begin);
}

void ZTRibbonSegment::draw(float time, float fadeTime, ztColor4B color)
{
    // begin can reach kPoints only when end is also 50 and all 50 points have faded. A partly
    // filled segment therefore never reports finished here.
    if (begin >= kPoints) {
        finished = true;
        return;
    }
    if (time == 0) {
        // Never updated: nothing has aged, so everything shows in the flat colour.
        glColor4ub(color.r, color.g, color.b, color.a);
    } else {
        glEnableClientState(GL_COLOR_ARRAY);
        for (unsigned i = begin; i < end; ++i) {
            // Example: at time 3, a point created at 2 with a fade time of 2 has fade 0.5 and gets
            // alpha 127.
            const float fade = (time - creationTime[i]) / fadeTime;
            GLubyte alpha = 0;
            // Not at most 1 also catches a fade time of 0 (an age of 0 over 0).
            if (!(fade <= 1)) {
                // Each faded point moves the first drawn point on by one.
                ++begin;
            } else {
                // max clamps a negative age to full opacity, 255.
                alpha = static_cast<GLubyte>(255 - std::max(fade, 0.0f) * 255);
            }
            // Each point has two vertices of 4 colour bytes each, so its colours start at i * 8.
            GLubyte* pair = &colors[i * 8];
            for (int v = 0; v < 2; ++v) {
                pair[v * 4 + 0] = color.r;
                pair[v * 4 + 1] = color.g;
                pair[v * 4 + 2] = color.b;
                pair[v * 4 + 3] = alpha;
            }
        }
        // Colours are written from the old begin, but the pointer starts at the updated one,
        // matching the vertex and texture pointers below.
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, &colors[begin * 8]);
    }
    // When every written point has faded, or none was written, no draw call is made.
    if (begin >= end) return;
    glVertexPointer(3, GL_FLOAT, 0, &verts[begin * 6]);
    glTexCoordPointer(2, GL_FLOAT, 0, &coords[begin * 4]);
    // Two vertices per point: 10 points give a strip of 20 vertices, which is 18 triangles.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>((end - begin) * 2));
}

// ---- ribbon ----

ZTRibbon* ZTRibbon::ribbonWithWidth(float width, const char* image, float length, ztColor4B color, float fade)
{
    return ztCreate<ZTRibbon>(&ZTRibbon::initWithWidth, width, image, length, color, fade);
}

bool ZTRibbon::initWithWidth(float width, const char* image, float length, ztColor4B color, float fade)
{
    if (!ZTNode::init()) return false;
    // A null image skips the cache and fails like a picture that cannot be loaded.
    ZTTexture2D* texture = image ? ZTTextureCache::sharedTextureCache()->addImage(image) : nullptr;
    if (!texture) {
        ZTLOG("Ribbon: cannot load the picture '%s'", image ? image : "");
        return false;
    }
    deletedSegments_ = ztMake<ZTArray>(&ZTArray::init);
    segments_ = ztMake<ZTArray>(&ZTArray::init);
    // The band always starts with one empty segment, so lastObject in addPointAt always finds one.
    segments_->addObject(ztMake<ZTRibbonSegment>(&ZTRibbonSegment::init).get());
    textureLength_ = length;
    color_ = color;
    fadeTime_ = fade;
    lastLocation_ = CGPointZero;
    // Half widths are stored, because addPointAt offsets each edge by half the width from the
    // centre line.
    lastWidth_ = width / 2;
    texVPos_ = 0;
    curTime_ = 0;
    pastFirstPoint_ = false;
    blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    setTexture(texture);
    // Repeat wrapping lets the v coordinate grow past 1 as the band gets longer.
    texture_->setTexParameters({GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});
    return true;
}

void ZTRibbon::setTexture(ZTTexture2D* texture)
{
    // Retained, so the ribbon keeps its own reference to the texture.
    texture_ = Ref(texture, kZTRetain);
    if (texture_) setContentSize(texture_->contentSize());
}

CGPoint ZTRibbon::rotatePoint(CGPoint point, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // An anticlockwise rotation: rotating (1, 0) by pi/2 gives about (0, 1).
    return {point.x * c - point.y * s, point.y * c + point.x * s};
}

void ZTRibbon::update(float dt)
{
    curTime_ += dt;
    // delta_ keeps the last step, so the first point of the first segment can be dated one frame
    // back.
    delta_ = dt;
}

void ZTRibbon::addPointAt(CGPoint location, float width)
{
    const float half = width * 0.5f;
    // The first point has no direction yet, so it is only recorded. Its half width sets the first
    // edge pair once the second point arrives.
    if (!pastFirstPoint_) {
        lastWidth_ = half;
        lastLocation_ = location;
        pastFirstPoint_ = true;
        return;
    }

    // Across the band at this point.
    const float across = ztpToAngle(ztpSub(lastLocation_, location)) + 1.5707964f;
    const CGPoint p = rotatePoint({-half, 0}, across);
    const CGPoint q = rotatePoint({half, 0}, across);
    // Example: a step of 32 with a texture length of 64 advances v by 0.5, so the texture repeats
    // every 64 units of path.
    const float v = texVPos_ + ztpLength(ztpSub(lastLocation_, location)) / textureLength_;

    // Finished strips (never the last) go to the reuse list.
    const uint32_t count = segments_->count();
    for (uint32_t i = 0; i + 1 < count; ++i) {
        auto* segment = static_cast<ZTRibbonSegment*>(segments_->objectAtIndex(i));
        if (segment->finished) deletedSegments_->addObject(segment);
    }
    // Removal happens after the scan so the index loop is not disturbed; the removed segments live
    // on in deletedSegments_.
    segments_->removeObjectsInArray(deletedSegments_);

    auto* s = static_cast<ZTRibbonSegment*>(segments_->lastObject());
    if (s->end >= ZTRibbonSegment::kPoints) {
        Ref<ZTRibbonSegment> next;
        if (deletedSegments_->count() > 0) {
            next = Ref(static_cast<ZTRibbonSegment*>(deletedSegments_->objectAtIndex(0)), kZTRetain);
            deletedSegments_->removeObjectAtIndex(0);
            next->reset();
        } else {
            next = ztMake<ZTRibbonSegment>(&ZTRibbonSegment::init);
        }
        // The new strip starts where the full one ends, so the band has no gap.
        const unsigned last = s->end - 1;
        next->creationTime[0] = s->creationTime[last];
        std::copy_n(&s->verts[last * 6], 6, next->verts);
        std::copy_n(&s->coords[last * 4], 4, next->coords);
        // The copied edge is point 0 of the new segment; the new point goes in at index 1 below.
        next->end = 1;
        segments_->addObject(next);
        s = next;
    }

    if (s->end == 0) {
        // The very first strip starts at the previous point.
        const CGPoint a = ztpAdd(lastLocation_, rotatePoint({-lastWidth_, 0}, across));
        const CGPoint b = ztpAdd(lastLocation_, rotatePoint({lastWidth_, 0}, across));
        const GLfloat verts[6] = {a.x, a.y, 0, b.x, b.y, 0};
        const GLfloat coords[4] = {0, texVPos_, 1, texVPos_};
        std::copy_n(verts, 6, s->verts);
        std::copy_n(coords, 4, s->coords);
        // Dated one frame step earlier than the new point, so this starting edge fades slightly
        // ahead of it.
        s->creationTime[0] = curTime_ - delta_;
        s->end = 1;
    }

    const unsigned i = s->end;
    const CGPoint a = ztpAdd(location, p), b = ztpAdd(location, q);
    const GLfloat verts[6] = {a.x, a.y, 0, b.x, b.y, 0};
    const GLfloat coords[4] = {0, v, 1, v};
    std::copy_n(verts, 6, &s->verts[i * 6]);
    std::copy_n(coords, 4, &s->coords[i * 4]);
    s->creationTime[i] = curTime_;
    s->end += 1;

    texVPos_ = v;
    lastLocation_ = location;
    lastPoint1_ = a;
    lastPoint2_ = b;
    lastWidth_ = half;
}

void ZTRibbon::draw()
{
    if (!segments_ || segments_->count() == 0 || !texture_) return;
    glDisableClientState(GL_COLOR_ARRAY);
    glBindTexture(GL_TEXTURE_2D, texture_->name());
    // The blend function is only switched, and afterwards restored to the default, when it differs
    // from the default.
    const bool newBlend = blendFunc_ != kZTDefaultBlendFunc;
    if (newBlend) glBlendFunc(blendFunc_.src, blendFunc_.dst);
    // Each segment sets its own colour pointer, or the flat colour when the clock is still 0.
    for (ZTRibbonSegment* segment : segments_->as<ZTRibbonSegment>()) segment->draw(curTime_, fadeTime_, color_);
    if (newBlend) glBlendFunc(kZTDefaultBlendFunc.src, kZTDefaultBlendFunc.dst);
    // The flat colour of a never-updated ribbon is not left to the next node.
    glColor4ub(255, 255, 255, 255);
    // Switched back on because it was switched off at the start of draw.
    glEnableClientState(GL_COLOR_ARRAY);
}
