// The textured-quad node: a rectangle of one texture drawn with a colour, an opacity and
// optional mirroring. Alone it keeps its quad in node space and draws itself; below a sprite
// sheet its quad lives in the sheet's atlas in sheet space and the sheet recomputes it when
// the sprite is marked dirty.
#pragma once

#include <GLES/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "ZTNode.h"
#include "ZTProtocols.h"
#include "ZTSpriteFrame.h"
#include "ZTTexture2D.h"
#include "ZTTextureAtlas.h"
#include "ZTTypes.h"

namespace platform {
class Image;
}

class ZTSpriteSheet;

// The atlas index of a sprite that is not in a sheet's atlas.
inline constexpr uint32_t kZTSpriteIndexNotInitialized = 0xFFFFFFFFu;

// Which of its parent's components reach a sprite in sheet render.
enum ZTHonorParentTransform : int {
    kZTHonorParentTranslate = 1 << 0,
    kZTHonorParentRotate = 1 << 1,
    kZTHonorParentScale = 1 << 2,
    kZTHonorParentAll = kZTHonorParentTranslate | kZTHonorParentRotate | kZTHonorParentScale,
};

// The sprite's static factories, made for the class they are called on: a subclass derives
// through ZTSpriteCreator<Subclass> and its factories make instances of itself.
template <class Derived, class Base>
class ZTSpriteFactories : public Base {
public:
    [[nodiscard]] static Derived* node() { return make(static_cast<bool (Derived::*)()>(&Derived::init)); }
    [[nodiscard]] static Derived* spriteWithTexture(ZTTexture2D* texture)
    {
        return make(static_cast<bool (Derived::*)(ZTTexture2D*)>(&Derived::initWithTexture), texture);
    }
    [[nodiscard]] static Derived* spriteWithTexture(ZTTexture2D* texture, CGRect rect)
    {
        return make(static_cast<bool (Derived::*)(ZTTexture2D*, CGRect)>(&Derived::initWithTexture), texture, rect);
    }
    [[nodiscard]] static Derived* spriteWithFile(const char* file)
    {
        return make(static_cast<bool (Derived::*)(const char*)>(&Derived::initWithFile), file);
    }
    [[nodiscard]] static Derived* spriteWithFile(const char* file, CGRect rect)
    {
        return make(static_cast<bool (Derived::*)(const char*, CGRect)>(&Derived::initWithFile), file, rect);
    }
    [[nodiscard]] static Derived* spriteWithSpriteFrame(ZTSpriteFrame* frame)
    {
        return make(static_cast<bool (Derived::*)(ZTSpriteFrame*)>(&Derived::initWithSpriteFrame), frame);
    }
    [[nodiscard]] static Derived* spriteWithSpriteFrameName(const char* name)
    {
        return make(static_cast<bool (Derived::*)(const char*)>(&Derived::initWithSpriteFrameName), name);
    }
    [[nodiscard]] static Derived* spriteWithCGImage(const platform::Image* image)
    {
        return make(static_cast<bool (Derived::*)(const platform::Image*)>(&Derived::initWithCGImage), image);
    }
    [[nodiscard]] static Derived* spriteWithCGImage(const platform::Image* image, const char* key)
    {
        return make(static_cast<bool (Derived::*)(const platform::Image*, const char*)>(&Derived::initWithCGImage),
                    image, key);
    }
    [[nodiscard]] static Derived* spriteWithSpriteSheet(ZTSpriteSheet* sheet, CGRect rect)
    {
        return make(static_cast<bool (Derived::*)(ZTSpriteSheet*, CGRect)>(&Derived::initWithSpriteSheet), sheet,
                    rect);
    }

private:
    template <class Init, class... Args>
    [[nodiscard]] static Derived* make(Init init, Args... args)
    {
        return ztCreate<Derived>(init, args...);
    }
};

class ZTSprite : public ZTSpriteFactories<ZTSprite, ZTNode>, public ZTRGBAProtocol, public ZTTextureProtocol {
public:
    ~ZTSprite() override;

    // --- Initialisers (the factories above call them) ---
    [[nodiscard]] bool init() override;
    [[nodiscard]] bool initWithTexture(ZTTexture2D* texture);
    // The designated initialiser.
    [[nodiscard]] virtual bool initWithTexture(ZTTexture2D* texture, CGRect rect);
    // Refused (null) when the picture cannot be loaded.
    [[nodiscard]] bool initWithFile(const char* file);
    [[nodiscard]] bool initWithFile(const char* file, CGRect rect);
    [[nodiscard]] bool initWithSpriteFrame(ZTSpriteFrame* frame);
    [[nodiscard]] bool initWithSpriteFrameName(const char* name);
    // Cached under the picture's unique key.
    [[nodiscard]] bool initWithCGImage(const platform::Image* image);
    [[nodiscard]] bool initWithCGImage(const platform::Image* image, const char* key);
    // Set to sheet render but not added to the sheet.
    [[nodiscard]] bool initWithSpriteSheet(ZTSpriteSheet* sheet, CGRect rect);

    std::string description() const override;

    // --- Node geometry: in sheet render each change marks the quad (and subtree) dirty ---
    void setPosition(CGPoint position) override;
    void setRotation(float degrees) override;
    void setScaleX(float scale) override;
    void setScaleY(float scale) override;
    void setScale(float scale) override;
    void setVertexZ(float z) override;
    void setAnchorPoint(CGPoint point) override;
    void setVisible(bool visible) override;
    // Not valid in sheet render, where the sheet places every quad itself.
    void setIsRelativeAnchorPoint(bool relative) override;

