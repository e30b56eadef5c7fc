#include "AudioDevice.h"

#include <mutex>

namespace platform {

namespace {
std::mutex deviceLock;
ALCdevice* sharedDevice = nullptr;
int users = 0;
}  // namespace

ALCdevice* acquireAudioDevice()
{
    std::lock_guard guard(deviceLock);
    if (!sharedDevice) sharedDevice = alcOpenDevice(nullptr);
    if (sharedDevice) ++users;
    return sharedDevice;
}

void releaseAudioDevice(ALCdevice* device)
{
    std::lock_guard guard(deviceLock);
    if (!device || device != sharedDevice || users == 0) return;
    if (--users == 0) {
        alcCloseDevice(sharedDevice);
        sharedDevice = nullptr;
    }
}

}  // namespace platform
