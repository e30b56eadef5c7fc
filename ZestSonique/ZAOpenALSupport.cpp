/*
 * Turns a sound file into one malloc'd block of PCM plus its OpenAL format, size and rate.
 * ZAGetOpenALAudioData picks a reader from the extension: the plain reader passes WAV samples on
 * as stored, and the converting reader decodes anything else to 16-bit signed samples. Both
 * readers refuse a file by its size on disk before opening it, and refuse it again by the length
 * its header declares, both against kZAMaxEffectBytes. On any failure they log the reason, free
 * what they allocated and return null, leaving the out-parameters untouched.
 */
#include "ZAOpenALSupport.h"

#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "ZALog.h"
#include "platform/AudioFile.h"

namespace {

// The extension after the last dot of the file name, or "".
std::string pathExtension(const std::string& path)
{
    // A dot before the last slash belongs to a folder name, so "/a.b/file" has no extension, while
    // "file.tar.gz" gives "gz".
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot + 1);
}

// A file larger than an effect may be is refused from its size, unread; the length a header
// declares is checked against the same limit later.
bool effectFileTooLarge(const std::string& fileURL)
{
    std::error_code failed;
    const uintmax_t size = std::filesystem::file_size(fileURL, failed);
    // A size that cannot be read does not refuse the file; opening it then fails and reports the
    // reason.
    if (failed || size <= kZAMaxEffectBytes) return false;
    ZALOG("sound file %s is larger than an effect may be (%ju bytes)", fileURL.c_str(), size);
    return true;
}

}  // namespace

void* ZAGetOpenALAudioData(const std::string& fileURL, ALsizei* outDataSize, ALenum* outDataFormat,
                           ALsizei* outSampleRate)
{
    const std::string extension = pathExtension(fileURL);
    // No extension, or "wav" in any letter case ("click.WAV"), takes the plain reader; any other
    // extension ("music.caf", "x.mp3") takes the converting reader.
    if (!extension.empty() && strcasecmp(extension.c_str(), "wav") != 0)
        return ZAloadCafAudioData(fileURL, outDataSize, outDataFormat, outSampleRate);
    return ZAloadWaveAudioData(fileURL, outDataSize, outDataFormat, outSampleRate);
}

void* ZAloadWaveAudioData(const std::string& fileURL, ALsizei* outDataSize, ALenum* outDataFormat,
                          ALsizei* outSampleRate)
{
    if (effectFileTooLarge(fileURL)) return nullptr;
    std::string error;
    auto file = platform::AudioFile::open(fileURL, &error);
    if (!file) {
        ZALOG("cannot open sound file %s: %s", fileURL.c_str(), error.c_str());
        return nullptr;
    }
    const platform::AudioStreamBasicDescription& format = file->dataFormat();
    // Big-endian, float, non-PCM or more than two channels are refused because the block is handed
    // to OpenAL byte for byte with no conversion.
    if (format.mChannelsPerFrame > 2 || format.mFormatID != platform::kAudioFormatLinearPCM ||
        (format.mFormatFlags & platform::kAudioFormatFlagIsBigEndian) ||
        (format.mBitsPerChannel != 8 && format.mBitsPerChannel != 16) ||
        (format.mFormatFlags & platform::kAudioFormatFlagIsFloat)) {
        ZALOG("unsupported sound format in %s: only little-endian 8- or 16-bit PCM of one or two channels",
              fileURL.c_str());
        return nullptr;
    }
    const uint64_t byteCount = file->audioDataByteCount();
    // The header's length is checked again here because the file size and the declared data length
    // can disagree.
    if (byteCount == 0 || byteCount > kZAMaxEffectBytes) {
        ZALOG("sound file %s holds no usable sample data (%llu bytes)", fileURL.c_str(),
              static_cast<unsigned long long>(byteCount));
        return nullptr;
    }
    void* data = std::malloc(byteCount);
    if (!data) {
        ZALOG("out of memory reading sound file %s", fileURL.c_str());
        return nullptr;
    }
    // A short read is kept: the size reported below is the bytes actually read, not the declared
    // count.
    const int64_t got = file->readBytes(byteCount, data, &error);
    if (got <= 0) {
        ZALOG("cannot read sound file %s: %s", fileURL.c_str(), got < 0 ? error.c_str() : "no samples");
        std::free(data);
        return nullptr;
    }
    *outDataSize = static_cast<ALsizei>(got);
    *outDataFormat = AL_FORMAT_MONO8 + (format.mChannelsPerFrame == 2 ? 2 : 0) + (format.mBitsPerChannel == 16 ? 1 : 0);
    *outSampleRate = static_cast<ALsizei>(format.mSampleRate);
    return data;
}

