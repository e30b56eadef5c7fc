// The batch node: every sprite below it shares its texture and keeps its quad in the sheet's
// one atlas, in atlas order; before drawing all of them in one call the sheet recomputes the
// quads of the sprites marked dirty.
#pragma once

#include <cstdint>
#include <string>

#include "ZTArray.h"
#include "ZTNode.h"
#include "ZTProtocols.h"
#include "ZTTextureAtlas.h"

class ZTSprite;

// Quads of a sheet made without a capacity.
inline constexpr uint32_t kZTDefaultSpriteSheetCapacity = 29;

class ZTSpriteSheet : public ZTNode, public ZTTextureProtocol {
public:
    [[nodiscard]] static ZTSpriteSheet* spriteSheetWithTexture(ZTTexture2D* texture);
    [[nodiscard]] static ZTSpriteSheet* spriteSheetWithTexture(ZTTexture2D* texture, uint32_t capacity);
    [[nodiscard]] static ZTSpriteSheet* spriteSheetWithFile(const char* file);
    [[nodiscard]] static ZTSpriteSheet* spriteSheetWithFile(const char* file, uint32_t capacity);

    ~ZTSpriteSheet() override;

    // The designated initialiser.
    [[nodiscard]] bool initWithTexture(ZTTexture2D* texture, uint32_t capacity);
    // Refused (null) when the picture cannot be loaded.
    [[nodiscard]] bool initWithFile(const char* file, uint32_t capacity);

    std::string description() const override;

    // A new sprite of the sheet's texture, in sheet render but not added.
    ZTSprite* createSpriteWithRect(CGRect rect);
    void initSprite(ZTSprite* sprite, CGRect rect);

    // --- Children: sprites only, of the sheet's texture ---
    using ZTNode::addChild;
    ZTNode* addChild(ZTNode* child, int32_t z, int32_t tag) override;
    void reorderChild(ZTNode* child, int32_t z) override;
    void removeChild(ZTNode* child, bool cleanup) override;
    void removeChildAtIndex(uint32_t index, bool cleanup);
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // --- Atlas bookkeeping (sprites call these for their own children) ---
    // Where a sprite already among its parent's children goes in atlas order.
    uint32_t atlasIndexForChild(ZTSprite* sprite, int32_t z);
    // Puts the sprite (and its subtree) into the atlas and `descendants` at index.
    void insertChild(ZTSprite* sprite, uint32_t index);
    // Takes the sprite (and its subtree) out and back to standalone render.
    void removeSpriteFromAtlas(ZTSprite* sprite);
    void increaseAtlasCapacity();
    // For the tile-map layer, which keeps the quads of its cells without sprites: puts a copy
    // of the sprite's quad into the atlas at index (later quads move up) and lets the sprite
    // write it, without making the sprite a child or a descendant.
    void addQuadFromSprite(ZTSprite* sprite, uint32_t index);
    // Makes the sprite a child drawn through the quad already at atlas index z: it joins
    // `descendants` in atlas order and no quad is inserted. Returns the sheet.
    ZTSpriteSheet* addSpriteWithoutQuad(ZTSprite* sprite, uint32_t z, int32_t tag);
    // Renumbers a subtree in atlas order without touching the atlas; returns the next index.
    uint32_t rebuildIndexInOrder(ZTNode* node, uint32_t index);
    uint32_t highestAtlasIndexInChild(ZTSprite* sprite);
    uint32_t lowestAtlasIndexInChild(ZTSprite* sprite);

    void visit() override;
    void draw() override;

    // --- ZTTextureProtocol (the texture is the atlas's) ---
    ZTTexture2D* texture() const override { return textureAtlas_->texture(); }
    void setTexture(ZTTexture2D* texture) override;
    ztBlendFunc blendFunc() const override { return blendFunc_; }
    void setBlendFunc(ztBlendFunc blendFunc) override { blendFunc_ = blendFunc; }
    void updateBlendFunc();

    ZTTextureAtlas* textureAtlas() const { return textureAtlas_; }
    void setTextureAtlas(ZTTextureAtlas* atlas) { textureAtlas_ = Ref(atlas, kZTRetain); }
    // Every sprite below the sheet, in atlas order: element i has atlas index i.
    ZTArray* descendants() const { return descendants_; }

protected:
    // The designated initialiser's work. The tile-map layer of a layer with no tiles has no
    // texture; such a sheet draws nothing.
    [[nodiscard]] bool initSheet(ZTTexture2D* texture, uint32_t capacity);

private:
    // Shifts the atlas index of every descendant from `from` on by `delta`.
    void shiftIndices(uint32_t from, int32_t delta);

    Ref<ZTTextureAtlas> textureAtlas_;
    ztBlendFunc blendFunc_;
    Ref<ZTArray> descendants_;
};
