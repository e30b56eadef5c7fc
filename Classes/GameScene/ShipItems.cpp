// Items dropped by satellites and their pick-up, the Earth's damage pictures and healing,
// points with their floating label, notices, help pictures, kill counts and the lifetime
// achievements.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Aliens.h"
#include "GameSound.h"
#include "GameState.h"
#include "Services/GameServices.h"
#include "Ship.h"
#include "ZTActionWrappers.h"
#include "ZTBitmapFontAtlas.h"
#include "ZTInstantActions.h"
#include "ZTIntervalAction.h"
#include "ZTLabel.h"
#include "ZTNodeIntervalActions.h"
#include "ZTSprite.h"
#include "ZTTexture2D.h"
#include "platform/Random.h"

namespace {

// Each row holds the kind string stored in PUType, the picture shown while the item floats, the
// pick-up notice, the key of the stored help flag and the help picture.
struct ItemKind {
    const char* kind;
    const char* picture;
    const char* notice;
    const char* helpKey;
    const char* helpPicture;
};

// By roll 1..5, then the collectible.
const ItemKind kItems[] = {
    {"FB", "si_freezebomb.png", "Freezebomb activated", "HelpFreezebomb", "help_freezebombs.png"},
    {"WP", "si_weaponpoint.png", "Weapon point found", "HelpWeaponPoint", "help_weaponpoint.png"},
    {"EL", "si_earthlife.png", "Earth point found", "HelpEarthLife", "help_earthlife.png"},
    {"SB", "si_smartbomb.png", "Smartbomb found", "HelpSmartbombs", "help_smartbombs.png"},
    {"BFL", "si_bfl.png", "BFL part found", "HelpBFL", "help_bfl.png"},
    {"Hopplet_Necktie", "item_necktie.png", "Found Hopplet's necktie", "HelpNecktie", "help_pwnecktie.png"},
};
// Row of the necktie. Rows 0..4 are picked by a roll of 1..5, minus one.
constexpr int kNecktie = 5;

}  // namespace

// The old bar is retagged 404 so that a later lookup of tag 23 finds only the new bar. Meanwhile
// the old bar fades out over 0.2 s and is then removed.
void Ship::replaceHealthDots(ZTNode* owner, int width, CGPoint at, bool fadeIn)
{
    if (ZTNode* old = owner->getChildByTag(23)) {
        old->setTag(404);
        old->runAction(ZTSequence::actions({ZTFadeOut::actionWithDuration(0.2f), callBack(zt_selector(Ship, removeSprite))}));
    }
    // A width of zero or less only retires the old bar.
    if (width <= 0) return;
    ZTSprite* dots = ZTSprite::spriteWithFile("dots_five.png", {{0, 0}, {float(width), 7}});
    if (!dots) return;
    dots->setPosition(at);
    if (fadeIn) dots->setOpacity(0);
    owner->addChild(dots, 0, 23);
    if (fadeIn) dots->runAction(ZTFadeIn::actionWithDuration(0.2f));
}

void Ship::showHelpOnce(const char* kind)
{
    // The flags are in the same order as the rows of kItems, so shown[row] belongs to kItems[row].
    bool* const shown[] = {&HelpFreezebomb, &HelpWeaponPoint, &HelpEarthLife, &HelpSmartbombs, &HelpBFL, &HelpNecktie};
    for (int row = 0; row <= kNecktie; ++row) {
        if (std::strcmp(kItems[row].kind, kind) != 0 || *shown[row]) continue;
        char one[8];
        std::snprintf(one, sizeof one, "%i", 1);
        // Writes "1" under the row's help key through GameServices, and the member flag stops a
        // second showing in this game.
        GameServices::shared().setString(kItems[row].helpKey, one);
        powerupNotificaiton(kItems[row].helpPicture);
        *shown[row] = true;
    }
}

