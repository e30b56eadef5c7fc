/*
 * Builds the bytes of small WAV and AIFF files from raw sample buffers, makes square-wave samples
 * to fill them, and gives tests a temporary folder plus whole-file reads and writes. The byte
 * helpers in the anonymous namespace append integers in either byte order. Callers build a sample
 * buffer with squareWave16 or squareWave8, wrap it with wavBytes or aiffBytes, then writeFile it
 * into a ScratchDir.
 */
#include "SoundFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

namespace {

// Lowest byte first: 0x11223344 appends 44 33 22 11.
void put32le(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16le(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
// Highest byte first, as AIFF's fields need: 0x11223344 appends 11 22 33 44.
void put32be(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16be(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}
// Copies exactly four characters and no terminator, so `tag` must hold at least four.
void putTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

ScratchDir::ScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zapnik-sound-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why the pattern sits in a writable string; on
    // failure nothing is made and the constructor throws.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> entryNames(const std::string& folder)
{
    std::vector<std::string> names;
    // Only the last path component is kept; directory_iterator gives no fixed order, hence the
    // sort, and it throws if `folder` does not exist.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<uint8_t> wavBytes(int channels, int bitsPerSample, int sampleRate, const std::vector<uint8_t>& data,
                              int64_t declaredDataBytes)
{
    // An override also changes the RIFF size below: declaring 1000 over 10 real bytes writes a
    // RIFF size of 1036 with only 10 data bytes following.
    const uint32_t dataBytes = declaredDataBytes >= 0 ? static_cast<uint32_t>(declaredDataBytes)
                                                      : static_cast<uint32_t>(data.size());
    // Bytes per frame: 2 channels of 16 bits gives 4, so at 44100 Hz the byte rate written below
    // is 176400.
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bitsPerSample / 8);
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
    // 36 counts "WAVE" (4), the fmt chunk's header and body (8 + 16) and the data chunk's header
    // (8).
    put32le(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    // A 16-byte fmt body and format tag 1 mark plain PCM.
    put32le(out, 16);
    put16le(out, 1);
    put16le(out, static_cast<uint16_t>(channels));
    put32le(out, static_cast<uint32_t>(sampleRate));
    put32le(out, static_cast<uint32_t>(sampleRate) * blockAlign);
    put16le(out, blockAlign);
    put16le(out, static_cast<uint16_t>(bitsPerSample));
    putTag(out, "data");
    put32le(out, dataBytes);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<uint8_t> aiffBytes(int channels, int sampleRate, const std::vector<uint8_t>& data)
{
    // Two bytes a sample: 400 bytes of stereo data make 100 frames.
    const uint32_t frames = static_cast<uint32_t>(data.size() / (2 * channels));
    std::vector<uint8_t> out;
    putTag(out, "FORM");
    // 4 for "AIFF", 26 for the COMM chunk (8 header + 18 body), 16 for the SSND header and its
    // offset and block-size fields.
    put32be(out, 4 + 26 + 16 + static_cast<uint32_t>(data.size()));
    putTag(out, "AIFF");
    putTag(out, "COMM");
    put32be(out, 18);
    put16be(out, static_cast<uint16_t>(channels));
    put32be(out, frames);
    put16be(out, 16);
    // The rate as an 80-bit extended float.
    int exponent = 0;
    uint64_t mantissa = static_cast<uint64_t>(sampleRate);
    // Shifts the rate until its top bit is set, counting the shifts. 44100 has bit 15 as its
    // highest, so 48 shifts give an exponent field of 16383 + 63 - 48 = 16398.
    while (!(mantissa & (1ull << 63))) {
        mantissa <<= 1;
        ++exponent;
    }
    put16be(out, static_cast<uint16_t>(16383 + 63 - exponent));
    put32be(out, static_cast<uint32_t>(mantissa >> 32));
    put32be(out, static_cast<uint32_t>(mantissa));
    putTag(out, "SSND");
    put32be(out, 8 + static_cast<uint32_t>(data.size()));
    // Offset and block size, both zero.
    put32be(out, 0);
    put32be(out, 0);
    // Swaps each little-endian pair into AIFF's big-endian order; an odd last byte is not written.
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        out.push_back(data[i + 1]);
        out.push_back(data[i]);
    }
    return out;
}

std::vector<uint8_t> squareWave16(int channels, int frames, int16_t amplitude, int period)
{
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(frames) * channels * 2);
    for (int f = 0; f < frames; ++f) {
        // The first half of each period is high: with period 100, frames 0 to 49 get +amplitude
        // and 50 to 99 get -amplitude.
        const int16_t v = (f % period) < period / 2 ? amplitude : static_cast<int16_t>(-amplitude);
        for (int c = 0; c < channels; ++c) put16le(out, static_cast<uint16_t>(v));
    }
    return out;
}

std::vector<uint8_t> squareWave8(int channels, int frames, uint8_t swing, int period)
{
    std::vector<uint8_t> out;
    for (int f = 0; f < frames; ++f) {
        // Unsigned 8-bit samples centred on 128: a swing of 100 gives 228 and 28.
        const uint8_t v = (f % period) < period / 2 ? static_cast<uint8_t>(128 + swing) : static_cast<uint8_t>(128 - swing);
        for (int c = 0; c < channels; ++c) out.push_back(v);
    }
    return out;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Truncates any existing file; no error is reported if the open or write fails.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file; a file that cannot be opened yields an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testsupport
