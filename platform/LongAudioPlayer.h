// The long-audio player (the music): an MP3 file decoded by mpg123 and streamed into OpenAL by
// a thread of its own. It has its own OpenAL context on the shared device, so the sound
// engine's listener gain never reaches the music and an interruption that leaves the engine
// without a current context does not stop the stream.
#pragma once

#include <memory>
#include <string>

namespace platform {

class LongAudioPlayer;

// Every call comes on the main thread (the end of a track through the main-thread queue).
class LongAudioPlayerDelegate {
public:
    virtual ~LongAudioPlayerDelegate() = default;
    virtual void audioPlayerDidFinishPlaying(LongAudioPlayer* player, bool successfully) { (void)player, (void)successfully; }
    virtual void audioPlayerBeginInterruption(LongAudioPlayer* player) { (void)player; }
    virtual void audioPlayerEndInterruption(LongAudioPlayer* player) { (void)player; }
};

class LongAudioPlayer {
public:
    // Null (with the reason in *error) when the file cannot be decoded or there is no device.
    [[nodiscard]] static std::unique_ptr<LongAudioPlayer> create(const std::string& path, std::string* error);
    ~LongAudioPlayer();
    LongAudioPlayer(const LongAudioPlayer&) = delete;
    LongAudioPlayer& operator=(const LongAudioPlayer&) = delete;

    // Decodes the first buffers so that play starts at once.
    bool prepareToPlay();
    // Starts or resumes from the current time.
    bool play();
    void pause();
    // Stops playing and keeps the current time.
    void stop();
    bool isPlaying() const;

    double currentTime() const;
    void setCurrentTime(double seconds);
    double duration() const;

    float volume() const;
    void setVolume(float volume);
    // Extra passes after the first; −1 repeats forever.
    int numberOfLoops() const;
    void setNumberOfLoops(int loops);

    void setDelegate(LongAudioPlayerDelegate* delegate);

    struct Impl;

private:
    explicit LongAudioPlayer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
