#include "ZAAsynchBufferLoader.h"

#include <memory>
#include <thread>

#include "ZABufferLoadRequest.h"
#include "ZTMacros.h"
#include "ZASoundEngine.h"
#include "ZAUtilities.h"
#include "platform/RunLoop.h"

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
    ZTAssert(platform::RunLoop::isMainThread() && !started_, "ZAAsynchBufferLoader starts once, on the main thread");
    started_ = true;
    soundEngine_->setAsynchLoadProgress(0.0f);
    // The work's own reference, given back by finish() on the main thread.
    retain();
    // The worker gets its own copy of the list: its last post may let the loader go while it is
    // still leaving, so after posting it touches nothing of the loader's.
    std::thread([this, jobs = jobs_] { main(this, jobs); }).detach();
}

void ZAAsynchBufferLoader::main(ZAAsynchBufferLoader* loader, const std::vector<Job>& jobs)
{
    for (const Job& job : jobs) {
        // Shared so that the posted call stays copyable; the block is freed with its last holder.
        auto sound = std::make_shared<zaDecodedSound>(ZASoundEngine::decodeSoundFile(job.fullPath));
        platform::RunLoop::postToMain([loader, soundId = job.soundId, sound] { loader->handOver(soundId, *sound); });
    }
    if (jobs.empty()) platform::RunLoop::postToMain([loader] { loader->finish(); });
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
