/*
 * Tests the loader that turns a sound file into a malloc'd PCM buffer with its OpenAL format, byte
 * size and sample rate, and the resolver that maps resource names to paths. Each test writes WAV
 * or AIFF bytes from the test support helpers into the scratch folder, decodes them through
 * decode, and compares the outputs with the bytes written. The cases show that .wav, upper-case
 * .WAV and extensionless names pass stored 8- and 16-bit mono or stereo samples through unchanged.
 * Names such as .caf, .aif and .mp3 go through a converting reader that yields 16-bit data.
 * Truncated, malformed or escaping inputs give nothing or only whole frames.
 */
#include <cstdlib>
#include <cstring>
#include <memory>

#include "SoundTestSupport.h"
#include "ZAOpenALSupport.h"
#include "ZAUtilities.h"

namespace {

using testsupport::squareWave16;
using testsupport::squareWave8;
using testsupport::wavBytes;
using testsupport::writeFile;

// Holds the loader's outputs. The buffer is released with std::free, and each number starts at -1
// so a test can tell whether a failed load wrote to it.
struct Decoded {
    std::unique_ptr<void, decltype(&std::free)> data{nullptr, &std::free};
    ALsizei size = -1;
    ALenum format = -1;
    ALsizei rate = -1;
};

Decoded decode(const std::string& path)
{
    Decoded d;
    // The outputs are passed by address and the returned pointer is owned from here on, so a null
    // result leaves data empty and the fields at -1.
    d.data.reset(ZAGetOpenALAudioData(path, &d.size, &d.format, &d.rate));
    return d;
}

class ZAOpenALSupportTest : public SoundTest {};

TEST_F(ZAOpenALSupportTest, PlainReaderHandsOnTheStoredSamples)
{
    struct Case {
        const char* name;
        int channels;
        int bits;
        ALenum format;
    };
    // The cases include an upper-case extension and no extension at all, and both must still come
    // back byte for byte as written.
    for (Case c : {Case{"m8.wav", 1, 8, AL_FORMAT_MONO8}, Case{"s8.wav", 2, 8, AL_FORMAT_STEREO8},
                   Case{"m16.wav", 1, 16, AL_FORMAT_MONO16}, Case{"s16.WAV", 2, 16, AL_FORMAT_STEREO16},
                   Case{"noext", 2, 16, AL_FORMAT_STEREO16}}) {
        const auto samples = c.bits == 8 ? squareWave8(c.channels, 500, 60) : squareWave16(c.channels, 500, 12345);
        writeFile(scratch.file(c.name), wavBytes(c.channels, c.bits, 11025, samples));
        Decoded d = decode(scratch.file(c.name));
        ASSERT_TRUE(d.data) << c.name;
        EXPECT_EQ(d.format, c.format) << c.name;
        EXPECT_EQ(d.rate, 11025);
        // The size is in bytes, so it must equal the byte count of the written sample vector, not
        // a frame count.
        ASSERT_EQ(static_cast<size_t>(d.size), samples.size()) << c.name;
        EXPECT_EQ(std::memcmp(d.data.get(), samples.data(), samples.size()), 0) << c.name;
    }
}

TEST_F(ZAOpenALSupportTest, PlainReaderRefusesWhatItCannotPassOn)
{
    // 24-bit, three channels, and big-endian AIFF data behind a ".wav" name.
    std::vector<uint8_t> pcm24(300 * 3, 7);
    // pcm24 is 900 bytes, which is 300 mono frames of 3 bytes each.
    writeFile(scratch.file("deep.wav"), wavBytes(1, 24, 22050, pcm24));
    writeFile(scratch.file("three.wav"), wavBytes(3, 16, 22050, squareWave16(3, 100, 100)));
    writeFile(scratch.file("aiff.wav"), testsupport::aiffBytes(1, 22050, squareWave16(1, 100, 100)));
    for (const char* name : {"deep.wav", "three.wav", "aiff.wav"}) {
        Decoded d = decode(scratch.file(name));
        EXPECT_FALSE(d.data) << name;
        EXPECT_EQ(d.size, -1) << name;  // outputs untouched on failure
    }
    // The same 24-bit data named for the converting reader decodes to 16 bits.
    writeFile(scratch.file("deep.caf"), wavBytes(1, 24, 22050, pcm24));
    Decoded converted = decode(scratch.file("deep.caf"));
    ASSERT_TRUE(converted.data);
    EXPECT_EQ(converted.format, AL_FORMAT_MONO16);
    // The same 300 frames at 2 bytes each after conversion to 16 bits give 600 bytes.
    EXPECT_EQ(converted.size, 600);
}

TEST_F(ZAOpenALSupportTest, ConvertingReaderDecodesMp3AndOtherExtensionsToSixteenBits)
{
    const std::string mp3 = std::string(ZA_TEST_DATA_DIR) + "/tone.mp3";
    Decoded d = decode(mp3);
    ASSERT_TRUE(d.data);
    EXPECT_EQ(d.format, AL_FORMAT_MONO16);
    EXPECT_EQ(d.rate, 22050);
    EXPECT_EQ(d.size % 2, 0);
    // 2 * 22050 bytes is one second of mono 16-bit audio at 22050 Hz, so the decoded tone must be
    // longer than that.
    EXPECT_GT(d.size, 2 * 22050);  // about 1.5 s of samples

    const auto stereo = squareWave16(2, 400, 2000);
    // WAV bytes under an .aif name still decode, so the converting reader goes by the content, not
    // by the extension.
    writeFile(scratch.file("stereo.aif"), wavBytes(2, 16, 44100, stereo));
    Decoded s = decode(scratch.file("stereo.aif"));
    ASSERT_TRUE(s.data);
    EXPECT_EQ(s.format, AL_FORMAT_STEREO16);
    EXPECT_EQ(static_cast<size_t>(s.size), stereo.size());
    EXPECT_EQ(std::memcmp(s.data.get(), stereo.data(), stereo.size()), 0);
}

TEST_F(ZAOpenALSupportTest, TruncatedAndMalformedFilesGiveWholeFramesOrNothing)
{
    const auto samples = squareWave16(2, 1000, 3000);
    const auto whole = wavBytes(2, 16, 22050, samples);
    // Cut inside the header: nothing.
    writeFile(scratch.file("header.wav"), std::vector<uint8_t>(whole.begin(), whole.begin() + 30));
    // Cut inside the data, mid-frame: the whole frames that are there.
    writeFile(scratch.file("data.wav"), std::vector<uint8_t>(whole.begin(), whole.begin() + 44 + 1001));
    // Both cuts keep the 44-byte header and 1001 data bytes, one byte past 250 four-byte frames.
    // The .caf copy checks that the converting reader drops the partial frame too.
    writeFile(scratch.file("data.caf"), std::vector<uint8_t>(whole.begin(), whole.begin() + 44 + 1001));
    // A data size far beyond the file, and plain garbage under both readers.
    writeFile(scratch.file("claims.wav"), wavBytes(2, 16, 22050, samples, 0x7FFFFFF0));
    std::vector<uint8_t> garbage(777);
    // The garbage follows a fixed formula so every run sees the same bytes. empty.wav has zero
    // bytes.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 37 + 11);
    writeFile(scratch.file("garbage.wav"), garbage);
    writeFile(scratch.file("garbage.mp3"), garbage);
    writeFile(scratch.file("empty.wav"), {});

    for (const char* name : {"header.wav", "garbage.wav", "garbage.mp3", "empty.wav"})
        EXPECT_FALSE(decode(scratch.file(name)).data) << name;
    for (const char* name : {"data.wav", "data.caf"}) {
        Decoded d = decode(scratch.file(name));
        ASSERT_TRUE(d.data) << name;
        EXPECT_EQ(d.size, 1000) << name;  // 250 stereo frames of 4 bytes
    }
    Decoded claims = decode(scratch.file("claims.wav"));
    // Either refusing or returning the bytes really present is accepted here. Only a buffer of any
    // other size fails the check.
    if (claims.data) {
        EXPECT_EQ(static_cast<size_t>(claims.size), samples.size());
    }
}

TEST_F(ZAOpenALSupportTest, ResourceNamesResolveOnlyInsideTheResourceFolder)
{
    std::filesystem::create_directories(scratch.file("Sounds"));
    writeFile(scratch.file("Sounds/zap.wav"), {1});
    // long.wav is expected directly in the scratch folder, which these checks treat as the
    // resource folder.
    EXPECT_EQ(ZAUtilities::fullPathFromRelativePath("long.wav"), scratch.file("long.wav"));
    EXPECT_EQ(ZAUtilities::fullPathFromRelativePath("Sounds/zap.wav"), scratch.file("Sounds/zap.wav"));
    // Names the folder does not hold are never looked for elsewhere.
    EXPECT_EQ(ZAUtilities::fullPathFromRelativePath("zap.wav"), "");
    EXPECT_EQ(ZAUtilities::fullPathFromRelativePath("missing.wav"), "");
    EXPECT_EQ(ZAUtilities::fullPathFromRelativePath(""), "");
    // Absolute paths inside the folder stand; nothing may leave it.
    EXPECT_EQ(ZAUtilities::fullPathFromRelativePath(scratch.file("long.wav")), scratch.file("long.wav"));
    EXPECT_EQ(ZAUtilities::fullPathFromRelativePath("/etc/passwd"), "");
    // The name climbs out and back in to a file that exists, yet it is still refused.
    EXPECT_EQ(ZAUtilities::fullPathFromRelativePath("Sounds/../long.wav"), "");
    EXPECT_EQ(ZAUtilities::fullPathFromRelativePath("../etc/passwd"), "");
}

}  // namespace
