/*
 * Decodes TGA pictures of image types 2, 3 and 10, from memory or from a file, into an sImageTGA
 * record. A bounds-checked cursor reads the 18-byte header and skips the ID and colour-map fields.
 * The pixels are then checked against size limits, allocated, read raw or run-length decoded,
 * turned from blue-first to red-first order and, when stored top to bottom, flipped. Each outcome
 * is reported through the record's status, and every path returns a record.
 */
#include "ZTTGAImage.h"

#include <algorithm>
#include <new>
#include <utility>

#include "ZTFileUtils.h"
#include "ZTMacros.h"
#include "platform/ImageCodec.h"

namespace {

constexpr size_t kTGAHeaderBytes = 18;
// Bit 5 of the descriptor byte, header[17], is set when rows are stored top to bottom.
constexpr uint8_t kTGATopToBottom = 0x20;

// A cursor over the file's bytes that never reads past their end.
struct TGAReader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    // Never underflows: skip and read check the count against left() before advancing at.
    size_t left() const { return size - at; }
    bool skip(size_t count)
    {
        if (count > left()) return false;
        at += count;
        return true;
    }
    bool read(uint8_t* out, size_t count)
    {
        if (count > left()) return false;
        std::copy_n(data + at, count, out);
        at += count;
        return true;
    }
};

// TGA stores 16-bit fields little-endian: bytes 0x20, 0x03 give 800.
uint16_t tgaWord(const uint8_t* bytes) { return uint16_t(bytes[0] | (bytes[1] << 8)); }

bool tgaDepthFits(uint8_t type, uint8_t depth)
{
    if (type == 3) return depth == 8 || depth == 16;
    return depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

// Reads the header and skips the image-ID and colour-map fields behind it; the record's status
// says what went wrong.
bool tgaLoadHeader(TGAReader& in, sImageTGA& info)
{
    uint8_t header[kTGAHeaderBytes];
    if (!in.read(header, sizeof header)) {
        ZTLOG("TGA: the file ends inside its header");
        info.status = kZTTGAErrorReadingFile;
        return false;
    }
    const uint8_t idLength = header[0];
    const uint8_t colorMapType = header[1];
    info.type = header[2];
    const uint16_t colorMapLength = tgaWord(header + 5);
    const uint8_t colorMapEntryBits = header[7];
    const uint16_t width = tgaWord(header + 12);
    const uint16_t height = tgaWord(header + 14);
    info.pixelDepth = header[16];
    info.flipped = (header[17] & kTGATopToBottom) ? 1 : 0;

    if (info.type == 1) {
        ZTLOG("TGA: colour-mapped pictures are not supported");
        info.status = kZTTGAErrorIndexedColor;
        return false;
    }
    if (info.type != 2 && info.type != 3 && info.type != 10) {
        ZTLOG("TGA: image type %u is not supported", info.type);
        info.status = kZTTGAErrorUnsupported;
        return false;
    }
    if (!tgaDepthFits(info.type, info.pixelDepth)) {
        ZTLOG("TGA: %u bits per pixel are not supported for image type %u", info.pixelDepth, info.type);
        info.status = kZTTGAErrorUnsupported;
        return false;
    }
    // The record keeps signed 16-bit sides.
    if (width > 0x7FFF || height > 0x7FFF) {
        ZTLOG("TGA: a picture of %u x %u pixels is refused", width, height);
        info.status = kZTTGAErrorUnsupported;
        return false;
    }
    info.width = int16_t(width);
    info.height = int16_t(height);
    // Entry sizes round up to whole bytes: 256 entries of 15 bits take 512 bytes, of 24 bits 768.
    // Only a colour-map type of 1 has a map to skip.
    const size_t colorMapBytes = colorMapType == 1 ? size_t(colorMapLength) * ((size_t(colorMapEntryBits) + 7) / 8) : 0;
    if (!in.skip(idLength) || !in.skip(colorMapBytes)) {
        ZTLOG("TGA: the file ends inside its image-ID or colour-map field");
        info.status = kZTTGAErrorReadingFile;
        return false;
    }
    return true;
}

// Stored blue, green, red (, alpha) becomes red, green, blue (, alpha).
void tgaSwapRedBlue(uint8_t* pixel, size_t bytesPerPixel)
{
    // One- and two-byte pixels are left as stored.
    if (bytesPerPixel >= 3) std::swap(pixel[0], pixel[2]);
}

bool tgaLoadImageData(TGAReader& in, sImageTGA& info)
{
    const size_t bytesPerPixel = tgaBytesPerPixel(info.pixelDepth);
    if (!in.read(info.imageData.data(), info.imageData.size())) return false;
    // Steps whole pixels: the buffer holds pixels times bytes per pixel, so each step starts a
    // pixel.
    for (size_t at = 0; at < info.imageData.size(); at += bytesPerPixel) tgaSwapRedBlue(&info.imageData[at], bytesPerPixel);
    return true;
}

// Every pixel comes from the stream: one that ends early refuses the picture.
bool tgaLoadRLEImageData(TGAReader& in, sImageTGA& info)
{
    const size_t bytesPerPixel = tgaBytesPerPixel(info.pixelDepth);
    uint8_t* out = info.imageData.data();
    const uint8_t* end = out + info.imageData.size();
    while (out < end) {
        uint8_t packet = 0;
        if (!in.read(&packet, 1)) return false;
        // A packet header covers 1 to 128 pixels (low 7 bits plus one), cut to the pixels left so
        // nothing is written past the buffer: a run of 6 with 3 pixels left fills 3.
        const size_t count = std::min<size_t>((packet & 0x7F) + 1, size_t(end - out) / bytesPerPixel);
        if (packet & 0x80) {
            if (!in.read(out, bytesPerPixel)) return false;
            tgaSwapRedBlue(out, bytesPerPixel);
            // Copies the first pixel after its swap, so the repeats need no swap of their own.
            for (size_t i = 1; i < count; ++i) std::copy_n(out, bytesPerPixel, out + i * bytesPerPixel);
            out += count * bytesPerPixel;
        } else {
            for (size_t i = 0; i < count; ++i, out += bytesPerPixel) {
                if (!in.read(out, bytesPerPixel)) return false;
                tgaSwapRedBlue(out, bytesPerPixel);
            }
        }
    }
    return true;
}

// Row 0 becomes the bottom row.
void tgaFlipImage(sImageTGA& info)
{
    const size_t rowBytes = size_t(info.width) * tgaBytesPerPixel(info.pixelDepth);
    // Swaps rows pairwise from both ends until they meet: height 4 swaps 0 with 3 and 1 with 2;
    // the middle row of an odd height stays.
    for (size_t top = 0, bottom = size_t(info.height); top + 1 < bottom; ++top, --bottom) {
        std::swap_ranges(info.imageData.begin() + long(top * rowBytes),
                         info.imageData.begin() + long((top + 1) * rowBytes),
                         info.imageData.begin() + long((bottom - 1) * rowBytes));
    }
    info.flipped = 0;
}

void tgaLoadPixels(TGAReader& in, sImageTGA& info)
{
    const size_t pixels = size_t(info.width) * size_t(info.height);
    const size_t bytesPerPixel = tgaBytesPerPixel(info.pixelDepth);
    // Both sides are at most 0x7FFF, so this product cannot overflow; the limit is checked before
    // anything is allocated.
    if (pixels > platform::kMaxDecodedImagePixels) {
        ZTLOG("TGA: a picture of %d x %d pixels is too large", info.width, info.height);
        info.status = kZTTGAErrorMemory;
        return;
    }
    // A packet of 128 pixels takes at least a header byte and one pixel, so a short file cannot
    // claim a large buffer.
    const size_t leastBytes = info.type == 10 ? (pixels + 127) / 128 * (1 + bytesPerPixel) : pixels * bytesPerPixel;
    // For 1000 pixels of 3 bytes, run-length data needs at least 8 × 4 = 32 bytes left, raw data
    // 3000.
    if (leastBytes > in.left()) {
        ZTLOG("TGA: the file ends before its %d x %d pixels", info.width, info.height);
        info.status = kZTTGAErrorReadingFile;
        return;
    }
    try {
        info.imageData.resize(pixels * bytesPerPixel);
    } catch (const std::bad_alloc&) {
        ZTLOG("TGA: no memory for %d x %d pixels", info.width, info.height);
        info.status = kZTTGAErrorMemory;
        return;
    }
    const bool read = info.type == 10 ? tgaLoadRLEImageData(in, info) : tgaLoadImageData(in, info);
    if (!read) {
        ZTLOG("TGA: the file ends inside its pixels");
        // A partial picture is dropped, so imageData is empty whenever status reports an error.
        info.imageData.clear();
        info.status = kZTTGAErrorReadingFile;
        return;
    }
    if (info.flipped) tgaFlipImage(info);
    info.status = kZTTGAOK;
}

}  // namespace

