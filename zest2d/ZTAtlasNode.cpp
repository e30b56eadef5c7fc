/*
 * A node that draws equal tiles cut from one texture through a ZTTextureAtlas. initWithTileFile
 * sets colour and blend defaults and loads the atlas. From the texture it then derives blending,
 * premultiplied handling, how many whole tiles fit, and how wide each tile is in texture
 * coordinates. Colour is kept twice: the colour as set, and the one scaled by opacity when opacity
 * modifies RGB. drawQuads pushes the scaled one as a single GL colour.
 */
#include "ZTAtlasNode.h"

#include "ZTException.h"
#include "ZTMacros.h"

ZTAtlasNode* ZTAtlasNode::atlasWithTileFile(const char* file, int tileWidth, int tileHeight, uint32_t itemsToRender)
{
    return ztCreate<ZTAtlasNode>(&ZTAtlasNode::initWithTileFile, file, tileWidth, tileHeight, itemsToRender);
}

bool ZTAtlasNode::initWithTileFile(const char* file, int tileWidth, int tileHeight, uint32_t itemsToRender)
{
    if (!ZTNode::init()) return false;
    itemWidth_ = tileWidth;
    itemHeight_ = tileHeight;
    opacity_ = 255;
    color_ = colorUnmodified_ = ztWHITE;
    opacityModifyRGB_ = true;
    blendFunc_ = kZTDefaultBlendFunc;

    // A zero or negative tile size is refused before calculateMaxItems divides the texture size by
    // it.
    if (tileWidth <= 0 || tileHeight <= 0) {
        ZTLOG("character map %s: tiles of %d x %d pixels are refused", file, tileWidth, tileHeight);
        return false;
    }
    textureAtlas_ = ztMake<ZTTextureAtlas>(&ZTTextureAtlas::initWithFile, file, itemsToRender);
    if (!textureAtlas_) return false;  // the atlas logged the missing picture

    // These steps need the loaded texture, and itemsPerRow_ is checked just below, so they run
    // only after the atlas exists.
    updateBlendFunc();
    updateOpacityModifyRGB();
    calculateMaxItems();
    calculateTexCoordsSteps();
    // Tile numbers are divided by the tiles per row.
    if (itemsPerRow_ == 0) {
        ZTLOG("character map %s is narrower than one %d-pixel tile; refused", file, tileWidth);
        return false;
    }
    return true;
}

void ZTAtlasNode::calculateMaxItems()
{
    const CGSize size = textureAtlas_->texture()->contentSize();
    // Truncation counts whole tiles only: a 100 x 64 texture with 32 x 32 tiles holds 3 per row
    // and 2 per column.
    itemsPerColumn_ = int32_t(size.height / float(itemHeight_));
    itemsPerRow_ = int32_t(size.width / float(itemWidth_));
}

void ZTAtlasNode::calculateTexCoordsSteps()
{
    const ZTTexture2D* texture = textureAtlas_->texture();
    // Uses the texture's pixel dimensions, not its content size, since texture coordinates span
    // the whole texture: a 32-pixel tile on a 128-pixel-wide texture steps 0.25.
    texStepX_ = float(itemWidth_) / float(texture->pixelsWide());
    texStepY_ = float(itemHeight_) / float(texture->pixelsHigh());
}

void ZTAtlasNode::updateAtlasValues()
{
    ZTException::raise("ZTAtlasNode:Abstract", "updateAtlasValue not overriden");
}

// ---- colour ----

void ZTAtlasNode::setColor(ztColor3B color)
{
    color_ = colorUnmodified_ = color;
    if (opacityModifyRGB_) {
        // Premultiplies by opacity in integer arithmetic: red 200 at opacity 128 becomes 200 * 128
        // / 255 = 100.
        color_.r = GLubyte(color.r * opacity_ / 255);
        color_.g = GLubyte(color.g * opacity_ / 255);
        color_.b = GLubyte(color.b * opacity_ / 255);
    }
}

void ZTAtlasNode::setOpacity(GLubyte opacity)
{
    opacity_ = opacity;
    // Recomputing from the unmodified colour keeps repeated opacity changes from scaling the
    // colour again and again.
    if (opacityModifyRGB_) setColor(colorUnmodified_);
}

void ZTAtlasNode::setOpacityModifyRGB(bool modify)
{
    // Reads the colour as set before the flag changes, then stores it again under the new rule.
    const ztColor3B current = color();
    opacityModifyRGB_ = modify;
    setColor(current);
}

// ---- texture and blend ----

void ZTAtlasNode::setTexture(ZTTexture2D* texture)
{
    textureAtlas_->setTexture(texture);
    updateBlendFunc();
    updateOpacityModifyRGB();
}

void ZTAtlasNode::updateBlendFunc()
{
    const ZTTexture2D* texture = textureAtlas_->texture();
    // Only a texture without premultiplied alpha changes the blend; otherwise the current blend
    // stays as it is.
    if (texture && !texture->hasPremultipliedAlpha()) blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

void ZTAtlasNode::updateOpacityModifyRGB()
{
    const ZTTexture2D* texture = textureAtlas_->texture();
    opacityModifyRGB_ = texture && texture->hasPremultipliedAlpha();
}

// ---- drawing ----

void ZTAtlasNode::draw() { drawQuads(textureAtlas_->totalQuads()); }

void ZTAtlasNode::drawQuads(uint32_t count)
{
    // One colour for every tile: the corner colours are not used.
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4ub(color_.r, color_.g, color_.b, opacity_);
    const bool newBlend = blendFunc_ != kZTDefaultBlendFunc;
    // The blend is switched only for this draw, and the default is restored after it so later
    // drawing is unaffected.
    if (newBlend) glBlendFunc(blendFunc_.src, blendFunc_.dst);
    textureAtlas_->drawNumberOfQuads(count);
    if (newBlend) glBlendFunc(kZTDefaultBlendFunc.src, kZTDefaultBlendFunc.dst);
    glEnableClientState(GL_COLOR_ARRAY);
}
