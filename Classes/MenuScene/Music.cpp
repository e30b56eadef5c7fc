/*
 * Reads and writes the sound switch through GameServices. play starts the music looping, and
 * playUnlessSwitchedOff does so only when the switch is on.
 */
#include "Music.h"

#include "Services/GameServices.h"
#include "SimpleAudioEngine.h"

namespace Music {

bool switchedOff() { return GameServices::shared().boolForKey(kSwitchKey); }

void storeSwitch(bool off) { GameServices::shared().setString(kSwitchKey, off ? "1" : "0"); }

void play() { SimpleAudioEngine::sharedEngine()->playBackgroundMusic(kFile, true); }

void playUnlessSwitchedOff()
{
    if (!switchedOff()) play();
}

}  // namespace Music