void Ship::removeEmitterSats(ZTNode* burst)
{
    const CGPoint at = burst->position();
    burst->removeFromParentAndCleanup(true);
    const GameState& g = game;
    // Rolls a drop kind of 1..6 and a necktie chance of 1..100.
    NUMrandomPU = int(platform::gameRandom() % 6) + 1;
    randHoppletNecktie = int(platform::gameRandom() % 100) + 1;
    // With more than two smart bombs held, a smart-bomb roll (4) is redrawn as 1..3.
    if (g.smartbombs > 2 && NUMrandomPU == 4) NUMrandomPU = int(platform::gameRandom() % 3) + 1;
    // Once the BFL is completed, every roll is redrawn as 1..3. With three BFL parts held, only a
    // BFL-part roll (5) is redrawn.
    if (g.BFLCompleted == 1 || (g.BFLNum == 3 && NUMrandomPU == 5)) NUMrandomPU = int(platform::gameRandom() % 3) + 1;
    // A roll of 6 becomes a weapon point, so before rerolls weapon points come up twice as often
    // as each other kind.
    if (NUMrandomPU == 6) NUMrandomPU = 2;
    // The necktie replaces the rolled kind on a draw of 14, one chance in a hundred, until it has
    // been picked up once.
    const ItemKind& item = (randHoppletNecktie == 14 && !GotNecktie) ? kItems[kNecktie] : kItems[NUMrandomPU - 1];
    PUType = item.kind;

    ZTSprite* powerup = ZTSprite::spriteWithFile(item.picture);
    if (!powerup) return;
    powerup->setPosition(at);
    if (!tryLock()) return;
    addChild(powerup, 0);
    // The item bobs 5 points above and below its drop point, taking one second each way.
    powerup->runAction(ZTRepeatForever::actionWithAction(
        ZTSequence::actions({ZTMoveTo::actionWithDuration(1, CGPoint{at.x, at.y + 5}),
                             ZTMoveTo::actionWithDuration(1, CGPoint{at.x, at.y - 5})})));
    powerups.push_back(Ref<ZTSprite>(powerup, kZTRetain));
    // An item that is not picked up waits 8 s, fades over 1 s and is removed 0.3 s later, about
    // 9.3 s after it appears.
    powerup->runAction(ZTSequence::actions({delay(8), ZTFadeOut::actionWithDuration(1), delay(0.3f),
                                            callBack(zt_selector(Ship, removePowerUp))}));
    unlock();
}

void Ship::removePowerUp(ZTNode* item)
{
    // The extra reference keeps the node alive while its list entry is erased and it leaves the
    // layer.
    Ref<ZTNode> keep(item, kZTRetain);
    listRemove(powerups, item);
    item->removeFromParentAndCleanup(true);
}

void Ship::pickUpItem(ZTSprite* item)
{
    // The picked item flies to (81, -20) while fading over 2 s, and is removed 0.3 s later. By
    // then the collision pass has already taken it off the list, so the erase in removePowerUp
    // finds nothing.
    item->runAction(ZTSequence::actions({ZTMoveTo::actionWithDuration(2, CGPoint{81, -20}), delay(0.3f),
                                         callBack(zt_selector(Ship, removePowerUp))}));
    item->runAction(ZTFadeOut::actionWithDuration(2));
    GameSound::playEffect("grab_item.wav");

    // The most recent drop's kind applies, whichever item was hit.
    const auto found = std::find_if(std::begin(kItems), std::end(kItems),
                                    [&](const ItemKind& k) { return PUType == k.kind; });
    if (found != std::end(kItems)) {
        GameState& g = game;
        const int row = int(found - std::begin(kItems));
        switch (row) {
        case 0:
            // The freeze shows its help picture in its own order and its notice last.
            freezeBomb();
            break;
        case 1:
            // When the six button levels plus the upgrades already add up to 18, a weapon point
            // becomes 5 points instead.
            if (g.button1 + g.button2 + g.button3 + g.button4 + g.button5 + g.button6 + g.PointsUpgrade == 18) {
                addPoints(5);
            } else {
                ++g.PointsUpgrade;
                g.WP_upd = true;
            }
            break;
        case 2:
            // With HealthUpdateNum below 1, an Earth point gives 5 points. Otherwise it asks for
            // one more Earth heal, unless the game is over.
            if (g.HealthUpdateNum < 1) addPoints(5);
            else if (!g.GameOver) ++g.FPNeeded;
            break;
        case 3:
            ++g.smartbombs;
            g.SmartBombs_upd = true;
            ++g.smartbombsCollected;
            break;
        case 4:
            ++g.BFLNum;
            g.BFL_upd = true;
            break;
        default:
            GameServices::shared().unlockAchievement("475814");
            addPoints(3000);
            GotNecktie = true;
            break;
        }
        if (row != 0) {
            notification(found->notice);
            showHelpOnce(found->kind);
        }
    }
    // Clearing PUType means a later hit with no new drop grants only the pick-up count.
    PUType.clear();
    ++game.ItemsPickedUp;
}

