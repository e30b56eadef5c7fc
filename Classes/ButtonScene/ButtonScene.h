// The menu's button bar along the bottom edge: the leaderboard, credits, more games and play.
// Play asks first, in prompts, whether to see the tutorial (until the help has been seen) and
// whether to continue the game in progress or start a new one. The credits and more-games
// screens carry copies (`barFor`): their own button shown pressed and inert, their own
// continue-prompt flag, and `GameOver` left alone.
#pragma once

#include "ZTLayer.h"
#include "platform/AlertView.h"

class ZTSprite;

class ButtonScene : public ZTNodeCreator<ButtonScene, ZTLayer>, public platform::AlertViewDelegate {
public:
    static constexpr const char* kLeaderboard = "382923";

    enum Button { kScores, kCredits, kMoreGames, kPlay, kButtons };

    bool init() override;
    // A copy of the bar for the screen whose button is `current`.
    static ButtonScene* barFor(Button current);

    void ztTouchesBegan(ZTTouchSet* touches, ZTEvent* event) override;
    void ztTouchesMoved(ZTTouchSet* touches, ZTEvent* event) override;
    void ztTouchesEnded(ZTTouchSet* touches, ZTEvent* event) override;

    void showHelpDiaglog();
    void showNewGameDiaglog();
    void alertView(platform::AlertView& alertView, int clickedButtonAtIndex) override;

    ZTSprite* button(Button b) const { return buttons_[b]; }
    ZTSprite* pressedPicture(Button b) const { return pressed_[b]; }

private:
    void act(Button b);
    void startGame();
    void showPrompt(const char* message, const char* first, const char* second);
    bool isMenuBar() const { return current_ == kButtons; }
    // The menu's flag is process-wide, each copy's its own.
    bool& clickedPlay();

    ZTSprite* buttons_[kButtons] = {};
    ZTSprite* pressed_[kButtons] = {};  // children of the layer while shown
    bool helpMenuShown = false;
    bool ClickedHelpScreen = false;
    Button current_ = kButtons;  // kButtons: the menu's own bar
    bool ClickedPlay = false;    // a copy's continue-prompt flag
};
