/*
 * Builds the game-over screen: a tinted backdrop with pulsing stars, lifetime totals grown and
 * saved, and a panel that tallies eight counts with their multipliers. The final score is the
 * wrapped weighted sum of those counts; it is shown and submitted to the leaderboard. A timer
 * spawns a drifting meteor every 1.23 s. A release on the tap-here button goes to the menu, and
 * the balloon posts one of three share texts with the score filled in.
 */
#include "GameOverMain.h"

#include <cstdint>

#include "GameScene/GameSound.h"
#include "GameScene/GameState.h"
#include "ScreenKit/ScreenFlow.h"
#include "GameScene/TouchPoint.h"
#include "ScreenKit/ScreenKit.h"
#include "Services/GameServices.h"
#include "ZTDirector.h"
#include "ZTInstantActions.h"
#include "ZTIntervalAction.h"
#include "ZTLabel.h"
#include "ZTNodeIntervalActions.h"
#include "ZTSprite.h"
#include "ZTTexture2D.h"
#include "ZTTextureCache.h"
#include "platform/Application.h"

using screenkit::randomBelow;

using screenkit::kGreen;
using screenkit::kWhite;
using screenkit::kYellow;

namespace {
constexpr int kZ = 4;

// One row of the tally: its label, the game's count, whether the count is grouped like the
// products, the multiplier, and its height on the panel.
struct Row {
    const char* label;
    int GameState::*count;
    bool grouped;
    const char* times;
    int multiplier;
    float y;
};
// Worked example: score 1000, AliensShotAt 20, bossesHit 2 and BFLCompleted 1 give 1000 + 60 + 100
// + 500 = 1660.
const Row kRows[8] = {
    {"Points accummulated:", &GameState::score, true, "x1", 1, 220},
    {"Zapnik destroyed:", &GameState::AliensShotAt, true, "x3", 3, 207},
    {"Meteors destroyed:", &GameState::MeteorsExploded, true, "x1", 1, 194},
    {"Boss Zapnik destroyed:", &GameState::bossesHit, false, "x50", 50, 181},
    {"Satellites destroyed:", &GameState::SatsExploded, false, "x2", 2, 160},
    {"Items picked-up:", &GameState::ItemsPickedUp, false, "x3", 3, 147},
    {"Smartbombs collected:", &GameState::smartbombsCollected, false, "x250", 250, 124},
    {"BFLs completed:", &GameState::BFLCompleted, false, "x500", 500, 111},
};

// The lifetime totals and the game's counters they grow by.
struct Total {
    const char* key;
    int GameState::*counter;
};
// The order matches the previous-value members in storeTotals. The talking count adds to a total
// but has no tally row.
const Total kTotals[3] = {{"AliensShotAtTotal", &GameState::AliensShotAt},
                          {"AliensShotAtTalkingTotal", &GameState::AliensShotAtTalking},
                          {"MeteorsExplodedTotal", &GameState::MeteorsExploded}};

const char* const kShareTexts[3] = {
    "defended planet Earth from the #Zapnik & scored %@ points! Beat that!",
    "survived the #Zapnik invasion & got %@ points! Can you top that?",
    "survived their cuteness & scored %@ points! The #Zapnik are upon us!",
};

// The sum wraps as 32-bit integers do.
int32_t wrapped(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

}  // namespace

bool GameOverMain::init()
{
    if (!ZTLayer::init()) return false;
    GameState& g = game;
    ZTDirector::sharedDirector()->setDisplayFPS(false);
    platform::Application::shared().setIdleTimerDisabled(false);
    isTouchEnabled_ = true;
    // With StartUps at zero, the armory's next entry starts a new game.
    g.StartUps = 0;
    // Each call of updateObjects adds one meteor.
    schedule(zt_selector(GameOverMain, updateObjects), 1.23f);

    // The backdrop loads as RGB565, which has no alpha; later pictures go back to RGBA4444.
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGB565);
    screenkit::addTintedBackdrop(this, 0);
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA4444);
    starCount_ = screenkit::addPulsingStars(this, 1);
    storeTotals();

    if (ZTSprite* panel = screenkit::addSprite(this, "panel.png", {240, 161}, kZ)) panel->setOpacity(200);
    screenkit::addSprite(this, "title_gameover.png", {240, 265}, kZ);
    addTally();

    int64_t sum = 0;
    for (const Row& row : kRows) sum += int64_t(g.*row.count) * row.multiplier;
    // The sum is taken in 64 bits, then wrapped. For example, 3,000,000,000 becomes
    // -1,294,967,296.
    g.finalscore = wrapped(sum);
    scoreLabel_ = ZTLabel::labelWithString("Score: " + formatter.stringFromNumber(g.finalscore), {200, 30},
                                           kZTTextAlignmentRight, "Verdana", 17);
    if (scoreLabel_) {
        scoreLabel_->setColor(kYellow);
        scoreLabel_->setPosition({262, 84});
        addChild(scoreLabel_, kZ);
    }
    TweetFBThis = screenkit::addSprite(this, "tweet_balloon.png", {420, 135}, kZ);
    GameSound::playEffect("gameover.wav");
    GameServices::shared().submitHighScore(g.finalscore, kLeaderboard);
    buttonTapHere = screenkit::addSprite(this, "button_taphere.png", {240, 35}, kZ);
    // init fails only when the balloon or tap-here picture is missing. The touch handlers and
    // setTapHerePicture use both pictures without checking for null.
    return TweetFBThis && buttonTapHere;
}

