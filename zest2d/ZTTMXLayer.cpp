/*
 * Builds one TMX tile layer as a sprite sheet. `initWithTilesetInfo` copies the layer description
 * and loads the tileset picture; `setupTiles` then writes one atlas quad per non-empty cell, in
 * cell order. Later edits keep three things in step with the atlas: `tiles_` (the id of each
 * cell), `atlasIndexArray_` (the cell number of each quad, kept ascending) and the child sprites.
 * Quads are written through one reused scratch sprite. A cell becomes a child only through
 * `tileAt`, tagged with its cell number so that edits can find it with `getChildByTag`. Positions
 * and depths follow the map's orientation.
 */
#include "ZTTMXLayer.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>

#include "ZTMacros.h"
#include "ZTSprite.h"
#include "ZTTextureCache.h"

namespace {

// The cell a position names in a layer of that size: rows of cells, the first row first.
uint32_t cellNumber(CGPoint pos, CGSize layerSize)
{
    // Fractions are cut off. For a layer 10 cells wide, (3, 2) is cell 3 + 2 * 10 = 23.
    return uint32_t(pos.x) + uint32_t(pos.y) * uint32_t(layerSize.width);
}

}  // namespace

ZTTMXLayer* ZTTMXLayer::layerWithTilesetInfo(ZTTMXTilesetInfo* tileset, ZTTMXLayerInfo* layerInfo,
                                             ZTTMXMapInfo* mapInfo)
{
    return ztCreate<ZTTMXLayer>(&ZTTMXLayer::initWithTilesetInfo, tileset, layerInfo, mapInfo);
}

ZTTMXLayer::~ZTTMXLayer() = default;

bool ZTTMXLayer::initWithTilesetInfo(ZTTMXTilesetInfo* tileset, ZTTMXLayerInfo* layerInfo, ZTTMXMapInfo* mapInfo)
{
    ZTAssert(layerInfo != nullptr && mapInfo != nullptr, "Argument must be non-nil");
    const CGSize size = layerInfo->layerSize();
    const size_t cells = size_t(size.width) * size_t(size.height);
    // After this check, a description that holds tiles has exactly one id per cell, so `tiles_`
    // can be indexed by any cell number.
    ZTAssert(cells <= kZTTMXMaxLayerCells && (!layerInfo->hasTiles() || layerInfo->tiles().size() == cells),
             "TMXLayer: the layer description's tiles do not match its size");
    // A starting quad capacity of about a third of the cells. A 10 x 10 layer asks for
    // uint32_t(100 * 0.35 + 1) = 36.
    const auto capacity = uint32_t(double(cells) * 0.35 + 1);

    ZTTexture2D* texture = nullptr;
    // With no tileset the texture stays null and the sheet is set up without a picture.
    if (tileset) {
        texture = ZTTextureCache::sharedTextureCache()->addImage(tileset->sourceImage().c_str());
        if (!texture) {
            ZTLOG("TMX: layer \"%s\" cannot load its tileset picture %s", layerInfo->name().c_str(),
                  tileset->sourceImage().c_str());
            return false;
        }
    }
    if (!initSheet(texture, capacity)) return false;

    layerName_ = layerInfo->name();
    layerSize_ = size;
    tiles_ = layerInfo->tiles();
    // A description without tiles gives an all-empty array, so `tiles_` always has one entry per
    // cell from here on.
    if (tiles_.size() != cells) tiles_.assign(cells, 0);
    minGID_ = layerInfo->minGID();
    maxGID_ = layerInfo->maxGID();
    opacity_ = layerInfo->opacity();
    properties_ = layerInfo->properties();
    tileset_ = Ref(tileset, kZTRetain);
    mapTileSize_ = mapInfo->tileSize();
    layerOrientation_ = mapInfo->orientation();

    // This needs `mapTileSize_` and `layerOrientation_`, which are set just above, so it must come
    // after them.
    setPosition(calculateLayerOffset(layerInfo->offset()));
    atlasIndexArray_.reserve(std::max<size_t>(cells, 1));
    // Cells times tile size. A 10 x 8 layer of 32 x 32 tiles is 320 x 256 points.
    setContentSize(CGSizeMake(size.width * mapTileSize_.width, size.height * mapTileSize_.height));
    // These defaults stand until `parseInternalProperties` reads the layer's properties in
    // `setupTiles`.
    useAutomaticVertexZ_ = false;
    vertexZvalue_ = 0;
    alphaFuncValue_ = 0;
    return true;
}

