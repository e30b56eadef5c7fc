// The play scene's timing, frame by frame at the game's 30 frames a second: each row sets up a
// situation, then watches a count and expects it to rise on exactly the listed frames, not one
// earlier and not one later. An action or timer started between frames is primed (or armed) on
// the next frame and ends on the frame at which the frames since then add up to its time.
//
// Frames of exactly 1/30 s reach the whole second of a 1 s timer on the 30th frame. Timers
// and actions add their frame times in single precision, though, and for some longer times
// that sum, started where the row starts it, ends a hair short of the time in real numbers:
// those rows end one frame later (each row's `lag`, 0 or 1, says so). With frames a
// microsecond longer every row ends on its real-number frame, so the lag is rounding and not
// a miscount in the game.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "ZTNode.h"

namespace {

class PlayTimingTest;

struct TimingRow {
    const char* name;
    // Frames from the scene's start before the setup, which then acts between two frames.
    int startFrame;
    std::function<void(PlayTimingTest&)> setup;
    std::function<int(PlayTimingTest&)> count;
    // Frames after the setup on which the count rises.
    std::vector<int> rises;
    // Frames the single-precision sum of the frame times adds to each rise.
    int lag = 0;
    // Keep the Earth unharmed while stepping (for rows about other things).
    bool protectEarth = true;
};

void PrintTo(const TimingRow& row, std::ostream* os) { *os << row.name; }

class PlayTimingTest : public PlaySceneTest, public ::testing::WithParamInterface<TimingRow> {
public:
    using PlaySceneTest::bar;
    using PlaySceneTest::playedCount;
    using PlaySceneTest::ship;
    using PlaySceneTest::tap;

