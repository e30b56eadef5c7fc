// The TMX tile-map reader: one map file (and the tileset files it names) read into plain
// descriptions of its tilesets, tile layers, object groups and properties, from which the
// tiled-map node builds its layers. The file is outside input: whatever does not fit the
// format's limits is refused with a log line and the map is not made.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ZTGeometry.h"
#include "ZTObject.h"
#include "platform/PropertyList.h"

class ZTTMXObjectGroup;
namespace platform {
class XMLAttributes;
}

enum ZTTMXOrientation : int32_t {
    kZTTMXOrthogonal = 0,
    kZTTMXHexagonal = 1,
    kZTTMXIsometric = 2,
};

// How the current `data` element is stored. "Compressed" covers gzip and zlib alike: the
// inflater tells them apart by their headers.
enum : int32_t {
    kZTTMXDataNone = 1 << 0,
    kZTTMXDataBase64 = 1 << 1,
    kZTTMXDataGzip = 1 << 2,
};

// Which element a `property` belongs to.
enum : int32_t {
    kZTTMXParentNone = 0,
    kZTTMXParentMap = 1,
    kZTTMXParentLayer = 2,
    kZTTMXParentObjectGroup = 3,
    kZTTMXParentObject = 4,
    kZTTMXParentTile = 5,
};

// Limits of what a map may claim. A layer of more cells would take more memory for its ids
// and its quads than any real map needs; the sizes keep every product well inside 32 bits.
inline constexpr uint32_t kZTTMXMaxLayerCells = 1u << 20;
inline constexpr int32_t kZTTMXMaxSide = 65535;
// Tilesets read from files named by other tileset elements, nested at most this deep.
inline constexpr int kZTTMXMaxTilesetNesting = 4;
// The largest map or tileset file read.
inline constexpr size_t kZTTMXMaxFileBytes = size_t(16) << 20;
// What one map may add up to, its tileset files included: a small file could otherwise name a
// tileset file many times over, or hold many layers of highly compressed tiles.
inline constexpr size_t kZTTMXMaxBytesRead = 4 * kZTTMXMaxFileBytes;
inline constexpr uint64_t kZTTMXMaxMapCells = 4 * uint64_t(kZTTMXMaxLayerCells);
// Tilesets, tiles with properties, layers, object groups, objects and properties together.
inline constexpr uint32_t kZTTMXMaxEntries = 32768;

// Name → value strings (a property-list dictionary).
using ZTTMXProperties = platform::PropertyList;

// Reads one whole file given by its full path; nothing when it cannot be read.
using ZTTMXFileReader = std::function<std::optional<std::string>(const std::string& path)>;

class ZTTMXTilesetInfo : public ZTObject {
public:
    // The tile's rectangle in pixels of the tileset image (origin top-left); a zero rectangle
    // when the image holds no whole column of tiles (see `columns`).
    CGRect rectForGID(uint32_t gid) const;
    // Tiles per row of the image: 0 when the image is narrower than one tile.
    uint32_t columns() const;

    std::string description() const override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    uint32_t firstGid() const { return firstGid_; }
    void setFirstGid(uint32_t gid) { firstGid_ = gid; }
    CGSize tileSize() const { return tileSize_; }
    void setTileSize(CGSize size) { tileSize_ = size; }
    uint32_t spacing() const { return spacing_; }
    void setSpacing(uint32_t spacing) { spacing_ = spacing; }
    uint32_t margin() const { return margin_; }
    void setMargin(uint32_t margin) { margin_ = margin; }
    const std::string& sourceImage() const { return sourceImage_; }
    void setSourceImage(std::string path) { sourceImage_ = std::move(path); }
    // Not read from the file: the layer sets it from the loaded picture.
    CGSize imageSize() const { return imageSize_; }
    void setImageSize(CGSize size) { imageSize_ = size; }

private:
    std::string name_;
    uint32_t firstGid_ = 0;
    CGSize tileSize_;
    uint32_t spacing_ = 0;
    uint32_t margin_ = 0;
    std::string sourceImage_;
    CGSize imageSize_;
};