bool ZTTMXLayer::setupTiles()
{
    if (tileset_) {
        if (ZTTexture2D* picture = texture()) {
            // `columns()` is worked out from the picture's width, so the size must be stored
            // before the check below.
            tileset_->setImageSize(picture->contentSize());
            picture->setAliasTexParameters();
        }
        // With no whole column, `rectForGID` would give an empty rect for every id.
        if (tileset_->columns() == 0) {
            ZTLOG("TMX: the picture of tileset \"%s\" holds no whole tile", tileset_->name().c_str());
            return false;
        }
    }
    // This must run before any quad is placed, because `vertexZForPos` reads the depth settings it
    // sets.
    parseInternalProperties();

    const auto width = uint32_t(layerSize_.width), height = uint32_t(layerSize_.height);
    // minGID_ starts from the description's value, which may be below every id of a tileset
    // whose first id is large: the check takes the layer's own smallest id.
    uint32_t smallest = UINT32_MAX;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t gid = tiles_[size_t(x) + size_t(y) * width];
            if (gid == 0) continue;
            smallest = std::min(smallest, gid);
            maxGID_ = std::max(maxGID_, gid);
        }
    // Example: the description says 1, the tileset starts at 200, and the layer's ids are 205 and
    // up. `smallest` is 205, `minGID_` stays 1, and the check below compares 205 with 200.
    minGID_ = std::min(minGID_, smallest);
    // Checked before any quad is made: a refused layer has done no work.
    if (maxGID_ != 0 && (!tileset_ || smallest < tileset_->firstGid())) {
        ZTLOG("TMX: Only 1 tilset per layer is supported (layer \"%s\")", layerName_.c_str());
        return false;
    }
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t gid = tiles_[size_t(x) + size_t(y) * width];
            // The cells are walked row by row, so `appendTileForGID` can push cell numbers in
            // ascending order, as the binary searches need.
            if (gid != 0) appendTileForGID(gid, CGPointMake(float(x), float(y)));
        }
    return true;
}

void ZTTMXLayer::parseInternalProperties()
{
    // "automatic" turns on depth by row for orthogonal and isometric maps. Any other value is read
    // as a fixed depth for every tile.
    if (const platform::PropertyList* vertexZ = propertyNamed("zt_vertexz")) {
        if (vertexZ->stringValue() == "automatic") {
            if (layerOrientation_ == kZTTMXOrthogonal || layerOrientation_ == kZTTMXIsometric)
                useAutomaticVertexZ_ = true;
            else
                ZTLOG("TMX Hexa zOrder not supported: layer \"%s\" keeps depth 0", layerName_.c_str());
        } else {
            vertexZvalue_ = vertexZ->intValue();
        }
    }
    const platform::PropertyList* alphaFunc = propertyNamed("zt_alpha_func");
    // A missing property leaves the alpha test threshold at 0.
    alphaFuncValue_ = alphaFunc ? alphaFunc->floatValue() : 0;
}

// ---- quads through the scratch sprite ----

ZTSprite* ZTTMXLayer::reusedTileFor(uint32_t gid, CGPoint pos)
{
    const CGRect rect = tileset_->rectForGID(gid);
    // The scratch sprite is made once and then reset for every quad.
    if (!reusedTile_) reusedTile_ = Ref<ZTSprite>(new ZTSprite, kZTAdopt);
    // The sprite is set up again on each call with the new rect. A failure is only logged; the
    // sprite is still placed and returned.
    if (!reusedTile_->initWithSpriteSheet(this, rect)) ZTLOG("TMX: the tile sprite could not take its rect");
    placeTile(reusedTile_, pos);
    return reusedTile_;
}

