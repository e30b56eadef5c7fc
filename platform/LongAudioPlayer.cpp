/*
 * Streams an MP3 file through one OpenAL source fed by four rotating buffers. A background thread,
 * woken every 10 ms or by play, takes back played buffers, decodes into free ones, restarts a
 * starved source and, when the queue runs dry at the track's end, rewinds and posts the finish to
 * the main thread. Public methods and that thread share Impl's state under its lock, each making
 * the player's context current for its own thread only. Delegate calls go through a shared link
 * that outlives the player.
 */
#include "LongAudioPlayer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "AudioDevice.h"
#include "AudioSession.h"
#include "MP3Decoder.h"
#include "RunLoop.h"

namespace platform {

namespace {

constexpr int kBufferCount = 4;
// Four buffers of 8192 frames hold about 0.74 s at 44.1 kHz, far longer than the 10 ms service
// period.
constexpr long kFramesPerBuffer = 8192;  // about 0.19 s at 44.1 kHz: four cover a frame hiccup
constexpr auto kServicePeriod = std::chrono::milliseconds(10);

// Makes the player's context current for this thread only, restoring the previous one after.
class ContextScope {
public:
    // A thread-local context lets the streaming thread and callers each have this context current
    // without changing the process-wide current context.
    explicit ContextScope(ALCcontext* context) : previous_(alcGetThreadContext()) { alcSetThreadContext(context); }
    ~ContextScope() { alcSetThreadContext(previous_); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ALCcontext* previous_;
};

// Delegate calls posted to the main thread hold this, not the player, so a player that is
// gone by then is simply not called.
struct DelegateLink {
    std::mutex lock;
    LongAudioPlayer* player = nullptr;
    LongAudioPlayerDelegate* delegate = nullptr;
};

}  // namespace

struct LongAudioPlayer::Impl : AudioSessionObserver {
    // Fixed after creation.
    std::unique_ptr<MP3Decoder> decoder;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint source = 0;
    ALuint buffers[kBufferCount] = {};
    std::shared_ptr<DelegateLink> link = std::make_shared<DelegateLink>();

    // Everything below is guarded by `lock`.
    mutable std::mutex lock;
    std::condition_variable wake;
    std::thread thread;
    bool quit = false;
    bool playing = false;      // the stream runs
    bool paused = false;       // the queue is held at the pause point
    bool interrupted = false;  // paused by an interruption
    bool decoderAtEnd = false;
    int numberOfLoops = 0;
    int loopsLeft = 0;
    float volume = 1.0f;
    off_t decodeFrame = 0;  // next frame the decoder delivers
    struct Segment {
        off_t start;
        long frames;
    };
    // Each entry's first track frame and length let a sample offset into the AL queue map back to
    // a track position, even across a loop.
    std::deque<Segment> queued;  // in queue order, processed ones included until unqueued
    std::vector<ALuint> freeBuffers;
    std::vector<short> scratch;

    ~Impl() override
    {
        // Order matters: interruptions stop first, the thread is joined before any AL object it
        // uses is deleted, and the link is cut before the AL objects go. This also runs when
        // create gives up partway.
        audioSession::removeObserver(this);
        {
            std::lock_guard guard(lock);
            quit = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
        {
            std::lock_guard guard(link->lock);
            link->player = nullptr;
            link->delegate = nullptr;
        }
        if (context) {
            {
                ContextScope scope(context);
                if (source) {
                    alSourceStop(source);
                    alSourcei(source, AL_BUFFER, 0);
                    alDeleteSources(1, &source);
                }
                alDeleteBuffers(kBufferCount, buffers);
            }
            alcDestroyContext(context);
        }
        if (device) releaseAudioDevice(device);
    }

    // Fills one buffer from the decoder, looping as asked; false when the track is exhausted.
    bool fillOne(ALuint buffer)
    {
        const int channels = decoder->channels();
        const size_t want = static_cast<size_t>(kFramesPerBuffer) * channels;
        scratch.resize(want);
        const off_t start = decodeFrame;
        bool ended = false;
        const size_t got = decoder->read(scratch.data(), want, &ended);
        // At the end with loops left, rewind and retry; a negative loopsLeft is never decremented,
        // so it loops forever, and decodeFrame != 0 stops an empty track recursing. With
        // numberOfLoops 2 the track plays three times.
        if (ended && got == 0 && loopsLeft != 0 && decodeFrame != 0) {
            if (loopsLeft > 0) --loopsLeft;
            decoder->seek(0);
            decodeFrame = 0;
            return fillOne(buffer);
        }
        const long frames = static_cast<long>(got / channels);
        if (frames == 0) {
            decoderAtEnd = true;
            return false;
        }
        decodeFrame += frames;
        // Any channel count other than 2 is sent as mono.
        alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch.data(),
                     static_cast<ALsizei>(frames * channels * sizeof(short)), static_cast<ALsizei>(decoder->rate()));
        alSourceQueueBuffers(source, 1, &buffer);
        queued.push_back({start, frames});
        return true;
    }

