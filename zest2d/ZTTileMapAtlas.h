// A grid of equal tiles laid out by a small 24-bit TGA picture: each pixel is one cell and its
// red byte names the tile (0 = empty). All tiles are drawn from one texture atlas in one call;
// cells can be read and retiled until the map is released.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "Support/ZTTGAImage.h"
#include "ZTAtlasNode.h"

class ZTTileMapAtlas : public ZTAtlasNode {
public:
    [[nodiscard]] static ZTTileMapAtlas* tileMapAtlasWithTileFile(const char* tile, const char* mapFile, int tileWidth,
                                                                  int tileHeight);

    ~ZTTileMapAtlas() override;

    // Refused (null, with a log line) when the map cannot be loaded or is not a 24-bit
    // true-colour picture, or when the tile image is refused by the atlas node.
    [[nodiscard]] bool initWithTileFile(const char* tile, const char* mapFile, int tileWidth, int tileHeight);

    // Quads of all non-empty cells, column by column, bottom to top.
    void updateAtlasValues() override;
    // Writes the quad `index` for the cell at `position` showing tile `value.r`.
    void updateAtlasValueAt(ztGridSize position, ztColor3B value, uint32_t index);

    // Retiles a non-empty cell; an empty cell has no quad and stays empty. The cell must lie
    // in the map and the tile number must not be 0 (asserted).
    void setTile(ztColor3B tile, ztGridSize position);
    // The cell's three bytes; the cell must lie in the map (asserted).
    ztColor3B tileAt(ztGridSize position) const;
    // Drops the map picture and the cell index: the node keeps drawing, but cells can no longer
    // be read or retiled.
    void releaseMap();

    const sImageTGA* tgaInfo() const { return tgaInfo_.get(); }
    int itemsToRender() const { return itemsToRender_; }

private:
    bool loadTGAfile(const char* file);
    void calculateItemsToRender();
    // The map's three bytes of the cell, which must lie in the map.
    uint8_t* cellBytes(ztGridSize position) const;
    static uint64_t cellKey(ztGridSize position) { return uint64_t(uint32_t(position.x)) << 32 | uint32_t(position.y); }

    std::unique_ptr<sImageTGA> tgaInfo_;
    // Cell → its quad in the atlas; none once released.
    std::unique_ptr<std::unordered_map<uint64_t, uint32_t>> posToAtlasIndex_;
    int itemsToRender_ = 0;
};
