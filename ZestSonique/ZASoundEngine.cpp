/*
 * Owns the OpenAL device and context, a growable table of buffer slots indexed by sound id, and a
 * fixed pool of sources split into source groups. init opens OpenAL, makes one group of every
 * source, and records in functioning_ whether a device was found; without one, most calls return
 * early. playSound and soundSourceForSound take a source from a group in round-robin order,
 * skipping sources locked by a live ZASoundSource. Mute keeps the listener gain aside so it can be
 * restored, and audio-session interruptions suspend and resume the context.
 */
#include "ZASoundEngine.h"

#include <AL/alext.h>

#include <algorithm>
#include <cstring>

#include "ZAAsynchBufferLoader.h"
#include "ZALog.h"
#include "ZAOpenALSupport.h"
#include "ZASoundSource.h"
#include "ZAUtilities.h"
#include "platform/AudioDevice.h"
#include "platform/AudioSession.h"
#include "platform/RunLoop.h"

namespace {

// Shared by every engine in the process; it is only read when initOpenAL runs, and it defaults to
// 44100 when never set.
float mixerSampleRate = 0;
bool mixerRateSet = false;

using MixerOutputRateProc = ALvoid (*)(const ALdouble value);

// The handheld's OpenAL can be told its mixer rate before the device opens; elsewhere the
// extension is missing and the rate has no effect.
void alcMacOSXMixerOutputRateProc(const ALdouble value)
{
    // The extension is looked up once per process; when it is missing the pointer stays null and
    // every later call does nothing.
    static bool looked = false;
    static MixerOutputRateProc proc = nullptr;
    if (!looked) {
        looked = true;
        proc = reinterpret_cast<MixerOutputRateProc>(alcGetProcAddress(nullptr, "alcMacOSXMixerOutputRate"));
    }
    if (proc) proc(value);
}

void interruptionListenerCallback(void* clientData, uint32_t interruptionState)
{
    auto* engine = static_cast<ZASoundEngine*>(clientData);
    // clientData is the engine registered in init.
    if (interruptionState == platform::kAudioSessionBeginInterruption) engine->audioSessionInterrupted();
    else if (interruptionState == platform::kAudioSessionEndInterruption) engine->audioSessionResumed();
}

// The largest gain a source may reach in this context: OpenAL Soft clamps each source to its
// maximum gain (1 by default), and the game asks for more (a click at 3.0).
float contextGainLimit()
{
    if (!alIsExtensionPresent("AL_SOFT_gain_clamp_ex")) return 1.0f;
    const float limit = alGetFloat(AL_GAIN_LIMIT_SOFT);
    // The result is never below 1, so sources never get a maximum gain lower than OpenAL's
    // default.
    return limit > 1.0f ? limit : 1.0f;
}

}  // namespace

// Takes effect only for an engine initialised after the call, since initOpenAL is what hands the
// rate to OpenAL.
void ZASoundEngine::setMixerSampleRate(float sampleRate)
{
    mixerRateSet = true;
    mixerSampleRate = sampleRate;
}

bool ZASoundEngine::init() { return init(kZAIgnoreAudioSession); }

// Returns true even without an audio device: functioning_ records that case, and no source groups
// are set up in it.
bool ZASoundEngine::init(uint32_t audioSessionCategory)
{
    asynchLoadProgress_ = 0;
    audioSessionCategory_ = audioSessionCategory;
    handleAudioSession_ = audioSessionCategory != kZAIgnoreAudioSession;
    if (handleAudioSession_) {
        platform::audioSession::initialize(interruptionListenerCallback, this);
        platform::audioSession::setCategory(audioSessionCategory_);
    }
    bufferTotal_ = kZABufferStartTotal;
    // The table starts at kZABufferStartTotal slots; loadBufferFromData grows it when a sound id
    // lies beyond the end.
    buffers_.assign(bufferTotal_, zaBufferInfo{});
    if (initOpenAL()) {
        const int all = sourceTotal_;
        setUpSourceGroups(&all, 1);
        functioning_ = true;
        // The listener gain is remembered here as the value that unmuting restores.
        preMuteGain_ = masterGain();
        mute_ = false;
        enabled_ = true;
        // Runs after the sources exist because the probe uses source 0.
        testGetGain();
    } else {
        functioning_ = false;
        ZALOG("no audio device: sound is off");
    }
    return true;
}

