#include <gtest/gtest.h>

#include <algorithm>

#include "BadPictures.h"
#include "TestPictures.h"
#include "ZTQuadParticleSystem.h"
#include "ZTTextureCache.h"
#include "particles/ParticleTestSupport.h"
#include "platform/ImageCodec.h"
#include "platform/PropertyList.h"
#include "readers/ReaderTestSupport.h"
#include "support/CallCost.h"

using namespace testpics;
using platform::BitmapLayout;
using platform::ImageAlphaInfo;

namespace {

std::vector<uint8_t> drawn(const platform::Image& image, uint32_t w, uint32_t h, BitmapLayout layout)
{
    std::vector<uint8_t> bitmap(size_t(w) * h * (layout == BitmapLayout::Alpha ? 1 : 4), 0xAB);
    image.draw(bitmap.data(), w, h, layout);
    return bitmap;
}

TEST(ImageCodec, PNGRoundTripKeepsPixelsAndClassifiesAlpha)
{
    auto pixel = [](uint32_t x, uint32_t y) { return RGBA{uint8_t(x * 40), uint8_t(y * 50), 200, uint8_t(100 + x)}; };
    std::vector<uint8_t> withAlpha = pngOf(3, 5, true, pixel);
    std::string error;
    auto image = platform::decodeImageData(withAlpha.data(), withAlpha.size(), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width(), 3u);
    EXPECT_EQ(image->height(), 5u);
    EXPECT_TRUE(image->hasAlpha());
    EXPECT_TRUE(image->hasColorSpace());
    EXPECT_EQ(image->bitsPerComponent(), 8);
    // Straight samples, top row first.
    const uint8_t* p = &image->pixels()[(4 * 3 + 2) * 4];
    EXPECT_EQ(p[0], 80);
    EXPECT_EQ(p[1], 200);
    EXPECT_EQ(p[2], 200);
    EXPECT_EQ(p[3], 102);

    std::vector<uint8_t> opaque = pngOf(3, 5, false, pixel);
    image = platform::decodeImageData(opaque.data(), opaque.size(), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_FALSE(image->hasAlpha());
    EXPECT_EQ(image->alphaInfo(), ImageAlphaInfo::NoneSkipLast);
}

TEST(ImageCodec, LowBitDepthGreyPNGReportsItsBitsPerComponent)
{
    auto image = platform::decodeImageData(kOneBitGreyPNG, sizeof kOneBitGreyPNG);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bitsPerComponent(), 1);
    EXPECT_FALSE(image->hasAlpha());
    EXPECT_EQ(image->alphaInfo(), ImageAlphaInfo::None);
    EXPECT_EQ(image->pixels()[0], 0);     // the black top-left pixel
    EXPECT_EQ(image->pixels()[4], 255);   // its white neighbour
}

TEST(ImageCodec, JPEGDecodesOpaqueRGB)
{
    std::string error;
    auto image = platform::decodeImageData(kRedBlueJPEG, sizeof kRedBlueJPEG, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width(), 16u);
    EXPECT_EQ(image->height(), 8u);
    EXPECT_FALSE(image->hasAlpha());
    EXPECT_EQ(image->bitsPerComponent(), 8);
    const uint8_t* left = &image->pixels()[(3 * 16 + 2) * 4];
    const uint8_t* right = &image->pixels()[(3 * 16 + 13) * 4];
    EXPECT_GT(left[0], 240);
    EXPECT_LT(left[2], 15);
    EXPECT_LT(right[0], 15);
    EXPECT_GT(right[2], 240);
    EXPECT_EQ(left[3], 255);
}

TEST(ImageCodec, MalformedInputIsRefusedWithAReason)
{
    std::vector<uint8_t> png = pngOf(20, 20, true, [](uint32_t x, uint32_t y) { return RGBA{uint8_t(x), uint8_t(y), 0, 255}; });
    std::vector<uint8_t> hugePNG = png;
    // Width 100000 in the header chunk (its checksum is then wrong too: either way refused).
    hugePNG[16] = 0, hugePNG[17] = 0x01, hugePNG[18] = 0x86, hugePNG[19] = 0xA0;
    std::vector<uint8_t> hugeJPEG(kRedBlueJPEG, kRedBlueJPEG + sizeof kRedBlueJPEG);
    // The frame header's height and width (after FF C0 00 11 08).
    const uint8_t frameMarker[] = {0xFF, 0xC0};
    auto sof = std::search(hugeJPEG.begin(), hugeJPEG.end(), std::begin(frameMarker), std::end(frameMarker));
    ASSERT_NE(sof, hugeJPEG.end());
    sof[5] = 0xFF, sof[6] = 0xF0, sof[7] = 0xFF, sof[8] = 0xF0;

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}},
        {"PNG signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"truncated PNG", std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 2))},
        {"huge PNG", hugePNG},
        {"truncated JPEG", std::vector<uint8_t>(kRedBlueJPEG, kRedBlueJPEG + sizeof kRedBlueJPEG / 2)},
        {"JPEG header only", std::vector<uint8_t>(kRedBlueJPEG, kRedBlueJPEG + 4)},
        {"huge JPEG", hugeJPEG},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(platform::decodeImageData(c.bytes.data(), c.bytes.size(), &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    EXPECT_EQ(platform::decodeImageFile("/nonexistent/picture.png", &error), nullptr);
    EXPECT_EQ(error, "cannot open file");
}

TEST(ImageCodec, HeadersClaimingTooMuchAreRefusedBeforeTheirPixelsCostAnything)
{
    std::vector<uint8_t> cutPNG = blankOneBitPNG(4096, 4096);
    cutPNG.resize(1000);
    const struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t maxBytes;
        const char* reason;
    } cases[] = {
        {"JPEG header of 16384 x 16384", jpegHeaderClaiming(16384, 16384), 700, "JPEG size 16384 x 16384 is not supported"},
        {"complete 1-bit PNG of 16384 x 16384", blankOneBitPNG(16384, 16384), 40000, "PNG size 16384 x 16384 is not supported"},
        // Within the pixel limit, data cut short must not cost a cleared full-size buffer first.
        {"JPEG header of 4096 x 4096", jpegHeaderClaiming(4096, 4096), 700, "bad JPEG: Premature end of JPEG file"},
        {"1-bit PNG of 4096 x 4096 cut short", cutPNG, 1000, "PNG data too short for its size 4096 x 4096"},
    };
    for (const Case& c : cases) {
        EXPECT_LE(c.bytes.size(), c.maxBytes) << c.what;
        const testsupport::CallCost cost = testsupport::measureInChild([&] {
            std::string error;
            return !platform::decodeImageData(c.bytes.data(), c.bytes.size(), &error) &&
                   error.find(c.reason) != std::string::npos;
        });
        EXPECT_TRUE(testsupport::answeredWithin(cost, 1.0, 64 * 1024)) << c.what;
    }
}

TEST(ImageCodec, AChunkDeclaringMoreThanTheDataHoldsIsRefusedBeforeAnythingIsAllocatedForIt)
{
    testpics::ResourceFolder folder;
    // libpng reads text and palette-suggestion chunks whole, into memory it clears first.
    for (const auto& type : {"tEXt", "zTXt", "iTXt", "sPLT", "iCCP", "eXIf"}) {
        const std::vector<uint8_t> png = pngWithChunkClaiming(type, 0x7FFFFFF0);
        EXPECT_LE(png.size(), 200u) << type;
        writeFile(folder.file("chunk.png"), png);
        const std::string reason = std::string("PNG chunk ") + type + " declares 2147483632 bytes";
        const testsupport::CallCost cost = testsupport::measureInChild([&] {
            std::string inMemory, inFile;
            return !platform::decodeImageData(png.data(), png.size(), &inMemory) &&
                   !platform::decodeImageFile(folder.file("chunk.png"), &inFile) &&
                   inMemory.find(reason) != std::string::npos && inFile == inMemory;
        });
        EXPECT_TRUE(testsupport::answeredWithin(cost, 1.0, 16 * 1024)) << type;
    }
    // A chunk that fits, however large, is left to the decoder.
    std::vector<uint8_t> png = pngOf(4, 4, true, [](uint32_t, uint32_t) { return RGBA{1, 2, 3, 4}; });
    const uint8_t text[] = {0, 0, 0, 3, 't', 'E', 'X', 't', 'a', 0, 'b', 0xDC, 0x49, 0xA2, 0x3B};
    png.insert(png.begin() + 33, std::begin(text), std::end(text));
    std::string error;
    EXPECT_TRUE(platform::decodeImageData(png.data(), png.size(), &error)) << error;
}

std::vector<uint8_t> repeated(const std::vector<uint8_t>& chunk, int times)
{
    std::vector<uint8_t> all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), chunk.begin(), chunk.end());
    return all;
}