    // Unqueues played buffers and decodes into every free one. Context must be current.
    void refill()
    {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        // AL unqueues oldest first, so popping the front of `queued` keeps it in step with the
        // source's queue.
        while (processed-- > 0 && !queued.empty()) {
            ALuint done = 0;
            alSourceUnqueueBuffers(source, 1, &done);
            queued.pop_front();
            freeBuffers.push_back(done);
        }
        while (!freeBuffers.empty() && !decoderAtEnd) {
            // A buffer leaves freeBuffers only once filled, so one left over at the end stays
            // free.
            if (!fillOne(freeBuffers.back())) break;
            freeBuffers.pop_back();
        }
    }

    // The streaming thread's turn: keeps the queue full and notices the end of the track.
    void service()
    {
        refill();
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return;
        ALint pending = 0;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &pending);
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        // Unplayed buffers with a stopped source mean it ran dry before a refill or was never
        // started; with all played and none added, the track is over.
        if (pending > processed) {
            alSourcePlay(source);  // starved, or just started
            return;
        }
        finishTrack();
    }

    void finishTrack()
    {
        flushQueue();
        // Clearing playing stops servicing; the loop count is restored so a later play repeats it.
        playing = false;
        seekTo(0);
        loopsLeft = numberOfLoops;
        std::shared_ptr<DelegateLink> held = link;
        // The delegate runs later on the main thread, outside this lock, and sees null once the
        // player is destroyed.
        RunLoop::main().performOnMain([held] {
            LongAudioPlayer* player;
            LongAudioPlayerDelegate* delegate;
            {
                std::lock_guard guard(held->lock);
                player = held->player;
                delegate = held->delegate;
            }
            if (delegate) delegate->audioPlayerDidFinishPlaying(player, true);
        }, false);
    }

    // Stops the source and hands every buffer back. Context must be current.
    void flushQueue()
    {
        alSourceStop(source);
        // Clearing AL_BUFFER unqueues every buffer, played or not; decodeFrame is left for seekTo.
        alSourcei(source, AL_BUFFER, 0);
        queued.clear();
        freeBuffers.assign(buffers, buffers + kBufferCount);
    }

    void seekTo(off_t frame)
    {
        // A negative frame from setCurrentTime becomes 0; a failed seek counts as frame 0, and
        // clearing decoderAtEnd lets refill decode again.
        frame = std::clamp<off_t>(frame, 0, decoder->totalFrames());
        const off_t at = decoder->seek(frame);
        decodeFrame = at >= 0 ? at : 0;
        decoderAtEnd = false;
    }

    off_t currentFrame() const
    {
        if (queued.empty()) return decodeFrame;
        ALint offset = 0;
        // The offset counts from the first buffer still queued. After a loop, segments {100000,
        // 3000} and {0, 8192} with offset 5000 give 0 + 2000 = 2000.
        alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
        for (const Segment& segment : queued) {
            if (offset < segment.frames) return segment.start + offset;
            offset -= static_cast<ALint>(segment.frames);
        }
        return decodeFrame;
    }

    void run()
    {
        alcSetThreadContext(context);
        std::unique_lock guard(lock);
        while (!quit) {
            if (playing) service();
            // The lock is released while waiting, so public methods run between turns.
            wake.wait_for(guard, kServicePeriod);
        }
        guard.unlock();
        alcSetThreadContext(nullptr);
    }

    void audioSessionInterruptionBegan() override
    {
        {
            std::lock_guard guard(lock);
            if (!playing) return;
            ContextScope scope(context);
            alSourcePause(source);
            playing = false;
            paused = true;
            interrupted = true;
        }
        // Told after the lock is released, so the delegate may call back into the player.
        tellDelegate(&LongAudioPlayerDelegate::audioPlayerBeginInterruption);
    }

    void audioSessionInterruptionEnded() override
    {
        {
            std::lock_guard guard(lock);
            if (!interrupted) return;
            // Playback is not resumed here; play and stop clear the flag, so an end after them is
            // not reported.
            interrupted = false;
        }
        tellDelegate(&LongAudioPlayerDelegate::audioPlayerEndInterruption);
    }

