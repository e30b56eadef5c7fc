/*
 * Builds a tile-map node from a 24-bit TGA map and a tile image, giving each non-empty map cell
 * (first byte non-zero) one quad in the inherited texture atlas. Initialisation loads and checks
 * the map, counts the non-empty cells to size the atlas, then writes every quad and records in
 * posToAtlasIndex_ which quad belongs to which cell. The map bytes stay in tgaInfo_, so tileAt can
 * read a cell and setTile can rewrite a cell and its quad through that index. releaseMap frees
 * both, after which neither may be called.
 */
#include "ZTTileMapAtlas.h"

#include "ZTFileUtils.h"
#include "ZTMacros.h"

namespace {
// The map's cells are three bytes: red (the tile), green, blue.
constexpr uint8_t kTileMapPixelDepth = 24;
constexpr size_t kTileMapCellBytes = 3;
}  // namespace

ZTTileMapAtlas* ZTTileMapAtlas::tileMapAtlasWithTileFile(const char* tile, const char* mapFile, int tileWidth,
                                                         int tileHeight)
{
    return ztCreate<ZTTileMapAtlas>(&ZTTileMapAtlas::initWithTileFile, tile, mapFile, tileWidth, tileHeight);
}

// The unique_ptr members free the map picture and the cell index.
ZTTileMapAtlas::~ZTTileMapAtlas() = default;

bool ZTTileMapAtlas::initWithTileFile(const char* tile, const char* mapFile, int tileWidth, int tileHeight)
{
    // The map is loaded first because the count of non-empty cells sets the atlas capacity passed
    // on the next lines.
    if (!loadTGAfile(mapFile)) return false;
    calculateItemsToRender();
    if (!ZTAtlasNode::initWithTileFile(tile, tileWidth, tileHeight, uint32_t(itemsToRender_))) return false;
    // The index must exist before updateAtlasValues, which writes one entry per quad into it.
    posToAtlasIndex_ = std::make_unique<std::unordered_map<uint64_t, uint32_t>>();
    posToAtlasIndex_->reserve(size_t(itemsToRender_));
    updateAtlasValues();
    // Content size is map cells times tile size, e.g. a 16 × 10 map of 32 × 32 tiles gives 512 ×
    // 320.
    setContentSize({float(tgaInfo_->width) * float(itemWidth_), float(tgaInfo_->height) * float(itemHeight_)});
    return true;
}

bool ZTTileMapAtlas::loadTGAfile(const char* file)
{
    ZTAssert(file, "file must be non-nil");
    tgaInfo_ = tgaLoad(ZTFileUtils::fullPathFromRelativePath(file));
    // On any refusal tgaInfo_ keeps the loaded picture; the caller only sees false.
    if (tgaInfo_->status != kZTTGAOK) {
        ZTLOG("TileMapAtlasLoadTGA: TileMapAtas cannot load TGA file %s (status %u)", file, tgaInfo_->status);
        return false;
    }
    // Grey and 15-, 16- or 32-bit maps have no three-byte cells to read.
    if (tgaInfo_->pixelDepth != kTileMapPixelDepth || tgaInfo_->type == 3) {
        ZTLOG("TileMapAtlasLoadTGA: TileMapAtas cannot load TGA file %s: %u bits per pixel of type %u, a map "
              "needs 24-bit colour",
              file, tgaInfo_->pixelDepth, tgaInfo_->type);
        return false;
    }
    return true;
}

void ZTTileMapAtlas::calculateItemsToRender()
{
    ZTAssert(tgaInfo_, "tgaInfo must be non-nil");
    // Counts cells whose first byte is non-zero; e.g. a 4 × 2 map with three tiled cells gives 3
    // quads.
    itemsToRender_ = 0;
    const std::vector<uint8_t>& data = tgaInfo_->imageData;
    for (size_t at = 0; at < data.size(); at += kTileMapCellBytes) {
        if (data[at] != 0) ++itemsToRender_;
    }
}