bool samePicture(const platform::Image* decoded, const platform::Image& expected)
{
    return decoded && decoded->width() == expected.width() && decoded->height() == expected.height() &&
           decoded->pixels() == expected.pixels();
}

// A PNG reaches the decoder in memory (as the banner's download does), from a picture file, or
// embedded in a particle definition as base64 text of the gzipped file.
class UnreadPNGChunksTest : public particletest::ParticleGLTest {
protected:
    void TearDown() override
    {
        ZTTextureCache::purgeSharedTextureCache();
        ParticleGLTest::TearDown();
    }

    // Writes `png` as a picture file and as the picture of a particle definition.
    void writeBoth(const std::vector<uint8_t>& png)
    {
        writeFile(folder.file("picture.png"), png);
        platform::PropertyList d = platform::PropertyList::dictionary();
        d.set("maxParticles", platform::PropertyList::integer(4));
        d.set("particleLifespan", platform::PropertyList::real(1));
        d.set("textureFileName", platform::PropertyList::string("embedded.png"));
        d.set("textureImageData", platform::PropertyList::string(readertest::base64Encode(
                                      readertest::deflateBytes(png, readertest::Wrapper::Gzip))));
        const auto bytes = platform::writePropertyList(d, platform::PropertyListFormat::XML);
        ASSERT_TRUE(bytes.has_value());
        writeFile(folder.file("effect.plist"), std::vector<uint8_t>(bytes->begin(), bytes->end()));
    }

