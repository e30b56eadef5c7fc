/*
 * Gives callers direct control of one engine source. Every getter, setter and transport call goes
 * through onSource, which does nothing once engine_ is null and otherwise stores alGetError in
 * lastError_. init adds the object to the engine's liveSources_, and the destructor hands it back
 * through soundSourcePreRelease. Mute is emulated: the AL gain is set to zero and the audible gain
 * is kept in preMuteGain_.
 */
#include "ZASoundSource.h"

#include <algorithm>

#include "ZASoundEngine.h"

bool ZASoundSource::init(ALuint sourceId, int sourceIndex, ZASoundEngine* soundEngine)
{
    sourceId_ = sourceId;
    engine_ = soundEngine;
    sourceIndex_ = static_cast<ALuint>(sourceIndex);
    enabled_ = true;
    mute_ = false;
    engine_->liveSources_.push_back(this);
    // mute_ is already false here, so gain() reads the real AL gain rather than the default
    // preMuteGain_.
    preMuteGain_ = gain();
    return true;
}

ZASoundSource::~ZASoundSource()
{
    // A detached object has no engine left to notify.
    if (!engine_) return;
    engine_->soundSourcePreRelease(this);
    std::erase(engine_->liveSources_, this);
}

bool ZASoundSource::checkError() const
{
    lastError_ = alGetError();
    return lastError_ == AL_NO_ERROR;
}

template <class Call>
bool ZASoundSource::onSource(Call call) const
{
    if (!engine_) return false;
    call(sourceId_);
    return checkError();
}

float ZASoundSource::pitch() const
{
    ALfloat value = 0;
    onSource([&](ALuint source) { alGetSourcef(source, AL_PITCH, &value); });
    return value;
}

void ZASoundSource::setPitch(float pitch)
{
    onSource([&](ALuint source) { alSourcef(source, AL_PITCH, pitch); });
}

float ZASoundSource::gain() const
{
    // While muted the AL gain is 0, so report the gain that unmuting restores.
    if (mute_) return preMuteGain_;
    ALfloat value = 0;
    onSource([&](ALuint source) { alGetSourcef(source, AL_GAIN, &value); });
    return value;
}

void ZASoundSource::setGain(float gain)
{
    if (mute_) {
        // Only stored; setMute(false) applies it.
        preMuteGain_ = gain;
        return;
    }
    onSource([&](ALuint source) { alSourcef(source, AL_GAIN, gain); });
}

float ZASoundSource::pan() const
{
    ALfloat x = 0, y = 0, z = 0;
    onSource([&](ALuint source) { alGetSource3f(source, AL_POSITION, &x, &y, &z); });
    // Pan is the x of the source position; setPan zeroes y and z.
    return x;
}

void ZASoundSource::setPan(float pan)
{
    onSource([&](ALuint source) { alSource3f(source, AL_POSITION, pan, 0.0f, 0.0f); });
}

bool ZASoundSource::looping() const
{
    ALint value = AL_FALSE;
    onSource([&](ALuint source) { alGetSourcei(source, AL_LOOPING, &value); });
    return value != AL_FALSE;
}

void ZASoundSource::setLooping(bool looping)
{
    onSource([&](ALuint source) { alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE); });
}

bool ZASoundSource::isPlaying() const
{
    ALint state = AL_STOPPED;
    onSource([&](ALuint source) { alGetSourcei(source, AL_SOURCE_STATE, &state); });
    return state == AL_PLAYING;
}

void ZASoundSource::setSoundId(int soundId)
{
    if (engine_) engine_->soundSourceAttachToBuffer(this, soundId);
}

// A disabled source answers false without calling AL.
bool ZASoundSource::play() { return enabled_ && onSource(alSourcePlay); }

bool ZASoundSource::pause() { return onSource(alSourcePause); }

bool ZASoundSource::stop() { return onSource(alSourceStop); }

bool ZASoundSource::rewind() { return onSource(alSourceRewind); }

void ZASoundSource::setMute(bool muteValue)
{
    if (muteValue == mute_) return;
    if (muteValue) {
        // Order matters: gain() and setGain reach AL only while mute_ is still false.
        preMuteGain_ = gain();
        setGain(0.0f);
        mute_ = true;
    } else {
        // Cleared first so setGain writes to AL instead of storing.
        mute_ = false;
        setGain(preMuteGain_);
    }
}

void ZASoundSource::setEnabled(bool enabledValue)
{
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    if (!enabled_) stop();
}
