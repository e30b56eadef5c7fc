// The handheld's audio file readers, over libsndfile: a plain reader that hands back a file's
// samples as stored, and a converting reader that decodes any format it knows (WAV, AIFF, CAF,
// MP3, ...) into native 16-bit integers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// The stream description the readers report (40 bytes, like the handheld's).
struct AudioStreamBasicDescription {
    double mSampleRate = 0;
    uint32_t mFormatID = 0;
    uint32_t mFormatFlags = 0;
    uint32_t mBytesPerPacket = 0;
    uint32_t mFramesPerPacket = 0;
    uint32_t mBytesPerFrame = 0;
    uint32_t mChannelsPerFrame = 0;
    uint32_t mBitsPerChannel = 0;
    uint32_t mReserved = 0;
};
static_assert(sizeof(AudioStreamBasicDescription) == 40);

constexpr uint32_t kAudioFormatLinearPCM = 0x6C70636D;  // 'lpcm'
constexpr uint32_t kAudioFormatMPEGLayer3 = 0x2E6D7033;  // '.mp3'
constexpr uint32_t kAudioFormatUnknown = 0x3F3F3F3F;     // '????': compressed kinds we do not name

constexpr uint32_t kAudioFormatFlagIsFloat = 1;
constexpr uint32_t kAudioFormatFlagIsBigEndian = 2;
constexpr uint32_t kAudioFormatFlagIsSignedInteger = 4;
constexpr uint32_t kAudioFormatFlagIsPacked = 8;

struct AudioFileHandle;
struct AudioFileOpener;

// Plain reader: the description and the raw sample bytes of the file's data.
class AudioFile {
public:
    // Null (with the reason in *error) when the file cannot be opened or is no sound file. The
    // path must name a regular file: a FIFO, a folder or a device is refused at once (see
    // RegularFile.h).
    [[nodiscard]] static std::unique_ptr<AudioFile> open(const std::string& path, std::string* error);
    ~AudioFile();

    const AudioStreamBasicDescription& dataFormat() const { return format_; }
    // Bytes of sample data the file holds (0 for compressed formats).
    uint64_t audioDataByteCount() const;
    // Reads up to `count` bytes of sample data from the start, in whole frames; answers the
    // bytes read, or -1 (with the reason in *error).
    int64_t readBytes(uint64_t count, void* out, std::string* error);

private:
    friend AudioFileOpener;
    AudioFile() = default;
    std::unique_ptr<AudioFileHandle> handle_;
    AudioStreamBasicDescription format_;
};

// Converting reader: decodes to the client format, which must be packed native 16-bit signed
// integers at the file's rate and channel count.
class ExtAudioFile {
public:
    [[nodiscard]] static std::unique_ptr<ExtAudioFile> open(const std::string& path, std::string* error);
    ~ExtAudioFile();

    const AudioStreamBasicDescription& fileDataFormat() const { return format_; }
    bool setClientDataFormat(const AudioStreamBasicDescription& client, std::string* error);
    // The length the file reports; the frames a read delivers may be fewer.
    int64_t fileLengthFrames() const;
    // Reads up to `frames` frames in the client format; answers the frames read, or -1.
    int64_t readFrames(uint64_t frames, void* out, std::string* error);

private:
    friend AudioFileOpener;
    ExtAudioFile() = default;
    std::unique_ptr<AudioFileHandle> handle_;
    AudioStreamBasicDescription format_;
    bool clientSet_ = false;
};

}  // namespace platform