bool ZASoundEngine::initOpenAL()
{
    context_ = nullptr;
    if (!mixerRateSet) mixerSampleRate = 44100.0f;
    alcMacOSXMixerOutputRateProc(static_cast<ALdouble>(mixerSampleRate));
    device_ = platform::acquireAudioDevice();
    if (!device_) return false;
    // Gains above 1 must reach the mix as asked; an implementation that does not know the
    // attribute gets a plain context.
    const ALCint attributes[] = {AL_GAIN_LIMIT_SOFT, 16, 0};
    // The attribute list is zero-terminated.
    context_ = alcCreateContext(device_, attributes);
    if (!context_) context_ = alcCreateContext(device_, nullptr);
    if (!context_) {
        platform::releaseAudioDevice(device_);
        device_ = nullptr;
        return false;
    }
    // The context is made current first because buffer and source generation act on the current
    // context.
    alcMakeContextCurrent(context_);
    alDistanceModel(AL_NONE);
    generateBuffers(0, bufferTotal_ - 1);
    generateSources();
    alGetError();
    return true;
}

// The range is inclusive at both ends.
void ZASoundEngine::generateBuffers(int startIndex, int endIndex)
{
    if (buffers_.empty()) return;
    alGetError();
    for (int i = startIndex; i <= endIndex; ++i) {
        alGenBuffers(1, &buffers_[i].bufferId);
        buffers_[i].bufferData = nullptr;
        // A slot whose buffer name could not be made is marked failed, and playSound refuses any
        // slot that is not loaded.
        buffers_[i].bufferState = alGetError() != AL_NO_ERROR ? kZABufferFailed : kZABufferEmpty;
    }
}

void ZASoundEngine::generateSources()
{
    // sources_ is always kZAMaxSources long, and only the first sourceTotal_ entries are real,
    // usable sources.
    sources_.assign(kZAMaxSources, zaSourceInfo{});
    sourceTotal_ = 0;
    alGetError();
    const float gainLimit = contextGainLimit();
    // Generation stops at the first error, so the usable sources always form the prefix 0 to
    // sourceTotal_ - 1.
    while (sourceTotal_ < kZAMaxSources) {
        zaSourceInfo& info = sources_[sourceTotal_];
        alGenSources(1, &info.sourceId);
        if (alGetError() != AL_NO_ERROR) {
            info.usable = false;
            break;
        }
        alSourcei(info.sourceId, AL_BUFFER, 0);
        if (alGetError() != AL_NO_ERROR) break;
        // Raises each source's gain ceiling to the context limit so requested gains above 1 are
        // not clamped to 1.
        alSourcef(info.sourceId, AL_MAX_GAIN, gainLimit);
        alGetError();
        info.usable = true;
        ++sourceTotal_;
    }
    for (int i = sourceTotal_; i < kZAMaxSources; ++i) sources_[i].usable = false;
}

// Sets 0 and then 0.7 and reads the value back; getGainWorks_ is true only when the read returns
// exactly the last value set.
void ZASoundEngine::testGetGain()
{
    if (sourceTotal_ == 0) return;
    const ALuint first = sources_[0].sourceId;
    alSourcef(first, AL_GAIN, 0.0f);
    alSourcef(first, AL_GAIN, 0.7f);
    ALfloat value = 0;
    alGetSourcef(first, AL_GAIN, &value);
    getGainWorks_ = value == 0.7f;
}

// Each status is a source index shifted left once, with the low bit as the lock flag, and groups
// take consecutive sources; definitions {4, 2} give group 0 the statuses 0, 2, 4, 6 (sources 0 to
// 3) and group 1 the statuses 8, 10 (sources 4 and 5). A negative count becomes 0.
bool ZASoundEngine::setUpSourceGroups(const int* definitions, int total)
{
    sourceGroups_.assign(static_cast<size_t>(std::max(total, 0)), zaSourceGroup{});
    sourceGroupTotal_ = total;
    int base = 0;
    for (int g = 0; g < total; ++g) {
        zaSourceGroup& group = sourceGroups_[g];
        group.totalSources = std::max(definitions[g], 0);
        group.sourceStatuses.resize(group.totalSources);
        for (int j = 0; j < group.totalSources; ++j) group.sourceStatuses[j] = (base + j) * 2;
        base += group.totalSources;
    }
    dumpSourceGroupsInfo();
    return true;
}

