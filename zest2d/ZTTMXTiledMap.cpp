/*
 * Builds the map node from a ZTTMXMapInfo. It copies the map's sizes, orientation, object groups
 * and properties, then makes one ZTTMXLayer for each visible layer. Each layer's tileset is picked
 * from the layer's largest id, and the info's tile array is released once the layer has its own
 * copy. One refused layer fails the whole map.
 */
#include "ZTTMXTiledMap.h"

#include <algorithm>

#include "ZTMacros.h"
#include "ZTTMXLayer.h"
#include "ZTTMXObjectGroup.h"

ZTTMXTiledMap* ZTTMXTiledMap::tiledMapWithTMXFile(const std::string& file)
{
    return ztCreate<ZTTMXTiledMap>(&ZTTMXTiledMap::initWithTMXFile, file);
}

bool ZTTMXTiledMap::initWithTMXFile(const std::string& file)
{
    ZTAssert(!file.empty(), "TMXTiledMap: tmx file should not bi nil");
    ZTTMXMapInfo* mapInfo = ZTTMXMapInfo::formatWithTMXFile(file);
    if (!mapInfo) {
        ZTLOG("TMXTiledMap: %s is refused", file.c_str());
        return false;
    }
    return initWithMapInfo(mapInfo);
}

bool ZTTMXTiledMap::initWithMapInfo(ZTTMXMapInfo* mapInfo)
{
    ZTAssert(mapInfo != nullptr, "Argument must be non-nil");
    if (!ZTNode::init()) return false;
    // Starts from zero so the loop below can grow it to the largest layer.
    setContentSize(CGSizeZero);
    // A file that could not be opened reads as an empty description, so having no tileset marks a
    // missing map.
    if (mapInfo->tilesets().empty()) {
        ZTLOG("TMXTiledMap: Map not found. Please check the filename. (%s)", mapInfo->filename().c_str());
        return false;
    }
    mapSize_ = mapInfo->mapSize();
    tileSize_ = mapInfo->tileSize();
    mapOrientation_ = mapInfo->orientation();
    objectGroups_ = mapInfo->objectGroups();
    properties_ = mapInfo->properties();
    tileProperties_ = mapInfo->tileProperties();

    // Counts only the layers added, so hidden layers leave no gap in the children's z orders and
    // tags.
    int32_t index = 0;
    for (ZTTMXLayerInfo* layerInfo : mapInfo->layers()) {
        if (!layerInfo->visible()) continue;
        ZTTMXLayer* layer = parseLayer(layerInfo, mapInfo);
        if (!layer) return false;
        addChild(layer, index, index);
        const CGSize size = contentSize(), layerSize = layer->contentSize();
        // Width and height are each the largest among the layers, taken separately.
        setContentSize(CGSizeMake(std::max(size.width, layerSize.width), std::max(size.height, layerSize.height)));
        ++index;
    }
    return true;
}

ZTTMXLayer* ZTTMXTiledMap::parseLayer(ZTTMXLayerInfo* layerInfo, ZTTMXMapInfo* mapInfo)
{
    if (!layerInfo->hasTiles()) {
        ZTLOG("TMXTiledMap: layer \"%s\" has no tile data", layerInfo->name().c_str());
        return nullptr;
    }
    // The tileset must be chosen before the tile array is released below, because it is found by
    // reading the ids. It is null when every cell is empty.
    ZTTMXLayer* layer = ZTTMXLayer::layerWithTilesetInfo(tilesetForLayer(layerInfo, mapInfo), layerInfo, mapInfo);
    if (!layer) return nullptr;
    // The layer has its own copy now.
    layerInfo->setOwnTiles(false);
    // Swapping with an empty vector frees the array's memory, which clear would keep.
    std::vector<uint32_t>().swap(layerInfo->tiles());
    return layer->setupTiles() ? layer : nullptr;
}

ZTTMXTilesetInfo* ZTTMXTiledMap::tilesetForLayer(ZTTMXLayerInfo* layerInfo, ZTTMXMapInfo* mapInfo) const
{
    // The last tileset that some non-empty cell reaches: the one the largest id reaches. One
    // pass over the cells, however many tilesets the map has.
    const std::vector<uint32_t>& tiles = layerInfo->tiles();
    // Example: with tilesets of firstGid 1 and 65, a largest id of 70 stops the backward search at
    // once at 65. A largest id of 40 passes 65 and stops at 1.
    const uint32_t largest = tiles.empty() ? 0 : *std::max_element(tiles.begin(), tiles.end());
    if (largest == 0) return nullptr;
    const auto& tilesets = mapInfo->tilesets();
    for (auto tileset = tilesets.rbegin(); tileset != tilesets.rend(); ++tileset)
        if ((*tileset)->firstGid() <= largest) return *tileset;
    return nullptr;
}

ZTTMXLayer* ZTTMXTiledMap::layerNamed(std::string_view name) const
{
    // children_ can be null, and then there is no layer to find.
    if (!children_) return nullptr;
    for (ZTNode* child : children_->as<ZTNode>()) {
        auto* layer = dynamic_cast<ZTTMXLayer*>(child);
        if (layer && layer->layerName() == name) return layer;
    }
    return nullptr;
}

ZTTMXObjectGroup* ZTTMXTiledMap::objectGroupNamed(std::string_view name) const
{
    for (const Ref<ZTTMXObjectGroup>& group : objectGroups_)
        if (group->groupName() == name) return group;
    return nullptr;
}

const platform::PropertyList* ZTTMXTiledMap::propertyNamed(std::string_view name) const
{
    return properties_.find(name);
}

const platform::PropertyList* ZTTMXTiledMap::propertiesForGID(uint32_t gid) const
{
    auto found = tileProperties_.find(gid);
    return found == tileProperties_.end() ? nullptr : &found->second;
}