uint8_t* ZTTileMapAtlas::cellBytes(ztGridSize position) const
{
    // Cells are stored row by row: cell (x, y) starts at byte (x + y·width)·3, so (2, 1) in a
    // 16-wide map starts at byte 54.
    return tgaInfo_->imageData.data() + (size_t(position.x) + size_t(position.y) * size_t(tgaInfo_->width)) * kTileMapCellBytes;
}

void ZTTileMapAtlas::updateAtlasValues()
{
    ZTAssert(tgaInfo_, "tgaInfo must be non-nil");
    // k is the next free quad; it never passes itemsToRender_, the atlas capacity set at init.
    uint32_t k = 0;
    for (int32_t x = 0; x < tgaInfo_->width; ++x) {
        for (int32_t y = 0; y < tgaInfo_->height && k < uint32_t(itemsToRender_); ++y) {
            const uint8_t* cell = cellBytes({x, y});
            // Empty cells get no quad and no index entry, which is why setTile leaves them alone.
            if (cell[0] == 0) continue;
            updateAtlasValueAt({x, y}, {cell[0], cell[1], cell[2]}, k);
            (*posToAtlasIndex_)[cellKey({x, y})] = k;
            ++k;
        }
    }
}

void ZTTileMapAtlas::updateAtlasValueAt(ztGridSize position, ztColor3B value, uint32_t index)
{
    // The red byte numbers tiles row by row in the tile image: with 8 tiles per row, tile 10 is
    // column 2, row 1.
    const int column = value.r % itemsPerRow_;
    const int row = value.r / itemsPerRow_;
    const float left = float(column) * texStepX_, right = left + texStepX_;
    // Texture rows grow downwards while quad y grows upwards, so the quad's bottom corners take
    // the larger texture coordinate.
    const float top = float(row) * texStepY_, bottom = top + texStepY_;
    const float x0 = float(position.x * itemWidth_), x1 = x0 + float(itemWidth_);
    const float y0 = float(position.y * itemHeight_), y1 = y0 + float(itemHeight_);

    // Colours stay zero-initialised; only positions and texture coordinates are set.
    ztV3F_C4B_T2F_Quad quad{};
    quad.bl = {{x0, y0, 0}, {}, {left, bottom}};
    quad.br = {{x1, y0, 0}, {}, {right, bottom}};
    quad.tl = {{x0, y1, 0}, {}, {left, top}};
    quad.tr = {{x1, y1, 0}, {}, {right, top}};
    textureAtlas_->updateQuad(quad, index);
}

void ZTTileMapAtlas::setTile(ztColor3B tile, ztGridSize position)
{
    ZTAssert(tgaInfo_, "tgaInfo must not be nil");
    ZTAssert(posToAtlasIndex_, "posToAtlasIndex must not be nil");
    ZTAssert(position.x >= 0 && position.x < tgaInfo_->width, "Invalid position.x");
    ZTAssert(position.y >= 0 && position.y < tgaInfo_->height, "Invalid position.y");
    ZTAssert(tile.r != 0, "R component must be non 0");

    uint8_t* cell = cellBytes(position);
    // An empty cell has no quad to rewrite, so it is left unchanged.
    if (cell[0] == 0) return;
    cell[0] = tile.r;
    cell[1] = tile.g;
    cell[2] = tile.b;
    // The quad number comes from the index filled by updateAtlasValues; at() needs the cell to
    // have an entry.
    updateAtlasValueAt(position, tile, posToAtlasIndex_->at(cellKey(position)));
}

ztColor3B ZTTileMapAtlas::tileAt(ztGridSize position) const
{
    ZTAssert(tgaInfo_, "tgaInfo must not be nil");
    ZTAssert(position.x >= 0 && position.x < tgaInfo_->width, "Invalid position.x");
    ZTAssert(position.y >= 0 && position.y < tgaInfo_->height, "Invalid position.y");
    const uint8_t* cell = cellBytes(position);
    return {cell[0], cell[1], cell[2]};
}

void ZTTileMapAtlas::releaseMap()
{
    // After this tileAt and setTile must not be called; the quads already in the atlas keep
    // drawing.
    tgaInfo_.reset();
    posToAtlasIndex_.reset();
}
