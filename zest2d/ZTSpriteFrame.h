// A named piece of a texture (which texture, which rectangle, and where that rectangle sat in
// the untrimmed picture it was cut from), and the named, timed lists of them that the animate
// action steps a sprite through.
#pragma once

#include <string>

#include "ZTGeometry.h"
#include "ZTArray.h"
#include "ZTObject.h"
#include "ZTTexture2D.h"

class ZTSpriteFrame : public ZTObject {
public:
    [[nodiscard]] static ZTSpriteFrame* frameWithTexture(ZTTexture2D* texture, CGRect rect, CGPoint offset);
    [[nodiscard]] static ZTSpriteFrame* frameWithTexture(ZTTexture2D* texture, CGRect rect, CGPoint offset, CGSize originalSize);

    // The untrimmed size is the rectangle's own.
    [[nodiscard]] bool initWithTexture(ZTTexture2D* texture, CGRect rect, CGPoint offset);
    [[nodiscard]] bool initWithTexture(ZTTexture2D* texture, CGRect rect, CGPoint offset, CGSize originalSize);

    // A new frame sharing the texture; the caller owns it.
    [[nodiscard]] Ref<ZTSpriteFrame> copy() const;

    // In texture pixels, origin at the content's top-left.
    CGRect rect() const { return rect_; }
    void setRect(CGRect rect) { rect_ = rect; }
    // The rectangle's centre relative to the untrimmed picture's centre, y up.
    CGPoint offset() const { return offset_; }
    void setOffset(CGPoint offset) { offset_ = offset; }
    CGSize originalSize() const { return originalSize_; }
    void setOriginalSize(CGSize size) { originalSize_ = size; }
    ZTTexture2D* texture() const { return texture_; }
    void setTexture(ZTTexture2D* texture) { texture_ = Ref(texture, kZTRetain); }

    std::string description() const override;

private:
    CGRect rect_;
    CGPoint offset_;
    CGSize originalSize_;
    Ref<ZTTexture2D> texture_;
};

class ZTAnimation : public ZTObject {
public:
    [[nodiscard]] static ZTAnimation* animationWithName(const std::string& name);
    [[nodiscard]] static ZTAnimation* animationWithName(const std::string& name, ZTArray* frames);
    [[nodiscard]] static ZTAnimation* animationWithName(const std::string& name, float delay);
    [[nodiscard]] static ZTAnimation* animationWithName(const std::string& name, float delay, ZTArray* frames);

    [[nodiscard]] bool initWithName(const std::string& name);
    [[nodiscard]] bool initWithName(const std::string& name, ZTArray* frames);
    [[nodiscard]] bool initWithName(const std::string& name, float delay);
    // The frames are copied into the animation's own array (null: none).
    [[nodiscard]] bool initWithName(const std::string& name, float delay, ZTArray* frames);

    void addFrame(ZTSpriteFrame* frame);
    // The whole picture through the texture cache; nothing is added when it cannot be loaded.
    void addFrameWithFilename(const char* file);
    void addFrameWithTexture(ZTTexture2D* texture, CGRect rect);

    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    // Seconds per frame.
    float delay() const { return delay_; }
    void setDelay(float delay) { delay_ = delay; }
    // The ZTSpriteFrame elements, in play order; frames may repeat.
    ZTArray* frames() const { return frames_; }
    void setFrames(ZTArray* frames) { frames_ = Ref(frames, kZTRetain); }

    std::string description() const override;

private:
    std::string name_;
    float delay_ = 0;
    Ref<ZTArray> frames_;
};
