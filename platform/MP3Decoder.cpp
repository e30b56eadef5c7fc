/*
 * Opens an MP3 stream from a file descriptor or from an owned copy of bytes, then runs one shared
 * setup. That setup reads the format, pins the output to signed 16-bit samples at the stream's own
 * rate and channel count, and scans for the length in frames. The memory source hands mpg123 its
 * own read and seek callbacks over a Memory cursor the decoder owns; read then fills a sample
 * buffer in a loop.
 */
#include "MP3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

void initMpg123Once()
{
    static std::once_flag once;
    // call_once makes mpg123_init run a single time even when decoders are opened from several
    // threads at once.
    std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

template <class Open>
std::unique_ptr<MP3Decoder> MP3Decoder::open(std::unique_ptr<MP3Decoder> decoder, Open openStream, std::string* error)
{
    initMpg123Once();
    // On failure the decoder is dropped here, so a handle already made is closed and deleted by
    // the destructor.
    auto fail = [error](const std::string& reason) {
        if (error) *error = reason;
        return nullptr;
    };
    int status = MPG123_OK;
    decoder->handle_ = mpg123_new(nullptr, &status);
    mpg123_handle* handle = decoder->handle_;
    if (!handle) return fail(mpg123_plain_strerror(status));
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    if (openStream(handle) != MPG123_OK) return fail(mpg123_strerror(handle));
    int encoding = 0;
    if (mpg123_getformat(handle, &decoder->rate_, &decoder->channels_, &encoding) != MPG123_OK)
        return fail(mpg123_strerror(handle));
    // Only mono or stereo at a positive rate passes; a six-channel stream, for instance, fails
    // here.
    if (decoder->rate_ <= 0 || decoder->channels_ < 1 || decoder->channels_ > 2)
        return fail("unsupported channel count or rate");
    // Clearing every output format and allowing just this rate, channel count and 16-bit signed
    // encoding fixes the sample shape that read's short buffer relies on.
    mpg123_format_none(handle);
    mpg123_format(handle, decoder->rate_, decoder->channels_, MPG123_ENC_SIGNED_16);
    // A full scan lets mpg123_length answer an exact frame count rather than an estimate.
    mpg123_scan(handle);
    decoder->totalFrames_ = mpg123_length(handle);
    if (decoder->totalFrames_ <= 0) return fail("no audio frames");
    return decoder;
}

std::unique_ptr<MP3Decoder> MP3Decoder::openFile(const std::string& path, std::string* error)
{
    std::unique_ptr<MP3Decoder> decoder(new MP3Decoder());
    decoder->file_ = RegularFile::open(path, error);
    if (!decoder->file_) return nullptr;
    // mpg123 reads the descriptor but never closes it: the decoder does, after mpg123_close.
    const int fd = decoder->file_.descriptor();
    return open(std::move(decoder), [fd](mpg123_handle* handle) { return mpg123_open_fd(handle, fd); }, error);
}

std::unique_ptr<MP3Decoder> MP3Decoder::openMemory(const uint8_t* data, size_t size, std::string* error)
{
    std::unique_ptr<MP3Decoder> decoder(new MP3Decoder());
    decoder->memory_ = std::make_unique<Memory>();
    // A null pointer leaves the copy empty, so the open finds no frames.
    if (data) decoder->memory_->bytes.assign(data, data + size);
    // The raw pointer stays valid after the decoder moves into open, since the Memory lives on the
    // heap under memory_.
    Memory* memory = decoder->memory_.get();
    return open(std::move(decoder),
                [memory](mpg123_handle* handle) {
                    const int status = mpg123_replace_reader_handle(handle, readMemory, seekMemory, nullptr);
                    return status == MPG123_OK ? mpg123_open_handle(handle, memory) : status;
                },
                error);
}

MP3Decoder::~MP3Decoder()
{
    if (handle_) {
        mpg123_close(handle_);
        mpg123_delete(handle_);
    }
}

ssize_t MP3Decoder::readMemory(void* memory, void* out, size_t count)
{
    auto* source = static_cast<Memory*>(memory);
    // seekMemory keeps at within the bytes, so left never wraps; at the end it is zero and the
    // read answers 0, which mpg123 takes as the end of data.
    const size_t left = source->bytes.size() - size_t(source->at);
    const size_t taken = std::min(count, left);
    if (taken) std::memcpy(out, source->bytes.data() + source->at, taken);
    source->at += off_t(taken);
    return ssize_t(taken);
}

off_t MP3Decoder::seekMemory(void* memory, off_t offset, int whence)
{
    auto* source = static_cast<Memory*>(memory);
    const off_t size = off_t(source->bytes.size());
    // An unknown whence gives base -1, which the check refuses. With 100 bytes and SEEK_END,
    // offset -10 lands at 90, while offset 1 exceeds size - base = 0 and answers -1.
    const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? source->at : whence == SEEK_END ? size : -1;
    // Written so that no sum can overflow: the target must lie within the bytes.
    if (base < 0 || offset < -base || offset > size - base) return -1;
    source->at = base + offset;
    return source->at;
}

size_t MP3Decoder::read(short* out, size_t samples, bool* ended)
{
    *ended = false;
    size_t got = 0;
    while (got < samples) {
        size_t done = 0;
        // mpg123_read counts bytes, so the request and the answer are converted: 4096 samples ask
        // for 8192 bytes.
        const int status =
            mpg123_read(handle_, reinterpret_cast<unsigned char*>(out + got), (samples - got) * sizeof(short), &done);
        got += done / sizeof(short);
        if (status == MPG123_OK || status == MPG123_NEW_FORMAT) {
            // An OK with nothing decoded stops the loop without marking an end; NEW_FORMAT always
            // retries.
            if (done == 0 && status == MPG123_OK) break;
            continue;
        }
        *ended = true;
        break;
    }
    return got;
}

off_t MP3Decoder::seek(off_t frame) { return mpg123_seek(handle_, frame, SEEK_SET); }

}  // namespace platform
