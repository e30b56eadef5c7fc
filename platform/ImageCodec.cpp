#include "ImageCodec.h"

// jpeglib.h needs FILE declared first.
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include <cctype>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "WholeFile.h"

namespace platform {

namespace {

void setError(std::string* error, const std::string& text)
{
    if (error) *error = text;
}

bool tooLarge(uint32_t width, uint32_t height, ImageSizeLimit limit)
{
    return width > kMaxDecodedImageSide || height > kMaxDecodedImageSide || width > limit.width || height > limit.height ||
           uint64_t(width) * height > kMaxDecodedImagePixels;
}

std::string sizeText(uint32_t width, uint32_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

// ---- PNG ----------------------------------------------------------------------------------

constexpr uint8_t kPNGSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Deflate, which compresses PNG rows, shrinks data at most 1032 times.
constexpr uint64_t kMaxDeflateRatio = 1032;

// The fewest bytes a complete PNG of this size and sample layout can take: its filtered rows
// (a filter byte and the packed samples each) at deflate's best ratio.
uint64_t leastPNGBytes(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colorType)
{
    unsigned channels = 1;  // grey and palette
    if (colorType == PNG_COLOR_TYPE_RGB) channels = 3;
    else if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA) channels = 2;
    else if (colorType == PNG_COLOR_TYPE_RGB_ALPHA) channels = 4;
    const uint64_t rowBytes = 1 + (uint64_t(width) * channels * bitDepth + 7) / 8;
    return rowBytes * height / kMaxDeflateRatio;
}

uint32_t bigEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// Whether libpng is handed the file without this chunk. libpng inflates every compressed text
// chunk and keeps every text and suggested-palette chunk, each up to 8 MB and up to a thousand
// of them (a 3 MB file could cost gigabytes and half a minute), though the game reads none. Nor
// does the game apply colour profiles, but libpng takes the gamma from one it recognises as
// sRGB and ignores the gamma chunks after one it refuses: the first is kept, so at most one is
// inflated. A file may hold only one profile.
bool unreadPNGChunk(const std::string& type, bool& profileSeen)
{
    if (type == "tEXt" || type == "zTXt" || type == "iTXt" || type == "sPLT") return true;
    if (type != "iCCP") return false;
    return std::exchange(profileSeen, true);
}

// Why the chunks do not fit in the data, or empty when they do. libpng reads a text, profile or
// palette chunk whole, into memory that it allocates and clears for the length the chunk
// declares, and only then finds the data missing: a file of 200 bytes could cost 2 GiB. The
// simplified reader takes no limits, and libpng's own chunk limit only warns, so every chunk is
// checked against the bytes left before libpng sees the file. When the file holds chunks the
// game never reads, `withoutUnread` receives a copy of it without them; it stays empty
// otherwise, so an ordinary file costs no copy.
std::string pngChunksProblem(const uint8_t* data, size_t size, std::vector<uint8_t>& withoutUnread)
{
    size_t at = sizeof kPNGSignature;
    size_t uncopied = 0;  // where the bytes not yet copied start, once a chunk has been left out
    bool profileSeen = false;
    // A chunk is its length, its type, its data and a checksum.
    while (size - at >= 8) {
        const uint32_t length = bigEndian32(data + at);
        std::string type(reinterpret_cast<const char*>(data + at + 4), 4);
        for (char& c : type)
            if (!std::isalpha(static_cast<unsigned char>(c))) c = '?';
        if (uint64_t(length) + 12 > size - at) {
            // Picture data is read a few kilobytes at a time: a short one fails on its own, and
            // the size check after the header keeps that cheap.
            if (type == "IDAT") break;
            return "PNG chunk " + type + " declares " + std::to_string(length) + " bytes, the data holds " +
                   std::to_string(size - at - 8);
        }
        if (type == "IEND") break;
        const size_t next = at + size_t(length) + 12;
        if (unreadPNGChunk(type, profileSeen)) {
            withoutUnread.insert(withoutUnread.end(), data + uncopied, data + at);
            uncopied = next;
        }
        at = next;
    }
    if (uncopied != 0) withoutUnread.insert(withoutUnread.end(), data + uncopied, data + size);
    return {};
}

std::unique_ptr<Image> decodePNG(const uint8_t* data, size_t size, std::string* error, ImageSizeLimit limit)
{
    std::vector<uint8_t> withoutUnread;
    if (std::string problem = pngChunksProblem(data, size, withoutUnread); !problem.empty()) {
        setError(error, problem);
        return nullptr;
    }
    if (!withoutUnread.empty()) {
        data = withoutUnread.data();
        size = withoutUnread.size();
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        setError(error, std::string("bad PNG: ") + png.message);
        png_image_free(&png);
        return nullptr;
    }
    if (tooLarge(png.width, png.height, limit) || png.width == 0 || png.height == 0) {
        setError(error, "PNG size " + sizeText(png.width, png.height) + " is not supported");
        png_image_free(&png);
        return nullptr;
    }
    // The header chunk always comes first: its bit depth and colour type tell how the picture
    // was stored, which the simplified reader does not report.
    const uint8_t bitDepth = data[24];
    const uint8_t colorType = data[25];
    // A file cut short would otherwise cost a full-size pixel buffer before the decoder finds out.
    if (size < leastPNGBytes(png.width, png.height, bitDepth, colorType)) {
        setError(error, "PNG data too short for its size " + sizeText(png.width, png.height));
        png_image_free(&png);
        return nullptr;
    }
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    const bool color = (png.format & PNG_FORMAT_FLAG_COLOR) != 0;
    const uint32_t width = png.width, height = png.height;

    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        setError(error, std::string("bad PNG: ") + png.message);
        png_image_free(&png);
        return nullptr;
    }
    png_image_free(&png);
    const int bitsPerComponent = colorType == PNG_COLOR_TYPE_PALETTE ? 8 : bitDepth;
    const ImageAlphaInfo info = alpha ? ImageAlphaInfo::Last : color ? ImageAlphaInfo::NoneSkipLast : ImageAlphaInfo::None;
    return Image::makeRGBA(width, height, std::move(pixels), info, bitsPerComponent);
}

// ---- JPEG ---------------------------------------------------------------------------------

struct JPEGErrorManager {
    jpeg_error_mgr manager;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JPEGErrorManager*>(info->err);
    errors->manager.format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings are quiet, except those that say the data ran out before the picture did, which
// libjpeg fills with grey and carries on: the file is refused, not shown half grey. The other
// warnings (stray bytes between markers, an unknown JFIF revision, a bad ICC marker, an odd
// progression, damaged data it resynchronises after) come from files that show complete
// elsewhere, and those are kept.
void jpegMessage(j_common_ptr info, int level)
{
    if (level >= 0) return;
    const int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) jpegFail(info);
}

// Called before each step of reading the scans (a row of blocks) and each output row.
void jpegProgress(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMaxJPEGScans) return;
    auto* errors = reinterpret_cast<JPEGErrorManager*>(info->err);
    std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxJPEGScans);
    std::longjmp(errors->jump, 1);
}

