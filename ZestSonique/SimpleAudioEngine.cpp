/*
 * A facade over the audio manager, its sound engine and a buffer manager, held in file-scope
 * pointers that init fills and that end and the destructor clear. Effects go through the buffer
 * manager, which maps a file to a sound id, and then play on the sound engine. Music calls go
 * straight to the manager. init also registers end with the platform's audio-device exit hook.
 */
#include "SimpleAudioEngine.h"

#include "ZAAudioManager.h"
#include "ZABufferManager.h"
#include "ZASoundEngine.h"
#include "platform/AudioDevice.h"

namespace {
ZAAudioManager* am = nullptr;
ZASoundEngine* soundEngine = nullptr;
ZABufferManager* bufferManager = nullptr;
}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() { return sharedInstance(); }

void SimpleAudioEngine::end()
{
    am = nullptr;
    ZAAudioManager::end();
    // Checked first, so an end after the destructor, or a second end, releases nothing twice.
    if (bufferManager) {
        bufferManager->release();
        bufferManager = nullptr;
    }
    purgeSharedInstance();
}

bool SimpleAudioEngine::init()
{
    am = ZAAudioManager::sharedManager();
    soundEngine = am->soundEngine();
    // Named after the manager's, so it runs first and the facade never outlives what it uses.
    platform::letGoOfAudioDeviceAtExit(&SimpleAudioEngine::end);
    bufferManager = new ZABufferManager();
    // The buffer manager is built on the engine fetched just above, so both come from the same
    // manager.
    if (!bufferManager->initWithEngine(soundEngine)) return false;
    // Starts unmuted and enabled; these are the values setMute and setEnabled compare against.
    mute_ = false;
    enabled_ = true;
    return true;
}

SimpleAudioEngine::~SimpleAudioEngine()
{
    am = nullptr;
    soundEngine = nullptr;
    // Cleared after release, so a later end finds nothing left to release.
    if (bufferManager) {
        bufferManager->release();
        bufferManager = nullptr;
    }
}

void SimpleAudioEngine::preloadEffect(const std::string& filePath) { bufferManager->bufferForFile(filePath, true); }

int SimpleAudioEngine::soundIdForEffect(const std::string& filePath) const
{
    // Passes false where preloadEffect and playEffect pass true. Returns -1 when there is no
    // buffer manager, the same id playEffect treats as having no sound.
    return bufferManager ? bufferManager->bufferForFile(filePath, false) : -1;
}

// The defaults are pitch 1, centre pan and full gain.
ALuint SimpleAudioEngine::playEffect(const std::string& filePath) { return playEffect(filePath, 1.0f, 0.0f, 1.0f); }

ALuint SimpleAudioEngine::playEffect(const std::string& filePath, float pitch, float pan, float gain)
{
    const int soundId = bufferManager->bufferForFile(filePath, true);
    // A file with no buffer returns the mute source id instead of playing.
    if (soundId == -1) return kZAMuteSourceId;
    return soundEngine->playSound(soundId, 0, pitch, pan, gain, false);
}

void SimpleAudioEngine::stopEffect(ALuint soundId) { soundEngine->stopSound(soundId); }

void SimpleAudioEngine::unloadEffect(const std::string& filePath) { bufferManager->releaseBufferForFile(filePath); }

ZASoundSource* SimpleAudioEngine::soundSourceForFile(const std::string& filePath)
{
    const int soundId = bufferManager->bufferForFile(filePath, true);
    // Null when the file has no buffer.
    if (soundId == -1) return nullptr;
    return soundEngine->soundSourceForSound(soundId, 0);
}

// Unlike the other calls, the volume goes through sharedManager each time rather than the cached
// pointers. Startup sets it to 2.5.
float SimpleAudioEngine::effectsVolume() const { return ZAAudioManager::sharedManager()->soundEngine()->masterGain(); }

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    ZAAudioManager::sharedManager()->soundEngine()->setMasterGain(volume);
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath) { am->preloadBackgroundMusic(filePath); }
void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath) { am->playBackgroundMusic(filePath, true); }
void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop)
{
    am->playBackgroundMusic(filePath, loop);
}
void SimpleAudioEngine::stopBackgroundMusic() { am->stopBackgroundMusic(); }
void SimpleAudioEngine::pauseBackgroundMusic() { am->pauseBackgroundMusic(); }
void SimpleAudioEngine::resumeBackgroundMusic() { am->resumeBackgroundMusic(); }
void SimpleAudioEngine::rewindBackgroundMusic() { am->rewindBackgroundMusic(); }
bool SimpleAudioEngine::isBackgroundMusicPlaying() const { return am->isBackgroundMusicPlaying(); }
bool SimpleAudioEngine::willPlayBackgroundMusic() const { return am->willPlayBackgroundMusic(); }
float SimpleAudioEngine::backgroundMusicVolume() const { return am->backgroundMusic()->volume(); }
void SimpleAudioEngine::setBackgroundMusicVolume(float volume) { am->backgroundMusic()->setVolume(volume); }

void SimpleAudioEngine::setMute(bool muteValue)
{
    // An unchanged value returns early, so the manager hears only about changes.
    if (muteValue == mute_) return;
    mute_ = muteValue;
    am->setMute(muteValue);
}

void SimpleAudioEngine::setEnabled(bool enabledValue)
{
    // As in setMute, only a change is passed on to the manager.
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    am->setEnabled(enabledValue);
}