std::unique_ptr<sImageTGA> tgaLoadFromData(const uint8_t* data, size_t size)
{
    auto info = std::make_unique<sImageTGA>();
    // A null pointer is read as no bytes, so the header read fails and the status reports a read
    // error.
    TGAReader in{data, data ? size : 0};
    if (tgaLoadHeader(in, *info)) tgaLoadPixels(in, *info);
    return info;
}

std::unique_ptr<sImageTGA> tgaLoad(const std::string& path)
{
    std::string bytes;
    uint32_t status = kZTTGAOK;
    // The read is capped at kZTTGAMaxFileBytes before any byte is parsed.
    switch (ZTFileUtils::readFile(path, bytes, kZTTGAMaxFileBytes)) {
    case ZTFileRead::kOK:
        return tgaLoadFromData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    case ZTFileRead::kCannotOpen:
        ZTLOG("TGA: cannot open %s", path.c_str());
        status = kZTTGAErrorFileOpen;
        break;
    case ZTFileRead::kTooLarge:
        ZTLOG("TGA: %s is not a readable file of at most %zu bytes", path.c_str(), kZTTGAMaxFileBytes);
        status = kZTTGAErrorMemory;
        break;
    case ZTFileRead::kCannotRead:
        ZTLOG("TGA: cannot read %s", path.c_str());
        status = kZTTGAErrorReadingFile;
        break;
    }
    // A failure record carries only the status, with no size or pixels.
    auto info = std::make_unique<sImageTGA>();
    info->status = status;
    return info;
}

// Releases the record and leaves the pointer null.
void tgaDestroy(std::unique_ptr<sImageTGA>& info) { info.reset(); }