bool ZASoundEngine::redefineSourceGroups(const int* definitions, int total)
{
    // Sounds are stopped before the old groups go, since the new groups may share those sources
    // out differently.
    if (!sourceGroups_.empty()) {
        stopAllSounds();
        freeSourceGroups();
    }
    return setUpSourceGroups(definitions, total);
}

void ZASoundEngine::freeSourceGroups()
{
    sourceGroups_.clear();
    sourceGroupTotal_ = 0;
}

void ZASoundEngine::defineSourceGroups(const std::vector<int>& sourceGroupDefinitions)
{
    redefineSourceGroups(sourceGroupDefinitions.data(), static_cast<int>(sourceGroupDefinitions.size()));
}

void ZASoundEngine::defineSourceGroups(const int* sourceGroupDefinitions, int total)
{
    redefineSourceGroups(sourceGroupDefinitions, total);
}

// Does no range check; each caller checks the group with hasSourceGroup first. Returns an index
// into sources_, not an OpenAL source name.
ALuint ZASoundEngine::getSourceIndexForSourceGroup(int sourceGroupId)
{
    zaSourceGroup& group = sourceGroups_[sourceGroupId];
    // An empty group has nothing to hand out.
    if (group.totalSources <= 0) return kZANoSourceId;
    // Scans the group once around, starting where the last search left off, and skips locked
    // sources. In a non-interruptible group it also skips playing sources; elsewhere a playing
    // source can be taken, and playSound then stops it.
    group.currentIndex = group.startIndex;
    ALuint result = kZANoSourceId;
    while (true) {
        const int status = group.sourceStatuses[group.currentIndex];
        if ((status & 1) == 0) {
            const int candidate = status >> 1;
            bool take = true;
            if (group.nonInterruptible) {
                ALint state = AL_STOPPED;
                alGetSourcei(sources_[candidate].sourceId, AL_SOURCE_STATE, &state);
                take = state != AL_PLAYING;
            }
            if (take) {
                result = static_cast<ALuint>(candidate);
                // With three sources and a start of 2, taking position 2 sets the start to 3,
                // which the check below wraps to 0.
                group.startIndex = group.currentIndex + 1;
                break;
            }
        }
        group.currentIndex = (group.currentIndex + 1) % group.totalSources;
        // Arriving back at the starting position means every source was skipped, and the group has
        // nothing to hand out.
        if (group.currentIndex == group.startIndex) break;
    }
    if (group.startIndex >= group.totalSources) group.startIndex = 0;
    return result;
}

// The check is compiled in only with ZT_THREAD_CHECKS; otherwise this does nothing.
void ZASoundEngine::assertBufferTableThread()
{
#ifdef ZT_THREAD_CHECKS
    ZTAssert(platform::RunLoop::isMainThread(), "ZASoundEngine's buffer table is for the main thread only");
#endif
}

// Returns kZAMuteSourceId when the engine is disabled or has no device, the slot is not loaded, or
// the group is blocked. Returns kZANoSourceId when the group does not exist, has no free source,
// or OpenAL reports an error. Otherwise returns the OpenAL source name. The pan becomes the x
// coordinate of the source's position.
ALuint ZASoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop)
{
    assertBufferTableThread();
    if (!enabled_ || !functioning_) return kZAMuteSourceId;
    if (soundId < 0 || soundId >= bufferTotal_ || buffers_[soundId].bufferState != kZABufferLoaded)
        return kZAMuteSourceId;
    const ALuint bufferId = buffers_[soundId].bufferId;
    if (!hasSourceGroup(sourceGroupId, "playSound")) return kZANoSourceId;
    if (sourceGroups_[sourceGroupId].blocked) return kZAMuteSourceId;
    const ALuint sourceIndex = getSourceIndexForSourceGroup(sourceGroupId);
    if (sourceIndex == kZANoSourceId) return kZANoSourceId;

    zaSourceInfo& source = sources_[sourceIndex];
    alGetError();
    ALint state = AL_STOPPED;
    alGetSourcei(source.sourceId, AL_SOURCE_STATE, &state);
    // A playing source is stopped first because OpenAL refuses to change the buffer of a playing
    // source.
    if (state == AL_PLAYING) alSourceStop(source.sourceId);
    alSourcei(source.sourceId, AL_BUFFER, static_cast<ALint>(bufferId));
    // A buffer that did not attach would play whatever the source held before.
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) return kZANoSourceId;
    alSourcef(source.sourceId, AL_PITCH, pitch);
    alSourcei(source.sourceId, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source.sourceId, AL_GAIN, gain);
    alSource3f(source.sourceId, AL_POSITION, pan, 0.0f, 0.0f);
    alGetError();
    alSourcePlay(source.sourceId);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) return kZANoSourceId;
    // Recorded so that unloadBuffer can find and detach every source still holding this buffer.
    source.attachedBufferId = bufferId;
    return source.sourceId;
}

