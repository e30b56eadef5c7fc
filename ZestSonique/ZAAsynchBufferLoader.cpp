#include "ZAAsynchBufferLoader.h"

#include <memory>

#include "ZABufferLoadRequest.h"
#include "ZTMacros.h"
#include "ZASoundEngine.h"
#include "ZAUtilities.h"
#include "platform/RunLoop.h"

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
    soundEngine_->setAsynchLoadProgress(0.0f);
    // The work's own reference, given back by finish() on the main thread.
    retain();
    worker_ = std::thread([this] { main(); });
}

void ZAAsynchBufferLoader::main()
{
    for (const Job& job : jobs_) {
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
    release();
}
