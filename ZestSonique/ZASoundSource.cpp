#include "ZASoundSource.h"

#include <algorithm>

#include "ZASoundEngine.h"

bool ZASoundSource::init(ALuint sourceId, int sourceIndex, ZASoundEngine* soundEngine)
{
    _sourceId = sourceId;
    _engine = soundEngine;
    _sourceIndex = static_cast<ALuint>(sourceIndex);
    enabled_ = true;
    mute_ = false;
    _engine->liveSources_.push_back(this);
    _preMuteGain = gain();
    return true;
}

ZASoundSource::~ZASoundSource()
{
    if (!_engine) return;
    _engine->_soundSourcePreRelease(this);
    std::erase(_engine->liveSources_, this);
}

bool ZASoundSource::checkError() const
{
    lastError_ = alGetError();
    return lastError_ == AL_NO_ERROR;
}

float ZASoundSource::pitch() const
{
    ALfloat value = 0;
    if (!_engine) return value;
    alGetSourcef(_sourceId, AL_PITCH, &value);
    checkError();
    return value;
}

void ZASoundSource::setPitch(float pitch)
{
    if (!_engine) return;
    alSourcef(_sourceId, AL_PITCH, pitch);
    checkError();
}

float ZASoundSource::gain() const
{
    if (mute_) return _preMuteGain;
    ALfloat value = 0;
    if (!_engine) return value;
    alGetSourcef(_sourceId, AL_GAIN, &value);
    checkError();
    return value;
}

void ZASoundSource::setGain(float gain)
{
    if (mute_) {
        _preMuteGain = gain;
        return;
    }
    if (!_engine) return;
    alSourcef(_sourceId, AL_GAIN, gain);
    checkError();
}

float ZASoundSource::pan() const
{
    ALfloat x = 0, y = 0, z = 0;
    if (!_engine) return x;
    alGetSource3f(_sourceId, AL_POSITION, &x, &y, &z);
    checkError();
    return x;
}

void ZASoundSource::setPan(float pan)
{
    if (!_engine) return;
    alSource3f(_sourceId, AL_POSITION, pan, 0.0f, 0.0f);
    checkError();
}

bool ZASoundSource::looping() const
{
    ALint value = AL_FALSE;
    if (!_engine) return false;
    alGetSourcei(_sourceId, AL_LOOPING, &value);
    checkError();
    return value != AL_FALSE;
}

void ZASoundSource::setLooping(bool looping)
{
    if (!_engine) return;
    alSourcei(_sourceId, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    checkError();
}

bool ZASoundSource::isPlaying() const
{
    ALint state = AL_STOPPED;
    if (!_engine) return false;
    alGetSourcei(_sourceId, AL_SOURCE_STATE, &state);
    checkError();
    return state == AL_PLAYING;
}

void ZASoundSource::setSoundId(int soundId)
{
    if (_engine) _engine->_soundSourceAttachToBuffer(this, soundId);
}

bool ZASoundSource::play()
{
    if (!enabled_ || !_engine) return false;
    alSourcePlay(_sourceId);
    return checkError();
}

bool ZASoundSource::pause()
{
    if (!_engine) return false;
    alSourcePause(_sourceId);
    return checkError();
}

bool ZASoundSource::stop()
{
    if (!_engine) return false;
    alSourceStop(_sourceId);
    return checkError();
}

bool ZASoundSource::rewind()
{
    if (!_engine) return false;
    alSourceRewind(_sourceId);
    return checkError();
}

void ZASoundSource::setMute(bool muteValue)
{
    if (muteValue == mute_) return;
    if (muteValue) {
        _preMuteGain = gain();
        setGain(0.0f);
        mute_ = true;
    } else {
        mute_ = false;
        setGain(_preMuteGain);
    }
}

void ZASoundSource::setEnabled(bool enabledValue)
{
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    if (!enabled_) stop();
}
