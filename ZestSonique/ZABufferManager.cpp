#include "ZABufferManager.h"

#include "ZASoundEngine.h"

bool ZABufferManager::initWithEngine(ZASoundEngine* theSoundEngine)
{
    soundEngine = theSoundEngine;
    loadedBuffers.reserve(64);
    nextBufferId = 0;
    return true;
}

int ZABufferManager::bufferForFile(const std::string& filePath, bool create)
{
    if (auto found = loadedBuffers.find(filePath); found != loadedBuffers.end()) return found->second;
    if (!create) return -1;
    int soundId;
    if (!freedBuffers.empty()) {
        soundId = freedBuffers.back();
        freedBuffers.pop_back();
    } else {
        soundId = nextBufferId++;
    }
    if (!soundEngine->loadBuffer(soundId, filePath)) {
        // Nothing is remembered for the name: the next call tries again with this identifier.
        freedBuffers.push_back(soundId);
        return -1;
    }
    loadedBuffers[filePath] = soundId;
    return soundId;
}

void ZABufferManager::releaseBufferForFile(const std::string& filePath)
{
    const int soundId = bufferForFile(filePath, false);
    if (soundId == -1) return;
    soundEngine->unloadBuffer(soundId);
    loadedBuffers.erase(filePath);
    freedBuffers.push_back(soundId);
}