void ZTTMXLayer::placeTile(ZTSprite* tile, CGPoint pos) const
{
    tile->setPosition(positionAt(pos));
    tile->setVertexZ(vertexZForPos(pos));
    // With a zero anchor, the position from `positionAt` is the tile's bottom-left corner.
    tile->setAnchorPoint(CGPointZero);
    tile->setOpacity(opacity_);
}

ZTSprite* ZTTMXLayer::appendTileForGID(uint32_t gid, CGPoint pos)
{
    ZTSprite* tile = reusedTileFor(gid, pos);
    // The quad goes at the end. This is correct only while cells arrive in ascending order, as
    // they do in `setupTiles`.
    const auto index = uint32_t(atlasIndexArray_.size());
    addQuadFromSprite(tile, index);
    atlasIndexArray_.push_back(cellNumber(pos, layerSize_));
    return tile;
}

ZTSprite* ZTTMXLayer::insertTileForGID(uint32_t gid, CGPoint pos)
{
    const uint32_t z = cellNumber(pos, layerSize_);
    ZTSprite* tile = reusedTileFor(gid, pos);
    // Example: the array holds [2, 5, 9] and z is 7. `upper_bound` gives 2, the quad goes in at 2,
    // and the array becomes [2, 5, 7, 9].
    const uint32_t index = atlasIndexForNewZ(z);
    addQuadFromSprite(tile, index);
    atlasIndexArray_.insert(atlasIndexArray_.begin() + index, z);
    // Child sprites whose quads now sit one place later get their atlas index raised by one.
    shiftTileSprites(index, +1);
    tiles_[z] = gid;
    return tile;
}

ZTSprite* ZTTMXLayer::updateTileForGID(uint32_t gid, CGPoint pos)
{
    const uint32_t z = cellNumber(pos, layerSize_);
    ZTSprite* tile = reusedTileFor(gid, pos);
    // The scratch sprite is pointed at the cell's existing quad, so `updateTransform` writes over
    // that quad instead of adding one.
    tile->setAtlasIndex(atlasIndexForExistantZ(z));
    tile->updateTransform();
    tiles_[z] = gid;
    return tile;
}

void ZTTMXLayer::shiftTileSprites(uint32_t from, int32_t delta)
{
    for (ZTSprite* sprite : descendants()->as<ZTSprite>())
        if (sprite->atlasIndex() >= from) sprite->setAtlasIndex(uint32_t(int64_t(sprite->atlasIndex()) + delta));
}

uint32_t ZTTMXLayer::atlasIndexForExistantZ(uint32_t z) const
{
    // A binary search that relies on `atlasIndexArray_` being ascending.
    auto found = std::lower_bound(atlasIndexArray_.begin(), atlasIndexArray_.end(), z);
    ZTAssert(found != atlasIndexArray_.end() && *found == z, "TMX atlas index not found. Shall not happen");
    return uint32_t(found - atlasIndexArray_.begin());
}

uint32_t ZTTMXLayer::atlasIndexForNewZ(uint32_t z) const
{
    // The cells are kept in order: the new one goes after every cell before it.
    return uint32_t(std::upper_bound(atlasIndexArray_.begin(), atlasIndexArray_.end(), z) - atlasIndexArray_.begin());
}

// ---- cells ----

uint32_t ZTTMXLayer::cellOf(CGPoint pos) const
{
    ZTAssert(pos.x >= 0 && pos.x < layerSize_.width && pos.y >= 0 && pos.y < layerSize_.height,
             "TMXLayer: invalid position");
    ZTAssert(!mapReleased_, "TMXLayer: the tiles map has been released");
    return cellNumber(pos, layerSize_);
}

ZTSprite* ZTTMXLayer::tileAt(CGPoint pos)
{
    const uint32_t z = cellOf(pos);
    const uint32_t gid = tiles_[z];
    if (gid == 0) return nullptr;
    // A tile sprite is tagged with its cell number, so a second request returns the same sprite.
    if (auto* existing = static_cast<ZTSprite*>(getChildByTag(int32_t(z)))) return existing;

    ZTSprite* tile = ZTSprite::spriteWithSpriteSheet(this, tileset_->rectForGID(gid));
    if (!tile) return nullptr;
    placeTile(tile, pos);
    // The cell's quad already exists, so the sprite is attached to that quad instead of adding a
    // new one.
    addSpriteWithoutQuad(tile, atlasIndexForExistantZ(z), int32_t(z));
    return tile;
}

