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

}  // namespace testpics
