// The switches every part of the sound engine passes on (mute, enable) and the transport of a
// sound that a caller drives itself.
#pragma once

class ZAAudioInterruptProtocol {
public:
    virtual ~ZAAudioInterruptProtocol() = default;
    // Setting the state already held does nothing.
    virtual bool mute() const = 0;
    virtual void setMute(bool muteValue) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabledValue) = 0;
};

class ZAAudioTransportProtocol {
public:
    virtual ~ZAAudioTransportProtocol() = default;
    virtual bool play() = 0;
    virtual bool pause() = 0;
    virtual bool stop() = 0;
    virtual bool rewind() = 0;
};
