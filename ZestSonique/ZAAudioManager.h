// The process-wide owner of the audio session and of the sound engine: it picks the session
// category from an audio mode, keeps two long-audio channels (channel 0 is the background
// music), passes mute and enable on, and survives audio-session interruptions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZAAudioInterruptProtocol.h"
#include "ZALongAudioSource.h"
#include "ZASoundEngine.h"
#include "ZTObject.h"
#include "ZTSelector.h"
#include "ZTSharedInstance.h"

enum ZAAudioManagerMode {
    kZAModeEffectsOnly = 0,
    kZAModeSoloWithMusic = 1,
    kZAModeMusicIfNoOtherAudio = 2,
    kZAModeMediaPlayback = 3,
    kZAModePlayAndRecord = 4,
};

enum ZAAudioManagerState {
    kZAManagerUninitialised = 0,
    kZAManagerInitialising = 1,
    kZAManagerInitialised = 2,
};

enum ZAResignBehavior {
    kZAResignNoAction = 0,
    kZAResignPauseAndResume = 1,
    kZAResignStopAll = 2,
};

constexpr int kZAAudioSourceChannelTotal = 2;

class ZAAudioManager : public ZTObject,
                       public ZTSharedInstance<ZAAudioManager>,
                       public ZALongAudioSourceDelegate,
                       public ZAAudioInterruptProtocol {
public:
    ~ZAAudioManager() override;

    static ZAAudioManager* sharedManager();
    static int sharedManagerState();
    static void configure(int mode);
    // Builds the shared manager on a thread of its own.
    static void initAsynchronously(int mode);
    static void end();

    // The shared instance's initialiser: the configured mode, else kZAModeMusicIfNoOtherAudio.
    [[nodiscard]] bool init();
    [[nodiscard]] bool init(int mode);
    void setMode(int mode);
    int mode() const { return mode_; }
    bool isOtherAudioPlaying() const;
    bool isDeviceMuted() const;

    ZASoundEngine* soundEngine() const { return soundEngine_.get(); }
    ZALongAudioSource* backgroundMusic() const { return backgroundMusic_; }
    bool willPlayBackgroundMusic() const { return willPlayBackgroundMusic_; }
    uint32_t audioSessionCategory() const { return audioSessionCategory_; }

    // Channels 0 and 1; any other is an assertion.
    ZALongAudioSource* audioSourceForChannel(int channel) const;
    ZALongAudioSource* audioSourceLoad(const std::string& file, int channel);

    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicCompletionListener(ZTObject* listener, SEL_CallFunc selector);

    bool mute() const override { return mute_; }
    void setMute(bool muteValue) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabledValue) override;

    void setResignBehavior(int resignBehavior, bool autoHandle);
    int resignBehavior() const { return resignBehavior_; }
    // Each takes the platform notification's name and ignores it.
    void applicationWillResignActive(const std::string& notification);
    void applicationDidBecomeActive(const std::string& notification);
    void applicationWillTerminate(const std::string& notification);

    void audioSessionInterrupted();
    void audioSessionResumed();

    void audioSourceDidFinishPlaying(ZALongAudioSource* audioSource) override;

private:
    Ref<ZASoundEngine> soundEngine_;
    ZALongAudioSource* backgroundMusic_ = nullptr;
    std::vector<Ref<ZALongAudioSource>> audioSourceChannels_;
    uint32_t audioSessionCategory_ = 0;
    [[maybe_unused]] bool audioWasPlayingAtStartup_ = false;  // nothing sets it: there is no other audio to find at start-up
    int mode_ = kZAModeMusicIfNoOtherAudio;
    SEL_CallFunc backgroundMusicCompletionSelector_;
    ZTObject* backgroundMusicCompletionListener_ = nullptr;
    bool willPlayBackgroundMusic_ = false;
    bool mute_ = false;
    bool resigned_ = false;
    bool enabled_ = true;
    bool isObservingAppEvents_ = false;
    int resignBehavior_ = kZAResignNoAction;
};
