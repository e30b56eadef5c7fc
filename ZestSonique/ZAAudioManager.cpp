#include "ZAAudioManager.h"

#include <AL/alc.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/AudioSession.h"
#include "platform/NotificationCenter.h"

namespace {

bool configured = false;
int configuredMode = kZAModeMusicIfNoOtherAudio;
std::atomic<int> _sharedManagerState{kZAManagerUninitialised};
std::mutex asynchLock;
std::thread asynchInitialiser;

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
    _sharedManagerState = kZAManagerInitialised;
    return manager;
}

int ZAAudioManager::sharedManagerState() { return _sharedManagerState; }

void ZAAudioManager::configure(int mode)
{
    configuredMode = mode;
    configured = true;
}

void ZAAudioManager::initAsynchronously(int mode)
{
    std::lock_guard guard(asynchLock);
    if (_sharedManagerState != kZAManagerUninitialised) return;
    _sharedManagerState = kZAManagerInitialising;
    configure(mode);
    if (asynchInitialiser.joinable()) asynchInitialiser.join();
    // The worker builds the manager alone and publishes it under the shared-instance lock;
    // building changes no reference count, which stays a main-thread matter (ZTObject.h).
    asynchInitialiser = std::thread([] { sharedManager(); });
}

void ZAAudioManager::end()
{
    {
        std::lock_guard guard(asynchLock);
        if (asynchInitialiser.joinable()) asynchInitialiser.join();
    }
    purgeSharedInstance();
}

bool ZAAudioManager::init() { return init(configured ? configuredMode : kZAModeMusicIfNoOtherAudio); }

bool ZAAudioManager::init(int mode)
{
    platform::audioSession::initialize(managerInterruptionCallback, this);
    _mode = mode;
    backgroundMusicCompletionSelector = SEL_CallFunc();
    backgroundMusicCompletionListener = nullptr;
    _isObservingAppEvents = false;
    _mute = false;
    _resigned = false;
    enabled_ = true;
    setMode(mode);
    soundEngine_ = ztMake<ZASoundEngine>(static_cast<bool (ZASoundEngine::*)()>(&ZASoundEngine::init));
    audioSourceChannels.clear();
    for (int i = 0; i < kZAAudioSourceChannelTotal; ++i)
        audioSourceChannels.push_back(ztMake<ZALongAudioSource>(&ZALongAudioSource::init));
    backgroundMusic_ = audioSourceChannels[0].get();
    backgroundMusic_->setDelegate(this);
    return true;
}

ZAAudioManager::~ZAAudioManager()
{
    stopBackgroundMusic();
    soundEngine_.reset();
    if (_isObservingAppEvents) platform::NotificationCenter::defaultCenter().removeObserver(this);
    platform::audioSession::removeListener(this);
    platform::audioSession::setActive(false);
    // A channel someone else still holds must not call back into a freed manager.
    for (auto& channel : audioSourceChannels)
        if (channel->delegate() == this) channel->setDelegate(nullptr);
    audioSourceChannels.clear();
}

void ZAAudioManager::setMode(int mode)
{
    platform::audioSession::setActive(false);
    _mode = mode;
    switch (mode) {
    case kZAModeEffectsOnly:
        _audioSessionCategory = platform::kAudioSessionCategory_AmbientSound;
        willPlayBackgroundMusic_ = false;
        break;
    case kZAModeSoloWithMusic:
        _audioSessionCategory = platform::kAudioSessionCategory_SoloAmbientSound;
        willPlayBackgroundMusic_ = true;
        break;
    case kZAModeMediaPlayback:
        _audioSessionCategory = platform::kAudioSessionCategory_MediaPlayback;
        willPlayBackgroundMusic_ = true;
        break;
    case kZAModePlayAndRecord:
        _audioSessionCategory = platform::kAudioSessionCategory_PlayAndRecord;
        willPlayBackgroundMusic_ = true;
        break;
    default:
        if (isOtherAudioPlaying()) {
            _audioSessionCategory = platform::kAudioSessionCategory_AmbientSound;
            willPlayBackgroundMusic_ = false;
        } else {
            _audioSessionCategory = platform::kAudioSessionCategory_SoloAmbientSound;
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
    platform::audioSession::setCategory(_audioSessionCategory);
    platform::audioSession::setActive(true);
}

bool ZAAudioManager::isOtherAudioPlaying() const { return platform::audioSession::otherAudioIsPlaying(); }

bool ZAAudioManager::isDeviceMuted() const { return platform::audioSession::audioRoute().empty(); }

ZALongAudioSource* ZAAudioManager::audioSourceForChannel(int channel) const
{
    return audioSourceChannels[channel].get();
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
    if (!willPlayBackgroundMusic_ || _mute) return;
    backgroundMusic_->load(filePath);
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
    backgroundMusicCompletionListener = listener;
    backgroundMusicCompletionSelector = selector;
}

void ZAAudioManager::audioSourceDidFinishPlaying(ZALongAudioSource*)
{
    if (backgroundMusicCompletionSelector) backgroundMusicCompletionSelector(backgroundMusicCompletionListener);
}

void ZAAudioManager::setMute(bool muteValue)
{
    if (muteValue == _mute) return;
    _mute = muteValue;
    soundEngine_->setMute(muteValue);
    for (auto& channel : audioSourceChannels) channel->setMute(muteValue);
}

void ZAAudioManager::setEnabled(bool enabledValue)
{
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    soundEngine_->setEnabled(enabledValue);
    for (auto& channel : audioSourceChannels) channel->setEnabled(enabledValue);
}

void ZAAudioManager::setResignBehavior(int resignBehavior, bool autoHandle)
{
    if (autoHandle && !_isObservingAppEvents) {
        auto& center = platform::NotificationCenter::defaultCenter();
        center.addObserver(this, platform::UIApplicationWillResignActiveNotification,
                           [this](const std::string& name) { applicationWillResignActive(name); });
        center.addObserver(this, platform::UIApplicationDidBecomeActiveNotification,
                           [this](const std::string& name) { applicationDidBecomeActive(name); });
        center.addObserver(this, platform::UIApplicationWillTerminateNotification,
                           [this](const std::string& name) { applicationWillTerminate(name); });
        _isObservingAppEvents = true;
    }
    _resignBehavior = resignBehavior;
}

void ZAAudioManager::applicationWillResignActive(const std::string&)
{
    _resigned = true;
    platform::audioSession::setActive(false);
    platform::audioSession::setCategory(platform::kAudioSessionCategory_AmbientSound);
    platform::audioSession::setActive(true);
    if (_resignBehavior == kZAResignStopAll) {
        for (auto& channel : audioSourceChannels) channel->stop();
    } else if (_resignBehavior == kZAResignPauseAndResume) {
        for (auto& channel : audioSourceChannels) {
            if (channel->isPlaying()) {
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
    if (_resigned) {
        _resigned = false;
        setMode(_mode);
    }
    if (_resignBehavior == kZAResignPauseAndResume && willPlayBackgroundMusic_) {
        for (auto& channel : audioSourceChannels) {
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
    alcMakeContextCurrent(nullptr);
    if (ALCcontext* context = soundEngine_->openALContext()) alcSuspendContext(context);
}

void ZAAudioManager::audioSessionResumed()
{
    platform::audioSession::setCategory(_audioSessionCategory);
    platform::audioSession::setActive(true);
    if (ALCcontext* context = soundEngine_->openALContext()) {
        alcMakeContextCurrent(context);
        alcProcessContext(context);
    }
}