class ZTTMXLayerInfo : public ZTObject {
public:
    std::string description() const override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    CGSize layerSize() const { return layerSize_; }
    void setLayerSize(CGSize size) { layerSize_ = size; }
    // Global tile ids, width × height of them, row by row from the top row; 0 is an empty
    // cell. Empty until the layer's data is read (and always of the full size once it is).
    std::vector<uint32_t>& tiles() { return tiles_; }
    const std::vector<uint32_t>& tiles() const { return tiles_; }
    // Whether the layer's data was read: a layer without it is refused by the map.
    bool hasTiles() const { return hasTiles_; }
    void setHasTiles(bool has) { hasTiles_ = has; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    uint8_t opacity() const { return opacity_; }
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    // Off once a layer node has taken the tile array.
    bool ownTiles() const { return ownTiles_; }
    void setOwnTiles(bool own) { ownTiles_ = own; }
    uint32_t minGID() const { return minGID_; }
    uint32_t maxGID() const { return maxGID_; }
    ZTTMXProperties& properties() { return properties_; }
    const ZTTMXProperties& properties() const { return properties_; }
    // In tiles.
    CGPoint offset() const { return offset_; }
    void setOffset(CGPoint offset) { offset_ = offset; }

private:
    std::string name_;
    CGSize layerSize_;
    std::vector<uint32_t> tiles_;
    bool hasTiles_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool ownTiles_ = true;
    uint32_t minGID_ = 100000;
    uint32_t maxGID_ = 0;
    ZTTMXProperties properties_;
    CGPoint offset_;
};

class ZTTMXMapInfo : public ZTObject {
public:
    // A new, read description (autoreleased), or null when the file is refused.
    [[nodiscard]] static ZTTMXMapInfo* formatWithTMXFile(const std::string& file);
    [[nodiscard]] static ZTTMXMapInfo* formatWithTMXFile(const std::string& file, ZTTMXFileReader reader);

    ZTTMXMapInfo();
    ~ZTTMXMapInfo() override;

    // `file` is a resource name; the map and the tileset files it names are read from disk.
    // A file that cannot be opened gives an empty description (no tilesets, no layers);
    // malformed XML and what breaks the limits above are refused with a log line.
    [[nodiscard]] bool initWithTMXFile(const std::string& file);
    // The same, with every file (the map's included) read through `reader`.
    [[nodiscard]] bool initWithTMXFile(const std::string& file, ZTTMXFileReader reader);

    // Reads one map or tileset file into this description; false (logged) when refused.
    bool parseXMLFile(const std::string& path);
    // Reads the text of a file named `path` (for resolving the files it names).
    bool parseXMLString(std::string_view document, const std::string& path);

    std::string description() const override;

    const std::string& filename() const { return filename_; }
    ZTTMXOrientation orientation() const { return orientation_; }
    CGSize mapSize() const { return mapSize_; }
    CGSize tileSize() const { return tileSize_; }
    const std::vector<Ref<ZTTMXLayerInfo>>& layers() const { return layers_; }
    const std::vector<Ref<ZTTMXTilesetInfo>>& tilesets() const { return tilesets_; }
    const std::vector<Ref<ZTTMXObjectGroup>>& objectGroups() const { return objectGroups_; }
    const ZTTMXProperties& properties() const { return properties_; }
    // Global tile id → that tile's properties.
    const std::map<uint32_t, ZTTMXProperties>& tileProperties() const { return tileProperties_; }

private:
    class Handler;
    friend class Handler;

    bool startElement(std::string_view name, const platform::XMLAttributes& attributes);
    bool endElement(std::string_view name);
    bool characters(std::string_view text);

    bool startMap(const platform::XMLAttributes& attributes);
    bool startTileset(const platform::XMLAttributes& attributes);
    bool startImage(const platform::XMLAttributes& attributes);
    bool startTile(const platform::XMLAttributes& attributes);
    bool startLayer(const platform::XMLAttributes& attributes);
    bool startObjectGroup(const platform::XMLAttributes& attributes);
    bool startData(const platform::XMLAttributes& attributes);
    bool startObject(const platform::XMLAttributes& attributes);
    bool startProperty(const platform::XMLAttributes& attributes);
    bool endData();

    // Counts one more tileset, tile, layer, group, object or property; false (logged) past
    // the limit.
    bool countEntry();
    // The dictionary a `property` goes to now; null when its element is not there.
    ZTTMXProperties* propertyTarget();
    // `name` resolved against the map file's folder.
    std::string pathBesideMap(std::string_view name) const;

    std::string currentString_;
    bool storingCharacters_ = false;
    int32_t layerAttribs_ = kZTTMXDataNone;
    int32_t parentElement_ = kZTTMXParentNone;
    uint32_t parentGID_ = 0;

    std::string filename_;
    ZTTMXOrientation orientation_ = kZTTMXOrthogonal;
    CGSize mapSize_;
    CGSize tileSize_;
    std::vector<Ref<ZTTMXLayerInfo>> layers_;
    std::vector<Ref<ZTTMXTilesetInfo>> tilesets_;
    std::vector<Ref<ZTTMXObjectGroup>> objectGroups_;
    ZTTMXProperties properties_;
    std::map<uint32_t, ZTTMXProperties> tileProperties_;

    ZTTMXFileReader reader_;
    // The files being read, outermost first: a tileset file that names one of them again
    // would be read forever.
    std::vector<std::string> openFiles_;
    size_t bytesRead_ = 0;
    uint64_t cellsDeclared_ = 0;
    uint32_t entries_ = 0;
    // The first id that the element naming a tileset file gives the tileset read from it.
    std::optional<uint32_t> externalFirstGid_;
};