    // Each way in turn, in a child: whether it gives `expected` (the particle system's texture
    // shows only its size) cheaply.
    void expectDecodedCheaply(const std::vector<uint8_t>& png, const platform::Image& expected, const char* what)
    {
        writeBoth(png);
        const struct Way {
            const char* name;
            std::function<bool()> decodes;
        } ways[] = {
            {"in memory", [&] { return samePicture(platform::decodeImageData(png.data(), png.size()).get(), expected); }},
            {"picture file", [&] { return samePicture(platform::decodeImageFile(folder.file("picture.png")).get(), expected); }},
            {"particle definition",
             [&] {
                 ZTParticleSystem* s = ZTParticleSystem::particleWithFile<ZTQuadParticleSystem>("effect.plist");
                 return s && s->texture() &&
                        s->texture()->contentSize() == CGSize{float(expected.width()), float(expected.height())};
             }},
        };
        for (const Way& way : ways) {
            const testsupport::CallCost cost = testsupport::measureInChild(way.decodes);
            EXPECT_TRUE(testsupport::answeredWithin(cost, 1.0, 32 * 1024)) << what << ", " << way.name;
        }
    }

    testpics::ResourceFolder folder;
    ZTAutoreleasePool pool;
};

TEST_F(UnreadPNGChunksTest, TextAndProfilesThePictureCarriesCostNothing)
{
    const std::vector<uint8_t> png =
        pngOf(16, 16, true, [](uint32_t x, uint32_t y) { return RGBA{uint8_t(x * 16), uint8_t(y * 16), 90, uint8_t(255 - x)}; });
    const auto expected = platform::decodeImageData(png.data(), png.size());
    ASSERT_TRUE(expected);
    // Each chunk inflates to nearly libpng's limit of 8 MB for one chunk: a hundred of them
    // take under 1 MB of file.
    constexpr uint32_t kInflated = 7'900'000;
    const std::vector<uint8_t> text = unreadPNGChunk(UnreadChunk::CompressedText, kInflated);
    const std::vector<uint8_t> international = unreadPNGChunk(UnreadChunk::InternationalText, kInflated);
    const std::vector<uint8_t> profile = unreadPNGChunk(UnreadChunk::ColourProfile, kInflated);
    const struct Case {
        const char* what;
        std::vector<uint8_t> before, after;  // the chunks before and after the picture data
    } cases[] = {
        {"100 zTXt", repeated(text, 100), {}},
        {"100 iTXt", repeated(international, 100), {}},
        {"100 iCCP", repeated(profile, 100), {}},
        {"50 zTXt before the data, 50 iTXt after", repeated(text, 50), repeated(international, 50)},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> file = withPNGChunks(withPNGChunks(png, c.after, true), c.before);
        EXPECT_LT(file.size(), 1024u * 1024) << c.what;
        expectDecodedCheaply(file, *expected, c.what);
    }
}