    void tellDelegate(void (LongAudioPlayerDelegate::*call)(LongAudioPlayer*))
    {
        LongAudioPlayer* player;
        LongAudioPlayerDelegate* delegate;
        {
            std::lock_guard guard(link->lock);
            player = link->player;
            delegate = link->delegate;
        }
        if (delegate) (delegate->*call)(player);
    }
};

std::unique_ptr<LongAudioPlayer> LongAudioPlayer::create(const std::string& path, std::string* error)
{
    auto impl = std::make_unique<Impl>();
    auto fail = [error](const std::string& reason) {
        if (error) *error = reason;
        return nullptr;
    };
    impl->decoder = MP3Decoder::openFile(path, error);
    // On each failure return the Impl is destroyed, releasing whatever was set up so far.
    if (!impl->decoder) return nullptr;

    impl->device = acquireAudioDevice();
    if (!impl->device) return fail("no audio device");
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context) return fail("no audio context");
    {
        ContextScope scope(impl->context);
        alGetError();
        alDistanceModel(AL_NONE);
        alGenSources(1, &impl->source);
        if (alGetError() != AL_NO_ERROR) {
            impl->source = 0;
            return fail("no audio source");
        }
        alGenBuffers(kBufferCount, impl->buffers);
        if (alGetError() != AL_NO_ERROR) return fail("no audio buffers");
        alSourcei(impl->source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    impl->freeBuffers.assign(impl->buffers, impl->buffers + kBufferCount);
    Impl* raw = impl.get();
    std::unique_ptr<LongAudioPlayer> player(new LongAudioPlayer(std::move(impl)));
    raw->link->player = player.get();
    // The thread holds a raw Impl pointer; Impl's destructor joins it before going away.
    raw->thread = std::thread([raw] { raw->run(); });
    audioSession::addObserver(raw);
    return player;
}

LongAudioPlayer::LongAudioPlayer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
LongAudioPlayer::~LongAudioPlayer() = default;

bool LongAudioPlayer::prepareToPlay()
{
    std::lock_guard guard(impl_->lock);
    ContextScope scope(impl_->context);
    // Queues decoded buffers without starting the source, so play starts with them full; always
    // true.
    impl_->refill();
    return true;
}

bool LongAudioPlayer::play()
{
    {
        std::lock_guard guard(impl_->lock);
        if (impl_->playing) return true;
        ContextScope scope(impl_->context);
        impl_->interrupted = false;
        impl_->paused = false;
        impl_->playing = true;
        impl_->refill();
        // After a pause the source resumes from its kept queue. With nothing queued it is not
        // started, and the thread's next turn finishes the track.
        if (!impl_->queued.empty()) alSourcePlay(impl_->source);
    }
    impl_->wake.notify_all();
    return true;
}

void LongAudioPlayer::pause()
{
    std::lock_guard guard(impl_->lock);
    if (!impl_->playing) return;
    ContextScope scope(impl_->context);
    alSourcePause(impl_->source);
    impl_->playing = false;
    impl_->paused = true;
}

void LongAudioPlayer::stop()
{
    std::lock_guard guard(impl_->lock);
    ContextScope scope(impl_->context);
    // Read before the flush and re-sought after, so the next play resumes where stop left off,
    // unlike the track's end, which rewinds.
    const off_t at = impl_->currentFrame();
    impl_->flushQueue();
    impl_->seekTo(at);
    impl_->playing = false;
    impl_->paused = false;
    impl_->interrupted = false;
}

bool LongAudioPlayer::isPlaying() const
{
    std::lock_guard guard(impl_->lock);
    return impl_->playing;
}

double LongAudioPlayer::currentTime() const
{
    std::lock_guard guard(impl_->lock);
    ContextScope scope(impl_->context);
    return static_cast<double>(impl_->currentFrame()) / static_cast<double>(impl_->decoder->rate());
}

void LongAudioPlayer::setCurrentTime(double seconds)
{
    std::lock_guard guard(impl_->lock);
    ContextScope scope(impl_->context);
    impl_->flushQueue();
    // 1.5 s at 44100 Hz seeks to frame 66150; a player not playing refills only on the next play
    // or prepareToPlay.
    impl_->seekTo(static_cast<off_t>(seconds * static_cast<double>(impl_->decoder->rate())));
    if (impl_->playing) {
        impl_->refill();
        if (!impl_->queued.empty()) alSourcePlay(impl_->source);
    }
}

double LongAudioPlayer::duration() const
{
    return static_cast<double>(impl_->decoder->totalFrames()) / static_cast<double>(impl_->decoder->rate());
}

float LongAudioPlayer::volume() const
{
    std::lock_guard guard(impl_->lock);
    return impl_->volume;
}

void LongAudioPlayer::setVolume(float volume)
{
    std::lock_guard guard(impl_->lock);
    impl_->volume = volume;
    ContextScope scope(impl_->context);
    alSourcef(impl_->source, AL_GAIN, volume);
}

int LongAudioPlayer::numberOfLoops() const
{
    std::lock_guard guard(impl_->lock);
    return impl_->numberOfLoops;
}

void LongAudioPlayer::setNumberOfLoops(int loops)
{
    std::lock_guard guard(impl_->lock);
    impl_->numberOfLoops = loops;
    // Resetting loopsLeft restarts the count mid-track; 0 plays once, a negative count repeats
    // forever.
    impl_->loopsLeft = loops;
}

void LongAudioPlayer::setDelegate(LongAudioPlayerDelegate* delegate)
{
    std::lock_guard guard(impl_->link->lock);
    impl_->link->delegate = delegate;
}

}  // namespace platform