void* ZAloadCafAudioData(const std::string& fileURL, ALsizei* outDataSize, ALenum* outDataFormat,
                         ALsizei* outSampleRate)
{
    if (effectFileTooLarge(fileURL)) return nullptr;
    std::string error;
    auto file = platform::ExtAudioFile::open(fileURL, &error);
    if (!file) {
        ZALOG("cannot open sound file %s: %s", fileURL.c_str(), error.c_str());
        return nullptr;
    }
    const platform::AudioStreamBasicDescription fileFormat = file->fileDataFormat();
    if (fileFormat.mChannelsPerFrame > 2) {
        ZALOG("unsupported sound format in %s: more than two channels", fileURL.c_str());
        return nullptr;
    }
    // The client format asks the reader to decode to interleaved, packed, signed 16-bit samples at
    // the file's own rate and channel count, so one frame is 2 bytes per channel.
    platform::AudioStreamBasicDescription client;
    client.mSampleRate = fileFormat.mSampleRate;
    client.mChannelsPerFrame = fileFormat.mChannelsPerFrame;
    client.mFormatID = platform::kAudioFormatLinearPCM;
    client.mFormatFlags = platform::kAudioFormatFlagIsSignedInteger | platform::kAudioFormatFlagIsPacked;
    client.mBitsPerChannel = 16;
    client.mBytesPerFrame = 2 * client.mChannelsPerFrame;
    client.mBytesPerPacket = client.mBytesPerFrame;
    client.mFramesPerPacket = 1;
    if (!file->setClientDataFormat(client, &error)) {
        ZALOG("cannot convert sound file %s: %s", fileURL.c_str(), error.c_str());
        return nullptr;
    }
    // 64-bit sizes: a damaged header can claim any length, and the block must stay within what
    // an effect may take.
    const int64_t frames = file->fileLengthFrames();
    const uint64_t bytesPerFrame = client.mBytesPerFrame;
    // Comparing frames with the limit divided by the frame size keeps the product from
    // overflowing: for stereo (4 bytes a frame) at most 16777216 frames pass, which is exactly 64
    // MiB.
    if (frames <= 0 || static_cast<uint64_t>(frames) > kZAMaxEffectBytes / bytesPerFrame) {
        ZALOG("sound file %s reports an unusable length (%lld frames)", fileURL.c_str(), static_cast<long long>(frames));
        return nullptr;
    }
    void* data = std::malloc(static_cast<uint64_t>(frames) * bytesPerFrame);
    if (!data) {
        ZALOG("out of memory reading sound file %s", fileURL.c_str());
        return nullptr;
    }
    const int64_t got = file->readFrames(static_cast<uint64_t>(frames), data, &error);
    if (got <= 0) {
        ZALOG("cannot read sound file %s: %s", fileURL.c_str(), got < 0 ? error.c_str() : "no samples");
        std::free(data);
        return nullptr;
    }
    // The frames actually read decide the size, always whole frames.
    *outDataSize = static_cast<ALsizei>(static_cast<uint64_t>(got) * bytesPerFrame);
    *outDataFormat = client.mChannelsPerFrame == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    *outSampleRate = static_cast<ALsizei>(fileFormat.mSampleRate);
    return data;
}
