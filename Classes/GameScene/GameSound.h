// The game's sounds, played through the simple audio facade. A test may attach a log that
// receives every effect played, in order.
#pragma once

#include <string>
#include <vector>

namespace GameSound {

struct Played {
    std::string file;
    float pitch;
    float gain = 1.0f;
};

void playEffect(const char* file, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
void pauseMusic();
void resumeMusic();

// Null detaches the log.
void setRecorder(std::vector<Played>* log);
// Counts music pauses (+1) and resumes (−1) while a log is attached.
int musicPausedBalance();

}  // namespace GameSound
