// TGA pictures: byte order, row order, run-length packets, skipped fields, and every header or
// stream that is refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ReaderTestSupport.h"
#include "Support/ZTTGAImage.h"

namespace {

using readertest::TGAFile;

// Serialises the described file with TGAFile::bytes and passes the buffer and its length to
// tgaLoadFromData; the tests below then read status, size and imageData from the returned record.
std::unique_ptr<sImageTGA> loadTGAFile(const TGAFile& file)
{
    std::vector<uint8_t> bytes = file.bytes();
    return tgaLoadFromData(bytes.data(), bytes.size());
}

// Descriptor 0x20 marks the rows as stored top first; the loader reorders them so imageData starts
// with the bottom row, and flipped stays 0.
TEST(TGAImage, TopToBottomTrueColourLoadsAsRGBWithItsBottomRowFirst)
{
    // Two rows of one pixel, stored blue-green-red, top row first.
    TGAFile file{.width = 1, .height = 2, .descriptor = 0x20, .pixels = {1, 2, 3, 4, 5, 6}};
    auto info = loadTGAFile(file);
    ASSERT_EQ(info->status, kZTTGAOK);
    EXPECT_EQ(info->flipped, 0);
    EXPECT_EQ(info->width, 1);
    EXPECT_EQ(info->height, 2);
    // Traced: top row 1, 2, 3 becomes RGB 3, 2, 1 and bottom row 4, 5, 6 becomes 6, 5, 4; bottom
    // row first gives 6, 5, 4, 3, 2, 1.
    EXPECT_EQ(info->imageData, (std::vector<uint8_t>{6, 5, 4, 3, 2, 1}));
}

TEST(TGAImage, BottomToTopRowsStayAndAlphaStaysLast)
{
    // With the default descriptor the rows are already bottom first and keep their order; each
    // 32-bit pixel swaps only its first and third bytes, so 1, 2, 3, 4 becomes 3, 2, 1, 4.
    TGAFile file{.depth = 32, .width = 1, .height = 2, .pixels = {1, 2, 3, 4, 5, 6, 7, 8}};
    auto info = loadTGAFile(file);
    ASSERT_EQ(info->status, kZTTGAOK);
    EXPECT_EQ(info->imageData, (std::vector<uint8_t>{3, 2, 1, 4, 7, 6, 5, 8}));
}

TEST(TGAImage, ARunPacketOf0x83GivesFourEqualPixels)
{
    // Type 10 is run-length true colour. 0x83 has its top bit set, so it is a run, and its low
    // seven bits 3 mean 3 + 1 = 4 copies of the one stored pixel 10, 20, 30, read back as 30, 20,
    // 10.
    TGAFile file{.type = 10, .width = 4, .height = 1, .pixels = {0x83, 10, 20, 30}};
    auto info = loadTGAFile(file);
    ASSERT_EQ(info->status, kZTTGAOK);
    EXPECT_EQ(info->imageData, (std::vector<uint8_t>{30, 20, 10, 30, 20, 10, 30, 20, 10, 30, 20, 10}));
}

TEST(TGAImage, RawAndRunPacketsMixAndMayCrossRows)
{
    // A raw packet of two, then a run of three that crosses into the second row.
    TGAFile file{.type = 10, .width = 1, .height = 5, .pixels = {0x01, 1, 2, 3, 4, 5, 6, 0x82, 7, 8, 9}};
    auto info = loadTGAFile(file);
    ASSERT_EQ(info->status, kZTTGAOK);
    EXPECT_EQ(info->imageData, (std::vector<uint8_t>{3, 2, 1, 6, 5, 4, 9, 8, 7, 9, 8, 7, 9, 8, 7}));
}

TEST(TGAImage, ImageIDAndColourMapFieldsAreSkipped)
{
    // The header announces a 5-byte image ID and a 2-entry colour map on an 8-bit grey picture;
    // the result is exactly 40, 50, so neither field is taken as pixel data.
    TGAFile file{.type = 3, .depth = 8, .width = 2, .height = 1, .pixels = {40, 50}, .idLength = 5, .colorMapLength = 2};
    auto info = loadTGAFile(file);
    ASSERT_EQ(info->status, kZTTGAOK);
    EXPECT_EQ(info->imageData, (std::vector<uint8_t>{40, 50}));
}

TEST(TGAImage, FifteenBitPixelsTakeTwoBytesEach)
{
    TGAFile file{.depth = 15, .width = 3, .height = 1, .pixels = {1, 2, 3, 4, 5, 6}};
    auto info = loadTGAFile(file);
    ASSERT_EQ(info->status, kZTTGAOK);
    // Depth 15 rounds up to 2 bytes per pixel, and these pixels reach imageData unchanged, with no
    // channel swap.
    EXPECT_EQ(tgaBytesPerPixel(info->pixelDepth), 2u);
    EXPECT_EQ(info->imageData, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(TGAImage, AnEmptyPictureLoadsWithNoPixels)
{
    // Zero width with a nonzero height is not an error: the status is OK and there are no pixel
    // bytes.
    TGAFile file{.width = 0, .height = 3};
    auto info = loadTGAFile(file);
    EXPECT_EQ(info->status, kZTTGAOK);
    EXPECT_TRUE(info->imageData.empty());
}

// Each case gives the gtest parameter name, the file to serialise, how many trailing bytes to drop
// to simulate a cut file, and the status the loader must report.
struct RefusedCase {
    const char* name;
    TGAFile file;
    size_t cut;  // bytes dropped from the end
    uint32_t status;
};

class TGARefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(TGARefusedTest, GivesItsStatusAndNoPixels)
{
    std::vector<uint8_t> bytes = GetParam().file.bytes();
    // cut must not exceed the serialised size or the subtraction wraps; every case drops at most 2
    // bytes.
    bytes.resize(bytes.size() - GetParam().cut);
    auto info = tgaLoadFromData(bytes.data(), bytes.size());
    EXPECT_EQ(info->status, GetParam().status);
    // Whatever the reason for refusal, imageData is left empty.
    EXPECT_TRUE(info->imageData.empty());
}

// Type 1 gives the indexed-colour status; types 9 and 11, depth 12 and grey depth 24 are
// unsupported, as are width 0x8000 and height 0xFFFF with their top bit set. 8192 x 8192
// run-length gives the memory status, while 4000 x 4000 raw with one pixel byte gives a reading
// error. The short cases cut the header, the 9-byte image ID, the sixth pixel byte, a run stream
// covering two of four pixels, and the one pixel of a run.
INSTANTIATE_TEST_SUITE_P(
    Files, TGARefusedTest,
    ::testing::Values(RefusedCase{"ColourMapped", {.type = 1, .depth = 8, .pixels = {0}}, 0, kZTTGAErrorIndexedColor},
                      RefusedCase{"Type9", {.type = 9, .depth = 8, .pixels = {0}}, 0, kZTTGAErrorUnsupported},
                      RefusedCase{"Type11", {.type = 11, .depth = 8, .pixels = {0}}, 0, kZTTGAErrorUnsupported},
                      RefusedCase{"Depth12", {.depth = 12, .pixels = {0, 0}}, 0, kZTTGAErrorUnsupported},
                      RefusedCase{"GreyDepth24", {.type = 3, .depth = 24, .pixels = {0, 0, 0}}, 0, kZTTGAErrorUnsupported},
                      RefusedCase{"NegativeWidth", {.width = 0x8000, .pixels = {0, 0, 0}}, 0, kZTTGAErrorUnsupported},
                      RefusedCase{"NegativeHeight", {.height = 0xFFFF, .pixels = {0, 0, 0}}, 0, kZTTGAErrorUnsupported},
                      RefusedCase{"TooManyPixels", {.type = 10, .width = 8192, .height = 8192}, 0,
                                  kZTTGAErrorMemory},
                      RefusedCase{"ShortHeader", {.pixels = {}}, 1, kZTTGAErrorReadingFile},
                      RefusedCase{"ShortImageID", {.idLength = 9}, 2, kZTTGAErrorReadingFile},
                      RefusedCase{"ShortPixels", {.width = 2, .pixels = {1, 2, 3, 4, 5, 6}}, 1, kZTTGAErrorReadingFile},
                      RefusedCase{"ShortHugeClaim", {.depth = 32, .width = 4000, .height = 4000, .pixels = {1}}, 0,
                                  kZTTGAErrorReadingFile},
                      // A run of two for a picture of four pixels: the stream ends early.
                      RefusedCase{"RLEEndsEarly", {.type = 10, .width = 4, .pixels = {0x81, 1, 2, 3}}, 0,
                                  kZTTGAErrorReadingFile},
                      RefusedCase{"RLEPixelCut", {.type = 10, .width = 4, .pixels = {0x83, 1, 2, 3}}, 1,
                                  kZTTGAErrorReadingFile}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TGAImage, LoadsAFileAndReportsAMissingOne)
{
    // The process id keeps parallel runs of the suite from sharing one temporary file.
    const std::string path = ::testing::TempDir() + "zt_tga_" + std::to_string(getpid()) + ".tga";
    {
        std::vector<uint8_t> bytes = TGAFile{.type = 3, .depth = 8, .width = 2, .pixels = {7, 9}}.bytes();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    auto info = tgaLoad(path);
    // Removed before the checks so a failing ASSERT does not leave the file behind; the loaded
    // record no longer needs it.
    std::remove(path.c_str());
    ASSERT_EQ(info->status, kZTTGAOK);
    EXPECT_EQ(info->imageData, (std::vector<uint8_t>{7, 9}));
    // The same path, now deleted, and an empty path both report a file-open failure rather than a
    // reading error.
    EXPECT_EQ(tgaLoad(path)->status, kZTTGAErrorFileOpen);
    EXPECT_EQ(tgaLoad("")->status, kZTTGAErrorFileOpen);
    // tgaDestroy frees the record and sets the caller's pointer to nullptr, as the next check
    // shows.
    tgaDestroy(info);
    EXPECT_EQ(info, nullptr);
}

}  // namespace
