/*
 * Crafts pictures whose headers overstate their contents or push the decoders hard: JPEGs re-sized
 * in their frame header, cut short, or given many scans, and PNGs carrying oversized, truncated or
 * compressed extra chunks. PNGs are written with libpng, chunk bodies deflated with zlib, and
 * JPEGs encoded in memory with libjpeg. The chunk helpers then splice the results byte by byte.
 * pngChunk frames any data as a chunk with its checksum, and withPNGChunks and withoutPNGChunks
 * insert or drop chunks in a finished file.
 */
#include "BadPictures.h"

#include <png.h>
#include <zlib.h>
// jpeglib.h needs FILE declared first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "TestPictures.h"

namespace testpics {

std::vector<uint8_t> jpegHeaderClaiming(uint32_t width, uint32_t height)
{
    // Starts from a copy of the small red and blue test JPEG.
    std::vector<uint8_t> jpeg(std::begin(kRedBlueJPEG), std::end(kRedBlueJPEG));
    // The frame header (FF C0, length, precision) then height and width, big-endian.
    const uint8_t frame[] = {0xFF, 0xC0};
    // Takes the first FF C0 marker; the search fails on a file without a baseline frame header.
    auto sof = std::search(jpeg.begin(), jpeg.end(), std::begin(frame), std::end(frame));
    const uint8_t scan[] = {0xFF, 0xDA};
    auto sos = std::search(jpeg.begin(), jpeg.end(), std::begin(scan), std::end(scan));
    if (sof == jpeg.end() || sos == jpeg.end()) throw std::logic_error("test JPEG lacks its headers");
    // From the marker: bytes 0 and 1 are FF C0, 2 and 3 the length, 4 the precision, 5 and 6 the
    // height, 7 and 8 the width. Only the low 16 bits of each size fit.
    sof[5] = uint8_t(height >> 8), sof[6] = uint8_t(height), sof[7] = uint8_t(width >> 8), sof[8] = uint8_t(width);
    // The scan header's length field counts itself but not the marker, so its end is the marker
    // offset plus 2 plus that length. Cutting there keeps no entropy-coded data.
    const size_t scanHeaderEnd = size_t(sos - jpeg.begin()) + 2 + (size_t(sos[2]) << 8 | sos[3]);
    jpeg.resize(scanHeaderEnd);
    return jpeg;
}

std::vector<uint8_t> blankOneBitPNG(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng long-jumps back here on any error: the structures are freed and a C++ exception is
    // thrown instead.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write the test PNG");
    }
    // The write callback appends each block libpng produces to `out`, reached through the io
    // pointer.
    png_set_write_fn(
        png, &out,
        [](png_structp writer, png_bytep bytes, png_size_t size) {
            auto* sink = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(writer));
            sink->insert(sink->end(), bytes, bytes + size);
        },
        nullptr);
    // The highest compression level, so the blank rows shrink as far as deflate allows.
    png_set_compression_level(png, 9);
    // One bit a pixel, grey, with no interlacing.
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Width 20 needs (20 + 7) / 8 = 3 bytes a row; zero bits are black.
    std::vector<uint8_t> row((width + 7) / 8, 0);
    for (uint32_t y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> pngWithChunkClaiming(const char* type, uint32_t declaredBytes)
{
    std::vector<uint8_t> png = blankOneBitPNG(16, 16);
    // The signature (8 bytes) and the header chunk (length, type, 13 bytes, checksum).
    png.resize(8 + 25);
    // The new chunk's length, type and 120 filler bytes follow with no checksum: 161 bytes in all.
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(uint8_t(declaredBytes >> shift));
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), 120, 'x');
    return png;
}

namespace {

void appendBigEndian32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(value >> shift));
}

