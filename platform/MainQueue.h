// Work handed to the main thread by other threads (the music player's callbacks): posted from
// anywhere, run by the main loop between frames.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

void postToMainThread(std::function<void()> task);
// Runs the tasks posted so far, in order; answers how many ran. Main thread only.
size_t runMainThreadTasks();

}  // namespace platform
