// A control object for one source of the sound engine, for callers that start, stop and shape
// one sound themselves. While it exists its source is locked: the engine's round robin never
// takes it for another sound.
#pragma once

#include <AL/al.h>

#include "ZAAudioInterruptProtocol.h"
#include "ZTObject.h"

class ZASoundEngine;

class ZASoundSource : public ZTObject, public ZAAudioInterruptProtocol, public ZAAudioTransportProtocol {
public:
    ~ZASoundSource() override;

    // Only the engine makes these.
    [[nodiscard]] bool init(ALuint sourceId, int sourceIndex, ZASoundEngine* soundEngine);

    float pitch() const;
    void setPitch(float pitch);
    float gain() const;
    void setGain(float gain);
    float pan() const;
    void setPan(float pan);
    bool looping() const;
    void setLooping(bool looping);
    bool isPlaying() const;
    int soundId() const { return soundId_; }
    // Attaches the sound's buffer to the source (stopping it first when it plays).
    void setSoundId(int soundId);
    int lastError() const { return lastError_; }

    bool play() override;
    bool pause() override;
    bool stop() override;
    bool rewind() override;

    bool mute() const override { return mute_; }
    void setMute(bool muteValue) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabledValue) override;

    ALuint sourceId() const { return sourceId_; }
    int sourceIndex() const { return static_cast<int>(sourceIndex_); }
    // False once the engine has gone; the object then does nothing.
    bool attached() const { return engine_ != nullptr; }

private:
    // Reads the OpenAL error into lastError; answers whether there was none.
    bool checkError() const;
    // Runs `call` with the AL source while the engine lives and keeps its error; false when
    // detached or failed.
    template <class Call>
    bool onSource(Call call) const;

    mutable int lastError_ = 0;
    ALuint sourceId_ = 0;
    ALuint sourceIndex_ = 0;
    ZASoundEngine* engine_ = nullptr;
    int soundId_ = 0;
    float preMuteGain_ = 1.0f;
    bool enabled_ = true;
    bool mute_ = false;

    friend class ZASoundEngine;
};
