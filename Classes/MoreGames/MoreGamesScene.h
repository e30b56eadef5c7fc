// More games: two of the maker's three other games, drawn at random, each a picture whose
// release opens the game's store page in the system browser; over the animated backdrop with
// the menu's button bar along the bottom.
#pragma once

#include <string>

#include "ZTLayer.h"

class ZTScene;
class ZTSprite;

class MoreGamesScene {
public:
    // None when the screen's pictures are missing.
    static ZTScene* MoreGamesScene_main();
};

class MoreGames : public ZTNodeCreator<MoreGames, ZTLayer> {
public:
    static constexpr int kGames = 3;

    bool init() override;

    void ztTouchesBegan(ZTTouchSet* touches, ZTEvent* event) override;
    void ztTouchesMoved(ZTTouchSet* touches, ZTEvent* event) override;
    void ztTouchesEnded(ZTTouchSet* touches, ZTEvent* event) override;

    // The list indexes of the upper and the lower game, and their pictures.
    int upperGame() const { return indexOne; }
    int lowerGame() const { return indexTwo; }
    ZTSprite* upperPicture() const { return firstAd; }
    ZTSprite* lowerPicture() const { return secondAd; }
    // The store link of a game of the list.
    static std::string link(int index);

private:
    void open(int index, ZTSprite* picture);

    int randomIndex = 0;
    bool randomAd = false;
    int indexOne = 0;
    int indexTwo = 0;
    ZTSprite* firstAd = nullptr;
    ZTSprite* secondAd = nullptr;
    bool helpMenuShown = false;
};
