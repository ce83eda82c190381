// The tree-shaking bonus on scripted draws: prizes in kind order, at most two a kind and ten in all,
// landing 500 ms after their start, shake again clearing the total, the third fall taken after 2000 ms,
// and emptied records neither drawn nor landed again.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/clock.h"
#include "machines/animated/tree_bonus.h"

namespace {

class TreeBonusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures the fixture, so TearDown must take it out again; a draw after the
        // fixture is gone would read a destroyed queue.
        setRandomSource([this] {
            if (draws.empty()) return fallback;
            const int v = draws.front();
            draws.pop_front();
            return v;
        });
    }
    void TearDown() override { setRandomSource(nullptr); }

    // Time moves before the update, so the bonus sees the new time. The result is update's own:
    // true once the bonus is finished.
    bool frame(TreeBonus& b, uint32_t ms = 10) {
        clock.advance(ms);
        return b.update(clock.now(), cue);
    }
    // True means the bonus finished; false means either that the state changed or that 100000
    // frames passed without a change. Callers therefore check the state afterwards instead of
    // relying on the result.
    bool runWhile(TreeBonus& b, int state) {
        for (int i = 0; i < 100000 && b.state == state; ++i) {
            if (frame(b)) return true;
        }
        return false;
    }

    ManualClock clock{10000};
    std::deque<int> draws;
    int fallback = 999;
    std::vector<int> jingles;
    int thuds = 0;
    TreeBonus::SoundCue cue = [this](TreeBonus::Sound s, int which) {
        if (s == TreeBonus::Sound::Jingle) {
            jingles.push_back(which);
        } else {
            ++thuds;
        }
    };
};

TEST_F(TreeBonusTest, PrizesFallInKindOrderTwoAKindAtMostTen) {
    TreeBonus b;
    b.chosenTree = 1;
    b.dropPrizes(clock.now());  // every draw 999: every chance taken, the extra value too
    const int kinds[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
    uint32_t t = clock.now();
    for (int i = 0; i < TreeBonus::kMaxPrizes; ++i) {
        const auto& p = b.prizes[i];
        // Each start is 999 ms after the one before, not after the shake: from 10000 the first
        // prize starts at 10999 and the tenth at 19990, which puts the end of the fall at 21990.
        t += 999;
        EXPECT_EQ(p.kind, kinds[i]) << i;
        EXPECT_EQ(p.startTime, t) << i;
        EXPECT_EQ(p.value, TreeBonus::kPrizeBase[p.kind] + TreeBonus::kPrizeExtra[p.kind]) << i;
        const auto o = TreeBonus::kPrizeOrigin[p.kind][1];
        const auto s = TreeBonus::kPrizeSpread[p.kind][1];
        EXPECT_EQ(p.x, o.x + 999 % s.x) << i;
        EXPECT_EQ(p.y, o.y + 999 % s.y) << i;
    }
    EXPECT_EQ(b.dropEndTime, t + 2000);

    fallback = 0;  // no chance taken: an empty fall, its end 2000 ms on
    b.dropPrizes(clock.now());
    for (const auto& p : b.prizes) EXPECT_EQ(p.startTime, 0u);
    EXPECT_EQ(b.dropEndTime, clock.now() + 2000);
}

TEST_F(TreeBonusTest, APrizeCountsWhenItLandsAndEmptiedRecordsStayEmpty) {
    TreeBonus b;
    b.start(clock.now());
    fallback = 0;
    b.click(10, 100, clock.now(), cue);
    ASSERT_EQ(b.state, TreeBonus::kClimb);
    EXPECT_EQ(b.chosenTree, 0);
    // Queued only after the click, so the script is still whole when the climb ends and the fall
    // is drawn. Later draws get the fallback 0.
    draws = {999, 499, 5, 5, 0};  // one coconut, no extra; nothing more falls
    runWhile(b, TreeBonus::kClimb);
    ASSERT_EQ(b.state, TreeBonus::kFirstShake);
    const uint32_t start = b.prizes[0].startTime;
    // Exact, because runWhile stops on the very frame that changed the state and drew the fall.
    EXPECT_EQ(start, clock.now() + 999);
    EXPECT_EQ(b.prizes[1].startTime, 0u);
    while (clock.now() < start + 490) frame(b);
    // Frames are 10 ms and the start lies 999 ms after one of them, so the loop stops at start +
    // 491, still short of landing. The next loop stops at start + 501.
    EXPECT_EQ(b.bonusTotal, 0);
    while (clock.now() < start + 500) frame(b);
    EXPECT_EQ(b.bonusTotal, 10);
    EXPECT_EQ(thuds, 1);
    runWhile(b, TreeBonus::kFirstShake);
    EXPECT_GE(clock.now(), b.dropEndTime);
    runWhile(b, TreeBonus::kFirstDown);
    ASSERT_EQ(b.state, TreeBonus::kFirstChoice);
    EXPECT_EQ(b.monkeyFrame, 2);

    // Shake again: the total is forfeit and an empty fall lands nothing, the old record included.
    fallback = 0;
    EXPECT_FALSE(b.click(TreeBonus::kShakeAgainBox.x + 5, TreeBonus::kShakeAgainBox.y + 5, clock.now(), cue));
    EXPECT_EQ(b.bonusTotal, 0);
    EXPECT_EQ(jingles.back(), 7);
    EXPECT_EQ(b.state, TreeBonus::kSecondUp);
    // The click itself empties the records, before the second climb. A record left over here could
    // land a second time.
    EXPECT_EQ(b.prizes[0].startTime, 0u);
    runWhile(b, TreeBonus::kSecondUp);
    runWhile(b, TreeBonus::kSecondShake);
    EXPECT_EQ(b.bonusTotal, 0);
    EXPECT_EQ(thuds, 1);
    ASSERT_EQ(b.state, TreeBonus::kSecondDown);
    runWhile(b, TreeBonus::kSecondDown);
    ASSERT_EQ(b.state, TreeBonus::kSecondChoice);
    // Take prize.
    EXPECT_TRUE(b.click(TreeBonus::kTakePrizeBox.x, TreeBonus::kTakePrizeBox.y, clock.now(), cue));
}

TEST_F(TreeBonusTest, TheThirdFallIsTakenAfter2000Ms) {
    TreeBonus b;
    b.start(clock.now());
    // Jumps straight to the second choice, so no earlier fall has added to the total.
    b.state = TreeBonus::kSecondChoice;
    fallback = 999;
    b.click(TreeBonus::kShakeAgainBox.x, TreeBonus::kShakeAgainBox.y, clock.now(), cue);
    ASSERT_EQ(b.state, TreeBonus::kThirdUp);
    b.monkeyFrame = 2;
    runWhile(b, TreeBonus::kThirdUp);
    runWhile(b, TreeBonus::kThirdShake);
    ASSERT_EQ(b.state, TreeBonus::kFinalTotal);
    int64_t expected = 0;
    for (const auto& p : b.prizes) expected += p.value;
    EXPECT_EQ(b.bonusTotal, expected);
    const uint32_t entered = clock.now();
    // The take-prize box has no effect on the final screen; only time ends it.
    EXPECT_FALSE(b.click(TreeBonus::kTakePrizeBox.x, TreeBonus::kTakePrizeBox.y, clock.now(), cue));
    bool due = false;
    while (!due) due = frame(b);
    // The limit is strict: at exactly 2000 ms the bonus is not yet due, and the next 10 ms frame,
    // at 2010, ends it.
    EXPECT_GT(clock.now() - entered, 2000u);
    EXPECT_LE(clock.now() - entered, 2010u);
}

}  // namespace
