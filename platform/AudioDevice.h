// The one OpenAL output device of the process, shared by the sound engine's context and the
// music player's: opened by the first user, closed when the last one lets go.
#pragma once

#include <AL/alc.h>

namespace platform {

// The default device, or null when there is none (no sound card, no driver).
ALCdevice* acquireAudioDevice();
void releaseAudioDevice(ALCdevice* device);

}  // namespace platform
