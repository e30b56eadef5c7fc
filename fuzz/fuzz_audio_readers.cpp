// Feeds arbitrary bytes to both sound file readers: each must answer with whole-frame PCM or
// nothing, and never read or write out of bounds.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ZAOpenALSupport.h"

namespace {

const std::string& scratchFile()
{
    static const std::string path = "/tmp/zapnik-fuzz-" + std::to_string(getpid()) + ".snd";
    return path;
}

void check(void* data, ALsizei size, ALenum format)
{
    if (!data) return;
    const int frameBytes = format == AL_FORMAT_MONO8 ? 1 : format == AL_FORMAT_STEREO16 ? 4 : 2;
    if (size <= 0 || size % frameBytes != 0) std::abort();
    // Touch every byte so that a short block is caught.
    unsigned sum = 0;
    for (ALsizei i = 0; i < size; ++i) sum += static_cast<unsigned char*>(data)[i];
    asm volatile("" : : "r"(sum));
    std::free(data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t length)
{
    FILE* out = std::fopen(scratchFile().c_str(), "wb");
    if (!out) return 0;
    std::fwrite(bytes, 1, length, out);
    std::fclose(out);
    ALsizei size = 0;
    ALenum format = 0;
    ALsizei rate = 0;
    check(ZAloadWaveAudioData(scratchFile(), &size, &format, &rate), size, format);
    check(ZAloadCafAudioData(scratchFile(), &size, &format, &rate), size, format);
    std::remove(scratchFile().c_str());
    return 0;
}
