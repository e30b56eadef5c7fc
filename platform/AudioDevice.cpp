#include "AudioDevice.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "RunLoop.h"

namespace platform {

namespace {
std::mutex deviceLock;
ALCdevice* sharedDevice = nullptr;
int users = 0;
// Made before main, so it is still there when the exit handler (put in later) runs.
std::vector<void (*)()> exitLetGos;
bool exitHandlerSet = false;
bool closedAtExit = false;
// The process that opened the device: a forked child inherits the exit handler, but not the
// device's mixer thread, and perhaps a lock a thread of the parent held at the fork.
std::atomic<pid_t> openedBy{0};

void closeAtExit()
{
    if (getpid() != openedBy.load()) return;
    // An exit from another thread leaves the main thread's objects to it.
    if (!RunLoop::isMainThread()) return;
    std::vector<void (*)()> letGos;
    {
        std::lock_guard guard(deviceLock);
        letGos = exitLetGos;
    }
    // Unlocked: each lets go through releaseAudioDevice.
    std::for_each(letGos.rbegin(), letGos.rend(), [](void (*letGo)()) { letGo(); });
    std::lock_guard guard(deviceLock);
    closedAtExit = true;
    if (!sharedDevice) return;
    alcMakeContextCurrent(nullptr);
    alcCloseDevice(sharedDevice);
    sharedDevice = nullptr;
    users = 0;
}
}  // namespace

ALCdevice* acquireAudioDevice()
{
    std::lock_guard guard(deviceLock);
    if (closedAtExit) return nullptr;
    if (!sharedDevice) {
        sharedDevice = alcOpenDevice(nullptr);
        if (!sharedDevice) return nullptr;
        openedBy = getpid();
        // Put in after OpenAL's library has started, so it runs before the library's clean-up.
        if (!exitHandlerSet) exitHandlerSet = std::atexit(closeAtExit) == 0;
    }
    ++users;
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

void letGoOfAudioDeviceAtExit(void (*letGo)())
{
    std::lock_guard guard(deviceLock);
    if (std::find(exitLetGos.begin(), exitLetGos.end(), letGo) == exitLetGos.end()) exitLetGos.push_back(letGo);
}

}  // namespace platform
