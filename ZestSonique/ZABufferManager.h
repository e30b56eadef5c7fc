// Effect file names to the sound engine's sound identifiers: each file is loaded into a buffer
// on first use; identifiers of released files are reused, the last released first.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "ZTObject.h"

class ZASoundEngine;

class ZABufferManager : public ZTObject {
public:
    [[nodiscard]] bool initWithEngine(ZASoundEngine* theSoundEngine);

    // The file's identifier, loading it when `create` is set and it is not loaded yet; −1 when
    // there is none (not loaded, or the load failed).
    int bufferForFile(const std::string& filePath, bool create);
    void releaseBufferForFile(const std::string& filePath);

private:
    // Keyed by the name exactly as the caller passed it.
    std::unordered_map<std::string, int> loadedBuffers_;
    std::vector<int> freedBuffers_;
    ZASoundEngine* soundEngine_ = nullptr;
    int nextBufferId_ = 0;
};