TEST(ImageCodec, TheFirstColourProfileStillDecidesWhetherTheGammaChunkCounts)
{
    // Linear samples, stated by a gamma chunk instead of the sRGB chunk the encoder writes.
    const std::vector<uint8_t> plain = withoutPNGChunks(
        pngOf(4, 4, false, [](uint32_t x, uint32_t y) { return RGBA{uint8_t(x * 60), uint8_t(y * 60), 40, 255}; }), "sRGB");
    const std::vector<uint8_t> gamma = pngChunk("gAMA", {0, 1, 0x86, 0xA0});
    const auto decoded = [](const std::vector<uint8_t>& png) {
        auto image = platform::decodeImageData(png.data(), png.size());
        return image ? image->pixels() : std::vector<uint8_t>{};
    };
    const std::vector<uint8_t> samples = decoded(plain);
    ASSERT_FALSE(samples.empty());
    ASSERT_NE(decoded(withPNGChunks(plain, gamma)), samples);
    // libpng ignores the gamma chunk after a profile it refuses; the profiles after the first
    // are left out.
    std::vector<uint8_t> chunks = unreadPNGChunk(UnreadChunk::BadColourProfile, 1000);
    const std::vector<uint8_t> more = repeated(unreadPNGChunk(UnreadChunk::ColourProfile, 1000), 3);
    chunks.insert(chunks.end(), more.begin(), more.end());
    chunks.insert(chunks.end(), gamma.begin(), gamma.end());
    EXPECT_EQ(decoded(withPNGChunks(plain, chunks)), samples);
}

TEST(ImageCodec, AJPEGWhoseDataEndsBeforeItsPictureIsRefused)
{
    const std::vector<uint8_t> big = greyJPEG(4096, 4096, JPEGCoding::Baseline);
    const std::vector<uint8_t> progressive = greyJPEG(512, 512, JPEGCoding::Progressive);
    const struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"4096 x 4096 cut to 13 KB", jpegEndedEarly(big, 13000),
         "bad JPEG: Corrupt JPEG data: premature end of data segment"},
        {"progressive, cut within a scan", jpegEndedEarly(progressive, progressive.size() / 2),
         "bad JPEG: Corrupt JPEG data: premature end of data segment"},
        {"cut without its end marker", std::vector<uint8_t>(big.begin(), big.begin() + 13000),
         "bad JPEG: Premature end of JPEG file"},
        // Its decoder takes a marker in the data as zeros to come, and says nothing.
        {"arithmetic coding, cut", jpegEndedEarly(greyJPEG(512, 512, JPEGCoding::Arithmetic), 2000),
         "arithmetic-coded JPEG is not supported"},
    };
    for (const Case& c : cases) {
        const testsupport::CallCost cost = testsupport::measureInChild([&] {
            std::string error;
            return !platform::decodeImageData(c.bytes.data(), c.bytes.size(), &error) && error == c.reason;
        });
        EXPECT_TRUE(testsupport::answeredWithin(cost, 1.0, 16 * 1024)) << c.what;
    }
}

TEST(ImageCodec, JPEGsWithHarmlessWarningsAndProgressiveJPEGsStillDecode)
{
    std::vector<uint8_t> junk = greyJPEG(64, 48, JPEGCoding::Baseline);
    // Stray bytes before the end marker ("extraneous bytes before marker"), as some writers leave.
    junk.insert(junk.end() - 2, {0x12, 0x34, 0x56});
    for (const auto& bytes : {junk, greyJPEG(64, 48, JPEGCoding::Progressive)}) {
        std::string error;
        auto image = platform::decodeImageData(bytes.data(), bytes.size(), &error);
        ASSERT_TRUE(image) << error;
        ASSERT_EQ(image->width(), 64u);
        ASSERT_EQ(image->height(), 48u);
        const uint8_t* p = &image->pixels()[(10 * 64 + 20) * 4];
        EXPECT_NEAR(p[0], (20 + 3 * 10) % 256, 6);
        EXPECT_EQ(p[0], p[2]);
        EXPECT_EQ(p[3], 255);
    }
}