uint32_t bigEndian32At(const std::vector<uint8_t>& bytes, size_t at)
{
    // Reads four bytes as one big-endian value, the order PNG uses for lengths.
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

std::vector<uint8_t> zlibCompressed(const std::vector<uint8_t>& data)
{
    // compress2 needs a buffer of compressBound bytes; it updates `size` to what was actually
    // written.
    uLongf size = compressBound(uLong(data.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), uLong(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("cannot compress the test chunk");
    out.resize(size);
    return out;
}

// An ICC profile of `length` bytes that libpng's checks take for an RGB monitor profile (or,
// unless `wellFormed`, refuse for its colour space): the header, no tags, then a few hundred
// bytes that do not compress (libpng refuses a profile chunk of fewer than 92 bytes without
// looking at it), and zeros.
std::vector<uint8_t> iccProfile(uint32_t length, bool wellFormed)
{
    std::vector<uint8_t> profile;
    appendBigEndian32(profile, length);
    // Offsets 4 to 11 stay zero; the device class, colour space and connection space start at 12,
    // 16 and 20.
    profile.resize(12);
    for (std::string_view field : {"mntr", wellFormed ? "RGB " : "what", "XYZ "})
        profile.insert(profile.end(), field.begin(), field.end());
    // The profile signature "acsp" goes at offset 36.
    profile.resize(36);
    profile.insert(profile.end(), {'a', 'c', 's', 'p'});
    profile.resize(68);
    // The D50 white point as three s15Fixed16 values at offset 68: X, Y and Z of about 0.9642, 1.0
    // and 0.8249.
    for (uint32_t d50 : {0xF6D6u, 0x10000u, 0xD32Du}) appendBigEndian32(profile, d50);  // the PCS illuminant
    // Zero-filling leaves the tag count at offset 128 zero, so the profile has no tags.
    profile.resize(length);
    // A multiplicative hash of each offset gives bytes deflate cannot shrink, up to offset 400 or
    // the profile's end.
    for (size_t i = 132; i < std::min<size_t>(length, 400); ++i) profile[i] = uint8_t(i * i * 2654435761u >> 24);
    return profile;
}

}  // namespace

std::vector<uint8_t> pngChunk(const char* type, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> chunk;
    appendBigEndian32(chunk, uint32_t(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The CRC covers the type and data but not the length, as PNG defines it.
    const uLong checksum = crc32(0, chunk.data() + 4, uInt(chunk.size() - 4));
    appendBigEndian32(chunk, uint32_t(checksum));
    return chunk;
}

std::vector<uint8_t> unreadPNGChunk(UnreadChunk kind, uint32_t inflatedBytes)
{
    // A keyword and its terminator, then the fields before the compressed data.
    std::vector<uint8_t> data = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    const char* type = "zTXt";
    std::vector<uint8_t> inflated(inflatedBytes, 'z');
    switch (kind) {
    case UnreadChunk::CompressedText:
        data.push_back(0);  // deflate
        break;
    case UnreadChunk::InternationalText:
        type = "iTXt";
        data.insert(data.end(), {1, 0, 0, 0});  // compressed with deflate, no language, no translated keyword
        break;
    case UnreadChunk::ColourProfile:
    case UnreadChunk::BadColourProfile:
        type = "iCCP";
        // Compression method 0, deflate, as in zTXt.
        data.push_back(0);
        inflated = iccProfile(inflatedBytes, kind == UnreadChunk::ColourProfile);
        break;
    }
    // For text the inflated form is `inflatedBytes` of 'z', which deflate shrinks to very little.
    const std::vector<uint8_t> compressed = zlibCompressed(inflated);
    data.insert(data.end(), compressed.begin(), compressed.end());
    return pngChunk(type, data);
}

std::vector<uint8_t> withPNGChunks(std::vector<uint8_t> png, const std::vector<uint8_t>& chunks, bool afterData)
{
    // The signature (8 bytes) and the header chunk (25); the end chunk is the last 12 bytes.
    const size_t at = afterData ? png.size() - 12 : 8 + 25;
    png.insert(png.begin() + long(at), chunks.begin(), chunks.end());
    return png;
}

std::vector<uint8_t> withoutPNGChunks(const std::vector<uint8_t>& png, const char* type)
{
    std::vector<uint8_t> kept(png.begin(), png.begin() + 8);
    // Walks the chunks after the signature, each taking 12 bytes plus its declared length, and
    // copies every one whose type differs. The walk stops once fewer than 12 bytes remain.
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t end = at + 12 + bigEndian32At(png, at);
        if (std::memcmp(&png[at + 4], type, 4) != 0) kept.insert(kept.end(), png.begin() + long(at), png.begin() + long(end));
        at = end;
    }
    return kept;
}

namespace {

// Encodes width x height grey samples from `sample` with libjpeg's default error handling
// (which ends the test program on a mistake in the test itself).
template <class Setup, class Sample>
std::vector<uint8_t> encodeGrey(uint32_t width, uint32_t height, Setup setup, Sample sample)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The standard error manager prints and exits on an error, with no jump back to the caller.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates `out` and grows it as needed; it is released with free below.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    // The defaults depend on the colour space set above, and `setup` runs after them so its
    // choices are not overwritten.
    jpeg_set_defaults(&info);
    setup(info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(width);
    // Each write_scanlines call advances next_scanline by one row, which ends the loop.
    while (info.next_scanline < height) {
        for (uint32_t x = 0; x < width; ++x) row[x] = sample(x, info.next_scanline);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}

}  // namespace

std::vector<uint8_t> greyJPEG(uint32_t width, uint32_t height, JPEGCoding coding)
{
    return encodeGrey(
        width, height,
        [coding](jpeg_compress_struct& info) {
            if (coding == JPEGCoding::Progressive) jpeg_simple_progression(&info);
            // Set in every case, so arithmetic coding is used only for Arithmetic and never
            // together with the progressive script.
            info.arith_code = coding == JPEGCoding::Arithmetic;
        },
        [](uint32_t x, uint32_t y) { return JSAMPLE((x + 3 * y) % 256); });
}

std::vector<uint8_t> jpegEndedEarly(std::vector<uint8_t> jpeg, size_t keptBytes)
{
    // Drops everything from `keptBytes` onward, then appends the end-of-image marker FF D9.
    jpeg.resize(keptBytes);
    jpeg.push_back(0xFF);
    jpeg.push_back(0xD9);
    return jpeg;
}

std::vector<uint8_t> blackJPEGInScans(uint32_t width, uint32_t height, int scans)
{
    // Each entry gives the component count, component index, spectral start and end, and the two
    // successive-approximation bits: first the DC scan alone, then all 63 AC coefficients in one
    // pass.
    const jpeg_scan_info script[] = {
        {1, {0}, 0, 0, 0, 0},   // DC
        {1, {0}, 1, 63, 0, 0},  // all AC coefficients, at full precision
    };
    std::vector<uint8_t> jpeg = encodeGrey(
        width, height,
        [&script](jpeg_compress_struct& info) {
            info.scan_info = script;
            info.num_scans = 2;
        },
        [](uint32_t, uint32_t) { return JSAMPLE(0); });
    // The AC scan starts with its Huffman table; entropy-coded data holds no FF C4.
    const uint8_t table[] = {0xFF, 0xC4};
    // The last FF C4 starts the AC scan; the copy runs from there up to, but not including, the
    // final two-byte FF D9.
    const auto last = std::find_end(jpeg.begin(), jpeg.end(), std::begin(table), std::end(table));
    if (last == jpeg.end() || scans < 2) throw std::logic_error("no AC scan to repeat");
    const std::vector<uint8_t> acScan(last, jpeg.end() - 2);
    // Drops the end marker, then appends scans - 2 copies so that the DC scan, the first AC scan
    // and the copies make `scans`: 5 scans add 3 copies.
    jpeg.resize(jpeg.size() - 2);
    for (int i = 2; i < scans; ++i) jpeg.insert(jpeg.end(), acScan.begin(), acScan.end());
    jpeg.push_back(0xFF);
    jpeg.push_back(0xD9);
    return jpeg;
}

}  // namespace testpics
