// The process-wide table of loaded pictures: each file becomes a texture once and is shared.
//
// Main thread only, like the GL context its textures are made in: every operation asserts it.
// An asynchronous load decodes on a worker thread that touches nothing but its own request
// (the path was resolved before it started) and the decoder; the lookup, upload, store and
// callback run in a call posted to the main run loop. So no table access can race, and the
// table needs no lock.
#pragma once

#include <string>
#include <unordered_map>

#include "ZTObject.h"
#include "ZTSelector.h"
#include "ZTSharedInstance.h"
#include "ZTTexture2D.h"

namespace platform {
class Image;
}

// Called on the main thread with the loaded texture, or null when the picture failed.
using SEL_TextureLoaded = ZTSelector<void(ZTTexture2D*)>;

// One pending background load.
class ZTAsyncObject : public ZTObject {
public:
    // Resolves the full path here, on the requesting (main) thread.
    [[nodiscard]] bool initWithTarget(ZTObject* target, SEL_TextureLoaded selector, const std::string& path);

    SEL_TextureLoaded selector() const { return selector_; }
    ZTObject* target() const { return target_; }
    const std::string& data() const { return data_; }
    const std::string& fullPath() const { return fullPath_; }

private:
    SEL_TextureLoaded selector_;
    Ref<ZTObject> target_;
    std::string data_;
    std::string fullPath_;
};

class ZTTextureCache : public ZTObject, public ZTSharedInstance<ZTTextureCache> {
public:
    static ZTTextureCache* sharedTextureCache() { return sharedInstance(); }
    static void purgeSharedTextureCache() { purgeSharedInstance(); }

    ZTTextureCache();
    ~ZTTextureCache() override;
    [[nodiscard]] bool init();

    // PNG, JPEG or PVR by the name's suffix; null (and no entry) when it cannot be loaded.
    // Stored under the path as written (PVR files under their full path).
    ZTTexture2D* addImage(const char* path);
    // Decodes on a worker thread, then uploads, stores and calls back in a call posted to the
    // main run loop. A picture already cached is handed to the target at once.
    void addImageAsync(const char* path, ZTObject* target, SEL_TextureLoaded selector);
    ZTTexture2D* addPVRTCImage(const char* path);
    // A headerless file of one square PVRTC level.
    ZTTexture2D* addPVRTCImage(const char* path, int bitsPerPixel, bool hasAlpha, int length);
    // Null `key`: a new texture every call, nothing cached.
    ZTTexture2D* addCGImage(const platform::Image* image, const char* key);
    // The key for an in-memory picture: its unique id, never reused by a later picture.
    static std::string keyForImage(const platform::Image& image);

    void removeAllTextures();
    // Drops every texture whose only holder is the cache.
    void removeUnusedTextures();
    void removeTexture(ZTTexture2D* texture);
    void removeTextureForKey(const char* key);

    // For inspection.
    ZTTexture2D* textureForKey(const std::string& key) const;
    size_t textureCount() const;

    std::string description() const override;

    // The worker thread's body: decodes the picture and posts the rest to the main thread.
    // It touches neither the cache, nor the object's reference count, nor anything shared
    // but the decoder.
    static void addImageWithAsyncObject(ZTAsyncObject* async);

private:
    static void assertMainThread();
    ZTTexture2D* makeTextureFromFile(const std::string& path);
    ZTTexture2D* storeImage(const std::string& path, const platform::Image* image);

    std::unordered_map<std::string, Ref<ZTTexture2D>> textures_;
};