void GameOverMain::storeTotals()
{
    GameServices& prefs = GameServices::shared();
    // Each previous value is read into its member before any total is written. Each new total is
    // summed in 64 bits before it is stored.
    int* previous[3] = {&AliensShotAtPreviously, &AliensShotAtTalkingPreviously, &MeteorsExplodedPreviously};
    for (int i = 0; i < 3; ++i) *previous[i] = prefs.integerForKey(kTotals[i].key);
    for (int i = 0; i < 3; ++i) prefs.setInteger(kTotals[i].key, int64_t(*previous[i]) + game.*kTotals[i].counter);
    // The totals must outlive a crash.
    prefs.synchronize();
}

ZTLabel* GameOverMain::addLabel(const std::string& text, CGSize box, int alignment, ztColor3B colour, CGPoint at)
{
    ZTLabel* label = ZTLabel::labelWithString(text, box, ZTTextAlignment(alignment), "Verdana", 13);
    // A null return leaves that cell of tally_ empty.
    if (!label) return nullptr;
    label->setColor(colour);
    label->setPosition(at);
    addChild(label, kZ);
    return label;
}

void GameOverMain::addTally()
{
    // Column by column, as the panel is drawn.
    for (int r = 0; r < 8; ++r)
        tally_[r][0] = addLabel(kRows[r].label, {300, 20}, kZTTextAlignmentRight, kWhite, {63, kRows[r].y});
    // Only grouped rows go through the formatter; the other rows print plain digits through
    // to_string.
    for (int r = 0; r < 8; ++r) {
        const int count = game.*kRows[r].count;
        const std::string text = kRows[r].grouped ? formatter.stringFromNumber(count) : std::to_string(count);
        tally_[r][1] = addLabel(text, {60, 20}, kZTTextAlignmentLeft, kGreen, {247, kRows[r].y});
    }
    // The multiplier column shows the row's text, such as x50; the products below use the row's
    // number.
    for (int r = 0; r < 8; ++r)
        tally_[r][2] = addLabel(kRows[r].times, {60, 20}, kZTTextAlignmentLeft, kGreen, {305, kRows[r].y});
    for (int r = 0; r < 8; ++r) {
        // Each product wraps like the sum: a count of 5,000,000 times 500 shows -1,794,967,296.
        // The first product sits 2 points above its row, at 222.
        const int32_t product = wrapped(int64_t(game.*kRows[r].count) * kRows[r].multiplier);
        tally_[r][3] = addLabel(formatter.stringFromNumber(product), {60, 20}, kZTTextAlignmentRight, kYellow,
                                {330, r == 0 ? 222.0f : kRows[r].y});
    }
}

std::string GameOverMain::shareText(int choice, int finalScore) const
{
    // choice must be at least 1; choices 1 to 3 pick texts 0 to 2. The first %@ is replaced by the
    // formatted score.
    std::string text = kShareTexts[(choice - 1) % 3];
    text.replace(text.find("%@"), 2, formatter.stringFromNumber(finalScore));
    return text;
}

