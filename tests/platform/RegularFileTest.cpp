// Files read by path are regular files, opened without blocking: the shared opening and the
// sound readers that hand its descriptor to libsndfile and mpg123.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/AudioFile.h"
#include "platform/MP3Decoder.h"
#include "platform/RegularFile.h"
#include "support/NotRegularFiles.h"
#include "support/SoundFiles.h"

namespace {

using platform::AudioFile;
using platform::ExtAudioFile;
using platform::MP3Decoder;
using platform::RegularFile;

// The MP3 is opened below by both ExtAudioFile and MP3Decoder; the WAV is opened by AudioFile.
const std::string kMusic = ZT_SOUND_DATA_DIR "/tone.mp3";
const std::string kEffect = ZT_RESOURCE_DIR "/button.wav";

// Each way a sound file is opened by path; true when it opened.
const struct {
    const char* reader;
    std::function<bool(const std::string&, std::string*)> open;
} kSoundReaders[] = {
    {"AudioFile", [](const std::string& path, std::string* error) { return AudioFile::open(path, error) != nullptr; }},
    {"ExtAudioFile",
     [](const std::string& path, std::string* error) { return ExtAudioFile::open(path, error) != nullptr; }},
    {"MP3Decoder",
     [](const std::string& path, std::string* error) { return MP3Decoder::openFile(path, error) != nullptr; }},
};

// Counts this process's open descriptors by listing /proc/self/fd. The iterator's own descriptor
// is counted in every call, so two counts match when nothing else opened or closed one.
size_t openDescriptors()
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

TEST(RegularFile, OpensARegularFileAsAnOrdinaryDescriptorAndRefusesAnythingElse)
{
    testsupport::ScratchDir scratch;
    testsupport::writeFile(scratch.file("bytes"), {1, 2, 3});
    RegularFile file = RegularFile::open(scratch.file("bytes"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file.size(), 3u);
    // The returned descriptor must not keep O_NONBLOCK, so whoever reads it sees ordinary reads.
    EXPECT_EQ(::fcntl(file.descriptor(), F_GETFL) & O_NONBLOCK, 0);
    // release hands the descriptor over and leaves the object empty, so this close is the only
    // one; a result of 0 shows the descriptor was still valid.
    const int fd = file.release();
    EXPECT_FALSE(file);
    EXPECT_EQ(::close(fd), 0);

    std::string error;
    // errno is cleared first, so ENOENT afterwards can only come from the failed open of the
    // missing path.
    errno = 0;
    EXPECT_FALSE(RegularFile::open(scratch.file("absent"), &error));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(error.empty());
    // An empty path is refused as well; its error text is not checked.
    EXPECT_FALSE(RegularFile::open("", &error));

    testsupport::NotRegularFiles things(scratch.path(), "");
    ASSERT_TRUE(things.made());
    for (const auto& thing : things.things()) {
        error.clear();
        EXPECT_FALSE(RegularFile::open(thing.path, &error)) << thing.kind;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << thing.kind << ": " << error;
    }
    // No open above may have been left as a waiting reader on the FIFO.
    EXPECT_FALSE(things.caughtAWaitingReader());
}

TEST(RegularFile, SoundReadersRefuseAFifoAFolderOrADeviceAtOnce)
{
    testsupport::ScratchDir scratch;
    testsupport::NotRegularFiles things(scratch.path(), ".wav");
    ASSERT_TRUE(things.made());
    for (const auto& reader : kSoundReaders) {
        for (const auto& thing : things.things()) {
            SCOPED_TRACE(std::string(reader.reader) + " on a " + thing.kind);
            std::string error;
            const auto started = std::chrono::steady_clock::now();
            EXPECT_FALSE(reader.open(thing.path, &error));
            // Each refusal must return within a second; an open that waited on the FIFO for a
            // writer would take longer.
            EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 1.0);
            EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        }
    }
    EXPECT_FALSE(things.caughtAWaitingReader());
}

TEST(RegularFile, RealSoundFilesStillOpenAndDecode)
{
    std::string error;
    auto effect = AudioFile::open(kEffect, &error);
    ASSERT_TRUE(effect) << error;
    // The buffer holds exactly the audio data's byte count, so one readBytes must return that many
    // bytes.
    std::vector<uint8_t> bytes(effect->audioDataByteCount());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(effect->readBytes(bytes.size(), bytes.data(), &error), int64_t(bytes.size())) << error;

    auto converted = ExtAudioFile::open(kMusic, &error);
    ASSERT_TRUE(converted) << error;
    platform::AudioStreamBasicDescription client;
    client.mSampleRate = converted->fileDataFormat().mSampleRate;
    client.mChannelsPerFrame = converted->fileDataFormat().mChannelsPerFrame;
    client.mFormatID = platform::kAudioFormatLinearPCM;
    client.mFormatFlags = platform::kAudioFormatFlagIsSignedInteger | platform::kAudioFormatFlagIsPacked;
    client.mBitsPerChannel = 16;
    // Samples are 16 bits, or 2 bytes, so a frame and its one-frame packet take 2 bytes per
    // channel; stereo gives 4.
    client.mBytesPerFrame = client.mBytesPerPacket = 2 * client.mChannelsPerFrame;
    client.mFramesPerPacket = 1;
    ASSERT_TRUE(converted->setClientDataFormat(client, &error)) << error;
    std::vector<short> samples(4096 * client.mChannelsPerFrame);
    // 4096 frames are asked for; more than 1000 returned shows the MP3 decodes through the
    // converter and does not just open.
    EXPECT_GT(converted->readFrames(4096, samples.data(), &error), 1000) << error;

    auto music = MP3Decoder::openFile(kMusic, &error);
    ASSERT_TRUE(music) << error;
    bool ended = false;
    // The same buffer is now counted in samples; a full read with ended still false shows the tone
    // outlasts the buffer.
    EXPECT_EQ(music->read(samples.data(), samples.size(), &ended), samples.size());
    EXPECT_FALSE(ended);
}

// Whoever holds the descriptor closes it once: the library (libsndfile), the decoder (mpg123),
// on the paths that open and on those that fail after opening.
TEST(RegularFile, SoundReadersLeaveNoDescriptorOpen)
{
    testsupport::ScratchDir scratch;
    // A file the readers can open but not parse, so the paths that fail after opening are counted
    // too.
    testsupport::writeFile(scratch.file("garbage.wav"), std::vector<uint8_t>(777, 0x5A));
    // Counted once before all the readers run and once after; any descriptor a reader leaves open
    // raises the total.
    const size_t before = openDescriptors();
    for (const auto& reader : kSoundReaders) {
        // Every reader gets every file, whether or not the format suits it; results are ignored
        // because only descriptors are counted.
        for (const std::string& path : {kEffect, kMusic, scratch.file("garbage.wav")}) {
            std::string error;
            (void)reader.open(path, &error);
        }
    }
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
