// Pictures whose headers claim more than their data holds or than the decoder takes.
#pragma once

#include <cstddef>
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

// A PNG chunk: its length, type (four letters), data and checksum.
std::vector<uint8_t> pngChunk(const char* type, const std::vector<uint8_t>& data);

// Chunks a PNG may carry beside its picture, which the game never reads.
enum class UnreadChunk {
    CompressedText,     // zTXt
    InternationalText,  // iTXt, compressed
    ColourProfile,      // iCCP, a well-formed RGB monitor profile
    BadColourProfile,   // iCCP, a profile of an unknown colour space, which libpng refuses
};

// One chunk of that kind, compressed, that inflates to `inflatedBytes` (over 132 for a profile).
std::vector<uint8_t> unreadPNGChunk(UnreadChunk kind, uint32_t inflatedBytes);

// `png` with `chunks` put right after its header chunk, or right before its end chunk when
// `afterData`.
std::vector<uint8_t> withPNGChunks(std::vector<uint8_t> png, const std::vector<uint8_t>& chunks, bool afterData = false);

// `png` without its chunks of `type`.
std::vector<uint8_t> withoutPNGChunks(const std::vector<uint8_t>& png, const char* type);

enum class JPEGCoding {
    Baseline,
    Progressive,  // libjpeg's own progressive script: six scans for a grey picture
    Arithmetic,
};

// A grey JPEG of a diagonal pattern.
std::vector<uint8_t> greyJPEG(uint32_t width, uint32_t height, JPEGCoding coding);

// `jpeg` cut to `keptBytes` and closed with an end marker, as if its data had run out.
std::vector<uint8_t> jpegEndedEarly(std::vector<uint8_t> jpeg, size_t keptBytes);

// An all-black grey progressive JPEG of `scans` scans: one for the DC coefficients and then the
// same scan of every AC coefficient over and over, each a few dozen bytes whatever the size.
std::vector<uint8_t> blackJPEGInScans(uint32_t width, uint32_t height, int scans);

}  // namespace testpics
