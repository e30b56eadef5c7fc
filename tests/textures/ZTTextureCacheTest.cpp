/*
 * Exercises the shared texture cache, which hands out one texture per requested key. The fixture
 * writes three small pictures into its folder before each test. It purges the shared cache
 * afterwards, so every test starts from an empty table. The tests cover several cases. Repeated
 * names come from the table. Bad files give null and a log line. Removals spare textures someone
 * else still retains. In-memory images are cached only when given a key. Asynchronous loads decode
 * off the main thread and call back through the main run loop, which `waitFor` pumps. Misuse from
 * another thread, or with missing arguments, aborts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "BadPictures.h"
#include "TestPictures.h"
#include "TextureTestGL.h"
#include "ZTAutoreleasePool.h"
#include "ZTTextureCache.h"
#include "platform/ResourceBundle.h"
#include "platform/RunLoop.h"

using namespace testpics;

namespace {

// Fixture shared by every cache test; the folder member lives as long as the test, so the pictures
// stay readable throughout.
class TextureCacheTest : public TextureTestGL {
protected:
    void SetUp() override
    {
        TextureTestGL::SetUp();
        // A 3 × 5 picture; later tests recognise it by that content size.
        writeFile(folder.file("ship.png"), pngOf(3, 5, true, [](uint32_t, uint32_t) { return RGBA{255, 0, 0, 255}; }));
        writeFile(folder.file("earth.png"), pngOf(8, 8, false, [](uint32_t, uint32_t) { return RGBA{0, 0, 255, 255}; }));
        // Expected to decode to 16 × 8, red on the left and blue on the right; the JPEG test
        // samples both halves.
        writeFile(folder.file("photo.jpg"), kRedBlueJPEG, sizeof kRedBlueJPEG);
    }
    // Without the purge, entries from one test would remain in the singleton and break the next
    // test's `textureCount` expectations.
    void TearDown() override { ZTTextureCache::purgeSharedTextureCache(); }

    // Fetched on every use because a purge replaces the shared instance, as the purge test shows.
    static ZTTextureCache* cache() { return ZTTextureCache::sharedTextureCache(); }

    ResourceFolder folder;
};

TEST_F(TextureCacheTest, SameNameGivesTheSameTextureWithoutReadingAgain)
{
    ZTTexture2D* first = cache()->addImage("ship.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->contentSize(), CGSizeMake(3, 5));
    EXPECT_EQ(first->retainCount(), 1u);  // the cache is its only holder
    // With the file deleted, the second request can only succeed if it is served from the table
    // rather than read again.
    std::filesystem::remove(folder.file("ship.png"));
    EXPECT_EQ(cache()->addImage("ship.png"), first);
    EXPECT_EQ(cache()->textureCount(), 1u);
    EXPECT_EQ(cache()->textureForKey("ship.png"), first);
}

TEST_F(TextureCacheTest, NameAndFullPathAreDifferentEntries)
{
    ZTTexture2D* byName = cache()->addImage("earth.png");
    // The full path is a different string from the bare name, so it becomes a second key and a
    // second texture of the same file.
    ZTTexture2D* byPath = cache()->addImage(folder.file("earth.png").c_str());
    ASSERT_NE(byName, nullptr);
    ASSERT_NE(byPath, nullptr);
    EXPECT_NE(byName, byPath);
    EXPECT_EQ(cache()->textureCount(), 2u);
}

TEST_F(TextureCacheTest, MissingCorruptOrEscapingFilesGiveNoneAndNoEntry)
{
    std::vector<uint8_t> png = pngOf(4, 4, true, [](uint32_t, uint32_t) { return RGBA{1, 2, 3, 4}; });
    // Drops the last 20 bytes, so the PNG ends before its data is complete.
    writeFile(folder.file("cut.png"), std::vector<uint8_t>(png.begin(), png.begin() + long(png.size()) - 20));
    writeFile(folder.file("text.png"), {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    // Only the first third of the JPEG bytes is written.
    writeFile(folder.file("cut.jpg"), kRedBlueJPEG, sizeof kRedBlueJPEG / 3);
    // A PNG with a PVR name takes the PVR path, whatever the case of the suffix.
    writeFile(folder.file("picture.PVR"), png);
    // "../ship.png" names a file outside the folder, so it is refused even though ship.png exists
    // inside it.
    for (const char* name : {"missing.png", "cut.png", "text.png", "cut.jpg", "picture.PVR", "../ship.png"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(cache()->addImage(name), nullptr) << name;
        const std::string log = testing::internal::GetCapturedStderr();
        // Every failure is logged, a PVR picture on a GL without PVRTC included.
        EXPECT_NE(log.find("zest2d: "), std::string::npos) << name;
    }
    // No failure left an entry behind, so a failed name is not remembered as missing.
    EXPECT_EQ(cache()->textureCount(), 0u);
    // The next request tries the file again.
    writeFile(folder.file("missing.png"), png);
    EXPECT_NE(cache()->addImage("missing.png"), nullptr);
}

TEST_F(TextureCacheTest, PictureClaimingTooManyPixelsIsRefusedWithItsSizeInTheLog)
{
    // Only the header is written; the expected log line quotes both claimed dimensions.
    writeFile(folder.file("huge.jpg"), jpegHeaderClaiming(16384, 16384));
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache()->addImage("huge.jpg"), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("zest2d: cannot load picture huge.jpg: JPEG size 16384 x 16384 is not supported"),
              std::string::npos)
        << log;
}

TEST_F(TextureCacheTest, JPEGPicturesLoadOpaque)
{
    ZTTexture2D* photo = cache()->addImage("photo.jpg");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->contentSize(), CGSizeMake(16, 8));
    // A JPEG has no alpha channel, so its texture is not premultiplied.
    EXPECT_FALSE(photo->hasPremultipliedAlpha());
    // Alias parameters keep the sampled pixels from being blended across the red–blue boundary;
    // the 240 and 15 thresholds still allow for JPEG's lossy colours.
    photo->setAliasTexParameters();
    photo->drawAtPoint(ztp(0, 0));
    const ztColor4B left = pixelAt(2, 4), right = pixelAt(13, 4);
    EXPECT_GT(left.r, 240);
    EXPECT_LT(left.b, 15);
    EXPECT_GT(right.b, 240);
    EXPECT_LT(right.r, 15);
    EXPECT_EQ(left.a, 255);
}

TEST_F(TextureCacheTest, RemoveUnusedTexturesKeepsThoseHeldElsewhere)
{
    // `kZTRetain` adds a second holder besides the cache; `removeUnusedTextures` drops only
    // textures whose sole holder is the cache (retain count 1, as in the first test).
    Ref<ZTTexture2D> held(cache()->addImage("ship.png"), kZTRetain);
    ZTTexture2D* unused = cache()->addImage("earth.png");
    ASSERT_TRUE(held);
    ASSERT_NE(unused, nullptr);
    // The GL name is saved beforehand because the texture object itself may be gone after the
    // removal; `glIsTexture` then shows that its GL texture was deleted.
    const GLuint unusedName = unused->name();
    ASSERT_TRUE(glIsTexture(unusedName));
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->textureForKey("ship.png"), held.get());
    EXPECT_EQ(cache()->textureForKey("earth.png"), nullptr);
    EXPECT_FALSE(glIsTexture(unusedName));
    EXPECT_EQ(cache()->textureCount(), 1u);
}

TEST_F(TextureCacheTest, RemovalsDropEntriesButNotTexturesHeldElsewhere)
{
    Ref<ZTTexture2D> ship(cache()->addImage("ship.png"), kZTRetain);
    cache()->addImage("earth.png");
    cache()->addImage("photo.jpg");
    // Null keys and null textures are ignored; all three entries remain.
    cache()->removeTextureForKey(nullptr);
    cache()->removeTexture(nullptr);
    EXPECT_EQ(cache()->textureCount(), 3u);
    cache()->removeTextureForKey("earth.png");
    EXPECT_EQ(cache()->textureForKey("earth.png"), nullptr);
    // Removal by texture finds the entry by value, so the key is not needed.
    cache()->removeTexture(ship);
    EXPECT_EQ(cache()->textureForKey("ship.png"), nullptr);
    // Only the test's `Ref` holds it now, and its GL texture stays valid even after
    // `removeAllTextures`.
    EXPECT_EQ(ship->retainCount(), 1u);
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->textureCount(), 0u);
    EXPECT_TRUE(glIsTexture(ship->name()));
}

TEST_F(TextureCacheTest, PurgeGivesAFreshEmptyCache)
{
    cache()->addImage("ship.png");
    ZTTextureCache::purgeSharedTextureCache();
    EXPECT_EQ(cache()->textureCount(), 0u);
    // The address is printed as eight hex digits of the pointer truncated to `unsigned`, and the
    // count is padded to width two.
    EXPECT_EQ(cache()->description(), ztFormat("<ZTTextureCache = %08X | num of textures =  0>",
                                               unsigned(reinterpret_cast<uintptr_t>(cache()))));
}

TEST_F(TextureCacheTest, InMemoryPicturesAreKeyedByTheirUniqueID)
{
    ZTAutoreleasePool pool;
    auto image = makeImage(2, 2, true, [](uint32_t, uint32_t) { return RGBA{9, 9, 9, 255}; });
    // Without a key the image is not cached: each call makes a new texture and the table stays
    // empty.
    ZTTexture2D* a = cache()->addCGImage(image.get(), nullptr);
    ZTTexture2D* b = cache()->addCGImage(image.get(), nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(cache()->textureCount(), 0u);

    // The key comes from the image's unique ID, so two calls with it share one entry.
    const std::string key = ZTTextureCache::keyForImage(*image);
    ZTTexture2D* keyed = cache()->addCGImage(image.get(), key.c_str());
    EXPECT_EQ(cache()->addCGImage(image.get(), key.c_str()), keyed);
    // A later picture never gets the same key, even where it reuses the first one's memory.
    image.reset();
    auto later = makeImage(2, 2, true, [](uint32_t, uint32_t) { return RGBA{1, 1, 1, 255}; });
    // The first image is freed beforehand, so the later one may occupy its memory, yet it still
    // gets a different key.
    EXPECT_NE(ZTTextureCache::keyForImage(*later), key);
    EXPECT_NE(cache()->addCGImage(later.get(), ZTTextureCache::keyForImage(*later).c_str()), keyed);
}

// Callback target that records how often it was called, the last texture, and whether the call
// came on the thread that constructed it.
struct Loader : ZTObject {
    void loaded(ZTTexture2D* texture)
    {
        ++calls;
        result = texture;
        onMainThread = std::this_thread::get_id() == mainThread;
    }
    int calls = 0;
    ZTTexture2D* result = nullptr;
    bool onMainThread = false;
    // Captured at construction; every Loader here is made on the test's main thread.
    std::thread::id mainThread = std::this_thread::get_id();
};

// Runs the main loop's posted calls until the loader has been called back.
void waitFor(const Loader& loader)
{
    // Up to 500 rounds of 5 ms, about 2.5 s, and then it gives up silently; the callers'
    // assertions report any missed callback.
    for (int i = 0; i < 500 && loader.calls == 0; ++i) {
        platform::RunLoop::main().runPosted();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST_F(TextureCacheTest, AsyncLoadsDecodeAwayAndCallBackOnTheMainThread)
{
    // `kZTAdopt` takes over the new object's reference without adding one, so a retain count of 1
    // later means the load released its own.
    Ref<Loader> loader(new Loader(), kZTAdopt);
    cache()->addImageAsync("ship.png", loader, zt_selector(Loader, loaded));
    EXPECT_EQ(loader->calls, 0);  // nothing until the main loop runs the posted call
    waitFor(*loader);
    ASSERT_EQ(loader->calls, 1);
    EXPECT_TRUE(loader->onMainThread);
    ASSERT_NE(loader->result, nullptr);
    // The asynchronous result is stored under the requested name, so a synchronous request returns
    // the same texture.
    EXPECT_EQ(cache()->addImage("ship.png"), loader->result);
    EXPECT_EQ(loader->result->contentSize(), CGSizeMake(3, 5));

    // Cached: called back at once.
    Ref<Loader> again(new Loader(), kZTAdopt);
    cache()->addImageAsync("ship.png", again, zt_selector(Loader, loaded));
    // A name already in the table is answered immediately, before returning, with no run-loop
    // turn.
    EXPECT_EQ(again->calls, 1);
    EXPECT_EQ(again->result, loader->result);

    // Missing: called back with none, no entry.
    Ref<Loader> missing(new Loader(), kZTAdopt);
    testing::internal::CaptureStderr();
    cache()->addImageAsync("nothing.png", missing, zt_selector(Loader, loaded));
    waitFor(*missing);
    // The missing file's log line is captured only to keep it off the output.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing->calls, 1);
    EXPECT_EQ(missing->result, nullptr);
    EXPECT_EQ(cache()->textureForKey("nothing.png"), nullptr);
    EXPECT_EQ(missing->retainCount(), 1u);  // the load gave its reference back
}

// The worker reads nothing shared: the path is resolved when the load is asked for, so moving
// the resource folder right after does not change which file is decoded.
TEST_F(TextureCacheTest, AsyncLoadReadsTheFileThatWasThereWhenAsked)
{
    Ref<Loader> loader = Ref<Loader>(new Loader(), kZTAdopt);
    {
        ResourceFolder elsewhere;  // holds no pictures; the resource folder while it lives
        // The folder is made the resource path explicitly before the request and switched away
        // immediately after, before the worker can have run.
        platform::ResourceBundle::mainBundle().setResourcePath(folder.path());
        cache()->addImageAsync("ship.png", loader, zt_selector(Loader, loaded));
        platform::ResourceBundle::mainBundle().setResourcePath(elsewhere.path());
        waitFor(*loader);
    }
    ASSERT_EQ(loader->calls, 1);
    ASSERT_NE(loader->result, nullptr);
    EXPECT_EQ(loader->result->contentSize(), CGSizeMake(3, 5));
}

// Workers decode while the main thread keeps looking up, adding and removing: only the main
// thread ever touches the table; a worker that did would race with these changes.
TEST_F(TextureCacheTest, AsyncLoadsRunWhileTheMainThreadUsesTheTable)
{
    constexpr int kLoads = 12;
    std::vector<Ref<Loader>> loaders;
    for (int i = 0; i < kLoads; ++i) {
        const std::string name = ztFormat("p%d.png", i);
        // Picture i is i + 1 pixels wide, so each resulting content size shows which file was
        // decoded.
        writeFile(folder.file(name), pngOf(uint32_t(i + 1), 2, true, [](uint32_t, uint32_t) { return RGBA{0, 255, 0, 255}; }));
        loaders.push_back(Ref<Loader>(new Loader(), kZTAdopt));
        cache()->addImageAsync(name.c_str(), loaders.back(), zt_selector(Loader, loaded));
    }
    auto allCalled = [&] {
        return std::all_of(loaders.begin(), loaders.end(), [](const Ref<Loader>& l) { return l->calls > 0; });
    };
    // While workers decode, the main thread looks up, re-adds and periodically removes entries,
    // and delivers posted callbacks between those changes, for up to 2000 rounds.
    for (int round = 0; round < 2000 && !allCalled(); ++round) {
        ASSERT_NE(cache()->addImage("earth.png"), nullptr);
        cache()->textureForKey("p3.png");
        if (round % 3 == 0) cache()->removeUnusedTextures();
        if (round % 7 == 0) cache()->removeTextureForKey("earth.png");
        platform::RunLoop::main().runPosted();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (int i = 0; i < kLoads; ++i) {
        EXPECT_EQ(loaders[i]->calls, 1) << i;
        EXPECT_TRUE(loaders[i]->onMainThread) << i;
        EXPECT_NE(loaders[i]->result, nullptr) << i;
        EXPECT_EQ(loaders[i]->retainCount(), 1u) << i;
        // This may hit the table or reload the file if `removeUnusedTextures` dropped it; either
        // way the size must match the index.
        ZTTexture2D* texture = cache()->addImage(ztFormat("p%d.png", i).c_str());
        ASSERT_NE(texture, nullptr) << i;
        EXPECT_EQ(texture->contentSize(), CGSizeMake(float(i + 1), 2)) << i;
    }
}

// When armed, holds the ending process for a moment after the main run loop would have gone
// (this object is made before the loop, so it goes after it): a decode still finishing then
// posts into whatever the loop left, which a sanitized build reports.
struct TextureLoadExitPause {
    ~TextureLoadExitPause()
    {
        // Runs at static destruction, after `std::exit` in the death test's child, giving
        // still-running decodes 300 ms to post their results.
        if (armed) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    bool armed = false;
};
TextureLoadExitPause textureLoadExitPause;

// The program may end while pictures are still being decoded: a worker that finishes then
// posts its result into a loop that is still there, and nothing runs it.
TEST_F(TextureCacheTest, TheProgramMayEndMidLoad)
{
    // The threadsafe style re-executes the test binary for the child, which is needed here because
    // the child starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int kLoads = 24;
    // Twenty-four 512 × 512 pictures, so decodes are still running when the child exits.
    for (int i = 0; i < kLoads; ++i)
        writeFile(folder.file(ztFormat("big%d.png", i)),
                  pngOf(512, 512, true, [](uint32_t x, uint32_t y) { return RGBA{uint8_t(x), uint8_t(y), 0, 255}; }));
    Ref<Loader> loader(new Loader(), kZTAdopt);
    // The child passes only by exiting with code 0, meaning that ending with loads in flight does
    // not crash.
    EXPECT_EXIT(
        {
            textureLoadExitPause.armed = true;
            for (int i = 0; i < kLoads; ++i)
                cache()->addImageAsync(ztFormat("big%d.png", i).c_str(), loader, zt_selector(Loader, loaded));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(TextureCacheTest, UseFromAnotherThreadIsAProgrammingError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ZTTextureCache* shared = cache();
    Ref<Loader> loader = Ref<Loader>(new Loader(), kZTAdopt);
    // Each use runs on a fresh thread and must abort with the main-thread message; these include a
    // read-only lookup.
    const std::function<void()> uses[] = {
        [shared] { shared->addImage("ship.png"); },
        [shared, &loader] { shared->addImageAsync("ship.png", loader, zt_selector(Loader, loaded)); },
        [shared] { shared->removeAllTextures(); },
        [shared] { shared->textureForKey("ship.png"); },
    };
    for (const auto& use : uses) {
        EXPECT_DEATH(std::thread(use).join(), "ZTTextureCache is for the main thread only");
    }
}

TEST_F(TextureCacheTest, RawPVRTCFilesMustHoldTheirLevel)
{
    writeFile(folder.file("short.pvrtc"), std::vector<uint8_t>(100, 0));
    testing::internal::CaptureStderr();
    // At 4 bits per pixel a level of side 64 needs 64 × 64 × 4 / 8 = 2048 bytes, more than the 100
    // written.
    EXPECT_EQ(cache()->addPVRTCImage("short.pvrtc", 4, true, 64), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("a level of side 64 needs 2048"), std::string::npos);
    EXPECT_EQ(cache()->textureCount(), 0u);
}

TEST_F(TextureCacheTest, MissingArgumentsAreProgrammingErrors)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Null names, a bpp other than 2 or 4, and a null image all abort, with the messages spelled
    // exactly as the code logs them.
    EXPECT_DEATH(cache()->addImage(nullptr), "TextureCache: fileimage MUST not be nill");
    EXPECT_DEATH(cache()->addPVRTCImage(nullptr), "TextureCache: fileimage MUST not be nill");
    EXPECT_DEATH(cache()->addPVRTCImage("a.pvrtc", 3, true, 8), "TextureCache: bpp must be either 2 or 4");
    EXPECT_DEATH(cache()->addCGImage(nullptr, "key"), "TextureCache: image MUST not be nill");
}

}  // namespace
