// The balloon-dart bonus alone: the prize set, the shuffle on scripted and seeded draws, the hit test's
// edges, a game to its first BUST with its sounds and timing, and the expected total of random darts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "engine/clock.h"
#include "machines/animated/balloon_bonus.h"

namespace {

using Sound = BalloonBonus::Sound;

// The random source is global, so a test that scripts it must not leave the script to the next
// one; TearDown removes it. Sounds are not played but collected in heard through cue, in the order
// the game asks for them.
class BalloonBonusTest : public ::testing::Test {
protected:
    void TearDown() override {
        setRandomSource(nullptr);
        pinRandomSeed(false);
    }
    // rand15 answers these values in turn, then 0.
    void script(std::vector<int> draws) {
        // The queue sits behind a shared_ptr so that copies of the lambda take from the same draws
        // instead of each starting over.
        auto queue = std::make_shared<std::deque<int>>(draws.begin(), draws.end());
        setRandomSource([queue] {
            if (queue->empty()) return 0;
            const int v = queue->front();
            queue->pop_front();
            return v;
        });
    }
    Point centreOf(int balloon) const {
        const Point at = BalloonBonus::balloonPlace(balloon);
        // The middle of the hit area, which is measured with kHitHeight, so a dart thrown here is
        // well clear of the strict edges.
        return {at.x + BalloonBonus::kWidth / 2, at.y + BalloonBonus::kHitHeight / 2};
    }
    void throwAt(BalloonBonus& b, int balloon) {
        const Point p = centreOf(balloon);
        b.throwDart(p.x, p.y);
    }
    std::vector<Sound> heard;
    BalloonBonus::SoundCue cue = [this](Sound s) { heard.push_back(s); };
};

TEST_F(BalloonBonusTest, PrizeSet) {
    std::map<int, int> counts;
    for (int prize : BalloonBonus::kPrizeSet) ++counts[prize];
    // 5 + 4 + 5 + 1 + 7 + 5 + 4 + 1 = 32 balloons, five of them worth 0. The sum is 40 + 125 + 50
    // + 700 + 750 + 800 + 1500 = 3965.
    const std::map<int, int> expected{{0, 5},   {10, 4},  {25, 5},  {50, 1},
                                      {100, 7}, {150, 5}, {200, 4}, {1500, 1}};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(BalloonBonus::prizeSum(), 3965);
}

TEST_F(BalloonBonusTest, ShuffleKeepsTwentySevenPrizesAndFiveBusts) {
    pinRandomSeed(false);
    for (uint32_t seed : {1u, 2u, 99u, 31337u}) {
        seedRandom(seed);
        BalloonBonus b;
        b.setUp(0);
        std::vector<int> prizes(b.prize.begin(), b.prize.end());
        std::vector<int> set(BalloonBonus::kPrizeSet.begin(), BalloonBonus::kPrizeSet.end());
        std::sort(prizes.begin(), prizes.end());
        std::sort(set.begin(), set.end());
        // Sorted, the two lists match only if the shuffle neither lost nor doubled a prize.
        EXPECT_EQ(prizes, set) << seed;
        for (int i = 0; i < BalloonBonus::kBalloons; ++i) {
            // A swap has to move kind and prize together; otherwise a BUST could carry money or a
            // prize balloon end the game.
            const bool bust = b.kind[static_cast<size_t>(i)] == BalloonBonus::kBustKind;
            EXPECT_EQ(bust, b.prize[static_cast<size_t>(i)] == 0) << seed << " balloon " << i;
        }
        // Guards against a shuffle that does nothing, which the checks above would accept.
        EXPECT_NE(std::vector<int>(b.prize.begin(), b.prize.end()),
                  std::vector<int>(BalloonBonus::kPrizeSet.begin(), BalloonBonus::kPrizeSet.end()))
            << seed;
    }
}

TEST_F(BalloonBonusTest, ShuffleSwapsTheBalloonsTheDrawsName) {
    // 155 pairs: the first swaps balloons 0 and 31 (a draw is taken & 31), the rest swap a balloon with
    // itself.
    script({32, 31 + 64});
    BalloonBonus b;
    b.setUp(0);
    EXPECT_EQ(b.kind[0], BalloonBonus::kPrizeKind);
    EXPECT_EQ(b.prize[0], 1500);
    EXPECT_EQ(b.kind[31], BalloonBonus::kBustKind);
    EXPECT_EQ(b.prize[31], 0);
    for (int i = 1; i < 31; ++i) EXPECT_EQ(b.prize[static_cast<size_t>(i)], BalloonBonus::kPrizeSet[i]) << i;
}

TEST_F(BalloonBonusTest, HitAreasAreStrictlyInside) {
    script({});
    BalloonBonus b;
    b.setUp(0);
    // Popped by hand, so that a point inside its area can be shown to miss.
    b.visible[9] = 0;
    struct Case {
        int x, y, balloon;
    };
    // Balloon 0 spans 69 to 138 across and 140 to 216 down, with the edges themselves outside. A
    // dart on 138 therefore hits neither of the two neighbours that share that edge.
    const Case cases[] = {
        {70, 141, 0},
        {137, 215, 0},
        {69, 150, BalloonBonus::kNone},
        {100, 140, BalloonBonus::kNone},
        {100, 216, BalloonBonus::kNone},  // 140 + 76
        {138, 150, BalloonBonus::kNone},  // the right edge of 0 and the left edge of 1
        {139, 150, 1},
        {208, 150, BalloonBonus::kNone},  // the gap between 1 and 2
        {640, 480, 31},
        {641, 480, BalloonBonus::kNone},
        {150, 250, BalloonBonus::kNone},  // balloon 9, popped
        {10, 10, BalloonBonus::kNone},
    };
    for (const Case& c : cases) EXPECT_EQ(b.hitBalloon(c.x, c.y), c.balloon) << c.x << "," << c.y;
}

TEST_F(BalloonBonusTest, DartsPopPrizesUntilTheFirstBust) {
    script({});  // no swap: balloons 0-4 BUST, 5 on the prizes in set order
    BalloonBonus b;
    b.setUp(1000);
    ASSERT_EQ(b.state, BalloonBonus::kAim);
    b.throwDart(10, 10);  // a miss changes nothing
    EXPECT_EQ(b.state, BalloonBonus::kAim);
    EXPECT_EQ(b.hitting, BalloonBonus::kNone);

    uint32_t now = 1000;
    int64_t expected = 0;
    // In set order these hold 1500, 150 and 10.
    for (int balloon : {31, 22, 5}) {
        throwAt(b, balloon);
        ASSERT_EQ(b.state, BalloonBonus::kHit);
        EXPECT_EQ(b.lastHit, balloon);
        // The first update after a hit turns it into its result at once, without any time passing:
        // the balloon vanishes and the prize tab appears.
        EXPECT_FALSE(b.update(now, cue));
        EXPECT_EQ(b.state, BalloonBonus::kPrize);
        EXPECT_EQ(b.tabShown, 1);
        EXPECT_EQ(b.visible[static_cast<size_t>(balloon)], 0);
        throwAt(b, 6);  // darts wait while the prize shows
        EXPECT_EQ(b.hitting, balloon);
        // The wait is a strict comparison. At exactly kPrizeMs nothing is added yet; one
        // millisecond later the prize counts and the game takes aim again.
        now += BalloonBonus::kPrizeMs;
        EXPECT_FALSE(b.update(now, cue));
        EXPECT_EQ(b.bonusTotal, expected) << "the prize counts after more than 750 ms";
        now += 1;
        EXPECT_FALSE(b.update(now, cue));
        expected += BalloonBonus::kPrizeSet[static_cast<size_t>(balloon)];
        EXPECT_EQ(b.bonusTotal, expected);
        EXPECT_EQ(b.state, BalloonBonus::kAim);
        EXPECT_EQ(b.tabShown, 0);
    }
    EXPECT_EQ(expected, 1500 + 150 + 10);
    throwAt(b, 2);
    EXPECT_FALSE(b.update(now, cue));
    EXPECT_EQ(b.state, BalloonBonus::kBust);
    EXPECT_EQ(b.tabShown, 0);
    EXPECT_EQ(b.lastHit, 2);
    // At exactly kBustMs the game is not over, yet the remaining balloons are already hidden. The
    // next millisecond makes update return true, which is how the caller learns that the bonus has
    // ended.
    EXPECT_FALSE(b.update(now + BalloonBonus::kBustMs, cue));
    for (int v : b.visible) EXPECT_EQ(v, 0);
    EXPECT_TRUE(b.update(now + BalloonBonus::kBustMs + 1, cue));
    EXPECT_EQ(b.bonusTotal, expected);
    // A prize gives Pop and then Cash, while a BUST gives its own sound without a Pop.
    const std::vector<Sound> sounds{Sound::Pop, Sound::Cash, Sound::Pop, Sound::Cash,
                                    Sound::Pop, Sound::Cash, Sound::Bust};
    EXPECT_EQ(heard, sounds);
}

TEST_F(BalloonBonusTest, ABustFirstPaysNothing) {
    script({});
    BalloonBonus b;
    b.setUp(0);
    throwAt(b, 0);
    b.update(0, cue);
    EXPECT_EQ(b.state, BalloonBonus::kBust);
    EXPECT_TRUE(b.update(BalloonBonus::kBustMs + 1, cue));
    EXPECT_EQ(b.bonusTotal, 0);
}

TEST_F(BalloonBonusTest, RandomDartsCollectASixthOfThePrizes) {
    // A prize is collected when its balloon comes before all five BUSTs in the random order. Among
    // those six balloons each is equally likely to be first, so the chance is 1/6 and the mean
    // 3965 / 6, about 660.83.
    EXPECT_NEAR(static_cast<double>(BalloonBonus::expectedTotalPickingAtRandom()), 3965.0 / 6.0, 1e-9);
    // The same through the game's shuffle on the generator, darts thrown in a random order.
    pinRandomSeed(false);
    seedRandom(2026);
    // The throwing order has its own generator, so it takes no draws away from the game's shuffle.
    std::mt19937 darts(7);
    constexpr int kGames = 20000;
    double sum = 0;
    double sumSquares = 0;
    for (int game = 0; game < kGames; ++game) {
        BalloonBonus b;
        b.setUp(0);
        std::vector<int> order(BalloonBonus::kBalloons);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), darts);
        uint32_t now = 0;
        for (int balloon : order) {
            throwAt(b, balloon);
            b.update(now, cue);
            if (b.state == BalloonBonus::kBust) break;
            // 1000 ms is longer than the prize is shown, so the second update adds it and the next
            // dart is accepted. A BUST leaves the loop before this, with bonusTotal already final.
            now += 1000;
            b.update(now, cue);
        }
        const auto total = static_cast<double>(b.bonusTotal);
        sum += total;
        sumSquares += total * total;
    }
    const double mean = sum / kGames;
    const double sd = std::sqrt(sumSquares / kGames - mean * mean);
    // The tolerance is four standard errors of the mean. Both seeds are fixed, so a run can be
    // repeated.
    EXPECT_NEAR(mean, 3965.0 / 6.0, 4 * sd / std::sqrt(kGames));
}

}  // namespace
