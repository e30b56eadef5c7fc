// The play layer's rules: where the volley goes, the sprayer, the lightning weapon, items
// and their kinds, landing only under fire, the sleeping boss, a reproducible seeded game and
// the backdrop.
#include "GameScene/Background.h"
#include "PlaySceneFixture.h"
#include "ZTLabel.h"

namespace {

using PlayRulesTest = PlaySceneTest;

TEST_F(PlayRulesTest, AShipTurnedToNinetyDegreesFiresToTheRight)
{
    // From rotation 90 the bullet starts at (335, 184), 95 to the right of the Earth's centre,
    // then moves in x only.
    ship->ship(0)->setRotation(90);
    ship->updateBullets(0);
    ASSERT_EQ(ship->liveBullets().size(), 1u);
    Bullet* bullet = ship->liveBullets()[0].get();
    EXPECT_EQ(bullet->position(), (CGPoint{335, 184}));
    step(10);
    EXPECT_GT(bullet->position().x, 335);
    EXPECT_NEAR(bullet->position().y, 184, 0.01);
    EXPECT_EQ(playedCount("laser.wav"), 1);
}

TEST_F(PlayRulesTest, FirePowerThreeFiresLargeBulletsAndTheSprayerAddsTwoSideShots)
{
    game.FirePower = 3;
    game.SprayerUpgrade = 1;
    game.iNumShips = 2;
    ship->updateBullets(0);
    // Two ships each fire one large bullet (width 12) and two sprayed side shots: 2 + 4 = 6
    // bullets.
    ASSERT_EQ(ship->liveBullets().size(), 6u);
    int large = 0, sprayed = 0;
    for (const auto& b : ship->liveBullets()) {
        large += b->contentSize().width == 12;
        sprayed += b->sprayerSpeed() > 0;
    }
    EXPECT_EQ(large, 2);
    EXPECT_EQ(sprayed, 4);
    // The first bullet has the FirePower 3 damage of 4.
    EXPECT_EQ(ship->liveBullets()[0]->hp(), 4);
}

TEST_F(PlayRulesTest, LightningStrikesTheNearestAlienOutsideTheCentreOncePerShip)
{
    game.LightningUpgrade = 1;
    game.iNumShips = 2;
    ship->ship(1)->setRotation(90);
    Aliens* nearest = BlueAlien::alien();
    Aliens* farther = BlueAlien::alien();
    Aliens* central = BlueAlien::alien();
    ship->addAlien(nearest, {320, 300});
    ship->addAlien(farther, {240, 380});
    // The alien at (300, 240) is the central one, which lightning skips even though it may be
    // closer.
    ship->addAlien(central, {300, 240});
    for (Aliens* a : {nearest, farther, central}) a->setHp(1);
    ship->updateLightning(0);
    // Both ships strike the same alien; it dies once.
    EXPECT_EQ(game.AliensShotAt, 1);
    EXPECT_EQ(nearest->parent(), nullptr);
    EXPECT_NE(farther->parent(), nullptr);
    EXPECT_NE(central->parent(), nullptr);
    EXPECT_EQ(playedCount("lightning.wav"), 1);
    EXPECT_EQ(ship->aliens().size(), 2u);
}

// What a pick-up's effect changes, to tell whether one was applied.
struct ItemEffects {
    int score, pointsUpgrade, fpNeeded, smartbombs, smartbombsCollected, bflNum;
    size_t helpKeys;
    int notices;
    // The defaulted == compares every field, and PrintTo lets gtest print both values when the
    // comparison fails.
    bool operator==(const ItemEffects&) const = default;
};

void PrintTo(const ItemEffects& e, std::ostream* os)
{
    *os << "score " << e.score << ", weapon points " << e.pointsUpgrade << ", heals " << e.fpNeeded
        << ", smart bombs " << e.smartbombs << " (" << e.smartbombsCollected << " collected), BFL parts " << e.bflNum
        << ", help keys " << e.helpKeys << ", notices " << e.notices;
}

TEST_F(PlayRulesTest, APickUpAppliesTheMostRecentDropsKindAndASecondAppliesNone)
{
    // One drop above the Earth, where the first ship fires at 0 degrees, one below it, at 180.
    ZTNode* first = ZTNode::node();
    first->setPosition({240, 279});
    ship->addChild(first);
    // Each node handed to removeEmitterSats becomes a drop; the first sits at y 279 above the
    // Earth, the second at 89 below it.
    ship->removeEmitterSats(first);
    ZTNode* second = ZTNode::node();
    second->setPosition({240, 89});
    ship->addChild(second);
    ship->removeEmitterSats(second);
    ASSERT_EQ(ship->livePowerups().size(), 2u);
    // The kind is read before the hit, because picking the item up empties it.
    const std::string kind = ship->itemKind();
    // A copy of the whole state, for measuring each kind's change.
    const GameState before = game;
    ship->updateBullets(0);
    step();
    EXPECT_EQ(playedCount("grab_item.wav"), 1);
    EXPECT_EQ(game.ItemsPickedUp, 1);
    ASSERT_EQ(ship->livePowerups().size(), 1u);
    EXPECT_TRUE(ship->itemKind().empty());
    if (kind == "FB") {
        EXPECT_TRUE(ship->freezeOn());
    }
    if (kind == "WP") {
        EXPECT_EQ(game.PointsUpgrade, before.PointsUpgrade + 1);
    }
    if (kind == "EL") {
        EXPECT_EQ(game.score, before.score + 6);
    }
    if (kind == "SB") {
        EXPECT_EQ(game.smartbombs, before.smartbombs + 1);
    }
    if (kind == "BFL") {
        EXPECT_EQ(game.BFLNum, before.BFLNum + 1);
    }
    if (kind == "Hopplet_Necktie") {
        // In this situation the necktie adds 3001 to the score.
        EXPECT_EQ(game.score, before.score + 3001);
    }
    // The help key of the kind is stored once.
    EXPECT_EQ(services.defaults.size(), 1u);

    // The second item, hit before any other drop, is only counted.
    const auto effects = [&] {
        int notices = 0;
        // Labels among the layer's children are counted as on-screen notices.
        for (ZTNode* child : ship->children()->as<ZTNode>()) notices += dynamic_cast<ZTLabel*>(child) != nullptr;
        return ItemEffects{game.score, game.PointsUpgrade, game.FPNeeded, game.smartbombs, game.smartbombsCollected,
                           game.BFLNum, services.defaults.size(), notices};
    };
    const ItemEffects afterFirst = effects();
    EXPECT_GE(afterFirst.notices, 1);
    // At 180 degrees ship 0 fires down at the second drop.
    ship->ship(0)->setRotation(180);
    ship->updateBullets(0);
    step();
    EXPECT_EQ(playedCount("grab_item.wav"), 2);
    EXPECT_EQ(game.ItemsPickedUp, 2);
    EXPECT_TRUE(ship->livePowerups().empty());
    // The second pick-up is counted and removed, but leaves score, upgrades, bombs, help keys and
    // notices as they were.
    EXPECT_EQ(effects(), afterFirst);
}

TEST_F(PlayRulesTest, AnAlienOnTheEarthLandsOnlyWhileBulletsFlyAndCountsOneHit)
{
    Aliens* alien = BlueAlien::alien();
    ship->addAlien(alien, {240, 184});
    // Twenty frames without bullets in flight leave the alien at full scale and the Earth unhit.
    step(20);
    EXPECT_FLOAT_EQ(alien->scale(), 1);
    EXPECT_EQ(game.HitsToEarth, 0);
    ship->ship(0)->setRotation(180);
    for (int i = 0; i < 5; ++i) ship->updateBullets(0);
    step(4);
    EXPECT_LT(alien->scale(), 1);
    // 25 × (0.045 + 0.13) × 30 = 131.25 frames, truncated to 131, plus 10 = 141 frames for the
    // landing to finish.
    step(int(25 * (0.045 + 0.13) * 30) + 10);
    EXPECT_EQ(alien->parent(), nullptr);
    EXPECT_EQ(game.HitsToEarth, 1);
    EXPECT_TRUE(ship->aliens().empty());
}

TEST_F(PlayRulesTest, ASleepingBossTakesNoDamageAndDrainsPoints)
{
    ship->updateBosses(0);
    step();
    ZTSprite* boss = ship->boss(0);
    boss->stopActionByTag(26);
    boss->setPosition({240, 279});
    // Asleep, the boss plays its sound once and a bullet on it adds no boss points.
    ship->bossIsSleeping();
    EXPECT_EQ(playedCount("zapnik_boss12.wav"), 1);
    ship->updateBullets(0);
    step();
    EXPECT_EQ(ship->bossPoints(0), 0);
    game.score = 20;
    step(65);
    // Sixty-five frames of sleep drain 5 points, from 20 to 15.
    EXPECT_EQ(game.score, 20 - 5);
    ship->bossIsNotSleeping();
    ship->updateBullets(0);
    step();
    EXPECT_EQ(ship->bossPoints(0), 1);
    // Once awake, one hit registers, and the boss's tag-23 child, its bar, is 28 wide.
    EXPECT_FLOAT_EQ(static_cast<ZTSprite*>(boss->getChildByTag(23))->textureRect().size.width, 28);
}

TEST_F(PlayRulesTest, ASeededGameReplaysFrameByFrame)
{
    auto positions = [&] {
        std::vector<CGPoint> out;
        // Twenty-five seconds at 30 frames each, then every alien and meteor position is recorded.
        step(30 * 25);
        for (const auto& a : ship->aliens()) out.push_back(a->position());
        for (const auto& m : ship->liveMeteors()) out.push_back(m->position());
        return out;
    };
    const std::vector<CGPoint> first = positions();
    ASSERT_FALSE(first.empty());
    // The same seeds and a new game, as the fixture made them.
    harness.reset();
    pool.drain();
    // Rerunning the fixture's SetUp reseeds the random sources and starts a new game, so the
    // replay must give the same positions.
    PlaySceneTest::SetUp();
    EXPECT_EQ(positions(), first);
}

TEST(Backdrop, StarsPlanetsAndPictureFollowTheDraws)
{
    ZTAutoreleasePool pool;
    platform::ResourceBundle::mainBundle().setResourcePath(ZT_RESOURCE_DIR);
    GameHarness harness;
    int choices[4] = {};
    for (int seed = 0; seed < 30; ++seed) {
        platform::seedGameRandom(seed);
        // rand_bg cycles through 1..3 as the seed grows.
        game.rand_bg = seed % 3 + 1;
        game.rand_bg_rgb1 = 300;
        Background* background = Background::node();
        ASSERT_NE(background, nullptr);
        EXPECT_GE(background->starCount(), 67);
        EXPECT_LE(background->starCount(), 166);
        // The children are the picture, the stars and the planets, so planets = children - 1 -
        // stars; choices 0 and 3 give none, 1 gives one, 2 gives two.
        const int planets = int(background->children()->count()) - 1 - background->starCount();
        const int expected[4] = {0, 1, 2, 0};
        EXPECT_EQ(planets, expected[background->planetChoice()]) << seed;
        ++choices[background->planetChoice()];
        auto* picture = static_cast<ZTSprite*>(background->children()->objectAtIndex(0));
        EXPECT_FLOAT_EQ(picture->position().y, game.rand_bg == 1 ? 160 : 184);
        // A colour component of 300 keeps only its low byte: 300 & 0xFF = 44.
        EXPECT_EQ(picture->color().r, 300 & 0xFF);
    }
    // Each of the planet choices 1 to 3 must come up more than three times in the 30 seeds.
    for (int c = 1; c <= 3; ++c) EXPECT_GT(choices[c], 3) << c;
}

}  // namespace