TEST(ImageCodec, AJPEGOfMoreScansThanTheLimitIsRefusedAtTheScanPastIt)
{
    std::string error;
    std::vector<uint8_t> jpeg = blackJPEGInScans(16, 16, platform::kMaxJPEGScans);
    EXPECT_TRUE(platform::decodeImageData(jpeg.data(), jpeg.size(), &error)) << error;
    jpeg = blackJPEGInScans(16, 16, platform::kMaxJPEGScans + 1);
    EXPECT_FALSE(platform::decodeImageData(jpeg.data(), jpeg.size(), &error));
    EXPECT_EQ(error, "bad JPEG: more than " + std::to_string(platform::kMaxJPEGScans) + " scans");
    // The largest picture in thousands of scans, each a few dozen bytes.
    jpeg = blackJPEGInScans(4096, 4096, 4000);
    EXPECT_LT(jpeg.size(), 300u * 1024);
    const testsupport::CallCost cost =
        testsupport::measureInChild([&] { return !platform::decodeImageData(jpeg.data(), jpeg.size()); });
    // libjpeg keeps the coefficients of every block while it reads the scans: 32 MiB here, half
    // of what the decoded picture would take.
    EXPECT_TRUE(testsupport::answeredWithin(cost, 1.0, 48 * 1024));
}

TEST(ImageCodec, ThePixelLimitAdmitsItsOwnSizeAndNoMore)
{
    static_assert(platform::kMaxDecodedImagePixels == 4096u * 4096u);
    std::vector<uint8_t> fits = blankOneBitPNG(4096, 4096);
    std::string error;
    auto image = platform::decodeImageData(fits.data(), fits.size(), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->pixels()[(4096u * 4096u - 1) * 4 + 3], 255);
    std::vector<uint8_t> over = blankOneBitPNG(4096, 4097);
    EXPECT_FALSE(platform::decodeImageData(over.data(), over.size(), &error));
    EXPECT_EQ(error, "PNG size 4096 x 4097 is not supported");
    // Long and thin stays within the side limit and is still read.
    std::vector<uint8_t> strip = blankOneBitPNG(16384, 2);
    EXPECT_TRUE(platform::decodeImageData(strip.data(), strip.size(), &error)) << error;
}

TEST(ImageCodec, ACallersSizeLimitRefusesLargerPicturesFromTheirHeader)
{
    const platform::ImageSizeLimit banner{16, 8};
    std::string error;
    auto image = platform::decodeImageData(kRedBlueJPEG, sizeof kRedBlueJPEG, &error, banner);
    EXPECT_TRUE(image) << error;
    EXPECT_FALSE(platform::decodeImageData(kRedBlueJPEG, sizeof kRedBlueJPEG, &error, {15, 8}));
    EXPECT_EQ(error, "JPEG size 16 x 8 is not supported");
    std::vector<uint8_t> png = blankOneBitPNG(16, 9);
    EXPECT_FALSE(platform::decodeImageData(png.data(), png.size(), &error, banner));
    EXPECT_EQ(error, "PNG size 16 x 9 is not supported");
    png = blankOneBitPNG(16, 8);
    EXPECT_TRUE(platform::decodeImageData(png.data(), png.size(), &error, banner)) << error;
    // A small file that declares a huge picture costs no more than its header.
    png = blankOneBitPNG(4096, 4096);
    const testsupport::CallCost cost =
        testsupport::measureInChild([&] { return !platform::decodeImageData(png.data(), png.size(), nullptr, banner); });
    ASSERT_TRUE(cost.reported);
    EXPECT_TRUE(cost.answer);
    EXPECT_LT(cost.extraKilobytes, 4096);  // the whole picture would take 64 MiB
}

TEST(ImageCodec, DrawPremultipliesPutsTopRowFirstAndClearsPadding)
{
    // 3 × 5, every pixel half-transparent except a marked top-left pixel.
    auto image = makeImage(3, 5, true, [](uint32_t x, uint32_t y) {
        return x == 0 && y == 0 ? RGBA{255, 0, 0, 255} : RGBA{200, 100, 50, 128};
    });
    std::vector<uint8_t> bitmap = drawn(*image, 4, 8, BitmapLayout::PremultipliedRGBA);
    EXPECT_EQ((std::vector<uint8_t>(bitmap.begin(), bitmap.begin() + 4)), (std::vector<uint8_t>{255, 0, 0, 255}));
    const uint8_t* p = &bitmap[(1 * 4 + 1) * 4];
    EXPECT_EQ(p[0], 100);  // 200 × 128 / 255, rounded
    EXPECT_EQ(p[1], 50);
    EXPECT_EQ(p[2], 25);
    EXPECT_EQ(p[3], 128);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 4; ++x) {
            if (x < 3 && y < 5) continue;
            for (int c = 0; c < 4; ++c) ASSERT_EQ(bitmap[(y * 4 + x) * 4 + c], 0) << x << "," << y;
        }
}