void GameOverMain::updateObjects(float)
{
    GameState& g = game;
    // a picks the picture, b the edge the meteor enters from, and c where it heads.
    const int a = randomBelow(3);
    const uint32_t b = uint32_t(randomBelow(4));
    const int c = randomBelow(3);
    // Only the side's own coordinate is set; the other stays from the meteor before.
    switch (b & 3) {
    case 0: g.objs_spawn_x_go = -30; break;
    case 1: g.objs_spawn_x_go = 510; break;
    case 2: g.objs_spawn_y_go = -30; break;
    default: g.objs_spawn_y_go = 350; break;
    }
    auto r290 = [] { return randomBelow(290) + 30; };
    auto r450 = [] { return randomBelow(450) + 30; };
    auto target = [&](int x, int y) {
        g.objs_move_x_go = x;
        g.objs_move_y_go = y;
    };
    const bool sideways = (b & 3) >= 2;
    // With c 2, the meteor heads to a random x at y -30 when it entered at y 350, and at y 350
    // otherwise. From x -30 or x 510, c 0 goes to y -30 and c 1 crosses to the far side at y
    // randomBelow(290)+30. From y -30 or y 350, c picks x -30 or x 510. Example: b 1 with c 1
    // enters at x 510 and ends at x -30.
    if (c == 2) {
        target(r450(), (b & 3) == 3 ? -30 : 350);
    } else if (!sideways) {
        if (c == 0) target(r450(), -30);
        else target((b & 3) == 0 ? 510 : -30, r290());
    } else {
        target(c == 0 ? -30 : 510, r290());
    }
    // The rotation uses the same d as the move, so a meteor turns one full circle on its way.
    const float d = 10.0f + float(randomBelow(2));
    static const char* const kMeteors[3] = {"meteor01.png", "meteor02.png", "meteor03.png"};
    ZTSprite* meteor = ZTSprite::spriteWithFile(kMeteors[a]);
    if (!meteor) return;
    meteor->setPosition({float(g.objs_spawn_x_go), float(g.objs_spawn_y_go)});
    // Scale is (randomBelow(8)+4)/10, which is 0.4 at its smallest.
    meteor->setScale(float(randomBelow(8) + 4) / 10);
    // The move ends by calling removeSprite on the meteor, so each meteor leaves the layer once it
    // reaches its target.
    meteor->runAction(ZTSequence::actions(
        {ZTMoveTo::actionWithDuration(d, CGPoint{float(g.objs_move_x_go), float(g.objs_move_y_go)}),
         ZTCallFuncN::actionWithTarget(this, zt_selector(GameOverMain, removeSprite))}));
    // At z 2, meteors stay under the panel and the text at z 4.
    addChild(meteor, 2);
    meteor->runAction(ZTFadeIn::actionWithDuration(3));
    meteor->runAction(ZTRotateBy::actionWithDuration(d, randomBelow(2) ? 360.0f : -360.0f));
}

void GameOverMain::removeSprite(ZTNode* node) { node->removeFromParentAndCleanup(true); }

void GameOverMain::setTapHerePicture(const char* file, float scale)
{
    // The scale is set even when the picture fails to load, in which case the old texture stays.
    if (ZTTexture2D* texture = ZTTextureCache::sharedTextureCache()->addImage(file)) buttonTapHere->setTexture(texture);
    buttonTapHere->setScale(scale);
}

void GameOverMain::ztTouchesBegan(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    // A touch-down only presses the pictures; the actions wait for a release.
    if (screenkit::touches(buttonTapHere, p)) {
        setTapHerePicture("button_taphere_green.png", 1.1f);
        GameSound::playEffect("button.wav");
    }
    if (screenkit::touches(TweetFBThis, p)) {
        TweetFBThis->setScale(1.1f);
        GameSound::playEffect("button.wav");
    }
}

void GameOverMain::ztTouchesMoved(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    // Moving off either picture undoes its press, and moving back on does not press it again.
    if (!screenkit::touches(buttonTapHere, p)) setTapHerePicture("button_taphere.png", 1.0f);
    if (!screenkit::touches(TweetFBThis, p)) TweetFBThis->setScale(1.0f);
}

void GameOverMain::ztTouchesEnded(ZTTouchSet* touches, ZTEvent*)
{
    const CGPoint p = glPoint(touches);
    // leaving_ takes replaceScene's result. A failed switch lets a later release try again; after
    // a successful one, later releases do nothing.
    if (!leaving_ && screenkit::touches(buttonTapHere, p)) {
        setTapHerePicture("button_taphere.png", 1.0f);
        leaving_ = screenkit::replaceScene(screenflow::menuScene());
    }
    if (screenkit::touches(TweetFBThis, p)) {
        // The chosen number and text are kept in members before posting.
        randTweet = randomBelow(3) + 1;
        randTweetText = shareText(randTweet, game.finalscore);
        GameServices::shared().postSocialText(randTweetText);
        TweetFBThis->setScale(1.0f);
    }
}
