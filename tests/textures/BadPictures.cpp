#include "BadPictures.h"

#include <png.h>
// jpeglib.h needs FILE declared first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <stdexcept>

#include "TestPictures.h"

namespace testpics {

std::vector<uint8_t> jpegHeaderClaiming(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> jpeg(std::begin(kRedBlueJPEG), std::end(kRedBlueJPEG));
    // The frame header (FF C0, length, precision) then height and width, big-endian.
    const uint8_t frame[] = {0xFF, 0xC0};
    auto sof = std::search(jpeg.begin(), jpeg.end(), std::begin(frame), std::end(frame));
    const uint8_t scan[] = {0xFF, 0xDA};
    auto sos = std::search(jpeg.begin(), jpeg.end(), std::begin(scan), std::end(scan));
    if (sof == jpeg.end() || sos == jpeg.end()) throw std::logic_error("test JPEG lacks its headers");
    sof[5] = uint8_t(height >> 8), sof[6] = uint8_t(height), sof[7] = uint8_t(width >> 8), sof[8] = uint8_t(width);
    const size_t scanHeaderEnd = size_t(sos - jpeg.begin()) + 2 + (size_t(sos[2]) << 8 | sos[3]);
    jpeg.resize(scanHeaderEnd);
    return jpeg;
}

std::vector<uint8_t> blankOneBitPNG(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write the test PNG");
    }
    png_set_write_fn(
        png, &out,
        [](png_structp writer, png_bytep bytes, png_size_t size) {
            auto* sink = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(writer));
            sink->insert(sink->end(), bytes, bytes + size);
        },
        nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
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
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(uint8_t(declaredBytes >> shift));
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), 120, 'x');
    return png;
}

namespace {

// Encodes width x height grey samples from `sample` with libjpeg's default error handling
// (which ends the test program on a mistake in the test itself).
template <class Setup, class Sample>
std::vector<uint8_t> encodeGrey(uint32_t width, uint32_t height, Setup setup, Sample sample)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    setup(info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(width);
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
            info.arith_code = coding == JPEGCoding::Arithmetic;
        },
        [](uint32_t x, uint32_t y) { return JSAMPLE((x + 3 * y) % 256); });
}

std::vector<uint8_t> jpegEndedEarly(std::vector<uint8_t> jpeg, size_t keptBytes)
{
    jpeg.resize(keptBytes);
    jpeg.push_back(0xFF);
    jpeg.push_back(0xD9);
    return jpeg;
}

std::vector<uint8_t> blackJPEGInScans(uint32_t width, uint32_t height, int scans)
{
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
    const auto last = std::find_end(jpeg.begin(), jpeg.end(), std::begin(table), std::end(table));
    if (last == jpeg.end() || scans < 2) throw std::logic_error("no AC scan to repeat");
    const std::vector<uint8_t> acScan(last, jpeg.end() - 2);
    jpeg.resize(jpeg.size() - 2);
    for (int i = 2; i < scans; ++i) jpeg.insert(jpeg.end(), acScan.begin(), acScan.end());
    jpeg.push_back(0xFF);
    jpeg.push_back(0xD9);
    return jpeg;
}

}  // namespace testpics
