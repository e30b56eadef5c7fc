// A front-end screen running in the harness: a screen test with the menu's backdrop choice,
// seconds of frames and the music's state.
#pragma once

#include "GameScene/ScreenTestSupport.h"
#include "SimpleAudioEngine.h"

class FrontEndTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        game.rand_bg = 1;
        game.rand_bg_rgb1 = game.rand_bg_rgb2 = game.rand_bg_rgb3 = 180;
    }
    void stepSeconds(double seconds) { step(int(seconds * 30 + 0.5)); }
    bool musicPlaying() const { return SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying(); }
};
