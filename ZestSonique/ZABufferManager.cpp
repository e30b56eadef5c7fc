/*
 * Hands out sound identifiers for effect file names, asking the sound engine to load each new file
 * and reusing the identifiers of released files from a stack.
 */
#include "ZABufferManager.h"

#include "ZASoundEngine.h"

bool ZABufferManager::initWithEngine(ZASoundEngine* theSoundEngine)
{
    soundEngine_ = theSoundEngine;
    loadedBuffers_.reserve(64);
    nextBufferId_ = 0;
    return true;
}

int ZABufferManager::bufferForFile(const std::string& filePath, bool create)
{
    if (auto found = loadedBuffers_.find(filePath); found != loadedBuffers_.end()) return found->second;
    if (!create) return -1;
    int soundId;
    // Example: ids 0, 1 and 2 are handed out, then 1 and 2 are released; the next new files get 2,
    // then 1, then 3.
    if (!freedBuffers_.empty()) {
        soundId = freedBuffers_.back();
        freedBuffers_.pop_back();
    } else {
        soundId = nextBufferId_++;
    }
    if (!soundEngine_->loadBuffer(soundId, filePath)) {
        // Nothing is remembered for the name: the next call tries again with this identifier.
        freedBuffers_.push_back(soundId);
        return -1;
    }
    loadedBuffers_[filePath] = soundId;
    return soundId;
}

void ZABufferManager::releaseBufferForFile(const std::string& filePath)
{
    // A name that is not loaded gives -1 here, so releasing it twice, or releasing an unknown
    // name, does nothing.
    const int soundId = bufferForFile(filePath, false);
    if (soundId == -1) return;
    soundEngine_->unloadBuffer(soundId);
    loadedBuffers_.erase(filePath);
    freedBuffers_.push_back(soundId);
}