template <class N>
N* Ship::floatAway(N* node, CGPoint at, float riseTime, float rise, float hold)
{
    // The three actions run together: a 1 s fade-in, the rise, and a sequence whose fade-out
    // starts `hold` seconds after placement. The node is therefore removed hold + 1 s after it
    // appears.
    node->setPosition(at);
    node->setOpacity(0);
    node->runAction(ZTFadeIn::actionWithDuration(1));
    node->runAction(ZTMoveBy::actionWithDuration(riseTime, CGPoint{0, rise}));
    node->runAction(ZTSequence::actions({delay(hold), ZTFadeOut::actionWithDuration(0.5f), delay(0.5f),
                                         callBack(zt_selector(Ship, removeSprite))}));
    return node;
}

void Ship::addPoints(int n)
{
    // The score moves by one more than n, or by one less while the boss drain is active. So
    // addPoints(5) adds 6, and the drain's addPoints(-4) takes 5. The score is then held at 0 or
    // above.
    game.score += deductBossPointsActive ? n - 1 : n + 1;
    game.score = std::max(game.score, 0);
    char text[24];
    // Positive amounts get a plus sign, so the label reads "+5" or "-4".
    std::snprintf(text, sizeof text, n > 0 ? "+%d" : "%d", n);
    if (auto* pointsAdded = ZTBitmapFontAtlas::bitmapFontAtlasWithString(text, "Statbar_AddPoints.fnt"))
        addChild(floatAway(pointsAdded, {117, 38}, 1.3f, 25, 0.8f), 11);
}

void Ship::notification(const char* text)
{
    if (ZTLabel* notificationAdded = ZTLabel::labelWithString(text, "Verdana", 14))
        addChild(floatAway(notificationAdded, {size.width / 2, 61}, 2.3f, 25, 1.8f), 11);
}

void Ship::powerupNotificaiton(const char* picture)
{
    ZTSprite* image = ZTSprite::spriteWithFile(picture);
    if (!image) return;
    floatAway(image, {410, 18}, 0.8f, 80, 5);
    // The picture is added while the default texture format is RGBA8888, and afterwards the
    // default goes back to RGBA4444.
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA8888);
    addChild(image, 15);
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA4444);
}

void Ship::countAlienKill(Aliens* alien)
{
    GameServices& services = GameServices::shared();
    ++game.AliensShotAt;
    // Lifetime totals add this game's count to the count saved before it. An achievement unlocks
    // only on the kill that makes the total exactly equal to its mark.
    AliensShotAtTotal = AliensShotAtPreviously + game.AliensShotAt;
    if (AliensShotAtTotal == 100000) services.unlockAchievement("418584");
    if (alien->talking()) {
        ++game.AliensShotAtTalking;
        AliensShotAtTalkingTotal = AliensShotAtTalkingPreviously + game.AliensShotAtTalking;
        if (AliensShotAtTalkingTotal == 1000) services.unlockAchievement("419904");
    }
}

