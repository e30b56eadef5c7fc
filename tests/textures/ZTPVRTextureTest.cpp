/*
 * Tests PVR texture loading. A helper writes minimal version-2 headers in memory, and
 * unpackPVRData is checked for how it splits the payload into mipmap levels and which malformed
 * inputs it refuses. The file and URL constructors are then checked under a GL that cannot take
 * the compressed upload. Parsing tests run without a GL context; only the constructor tests use
 * the TextureTestGL fixture.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TestPictures.h"
#include "TextureTestGL.h"
#include "ZTPVRTexture.h"
#include "ZTTexture2D.h"

using namespace testpics;

namespace {

void putWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    // Writes the value little-endian, least significant byte first.
    for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(value >> (8 * i));
}

// A version-2 header followed by `payload` bytes (pattern-filled), claiming `dataLength`.
std::vector<uint8_t> pvrFile(uint32_t width, uint32_t height, uint32_t pixelType, uint32_t dataLength, size_t payload,
                             uint32_t alphaMask = 0)
{
    // The header is 52 bytes: length at 0, height at 4, width at 8, flags with the pixel type at
    // 16, data length at 20, alpha mask at 40 and the tag at 44; the payload follows at 52.
    std::vector<uint8_t> bytes(52 + payload);
    putWord(bytes, 0, 52);
    putWord(bytes, 4, height);
    putWord(bytes, 8, width);
    putWord(bytes, 16, 0x8000 | pixelType);
    putWord(bytes, 20, dataLength);
    putWord(bytes, 40, alphaMask);
    std::memcpy(&bytes[44], "PVR!", 4);
    // Payload byte i is i * 7 truncated to 8 bits, so a level's first byte shows which payload
    // offset it was copied from.
    for (size_t i = 0; i < payload; ++i) bytes[52 + i] = uint8_t(i * 7);
    return bytes;
}

std::vector<size_t> levelSizes(const ZTPVRTexture& pvr)
{
    std::vector<size_t> sizes;
    for (const auto& level : pvr.imageData()) sizes.push_back(level.size());
    return sizes;
}

TEST(PVRTexture, SplitsThePayloadIntoMipmapLevels)
{
    Ref<ZTPVRTexture> pvr(new ZTPVRTexture(), kZTAdopt);
    // 256 × 256 of type 0x19: each level is a quarter of the one before, from 32768 down to 32
    // bytes, and from 8 × 8 on every level stays 32 bytes, giving 32768 + 8192 + 2048 + 512 + 128
    // + 32 × 4 = 43776.
    std::vector<uint8_t> file = pvrFile(256, 256, 0x19, 43776, 43776, 0xFF);
    ASSERT_TRUE(pvr->unpackPVRData(file.data(), file.size()));
    EXPECT_EQ(levelSizes(*pvr), (std::vector<size_t>{32768, 8192, 2048, 512, 128, 32, 32, 32, 32}));
    EXPECT_EQ(pvr->width(), 256u);
    EXPECT_EQ(pvr->height(), 256u);
    EXPECT_EQ(pvr->internalFormat(), GLenum(0x8C02));
    EXPECT_TRUE(pvr->hasAlpha());
    // Level bytes are copied from their place in the payload.
    EXPECT_EQ(pvr->imageData()[1][0], uint8_t(32768 * 7));

    // A shorter declared length stops after the level that crosses it.
    file = pvrFile(256, 256, 0x19, 43704, 43712);
    // Cumulative level ends are 32768, 40960, 43008, 43520, 43648, 43680 and 43712; the seventh is
    // the first to pass 43704, so it is the last one kept, and the 43712-byte payload holds it
    // whole.
    ASSERT_TRUE(pvr->unpackPVRData(file.data(), file.size()));
    EXPECT_EQ(pvr->imageData().size(), 7u);
    // No alpha mask this time, so the alpha flag from the first unpack on the same object must not
    // stick.
    EXPECT_FALSE(pvr->hasAlpha());

    // Type 0x18 at 128 × 128 fits its 4096 bytes in a single level.
    file = pvrFile(128, 128, 0x18, 4096, 4096);
    ASSERT_TRUE(pvr->unpackPVRData(file.data(), file.size()));
    EXPECT_EQ(levelSizes(*pvr), (std::vector<size_t>{4096}));
    EXPECT_EQ(pvr->internalFormat(), GLenum(0x8C03));
}

TEST(PVRTexture, RefusesMalformedFiles)
{
    // 8 × 8 of type 0x19 needs exactly 32 bytes, so this file is valid and serves as the base for
    // the tag variant.
    std::vector<uint8_t> good = pvrFile(8, 8, 0x19, 32, 32);
    std::vector<uint8_t> wrongType = pvrFile(8, 8, 0x0D, 32, 32);
    std::vector<uint8_t> wrongTag = good;
    // Byte 47 is the last character of the tag.
    wrongTag[47] = '?';
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* log;
    } cases[] = {
        {"empty", {}, "too short for its header"},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 51), "too short for its header"},
        {"wrong tag", wrongTag, "wrong tag"},
        {"pixel type 0x0D", wrongType, "unsupported PVR pixel type 0x0D"},
        {"claims more data than it holds", pvrFile(8, 8, 0x19, 64, 32), "claims 64 bytes of data but holds 32"},
        {"level runs past the file", pvrFile(256, 256, 0x19, 43704, 43704), "runs past the end of the file"},
        // Sizes near 2^32 must not wrap into a small level.
        {"huge sides", pvrFile(0xFFFFFFFF, 0xFFFFFFFF, 0x19, 64, 64), "runs past the end of the file"},
    };
    // Each case uses a fresh texture, must fail with its own log text and must leave no partial
    // levels. In the "level runs past" case all 43704 declared bytes are present, but the seventh
    // level ends at 43712.
    for (const Case& c : cases) {
        Ref<ZTPVRTexture> pvr(new ZTPVRTexture(), kZTAdopt);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(pvr->unpackPVRData(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.log), std::string::npos) << c.what;
        EXPECT_TRUE(pvr->imageData().empty()) << c.what;
    }
}

class PVRTextureGLTest : public TextureTestGL {};

TEST_F(PVRTextureGLTest, EmptyPayloadIsNoTexture)
{
    ResourceFolder folder;
    // A valid header that declares zero bytes of data is refused by the file constructor rather
    // than making an empty texture.
    writeFile(folder.file("empty.pvr"), pvrFile(8, 8, 0x19, 0, 0));
    testing::internal::CaptureStderr();
    EXPECT_EQ(ZTPVRTexture::pvrTextureWithContentsOfFile(folder.file("empty.pvr")), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("holds no texture data"), std::string::npos);
}

TEST_F(PVRTextureGLTest, UploadErrorsAreReportedAndLeaveNoTexture)
{
    // llvmpipe has no PVRTC: the upload fails with the GL's error.
    ResourceFolder folder;
    // The file parses, so the null result comes from the upload, and the log names the failing
    // level and the GL error.
    writeFile(folder.file("a.pvr"), pvrFile(8, 8, 0x19, 32, 32));
    testing::internal::CaptureStderr();
    EXPECT_EQ(ZTPVRTexture::pvrTextureWithContentsOfFile(folder.file("a.pvr")), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error uploading compressed texture level: 0. glError: 0x05"),
              std::string::npos);
}

TEST_F(PVRTextureGLTest, MissingFilesAndOtherAddressesAreRefusedWithALogLine)
{
    ResourceFolder folder;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ZTPVRTexture::pvrTextureWithContentsOfFile(folder.file("missing.pvr")), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read PVR file " + folder.file("missing.pvr")),
              std::string::npos);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ZTPVRTexture::pvrTextureWithContentsOfURL("http://example.invalid/a.pvr"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("file:// addresses only, not http://example.invalid/a.pvr"),
              std::string::npos);
}

}  // namespace
