/*
 * Thin wrappers over the shared audio engine that append each effect to an attached test log and
 * keep a pause-minus-resume count for music.
 */
#include "GameSound.h"

#include "SimpleAudioEngine.h"

namespace GameSound {
namespace {
std::vector<Played>* recorder = nullptr;
int pausedBalance = 0;
}  // namespace

void playEffect(const char* file, float pitch, float pan, float gain)
{
    // The log keeps file, pitch and gain; pan is dropped.
    if (recorder) recorder->push_back({file, pitch, gain});
    SimpleAudioEngine::sharedEngine()->playEffect(file, pitch, pan, gain);
}

void pauseMusic()
{
    ++pausedBalance;
    SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
}

void resumeMusic()
{
    --pausedBalance;
    SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
}

void setRecorder(std::vector<Played>* log)
{
    recorder = log;
    // Attaching or detaching a log restarts the pause count at zero.
    pausedBalance = 0;
}

int musicPausedBalance() { return pausedBalance; }

}  // namespace GameSound
