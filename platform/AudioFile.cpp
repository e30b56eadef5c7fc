#include "AudioFile.h"

#include <sndfile.h>

#include <bit>

#include "RegularFile.h"

namespace platform {

struct AudioFileHandle {
    SNDFILE* file = nullptr;
    SF_INFO info{};
    ~AudioFileHandle()
    {
        if (file) sf_close(file);
    }
};

namespace {

std::unique_ptr<AudioFileHandle> openHandle(const std::string& path, std::string* error)
{
    RegularFile opened = RegularFile::open(path, error);
    if (!opened) return nullptr;
    auto handle = std::make_unique<AudioFileHandle>();
    // libsndfile owns the descriptor from here: sf_close closes it, and a failed open already
    // has. (By descriptor it no longer guesses a headerless file's kind from its name.)
    handle->file = sf_open_fd(opened.release(), SFM_READ, &handle->info, SF_TRUE);
    if (!handle->file) {
        if (error) *error = sf_strerror(nullptr);
        return nullptr;
    }
    if (handle->info.channels <= 0 || handle->info.samplerate <= 0) {
        if (error) *error = "no channels or no sample rate";
        return nullptr;
    }
    return handle;
}

// Bits per sample of the stored data, 0 for kinds that are not plain samples.
uint32_t storedBits(int subtype)
{
    switch (subtype) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: return 8;
    case SF_FORMAT_PCM_16: return 16;
    case SF_FORMAT_PCM_24: return 24;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 32;
    case SF_FORMAT_DOUBLE: return 64;
    default: return 0;
    }
}

AudioStreamBasicDescription describe(AudioFileHandle& handle)
{
    const SF_INFO& info = handle.info;
    const int major = info.format & SF_FORMAT_TYPEMASK;
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    AudioStreamBasicDescription d;
    d.mSampleRate = info.samplerate;
    d.mChannelsPerFrame = static_cast<uint32_t>(info.channels);
    d.mFramesPerPacket = 1;
    const uint32_t bits = storedBits(subtype);
    if (bits == 0) {
        d.mFormatID = major == SF_FORMAT_MPEG ? kAudioFormatMPEGLayer3 : kAudioFormatUnknown;
        d.mFramesPerPacket = 0;
        return d;
    }
    d.mFormatID = kAudioFormatLinearPCM;
    d.mBitsPerChannel = bits;
    d.mBytesPerFrame = bits / 8 * d.mChannelsPerFrame;
    d.mBytesPerPacket = d.mBytesPerFrame;
    d.mFormatFlags = kAudioFormatFlagIsPacked;
    if (subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE) {
        d.mFormatFlags |= kAudioFormatFlagIsFloat;
    } else if (subtype != SF_FORMAT_PCM_U8) {
        d.mFormatFlags |= kAudioFormatFlagIsSignedInteger;
    }
    // AIFF is big-endian by definition; otherwise the data is big-endian exactly when its raw
    // bytes differ from this host's order in the wrong direction.
    const bool swapped = sf_command(handle.file, SFC_RAW_DATA_NEEDS_ENDSWAP, nullptr, 0) == SF_TRUE;
    const bool hostBig = std::endian::native == std::endian::big;
    if (major == SF_FORMAT_AIFF || swapped != hostBig) d.mFormatFlags |= kAudioFormatFlagIsBigEndian;
    return d;
}

// Reads in pieces until `wanted` units (bytes or frames) are in or the data ends; answers the
// units read, or -1 (with libsndfile's reason) when the file reported an error.
template <class ReadPiece>
int64_t readUntil(SNDFILE* file, uint64_t wanted, ReadPiece readPiece, std::string* error)
{
    uint64_t done = 0;
    while (done < wanted) {
        const sf_count_t got = readPiece(done, static_cast<sf_count_t>(wanted - done));
        if (got <= 0) break;
        done += static_cast<uint64_t>(got);
    }
    if (sf_error(file) != SF_ERR_NO_ERROR) {
        if (error) *error = sf_strerror(file);
        return -1;
    }
    return static_cast<int64_t>(done);
}

}  // namespace

// Both readers open a file the same way; only what they read differs.
struct AudioFileOpener {
    template <class Reader>
    static std::unique_ptr<Reader> open(const std::string& path, std::string* error)
    {
        auto handle = openHandle(path, error);
        if (!handle) return nullptr;
        std::unique_ptr<Reader> file(new Reader());
        file->format_ = describe(*handle);
        file->handle_ = std::move(handle);
        return file;
    }
};

std::unique_ptr<AudioFile> AudioFile::open(const std::string& path, std::string* error)
{
    return AudioFileOpener::open<AudioFile>(path, error);
}

AudioFile::~AudioFile() = default;

uint64_t AudioFile::audioDataByteCount() const
{
    return static_cast<uint64_t>(handle_->info.frames) * format_.mBytesPerFrame;
}

int64_t AudioFile::readBytes(uint64_t count, void* out, std::string* error)
{
    if (format_.mFormatID != kAudioFormatLinearPCM || format_.mBytesPerFrame == 0) {
        if (error) *error = "not plain samples";
        return -1;
    }
    if (sf_seek(handle_->file, 0, SEEK_SET) < 0) {
        if (error) *error = sf_strerror(handle_->file);
        return -1;
    }
    const uint64_t frameBytes = format_.mBytesPerFrame;
    auto* bytes = static_cast<unsigned char*>(out);
    const int64_t done = readUntil(
        handle_->file, count / frameBytes * frameBytes,
        [&](uint64_t at, sf_count_t left) { return sf_read_raw(handle_->file, bytes + at, left); }, error);
    // A short read can end mid-frame; only whole frames are handed on.
    return done < 0 ? done : done / static_cast<int64_t>(frameBytes) * static_cast<int64_t>(frameBytes);
}

std::unique_ptr<ExtAudioFile> ExtAudioFile::open(const std::string& path, std::string* error)
{
    return AudioFileOpener::open<ExtAudioFile>(path, error);
}

ExtAudioFile::~ExtAudioFile() = default;

bool ExtAudioFile::setClientDataFormat(const AudioStreamBasicDescription& client, std::string* error)
{
    const bool supported = client.mFormatID == kAudioFormatLinearPCM &&
                           client.mFormatFlags == (kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked) &&
                           client.mBitsPerChannel == 16 && client.mChannelsPerFrame == format_.mChannelsPerFrame &&
                           client.mBytesPerFrame == 2 * client.mChannelsPerFrame &&
                           client.mBytesPerPacket == client.mBytesPerFrame && client.mFramesPerPacket == 1 &&
                           client.mSampleRate == format_.mSampleRate;
    if (!supported) {
        if (error) *error = "unsupported client format";
        return false;
    }
    clientSet_ = true;
    return true;
}

int64_t ExtAudioFile::fileLengthFrames() const { return handle_->info.frames; }

int64_t ExtAudioFile::readFrames(uint64_t frames, void* out, std::string* error)
{
    if (!clientSet_) {
        if (error) *error = "no client format";
        return -1;
    }
    const uint64_t channels = format_.mChannelsPerFrame;
    auto* samples = static_cast<short*>(out);
    return readUntil(
        handle_->file, frames,
        [&](uint64_t at, sf_count_t left) { return sf_readf_short(handle_->file, samples + at * channels, left); },
        error);
}

}  // namespace platform
