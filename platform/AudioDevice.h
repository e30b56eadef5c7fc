// The one OpenAL output device of the process, shared by the sound engine's context and the
// music player's: opened by the first user, closed when the last one lets go, and at the
// latest when the process ends.
#pragma once

#include <AL/alc.h>

namespace platform {

// The default device, or null when there is none (no sound card, no driver, or the process is
// ending and has closed it already).
ALCdevice* acquireAudioDevice();
void releaseAudioDevice(ALCdevice* device);

// How a long-lived user of the device (a shared instance that owns contexts, sources and a
// streaming thread) lets go of it when the process ends. At exit, on the main thread of the
// process that opened the device, every one named runs, the last named first; a device still
// held after them (by a load that was still running) is then closed with its contexts. That
// is before OpenAL's own clean-up, which reports a device left open and tears down the locks a
// thread still using OpenAL would then take. Naming one twice changes nothing.
void letGoOfAudioDeviceAtExit(void (*letGo)());

}  // namespace platform
