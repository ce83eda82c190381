// The digging bonus on scripted draws: the contents after the shuffle, the strict stone edges, what
// each kind of stone pays (a first collect 45; a credit stone × the total bet; advances 90 and 135), the
// stone sinking after its credit, the digger's depth, and a new bonus on level 1.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/clock.h"
#include "machines/animated/digging_bonus.h"

namespace {

using Bonus = DiggingBonus;

class DiggingBonusTest : public ::testing::Test {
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
    // 100 swaps for one shuffle: the given pairs first, then swaps of stone 0 with itself.
    void script(std::vector<std::pair<int, int>> swaps) {
        for (int n = 0; n < 100; ++n) {
            const auto [i, j] =
                n < static_cast<int>(swaps.size()) ? swaps[static_cast<size_t>(n)] : std::pair{0, 0};
            draws.push_back(i);
            draws.push_back(j);
        }
    }
    // Frames 70 ms apart until the state leaves `state`; returns the time passed.
    uint32_t runWhile(Bonus& b, int state, int64_t totalBet = 9) {
        uint32_t passed = 0;
        for (int i = 0; i < 1000 && b.state == state; ++i) {
            clock.advance(70);
            passed += 70;
            b.update(clock.now(), totalBet, [this](int j) { jingles.push_back(j); });
        }
        return passed;
    }
    // A point that picks the stone (some stones' boxes overlap: the lower number takes the overlap).
    static Point centre(const Bonus& b, int stone) {
        const Point at = b.places(stone).stone;
        const Point size = Bonus::kStoneSizes[static_cast<size_t>(stone)];
        for (int y = at.y + size.y - 1; y > at.y; --y) {
            for (int x = at.x + 1; x < at.x + size.x; ++x) {
                if (b.hitStone(x, y) == stone) return {x, y};
            }
        }
        return {-1, -1};
    }
    // Starts a bonus on the scripted shuffle and lets the stones rise.
    void begin(Bonus& b, std::vector<std::pair<int, int>> swaps = {}) {
        script(std::move(swaps));
        b.start(clock.now());
        runWhile(b, Bonus::kStonesRise);
        ASSERT_EQ(b.state, Bonus::kPickStone);
    }
    // Picks the stone and plays its dig and reveal to the next state; true when the bonus ended.
    bool dig(Bonus& b, int stone, int64_t totalBet = 9) {
        const Point p = centre(b, stone);
        EXPECT_TRUE(b.pickStone(p.x, p.y, [this](int j) { jingles.push_back(j); }));
        EXPECT_EQ(b.state, Bonus::kDig);
        runWhile(b, Bonus::kDig, totalBet);
        EXPECT_EQ(b.state, Bonus::kReveal);
        runWhile(b, Bonus::kReveal, totalBet);
        return b.state == 0;
    }
    // The stone of the current level holding `kind` (and `value` for credit stones).
    static int find(const Bonus& b, int kind, int value = 0) {
        for (int s = 0; s < Bonus::kStones; ++s) {
            if (b.stoneAvailable[static_cast<size_t>(s)] && b.stoneKind[static_cast<size_t>(s)] == kind &&
                (kind != Bonus::kCredit || b.stoneValue[static_cast<size_t>(s)] == value))
                return s;
        }
        return -1;
    }

