// TGA pictures (true-colour or grey, uncompressed or run-length encoded) read into memory,
// for the tile map that takes its cells from a picture's pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum : uint32_t {
    kZTTGAOK = 0,
    kZTTGAErrorFileOpen = 1,
    // The file ends inside the header, a field or the pixels (an RLE stream included).
    kZTTGAErrorReadingFile = 2,
    kZTTGAErrorIndexedColor = 3,
    // The pixels cannot be held: more than kMaxDecodedImagePixels, or no memory.
    kZTTGAErrorMemory = 4,
    // Any other image type, or a pixel depth or size the type does not take.
    kZTTGAErrorUnsupported = 5,
};

// The largest TGA file read; larger ones are refused unread.
inline constexpr size_t kZTTGAMaxFileBytes = size_t(64) << 20;

struct sImageTGA {
    uint32_t status = kZTTGAOK;
    uint8_t type = 0;
    uint8_t pixelDepth = 0;
    int16_t width = 0;
    int16_t height = 0;
    // width × height pixels of tgaBytesPerPixel bytes, bottom row first once loaded; colour
    // pixels of 24 and 32 bits as red, green, blue (, alpha).
    std::vector<uint8_t> imageData;
    // 1 while the rows are still in top-to-bottom order.
    int32_t flipped = 0;
};

// Bytes a pixel of that depth takes in the file and in imageData: 15-bit pixels take two.
inline size_t tgaBytesPerPixel(uint8_t pixelDepth) { return (size_t(pixelDepth) + 7) / 8; }

// A record whose status says whether the picture loaded; every refusal is logged.
[[nodiscard]] std::unique_ptr<sImageTGA> tgaLoad(const std::string& path);
// The same from a file's bytes in memory.
[[nodiscard]] std::unique_ptr<sImageTGA> tgaLoadFromData(const uint8_t* data, size_t size);
// Drops the record and its pixels.
void tgaDestroy(std::unique_ptr<sImageTGA>& info);
