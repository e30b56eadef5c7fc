/*
 * Reads a TMX map into a description object. File bytes come from a reader function (the disk by
 * default). The XML reader calls back through the nested `Handler` into `startElement`,
 * `endElement` and `characters`, which fill tilesets, tile properties, layers, object groups and
 * map properties. `parentElement_` chooses where a property element goes. `storingCharacters_` and
 * `currentString_` gather a data element's text until `endData` decodes it into the last layer's
 * tiles. External tileset files are parsed recursively into the same object, bounded by
 * `openFiles_`, `bytesRead_` and `countEntry`. A start handler refuses bad input by logging it and
 * answering false.
 */
#include "ZTTMXMapInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Support/ZTBase64.h"
#include "Support/ZTInflate.h"
#include "ZTFileUtils.h"
#include "ZTMacros.h"
#include "ZTTMXObjectGroup.h"
#include "platform/XMLReader.h"

namespace {

// The attribute's leading integer (after spaces and a sign), as a string's integer value
// reads: 0 when absent or without digits. Far-off values stop growing, so the range checks
// below see them as out of range instead of wrapped.
int64_t tmxInt(const platform::XMLAttributes& attributes, std::string_view name)
{
    // An absent attribute gives 0 here.
    std::string_view text = attributes.value(name);
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    // Examples: " -12px" reads as -12, "+7" as 7, and "x3" as 0, since reading stops at the first
    // non-digit.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t(1) << 40);
    return negative ? -value : value;
}

// The attribute's leading float, 0 when absent or not a number; independent of the locale.
float tmxFloat(const platform::XMLAttributes& attributes, std::string_view name)
{
    std::string_view text = attributes.value(name);
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
    float value = 0;
    // Text that is not a number, or a value out of float range, gives 0.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return 0;
    return value;
}

// An integer attribute that must lie in [low, high]; false (logged) otherwise.
bool tmxIntIn(const platform::XMLAttributes& attributes, std::string_view name, int64_t low, int64_t high,
              int64_t& out)
{
    // `out` holds the parsed value even when the range check fails.
    out = tmxInt(attributes, name);
    if (out >= low && out <= high) return true;
    ZTLOG("TMX: %.*s = %s is out of range [%lld, %lld]", int(name.size()), name.data(),
          std::string(attributes.value(name)).c_str(), (long long)low, (long long)high);
    return false;
}

// Opacity from 0 to 1 as 0 to 255, truncated; values outside the range are clamped.
uint8_t tmxOpacity(float opacity)
{
    // `std::clamp` does not bring NaN into range, so it is mapped to fully opaque. 0.5 gives 127.
    if (std::isnan(opacity)) return 255;
    return uint8_t(std::clamp(opacity, 0.0f, 1.0f) * 255.0f);
}

std::optional<std::string> readTMXFileFromDisk(const std::string& path)
{
    std::string bytes;
    const ZTFileRead read = ZTFileUtils::readFile(path, bytes, kZTTMXMaxFileBytes);
    // Only an oversize file is logged here. Callers log any other failure.
    if (read == ZTFileRead::kTooLarge) ZTLOG("TMX: %s is larger than %zu bytes", path.c_str(), kZTTMXMaxFileBytes);
    if (read != ZTFileRead::kOK) return std::nullopt;
    return bytes;
}

std::string tmxDirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // The trailing slash is kept: "maps/level.tmx" gives "maps/". A bare file name gives an empty
    // directory, so names stay relative.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// ---- tileset ----

uint32_t ZTTMXTilesetInfo::columns() const
{
    const double step = double(tileSize_.width) + spacing_;
    // Written as negated comparisons so that NaN sizes also give 0.
    if (!(tileSize_.width > 0) || !(step > 0)) return 0;
    // The margin counts on both sides, and the last tile needs no spacing after it. A 256-wide
    // picture with margin 2, spacing 2 and 32-wide tiles gives trunc(254 / 34) = 7.
    const double n = std::trunc((double(imageSize_.width) - 2.0 * margin_ + spacing_) / step);
    if (!(n >= 1)) return 0;
    return uint32_t(std::min(n, double(UINT32_MAX)));
}

CGRect ZTTMXTilesetInfo::rectForGID(uint32_t gid) const
{
    const uint32_t n = columns();
    if (n == 0) return CGRectZero;
    // Example: first id 1, id 10 and 7 columns gives g = 9, which is column 2 of row 1. The rect
    // starts at (2 * 34 + 2, 34 + 2) = (70, 36) with spacing and margin 2.
    const uint32_t g = gid - firstGid_;
    const float x = float(g % n) * (tileSize_.width + float(spacing_)) + float(margin_);
    const float y = float(g / n) * (tileSize_.height + float(spacing_)) + float(margin_);
    return CGRectMake(x, y, tileSize_.width, tileSize_.height);
}

std::string ZTTMXTilesetInfo::description() const
{
    return ztFormat("<%s = %08X | Name = %s | FirstGid = %u>", className().c_str(), addressTag(), name_.c_str(),
                    firstGid_);
}

// ---- layer ----

std::string ZTTMXLayerInfo::description() const
{
    return ztFormat("<%s = %08X | Name = %s | Size = %gx%g>", className().c_str(), addressTag(), name_.c_str(),
                    double(layerSize_.width), double(layerSize_.height));
}

// ---- map ----

class ZTTMXMapInfo::Handler : public platform::XMLHandler {
public:
    // Forwards each XML callback to the map info, whose answer is passed back to the reader.
    explicit Handler(ZTTMXMapInfo* info) : info_(info) {}
    bool startElement(std::string_view name, const platform::XMLAttributes& attributes) override
    {
        return info_->startElement(name, attributes);
    }
    bool endElement(std::string_view name) override { return info_->endElement(name); }
    bool characters(std::string_view text) override { return info_->characters(text); }

private:
    ZTTMXMapInfo* info_;
};

ZTTMXMapInfo* ZTTMXMapInfo::formatWithTMXFile(const std::string& file)
{
    // The cast picks the one-argument overload of `initWithTMXFile`.
    return ztCreate<ZTTMXMapInfo>(static_cast<bool (ZTTMXMapInfo::*)(const std::string&)>(&ZTTMXMapInfo::initWithTMXFile),
                                  file);
}

ZTTMXMapInfo* ZTTMXMapInfo::formatWithTMXFile(const std::string& file, ZTTMXFileReader reader)
{
    return ztCreate<ZTTMXMapInfo>(
        static_cast<bool (ZTTMXMapInfo::*)(const std::string&, ZTTMXFileReader)>(&ZTTMXMapInfo::initWithTMXFile), file,
        std::move(reader));
}

ZTTMXMapInfo::ZTTMXMapInfo()
{
    layers_.reserve(4);
    tilesets_.reserve(4);
    objectGroups_.reserve(4);
    currentString_.reserve(1024);
}

ZTTMXMapInfo::~ZTTMXMapInfo() = default;

bool ZTTMXMapInfo::initWithTMXFile(const std::string& file) { return initWithTMXFile(file, readTMXFileFromDisk); }

bool ZTTMXMapInfo::initWithTMXFile(const std::string& file, ZTTMXFileReader reader)
{
    reader_ = std::move(reader);
    // Parse state is reset before the path check, so a refused init leaves no state from an
    // earlier parse.
    filename_ = ZTFileUtils::fullPathFromRelativePath(file);
    storingCharacters_ = false;
    layerAttribs_ = kZTTMXDataNone;
    parentElement_ = kZTTMXParentNone;
    if (filename_.empty()) return false;
    std::optional<std::string> document = reader_(filename_);
    if (!document) {
        // Not refused here: an empty description, which the map node refuses for its lack of tilesets.
        ZTLOG("TMX: cannot read %s", filename_.c_str());
        return true;
    }
    return parseXMLString(*document, filename_);
}

bool ZTTMXMapInfo::parseXMLFile(const std::string& path)
{
    // Without a stored reader it falls back to reading from disk.
    std::optional<std::string> document = reader_ ? reader_(path) : readTMXFileFromDisk(path);
    if (!document) {
        ZTLOG("TMX: cannot read %s", path.c_str());
        return false;
    }
    return parseXMLString(*document, path);
}

bool ZTTMXMapInfo::parseXMLString(std::string_view document, const std::string& path)
{
    // A path already being parsed means the tilesets lead back to it.
    if (std::find(openFiles_.begin(), openFiles_.end(), path) != openFiles_.end()) {
        ZTLOG("TMX: %s names itself through its tilesets", path.c_str());
        return false;
    }
    // The map file itself is in `openFiles_`, so a path is refused once more than
    // `kZTTMXMaxTilesetNesting` files are open.
    if (openFiles_.size() > size_t(kZTTMXMaxTilesetNesting)) {
        ZTLOG("TMX: tileset files nested deeper than %d at %s", kZTTMXMaxTilesetNesting, path.c_str());
        return false;
    }
    // The test subtracts instead of adding, so it cannot overflow. `bytesRead_` never passes the
    // cap, because it only grows after this check.
    if (document.size() > kZTTMXMaxBytesRead - bytesRead_) {
        ZTLOG("TMX: %s and the files before it pass %zu bytes", path.c_str(), kZTTMXMaxBytesRead);
        return false;
    }
    bytesRead_ += document.size();
    // The path stays on the stack while its XML is read, so nested tileset files see it in the
    // cycle check.
    openFiles_.push_back(path);
    Handler handler(this);
    std::string error;
    const bool parsed = platform::readXML(document, handler, &error);
    openFiles_.pop_back();
    if (!parsed) ZTLOG("Error parsing file: %s. (%s)", path.c_str(), error.c_str());
    return parsed;
}

std::string ZTTMXMapInfo::description() const
{
    return ztFormat("<%s = %08X | File = %s | Layers = %zu | Tilesets = %zu>", className().c_str(), addressTag(),
                    filename_.c_str(), layers_.size(), tilesets_.size());
}

std::string ZTTMXMapInfo::pathBesideMap(std::string_view name) const
{
    // A name beside the map's own file, even when the parse is inside a tileset file.
    return tmxDirectoryOf(filename_) + std::string(name);
}

// ---- elements ----

bool ZTTMXMapInfo::countEntry()
{
    // One count is shared by tilesets, tiles, layers, object groups, objects and properties across
    // every file of the map.
    if (entries_ < kZTTMXMaxEntries) {
        ++entries_;
        return true;
    }
    ZTLOG("TMX: %s holds more than %u tilesets, tiles, layers, objects and properties", filename_.c_str(),
          kZTTMXMaxEntries);
    return false;
}

bool ZTTMXMapInfo::startElement(std::string_view name, const platform::XMLAttributes& attributes)
{
    if (name == "map") return startMap(attributes);
    if (name == "tileset") return startTileset(attributes);
    if (name == "image") return startImage(attributes);
    if (name == "tile") return startTile(attributes);
    if (name == "layer") return startLayer(attributes);
    if (name == "objectgroup") return startObjectGroup(attributes);
    if (name == "data") return startData(attributes);
    if (name == "object") return startObject(attributes);
    if (name == "property") return startProperty(attributes);
    // Unknown elements are accepted and ignored.
    return true;
}

bool ZTTMXMapInfo::startMap(const platform::XMLAttributes& attributes)
{
    const std::string_view orientation = attributes.value("orientation");
    // Any other value leaves `orientation_` as it was.
    if (orientation == "orthogonal") orientation_ = kZTTMXOrthogonal;
    else if (orientation == "isometric") orientation_ = kZTTMXIsometric;
    else if (orientation == "hexagonal") orientation_ = kZTTMXHexagonal;
    int64_t width, height, tileWidth, tileHeight;
    if (!tmxIntIn(attributes, "width", 0, kZTTMXMaxSide, width) ||
        !tmxIntIn(attributes, "height", 0, kZTTMXMaxSide, height) ||
        !tmxIntIn(attributes, "tilewidth", 0, kZTTMXMaxSide, tileWidth) ||
        !tmxIntIn(attributes, "tileheight", 0, kZTTMXMaxSide, tileHeight))
        return false;
    mapSize_ = CGSizeMake(float(width), float(height));
    tileSize_ = CGSizeMake(float(tileWidth), float(tileHeight));
    // Property elements from here on go to the map's own properties.
    parentElement_ = kZTTMXParentMap;
    return true;
}

bool ZTTMXMapInfo::startTileset(const platform::XMLAttributes& attributes)
{
    int64_t firstGid;
    if (!countEntry() || !tmxIntIn(attributes, "firstgid", 0, UINT32_MAX, firstGid)) return false;
    // An external tileset: its file is parsed into this same description, and its path is taken
    // relative to the map's folder.
    if (const char* source = attributes.find("source")) {
        const std::string path = ZTFileUtils::fullPathFromRelativePath(pathBesideMap(source));
        if (path.empty()) return false;
        // The naming element's first id is the one that counts: a tileset file rarely has one.
        const std::optional<uint32_t> outer = externalFirstGid_;
        externalFirstGid_ = uint32_t(firstGid);
        const bool read = parseXMLFile(path);
        // Restoring the outer value lets nested files each keep their own naming element's first
        // id.
        externalFirstGid_ = outer;
        return read;
    }
    int64_t spacing, margin, tileWidth, tileHeight;
    if (!tmxIntIn(attributes, "spacing", 0, kZTTMXMaxSide, spacing) ||
        !tmxIntIn(attributes, "margin", 0, kZTTMXMaxSide, margin) ||
        !tmxIntIn(attributes, "tilewidth", 0, kZTTMXMaxSide, tileWidth) ||
        !tmxIntIn(attributes, "tileheight", 0, kZTTMXMaxSide, tileHeight))
        return false;
    Ref<ZTTMXTilesetInfo> tileset(new ZTTMXTilesetInfo, kZTAdopt);
    tileset->setName(std::string(attributes.value("name")));
    tileset->setFirstGid(uint32_t(firstGid));
    if (externalFirstGid_) {
        tileset->setFirstGid(*externalFirstGid_);
        // Reset so that only the first tileset element of the external file takes this id.
        externalFirstGid_.reset();
    }
    tileset->setSpacing(uint32_t(spacing));
    tileset->setMargin(uint32_t(margin));
    tileset->setTileSize(CGSizeMake(float(tileWidth), float(tileHeight)));
    tilesets_.push_back(std::move(tileset));
    return true;
}

bool ZTTMXMapInfo::startImage(const platform::XMLAttributes& attributes)
{
    if (tilesets_.empty()) {
        ZTLOG("TMX: an image outside any tileset");
        return false;
    }
    // Also inside a tileset file: resolved against the map's folder.
    tilesets_.back()->setSourceImage(pathBesideMap(attributes.value("source")));
    return true;
}

bool ZTTMXMapInfo::startTile(const platform::XMLAttributes& attributes)
{
    if (tilesets_.empty()) {
        ZTLOG("TMX: a tile outside any tileset");
        return false;
    }
    int64_t id;
    if (!countEntry() || !tmxIntIn(attributes, "id", 0, UINT32_MAX, id)) return false;
    // Added in 64 bits to catch overflow. First id 4294967290 with id 10 passes UINT32_MAX and is
    // refused.
    const uint64_t gid = uint64_t(tilesets_.back()->firstGid()) + uint64_t(id);
    if (gid > UINT32_MAX) {
        ZTLOG("TMX: tile id %lld past the last global id", (long long)id);
        return false;
    }
    parentGID_ = uint32_t(gid);
    // A repeated tile id starts again with empty properties.
    tileProperties_[parentGID_] = ZTTMXProperties::dictionary();
    parentElement_ = kZTTMXParentTile;
    return true;
}

bool ZTTMXMapInfo::startLayer(const platform::XMLAttributes& attributes)
{
    int64_t width, height, x, y;
    if (!countEntry() || !tmxIntIn(attributes, "width", 0, kZTTMXMaxSide, width) ||
        !tmxIntIn(attributes, "height", 0, kZTTMXMaxSide, height) ||
        !tmxIntIn(attributes, "x", -kZTTMXMaxSide, kZTTMXMaxSide, x) ||
        !tmxIntIn(attributes, "y", -kZTTMXMaxSide, kZTTMXMaxSide, y))
        return false;
    // Both sides are at most `kZTTMXMaxSide`, so the product cannot overflow 64 bits.
    if (uint64_t(width) * uint64_t(height) > kZTTMXMaxLayerCells) {
        ZTLOG("TMX: a layer of %lld x %lld tiles is larger than %u tiles", (long long)width, (long long)height,
              kZTTMXMaxLayerCells);
        return false;
    }
    // This counts every layer of the map, including layers read through tileset files.
    cellsDeclared_ += uint64_t(width) * uint64_t(height);
    if (cellsDeclared_ > kZTTMXMaxMapCells) {
        ZTLOG("TMX: the layers of %s hold more than %llu tiles", filename_.c_str(), (unsigned long long)kZTTMXMaxMapCells);
        return false;
    }
    Ref<ZTTMXLayerInfo> layer(new ZTTMXLayerInfo, kZTAdopt);
    layer->setName(std::string(attributes.value("name")));
    layer->setLayerSize(CGSizeMake(float(width), float(height)));
    // A layer is visible unless the attribute is exactly "0"; an absent attribute leaves it
    // visible.
    layer->setVisible(attributes.value("visible") != "0");
    // Without the attribute, the layer keeps the description's own opacity.
    if (attributes.has("opacity")) layer->setOpacity(tmxOpacity(tmxFloat(attributes, "opacity")));
    layer->setOffset(CGPointMake(float(x), float(y)));
    layers_.push_back(std::move(layer));
    parentElement_ = kZTTMXParentLayer;
    return true;
}

bool ZTTMXMapInfo::startObjectGroup(const platform::XMLAttributes& attributes)
{
    int64_t x, y;
    if (!countEntry() || !tmxIntIn(attributes, "x", -kZTTMXMaxSide, kZTTMXMaxSide, x) ||
        !tmxIntIn(attributes, "y", -kZTTMXMaxSide, kZTTMXMaxSide, y))
        return false;
    Ref<ZTTMXObjectGroup> group(new ZTTMXObjectGroup, kZTAdopt);
    group->setGroupName(std::string(attributes.value("name")));
    // The group offset is in tiles and becomes points through `tileSize_`, which is set by the map
    // element.
    group->setPositionOffset(CGPointMake(float(x) * tileSize_.width, float(y) * tileSize_.height));
    objectGroups_.push_back(std::move(group));
    parentElement_ = kZTTMXParentObjectGroup;
    return true;
}

bool ZTTMXMapInfo::startData(const platform::XMLAttributes& attributes)
{
    if (layers_.empty()) {
        ZTLOG("TMX: tile data outside any layer");
        return false;
    }
    // The flags are cleared for each data element, so one layer's encoding never carries over to
    // the next.
    layerAttribs_ = kZTTMXDataNone;
    if (attributes.value("encoding") == "base64") {
        layerAttribs_ |= kZTTMXDataBase64;
        storingCharacters_ = true;
        currentString_.clear();
        if (const char* compression = attributes.find("compression")) {
            const std::string_view method = compression;
            if (method != "gzip" && method != "zlib") {
                ZTLOG("TMX: unsupported compression method %s", compression);
                return false;
            }
            // Both methods set the same flag; `inflateMemory` takes either.
            layerAttribs_ |= kZTTMXDataGzip;
        }
    }
    // Compression alone, or no encoding at all, is not a form this reader takes.
    if (!(layerAttribs_ & kZTTMXDataBase64)) {
        ZTLOG("TMX tile map: Only base64 and/or gzip maps are supported");
        return false;
    }
    return true;
}

bool ZTTMXMapInfo::startObject(const platform::XMLAttributes& attributes)
{
    if (objectGroups_.empty()) {
        ZTLOG("TMX: an object outside any object group");
        return false;
    }
    if (!countEntry()) return false;
    ZTTMXObjectGroup* group = objectGroups_.back();
    const CGPoint offset = group->positionOffset();
    // Both inputs are bounded, so these stay far inside 64 bits.
    const int64_t x = int64_t(std::trunc(double(tmxInt(attributes, "x")) + offset.x));
    // Y is flipped to count upwards from the map's bottom edge to the object's bottom. With 10
    // rows of 32-point tiles, y 64 and height 32 give 320 - 64 - 32 = 224.
    const int64_t y = int64_t(mapSize_.height) * int64_t(tileSize_.height) -
                      int64_t(std::trunc(double(tmxInt(attributes, "y")) + offset.y)) - tmxInt(attributes, "height");
    ZTTMXProperties object = ZTTMXProperties::dictionary();
    object.set("name", ZTTMXProperties::string(std::string(attributes.value("name"))));
    object.set("type", ZTTMXProperties::string(std::string(attributes.value("type"))));
    object.set("x", ZTTMXProperties::integer(x));
    object.set("y", ZTTMXProperties::integer(y));
    // Width and height are stored as the text given, not converted to numbers.
    object.set("width", ZTTMXProperties::string(std::string(attributes.value("width"))));
    object.set("height", ZTTMXProperties::string(std::string(attributes.value("height"))));
    group->objects().push_back(std::move(object));
    parentElement_ = kZTTMXParentObject;
    return true;
}

ZTTMXProperties* ZTTMXMapInfo::propertyTarget()
{
    switch (parentElement_) {
    // The map element puts its properties on the description itself.
    case kZTTMXParentMap: return &properties_;
    case kZTTMXParentLayer: return layers_.empty() ? nullptr : &layers_.back()->properties();
    case kZTTMXParentObjectGroup: return objectGroups_.empty() ? nullptr : &objectGroups_.back()->properties();
    case kZTTMXParentObject:
        if (objectGroups_.empty() || objectGroups_.back()->objects().empty()) return nullptr;
        return &objectGroups_.back()->objects().back();
    case kZTTMXParentTile: {
        auto found = tileProperties_.find(parentGID_);
        return found == tileProperties_.end() ? nullptr : &found->second;
    }
    default: return nullptr;
    }
}

bool ZTTMXMapInfo::startProperty(const platform::XMLAttributes& attributes)
{
    ZTTMXProperties* target = propertyTarget();
    // A property with nowhere to go is skipped without using up an entry.
    if (!target) return true;
    if (!countEntry()) return false;
    target->set(std::string(attributes.value("name")), ZTTMXProperties::string(std::string(attributes.value("value"))));
    return true;
}

bool ZTTMXMapInfo::endElement(std::string_view name)
{
    if (name == "data") return endData();
    // Leaving one of these elements sends later properties nowhere, until another element sets a
    // target.
    if (name == "map" || name == "layer" || name == "objectgroup" || name == "object")
        parentElement_ = kZTTMXParentNone;
    return true;
}

bool ZTTMXMapInfo::endData()
{
    // This only applies when a base64 data element started gathering text.
    if (!(layerAttribs_ & kZTTMXDataBase64) || !storingCharacters_) return true;
    storingCharacters_ = false;
    // The text is moved out and the member cleared, so the next data element starts from an empty
    // string.
    const std::string text = std::move(currentString_);
    currentString_.clear();
    ZTTMXLayerInfo* layer = layers_.back();

    // The layer's size is known before its data: compressed tiles may inflate to exactly the
    // four bytes per cell it needs, so a small payload cannot claim the general inflate cap.
    const size_t cells = size_t(layer->layerSize().width) * size_t(layer->layerSize().height);
    std::optional<std::vector<uint8_t>> bytes = base64Decode(text);
    // Inflating stops at four bytes per cell. A 10 x 10 layer allows at most 400 bytes.
    if (bytes && (layerAttribs_ & kZTTMXDataGzip)) bytes = inflateMemory(bytes->data(), bytes->size(), cells * 4);
    if (!bytes) {
        ZTLOG("TMX: the tiles of layer \"%s\" do not decode to at most %zu bytes", layer->name().c_str(), cells * 4);
        return false;
    }
    // Short data is refused. Bytes past four per cell are ignored.
    if (bytes->size() < cells * 4) {
        ZTLOG("TMX: layer \"%s\" holds %zu bytes of tiles, its %zu cells need %zu", layer->name().c_str(),
              bytes->size(), cells, cells * 4);
        return false;
    }
    // Little-endian ids, whatever the host's order.
    std::vector<uint32_t>& tiles = layer->tiles();
    tiles.resize(cells);
    const uint8_t* p = bytes->data();
    for (size_t i = 0; i < cells; ++i, p += 4)
        tiles[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    // Marks the layer as holding tiles, so the layer node checks that their count matches its
    // size.
    layer->setHasTiles(true);
    return true;
}

bool ZTTMXMapInfo::characters(std::string_view text)
{
    // Text can arrive in several pieces, so each piece is appended.
    if (storingCharacters_) currentString_.append(text);
    return true;
}
