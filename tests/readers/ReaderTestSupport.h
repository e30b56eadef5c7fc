// Payloads the reader tests build with the libraries' own writers: deflate streams with a zlib
// or a gzip wrapper and base64 text.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace readertest {

enum class Wrapper { Zlib, Gzip };

inline std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& data, Wrapper wrapper)
{
    z_stream stream{};
    int windowBits = wrapper == Wrapper::Gzip ? 15 + 16 : 15;
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::vector<uint8_t> out(deflateBound(&stream, data.size()) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : std::vector<uint8_t>{};
}

inline std::string base64Encode(const std::vector<uint8_t>& data)
{
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < data.size(); i += 3) {
        uint32_t group = uint32_t(data[i]) << 16;
        if (i + 1 < data.size()) group |= uint32_t(data[i + 1]) << 8;
        if (i + 2 < data.size()) group |= data[i + 2];
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += i + 1 < data.size() ? alphabet[(group >> 6) & 63] : '=';
        text += i + 2 < data.size() ? alphabet[group & 63] : '=';
    }
    return text;
}

}  // namespace readertest
