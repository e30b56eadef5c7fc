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

// A TGA file: the 18-byte header, an image-ID field of `idLength` bytes, a colour map when
// `colorMapLength` is not 0 (24-bit entries), then `pixels` as they stand.
struct TGAFile {
    uint8_t type = 2;
    uint8_t depth = 24;
    uint16_t width = 1;
    uint16_t height = 1;
    uint8_t descriptor = 0;
    std::vector<uint8_t> pixels = {};
    uint8_t idLength = 0;
    uint16_t colorMapLength = 0;

    std::vector<uint8_t> bytes() const
    {
        std::vector<uint8_t> out = {idLength, uint8_t(colorMapLength ? 1 : 0), type, 0, 0,
                                    uint8_t(colorMapLength), uint8_t(colorMapLength >> 8), uint8_t(colorMapLength ? 24 : 0),
                                    0, 0, 0, 0, uint8_t(width), uint8_t(width >> 8), uint8_t(height),
                                    uint8_t(height >> 8), depth, descriptor};
        out.insert(out.end(), idLength, 'I');
        out.insert(out.end(), size_t(colorMapLength) * 3, 'C');
        out.insert(out.end(), pixels.begin(), pixels.end());
        return out;
    }
};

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
