// An MP3 stream decoded by mpg123 into native 16-bit samples at the stream's own rate and
// channel count, from a file or from bytes in memory: the music player's source.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RegularFile.h"

struct mpg123_handle_struct;

namespace platform {

class MP3Decoder {
public:
    // Null (with the reason in *error) when the data holds no audio frames, or has other than
    // one or two channels. A path must name a regular file: a FIFO, a folder or a device is
    // refused at once (see RegularFile.h).
    static std::unique_ptr<MP3Decoder> openFile(const std::string& path, std::string* error);
    // The decoder keeps a copy of the bytes.
    static std::unique_ptr<MP3Decoder> openMemory(const uint8_t* data, size_t size, std::string* error);
    ~MP3Decoder();
    MP3Decoder(const MP3Decoder&) = delete;
    MP3Decoder& operator=(const MP3Decoder&) = delete;

    long rate() const { return rate_; }
    int channels() const { return channels_; }
    // Frames (a sample for each channel) the whole stream holds.
    off_t totalFrames() const { return totalFrames_; }

    // Decodes up to `samples` samples into `out`; answers how many came. *ended tells that the
    // stream ended (or broke off, which ends it just the same) before the count was reached.
    size_t read(short* out, size_t samples, bool* ended);
    // Moves to `frame`; answers the frame reached, or a negative number.
    off_t seek(off_t frame);

private:
    struct Memory {
        std::vector<uint8_t> bytes;
        off_t at = 0;
    };
    MP3Decoder() = default;
    // Opens the stream with `open`, then reads the format and the length, which both sources
    // do alike.
    template <class Open>
    static std::unique_ptr<MP3Decoder> open(std::unique_ptr<MP3Decoder> decoder, Open open, std::string* error);
    static ssize_t readMemory(void* memory, void* out, size_t count);
    static off_t seekMemory(void* memory, off_t offset, int whence);

    // The file a decoder of a file reads; closed (as a member) after the destructor's
    // mpg123_close has let go of it.
    RegularFile file_;
    mpg123_handle_struct* handle_ = nullptr;
    std::unique_ptr<Memory> memory_;
    long rate_ = 0;
    int channels_ = 0;
    off_t totalFrames_ = 0;
};

}  // namespace platform
