// The cannon bonus on scripted draws: shots by scatters, cannon picking, the eighth hit ending it early,
// 2,050 for the four ships plus 5 a miss, no shot at a sunk ship, and the award waiting for a sinking
// ship.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/clock.h"
#include "machines/animated/cannon_bonus.h"

namespace {

class CannonBonusTest : public ::testing::Test {
protected:
    void SetUp() override {
        setRandomSource([this] {
            if (draws.empty()) return 0;
            const int v = draws.front();
            draws.pop_front();
            return v;
        });
    }
    void TearDown() override { setRandomSource(nullptr); }

    // One frame every 10 ms until the bonus leaves `state` (or the award is due).
    bool runWhile(CannonBonus& b, int state) {
        for (int i = 0; i < 10000 && b.state == state; ++i) {
            clock.advance(10);
            if (b.update(clock.now(), cue)) return true;
        }
        return false;
    }
    // Fires cannon 1 with the next draws queued: a hit on `ship` (0-3, after the sunk ones listed in
    // `retries`), or a miss when ship is -1. Runs to the next Aim or Award.
    bool shot(CannonBonus& b, int ship, std::vector<int> retries = {}) {
        draws.push_back(0);  // cannon sound
        if (ship < 0) {
            draws.push_back(9);  // 9 % 10: a miss
        } else {
            draws.push_back(0);  // a hit
            for (int r : retries) draws.push_back(r);
            draws.push_back(ship);
            draws.push_back(0);  // ship-hit sound
        }
        EXPECT_TRUE(b.pickCannon(30, 400));
        for (int s : {CannonBonus::kFuse, CannonBonus::kFire, CannonBonus::kImpact}) {
            if (runWhile(b, s)) return true;
        }
        return runWhile(b, CannonBonus::kShotPrize);
    }

    ManualClock clock{10000};
    std::deque<int> draws;
    std::vector<CannonBonus::Sound> sounds;
    CannonBonus::SoundCue cue = [this](CannonBonus::Sound s, int) { sounds.push_back(s); };
};

TEST_F(CannonBonusTest, ShotsByScatters) {
    const int expected[] = {0, 0, 0, 6, 8, 10, 10};
    for (int n = 0; n <= 6; ++n) EXPECT_EQ(CannonBonus::shotsFor(n), expected[n]) << n;
}

TEST_F(CannonBonusTest, CannonBoxesInOrderAndOnlyWhileAiming) {
    CannonBonus b(clock.now());
    b.setUp(clock.now());
    EXPECT_FALSE(b.pickCannon(10, 400));
    EXPECT_EQ(b.state, CannonBonus::kAim);
    // 499-512 lies in cannons 3 and 4: the lower number fires.
    for (int x : {499, 505, 512}) {
        b.state = CannonBonus::kAim;
        EXPECT_TRUE(b.pickCannon(x, 582));
        EXPECT_EQ(b.firingCannon, 2) << x;
    }
    b.state = CannonBonus::kAim;
    EXPECT_TRUE(b.pickCannon(513, 363));
    EXPECT_EQ(b.firingCannon, 3);
    EXPECT_EQ(b.state, CannonBonus::kFuse);
    EXPECT_FALSE(b.pickCannon(30, 400));  // the fuse burns: clicks do nothing
    EXPECT_EQ(b.firingCannon, 3);
}

TEST_F(CannonBonusTest, AllShipsSunkPays2050AndFiveAMissAndEndsEarly) {
    CannonBonus b(clock.now());
    b.shotsLeft = 10;
    b.setUp(clock.now());
    EXPECT_FALSE(shot(b, -1));
    EXPECT_EQ(b.bonusTotal, 5);
    EXPECT_FALSE(shot(b, 0));  // the dingy: 100, gone
    EXPECT_EQ(b.shotPrize, 100);
    EXPECT_FALSE(shot(b, 1));
    EXPECT_EQ(b.shotPrize, 50);
    // The dingy is sunk: a draw on it is drawn again.
    EXPECT_FALSE(shot(b, 1, {0}));
    EXPECT_EQ(b.shotPrize, 250);
    EXPECT_EQ(b.shipHits[0], 1);
    EXPECT_FALSE(shot(b, 2, {0, 1}));
    EXPECT_FALSE(shot(b, 2));
    EXPECT_EQ(b.shotPrize, 500);
    EXPECT_FALSE(shot(b, 3, {2}));
    EXPECT_FALSE(shot(b, 3));
    EXPECT_EQ(b.state, CannonBonus::kAim);
    shot(b, 3, {0, 1, 2});
    EXPECT_EQ(b.shotPrize, 1000);
    // The eighth hit sank the last ship: the award follows with shots still left.
    EXPECT_EQ(b.state, CannonBonus::kAward);
    EXPECT_EQ(b.shotsLeft, 1);
    EXPECT_EQ(b.bonusTotal, 2050 + 5);
    EXPECT_TRUE(b.allSunk());
}

TEST_F(CannonBonusTest, ShotsRunOutAndTheAwardWaitsForASinkingShip) {
    CannonBonus b(clock.now());
    b.shotsLeft = 2;
    b.sinkHeight = {300, 300, 300};
    b.setUp(clock.now());
    EXPECT_FALSE(shot(b, 1));
    shot(b, 1);  // the small boat sinks with the last shot
    EXPECT_EQ(b.state, CannonBonus::kAward);
    EXPECT_EQ(b.bonusTotal, 300);
    // 2000 ms before it goes down, then 3 pixels every 50 ms: the award waits until it is gone, well
    // beyond its own 1500 ms.
    bool due = false;
    while (!due) {
        clock.advance(10);
        due = b.update(clock.now(), cue);
    }
    EXPECT_EQ(b.sinkOffset[0], 300);
    EXPECT_FALSE(b.isSinking());
    EXPECT_GT(clock.now() - b.awardTime, 2500u);
}

TEST_F(CannonBonusTest, WaterCrossFadesThroughItsFrames) {
    CannonBonus b(clock.now());
    b.setUp(clock.now());
    int phases = 0;
    int last = b.waterPhase;
    for (int i = 0; i < 1000; ++i) {
        clock.advance(10);
        b.update(clock.now(), cue);
        if (b.waterPhase != last) {
            ++phases;
            EXPECT_EQ(b.waterPhase, (last + 1) % 5);
            EXPECT_EQ(b.waterAlpha[static_cast<size_t>(b.waterPhase)], 255);
            last = b.waterPhase;
        }
    }
    EXPECT_GT(phases, 3);
}

}  // namespace
