// Small sound files made by tests at run time, and a scratch folder to put them in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temporary directory, removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The bytes of a PCM WAV file: samples as given (already in the file's byte order).
// `declaredDataBytes` overrides the data chunk's size field when not negative.
std::vector<uint8_t> wavBytes(int channels, int bitsPerSample, int sampleRate, const std::vector<uint8_t>& data,
                              int64_t declaredDataBytes = -1);
// A big-endian AIFF file of 16-bit samples (given little-endian, swapped on writing).
std::vector<uint8_t> aiffBytes(int channels, int sampleRate, const std::vector<uint8_t>& data);

// 16-bit little-endian samples of a square wave of the given amplitude, interleaved.
std::vector<uint8_t> squareWave16(int channels, int frames, int16_t amplitude, int period = 100);
// 8-bit unsigned samples of a square wave around 128.
std::vector<uint8_t> squareWave8(int channels, int frames, uint8_t swing, int period = 100);

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
// The names in `folder`, sorted: what the code under test left in it.
std::vector<std::string> entryNames(const std::string& folder);
std::vector<uint8_t> readFile(const std::string& path);

}  // namespace testsupport
