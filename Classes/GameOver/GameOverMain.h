// The game-over screen: the game's tally and final score over a starry backdrop with drifting
// meteors. Building it adds the game's kills to the lifetime totals and submits the score;
// the balloon posts a share text with the score, and "Tap here" leads back to the menu.
#pragma once

#include <string>

#include "ZTLayer.h"
#include "platform/NumberFormatter.h"

class ZTLabel;
class ZTSprite;

class GameOverMain : public ZTNodeCreator<GameOverMain, ZTLayer> {
public:
    static constexpr const char* kLeaderboard = "382923";

    bool init() override;

    void updateObjects(float dt);
    void removeSprite(ZTNode* node);

    void ztTouchesBegan(ZTTouchSet* touches, ZTEvent* event) override;
    void ztTouchesMoved(ZTTouchSet* touches, ZTEvent* event) override;
    void ztTouchesEnded(ZTTouchSet* touches, ZTEvent* event) override;

    // The share text for a choice 1 to 3 and a final score.
    std::string shareText(int choice, int finalScore) const;

    // What tests look at.
    ZTLabel* scoreLabel() const { return scoreLabel_; }
    // The label at a tally row (0 to 7) and column (0 label, 1 count, 2 multiplier, 3 product).
    ZTLabel* tallyCell(int row, int column) const { return tally_[row][column]; }
    ZTSprite* balloon() const { return TweetFBThis; }
    ZTSprite* tapHereButton() const { return buttonTapHere; }
    int starCount() const { return starCount_; }

private:
    ZTLabel* addLabel(const std::string& text, CGSize box, int alignment, ztColor3B colour, CGPoint at);
    void addTally();
    void storeTotals();
    void setTapHerePicture(const char* file, float scale);

    int AliensShotAtPreviously = 0;
    int AliensShotAtTalkingPreviously = 0;
    int MeteorsExplodedPreviously = 0;
    ZTSprite* TweetFBThis = nullptr;
    int randTweet = 0;
    std::string randTweetText;
    ZTSprite* buttonTapHere = nullptr;
    platform::NumberFormatter formatter;
    ZTLabel* scoreLabel_ = nullptr;
    ZTLabel* tally_[8][4] = {};
    int starCount_ = 0;
    bool leaving_ = false;
};
