// Pictures of transitions half way through, for looking at (not run by default):
//   test_actions --gtest_also_run_disabled_tests --gtest_filter='*TransitionPreview*'
// writes /tmp/transition-<name>.png, the 480 × 320 landscape frame as the player sees it. The
// outgoing scene is the game's backdrop with the Earth, the incoming one the help backdrop.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TransitionTable.h"
#include "TransitionTestSupport.h"
#include "ZTSprite.h"
#include "platform/ImageCodec.h"
#include "platform/ResourceBundle.h"

namespace {

using namespace transition_test;

const char* const kPreviews[] = {
    "RotoZoom", "JumpZoom", "ShrinkGrow", "MoveInT", "SlideInL", "CrossFade", "FlipX0", "ZoomFlipAngular1",
    "TurnOffTiles", "SplitCols", "FadeTR", "FadeUp", "PageTurnForwards", "PageTurnBackwards", "RadialCW",
};

ZTScene* pictureScene(const char* backdrop, const char* middle)
{
    ZTScene* scene = ZTScene::node();
    ZTSprite* back = ZTSprite::spriteWithFile(backdrop);
    back->setPosition({240, 160});
    scene->addChild(back);
    if (middle) {
        ZTSprite* sprite = ZTSprite::spriteWithFile(middle);
        sprite->setPosition({240, 184});
        scene->addChild(sprite);
    }
    return scene;
}

// The landscape frame: orientation 3 puts landscape point (x, y) at surface pixel (y, 479 − x).
bool writeFrame(const std::string& path)
{
    std::vector<uint8_t> surface(320 * 480 * 4);
    glReadPixels(0, 0, 320, 480, GL_RGBA, GL_UNSIGNED_BYTE, surface.data());
    std::vector<uint8_t> rgba(480 * 320 * 4);
    for (int row = 0; row < 320; ++row) {
        const int y = 319 - row;
        for (int x = 0; x < 480; ++x) {
            const uint8_t* from = &surface[((479 - x) * 320 + y) * 4];
            uint8_t* to = &rgba[(row * 480 + x) * 4];
            for (int c = 0; c < 3; ++c) to[c] = from[c];
            to[3] = 255;
        }
    }
    auto image = platform::Image::makeRGBA(480, 320, std::move(rgba), platform::ImageAlphaInfo::Last);
    const std::vector<uint8_t> png = platform::encodePNG(*image);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || png.empty()) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    return std::fclose(file) == 0 && written;
}

class TransitionPreview : public TransitionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TransitionPreview, DISABLED_HalfWay)
{
    platform::ResourceBundle::mainBundle().setResourcePath(ZT_RESOURCE_DIR);
    harness.run(pictureScene("bg_game.png", "earth01.png"));
    Ref<ZTScene> incoming(pictureScene("bg_help.png", nullptr), kZTRetain);
    const std::string name = GetParam();
    harness.director()->replaceScene(transitionNamed(name).make(1.0f, incoming.get()));
    // Installed, primed, then `at` seconds of the one-second transition.
    const float at = name == "RotoZoom" || name.find("Flip") != std::string::npos ? 0.75f : 0.4f;
    harness.steps(2 + static_cast<int>(at * 32), kFrame);
    const std::string path = "/tmp/transition-" + name + ".png";
    EXPECT_TRUE(writeFrame(path)) << path;
    std::printf("wrote %s\n", path.c_str());
    ASSERT_GT(stepUntilRunning(incoming), 0);
}

INSTANTIATE_TEST_SUITE_P(Some, TransitionPreview, ::testing::ValuesIn(kPreviews),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

}  // namespace
