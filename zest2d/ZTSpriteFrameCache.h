// The process-wide table of named sprite frames, filled by hand or from sprite-frame property
// lists (format 0: numbers per field; format 1: geometry strings).
#pragma once

#include <string>
#include <unordered_map>

#include "ZTObject.h"
#include "ZTSharedInstance.h"
#include "ZTSpriteFrame.h"

namespace platform {
class PropertyList;
}

class ZTSprite;

class ZTSpriteFrameCache : public ZTObject, public ZTSharedInstance<ZTSpriteFrameCache> {
public:
    static ZTSpriteFrameCache* sharedSpriteFrameCache() { return sharedInstance(); }
    static void purgeSharedSpriteFrameCache() { purgeSharedInstance(); }

    [[nodiscard]] bool init();

    // A list in an unsupported format, or one whose entries have the wrong types, is logged
    // and refused whole: nothing is added. `texture` may be null.
    void addSpriteFramesWithDictionary(const platform::PropertyList& dictionary, ZTTexture2D* texture);
    void addSpriteFramesWithFile(const char* file, ZTTexture2D* texture);
    // The texture is the picture of the same name with the extension "png".
    void addSpriteFramesWithFile(const char* file);

    // Replaces a frame of the same name.
    void addSpriteFrame(ZTSpriteFrame* frame, const std::string& name);
    // Null when absent.
    ZTSpriteFrame* spriteFrameByName(const std::string& name) const;
    ZTSprite* createSpriteWithFrameName(const std::string& name);

    void removeSpriteFrames();
    // Drops every frame whose only holder is the cache.
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);

    size_t frameCount() const { return spriteFrames_.size(); }
    std::string description() const override;

private:
    std::unordered_map<std::string, Ref<ZTSpriteFrame>> spriteFrames_;
};
