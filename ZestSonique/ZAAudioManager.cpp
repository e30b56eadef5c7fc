/*
 * Runs the process-wide audio manager: it sets the platform audio session's category from a mode,
 * owns the sound engine and two long-audio channels, with channel 0 as the background music, and
 * forwards mute and enable to all of them. The shared instance is built either by the first call
 * to sharedManager or on a worker thread started by initAsynchronously, and end joins that worker
 * before purging the instance. Audio-session interruptions suspend and restore the engine's OpenAL
 * context. Once setResignBehavior asks for it, app notifications stop or pause the channels on
 * resign and bring them back when the app becomes active.
 */
#include "ZAAudioManager.h"

#include <AL/alc.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "ZTMacros.h"
#include "platform/AudioDevice.h"
#include "platform/AudioSession.h"
#include "platform/NotificationCenter.h"

namespace {

// Set by configure and read by the no-argument init, so a mode given before the shared instance is
// built takes effect.
bool configured = false;
int configuredMode = kZAModeMusicIfNoOtherAudio;
// Atomic because the initialising worker's call to sharedManager writes it while the main thread
// may be reading it.
std::atomic<int> managerState{kZAManagerUninitialised};
std::mutex asynchLock;
std::thread asynchInitialiser;

// The audio session's callback: clientData is the manager passed to initialize in init, and states
// other than begin and end are ignored.
void managerInterruptionCallback(void* clientData, uint32_t interruptionState)
{
    auto* manager = static_cast<ZAAudioManager*>(clientData);
    if (interruptionState == platform::kAudioSessionBeginInterruption) manager->audioSessionInterrupted();
    else if (interruptionState == platform::kAudioSessionEndInterruption) manager->audioSessionResumed();
}

}  // namespace

ZAAudioManager* ZAAudioManager::sharedManager()
{
    ZAAudioManager* manager = sharedInstance();
    // Set after sharedInstance returns, so while the worker is still building the manager, the
    // state reads initialising.
    managerState = kZAManagerInitialised;
    return manager;
}

int ZAAudioManager::sharedManagerState() { return managerState; }

void ZAAudioManager::configure(int mode)
{
    configuredMode = mode;
    configured = true;
}

void ZAAudioManager::initAsynchronously(int mode)
{
    std::lock_guard guard(asynchLock);
    // Only the first request starts a worker: once the state is initialising or initialised, later
    // calls return without changing the mode.
    if (managerState != kZAManagerUninitialised) return;
    managerState = kZAManagerInitialising;
    configure(mode);
    // Before the worker starts: an exit while it builds the manager then waits for it.
    platform::letGoOfAudioDeviceAtExit(&ZAAudioManager::end);
    // Joins any earlier worker before the thread object is reassigned, since assigning over a
    // joinable std::thread terminates the program.
    if (asynchInitialiser.joinable()) asynchInitialiser.join();
    // The worker builds the manager alone and publishes it under the shared-instance lock;
    // building changes no reference count, which stays a main-thread matter (ZTObject.h).
    asynchInitialiser = std::thread([] { sharedManager(); });
}

void ZAAudioManager::end()
{
    {
        std::lock_guard guard(asynchLock);
        // Waits for a worker that is still building the instance, so the purge never runs against
        // a half-built manager.
        if (asynchInitialiser.joinable()) asynchInitialiser.join();
    }
    purgeSharedInstance();
}

bool ZAAudioManager::init() { return init(configured ? configuredMode : kZAModeMusicIfNoOtherAudio); }

bool ZAAudioManager::init(int mode)
{
    // The music's streaming thread and the engine's context go before OpenAL's clean-up.
    platform::letGoOfAudioDeviceAtExit(&ZAAudioManager::end);
    platform::audioSession::initialize(managerInterruptionCallback, this);
    mode_ = mode;
    // A default-constructed selector means no completion listener; audioSourceDidFinishPlaying
    // tests it before calling.
    backgroundMusicCompletionSelector_ = SEL_CallFunc();
    backgroundMusicCompletionListener_ = nullptr;
    isObservingAppEvents_ = false;
    mute_ = false;
    resigned_ = false;
    enabled_ = true;
    // setMode runs before the engine and channels exist; it touches only the audio session and the
    // category fields.
    setMode(mode);
    soundEngine_ = ztMake<ZASoundEngine>(static_cast<bool (ZASoundEngine::*)()>(&ZASoundEngine::init));
    audioSourceChannels_.clear();
    for (int i = 0; i < kZAAudioSourceChannelTotal; ++i)
        audioSourceChannels_.push_back(ztMake<ZALongAudioSource>(&ZALongAudioSource::init));
    // Channel 0 doubles as the background music, and the manager becomes its delegate to hear when
    // it finishes.
    backgroundMusic_ = audioSourceChannels_[0].get();
    backgroundMusic_->setDelegate(this);
    return true;
}

