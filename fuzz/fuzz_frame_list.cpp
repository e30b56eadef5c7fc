// Any bytes through the property-list reader and, when they read, the sprite-frame list
// checks and the frames made from them.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "ZTSpriteFrameCache.h"
#include "platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto list = platform::readPropertyList(data, size);
    if (!list) return 0;
    ZTSpriteFrameCache* cache = ZTSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithDictionary(*list, nullptr);
    // Whatever was taken in has finite geometry.
    if (const platform::PropertyList* frames = list->find("frames"))
        for (const std::string& name : frames->keys())
            if (ZTSpriteFrame* frame = cache->spriteFrameByName(name)) {
                const CGRect r = frame->rect();
                for (float v : {r.origin.x, r.origin.y, r.size.width, r.size.height})
                    if (!std::isfinite(v)) __builtin_trap();
            }
    ZTSpriteFrameCache::purgeSharedSpriteFrameCache();
    return 0;
}
