// zlib- or gzip-wrapped data inflated into memory (the header is told apart by zlib itself).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ImageCodec.h"

// The most bytes one payload may inflate to: a few kilobytes of deflate data can claim
// gigabytes, so larger output is refused rather than allocated.
inline constexpr size_t kZTInflateMaxBytes = size_t(64) << 20;
// The most bytes a picture file embedded in another file (a particle definition's texture) may
// inflate to: as large as a picture file read from disk may be.
inline constexpr size_t kZTInflatePictureMaxBytes = platform::kMaxImageFileBytes;
// A stream is inflated twice: first in pieces of this size, only to learn its length (so that
// one past the limit is refused having allocated nothing), then into a buffer of that length.
inline constexpr size_t kZTInflateCountingBytes = size_t(32) << 10;

// The worker: a zlib result code (Z_OK when the stream ended cleanly, Z_DATA_ERROR for a
// corrupt stream or one that asks for a dictionary, Z_BUF_ERROR for a stream cut short or output
// beyond `maxBytes`, Z_MEM_ERROR when memory runs out); `out` holds the bytes inflated.
int inflateMemory_(const uint8_t* data, size_t length, std::vector<uint8_t>& out,
                   size_t maxBytes = kZTInflateMaxBytes);

// The inflated bytes, or nothing with a log line.
[[nodiscard]] std::optional<std::vector<uint8_t>> inflateMemory(const uint8_t* data, size_t length,
                                                                size_t maxBytes = kZTInflateMaxBytes);
