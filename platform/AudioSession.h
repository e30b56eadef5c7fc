// The audio session: the application's category, its active flag, whether other audio plays,
// the audio route, and the interruption listener. A desktop has no phone calls or alarms, so
// interruptions come only from tests (or a future system hook) through raiseInterruption.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

using AudioSessionInterruptionListener = void (*)(void* clientData, uint32_t interruptionState);

constexpr uint32_t kAudioSessionBeginInterruption = 1;
constexpr uint32_t kAudioSessionEndInterruption = 0;

constexpr uint32_t kAudioSessionCategory_AmbientSound = 0x616D6269;      // 'ambi'
constexpr uint32_t kAudioSessionCategory_SoloAmbientSound = 0x736F6C6F;  // 'solo'
constexpr uint32_t kAudioSessionCategory_MediaPlayback = 0x6D656469;     // 'medi'
constexpr uint32_t kAudioSessionCategory_PlayAndRecord = 0x706C6172;     // 'plar'

// Told after the session listener when an interruption begins or ends (the long-audio players).
class AudioSessionObserver {
public:
    virtual ~AudioSessionObserver() = default;
    virtual void audioSessionInterruptionBegan() = 0;
    virtual void audioSessionInterruptionEnded() = 0;
};

namespace audioSession {

// Installs the interruption listener; a later call replaces the earlier one, so a new owner
// never leaves the session pointing at a freed one.
void initialize(AudioSessionInterruptionListener listener, void* clientData);
// Removes the listener when it was installed with this client data.
void removeListener(void* clientData);

void setCategory(uint32_t category);
uint32_t category();
void setActive(bool active);
bool isActive();
// Nothing else shares the speakers on a desktop: false unless a test says otherwise.
bool otherAudioIsPlaying();
// The current output route; "Speaker" on a desktop.
std::string audioRoute();

void addObserver(AudioSessionObserver* observer);
void removeObserver(AudioSessionObserver* observer);

// Calls the listener with the state (begin 1, end 0), then tells every observer. Main thread.
void raiseInterruption(uint32_t state);

// Test hooks.
void setOtherAudioPlayingForTesting(bool playing);
void setAudioRouteForTesting(const std::string& route);

}  // namespace audioSession
}  // namespace platform
