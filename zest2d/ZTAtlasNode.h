// A grid of equal tiles cut from one picture, drawn through a texture atlas in one colour and
// opacity with one call. Abstract: a subclass decides which tile goes into which quad.
#pragma once

#include <cstdint>

#include "ZTNode.h"
#include "ZTProtocols.h"
#include "ZTTextureAtlas.h"

class ZTAtlasNode : public ZTNode, public ZTRGBAProtocol, public ZTTextureProtocol {
public:
    [[nodiscard]] static ZTAtlasNode* atlasWithTileFile(const char* file, int tileWidth, int tileHeight, uint32_t itemsToRender);

    // Refused (null, with a log line) when the picture cannot be loaded or holds no whole
    // tile across.
    [[nodiscard]] bool initWithTileFile(const char* file, int tileWidth, int tileHeight, uint32_t itemsToRender);

    // Fills the atlas quads; raises "ZTAtlasNode:Abstract" unless a subclass overrides it.
    virtual void updateAtlasValues();
    void draw() override;

    // --- ZTRGBAProtocol ---
    ztColor3B color() const override { return opacityModifyRGB_ ? colorUnmodified_ : color_; }
    void setColor(ztColor3B color) override;
    GLubyte opacity() const override { return opacity_; }
    void setOpacity(GLubyte opacity) override;
    void setOpacityModifyRGB(bool modify) override;
    bool doesOpacityModifyRGB() const override { return opacityModifyRGB_; }

    // --- ZTTextureProtocol (the texture is the atlas's) ---
    ZTTexture2D* texture() const override { return textureAtlas_->texture(); }
    void setTexture(ZTTexture2D* texture) override;
    ztBlendFunc blendFunc() const override { return blendFunc_; }
    void setBlendFunc(ztBlendFunc blendFunc) override { blendFunc_ = blendFunc; }

    ZTTextureAtlas* textureAtlas() const { return textureAtlas_; }
    void setTextureAtlas(ZTTextureAtlas* atlas) { textureAtlas_ = Ref(atlas, kZTRetain); }
    void updateBlendFunc();
    void updateOpacityModifyRGB();
    void calculateMaxItems();
    void calculateTexCoordsSteps();

    int itemsPerRow() const { return itemsPerRow_; }
    int itemsPerColumn() const { return itemsPerColumn_; }
    float texStepX() const { return texStepX_; }
    float texStepY() const { return texStepY_; }

protected:
    // Draws the first `count` quads in the node's colour.
    void drawQuads(uint32_t count);

    // The tile-map subclass reads and writes these directly.
    Ref<ZTTextureAtlas> textureAtlas_;
    int32_t itemsPerRow_ = 0;
    int32_t itemsPerColumn_ = 0;
    float texStepX_ = 0;
    float texStepY_ = 0;
    int32_t itemWidth_ = 0;
    int32_t itemHeight_ = 0;
    ztBlendFunc blendFunc_;
    GLubyte opacity_ = 255;
    ztColor3B color_ = ztWHITE;
    ztColor3B colorUnmodified_ = ztWHITE;
    bool opacityModifyRGB_ = true;
};