ZAAudioManager::~ZAAudioManager()
{
    // Stops the music before the engine and channels go, while backgroundMusic_ still points at a
    // live channel.
    stopBackgroundMusic();
    soundEngine_.reset();
    if (isObservingAppEvents_) platform::NotificationCenter::defaultCenter().removeObserver(this);
    platform::audioSession::removeListener(this);
    platform::audioSession::setActive(false);
    // A channel someone else still holds must not call back into a freed manager.
    for (auto& channel : audioSourceChannels_)
        if (channel->delegate() == this) channel->setDelegate(nullptr);
    audioSourceChannels_.clear();
}

void ZAAudioManager::setMode(int mode)
{
    // The session is deactivated before its category changes and reactivated at the end.
    platform::audioSession::setActive(false);
    mode_ = mode;
    switch (mode) {
    case kZAModeEffectsOnly:
        audioSessionCategory_ = platform::kAudioSessionCategory_AmbientSound;
        willPlayBackgroundMusic_ = false;
        break;
    case kZAModeSoloWithMusic:
        audioSessionCategory_ = platform::kAudioSessionCategory_SoloAmbientSound;
        willPlayBackgroundMusic_ = true;
        break;
    case kZAModeMediaPlayback:
        audioSessionCategory_ = platform::kAudioSessionCategory_MediaPlayback;
        willPlayBackgroundMusic_ = true;
        break;
    case kZAModePlayAndRecord:
        audioSessionCategory_ = platform::kAudioSessionCategory_PlayAndRecord;
        willPlayBackgroundMusic_ = true;
        break;
    // kZAModeMusicIfNoOtherAudio and any unknown mode: ambient without music when other audio is
    // playing, else solo ambient with music.
    default:
        if (isOtherAudioPlaying()) {
            audioSessionCategory_ = platform::kAudioSessionCategory_AmbientSound;
            willPlayBackgroundMusic_ = false;
        } else {
            audioSessionCategory_ = platform::kAudioSessionCategory_SoloAmbientSound;
            willPlayBackgroundMusic_ = true;
        }
        break;
    }
    if (willPlayBackgroundMusic_) {
        // Taking the media-playback category for a moment silences whatever else was playing.
        platform::audioSession::setCategory(platform::kAudioSessionCategory_MediaPlayback);
        platform::audioSession::setActive(true);
        platform::audioSession::setActive(false);
    }
    platform::audioSession::setCategory(audioSessionCategory_);
    platform::audioSession::setActive(true);
}

bool ZAAudioManager::isOtherAudioPlaying() const { return platform::audioSession::otherAudioIsPlaying(); }

bool ZAAudioManager::isDeviceMuted() const { return platform::audioSession::audioRoute().empty(); }

ZALongAudioSource* ZAAudioManager::audioSourceForChannel(int channel) const
{
    ZTAssert(channel >= 0 && channel < kZAAudioSourceChannelTotal, "ZAAudioManager: no such long-audio channel");
    return audioSourceChannels_[channel].get();
}

ZALongAudioSource* ZAAudioManager::audioSourceLoad(const std::string& file, int channel)
{
    ZALongAudioSource* source = audioSourceForChannel(channel);
    source->load(file);
    return source;
}

void ZAAudioManager::preloadBackgroundMusic(const std::string& filePath)
{
    if (willPlayBackgroundMusic_) backgroundMusic_->load(filePath);
}

void ZAAudioManager::playBackgroundMusic(const std::string& filePath, bool loop)
{
    // Nothing is loaded while muted or in a mode without music, so a later unmute does not start
    // this file.
    if (!willPlayBackgroundMusic_ || mute_) return;
    backgroundMusic_->load(filePath);
    // -1 when loop is set, 0 otherwise; the channel passes the value on to its player.
    backgroundMusic_->setNumberOfLoops(loop ? -1 : 0);
    backgroundMusic_->play();
}

