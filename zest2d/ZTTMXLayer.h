// One tile layer of a TMX map: a sprite sheet over the layer's tileset picture whose atlas
// holds one quad per non-empty cell, all drawn in one call. A cell becomes a real sprite child
// only when asked for (`tileAt`), so that it can be moved, coloured or animated; cells can be
// changed or cleared while the tile array is kept (until `releaseMap`).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ZTSpriteSheet.h"
#include "ZTTMXMapInfo.h"

class ZTSprite;

class ZTTMXLayer : public ZTSpriteSheet {
public:
    // `tileset` is null for a layer whose cells are all empty: it has no texture and no quads.
    [[nodiscard]] static ZTTMXLayer* layerWithTilesetInfo(ZTTMXTilesetInfo* tileset, ZTTMXLayerInfo* layerInfo,
                                                         ZTTMXMapInfo* mapInfo);

    ~ZTTMXLayer() override;

    // Refused (logged) when the tileset picture cannot be loaded.
    [[nodiscard]] bool initWithTilesetInfo(ZTTMXTilesetInfo* tileset, ZTTMXLayerInfo* layerInfo,
                                           ZTTMXMapInfo* mapInfo);

    // Fills the atlas from the tile array (the map calls it once). False, with a log line, for
    // cells the layer cannot show: ids of more than one tileset, or a tileset picture that
    // holds no whole tile.
    [[nodiscard]] bool setupTiles();

    // Cell positions have whole x and y, 0 ≤ x < width, 0 ≤ y < height, y = 0 the top row;
    // others are a caller's error (an assertion), as is any of these after `releaseMap`.
    // The sprite of a cell, made on first request; null for an empty cell.
    ZTSprite* tileAt(CGPoint pos);
    // 0 for an empty cell.
    uint32_t tileGIDAt(CGPoint pos);
    // Changes, inserts or (gid 0) removes the cell's tile. An id the layer's tileset does not
    // hold (or any id on a layer without a tileset) is refused with a log line.
    void setTileGID(uint32_t gid, CGPoint pos);
    void removeTileAt(CGPoint pos);
    // Layer space, points: the bottom-left corner of the cell's tile.
    CGPoint positionAt(CGPoint pos) const;
    const platform::PropertyList* propertyNamed(std::string_view name) const;
    // Frees the tile and index arrays: the layer keeps drawing but can no longer be queried
    // or edited.
    void releaseMap();

    // Refused: tiles are reached through setTileGID and tileAt.
    using ZTSpriteSheet::addChild;
    ZTNode* addChild(ZTNode* child, int32_t z, int32_t tag) override;
    void removeChild(ZTNode* child, bool cleanup) override;
    void draw() override;

    std::string description() const override;

    ZTTMXTilesetInfo* tileset() const { return tileset_; }
    const std::string& layerName() const { return layerName_; }
    CGSize layerSize() const { return layerSize_; }
    CGSize mapTileSize() const { return mapTileSize_; }
    // Empty after `releaseMap`.
    const std::vector<uint32_t>& tiles() const { return tiles_; }
    ZTTMXOrientation layerOrientation() const { return layerOrientation_; }
    const platform::PropertyList& properties() const { return properties_; }
    uint8_t opacity() const { return opacity_; }
    uint32_t minGID() const { return minGID_; }
    uint32_t maxGID() const { return maxGID_; }
    int32_t vertexZvalue() const { return vertexZvalue_; }
    bool useAutomaticVertexZ() const { return useAutomaticVertexZ_; }
    float alphaFuncValue() const { return alphaFuncValue_; }
    // Cell numbers of the atlas quads, in quad order.
    const std::vector<uint32_t>& atlasIndexArray() const { return atlasIndexArray_; }

private:
    void parseInternalProperties();
    // Each writes one quad through the scratch sprite and returns it.
    ZTSprite* appendTileForGID(uint32_t gid, CGPoint pos);
    ZTSprite* insertTileForGID(uint32_t gid, CGPoint pos);
    ZTSprite* updateTileForGID(uint32_t gid, CGPoint pos);
    // The scratch sprite set up for the cell's quad.
    ZTSprite* reusedTileFor(uint32_t gid, CGPoint pos);
    // Position, depth, anchor and opacity of the cell's tile.
    void placeTile(ZTSprite* tile, CGPoint pos) const;
    uint32_t atlasIndexForExistantZ(uint32_t z) const;
    uint32_t atlasIndexForNewZ(uint32_t z) const;
    CGPoint calculateLayerOffset(CGPoint offset) const;
    CGPoint positionForOrthoAt(CGPoint pos) const;
    CGPoint positionForIsoAt(CGPoint pos) const;
    CGPoint positionForHexAt(CGPoint pos) const;
    float vertexZForPos(CGPoint pos) const;
    // The cell number of a valid position (asserted), with the arrays still kept.
    uint32_t cellOf(CGPoint pos) const;
    // Adds delta to the atlas index of every tile sprite at `from` or later.
    void shiftTileSprites(uint32_t from, int32_t delta);

    Ref<ZTTMXTilesetInfo> tileset_;
    std::string layerName_;
    CGSize layerSize_;
    CGSize mapTileSize_;
    std::vector<uint32_t> tiles_;
    ZTTMXOrientation layerOrientation_ = kZTTMXOrthogonal;
    platform::PropertyList properties_;
    uint8_t opacity_ = 255;
    uint32_t minGID_ = 100000;
    uint32_t maxGID_ = 0;
    int32_t vertexZvalue_ = 0;
    bool useAutomaticVertexZ_ = false;
    float alphaFuncValue_ = 0;
    Ref<ZTSprite> reusedTile_;
    std::vector<uint32_t> atlasIndexArray_;
    bool mapReleased_ = false;
};
