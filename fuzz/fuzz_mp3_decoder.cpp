// Any bytes through the music player's MP3 decoder, read from memory as the player reads a
// file: to the end, then again after seeking into the middle and back to the start.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/MP3Decoder.h"

namespace {

// Reads a bounded number of pieces; each must fit the room given and be whole frames.
void readSome(platform::MP3Decoder& decoder, std::vector<short>& piece, int pieces)
{
    const size_t channels = size_t(decoder.channels());
    bool ended = false;
    for (int i = 0; i < pieces && !ended; ++i) {
        const size_t got = decoder.read(piece.data(), piece.size(), &ended);
        if (got > piece.size() || got % channels != 0) __builtin_trap();
        int sum = 0;
        for (size_t s = 0; s < got; ++s) sum += piece[s];
        asm volatile("" : : "r"(sum));
        if (got == 0) break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto decoder = platform::MP3Decoder::openMemory(data, size, nullptr);
    if (!decoder) return 0;
    if (decoder->rate() <= 0 || decoder->channels() < 1 || decoder->channels() > 2 || decoder->totalFrames() <= 0)
        __builtin_trap();
    std::vector<short> piece(4608);
    readSome(*decoder, piece, 64);
    decoder->seek(decoder->totalFrames() / 2);
    readSome(*decoder, piece, 4);
    decoder->seek(0);
    readSome(*decoder, piece, 4);
    return 0;
}