void ZAAudioManager::stopBackgroundMusic() { backgroundMusic_->stop(); }
void ZAAudioManager::pauseBackgroundMusic() { backgroundMusic_->pause(); }
void ZAAudioManager::resumeBackgroundMusic() { backgroundMusic_->resume(); }
void ZAAudioManager::rewindBackgroundMusic() { backgroundMusic_->rewind(); }
bool ZAAudioManager::isBackgroundMusicPlaying() const { return backgroundMusic_->isPlaying(); }

void ZAAudioManager::setBackgroundMusicCompletionListener(ZTObject* listener, SEL_CallFunc selector)
{
    backgroundMusicCompletionListener_ = listener;
    backgroundMusicCompletionSelector_ = selector;
}

void ZAAudioManager::audioSourceDidFinishPlaying(ZALongAudioSource*)
{
    // The listener is stored without a reference and is called with the selector only when a
    // selector has been set.
    if (backgroundMusicCompletionSelector_) backgroundMusicCompletionSelector_(backgroundMusicCompletionListener_);
}

void ZAAudioManager::setMute(bool muteValue)
{
    if (muteValue == mute_) return;
    mute_ = muteValue;
    soundEngine_->setMute(muteValue);
    for (auto& channel : audioSourceChannels_) channel->setMute(muteValue);
}

void ZAAudioManager::setEnabled(bool enabledValue)
{
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    soundEngine_->setEnabled(enabledValue);
    for (auto& channel : audioSourceChannels_) channel->setEnabled(enabledValue);
}

void ZAAudioManager::setResignBehavior(int resignBehavior, bool autoHandle)
{
    // Observers are added once; later calls only change the behaviour, and passing autoHandle
    // false never removes them.
    if (autoHandle && !isObservingAppEvents_) {
        auto& center = platform::NotificationCenter::defaultCenter();
        center.addObserver(this, platform::UIApplicationWillResignActiveNotification,
                           [this](const std::string& name) { applicationWillResignActive(name); });
        center.addObserver(this, platform::UIApplicationDidBecomeActiveNotification,
                           [this](const std::string& name) { applicationDidBecomeActive(name); });
        center.addObserver(this, platform::UIApplicationWillTerminateNotification,
                           [this](const std::string& name) { applicationWillTerminate(name); });
        isObservingAppEvents_ = true;
    }
    resignBehavior_ = resignBehavior;
}

void ZAAudioManager::applicationWillResignActive(const std::string&)
{
    // Records that the session category has been changed, so that becoming active again restores
    // the mode's category through setMode.
    resigned_ = true;
    platform::audioSession::setActive(false);
    platform::audioSession::setCategory(platform::kAudioSessionCategory_AmbientSound);
    platform::audioSession::setActive(true);
    if (resignBehavior_ == kZAResignStopAll) {
        for (auto& channel : audioSourceChannels_) channel->stop();
    } else if (resignBehavior_ == kZAResignPauseAndResume) {
        for (auto& channel : audioSourceChannels_) {
            if (channel->isPlaying()) {
                // Records which channels were playing and where, since every channel is stopped
                // next; only the flagged ones are resumed on becoming active.
                channel->systemPaused = true;
                channel->systemPauseLocation = channel->audioSourcePlayer()->currentTime();
            } else {
                channel->systemPaused = false;
            }
            channel->stop();
        }
    }
}

void ZAAudioManager::applicationDidBecomeActive(const std::string&)
{
    if (resigned_) {
        resigned_ = false;
        setMode(mode_);
    }
    // In a mode that plays no music, the systemPaused flags are left set and nothing resumes.
    if (resignBehavior_ == kZAResignPauseAndResume && willPlayBackgroundMusic_) {
        for (auto& channel : audioSourceChannels_) {
            if (!channel->systemPaused) continue;
            channel->resume();
            channel->systemPaused = false;
        }
    }
}

void ZAAudioManager::applicationWillTerminate(const std::string&) { stopBackgroundMusic(); }

void ZAAudioManager::audioSessionInterrupted()
{
    platform::audioSession::setActive(false);
    // The context stops being current before it is suspended; audioSessionResumed makes it current
    // again and resumes processing.
    alcMakeContextCurrent(nullptr);
    if (ALCcontext* context = soundEngine_->openALContext()) alcSuspendContext(context);
}

void ZAAudioManager::audioSessionResumed()
{
    platform::audioSession::setCategory(audioSessionCategory_);
    platform::audioSession::setActive(true);
    if (ALCcontext* context = soundEngine_->openALContext()) {
        alcMakeContextCurrent(context);
        alcProcessContext(context);
    }
}
