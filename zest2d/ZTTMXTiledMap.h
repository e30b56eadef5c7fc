// The node that shows a TMX map: one ZTTMXLayer child per visible layer (z order and tag its
// index among the visible layers), plus the map's object groups and properties to query.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ZTNode.h"
#include "ZTTMXMapInfo.h"

class ZTTMXLayer;
class ZTTMXObjectGroup;

class ZTTMXTiledMap : public ZTNode {
public:
    [[nodiscard]] static ZTTMXTiledMap* tiledMapWithTMXFile(const std::string& file);

    // Refused, with a log line, when the file cannot be read, has no tileset, or has a layer
    // that cannot be shown (no tile data, tiles of several tilesets, a picture that is missing
    // or holds no whole tile).
    [[nodiscard]] bool initWithTMXFile(const std::string& file);
    // The same from a description already read.
    [[nodiscard]] bool initWithMapInfo(ZTTMXMapInfo* mapInfo);

    // The first layer of that name, or null.
    ZTTMXLayer* layerNamed(std::string_view name) const;
    // The first object group of that name, or null.
    ZTTMXObjectGroup* objectGroupNamed(std::string_view name) const;
    ZTTMXObjectGroup* groupNamed(std::string_view name) const { return objectGroupNamed(name); }
    // The map property's value, or null.
    const platform::PropertyList* propertyNamed(std::string_view name) const;
    // The tile's properties, or null.
    const platform::PropertyList* propertiesForGID(uint32_t gid) const;

    // Steps of the construction; null when the layer is refused.
    ZTTMXLayer* parseLayer(ZTTMXLayerInfo* layerInfo, ZTTMXMapInfo* mapInfo);
    // The tileset of the layer's ids, or null when all its cells are empty.
    ZTTMXTilesetInfo* tilesetForLayer(ZTTMXLayerInfo* layerInfo, ZTTMXMapInfo* mapInfo) const;

    CGSize mapSize() const { return mapSize_; }
    CGSize tileSize() const { return tileSize_; }
    ZTTMXOrientation mapOrientation() const { return mapOrientation_; }
    const std::vector<Ref<ZTTMXObjectGroup>>& objectGroups() const { return objectGroups_; }
    const platform::PropertyList& properties() const { return properties_; }

private:
    CGSize mapSize_;
    CGSize tileSize_;
    ZTTMXOrientation mapOrientation_ = kZTTMXOrthogonal;
    std::vector<Ref<ZTTMXObjectGroup>> objectGroups_;
    platform::PropertyList properties_;
    std::map<uint32_t, platform::PropertyList> tileProperties_;
};
