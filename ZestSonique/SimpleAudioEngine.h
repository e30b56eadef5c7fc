// The sound interface the game uses: effects by file name, the background music and the
// effects volume, over the shared audio manager and its sound engine.
#pragma once

#include <AL/al.h>

#include <string>

#include "ZAAudioInterruptProtocol.h"
#include "ZTObject.h"
#include "ZTSharedInstance.h"

class ZASoundSource;

class SimpleAudioEngine : public ZTObject, public ZTSharedInstance<SimpleAudioEngine>, public ZAAudioInterruptProtocol {
public:
    ~SimpleAudioEngine() override;

    static SimpleAudioEngine* sharedEngine();
    // Tears down the facade, the audio manager and the sound engine.
    static void end();

    [[nodiscard]] bool init();

    void preloadEffect(const std::string& filePath);
    // The OpenAL source that plays it, or kZAMuteSourceId / kZANoSourceId.
    ALuint playEffect(const std::string& filePath);
    ALuint playEffect(const std::string& filePath, float pitch, float pan, float gain);
    void stopEffect(ALuint soundId);
    void unloadEffect(const std::string& filePath);
    // The sound identifier of a loaded effect, −1 when it is not loaded.
    int soundIdForEffect(const std::string& filePath) const;
    ZASoundSource* soundSourceForFile(const std::string& filePath);

    // The sound engine's master gain; not clamped (the game amplifies its effects with 2.5).
    float effectsVolume() const;
    void setEffectsVolume(float volume);

    void preloadBackgroundMusic(const std::string& filePath);
    // Loops forever.
    void playBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    bool willPlayBackgroundMusic() const;
    float backgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);

    bool mute() const override { return mute_; }
    void setMute(bool muteValue) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabledValue) override;

private:
    bool mute_ = false;
    bool enabled_ = true;
};
