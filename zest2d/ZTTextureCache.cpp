/*
 * Maps file paths, or caller keys, to textures held by retaining Refs, all on the main thread. A
 * synchronous load goes from addImage to makeTextureFromFile. That routes PVR files to
 * addPVRTCImage under their full path; other files are decoded and then stored by storeImage. An
 * asynchronous load creates a ZTAsyncObject and starts a detached thread that only decodes. The
 * thread then posts a call to the main run loop, which checks the table again, stores the texture,
 * invokes the callback and releases the request. Each public operation asserts the main thread
 * first, and the table has no lock.
 */
#include "ZTTextureCache.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <thread>

#include "ZTFileUtils.h"
#include "ZTMacros.h"
#include "ZTPVRTexture.h"
#include "platform/ImageCodec.h"
#include "platform/RunLoop.h"

namespace {

std::string lowercase(std::string text)
{
    // Passing a negative char to std::tolower is undefined, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    // The size test comes first so the subtraction cannot wrap.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Decodes a PNG or JPEG picture as the texture conversion expects it. JPEG pictures take a
// round trip through PNG, as they always have, so both kinds reach the texture alike.
std::unique_ptr<platform::Image> decodePicture(const std::string& path, const std::string& fullPath)
{
    std::string error;
    std::unique_ptr<platform::Image> image = platform::decodeImageFile(fullPath, &error);
    const std::string lower = lowercase(path);
    // The suffix is tested in lower case, so ".JPG" and ".Jpeg" also take the PNG round trip. The
    // error string is filled by whichever decode failed.
    if (image && (endsWith(lower, ".jpg") || endsWith(lower, ".jpeg"))) {
        std::vector<uint8_t> png = platform::encodePNG(*image);
        image = platform::decodeImageData(png.data(), png.size(), &error);
    }
    if (!image) ZTLOG("cannot load picture %s: %s", path.c_str(), error.c_str());
    return image;
}

}  // namespace

// ---- ZTAsyncObject ------------------------------------------------------------------------

bool ZTAsyncObject::initWithTarget(ZTObject* target, SEL_TextureLoaded selector, const std::string& path)
{
    target_ = Ref(target, kZTRetain);
    selector_ = selector;
    // The relative path is what later serves as the cache key.
    data_ = path;
    // PVR files load whole on the main thread, which resolves their path then.
    if (!endsWith(lowercase(path), ".pvr")) fullPath_ = ZTFileUtils::fullPathFromRelativePath(path);
    return true;
}

// ---- ZTTextureCache -----------------------------------------------------------------------

ZTTextureCache::ZTTextureCache() = default;

ZTTextureCache::~ZTTextureCache() = default;

void ZTTextureCache::assertMainThread()
{
    ZTAssert(platform::RunLoop::isMainThread(), "ZTTextureCache is for the main thread only");
}

bool ZTTextureCache::init()
{
    // Room for ten entries before the first rehash.
    textures_.reserve(10);
    return true;
}

ZTTexture2D* ZTTextureCache::makeTextureFromFile(const std::string& path)
{
    const std::string fullPath = ZTFileUtils::fullPathFromRelativePath(path);
    // A second addImage of the same relative PVR name misses the cache under that name, but
    // addPVRTCImage then finds it under the full path.
    if (endsWith(lowercase(path), ".pvr")) return addPVRTCImage(fullPath.c_str());
    std::unique_ptr<platform::Image> image = decodePicture(path, fullPath);
    return image ? storeImage(path, image.get()) : nullptr;
}

ZTTexture2D* ZTTextureCache::storeImage(const std::string& path, const platform::Image* image)
{
    // A failed initWithImage yields a null Ref, and nothing is stored.
    Ref<ZTTexture2D> texture = ztMake<ZTTexture2D>(&ZTTexture2D::initWithImage, image);
    if (!texture) {
        ZTLOG("cannot make a texture of picture %s (%u x %u)", path.c_str(), image->width(), image->height());
        return nullptr;
    }
    // operator[] replaces any entry already under this path.
    textures_[path] = texture;
    return texture;
}

ZTTexture2D* ZTTextureCache::addImage(const char* path)
{
    ZTAssert(path != nullptr, "TextureCache: fileimage MUST not be nill");
    assertMainThread();
    auto found = textures_.find(path);
    // Keys are the path as written, so "a.png" and "./a.png" become two entries.
    if (found != textures_.end()) return found->second;
    return makeTextureFromFile(path);
}

ZTTexture2D* ZTTextureCache::addPVRTCImage(const char* path)
{
    ZTAssert(path != nullptr, "TextureCache: fileimage MUST not be nill");
    assertMainThread();
    auto found = textures_.find(path);
    if (found != textures_.end()) return found->second;
    Ref<ZTTexture2D> texture = ztMake<ZTTexture2D>(&ZTTexture2D::initWithPVRTCFile, std::string(path));
    if (texture) textures_[path] = texture;
    return texture;
}

ZTTexture2D* ZTTextureCache::addPVRTCImage(const char* path, int bitsPerPixel, bool hasAlpha, int length)
{
    ZTAssert(path != nullptr, "TextureCache: fileimage MUST not be nill");
    ZTAssert(bitsPerPixel == 2 || bitsPerPixel == 4, "TextureCache: bpp must be either 2 or 4");
    assertMainThread();
    auto found = textures_.find(path);
    if (found != textures_.end()) return found->second;

    std::string bytes;
    // The read is capped, and an oversized file is reported separately from a short or unreadable
    // one.
    const ZTFileRead read =
        ZTFileUtils::readFile(ZTFileUtils::fullPathFromRelativePath(path), bytes, kZTPVRMaxFileBytes);
    if (read == ZTFileRead::kTooLarge) {
        ZTLOG("PVRTC file %s is larger than %zu bytes", path, kZTPVRMaxFileBytes);
        return nullptr;
    }
    // The file must hold at least one full level before initWithPVRTCData reads it.
    const size_t needed = ZTTexture2D::pvrtcDataSize(bitsPerPixel, length);
    if (read != ZTFileRead::kOK || bytes.size() < needed) {
        ZTLOG("PVRTC file %s holds %zu bytes, a level of side %d needs %zu", path, bytes.size(), length, needed);
        return nullptr;
    }
    Ref<ZTTexture2D> texture =
        ztMake<ZTTexture2D>(&ZTTexture2D::initWithPVRTCData, bytes.data(), 0, bitsPerPixel, hasAlpha, length);
    if (texture) textures_[path] = texture;
    return texture;
}

ZTTexture2D* ZTTextureCache::addCGImage(const platform::Image* image, const char* key)
{
    ZTAssert(image != nullptr, "TextureCache: image MUST not be nill");
    assertMainThread();
    // Without a key there is no lookup and no entry, so each call makes a new texture.
    if (key) {
        auto found = textures_.find(key);
        if (found != textures_.end()) return found->second;
    }
    Ref<ZTTexture2D> texture = ztMake<ZTTexture2D>(&ZTTexture2D::initWithImage, image);
    if (!texture) return nullptr;
    if (key) {
        textures_[key] = texture;
        return texture;
    }
    // Nobody else holds it yet: hand it out autoreleased.
    texture->retain();
    return static_cast<ZTTexture2D*>(texture->autorelease());
}

std::string ZTTextureCache::keyForImage(const platform::Image& image)
{
    return ztFormat("image-%llu", static_cast<unsigned long long>(image.uniqueID()));
}

void ZTTextureCache::addImageAsync(const char* path, ZTObject* target, SEL_TextureLoaded selector)
{
    ZTAssert(path != nullptr, "TextureCache: fileimage MUST not be nill");
    assertMainThread();
    auto found = textures_.find(path);
    if (found != textures_.end()) {
        // A cached texture reaches the callback synchronously, before this call returns.
        selector(target, found->second);
        return;
    }
    // The worker gets this reference; the main thread gives it back when the load is done,
    // so the count is only ever touched on the main thread.
    ZTAsyncObject* async = new ZTAsyncObject();
    if (!async->initWithTarget(target, selector, path)) {
        async->release();
        return;
    }
    // The detached thread's only link back is the async object, so the result must return through
    // the posted call.
    std::thread(&ZTTextureCache::addImageWithAsyncObject, async).detach();
}

void ZTTextureCache::addImageWithAsyncObject(ZTAsyncObject* async)
{
    const std::string& file = async->data();
    // A shared_ptr lets the posted lambda capture the picture by copy. A PVR file leaves it null.
    std::shared_ptr<platform::Image> image;
    // PVR files upload while they are read: they load whole on the main thread.
    if (!endsWith(lowercase(file), ".pvr")) image = decodePicture(file, async->fullPath());
    platform::RunLoop::main().performOnMain(
        [async, image] {
            ZTTextureCache* cache = sharedTextureCache();
            const std::string& key = async->data();
            ZTTexture2D* texture;
            // Another load of the same path may have stored a texture while this one decoded, so
            // that texture wins and the decoded picture is dropped. A PVR file loads here through
            // addImage. A failed decode of any other file reports null.
            auto found = cache->textures_.find(key);
            if (found != cache->textures_.end())
                texture = found->second;
            else if (image)
                texture = cache->storeImage(key, image.get());
            else
                texture = endsWith(lowercase(key), ".pvr") ? cache->addImage(key.c_str()) : nullptr;
            // The callback runs before the release, so the target it needs is still held by the
            // request.
            async->selector()(async->target(), texture);
            async->release();
        },
        false);
}

void ZTTextureCache::removeAllTextures()
{
    assertMainThread();
    // Only the cache's references go, so textures held elsewhere stay alive.
    textures_.clear();
}

void ZTTextureCache::removeUnusedTextures()
{
    assertMainThread();
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means only the cache's Ref holds the texture. For example, a texture also
        // retained by one sprite has a count of 2 and is kept.
        if (it->second->retainCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void ZTTextureCache::removeTexture(ZTTexture2D* texture)
{
    if (!texture) return;
    assertMainThread();
    // Scans every entry and removes all keys that point at this texture.
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void ZTTextureCache::removeTextureForKey(const char* key)
{
    if (!key) return;
    assertMainThread();
    // Erasing an absent key does nothing.
    textures_.erase(key);
}

ZTTexture2D* ZTTextureCache::textureForKey(const std::string& key) const
{
    assertMainThread();
    auto found = textures_.find(key);
    // Returns a non-owning pointer, and the cache keeps its reference.
    return found == textures_.end() ? nullptr : found->second.get();
}

size_t ZTTextureCache::textureCount() const
{
    assertMainThread();
    return textures_.size();
}

std::string ZTTextureCache::description() const
{
    return ztFormat("<%s = %08X | num of textures =  %i>", className().c_str(), addressTag(), int(textureCount()));
}