void Ship::countMeteorKill()
{
    ++game.MeteorsExploded;
    MeteorsExplodedTotal = MeteorsExplodedPreviously + game.MeteorsExploded;
    if (MeteorsExplodedTotal == 1000) GameServices::shared().unlockAchievement("418574");
}

ZTSprite* Ship::addEarthPicture(const char* file, int z, int tag, ZTNode* old, bool turnFirst, bool fadeIn)
{
    ZTSprite* picture = ZTSprite::spriteWithFile(file);
    if (!picture) return nullptr;
    if (fadeIn) {
        picture->setOpacity(0);
        picture->runAction(ZTFadeIn::actionWithDuration(1));
    }
    // A picture left from an earlier step under this tag goes first.
    while (ZTNode* stale = getChildByTag(tag)) stale->removeFromParentAndCleanup(true);
    addChild(picture, z, tag);
    // Each picture sits at the layer's centre, raised 24 points, and turns rand_turn degrees every
    // 72 s forever.
    picture->setPosition({size.width / 2, size.height / 2 + 24});
    ZTAction* turn = ZTRepeatForever::actionWithAction(ZTRotateBy::actionWithDuration(72.0f, float(game.rand_turn)));
    // With turnFirst, the old picture's angle is copied after the turn starts; otherwise it is
    // copied before. Either way the new picture starts at the old one's angle.
    if (turnFirst) picture->runAction(turn);
    if (old) picture->setRotation(old->rotation());
    if (!turnFirst) picture->runAction(turn);
    // The old picture fades over 1 s, waits 1 s, and then removeEarth clears the tags below the
    // current damage step.
    if (old)
        old->runAction(ZTSequence::actions({ZTFadeOut::actionWithDuration(1), delay(1),
                                            callBack(zt_selector(Ship, removeEarth))}));
    return picture;
}

void Ship::earthHit()
{
    ++EarthUpdateNum;
    // Every third hit swaps in the next damage picture: at 3 hits earth01 (tag 18) gives way to
    // earth02 (tag 19), at 6 to earth03 (tag 20), and at 9 to earth04 (tag 21). Each new picture
    // sits one z lower than the last.
    switch (EarthUpdateNum) {
    case 3: earth2 = addEarthPicture("earth02.png", 3, 19, getChildByTag(18), true, false); break;
    case 6: earth3 = addEarthPicture("earth03.png", 2, 20, getChildByTag(19), false, false); break;
    case 9: earth4 = addEarthPicture("earth04.png", 1, 21, getChildByTag(20), false, false); break;
    default: break;
    }
    game.EarthUpdate = false;
}

void Ship::earthAddHP()
{
    // Healing steps back one picture at the same counts, fading the healthier picture in over the
    // damaged one. EarthUpdateNum itself is left unchanged.
    switch (EarthUpdateNum) {
    case 3: earth = addEarthPicture("earth01.png", 4, 18, getChildByTag(19), true, true); break;
    case 6: earth2 = addEarthPicture("earth02.png", 3, 19, getChildByTag(20), false, true); break;
    case 9: earth3 = addEarthPicture("earth03.png", 2, 20, getChildByTag(21), false, true); break;
    default: break;
    }
    FPUpdate = false;
    game.EarthUpdate = false;
}

void Ship::removeEarth()
{
    const int hits = game.HitsToEarth;
    // Removes every tag from 18 up to the step's old picture: 3 hits clear tag 18, 6 clear 18 and
    // 19, and 9 clear 18 to 20. Any other count clears none.
    const int upTo = hits == 3 ? 18 : hits == 6 ? 19 : hits == 9 ? 20 : 0;
    for (int tag = 18; tag <= upTo; ++tag) removeChildByTag(tag, true);
}
