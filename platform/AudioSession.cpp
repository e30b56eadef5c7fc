/*
 * Keeps the process's audio session in one State behind one mutex, with small accessors that each
 * hold the lock for a single field. raiseInterruption reads the listener under the lock and calls
 * it unlocked, then walks a copy of the observer list and re-checks each observer's registration
 * before calling it, so a callback may itself call back into the session. The two test hooks are
 * the only writers of the other-audio flag and the route.
 */
#include "AudioSession.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform::audioSession {

namespace {

// Defaults until set: the solo ambient category, inactive, no other audio, route "Speaker", no
// listener and no observers.
struct State {
    std::mutex lock;
    AudioSessionInterruptionListener listener = nullptr;
    void* clientData = nullptr;
    uint32_t category = kAudioSessionCategory_SoloAmbientSound;
    bool active = false;
    bool otherAudio = false;
    std::string route = "Speaker";
    std::vector<AudioSessionObserver*> observers;
};

State& state()
{
    // Never destroyed: the audio device's exit clean-up (AudioDevice.h) ends its users, which
    // leave the session, after static objects made later than the device have gone.
    static State* const s = new State;
    return *s;
}

}  // namespace

void initialize(AudioSessionInterruptionListener listener, void* clientData)
{
    std::lock_guard guard(state().lock);
    state().listener = listener;
    state().clientData = clientData;
}

void removeListener(void* clientData)
{
    std::lock_guard guard(state().lock);
    // Only the owner that installed the listener can clear it; an older owner calling this after a
    // newer initialize leaves the newer listener in place.
    if (state().clientData != clientData) return;
    state().listener = nullptr;
    state().clientData = nullptr;
}

void setCategory(uint32_t category)
{
    std::lock_guard guard(state().lock);
    state().category = category;
}

uint32_t category()
{
    std::lock_guard guard(state().lock);
    return state().category;
}

void setActive(bool active)
{
    std::lock_guard guard(state().lock);
    state().active = active;
}

bool isActive()
{
    std::lock_guard guard(state().lock);
    return state().active;
}

bool otherAudioIsPlaying()
{
    std::lock_guard guard(state().lock);
    return state().otherAudio;
}

std::string audioRoute()
{
    std::lock_guard guard(state().lock);
    return state().route;
}

void addObserver(AudioSessionObserver* observer)
{
    std::lock_guard guard(state().lock);
    // No duplicate check: an observer added twice is told twice, and removeObserver's std::erase
    // drops every copy at once.
    state().observers.push_back(observer);
}

void removeObserver(AudioSessionObserver* observer)
{
    std::lock_guard guard(state().lock);
    std::erase(state().observers, observer);
}

void raiseInterruption(uint32_t interruptionState)
{
    AudioSessionInterruptionListener listener;
    void* clientData;
    {
        std::lock_guard guard(state().lock);
        listener = state().listener;
        clientData = state().clientData;
    }
    // Called outside the lock because std::mutex is not recursive: a listener that calls any
    // session function while the lock was held would deadlock.
    if (listener) listener(clientData, interruptionState);
    // Observers are told one at a time and re-checked, since one may go away during another's call.
    std::vector<AudioSessionObserver*> pending;
    {
        std::lock_guard guard(state().lock);
        pending = state().observers;
    }
    for (AudioSessionObserver* observer : pending) {
        {
            std::lock_guard guard(state().lock);
            if (std::find(state().observers.begin(), state().observers.end(), observer) == state().observers.end())
                continue;
        }
        // A state other than begin (1) or end (0) reaches the listener but no observer.
        if (interruptionState == kAudioSessionBeginInterruption) observer->audioSessionInterruptionBegan();
        else if (interruptionState == kAudioSessionEndInterruption) observer->audioSessionInterruptionEnded();
    }
}

void setOtherAudioPlayingForTesting(bool playing)
{
    std::lock_guard guard(state().lock);
    state().otherAudio = playing;
}

void setAudioRouteForTesting(const std::string& route)
{
    std::lock_guard guard(state().lock);
    state().route = route;
}

}  // namespace platform::audioSession
