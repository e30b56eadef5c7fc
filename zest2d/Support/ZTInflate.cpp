#include "ZTInflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>

#include "ZTMacros.h"

namespace {

// 15 window bits, plus 32: zlib detects a zlib or a gzip header by itself.
constexpr int kZTInflateWindowBits = 15 + 32;

int inflateInto(z_stream& stream, std::vector<uint8_t>& out, size_t maxBytes)
{
    size_t produced = 0;
    for (;;) {
        if (produced == out.size()) {
            // One byte past the limit tells output that is too large from output that fits.
            size_t ceiling = maxBytes + 1;
            if (out.size() >= ceiling) return Z_BUF_ERROR;
            size_t next = out.empty() ? kZTInflateFirstBufferBytes : out.size() * 2;
            try {
                out.resize(std::min(next, ceiling));
            } catch (const std::bad_alloc&) {
                return Z_MEM_ERROR;
            }
        }
        stream.next_out = out.data() + produced;
        size_t room = std::min<size_t>(out.size() - produced, UINT_MAX);
        stream.avail_out = static_cast<uInt>(room);
        int result = inflate(&stream, Z_NO_FLUSH);
        produced += room - stream.avail_out;
        switch (result) {
        case Z_STREAM_END:
            if (produced > maxBytes) return Z_BUF_ERROR;
            out.resize(produced);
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
        if (produced > maxBytes) return Z_BUF_ERROR;
    }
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
    result = inflateInto(stream, out, maxBytes);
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
