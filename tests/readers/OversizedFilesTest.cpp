// Readers that take a whole file into memory refuse one larger than their kind may be from its
// size, before reading or allocating anything for it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "ZAOpenALSupport.h"
#include "ZTAutoreleasePool.h"
#include "ZTBitmapFontConfiguration.h"
#include "ZTPVRTexture.h"
#include "ZTTextureCache.h"
#include "platform/ImageCodec.h"
#include "support/CallCost.h"
#include "support/SoundFiles.h"
#include "textures/TestPictures.h"

namespace {

// 1 << 30 is 1073741824, the byte count the expected refusals quote, so every file in the first
// test has exactly this size.
constexpr off_t kGigabyte = off_t(1) << 30;

// A sparse file of `size` bytes: `start`, then a hole that takes no disk and reads as zeros.
bool writeSparseFile(const std::string& path, const std::string& start, off_t size = kGigabyte)
{
    // O_TRUNC drops anything already at the path, so the file ends up holding only `start`
    // followed by the hole.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    // The write must store every byte of `start`. ftruncate then extends the file to `size`
    // without writing the rest, so the gigabyte costs no disk. A `start` longer than `size` would
    // be cut down to it.
    const bool written = write(fd, start.data(), start.size()) == ssize_t(start.size()) && ftruncate(fd, size) == 0;
    // close runs even when writing failed, so the descriptor is released on every path; success
    // needs both steps to succeed.
    return close(fd) == 0 && written;
}

// True when the effect reader returns no data. Any buffer it does return is freed first, and
// std::free on null does nothing.
bool noEffect(const std::string& path)
{
    ALsizei size = 0, rate = 0;
    ALenum format = 0;
    void* data = ZAGetOpenALAudioData(path, &size, &format, &rate);
    std::free(data);
    return data == nullptr;
}

// Each case writes a gigabyte file starting with the bytes a reader looks for. It reads the file
// in a measured child, then checks three things: the refusal, the log line, and that the cost
// stays within 1.0 and 16 * 1024.
TEST(OversizedFiles, AreRefusedFromTheirSizeWithALogLine)
{
    testpics::ResourceFolder folder;
    // The picture decoder's refusal is checked through its error text, which quotes kGigabyte. So
    // the picture cases leave logLine empty, and find("") always matches.
    const auto noPicture = [](const std::string& path) {
        std::string error;
        return !platform::decodeImageFile(path, &error) &&
               error == "file of 1073741824 bytes is larger than a picture may be";
    };
    // A sound file's header: 16-bit mono samples filling the rest of the gigabyte.
    const std::vector<uint8_t> wav = testsupport::wavBytes(1, 16, 22050, {}, kGigabyte - 44);
    // Only these bytes are written. The stated 1073741824 - 44 = 1073741780 sample bytes match the
    // rest of the sparse file, so the file is not short and any refusal must come from its size.
    const std::string wavStart(wav.begin(), wav.end());
    // logLine is a text the captured stderr must contain; when it is empty, only the refusal
    // counts.
    const struct Case {
        const char* name;
        std::string start;
        // Reads the file (by its full path or its name in the folder); whether it was refused.
        std::function<bool(const std::string& path, const char* name)> refused;
        std::string logLine;
    } cases[] = {
        {"huge.png", "\x89PNG\r\n\x1A\n", [&](const std::string& path, const char*) { return noPicture(path); }, ""},
        {"huge.jpg", "\xFF\xD8\xFF", [&](const std::string& path, const char*) { return noPicture(path); }, ""},
        {"huge.pvr", "", [](const std::string& path, const char*) { return !ZTPVRTexture::pvrTextureWithContentsOfFile(path); },
         "is larger than 67108864 bytes"},
        {"huge.pvrtc", "",
         [](const std::string&, const char* name) {
             // The cache takes a name and finds the file in the resource folder, so this case
             // ignores the full path.
             return !ZTTextureCache::sharedTextureCache()->addPVRTCImage(name, 4, true, 1024);
         },
         "PVRTC file huge.pvrtc is larger than 67108864 bytes"},
        {"huge.fnt", "info face=\"Big\" size=32\n",
         [](const std::string&, const char* name) {
             // The configuration made inside the lambda goes with this pool when the lambda
             // returns.
             ZTAutoreleasePool pool;
             ZTBitmapFontConfiguration* font = ZTBitmapFontConfiguration::configurationWithFNTFile(name);
             // Either no configuration or one with no common height counts as refused.
             return !font || font->commonHeight() == 0;
         },
         "BitmapFontAtlas: cannot read huge.fnt: larger than a font description may be"},
        {"huge.wav", wavStart, [](const std::string& path, const char*) { return noEffect(path); },
         "is larger than an effect may be (1073741824 bytes)"},
        {"huge.caf", wavStart, [](const std::string& path, const char*) { return noEffect(path); },
         "is larger than an effect may be (1073741824 bytes)"},
    };
    for (const Case& c : cases) {
        // The file goes into the resource folder so that readers given only a name find it.
        const std::string path = folder.file(c.name);
        ASSERT_TRUE(writeSparseFile(path, c.start)) << c.name;
        // stderr is captured around the read so the expected log line can be searched; the
        // lambda's bool is the answer the child reports.
        const testsupport::CallCost cost = testsupport::measureInChild([&] {
            ::testing::internal::CaptureStderr();
            const bool refused = c.refused(path, c.name);
            const std::string log = ::testing::internal::GetCapturedStderr();
            return refused && log.find(c.logLine) != std::string::npos;
        });
        // The file is removed before the cost is judged, so a failed expectation still leaves no
        // gigabyte file behind.
        std::remove(path.c_str());
        EXPECT_TRUE(testsupport::answeredWithin(cost, 1.0, 16 * 1024)) << c.name;
    }
}

// The file is under the size cap, but its samples would need more than the effect cap once
// converted. It must be refused from its header, before any sample is read.
TEST(OversizedFiles, AnEffectWhoseSamplesWouldTakeMoreThanItsCapIsRefusedUnread)
{
    testpics::ResourceFolder folder;
    // 40 MiB of 8-bit samples: within the file cap, but 80 MiB once converted to 16 bits.
    const off_t samples = off_t(40) << 20;
    const std::vector<uint8_t> wav = testsupport::wavBytes(1, 8, 22050, {}, samples);
    const std::string path = folder.file("long.caf");
    // The header is followed by exactly `samples` bytes of hole, so the file's size agrees with
    // what its header states.
    ASSERT_TRUE(writeSparseFile(path, std::string(wav.begin(), wav.end()), off_t(wav.size()) + samples));
    const testsupport::CallCost cost = testsupport::measureInChild([&] {
        ::testing::internal::CaptureStderr();
        const bool refused = noEffect(path);
        const std::string log = ::testing::internal::GetCapturedStderr();
        return refused && log.find("reports an unusable length (41943040 frames)") != std::string::npos;
    });
    EXPECT_TRUE(testsupport::answeredWithin(cost, 1.0, 16 * 1024));
}

}  // namespace
