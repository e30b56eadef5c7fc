#include "ZTInflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>

#include "ZTMacros.h"

namespace {

// 15 window bits, plus 32: zlib detects a zlib or a gzip header by itself.
constexpr int kZTInflateWindowBits = 15 + 32;

struct OutputRoom {
    uint8_t* at;
    size_t bytes;
};

// Runs the stream to its end, `room(produced)` telling where its next bytes go; more than
// `limit` bytes in all is a buffer error. A zlib result code, Z_OK at a clean end.
template <class Room>
int inflateAll(z_stream& stream, size_t limit, size_t& produced, Room room)
{
    produced = 0;
    for (;;) {
        const OutputRoom next = room(produced);
        const auto given = static_cast<uInt>(std::min<size_t>(next.bytes, UINT_MAX));
        stream.next_out = next.at;
        stream.avail_out = given;
        const int result = inflate(&stream, Z_NO_FLUSH);
        produced += given - stream.avail_out;
        if (produced > limit) return Z_BUF_ERROR;
        switch (result) {
        case Z_STREAM_END:
            return Z_OK;
        case Z_OK:
            break;
        case Z_NEED_DICT:
        case Z_DATA_ERROR:
            return Z_DATA_ERROR;
        case Z_MEM_ERROR:
            return Z_MEM_ERROR;
        case Z_BUF_ERROR:
            // No progress with output room left: the input ran out before the stream's end.
            if (stream.avail_out != 0) return Z_BUF_ERROR;
            break;
        default:
            return result;
        }
    }
}

int inflateInto(z_stream& stream, const uint8_t* data, size_t length, std::vector<uint8_t>& out, size_t maxBytes)
{
    // The first pass keeps nothing: its pieces are overwritten.
    uint8_t piece[kZTInflateCountingBytes];
    size_t total = 0;
    int result = inflateAll(stream, maxBytes, total, [&](size_t) { return OutputRoom{piece, sizeof piece}; });
    if (result != Z_OK) return result;

    try {
        out.resize(total);
    } catch (const std::bad_alloc&) {
        return Z_MEM_ERROR;
    }
    result = inflateReset(&stream);
    if (result != Z_OK) return result;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(length);
    // Past the buffer's end a one-byte room catches output the first pass did not see.
    uint8_t beyond = 0;
    size_t produced = 0;
    result = inflateAll(stream, total, produced, [&](size_t at) {
        return at < total ? OutputRoom{out.data() + at, total - at} : OutputRoom{&beyond, 1};
    });
    if (result == Z_OK && produced != total) return Z_BUF_ERROR;
    return result;
}

}  // namespace

int inflateMemory_(const uint8_t* data, size_t length, std::vector<uint8_t>& out, size_t maxBytes)
{
    out.clear();
    if (length > UINT_MAX) return Z_BUF_ERROR;
    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(length);
    int result = inflateInit2(&stream, kZTInflateWindowBits);
    if (result != Z_OK) return result;
    result = inflateInto(stream, data, length, out, maxBytes);
    inflateEnd(&stream);
    if (result != Z_OK) out.clear();
    return result;
}

std::optional<std::vector<uint8_t>> inflateMemory(const uint8_t* data, size_t length, size_t maxBytes)
{
    std::vector<uint8_t> out;
    int result = inflateMemory_(data, length, out, maxBytes);
    if (result == Z_OK) return out;
    switch (result) {
    case Z_DATA_ERROR:
        ZTLOG("inflateMemory: corrupt data");
        break;
    case Z_MEM_ERROR:
        ZTLOG("inflateMemory: out of memory");
        break;
    case Z_BUF_ERROR:
        ZTLOG("inflateMemory: data cut short, or more than %zu bytes once inflated", maxBytes);
        break;
    default:
        ZTLOG("inflateMemory: zlib error %d", result);
        break;
    }
    return std::nullopt;
}
