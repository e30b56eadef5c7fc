// Loads a list of sound files into the sound engine in the background. The worker thread only
// reads the files into PCM; each block is handed to the main run loop, where it is uploaded
// into its buffer slot and the engine's progress moves on, so the buffer table and OpenAL's
// error state are used on the main thread alone. The worker touches no engine object (their
// counts are a main-thread matter): it works from its own copy of the list. The worker is
// detached: it reaches the loader only through its posts, so nothing waits for it, and a process
// that ends mid-load leaves it reading; the main run loop is never destroyed, so its late posts
// are safe and simply never run.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ZTObject.h"

class ZABufferLoadRequest;
class ZASoundEngine;
struct zaDecodedSound;

class ZAAsynchBufferLoader : public ZTObject {
public:
    [[nodiscard]] bool init(const std::vector<Ref<ZABufferLoadRequest>>& loadRequests, ZASoundEngine* soundEngine);
    // Main thread: sets the progress to 0 and starts the worker. The loader and its engine stay
    // alive until the last buffer has landed and the progress reads 1.
    void start();
    bool isFinished() const { return finished_; }

private:
    // What the worker reads: plain copies, fixed before it starts.
    struct Job {
        int soundId;
        std::string fullPath;
    };

    // The worker thread's body: decodes each job and posts it to `loader` on the main thread.
    static void main(ZAAsynchBufferLoader* loader, const std::vector<Job>& jobs);
    // Main thread: uploads one decoded file and moves the progress on; the last one finishes.
    void handOver(int soundId, const zaDecodedSound& sound);
    // Main thread: progress 1, then lets go of the reference the work held.
    void finish();

    std::vector<Ref<ZABufferLoadRequest>> loadRequests_;
    Ref<ZASoundEngine> soundEngine_;
    std::vector<Job> jobs_;
    size_t landed_ = 0;
    bool started_ = false;
    bool finished_ = false;
};