uint32_t ZTTMXLayer::tileGIDAt(CGPoint pos) { return tiles_[cellOf(pos)]; }

void ZTTMXLayer::setTileGID(uint32_t gid, CGPoint pos)
{
    const uint32_t z = cellOf(pos);
    const uint32_t current = tiles_[z];
    // Setting the id a cell already has does nothing.
    if (gid == current) return;
    if (gid == 0) {
        removeTileAt(pos);
        return;
    }
    // Only the lower end of the tileset's ids is checked.
    if (!tileset_ || gid < tileset_->firstGid()) {
        ZTLOG("TMX: layer \"%s\" has no tileset for tile %u", layerName_.c_str(), gid);
        return;
    }
    // An empty cell has no quad, so a new one is inserted in cell order.
    if (current == 0) {
        insertTileForGID(gid, pos);
        return;
    }
    // If the cell has a child sprite, its rect is changed. Otherwise the quad is rewritten through
    // the scratch sprite.
    if (auto* sprite = static_cast<ZTSprite*>(getChildByTag(int32_t(z)))) {
        sprite->setTextureRect(tileset_->rectForGID(gid));
        tiles_[z] = gid;
    } else {
        updateTileForGID(gid, pos);
    }
}

void ZTTMXLayer::removeTileAt(CGPoint pos)
{
    const uint32_t z = cellOf(pos);
    if (tiles_[z] == 0) return;
    // The quad index is looked up before the entry is erased, since the lookup searches that
    // array.
    const uint32_t atlasIndex = atlasIndexForExistantZ(z);
    tiles_[z] = 0;
    atlasIndexArray_.erase(atlasIndexArray_.begin() + atlasIndex);
    // The base sheet's removal is called by name. This layer's own `removeChild` would clear the
    // cell and erase an `atlasIndexArray_` entry a second time.
    if (ZTNode* sprite = getChildByTag(int32_t(z))) {
        // The sheet's removal takes the quad out and renumbers the later sprites.
        ZTSpriteSheet::removeChild(sprite, true);
    } else {
        // With no child sprite, the quad is removed directly and later child sprites move down by
        // one.
        textureAtlas()->removeQuadAtIndex(atlasIndex);
        shiftTileSprites(atlasIndex, -1);
    }
}

void ZTTMXLayer::releaseMap()
{
    // Swapping with an empty vector frees the memory; `clear` would keep it.
    std::vector<uint32_t>().swap(tiles_);
    std::vector<uint32_t>().swap(atlasIndexArray_);
    mapReleased_ = true;
}

const platform::PropertyList* ZTTMXLayer::propertyNamed(std::string_view name) const
{
    return properties_.find(name);
}

// ---- children and drawing ----

ZTNode* ZTTMXLayer::addChild(ZTNode*, int32_t, int32_t)
{
    // Nothing is added. The layer itself is returned.
    ZTAssert(false, "addChild: is not supported on ZTTMXLayer. Instead use setTileGID:at:/tileAt:");
    return this;
}

void ZTTMXLayer::removeChild(ZTNode* child, bool cleanup)
{
    if (!child) return;
    ZTAssert(children() && children()->containsObject(child), "Tile does not belong to TMXLayer");
    auto* sprite = static_cast<ZTSprite*>(child);
    const uint32_t atlasIndex = sprite->atlasIndex();
    // After `releaseMap` the arrays are empty, so only the sheet's own removal runs.
    if (!mapReleased_ && atlasIndex < atlasIndexArray_.size()) {
        // The sprite's atlas index picks the quad's cell number, which is then cleared in
        // `tiles_`.
        tiles_[atlasIndexArray_[atlasIndex]] = 0;
        atlasIndexArray_.erase(atlasIndexArray_.begin() + atlasIndex);
    }
    ZTSpriteSheet::removeChild(child, cleanup);
}

