// One long-audio channel (the background music): a wrapper around the platform's long-audio
// player with a remembered volume, loop count, mute and enable.
#pragma once

#include <memory>
#include <string>

#include "ZAAudioInterruptProtocol.h"
#include "ZTObject.h"
#include "platform/LongAudioPlayer.h"

class ZALongAudioSource;

// Both calls are optional.
class ZALongAudioSourceDelegate {
public:
    virtual ~ZALongAudioSourceDelegate() = default;
    virtual void audioSourceDidFinishPlaying(ZALongAudioSource* audioSource) { (void)audioSource; }
    virtual void audioSourceFileDidChange(ZALongAudioSource* audioSource) { (void)audioSource; }
};

class ZALongAudioSource : public ZTObject, public platform::LongAudioPlayerDelegate, public ZAAudioInterruptProtocol {
public:
    ~ZALongAudioSource() override;
    [[nodiscard]] bool init();

    // Loads a resource; the same name again only pauses and rewinds. A file that cannot be
    // opened leaves the channel without a player, and then nothing it is asked does anything.
    void load(const std::string& filePath);
    void play();
    void stop();
    void pause();
    void resume();
    void rewind();
    bool isPlaying() const;

    float volume() const { return volume_; }
    void setVolume(float volume);
    int numberOfLoops() const { return numberOfLoops_; }
    // −1 loops forever.
    void setNumberOfLoops(int numberOfLoops);

    bool mute() const override { return mute_; }
    void setMute(bool muteValue) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabledValue) override;

    platform::LongAudioPlayer* audioSourcePlayer() const { return audioSourcePlayer_.get(); }
    const std::string& audioSourceFilePath() const { return audioSourceFilePath_; }
    ZALongAudioSourceDelegate* delegate() const { return delegate_; }
    void setDelegate(ZALongAudioSourceDelegate* delegate) { delegate_ = delegate; }

    // Set by the audio manager's resign behaviour when it stopped the channel while it played.
    bool systemPaused = false;
    double systemPauseLocation = 0;
    // 0 nothing loaded, 1 loaded (with or without a player).
    int state = 0;

    // The player's calls.
    void audioPlayerDidFinishPlaying(platform::LongAudioPlayer* player, bool successfully) override;
    void audioPlayerBeginInterruption(platform::LongAudioPlayer* player) override;
    void audioPlayerEndInterruption(platform::LongAudioPlayer* player) override;

private:
    std::unique_ptr<platform::LongAudioPlayer> audioSourcePlayer_;
    std::string audioSourceFilePath_;
    int numberOfLoops_ = 0;
    float volume_ = 1.0f;
    ZALongAudioSourceDelegate* delegate_ = nullptr;
    bool mute_ = false;
    bool enabled_ = true;
};