    // --- Children ---
    using ZTNode::addChild;
    ZTNode* addChild(ZTNode* child, int32_t z, int32_t tag) override;
    void removeChild(ZTNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(ZTNode* child, int32_t z) override;

    void draw() override;

    // --- Texture rectangle and frames ---
    void setTextureRect(CGRect rect);
    void setTextureRect(CGRect rect, CGSize untrimmedSize);
    void setDisplayFrame(ZTSpriteFrame* frame);
    void setDisplayFrame(const std::string& animationName, uint32_t frameIndex);
    bool isFrameDisplayed(ZTSpriteFrame* frame) const;
    // A new frame of the current texture and rectangle.
    ZTSpriteFrame* displayedFrame() const;
    void addAnimation(ZTAnimation* animation);
    ZTAnimation* animationByName(const char* name) const;

    // --- Render modes ---
    void useSelfRender();
    void useSpriteSheetRender(ZTSpriteSheet* sheet);
    // Sheet render: recomputes the quad in sheet space and writes it into the atlas.
    void updateTransform();
    struct TransformValues {
        CGPoint position;
        CGPoint scale;
        float rotation;
        CGPoint anchorPointInPixels;
    };
    TransformValues getTransformValues() const;
    void setDirtyRecursively(bool dirty);

    bool flipX() const { return flipX_; }
    void setFlipX(bool flip);
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip);

    // --- ZTRGBAProtocol ---
    GLubyte opacity() const override { return opacity_; }
    void setOpacity(GLubyte opacity) override;
    ztColor3B color() const override { return opacityModifyRGB_ ? colorUnmodified_ : color_; }
    void setColor(ztColor3B color) override;
    bool doesOpacityModifyRGB() const override { return opacityModifyRGB_; }
    void setOpacityModifyRGB(bool modify) override;
    void updateColor();

    // --- ZTTextureProtocol ---
    ZTTexture2D* texture() const override { return texture_; }
    void setTexture(ZTTexture2D* texture) override;
    ztBlendFunc blendFunc() const override { return blendFunc_; }
    void setBlendFunc(ztBlendFunc blendFunc) override { blendFunc_ = blendFunc; }
    void updateBlendFunc();

    // --- Accessors ---
    ztV3F_C4B_T2F_Quad quad() const { return quad_; }
    uint32_t atlasIndex() const { return atlasIndex_; }
    void setAtlasIndex(uint32_t index) { atlasIndex_ = index; }
    CGRect textureRect() const { return rect_; }
    CGPoint offsetPosition() const { return offsetPosition_; }
    bool dirty() const { return dirty_; }
    void setDirty(bool dirty) { dirty_ = dirty; }
    bool usesSpriteSheet() const { return usesSpriteSheet_; }
    void setUsesSpriteSheet(bool uses) { usesSpriteSheet_ = uses; }
    ZTTextureAtlas* textureAtlas() const { return textureAtlas_; }
    void setTextureAtlas(ZTTextureAtlas* atlas) { textureAtlas_ = atlas; }
    ZTSpriteSheet* spriteSheet() const { return spriteSheet_; }
    void setSpriteSheet(ZTSpriteSheet* sheet) { spriteSheet_ = sheet; }
    int honorParentTransform() const { return honorParentTransform_; }
    void setHonorParentTransform(int bits) { honorParentTransform_ = bits; }

protected:
    void updateTextureCoords(CGRect rect);
    // Corner positions of the standalone quad from offsetPosition and the rectangle.
    void updateSelfRenderVertices();
    // The first geometry change of a frame in sheet render marks the subtree once.
    void markTransformDirty();

    ZTTextureAtlas* textureAtlas_ = nullptr;  // the sheet's; not counted
    uint32_t atlasIndex_ = kZTSpriteIndexNotInitialized;
    ZTSpriteSheet* spriteSheet_ = nullptr;  // not counted
    int honorParentTransform_ = kZTHonorParentAll;
    bool dirty_ = false;
    bool recursiveDirty_ = false;
    bool hasChildren_ = false;
    ztBlendFunc blendFunc_;
    Ref<ZTTexture2D> texture_;
    bool usesSpriteSheet_ = false;
    CGRect rect_;
    CGPoint offsetPosition_;
    CGPoint unflippedOffsetPositionFromCenter_;
    ztV3F_C4B_T2F_Quad quad_{};
    GLubyte opacity_ = 255;
    ztColor3B color_ = ztWHITE;
    ztColor3B colorUnmodified_ = ztWHITE;
    bool opacityModifyRGB_ = true;
    bool flipX_ = false;
    bool flipY_ = false;
    using AnimationTable = std::unordered_map<std::string, Ref<ZTAnimation>>;
    // Made on first use.
    AnimationTable& animationTable();
    std::unique_ptr<AnimationTable> animations_;
};

// Derive a sprite subclass through this so its factories make instances of the subclass:
//     class Bullet : public ZTSpriteCreator<Bullet> { ... };
template <class Derived, class Base = ZTSprite>
using ZTSpriteCreator = ZTSpriteFactories<Derived, Base>;