void ZTTMXLayer::draw()
{
    if (!useAutomaticVertexZ_) {
        ZTSpriteSheet::draw();
        return;
    }
    // The alpha test is used only with automatic depth. GL_GREATER drops pixels whose alpha is at
    // or below `alphaFuncValue_`, so 0 drops fully transparent pixels.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, alphaFuncValue_);
    ZTSpriteSheet::draw();
    glDisable(GL_ALPHA_TEST);
}

std::string ZTTMXLayer::description() const
{
    return ztFormat("<%s = %08X | Name = %s | Tag = %i>", className().c_str(), addressTag(), layerName_.c_str(), tag_);
}

// ---- positions ----

CGPoint ZTTMXLayer::positionAt(CGPoint pos) const
{
    switch (layerOrientation_) {
    case kZTTMXOrthogonal: return positionForOrthoAt(pos);
    case kZTTMXIsometric: return positionForIsoAt(pos);
    case kZTTMXHexagonal: return positionForHexAt(pos);
    }
    // An orientation outside the three gives the origin.
    return CGPointZero;
}

CGPoint ZTTMXLayer::positionForOrthoAt(CGPoint pos) const
{
    const float w = mapTileSize_.width, h = mapTileSize_.height;
    // Row 0 is the top, so y is flipped. Adding 0.49 and truncating rounds to a whole point. With
    // 32 x 32 tiles and 10 rows, (3, 2) gives (96, 224).
    return CGPointMake(std::trunc(pos.x * w + 0.49f), std::trunc((layerSize_.height - pos.y - 1) * h + 0.49f));
}

CGPoint ZTTMXLayer::positionForIsoAt(CGPoint pos) const
{
    const float w = mapTileSize_.width, h = mapTileSize_.height;
    // With 64 x 32 tiles on a 10 x 10 layer, (0, 0) gives (32 * 9, 16 * 18) = (288, 288).
    return CGPointMake(std::trunc(w / 2 * (layerSize_.width + pos.x - pos.y - 1) + 0.49f),
                       std::trunc(h / 2 * (layerSize_.height * 2 - pos.x - pos.y - 2) + 0.49f));
}

CGPoint ZTTMXLayer::positionForHexAt(CGPoint pos) const
{
    const float w = mapTileSize_.width, h = mapTileSize_.height;
    // Odd columns are pushed down by half a tile height.
    const float dy = std::fmod(std::trunc(pos.x), 2.0f) == 1.0f ? -h / 2 : 0;
    return CGPointMake(std::trunc(pos.x * w * 3 / 4 + 0.49f),
                       std::trunc((layerSize_.height - pos.y - 1) * h + dy + 0.49f));
}

CGPoint ZTTMXLayer::calculateLayerOffset(CGPoint offset) const
{
    const float w = mapTileSize_.width, h = mapTileSize_.height;
    switch (layerOrientation_) {
    // TMX offsets count y downwards, so y is negated. An offset of (1, 2) with 32 x 32 tiles gives
    // (32, -64).
    case kZTTMXOrthogonal: return CGPointMake(offset.x * w, -offset.y * h);
    case kZTTMXIsometric: return CGPointMake(w / 2 * (offset.x - offset.y), h / 2 * (-offset.x - offset.y));
    case kZTTMXHexagonal:
        // A hexagonal layer is always placed at the origin; a non-zero offset is only logged.
        if (offset.x != 0 || offset.y != 0)
            ZTLOG("TMX: offset for hexagonal map not implemented yet: layer \"%s\" stays at (0, 0)",
                  layerName_.c_str());
        break;
    }
    return CGPointZero;
}

float ZTTMXLayer::vertexZForPos(CGPoint pos) const
{
    if (!useAutomaticVertexZ_) return float(vertexZvalue_);
    switch (layerOrientation_) {
    // The bottom row is nearest. With 10 rows, y = 0 gets -10 and y = 9 gets -1.
    case kZTTMXOrthogonal: return std::trunc(-(layerSize_.height - pos.y));
    case kZTTMXIsometric: {
        const float m = std::trunc(layerSize_.width + layerSize_.height);
        // On a 10 x 10 layer, (0, 0) gets -20 and (9, 9) gets -2, so cells lower on screen are
        // drawn in front.
        return std::trunc(-(m - (pos.x + pos.y)));
    }
    case kZTTMXHexagonal: break;
    }
    return 0;
}