TEST(ImageCodec, DrawWithoutAlphaIsOpaqueAndAlphaOnlyKeepsCoverage)
{
    auto opaque = makeImage(2, 2, false, [](uint32_t, uint32_t) { return RGBA{10, 20, 30, 0}; });
    std::vector<uint8_t> rgbx = drawn(*opaque, 2, 2, BitmapLayout::RGBX);
    EXPECT_EQ((std::vector<uint8_t>(rgbx.begin(), rgbx.begin() + 4)), (std::vector<uint8_t>{10, 20, 30, 255}));

    // A translucent picture in a bitmap without alpha lands over black.
    auto translucent = makeImage(1, 1, true, [](uint32_t, uint32_t) { return RGBA{255, 255, 255, 51}; });
    std::vector<uint8_t> over = drawn(*translucent, 1, 1, BitmapLayout::RGBX);
    EXPECT_EQ(over, (std::vector<uint8_t>{51, 51, 51, 255}));

    auto mask = platform::Image::makeMask(2, 1, {7, 200});
    ASSERT_TRUE(mask);
    EXPECT_FALSE(mask->hasColorSpace());
    std::vector<uint8_t> alpha = drawn(*mask, 4, 2, BitmapLayout::Alpha);
    EXPECT_EQ(alpha, (std::vector<uint8_t>{7, 200, 0, 0, 0, 0, 0, 0}));
}

TEST(ImageCodec, ImagesHaveUniqueIDs)
{
    auto a = makeImage(1, 1, false, [](uint32_t, uint32_t) { return RGBA{}; });
    auto b = makeImage(1, 1, false, [](uint32_t, uint32_t) { return RGBA{}; });
    EXPECT_NE(a->uniqueID(), b->uniqueID());
}

TEST(ImageCodec, ReadBackPixelsBecomeAnUprightStraightAlphaImage)
{
    // Two rows, bottom first: premultiplied half-transparent red, then opaque blue; a fully
    // transparent pixel carries no colour.
    const uint8_t readBack[] = {128, 0, 0, 128, 0, 0, 0, 0,  // bottom row
                                0, 0, 255, 255, 10, 20, 30, 40};
    auto image = platform::Image::makeFromPremultipliedBottomUp(2, 2, readBack);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->alphaInfo(), ImageAlphaInfo::PremultipliedLast);
    const std::vector<uint8_t> expected = {0, 0, 255, 255, 64, 128, 191, 40,  // top row first
                                           255, 0, 0, 128, 0, 0, 0, 0};
    EXPECT_EQ(image->pixels(), expected);
}

TEST(ImageCodec, JPEGEncodingDecodesBackOverBlack)
{
    auto pixel = [](uint32_t x, uint32_t) { return x < 8 ? RGBA{255, 255, 255, 255} : RGBA{255, 0, 0, 128}; };
    auto image = makeImage(16, 8, true, pixel);
    const std::vector<uint8_t> jpeg = platform::encodeJPEG(*image, 100);
    ASSERT_GE(jpeg.size(), 3u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    std::string error;
    auto decoded = platform::decodeImageData(jpeg.data(), jpeg.size(), &error);
    ASSERT_TRUE(decoded) << error;
    ASSERT_EQ(decoded->width(), 16u);
    ASSERT_EQ(decoded->height(), 8u);
    const uint8_t* white = &decoded->pixels()[(4 * 16 + 2) * 4];
    const uint8_t* halfRed = &decoded->pixels()[(4 * 16 + 13) * 4];
    EXPECT_GE(white[0], 245);
    EXPECT_GE(white[2], 245);
    EXPECT_NEAR(halfRed[0], 128, 8);  // red at half alpha over black
    EXPECT_LE(halfRed[2], 10);
    EXPECT_TRUE(platform::encodeJPEG(*platform::Image::makeMask(0, 0, {}), 100).empty());
}

}  // namespace
