// The credits: the game's title and version, the maker's credits and two pictures over the
// animated backdrop, with the menu's button bar along the bottom.
#pragma once

#include <array>

#include "ZTLayer.h"

class ZTLabel;
class ZTScene;
class ZTSprite;

class CreditsScene {
public:
    // None when the screen's pictures are missing.
    static ZTScene* CreditsScene_main();
};

class CreditsMain : public ZTNodeCreator<CreditsMain, ZTLayer> {
public:
    static constexpr int kLines = 12;

    bool init() override;

    ZTLabel* line(int n) const { return lines_[n - 1]; }

private:
    ZTSprite* zesttag = nullptr;
    ZTSprite* logo = nullptr;
    bool helpMenuShown = false;
    std::array<ZTLabel*, kLines> lines_{};
};
