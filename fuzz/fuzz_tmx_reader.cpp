// Any bytes as a TMX map file, with the tileset files it may name read from a fixed folder in
// memory: a plain tileset, one naming itself, two naming each other and a chain deeper than
// the reader follows. Bytes after the first four NUL bytes in a row are a further tileset file,
// "fuzz.tsx": no document holds them, in UTF-16 or any other encoding its parser reads. Every
// refusal must be clean, and what is accepted must hold whole layers and safe tile rectangles.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ZTTMXMapInfo.h"
#include "ZTTMXObjectGroup.h"

namespace {

constexpr std::string_view kSeparator("\0\0\0\0", 4);

std::map<std::string, std::string> fixedTMXFolder()
{
    std::map<std::string, std::string> files = {
        {"maps/ground.tsx", "<?xml version=\"1.0\"?><tileset name=\"ground\" tilewidth=\"16\" tileheight=\"16\" "
                            "spacing=\"1\" margin=\"1\"><image source=\"ground.png\"/><tile id=\"2\"><properties>"
                            "<property name=\"solid\" value=\"1\"/></properties></tile></tileset>"},
        {"maps/self.tsx", "<tileset source=\"self.tsx\"/>"},
        {"maps/loop_a.tsx", "<tileset firstgid=\"3\" source=\"loop_b.tsx\"/>"},
        {"maps/loop_b.tsx", "<tileset firstgid=\"4\" source=\"loop_a.tsx\"/>"},
    };
    for (int i = 0; i < 8; ++i)
        files["maps/deep" + std::to_string(i) + ".tsx"] =
            "<tileset firstgid=\"" + std::to_string(i) + "\" source=\"deep" + std::to_string(i + 1) + ".tsx\"/>";
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::map<std::string, std::string> fixed = fixedTMXFolder();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find(kSeparator);
    const std::string_view document = input.substr(0, split);
    const std::string_view extra = split == std::string_view::npos ? std::string_view() : input.substr(split + kSeparator.size());

    ZTTMXFileReader reader = [&](const std::string& path) -> std::optional<std::string> {
        if (path == "maps/fuzz.tmx") return std::string(document);
        if (path == "maps/fuzz.tsx" && split != std::string_view::npos) return std::string(extra);
        auto found = fixed.find(path);
        if (found == fixed.end()) return std::nullopt;
        return found->second;
    };
    Ref<ZTTMXMapInfo> info(new ZTTMXMapInfo, kZTAdopt);
    if (!info->initWithTMXFile("maps/fuzz.tmx", reader)) return 0;

    int64_t sum = int64_t(info->mapSize().width) + int64_t(info->tileSize().height);
    for (const Ref<ZTTMXLayerInfo>& layer : info->layers()) {
        const size_t cells = size_t(layer->layerSize().width) * size_t(layer->layerSize().height);
        if (cells > kZTTMXMaxLayerCells) __builtin_trap();
        if (layer->hasTiles() != (layer->tiles().size() == cells) && cells != 0) __builtin_trap();
        for (uint32_t gid : layer->tiles())
            for (const Ref<ZTTMXTilesetInfo>& tileset : info->tilesets()) {
                // A picture of a few tiles, and one narrower than a tile.
                tileset->setImageSize(CGSizeMake(float(gid % 300), 64));
                const CGRect rect = tileset->rectForGID(gid);
                sum += int64_t(rect.origin.x > 0) + int64_t(rect.origin.y > 0) + tileset->columns();
            }
        sum += layer->opacity() + int64_t(layer->properties().count());
    }
    for (const Ref<ZTTMXObjectGroup>& group : info->objectGroups()) {
        for (const platform::PropertyList& object : group->objects()) sum += object.find("y")->integerValue();
        sum += group->objectNamed("door") != nullptr;
    }
    sum += int64_t(info->tileProperties().size()) + int64_t(info->description().size());
    asm volatile("" : : "r"(sum));
    return 0;
}
