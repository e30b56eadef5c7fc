// The background music and the player's sound switch ("VolumeState": "1" is off, "0" or
// absent is on), which governs the music only.
#pragma once

namespace Music {

inline constexpr const char* kFile = "Zapnik.mp3";
inline constexpr const char* kSwitchKey = "VolumeState";

bool switchedOff();
// Stores the switch and flushes it.
void storeSwitch(bool off);
// From its beginning, looping.
void play();
void playUnlessSwitchedOff();

}  // namespace Music