void ZASoundEngine::stopSound(ALuint sourceId)
{
    if (!functioning_) return;
    alSourceStop(sourceId);
    alGetError();
}

void ZASoundEngine::stopSourceGroup(int sourceGroupId)
{
    if (!hasSourceGroup(sourceGroupId, "stopSourceGroup")) return;
    // Stops every source in the group, locked ones included.
    for (int status : sourceGroups_[sourceGroupId].sourceStatuses) alSourceStop(sources_[status >> 1].sourceId);
    alGetError();
}

void ZASoundEngine::stopAllSounds()
{
    for (int i = 0; i < sourceTotal_; ++i) alSourceStop(sources_[i].sourceId);
    alGetError();
}

bool ZASoundEngine::resizeBuffers(int increment)
{
    const int oldTotal = bufferTotal_;
    buffers_.resize(static_cast<size_t>(oldTotal + increment));
    bufferTotal_ += increment;
    // Only the new slots get buffer names; the existing slots keep theirs.
    generateBuffers(oldTotal, bufferTotal_ - 1);
    return true;
}

bool ZASoundEngine::loadBufferFromData(int soundId, void* soundData, ALenum format, ALsizei size, ALsizei freq)
{
    if (!functioning_ || soundId < 0) return false;
    assertBufferTableThread();
    if (soundId >= bufferTotal_) {
        // Grows in whole steps of kZABufferGrowth until soundId fits: with a total of 32 and a
        // growth of 16, sound id 40 gives ((40 - 32) / 16 + 1) * 16 = 16, for a total of 48.
        const int increment = ((soundId - bufferTotal_) / kZABufferGrowth + 1) * kZABufferGrowth;
        if (!resizeBuffers(increment)) return false;
    }
    zaBufferInfo& slot = buffers_[soundId];
    // The table is grown before this check, so a missing block still marks its own slot as failed.
    if (!soundData) {
        slot.bufferState = kZABufferFailed;
        return false;
    }
    // A loaded or failed slot is unloaded first, which gives it a fresh, empty buffer name.
    if (slot.bufferState != kZABufferEmpty && !unloadBuffer(soundId)) return false;
    alGetError();
    // OpenAL copies the samples into the buffer, so the caller keeps and frees its own block.
    alBufferData(buffers_[soundId].bufferId, format, soundData, size, freq);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) {
        buffers_[soundId].bufferState = kZABufferFailed;
        ZALOG("OpenAL refused the sound data of slot %d (error 0x%X)", soundId, lastErrorCode_);
        return false;
    }
    buffers_[soundId].bufferState = kZABufferLoaded;
    return true;
}

zaDecodedSound ZASoundEngine::decodeSoundFile(const std::string& fullPath)
{
    zaDecodedSound sound;
    // A name that resolved to nothing decodes to nothing: the slot fails like any bad file.
    if (!fullPath.empty()) sound.data.reset(ZAGetOpenALAudioData(fullPath, &sound.size, &sound.format, &sound.freq));
    return sound;
}

bool ZASoundEngine::loadBuffer(int soundId, const std::string& filePath)
{
    if (!functioning_) return false;
    // A file that cannot be found is only logged here; it still goes on to decoding so that its
    // slot ends up marked failed.
    const std::string path = ZAUtilities::fullPathFromRelativePath(filePath);
    if (path.empty()) ZALOG("sound file %s is not in the resource folder", filePath.c_str());
    const zaDecodedSound sound = decodeSoundFile(path);
    return loadBufferFromData(soundId, sound.data.get(), sound.format, sound.size, sound.freq);
}

void ZASoundEngine::loadBuffersAsynchronously(const std::vector<Ref<ZABufferLoadRequest>>& loadRequests)
{
    // Progress is reset before the loader starts.
    asynchLoadProgress_.store(0);
    Ref<ZAAsynchBufferLoader> loader =
        ztMake<ZAAsynchBufferLoader>(&ZAAsynchBufferLoader::init, loadRequests, this);
    if (loader) loader->start();
}

