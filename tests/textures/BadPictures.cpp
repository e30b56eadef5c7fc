#include "BadPictures.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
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

}  // namespace testpics
