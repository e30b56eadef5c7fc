// The sprite suites draw through the game harness (one GL view for the program) with the
// game's own resource folder, and make their pictures at test time.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ZTAutoreleasePool.h"
#include "ZTTextureCache.h"
#include "platform/ResourceBundle.h"
#include "support/GameHarness.h"
#include "textures/TestPictures.h"

namespace spritetest {

using testpics::RGBA;

inline const std::filesystem::path kDataDir = std::filesystem::path(__FILE__).parent_path() / "data";

// Four opaque quadrants as the picture shows them: red top-left, green top-right, blue
// bottom-left, white bottom-right.
inline RGBA quadrants(uint32_t x, uint32_t y, uint32_t w, uint32_t h)
{
    const bool right = x >= w / 2, bottom = y >= h / 2;
    if (!bottom) return right ? RGBA{0, 255, 0, 255} : RGBA{255, 0, 0, 255};
    return right ? RGBA{255, 255, 255, 255} : RGBA{0, 0, 255, 255};
}

// Makes `folder` the resource folder for its lifetime.
class ResourcePath {
public:
    explicit ResourcePath(const std::string& folder) : previous_(platform::ResourceBundle::mainBundle().resourcePath())
    {
        platform::ResourceBundle::mainBundle().setResourcePath(folder);
    }
    ~ResourcePath() { platform::ResourceBundle::mainBundle().setResourcePath(previous_); }

private:
    std::string previous_;
};

// Sets the game's resource folder before the harness makes the frame-rate label.
struct GameResources {
    GameResources() { platform::ResourceBundle::mainBundle().setResourcePath(ZT_RESOURCE_DIR); }
};

class SpriteTest : public ::testing::Test {
protected:
    // A picture made from a pixel function, cached under `key`.
    ZTTexture2D* picture(const std::string& key, uint32_t width, uint32_t height, bool alpha,
                         const std::function<RGBA(uint32_t, uint32_t)>& pixel)
    {
        auto image = testpics::makeImage(width, height, alpha, pixel);
        return ZTTextureCache::sharedTextureCache()->addCGImage(image.get(), key.c_str());
    }
    ZTTexture2D* quadrantPicture(const std::string& key, uint32_t side = 32)
    {
        return picture(key, side, side, false, [side](uint32_t x, uint32_t y) { return quadrants(x, y, side, side); });
    }
    ZTTexture2D* whitePicture(const std::string& key, uint32_t w, uint32_t h, bool alpha = true)
    {
        return picture(key, w, h, alpha, [](uint32_t, uint32_t) { return RGBA{255, 255, 255, 255}; });
    }

    GameResources resources;
    ZTAutoreleasePool pool;
    GameHarness harness;
};

// Channels within a tolerance: the view's surface is 16-bit.
inline ::testing::AssertionResult near(const ztColor4B& actual, const ztColor4B& expected, int tolerance = 10)
{
    auto off = [tolerance](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure() << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                             << ") is not near (" << int(expected.r) << ", " << int(expected.g)
                                             << ", " << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

inline constexpr ztColor4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

}  // namespace spritetest