// Stops and detaches every source holding the slot's buffer, since OpenAL will not delete a buffer
// that is still attached. It then deletes the buffer and makes a new name, so the slot stays
// usable but empty; either step failing marks the slot failed.
bool ZASoundEngine::unloadBuffer(int soundId)
{
    assertBufferTableThread();
    if (soundId < 0 || soundId >= bufferTotal_) return false;
    zaBufferInfo& slot = buffers_[soundId];
    for (int i = 0; i < sourceTotal_; ++i) {
        zaSourceInfo& source = sources_[i];
        if (source.attachedBufferId != slot.bufferId) continue;
        alSourceStop(source.sourceId);
        lastErrorCode_ = alGetError();
        alSourcei(source.sourceId, AL_BUFFER, 0);
        lastErrorCode_ = alGetError();
        if (lastErrorCode_ == AL_NO_ERROR) source.attachedBufferId = 0;
    }
    alDeleteBuffers(1, &slot.bufferId);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) {
        slot.bufferState = kZABufferFailed;
        return false;
    }
    alGenBuffers(1, &slot.bufferId);
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) {
        slot.bufferState = kZABufferFailed;
        return false;
    }
    slot.bufferState = kZABufferEmpty;
    return true;
}

int ZASoundEngine::bufferStateForTesting(int soundId) const
{
    // An id outside the table reads as failed.
    return soundId >= 0 && soundId < bufferTotal_ ? buffers_[soundId].bufferState : kZABufferFailed;
}

bool ZASoundEngine::hasSourceGroup(int sourceGroupId, const char* operation) const
{
    // Without a device there are no groups, and the engine said so once when it started.
    if (!functioning_) return false;
    // Valid ids run from 0 to sourceGroupTotal_ - 1; any other id is logged and refused.
    if (sourceGroupId >= 0 && sourceGroupId < sourceGroupTotal_) return true;
    ZALOG("%s: no source group %d (there are %d); ignored", operation, sourceGroupId, sourceGroupTotal_);
    return false;
}

void ZASoundEngine::setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible)
{
    if (hasSourceGroup(sourceGroupId, "setSourceGroupNonInterruptible"))
        sourceGroups_[sourceGroupId].nonInterruptible = isNonInterruptible;
}

void ZASoundEngine::setSourceGroupEnabled(int sourceGroupId, bool enabledValue)
{
    if (!hasSourceGroup(sourceGroupId, "setSourceGroupEnabled")) return;
    sourceGroups_[sourceGroupId].blocked = enabledValue;
    if (enabledValue) stopSourceGroup(sourceGroupId);
}

bool ZASoundEngine::sourceGroupEnabled(int sourceGroupId) const
{
    return hasSourceGroup(sourceGroupId, "sourceGroupEnabled") && sourceGroups_[sourceGroupId].blocked;
}

// The chosen source is locked in its group, so round-robin searches skip it until
// soundSourcePreRelease unlocks it. The source starts at pitch 1, pan 0, gain 1 and not looping.
ZASoundSource* ZASoundEngine::soundSourceForSound(int soundId, int sourceGroupId)
{
    if (!hasSourceGroup(sourceGroupId, "soundSourceForSound")) return nullptr;
    const ALuint sourceIndex = getSourceIndexForSourceGroup(sourceGroupId);
    if (sourceIndex == kZANoSourceId) return nullptr;
    Ref<ZASoundSource> source =
        ztMake<ZASoundSource>(&ZASoundSource::init, sources_[sourceIndex].sourceId, static_cast<int>(sourceIndex), this);
    lockSource(static_cast<int>(sourceIndex), true);
    if (!soundSourceAttachToBuffer(source, soundId)) return nullptr;  // dropping it unlocks the source
    source->setPitch(1.0f);
    source->setPan(0.0f);
    source->setGain(1.0f);
    source->setLooping(false);
    // The extra retain balances the Ref dropping at return, so the autoreleased object survives to
    // the caller.
    source->retain();
    return static_cast<ZASoundSource*>(source->autorelease());
}

bool ZASoundEngine::soundSourceAttachToBuffer(ZASoundSource* soundSource, int soundId)
{
    // Only the range of soundId is checked here, not the slot's state.
    if (soundId < 0 || soundId >= bufferTotal_) return false;
    const ALuint bufferId = buffers_[soundId].bufferId;
    const ALuint sourceId = soundSource->sourceId_;
    ALint state = AL_STOPPED;
    alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) alSourceStop(sourceId);
    alGetError();
    alSourcei(sourceId, AL_BUFFER, static_cast<ALint>(bufferId));
    lastErrorCode_ = alGetError();
    if (lastErrorCode_ != AL_NO_ERROR) return false;
    sources_[soundSource->sourceIndex_].attachedBufferId = bufferId;
    soundSource->soundId_ = soundId;
    return true;
}

