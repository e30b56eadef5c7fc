#include "ZAAsynchBufferLoader.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "ZABufferLoadRequest.h"
#include "ZTMacros.h"
#include "ZASoundEngine.h"
#include "ZAUtilities.h"
#include "platform/RunLoop.h"

namespace {

// The loaders whose work has not ended. Never freed: at the process's end the loaders it still
// lists (and what they hold) are the process's, not leaks.
struct zaLoadsInProgress {
    std::mutex lock;
    std::vector<ZAAsynchBufferLoader*> loaders;
    std::atomic<bool> processEnding{false};
};

zaLoadsInProgress& loadsInProgress()
{
    static auto* const loads = new zaLoadsInProgress;
    return *loads;
}

}  // namespace

ZAAsynchBufferLoader::~ZAAsynchBufferLoader()
{
    // The last buffer (or, for an empty list, the worker) leads here: the worker is leaving already.
    if (worker_.joinable()) worker_.join();
}

bool ZAAsynchBufferLoader::init(const std::vector<Ref<ZABufferLoadRequest>>& loadRequests, ZASoundEngine* soundEngine)
{
    ZTAssert(soundEngine != nullptr, "ZAAsynchBufferLoader needs a sound engine");
    loadRequests_ = loadRequests;
    soundEngine_ = Ref(soundEngine, kZTRetain);
    jobs_.clear();
    jobs_.reserve(loadRequests_.size());
    for (const Ref<ZABufferLoadRequest>& request : loadRequests_) {
        ZTAssert(request, "ZAAsynchBufferLoader: a load request is missing");
        // Resolved here: the resource folder is the main thread's to read.
        jobs_.push_back({request->soundId(), ZAUtilities::fullPathFromRelativePath(request->filePath())});
    }
    landed_ = 0;
    finished_ = false;
    return true;
}

void ZAAsynchBufferLoader::start()
{
    ZTAssert(platform::RunLoop::isMainThread() && !worker_.joinable() && !finished_,
             "ZAAsynchBufferLoader starts once, on the main thread");
    // Registered once the run loop exists, so that the hook runs before the loop is destroyed.
    static const bool stopsAtExit = [] {
        platform::RunLoop::main();
        loadsInProgress();
        return std::atexit([] { stopWorkersAtExit(); }) == 0;
    }();
    (void)stopsAtExit;
    soundEngine_->setAsynchLoadProgress(0.0f);
    // The work's own reference, given back by finish() on the main thread.
    retain();
    zaLoadsInProgress& loads = loadsInProgress();
    std::lock_guard guard(loads.lock);
    loads.loaders.push_back(this);
    worker_ = std::thread([this] { main(); });
}

void ZAAsynchBufferLoader::stopWorkersAtExit()
{
    zaLoadsInProgress& loads = loadsInProgress();
    loads.processEnding = true;
    std::lock_guard guard(loads.lock);
    for (ZAAsynchBufferLoader* loader : loads.loaders)
        if (loader->worker_.joinable() && loader->worker_.get_id() != std::this_thread::get_id()) loader->worker_.join();
}

void ZAAsynchBufferLoader::main()
{
    const std::atomic<bool>& processEnding = loadsInProgress().processEnding;
    for (const Job& job : jobs_) {
        if (processEnding) return;
        // Shared so that the posted call stays copyable; the block is freed with its last holder.
        auto sound = std::make_shared<zaDecodedSound>(ZASoundEngine::decodeSoundFile(job.fullPath));
        platform::RunLoop::postToMain([this, soundId = job.soundId, sound] { handOver(soundId, *sound); });
    }
    if (jobs_.empty()) platform::RunLoop::postToMain([this] { finish(); });
}

void ZAAsynchBufferLoader::handOver(int soundId, const zaDecodedSound& sound)
{
    // A failed load is not reported here: the slot's state shows it.
    soundEngine_->loadBufferFromData(soundId, sound.data.get(), sound.format, sound.size, sound.freq);
    ++landed_;
    if (landed_ == jobs_.size()) {
        finish();
        return;
    }
    // The share landed so far, rather than a running sum of steps that could pass 1 early.
    soundEngine_->setAsynchLoadProgress(static_cast<float>(landed_) / static_cast<float>(jobs_.size()));
}

void ZAAsynchBufferLoader::finish()
{
    soundEngine_->setAsynchLoadProgress(1.0f);
    finished_ = true;
    {
        zaLoadsInProgress& loads = loadsInProgress();
        std::lock_guard guard(loads.lock);
        loads.loaders.erase(std::find(loads.loaders.begin(), loads.loaders.end(), this));
    }
    release();
}
