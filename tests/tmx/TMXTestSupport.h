// TMX documents for the map tests, written from their parts: tile layers are encoded as the
// format stores them (little-endian ids, base64, optionally gzip or zlib) with zlib's own
// writer and the reader tests' base64 encoder.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ZTTMXMapInfo.h"
#include "readers/ReaderTestSupport.h"

namespace tmxtest {

enum class Packing { Plain, Gzip, Zlib };

// The text of a `data` element holding `ids`.
inline std::string layerData(const std::vector<uint32_t>& ids, Packing packing = Packing::Gzip)
{
    std::vector<uint8_t> bytes;
    for (uint32_t id : ids)
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(id >> shift));
    if (packing != Packing::Plain)
        bytes = readertest::deflateBytes(bytes, packing == Packing::Gzip ? readertest::Wrapper::Gzip
                                                                         : readertest::Wrapper::Zlib);
    const char* compression = packing == Packing::Gzip ? " compression=\"gzip\""
                              : packing == Packing::Zlib ? " compression=\"zlib\""
                                                         : "";
    return std::string("<data encoding=\"base64\"") + compression + ">\n   " + readertest::base64Encode(bytes) +
           "\n  </data>";
}

// A `layer` element of width × height cells.
inline std::string layer(const std::string& name, uint32_t width, uint32_t height, const std::vector<uint32_t>& ids,
                         const std::string& extra = "", const std::string& inside = "",
                         Packing packing = Packing::Gzip)
{
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"" + extra + ">" + inside + layerData(ids, packing) + "</layer>\n";
}

// A `map` element around `body`.
inline std::string map(uint32_t width, uint32_t height, uint32_t tileWidth, uint32_t tileHeight,
                       const std::string& body, const std::string& orientation = "orthogonal")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"" + orientation +
           "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" tilewidth=\"" +
           std::to_string(tileWidth) + "\" tileheight=\"" + std::to_string(tileHeight) + "\">\n" + body + "</map>\n";
}

// An inline `tileset` with its picture.
inline std::string tileset(uint32_t firstGid, uint32_t tileWidth, uint32_t tileHeight, const std::string& image,
                           const std::string& extra = "", const std::string& inside = "")
{
    return "<tileset name=\"set" + std::to_string(firstGid) + "\" firstgid=\"" + std::to_string(firstGid) +
           "\" tilewidth=\"" + std::to_string(tileWidth) + "\" tileheight=\"" + std::to_string(tileHeight) + "\"" +
           extra + "><image source=\"" + image + "\"/>" + inside + "</tileset>\n";
}

// Files by name, read as the reader's resolver: a fixed folder in memory.
struct MemoryFolder {
    std::map<std::string, std::string> files;
    ZTTMXFileReader reader() const
    {
        return [this](const std::string& path) -> std::optional<std::string> {
            auto found = files.find(path);
            if (found == files.end()) return std::nullopt;
            return found->second;
        };
    }
};

}  // namespace tmxtest
