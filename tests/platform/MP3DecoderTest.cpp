// The music player's MP3 source, read from a file and from memory alike.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/MP3Decoder.h"

namespace {

using platform::MP3Decoder;

// One test tone serves both tests; the directory comes from the ZT_SOUND_DATA_DIR macro, joined to
// the file name as adjacent string literals.
const std::string kTone = ZT_SOUND_DATA_DIR "/tone.mp3";

std::vector<uint8_t> fileBytes(const std::string& path)
{
    // A file that cannot be opened yields an empty vector, since the stream iterators then meet
    // the end at once.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every sample from the current position to the end.
std::vector<short> rest(MP3Decoder& decoder)
{
    std::vector<short> all;
    std::vector<short> piece(1000);
    // Reads 1000 samples at a time until the decoder sets ended; the zero check below also stops
    // the loop if a read returns nothing without ever setting ended.
    for (bool ended = false; !ended;) {
        const size_t got = decoder.read(piece.data(), piece.size(), &ended);
        // Only the first got samples of the piece are fresh; the rest may still hold samples from
        // the previous read.
        all.insert(all.end(), piece.begin(), piece.begin() + long(got));
        if (got == 0) break;
    }
    return all;
}

TEST(MP3Decoder, MemoryAndFileGiveTheSameStream)
{
    std::string error;
    auto fromFile = MP3Decoder::openFile(kTone, &error);
    ASSERT_TRUE(fromFile) << error;
    const std::vector<uint8_t> bytes = fileBytes(kTone);
    auto fromMemory = MP3Decoder::openMemory(bytes.data(), bytes.size(), &error);
    ASSERT_TRUE(fromMemory) << error;
    EXPECT_EQ(fromMemory->rate(), fromFile->rate());
    EXPECT_EQ(fromMemory->channels(), fromFile->channels());
    EXPECT_GT(fromFile->totalFrames(), 0);
    EXPECT_EQ(fromMemory->totalFrames(), fromFile->totalFrames());

    const std::vector<short> samples = rest(*fromFile);
    // Samples are interleaved, so a full read holds frames times channels of them: 1000 stereo
    // frames give 2000 samples.
    EXPECT_EQ(samples.size(), size_t(fromFile->totalFrames()) * size_t(fromFile->channels()));
    EXPECT_EQ(rest(*fromMemory), samples);

    // Seeking back into memory lands where it does in the file.
    const off_t middle = fromFile->totalFrames() / 2;
    // Both seeks must report the same result, and the tails read after them must then match sample
    // for sample.
    EXPECT_EQ(fromMemory->seek(middle), fromFile->seek(middle));
    const std::vector<short> tail = rest(*fromMemory);
    EXPECT_EQ(tail, rest(*fromFile));
    EXPECT_FALSE(tail.empty());
}

TEST(MP3Decoder, DataWithoutAudioFramesIsRefusedWithAReason)
{
    const std::vector<uint8_t> tone = fileBytes(kTone);
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {'n', 'o', 't', ' ', 'a', 'n', ' ', 'M', 'P', '3'},
        std::vector<uint8_t>(tone.begin(), tone.begin() + 4),
    };
    for (const auto& bytes : cases) {
        std::string error;
        // Streaming the size names the failing case: 0 for the empty input, 10 for the text, 4 for
        // the cut header.
        EXPECT_FALSE(MP3Decoder::openMemory(bytes.data(), bytes.size(), &error)) << bytes.size();
        EXPECT_FALSE(error.empty()) << bytes.size();
    }
    std::string error;
    EXPECT_FALSE(MP3Decoder::openFile("/nonexistent/music.mp3", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