struct JPEGResult {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::string error;
};

// Kept free of objects with destructors: libjpeg reports errors by jumping back here.
bool decodeJPEGInto(const uint8_t* data, size_t size, ImageSizeLimit limit, JPEGResult* result)
{
    jpeg_decompress_struct info;
    JPEGErrorManager errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFail;
    errors.manager.emit_message = jpegMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = jpegProgress;
    if (setjmp(errors.jump)) {
        result->error = std::string("bad JPEG: ") + errors.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Its decoder takes a marker met in the data as zeros to come, without a warning, so a cut
    // file would be shown grey; no camera or browser uses it.
    if (info.arith_code) {
        result->error = "arithmetic-coded JPEG is not supported";
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (tooLarge(info.image_width, info.image_height, limit)) {
        result->error = "JPEG size " + sizeText(info.image_width, info.image_height) + " is not supported";
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        result->error = "CMYK JPEG is not supported";
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    result->width = info.output_width;
    result->height = info.output_height;
    // The buffer grows a row at a time (within its reserved room, which costs nothing untouched),
    // so data cut short fails after one row instead of after clearing the whole picture.
    const size_t rowBytes = size_t(info.output_width) * 4;
    result->pixels.reserve(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        result->pixels.resize((size_t(info.output_scanline) + 1) * rowBytes);
        JSAMPROW row = result->pixels.data() + size_t(info.output_scanline) * rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::unique_ptr<Image> decodeJPEG(const uint8_t* data, size_t size, std::string* error, ImageSizeLimit limit)
{
    JPEGResult result;
    if (!decodeJPEGInto(data, size, limit, &result)) {
        setError(error, result.error);
        return nullptr;
    }
    return Image::makeRGBA(result.width, result.height, std::move(result.pixels), ImageAlphaInfo::None);
}

// Kept free of objects with destructors, like the decoder: libjpeg reports errors by jumping.
bool encodeJPEGInto(const uint8_t* rgbx, uint32_t width, uint32_t height, int quality, unsigned char** out,
                    unsigned long* outSize)
{
    jpeg_compress_struct info;
    JPEGErrorManager errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFail;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = size_t(width) * 4;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(rgbx + size_t(info.next_scanline) * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::unique_ptr<Image> decodeImageData(const uint8_t* data, size_t size, std::string* error, ImageSizeLimit limit)
{
    if (data && size >= sizeof kPNGSignature && std::memcmp(data, kPNGSignature, sizeof kPNGSignature) == 0)
        return decodePNG(data, size, error, limit);
    if (data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return decodeJPEG(data, size, error, limit);
    setError(error, "not a PNG or JPEG file");
    return nullptr;
}

std::unique_ptr<Image> decodeImageFile(const std::string& path, std::string* error)
{
    std::vector<uint8_t> bytes;
    switch (readWholeFile(path, kMaxImageFileBytes, bytes)) {
    case FileRead::kOK:
        break;
    case FileRead::kCannotOpen:
        setError(error, "cannot open file");
        return nullptr;
    case FileRead::kTooLarge: {
        std::error_code ignored;
        const uintmax_t size = std::filesystem::file_size(path, ignored);
        setError(error, "file of " + std::to_string(size) + " bytes is larger than a picture may be");
        return nullptr;
    }
    case FileRead::kCannotRead:
        setError(error, "cannot read file");
        return nullptr;
    }
    return decodeImageData(bytes.data(), bytes.size(), error);
}

std::vector<uint8_t> encodePNG(const Image& image)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width();
    png.height = image.height();
    // An opaque picture is written without alpha, so it reads back as opaque.
    std::vector<uint8_t> rgb;
    const void* pixels = image.pixels().data();
    if (image.hasAlpha() || !image.hasColorSpace()) {
        png.format = PNG_FORMAT_RGBA;
    } else {
        png.format = PNG_FORMAT_RGB;
        const std::vector<uint8_t>& rgba = image.pixels();
        rgb.resize(rgba.size() / 4 * 3);
        for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) std::memcpy(&rgb[j], &rgba[i], 3);
        pixels = rgb.data();
    }
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels, 0, nullptr)) return {};
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels, 0, nullptr)) return {};
    bytes.resize(size);
    return bytes;
}

std::vector<uint8_t> encodeJPEG(const Image& image, int quality)
{
    if (image.width() == 0 || image.height() == 0) return {};
    std::vector<uint8_t> rgbx(size_t(image.width()) * image.height() * 4);
    image.draw(rgbx.data(), image.width(), image.height(), BitmapLayout::RGBX);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int clamped = quality < 1 ? 1 : quality > 100 ? 100 : quality;
    const bool ok = encodeJPEGInto(rgbx.data(), image.width(), image.height(), clamped, &out, &size);
    std::vector<uint8_t> bytes;
    if (ok && out) bytes.assign(out, out + size);
    std::free(out);
    return bytes;
}

}  // namespace platform
