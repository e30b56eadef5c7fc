/*
 * Builds sprite frames and animations. Each shorter factory and initialiser overload fills in
 * defaults and forwards to the fullest one: the untrimmed size becomes the rectangle's size, the
 * delay becomes 0, and a missing frame list becomes an empty one. Each factory hands that fullest
 * initialiser to ztCreate. A frame holds a retained texture with its rectangle, offset and
 * untrimmed size. An animation holds a name, a delay and an array of frames that belongs to it,
 * and its add methods append frames built from the texture cache or from a texture and rectangle.
 */
#include "ZTSpriteFrame.h"

#include "ZTMacros.h"
#include "ZTTextureCache.h"

// ---- frame ----

ZTSpriteFrame* ZTSpriteFrame::frameWithTexture(ZTTexture2D* texture, CGRect rect, CGPoint offset)
{
    return frameWithTexture(texture, rect, offset, rect.size);
}

ZTSpriteFrame* ZTSpriteFrame::frameWithTexture(ZTTexture2D* texture, CGRect rect, CGPoint offset, CGSize originalSize)
{
    // initWithTexture is overloaded, so the cast picks the four-argument member pointer that
    // ztCreate calls.
    return ztCreate<ZTSpriteFrame>(
        static_cast<bool (ZTSpriteFrame::*)(ZTTexture2D*, CGRect, CGPoint, CGSize)>(&ZTSpriteFrame::initWithTexture),
        texture, rect, offset, originalSize);
}

bool ZTSpriteFrame::initWithTexture(ZTTexture2D* texture, CGRect rect, CGPoint offset)
{
    return initWithTexture(texture, rect, offset, rect.size);
}

bool ZTSpriteFrame::initWithTexture(ZTTexture2D* texture, CGRect rect, CGPoint offset, CGSize originalSize)
{
    // The texture is retained, so the frame keeps it alive for as long as it holds it.
    texture_ = Ref(texture, kZTRetain);
    rect_ = rect;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

Ref<ZTSpriteFrame> ZTSpriteFrame::copy() const
{
    // The new object's reference is adopted rather than retained, so the frame is not left with an
    // extra count.
    Ref<ZTSpriteFrame> frame(new ZTSpriteFrame, kZTAdopt);
    if (!frame->initWithTexture(texture_, rect_, offset_, originalSize_)) return nullptr;
    return frame;
}

std::string ZTSpriteFrame::description() const
{
    // A frame with no texture prints texture name 0.
    return ztFormat("<%s = %08X | TextureName=%d, Rect = (%.2f,%.2f,%.2f,%.2f)>", className().c_str(), addressTag(),
                    texture_ ? int(texture_->name()) : 0, rect_.origin.x, rect_.origin.y, rect_.size.width,
                    rect_.size.height);
}

// ---- animation ----

ZTAnimation* ZTAnimation::animationWithName(const std::string& name) { return animationWithName(name, 0.0f, nullptr); }

ZTAnimation* ZTAnimation::animationWithName(const std::string& name, ZTArray* frames)
{
    return animationWithName(name, 0.0f, frames);
}

ZTAnimation* ZTAnimation::animationWithName(const std::string& name, float delay)
{
    return animationWithName(name, delay, nullptr);
}

ZTAnimation* ZTAnimation::animationWithName(const std::string& name, float delay, ZTArray* frames)
{
    return ztCreate<ZTAnimation>(
        static_cast<bool (ZTAnimation::*)(const std::string&, float, ZTArray*)>(&ZTAnimation::initWithName), name,
        delay, frames);
}

bool ZTAnimation::initWithName(const std::string& name) { return initWithName(name, 0.0f, nullptr); }
bool ZTAnimation::initWithName(const std::string& name, ZTArray* frames) { return initWithName(name, 0.0f, frames); }
bool ZTAnimation::initWithName(const std::string& name, float delay) { return initWithName(name, delay, nullptr); }

bool ZTAnimation::initWithName(const std::string& name, float delay, ZTArray* frames)
{
    name_ = name;
    delay_ = delay;
    // A copy: later changes to the caller's array must not reach the animation.
    frames_ = frames ? ztMake<ZTArray>(&ZTArray::initWithArray, frames) : ztMake<ZTArray>(&ZTArray::init);
    // This is false only when the array could not be made, so every initWithName overload fails
    // with it.
    return frames_ != nullptr;
}

void ZTAnimation::addFrame(ZTSpriteFrame* frame)
{
    // A null frame is a programming error, not input.
    ZTAssert(frame != nullptr, "Argument must be non-nil");
    frames_->addObject(frame);
}

void ZTAnimation::addFrameWithFilename(const char* file)
{
    ZTTexture2D* texture = ZTTextureCache::sharedTextureCache()->addImage(file);
    if (!texture) {
        ZTLOG("animation %s: no frame from missing picture %s", name_.c_str(), file);
        return;
    }
    // The frame covers the whole texture from its origin. Through addFrameWithTexture its offset
    // is zero and its untrimmed size is the texture's content size.
    addFrameWithTexture(texture, {CGPointZero, texture->contentSize()});
}

void ZTAnimation::addFrameWithTexture(ZTTexture2D* texture, CGRect rect)
{
    addFrame(ZTSpriteFrame::frameWithTexture(texture, rect, CGPointZero));
}

std::string ZTAnimation::description() const
{
    return ztFormat("<%s = %08X | name=%s, frames=%d>", className().c_str(), addressTag(), name_.c_str(),
                    int(frames_ ? frames_->count() : 0));
}