    ManualClock clock{5000};
    std::deque<int> draws;
    std::vector<int> jingles;
};

TEST_F(DiggingBonusTest, ContentsAfterTheShuffle) {
    Bonus b;
    begin(b, {{0, 6}, {1, 4}});
    // Level 1: credit 1, 1, 2, 3, advance, advance, collect; stones 1 and 7, 2 and 5 swapped.
    const int kinds[7] = {Bonus::kCollect, Bonus::kAdvance, Bonus::kCredit, Bonus::kCredit,
                          Bonus::kCredit,  Bonus::kAdvance, Bonus::kCredit};
    const int values[7] = {0, 0, 2, 3, 1, 0, 1};
    for (int s = 0; s < 7; ++s) {
        EXPECT_EQ(b.stoneKind[s], kinds[s]) << s;
        EXPECT_EQ(b.stoneValue[s], values[s]) << s;
        EXPECT_EQ(b.stoneAvailable[s], 1) << s;
    }
    EXPECT_EQ(b.bonusLevel, 1);
    EXPECT_EQ(b.bonusTotal, 45);
    EXPECT_TRUE(draws.empty());  // two draws for each of the 100 swaps
}

TEST_F(DiggingBonusTest, HitStoneIsStrictOnEveryEdge) {
    Bonus b;
    begin(b);
    // Level 1, stone 5: 100 x 121 at (69, 235); no other stone reaches these points.
    struct Case {
        int x, y, stone;
    };
    const Case cases[] = {{69, 295, -1},  {70, 295, 4},  {169, 295, -1}, {168, 295, 4},
                          {119, 235, -1}, {119, 236, 4}, {119, 356, -1}, {119, 355, 4}};
    for (const Case& c : cases) EXPECT_EQ(b.hitStone(c.x, c.y), c.stone) << c.x << ", " << c.y;
    EXPECT_EQ(b.hitStone(5, 5), -1);
    EXPECT_FALSE(b.pickStone(69, 295, [](int) {}));
    EXPECT_EQ(b.state, Bonus::kPickStone);
    EXPECT_TRUE(b.pickStone(70, 295, [](int) {}));
    EXPECT_EQ(b.pickedStone, 4);
}

TEST_F(DiggingBonusTest, AFirstCollectPaysTheStartingCredits) {
    Bonus b;
    begin(b);
    const int collect = find(b, Bonus::kCollect);
    ASSERT_GE(collect, 0);
    EXPECT_TRUE(dig(b, collect));
    EXPECT_EQ(b.collectedTotal, 45);
    EXPECT_EQ(b.bonusTotal, 0);
    EXPECT_EQ(b.pickedStone, -1);
    // Collect: the pick, the jump, four digs, the rattle.
    EXPECT_EQ(jingles.front(), Bonus::kRumbleJingle);
    EXPECT_EQ(std::count(jingles.begin(), jingles.end(), Bonus::kPickJingle), 1);
    EXPECT_EQ(std::count(jingles.begin(), jingles.end(), Bonus::kJumpJingle), 1);
    EXPECT_EQ(std::count(jingles.begin(), jingles.end(), Bonus::kDigJingle) +
                  std::count(jingles.begin(), jingles.end(), Bonus::kDirtJingle),
              4);
    EXPECT_EQ(std::count(jingles.begin(), jingles.end(), Bonus::kRattleJingle), 1);
}

TEST_F(DiggingBonusTest, CreditStonesPayTheirValueTimesTheTotalBetAndSink) {
    Bonus b;
    // Level 1 with stone 4 (credit 3) swapped into place 1.
    begin(b, {{0, 3}});
    ASSERT_EQ(b.stoneValue[0], 3);
    EXPECT_FALSE(dig(b, 0, 45));
    EXPECT_EQ(b.state, Bonus::kStoneSinks);
    EXPECT_EQ(b.bonusTotal, 45 + 3 * 45);
    EXPECT_EQ(b.stoneAvailable[0], 0);
    EXPECT_EQ(b.lastCreditStone, 0);
    runWhile(b, Bonus::kStoneSinks);
    EXPECT_EQ(b.state, Bonus::kPickStone);
    // The sunk stone cannot be picked again; the others keep their contents.
    const Point p = centre(b, 0);
    EXPECT_EQ(b.hitStone(p.x, p.y), -1);
    EXPECT_EQ(b.stoneValue[1], 1);
}

TEST_F(DiggingBonusTest, AdvancesPay90And135WhateverTheBetAndLevel3Pays10TimesTheBet) {
    Bonus b;
    begin(b);
    EXPECT_FALSE(dig(b, find(b, Bonus::kAdvance), 45));
    EXPECT_EQ(b.bonusTotal, 45 + 90);
    EXPECT_EQ(b.bonusLevel, 2);
    EXPECT_EQ(b.state, Bonus::kStonesRise);
    runWhile(b, Bonus::kStonesRise);
    EXPECT_FALSE(dig(b, find(b, Bonus::kAdvance), 45));
    EXPECT_EQ(b.bonusTotal, 45 + 90 + 135);
    EXPECT_EQ(b.bonusLevel, 3);
    runWhile(b, Bonus::kStonesRise);
    EXPECT_EQ(find(b, Bonus::kAdvance), -1);
    EXPECT_FALSE(dig(b, find(b, Bonus::kCredit, 10), 45));
    EXPECT_EQ(b.bonusTotal, 45 + 90 + 135 + 450);
    runWhile(b, Bonus::kStoneSinks);
    EXPECT_TRUE(dig(b, find(b, Bonus::kCollect), 45));
    EXPECT_EQ(b.collectedTotal, 720);
    // The next bonus starts on level 1 with level 1's contents.
    script({});
    b.start(clock.now());
    EXPECT_EQ(b.bonusLevel, 1);
    EXPECT_EQ(b.bonusTotal, 45);
    EXPECT_EQ(find(b, Bonus::kCredit, 10), -1);
    EXPECT_EQ(std::count(b.stoneKind.begin(), b.stoneKind.end(), static_cast<int>(Bonus::kAdvance)), 2);
}

TEST_F(DiggingBonusTest, CasketOpeningLengthsAndTheLoopOfItsLastFrames) {
    struct Case {
        int value;
        int anim;
    };
    const Case cases[] = {{1, 0}, {2, 1}, {3, 2}};
    for (const Case& c : cases) {
        Bonus b;
        begin(b);
        const int stone = find(b, Bonus::kCredit, c.value);
        const Point p = centre(b, stone);
        ASSERT_TRUE(b.pickStone(p.x, p.y, [](int) {}));
        EXPECT_EQ(b.casketAnim, c.anim) << c.value;
        runWhile(b, Bonus::kDig, 1);
        const int length = Bonus::kCasketAnimLength[static_cast<size_t>(c.anim)];
        EXPECT_EQ(b.openFrame, length - 4) << c.value;
        EXPECT_EQ(b.stoneAward, c.value) << c.value;
        for (int i = 0; i < 8; ++i) {
            clock.advance(70);
            b.update(clock.now(), 1, [](int) {});
            EXPECT_GE(b.openFrame, length - 4);
            EXPECT_LT(b.openFrame, length);
        }
    }
}

TEST_F(DiggingBonusTest, TheDiggerMovesInFrontOfStonesItStandsBelow) {
    Bonus b;
    begin(b);
    // At rest the digger's box ends at 417: stones reaching lower stand in front of it.
    EXPECT_EQ(b.diggerRect().bottom, 417);
    for (int s = 0; s < Bonus::kStones; ++s) {
        const Point at = b.places(s).stone;
        EXPECT_EQ(b.isStoneInFront(s), at.y + Bonus::kStoneSizes[static_cast<size_t>(s)].y > 417) << s;
    }
    // Picking stone 4 (level 1: at 151, 153): landing, digging and reacting boxes at its points.
    const Point p = centre(b, 3);
    ASSERT_TRUE(b.pickStone(p.x, p.y, [](int) {}));
    const auto bottomAfter = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            clock.advance(70);
            b.update(clock.now(), 9, [](int) {});
        }
        return b.diggerRect().bottom;
    };
    EXPECT_EQ(bottomAfter(Bonus::kJumpFrames), 140 + 149);
    EXPECT_EQ(bottomAfter(Bonus::kLandFrames), 140 + 166);
    EXPECT_EQ(bottomAfter(Bonus::kDigFrames * Bonus::kDigs), 140 + 146);
}

}  // namespace