void ZASoundEngine::soundSourcePreRelease(ZASoundSource* soundSource)
{
    lockSource(static_cast<int>(soundSource->sourceIndex_), false);
}

// A source index appears at most once in a group, so the scan stops at the first match; it still
// visits every group, since redefined groups may list the same source in more than one of them.
void ZASoundEngine::lockSource(int sourceIndex, bool lock)
{
    for (zaSourceGroup& group : sourceGroups_) {
        for (int& status : group.sourceStatuses) {
            if ((status >> 1) != sourceIndex) continue;
            status = lock ? (status | 1) : (status & ~1);
            break;
        }
    }
}

float ZASoundEngine::masterGain() const
{
    // While muted the listener sits at 0, so the remembered gain is reported instead.
    if (mute_) return preMuteGain_;
    ALfloat gain = 0;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

void ZASoundEngine::setMasterGain(float gain)
{
    if (mute_) {
        // While muted the new gain is only stored, to be applied when the engine is unmuted.
        preMuteGain_ = gain;
        return;
    }
    alListenerf(AL_GAIN, gain);
}

void ZASoundEngine::setMute(bool muteValue)
{
    if (muteValue == mute_) return;
    if (muteValue) {
        // The gain is read before mute_ is set, so it comes from the listener and not from the
        // stored value.
        preMuteGain_ = masterGain();
        mute_ = true;
        alListenerf(AL_GAIN, 0.0f);
    } else {
        // mute_ is cleared first; otherwise setMasterGain would only store the gain and the
        // listener would stay at 0.
        mute_ = false;
        setMasterGain(preMuteGain_);
    }
}

void ZASoundEngine::setEnabled(bool enabledValue)
{
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    // Once disabled, playSound returns kZAMuteSourceId until the engine is enabled again.
    if (!enabled_) stopAllSounds();
}

// The session is released and the context is made non-current before it is suspended; each OpenAL
// error is cleared so none is left for the next call to read.
void ZASoundEngine::audioSessionInterrupted()
{
    platform::audioSession::setActive(false);
    alcMakeContextCurrent(nullptr);
    alGetError();
    alcSuspendContext(context_);
    alGetError();
}

void ZASoundEngine::audioSessionResumed()
{
    // The category is set again before the session is reactivated, then the context is made
    // current and processing resumes.
    platform::audioSession::setCategory(audioSessionCategory_);
    platform::audioSession::setActive(true);
    alcMakeContextCurrent(context_);
    alGetError();
    alcProcessContext(context_);
    alGetError();
}

void ZASoundEngine::detachLiveSources()
{
    // Each live source's engine pointer is cleared so that no source calls into the engine after
    // it is gone.
    for (ZASoundSource* source : liveSources_) source->engine_ = nullptr;
    liveSources_.clear();
}

ZASoundEngine::~ZASoundEngine()
{
    detachLiveSources();
    if (handleAudioSession_) platform::audioSession::removeListener(this);
    if (!context_) return;
    // The engine's own context, not whichever is current: during an interruption none is.
    ALCcontext* const current = alcGetCurrentContext();
    alcMakeContextCurrent(context_);
    stopAllSounds();
    freeSourceGroups();
    // Each buffer is detached before its source is deleted, and every source is deleted before the
    // buffers, since OpenAL will not delete a buffer still attached to a source.
    for (int i = 0; i < sourceTotal_; ++i) {
        alSourcei(sources_[i].sourceId, AL_BUFFER, 0);
        alDeleteSources(1, &sources_[i].sourceId);
        lastErrorCode_ = alGetError();
    }
    for (zaBufferInfo& slot : buffers_) alDeleteBuffers(1, &slot.bufferId);
    alGetError();
    buffers_.clear();
    // Another engine's context stays current: a load that ends late can end this one after
    // the next engine has started.
    alcMakeContextCurrent(current == context_ ? nullptr : current);
    alcDestroyContext(context_);
    context_ = nullptr;
    platform::releaseAudioDevice(device_);
    device_ = nullptr;
    sources_.clear();
}
