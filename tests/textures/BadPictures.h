// Pictures whose headers claim more than their data holds or than the decoder takes.
#pragma once

#include <cstdint>
#include <vector>

namespace testpics {

// The small test JPEG with its frame header claiming `width` x `height`, cut off where its
// compressed data would start: a few hundred bytes.
std::vector<uint8_t> jpegHeaderClaiming(uint32_t width, uint32_t height);

// A complete, all-black PNG of one bit a pixel: deflate shrinks it about a thousand times.
std::vector<uint8_t> blankOneBitPNG(uint32_t width, uint32_t height);

// A small PNG whose header chunk is followed by a chunk of `type` (four letters) declaring `declaredBytes`,
// of which the file holds only a hundred or so: under 200 bytes in all.
std::vector<uint8_t> pngWithChunkClaiming(const char* type, uint32_t declaredBytes);

}  // namespace testpics