    // Nothing spawns and the ring holds its fire, so only the row's own event moves anything;
    // a row about one of these timers keeps it.
    void quietField(SEL_SCHEDULE watched = {})
    {
        for (SEL_SCHEDULE s : {zt_selector(Ship, updateShips), zt_selector(Ship, updateObjectsLarge),
                               zt_selector(Ship, updateSats), zt_selector(Ship, updateBullets)})
            if (!(s == watched)) ship->unschedule(s);
    }
    // For rows of minutes: they watch state, not pixels, and drawing is most of a frame's cost.
    void hideScene() { scene->setVisible(false); }
};

constexpr int kFramesPerSecond = 30;

constexpr int framesIn(double seconds) { return static_cast<int>(seconds * kFramesPerSecond + 0.5); }

// `first`, then every `period` frames, `count` rises in all.
std::vector<int> every(int first, int period, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(first + i * period);
    return out;
}

// The scene's actions and timers are primed on its first frame, the one `run` draws after
// entering it; the fixture counts frames from there, so they are primed on frame 1.
constexpr int kPrimed = 1;
// The play layer's timers start 3 s later; the status bar opens after 2.1 s and counts on
// its 1 s ticks from then on, first at 3 s.
constexpr int kTimersStart = kPrimed + framesIn(3);
// Something started between frames is primed on the first frame after it.
constexpr int kNext = 1;
// A boss falls asleep at the end of its 10 s flight and drains points every 2 s from then.
constexpr int kBossSleeps = kNext + framesIn(10);
// Rows about play set up on the frame after this one, once the play layer's timers run.
constexpr int kStart = 100;
// Where those timers started, counted from such a row's setup.
constexpr int kTimersFromStart = kTimersStart - kStart;

const TimingRow kRows[] = {
    {"FirstLaserAtThreePointEightSeconds", 0, [](PlayTimingTest&) {},
     [](PlayTimingTest& t) { return t.playedCount("laser.wav"); }, every(kTimersStart + framesIn(0.8), framesIn(0.8), 3)},
    {"ClockCountsFromThreeSecondsThenEverySecond", 0, [](PlayTimingTest&) {},
     [](PlayTimingTest&) { return game.minutes * 60 + game.seconds; }, every(kPrimed + framesIn(3), framesIn(1), 5)},
    {"WeaponPointReminderEverySecond", 0, [](PlayTimingTest&) {},
     [](PlayTimingTest& t) { return t.playedCount("upgrade_downgrade.wav"); }, every(kTimersStart + framesIn(1), framesIn(1), 4)},
    // The first step comes on the next frame; each later one on the frame after the status
    // bar's 0.2 s tick has redrawn the bar. That tick, armed on the scene's first frame,
    // falls on frames 7, 13, ... of the scene: 3 frames after the setup.
    {"HealthBarStepsEveryFifthOfASecond", kStart,
     [](PlayTimingTest& t) {
         t.quietField();
         game.HitsToEarth = 4;
     },
     [](PlayTimingTest&) { return game.HealthUpdateNum; }, {1, 4, 10, 16}, 0, false},
    {"BFLFiresForTwelveSeconds", kStart,
     [](PlayTimingTest& t) {
         game.BFLNum = 3;
         t.tap({55, 25});
     },
     [](PlayTimingTest&) { return game.BFL ? 0 : 1; }, {kNext + framesIn(12)}, 1},
    {"SmartBombRearmsAfterOnePointOneSeconds", kStart, [](PlayTimingTest& t) { t.ship->smartBomb(); },
     [](PlayTimingTest&) { return game.SmartBombing ? 0 : 1; }, {kNext + framesIn(1.1)}},
    // The sleep has its lag frame; the drain's 2 s timer then starts from 0 after each drain,
    // so each of its periods takes a lag frame of its own as well.
    {"BossSleepsAfterTenSecondsAndDrainsEveryTwo", kStart,
     [](PlayTimingTest& t) {
         t.quietField();
         t.bar->unschedule(zt_selector(StatBar, tick));  // its score point a second
         game.score = 500;
         t.ship->updateBosses(0);
     },
     [](PlayTimingTest& t) { return t.playedCount("zapnik_boss12.wav") + (500 - game.score) / 5; },
     every(kBossSleeps, framesIn(2) + 1, 5), 1},
    {"BossTimesOutAfterThirtySeconds", kStart,
     [](PlayTimingTest& t) {
         t.quietField();
         t.ship->updateBosses(0);
     },
     [](PlayTimingTest&) { return game.HitsToEarth; }, {kNext + framesIn(30)}, 1, false},
    {"ItemExpiresNinePointThreeSecondsAfterItsDrop", kStart,
     [](PlayTimingTest& t) {
         t.quietField();
         ZTNode* burst = ZTNode::node();
         burst->setPosition({60, 60});
         t.ship->addChild(burst);
         t.ship->removeEmitterSats(burst);
     },
     [](PlayTimingTest& t) { return t.ship->livePowerups().empty() ? 1 : 0; }, {kNext + framesIn(9.3)}, 1},
    // Set off as a pick-up sets it off; the field's tint and its paused attackers go with the flag.
    {"FreezeThawsAfterFiveSeconds", kStart,
     [](PlayTimingTest& t) {
         t.quietField();
         t.ship->freezeBomb();
     },
     [](PlayTimingTest& t) { return t.ship->freezeOn() ? 0 : 1; }, {kNext + framesIn(5)}, 1},
    // The weapon's timer starts on the frame after its upgrade and, like the drain's, each
    // period takes a lag frame. The alien is within reach of the first ship's muzzle, outside
    // the centre, and too strong to die of the strikes.
    {"LightningStrikesEveryTwoSeconds", kStart,
     [](PlayTimingTest& t) {
         t.quietField();
         Aliens* alien = BlueAlien::alien();
         alien->setHp(100);
         t.ship->addAlien(alien, {240, 300});
         game.LightningUpgrade = 1;
     },
     [](PlayTimingTest& t) { return t.playedCount("lightning.wav"); },
     every(kNext + framesIn(2), framesIn(2) + 1, 3), 1},
    // A firing draws one of five pictures and only three exist, so it spawns only sometimes:
    // this seed makes each of these three firings draw one.
    {"LargeObjectEveryThreeSeconds", kStart,
     [](PlayTimingTest& t) {
         t.quietField(zt_selector(Ship, updateObjectsLarge));
         platform::seedGameRandom(7);
     },
     [](PlayTimingTest& t) { return static_cast<int>(t.ship->liveMeteors().size()); },
     every(kTimersFromStart + framesIn(3), framesIn(3), 3)},
    // Each period takes a lag frame; a satellite that has crossed stays in the list.
    {"SatelliteEveryTwentyOneSeconds", kStart,
     [](PlayTimingTest& t) {
         t.quietField(zt_selector(Ship, updateSats));
         t.hideScene();
     },
     [](PlayTimingTest& t) { return static_cast<int>(t.ship->liveSats().size()); },
     every(kTimersFromStart + framesIn(21), framesIn(21) + 1, 2), 1},
    // The clock's point a second stays far short of the score that shortens the interval.
    {"FirstBossAfterThreeMinutes", kStart,
     [](PlayTimingTest& t) {
         t.quietField();
         t.hideScene();
     },
     [](PlayTimingTest& t) { return t.ship->bossActive(0) ? 1 : 0; }, {kTimersFromStart + framesIn(180)}},
};

TEST_P(PlayTimingTest, RisesOnExactlyTheExpectedFrames)
{
    const TimingRow& row = GetParam();
    step(row.startFrame, true);
    row.setup(*this);
    std::vector<int> expected = row.rises;
    for (int& frame : expected) frame += row.lag;
    // Long enough to see a rise one frame late, short of the next one of a repeating row.
    const int last = expected.back() + 5;
    std::vector<int> rises;
    int seen = row.count(*this);
    for (int frame = 1; frame <= last; ++frame) {
        step(1, row.protectEarth);
        const int now = row.count(*this);
        if (now > seen) rises.push_back(frame);
        seen = now;
    }
    EXPECT_EQ(rises, expected);
}

INSTANTIATE_TEST_SUITE_P(Play, PlayTimingTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<TimingRow>& param) { return std::string(param.param.name); });

}  // namespace
