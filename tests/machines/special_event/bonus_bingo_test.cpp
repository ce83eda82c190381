// ZERUR ADEDI: the tables, the win test, the card, a game on the manual clock with a scripted generator,
// the letter bonus, the clicks by state, the fonts, the meter and the money at leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "machines/special_event/bonus_bingo.h"
#include "machines/special_event/bonus_bingo_fonts.h"
#include "machines/special_event/bonus_bingo_return.h"

using namespace bingo;

namespace {

// Cells by (row, column).
constexpr int cell(int row, int column) {
    // Cells run row by row from 0 to 24, so cell(1, 3) is 8 and the middle of the card, cell(2,
    // 2), is 12.
    return row * 5 + column;
}
uint32_t bits(std::initializer_list<int> cells) {
    // The centre is set in each mask, as it is on a card in play, so a line through it needs four
    // listed cells: {10, 11, 13, 14} gives the full row 2.
    uint32_t b = 1u << kCentre;
    for (int c : cells) b |= 1u << c;
    return b;
}
uint32_t rowBits(int row) {
    // The centre bit comes along for rows that do not cross it too: rowBits(0) holds cells 0 to 4
    // and the centre, six bits in all.
    uint32_t b = 1u << kCentre;
    for (int c = 0; c < 5; ++c) b |= 1u << cell(row, c);
    return b;
}
uint32_t columnBits(int column) {
    uint32_t b = 1u << kCentre;
    for (int r = 0; r < 5; ++r) b |= 1u << cell(r, column);
    return b;
}

// The generator replaced by a script: each entry gives one rand15() value, and a ball entry works out
// the cage index of the number it wants when the game draws it.
class ScriptedDraws {
public:
    // Takes a reference to a game that already exists, so the card has been dealt by the real
    // generator before the script takes over. The installed source captures this object, which
    // therefore has to stay where it is until its destructor runs.
    explicit ScriptedDraws(const BonusBingoGame& game) : game_(game) {
        setRandomSource([this] {
            // A script that has run out answers with the highest 15-bit value instead of failing;
            // tests that care about the exact number of draws check left().
            if (script_.empty()) return 32767;
            auto next = script_.front();
            script_.pop_front();
            return next();
        });
    }
    // The source must be taken out before the script it reads is destroyed; later draws would
    // otherwise go through a dangling pointer.
    ~ScriptedDraws() { setRandomSource(nullptr); }
    void value(int v) {
        script_.push_back([v] { return v; });
    }
    // A number ball: the letter test misses, then the index of the number in the cage.
    void number(int n) {
        // One below the table entry is the highest remainder the letter test can see, hence a
        // miss. The entry is looked up when the ball is queued, so a test sets cardType before it
        // calls number().
        value(kLetterOddsTable[static_cast<size_t>(game_.cardType)] - 1);
        // The search waits until the game asks, because balls queued together leave the cage one
        // after another and an index worked out now could be out of date by then.
        script_.push_back([this, n] {
            const auto it = std::find(game_.cage.begin(), game_.cage.end(), n);
            EXPECT_NE(it, game_.cage.end()) << "number " << n << " is not in the cage";
            return static_cast<int>(it - game_.cage.begin());
        });
    }
    // A letter ball: the letter test hits, then the letter.
    void letter(int k) {
        // A draw of 0 hits the letter test whatever the card type's odds, so this ball does not
        // depend on cardType.
        value(0);
        value(k);
    }
    size_t left() const { return script_.size(); }

private:
    const BonusBingoGame& game_;
    std::deque<std::function<int()>> script_;
};

// Numbers not on the card, lowest first.
std::vector<int> numbersOffCard(const BonusBingoGame& g) {
    // Numbers are zero-based, 0 to 74. A card bears 24 of them, so 51 come back, enough to play a
    // whole 39-ball game without completing a line.
    std::vector<int> out;
    for (int n = 0; n < 75; ++n) {
        if (std::find(g.card.begin(), g.card.end(), n) == g.card.end()) out.push_back(n);
    }
    return out;
}

// Holds the two clocks a game depends on: the manual millisecond clock that moves balls and
// animations, and a fixed second from which a new card is dealt. A test changes the second only
// when it wants another card.
class BingoGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With the seed unpinned, dealing a card can reseed the generator from the current second,
        // which the card tests depend on.
        pinRandomSeed(false);
        setTimeSecondsSource([] { return 1700000000u; });
    }
    void TearDown() override { setTimeSecondsSource(nullptr); }

    // Frames of 10 ms until the state leaves `state` (bounded).
    void runWhile(BonusBingoGame& g, int state, int maxMs = 20000) {
        // The limit keeps a state that never ends from hanging the suite: 20000 ms is at most 2000
        // frames, after which the caller's own check of gameState fails. If the game is not in the
        // given state, no time passes.
        for (int t = 0; t < maxMs && g.gameState == state; t += 10) {
            clock.advance(10);
            g.update();
        }
    }
    void run(BonusBingoGame& g, int ms) {
        // Runs on through state changes, unlike runWhile, and rounds up to whole frames: 2500 ms
        // is 250 updates.
        for (int t = 0; t < ms; t += 10) {
            clock.advance(10);
            g.update();
        }
    }
    // Buys a ball and lets it land (and a letter light).
    void buy(BonusBingoGame& g) {
        // The first ball of a game goes through startGame, later ones through buyNextBall.
        if (g.gameState == kIdle) {
            g.startGame();
        } else {
            g.buyNextBall();
        }
        // Each wait returns at once if its state was not entered, so the same two calls serve a
        // number ball, a letter ball and a refused purchase. No further frame is run in the
        // waiting state, so a bingo completed by this ball is still undetected on return.
        runWhile(g, kBallRolling);
        runWhile(g, kLetterCaught);
    }

    ManualClock clock{1000000};
};

TEST(BingoTables, PrizeRowsStepDownToOneAtTheBallLimit) {
    for (int t = 0; t < kCardTypes; ++t) {
        // The second argument of prizeEntry is the count of numbers drawn, starting at 1. The row
        // has to reach exactly 1 at the card type's limit and 0 one ball later, so a win on the
        // last permitted ball still pays.
        const int limit = kBingoMaxBallsTable[static_cast<size_t>(t)];
        for (int n = 2; n <= kPrizeColumns; ++n)
            EXPECT_LE(prizeEntry(t, n), prizeEntry(t, n - 1))
                << kCardTypeNames[static_cast<size_t>(t)] << " n " << n;
        EXPECT_EQ(prizeEntry(t, limit), 1) << kCardTypeNames[static_cast<size_t>(t)];
        EXPECT_EQ(prizeEntry(t, limit + 1), 0) << kCardTypeNames[static_cast<size_t>(t)];
        EXPECT_EQ(prizeEntry(t, 1), 2500) << kCardTypeNames[static_cast<size_t>(t)];
    }
    // Spot checks against the printed runs.
    EXPECT_EQ(prizeEntry(kAnyWay, 4), 2500);
    // A prize is multiplied by the numbers drawn and by the price, so this 100 becomes 100 x 10 x
    // 5 = 5000 in the game test that wins on the tenth number at a price of 5.
    EXPECT_EQ(prizeEntry(kAnyWay, 10), 100);
    EXPECT_EQ(prizeEntry(kFourCorners, 60), 1);
    EXPECT_EQ(prizeEntry(kCoverall, 45), 2500);
    EXPECT_EQ(prizeEntry(kSmallFrame, 31), 125);
    EXPECT_EQ(prizeEntry(kSuperSeven, 19), 1500);
}

TEST(BingoTables, MaskCellCounts) {
    // Patterns are told apart here by their number of cells: 0 is the four corners, 1 to 12 the
    // lines, 13 the full card, 14 to 17 the kites, 18 the large frame, 19 to 22 the stamps, 23 the
    // small frame and 24 to 31 the sevens.
    const auto count = [](int k) { return __builtin_popcount(patternBits(k)); };
    EXPECT_EQ(count(0), 4);
    EXPECT_EQ(count(13), 25);
    EXPECT_EQ(count(18), 16);
    EXPECT_EQ(count(23), 8);
    EXPECT_EQ(patternBits(23) & (1u << kCentre), 0u) << "the small frame rings the centre";
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(count(k), 5) << k;
    for (int k = 14; k <= 17; ++k) EXPECT_EQ(count(k), 7) << k;
    for (int k = 19; k <= 22; ++k) EXPECT_EQ(count(k), 9) << k;
    for (int k = 24; k <= 31; ++k) EXPECT_EQ(count(k), 9) << k;
    // The hard way leaves out the middle row, the middle column and both diagonals, so 12 lines
    // shrink to 8 at indexes 0 to 7, and -1 at index 8 ends the list.
    EXPECT_EQ(kPatternShowList[kHardWay][5], 9);
    EXPECT_EQ(kPatternShowList[kHardWay][8], -1);
}

TEST(BingoCheckWin, ByCardTypeAndDaubs) {
    struct Case {
        const char* name;
        int type;
        uint32_t daubs;
        bool wins;
        // The expected winningPatterns entries; -1 means the slot is empty, as both are when
        // nothing wins.
        int first, second;
    };
    // Rows are patterns 1 to 5, columns 6 to 10, and diagonals follow from 11, so row 2 is 3 and
    // column G, index 3, is 9. With rows 0, 1 and 4 complete, the second slot takes the last
    // match, 5, and the row between them is not reported.
    const Case cases[] = {
        {"row 2 through the centre with four daubs", kAnyWay, bits({10, 11, 13, 14}), true, 3, -1},
        {"column N through the centre", kAnyWay, bits({2, 7, 17, 22}), true, 8, -1},
        {"a diagonal through the centre", kAnyWay, bits({0, 6, 18, 24}), true, 11, -1},
        {"four daubs short of a line", kAnyWay, bits({0, 1, 2, 3}), false, -1, -1},
        {"hardway refuses the middle row", kHardWay, rowBits(2), false, -1, -1},
        {"hardway refuses the middle column", kHardWay, columnBits(2), false, -1, -1},
        {"hardway refuses a diagonal", kHardWay, bits({0, 6, 18, 24}), false, -1, -1},
        {"hardway takes column G", kHardWay, columnBits(3), true, 9, -1},
        {"anytwo refuses one line", kAnyTwo, rowBits(0), false, -1, -1},
        {"anytwo takes a row and a column crossing", kAnyTwo, rowBits(1) | columnBits(4), true, 2, 10},
        {"anytwo frames the first and the last", kAnyTwo, rowBits(0) | rowBits(1) | rowBits(4), true, 1, 5},
        {"four corners", kFourCorners, bits({0, 4, 20, 24}), true, 0, -1},
        {"coverall needs every number", kCoverall, 0x1FFFFFFu & ~1u, false, -1, -1},
        {"coverall", kCoverall, 0x1FFFFFFu, true, 13, -1},
        {"small frame", kSmallFrame, bits({6, 7, 8, 11, 13, 16, 17, 18}), true, 23, -1},
        {"large frame", kLargeFrame, patternBits(18), true, 18, -1},
        {"kite head bottom-left", kKite, patternBits(17), true, 17, -1},
        {"stamp top-left", kPostageStamp, patternBits(22), true, 22, -1},
        {"a seven", kSuperSeven, patternBits(27), true, 27, -1},
    };
    for (const Case& c : cases) {
        BonusBingoGame g(0);
        g.cardType = c.type;
        // Clearing the daubs first removes what the constructor set, so the case's mask alone
        // decides, including whether the centre counts.
        g.daubs.fill(0);
        for (int i = 0; i < kCells; ++i) g.daubs[static_cast<size_t>(i)] = (c.daubs >> i) & 1;
        EXPECT_EQ(g.checkWin(), c.wins) << c.name;
        EXPECT_EQ(g.winningPatterns[0], c.first) << c.name;
        EXPECT_EQ(g.winningPatterns[1], c.second) << c.name;
    }
}

TEST_F(BingoGameTest, NewCardColumnsInRangeWithoutRepeats) {
    // The card follows from the second, so 40 different seconds give 40 deals to check instead of
    // the same one repeated.
    for (uint32_t second = 0; second < 40; ++second) {
        setTimeSecondsSource([second] { return 1700000000u + second; });
        BonusBingoGame g(0);
        EXPECT_EQ(g.card[kCentre], kNoNumber);
        std::set<int> seen;
        for (int c = 0; c < kCells; ++c) {
            if (c == kCentre) continue;
            const int n = g.card[static_cast<size_t>(c)];
            // A column owns 15 consecutive numbers: column 3 holds 45 to 59, which are called as
            // 46 to 60.
            EXPECT_GE(n, 15 * (c % 5));
            EXPECT_LE(n, 15 * (c % 5) + 14);
            EXPECT_TRUE(seen.insert(n).second) << "repeat " << n;
        }
    }
}

TEST_F(BingoGameTest, TwoCardsInOneSecondAreEqual) {
    BonusBingoGame a(0);
    // Moves the generator between the two deals, so equal cards show that the second alone decides
    // the card, and not where the generator happened to stand.
    rand15();
    BonusBingoGame b(0);
    EXPECT_EQ(a.card, b.card);
    setTimeSecondsSource([] { return 1700000001u; });
    b.newCard();
    EXPECT_NE(a.card, b.card);
}

TEST_F(BingoGameTest, DaubAtCellEdgesAndTheCentre) {
    BonusBingoGame g(0);
    g.gameState = kAwaitBall;
    // A click daubs only a number that has been drawn, so three are put in the list directly
    // without playing any ball.
    g.drawnBalls = {g.card[cell(0, 0)], g.card[cell(4, 4)], g.card[cell(1, 3)]};
    struct Case {
        const char* name;
        int x, y;
        bool daubs;
        int cell;
    };
    // Cells are 89 by 70 pixels from (345, 94), which makes (789, 443) the last pixel of the grid.
    // The card's click box reaches a little further: x 795 would be column 5 and y 444 row 5, and
    // both must be refused instead of indexing past the card.
    const Case cases[] = {
        {"top-left pixel of B row 0", 345, 94, true, cell(0, 0)},
        {"last pixel of O row 4's cell", 345 + 5 * 89 - 1, 94 + 5 * 70 - 1, true, cell(4, 4)},
        {"the last pixels of the box", 795, 444, false, -1},
        {"right edge of the box", 795, 200, false, -1},
        {"G row 1", 345 + 3 * 89 + 40, 94 + 70 + 10, true, cell(1, 3)},
        {"an undrawn number", 345 + 89 + 1, 94 + 1, false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.daubAt(c.x, c.y), c.daubs) << c.name;
        if (c.cell >= 0) {
            EXPECT_EQ(g.daubs[static_cast<size_t>(c.cell)], 1) << c.name;
        }
    }
    EXPECT_EQ(g.daubs[cell(0, 1)], 0);
    EXPECT_EQ(g.centreShown, 0);
    // A click on the centre reports no daub, yet it has an effect: centreShown goes from 0 to 1.
    EXPECT_FALSE(g.daubAt(345 + 2 * 89 + 5, 94 + 2 * 70 + 5)) << "the centre has no number";
    EXPECT_EQ(g.centreShown, 1);
    EXPECT_EQ(g.daubs[kCentre], 1);
}

TEST_F(BingoGameTest, PriceTenWithTwentyFiveBuysTwoNumbersAndALetterFree) {
    BonusBingoGame g(25);
    // Index 2 is a price of 10, so the meter goes 25, 15, 15 over the letter, then 5, which is too
    // little for another number.
    g.priceIndex = 2;
    ScriptedDraws draws(g);
    const auto off = numbersOffCard(g);
    draws.number(off[0]);
    draws.letter(3);
    draws.number(off[1]);
    buy(g);
    EXPECT_EQ(g.meter, 15);
    EXPECT_EQ(g.gameState, kAwaitBall);
    buy(g);
    EXPECT_EQ(g.currentBall, kFirstLetterBall + 3);
    EXPECT_EQ(g.meter, 15) << "a letter ball is free";
    EXPECT_EQ(g.letters[3], 1);
    EXPECT_EQ(g.gameState, kAwaitBall);
    buy(g);
    EXPECT_EQ(g.meter, 5);
    EXPECT_EQ(g.drawnBalls.size(), 2u);
    // The script is empty by now. A refused purchase must leave the state, the meter and the drawn
    // numbers as they were.
    g.buyNextBall();
    EXPECT_EQ(g.gameState, kAwaitBall) << "the third number is not bought";
    EXPECT_EQ(g.meter, 5);
    EXPECT_EQ(g.drawnBalls.size(), 2u);
}

TEST_F(BingoGameTest, GameOverBallAfterTheLimitThenResetAfterFourSeconds) {
    BonusBingoGame g(1000);
    ScriptedDraws draws(g);
    const auto off = numbersOffCard(g);
    // None of these numbers is on the card, so no bingo can end the game before the limit of 39.
    for (int i = 0; i < 39; ++i) draws.number(off[static_cast<size_t>(i)]);
    for (int i = 0; i < 39; ++i) buy(g);
    ASSERT_EQ(g.drawnBalls.size(), 39u);
    EXPECT_EQ(g.meter, 1000 - 39);
    // Each number ball used its two scripted values, 78 in all, so the game made no draw the
    // script did not foresee.
    EXPECT_EQ(draws.left(), 0u);
    g.buyNextBall();
    EXPECT_EQ(g.currentBall, kGameOverBall);
    EXPECT_EQ(g.meter, 1000 - 39) << "the game-over ball is free";
    runWhile(g, kBallRolling);
    EXPECT_EQ(g.gameState, kGameEnd);
    // Read before the next update, so that the four seconds are measured from the moment the game
    // ended.
    const uint32_t ended = g.endTime;
    g.update();
    EXPECT_EQ(g.gameState, kGameEndShow);
    // The wait is strict: exactly 4000 ms after the end the result still shows, and one
    // millisecond more resets the game.
    clock.set(ended + 4000);
    g.update();
    EXPECT_EQ(g.gameState, kGameEndShow);
    clock.set(ended + 4001);
    g.update();
    EXPECT_EQ(g.gameState, kIdle);
    EXPECT_TRUE(g.drawnBalls.empty());
    EXPECT_EQ(g.daubs[kCentre], 1);
}

TEST_F(BingoGameTest, NoLetterAfterFiveYetTheChanceDrawIsMade) {
    BonusBingoGame g(100);
    ScriptedDraws draws(g);
    const auto off = numbersOffCard(g);
    draws.number(off[0]);
    buy(g);
    // Lighting the letters directly leaves the game waiting for a ball, where catching the fifth
    // one in play would start the bonus.
    g.letters.fill(1);
    draws.value(0);  // would be a letter
    draws.value(0);  // the cage index: its head
    // The head has to be read before the purchase, which takes it out of the cage.
    const int head = g.cage.front();
    g.buyNextBall();
    EXPECT_EQ(g.currentBall, head);
    // Both values are gone, so the letter chance was drawn although its result could not be used.
    // Skipping that draw would shift every later value of the sequence.
    EXPECT_EQ(draws.left(), 0u);
}

TEST_F(BingoGameTest, BingoOnTheTenthNumberOfAnywayAtFivePaysFiveThousand) {
    BonusBingoGame g(1000);
    g.priceIndex = 1;
    g.autoDaubOn = 1;
    ScriptedDraws draws(g);
    const auto off = numbersOffCard(g);
    // Five misses and then the five numbers of row 0 put the bingo on exactly the tenth number,
    // where the prize is 100.
    for (int i = 0; i < 5; ++i) draws.number(off[static_cast<size_t>(i)]);
    for (int c = 0; c < 5; ++c) draws.number(g.card[cell(0, c)]);
    for (int i = 0; i < 10; ++i) {
        buy(g);
        ASSERT_EQ(g.gameState, kAwaitBall) << i;
        // Landing and winning are separate frames: buy() ends with the game waiting for a ball,
        // and this update finds the completed line.
        g.update();
        if (i < 9) {
            ASSERT_EQ(g.gameState, kAwaitBall) << i;
        }
    }
    EXPECT_EQ(g.gameState, kGameEnd);
    EXPECT_EQ(g.win, 5000);
    // The ten numbers cost 50 and the win is added to the meter at once, before the animation:
    // 1000 - 50 + 5000 = 5950.
    EXPECT_EQ(g.meter, 1000 - 50 + 5000);
    EXPECT_EQ(g.winningPatterns[0], 1);
    EXPECT_EQ(g.bingoAnimOn, 1);
    // The BINGO animation runs 50 frames, then the game resets 4 s later.
    g.update();
    // Three seconds are not enough to get through the animation and the four-second wait after it;
    // the five that follow are.
    runWhile(g, kGameEndShow, 3000);
    EXPECT_EQ(g.gameState, kGameEndShow) << "still showing the award";
    runWhile(g, kGameEndShow, 5000);
    EXPECT_EQ(g.gameState, kIdle);
    EXPECT_EQ(g.win, 0);
    EXPECT_EQ(g.meter, 5950);
}

TEST_F(BingoGameTest, AHandDaubWinsInTheNextFrame) {
    BonusBingoGame g(1000);
    ScriptedDraws draws(g);
    // Column N without its middle row: the centre is the fifth cell of the line, so four numbers
    // complete it.
    for (int r : {0, 1, 3, 4}) draws.number(g.card[cell(r, 2)]);
    for (int i = 0; i < 4; ++i) buy(g);
    g.update();
    EXPECT_EQ(g.gameState, kAwaitBall) << "nothing daubed yet";
    // Auto-daub is off, so drawn numbers stay unmarked until clicked. These three and the centre
    // make four cells, one short of a bingo.
    for (int r : {0, 1, 3}) EXPECT_TRUE(g.daubAt(345 + 2 * 89 + 1, 94 + 70 * r + 1));
    g.update();
    EXPECT_EQ(g.gameState, kAwaitBall);
    EXPECT_TRUE(g.daubAt(345 + 2 * 89 + 1, 94 + 70 * 4 + 1));
    g.update();
    EXPECT_EQ(g.gameState, kGameEnd);
    EXPECT_EQ(g.win, 2500 * 4 * 1);
}

// Five letters, then the bonus through its clicks; the award is drawn as 20 + value % 5.
void playBonus(BingoGameTest* t, BonusBingoGame& g, ScriptedDraws& draws, int awardDraw,
               const std::function<void(int)>& run, const std::function<void(int)>& runWhileIn) {
    (void)t;
    // Needs a game already under way, since it calls buyNextBall directly; callers buy a number
    // first. The fifth letter leads from kLetterCaught into the bonus instead of back to waiting
    // for a ball.
    for (int k = 0; k < 5; ++k) {
        draws.letter(k);
        g.buyNextBall();
        runWhileIn(kBallRolling);
        runWhileIn(kLetterCaught);
    }
    ASSERT_EQ(g.gameState, kBonusIntro);
    // From here each step is first tried too early or in the wrong place and must change nothing,
    // then done properly, so the order of the bonus states is pinned as well as the result.
    g.pickTarget(30, 80);
    EXPECT_EQ(g.gameState, kBonusIntro) << "no pick before S has lit";
    runWhileIn(kBonusIntro);
    ASSERT_EQ(g.gameState, kBonusPick);
    EXPECT_EQ(g.targetLit, (std::array<int, 5>{1, 1, 1, 1, 1}));
    g.pickTarget(171, 100);  // B: its box runs to x 173
    EXPECT_EQ(g.gameState, kBonusLockOn);
    EXPECT_EQ(g.pickedTarget, 0);
    g.pressDestroy(700, 320);
    EXPECT_EQ(g.gameState, kBonusLockOn) << "Destroy waits for the lock-on";
    runWhileIn(kBonusLockOn);
    ASSERT_EQ(g.gameState, kBonusArmed);
    g.pressDestroy(10, 10);
    EXPECT_EQ(g.gameState, kBonusArmed);
    g.pressDestroy(700, 320);
    ASSERT_EQ(g.gameState, kBonusCountdown);
    run(2500);
    EXPECT_EQ(g.countdownDigit, 2);
    // Has to be queued before the countdown runs out. With an empty script the draw would be
    // 32767, whose remainder by 5 is 2, and the award would grow by 22 whatever the test asked
    // for.
    draws.value(awardDraw);
    runWhileIn(kBonusCountdown);
    ASSERT_EQ(g.gameState, kBonusExplode);
    runWhileIn(kBonusExplode);
    ASSERT_EQ(g.gameState, kBonusAward);
    runWhileIn(kBonusAward);
    EXPECT_EQ(g.gameState, kAwaitBall);
}

TEST_F(BingoGameTest, TheLetterBonusPaysAndGrowsForTheScreensLife) {
    BonusBingoGame g(100000);
    g.priceIndex = 6;  // $250
    ScriptedDraws draws(g);
    const auto off = numbersOffCard(g);
    draws.number(off[0]);
    buy(g);
    // The fixture's helpers are protected and playBonus is a free function, so it reaches them
    // through these lambdas, already bound to this game.
    const auto run = [&](int ms) { this->run(g, ms); };
    const auto runWhileIn = [&](int s) { this->runWhile(g, s); };
    // Taken after the opening number is paid for. Letter balls are free, so the difference after
    // the bonus is the award alone.
    const int64_t before = g.meter;
    playBonus(this, g, draws, 4, run, runWhileIn);
    // The award starts from 100 and a draw of 4 adds 20 + 4. The smallest and largest first
    // awards, 120 and 124, at 250 each give the range of 30000 to 31000 checked below.
    EXPECT_EQ(g.bonusAward, 124);
    EXPECT_EQ(g.meter - before, 124 * 250);
    EXPECT_GE(g.meter - before, 30000);
    EXPECT_LE(g.meter - before, 31000);
    // The next game: a second bonus grows the award again.
    g.resetGame();
    draws.number(off[1]);
    buy(g);
    const int64_t second = g.meter;
    playBonus(this, g, draws, 0, run, runWhileIn);
    // Resetting the game keeps the grown award: 124 plus 20 for a draw of 0.
    EXPECT_EQ(g.bonusAward, 144);
    EXPECT_EQ(g.meter - second, 144 * 250);
}

TEST_F(BingoGameTest, MeterPassesTwoToTheThirtyOneAndTheBankrollIsClamped) {
    initPlayerRecord(currentPlayer);
    currentPlayer.bankroll = 999000000;
    BonusBingoScreen s;
    s.priceIndex = 8;
    // Set before any ball is queued, because number() reads the letter odds of the current card
    // type.
    s.cardType = kCoverall;
    s.autoDaubOn = 1;
    ScriptedDraws draws(s);
    for (int game = 0; game < 24; ++game) {
        for (int c = 0; c < kCells; ++c) {
            // The centre has no number, so the other 24 cells in turn fill the card with the
            // fewest balls possible.
            if (c != kCentre) draws.number(s.card[static_cast<size_t>(c)]);
        }
        for (int i = 0; i < 24; ++i) buy(s);
        s.update();
        ASSERT_EQ(s.gameState, kGameEnd);
        ASSERT_EQ(s.win, 2500LL * 24 * 1000);
        // Goes straight to the next game without waiting for the animation; the win is already on
        // the meter.
        s.resetGame();
    }
    EXPECT_GT(s.meter, int64_t{1} << 31);
    // Each game costs 24 x 1000 and wins 2500 x 24 x 1000, a gain of 59976000. After 24 games the
    // meter stands at 2438424000, more than a signed 32-bit integer holds, so it has to be 64 bits
    // wide while the bankroll is cut to its maximum.
    EXPECT_EQ(s.meter, 999000000LL + 24 * (60000000LL - 24000));
    s.settleBeforeLeaving();
    EXPECT_EQ(currentPlayer.bankroll, kMaxBankroll);
}

TEST_F(BingoGameTest, LeavingLandsTheBallBoughtAndPaysTheBingo) {
    initPlayerRecord(currentPlayer);
    currentPlayer.bankroll = 1000;
    BonusBingoScreen s;
    s.autoDaubOn = 1;
    ScriptedDraws draws(s);
    for (int r : {0, 1, 3, 4}) draws.number(s.card[cell(r, 2)]);
    for (int i = 0; i < 3; ++i) buy(s);
    // The fourth ball completes column N but is still rolling when the player leaves. It is paid
    // for already, 1000 - 4 = 996, so its result must count.
    s.buyNextBall();
    ASSERT_EQ(s.gameState, kBallRolling);
    EXPECT_EQ(s.meter, 996);
    // Settling lands the ball, daubs it, finds the bingo and writes the meter back to the player:
    // 996 + 10000.
    s.settleBeforeLeaving();
    EXPECT_EQ(s.gameState, kGameEnd);
    EXPECT_EQ(currentPlayer.bankroll, 996 + 2500 * 4);
}

TEST_F(BingoGameTest, LeavingMidGameKeepsWhatWasSpent) {
    initPlayerRecord(currentPlayer);
    currentPlayer.bankroll = 1000;
    BonusBingoScreen s;
    // Index 1 is a price of 5, so one number takes the bankroll from 1000 to 995.
    s.priceIndex = 1;
    ScriptedDraws draws(s);
    draws.number(numbersOffCard(s)[0]);
    buy(s);
    s.settleBeforeLeaving();
    EXPECT_EQ(currentPlayer.bankroll, 995) << "a number bought is not refunded";
}

TEST(BingoFonts, Widths) {
    // No picture is available under this name, so the widths checked here cannot depend on a
    // loaded image.
    BingoCardFont card(nullptr, "..\\Fonts\\absent.psd", 40, 53);
    BallsDrawnFont drawn(nullptr, "..\\Fonts\\absent.psd", 15, 24);
    BonusAwardFont award(nullptr, "..\\Fonts\\absent.psd", 66, 79);
    EXPECT_EQ(card.textWidth("75"), 60);
    EXPECT_EQ(card.textWidth("11"), 48);
    EXPECT_EQ(card.textWidth("24"), 64);
    EXPECT_EQ(drawn.textWidth("1,000"), 48);
    EXPECT_EQ(drawn.textWidth("4"), 14);
    EXPECT_EQ(drawn.glyphIndex(','), 0);
    EXPECT_EQ(award.textWidth("124"), 166);
    EXPECT_EQ(award.textWidth("+=x"), 37 + 43 + 40);
    EXPECT_EQ(award.glyphIndex('x'), 12);
    EXPECT_EQ(award.glyphIndex('='), 11);
    // A character the font lacks shares index 0 with a real glyph position, and its width of 0 is
    // what keeps it from taking up space.
    EXPECT_EQ(award.glyphIndex('y'), 0);
    EXPECT_EQ(award.glyphWidth('y'), 0);
}

TEST(BingoCalls, BallCallFiles) {
    // Balls count from 0 and files from 1, and the letter changes after each 15: ball 14 is the
    // last b, ball 15 the first i.
    EXPECT_EQ(ballCallPath(0), "..\\sounds\\BonusBingo\\BingoNumbers\\b1.wav");
    EXPECT_EQ(ballCallPath(14), "..\\sounds\\BonusBingo\\BingoNumbers\\b15.wav");
    EXPECT_EQ(ballCallPath(15), "..\\sounds\\BonusBingo\\BingoNumbers\\i16.wav");
    EXPECT_EQ(ballCallPath(44), "..\\sounds\\BonusBingo\\BingoNumbers\\n45.wav");
    EXPECT_EQ(ballCallPath(74), "..\\sounds\\BonusBingo\\BingoNumbers\\o75.wav");
}

// What one click does in each state.
TEST_F(BingoGameTest, ClicksByState) {
    initPlayerRecord(currentPlayer);
    currentPlayer.bankroll = 1000;
    struct Case {
        const char* name;
        int state;
        int x, y;
        std::function<bool(const BonusBingoScreen&)> expect;
    };
    // The draw is not scripted here, so a number or a letter may come; either one leaves the ball
    // rolling.
    const auto play = [](const BonusBingoScreen& s) { return s.gameState == kBallRolling; };
    // The expectations start from a fresh screen: price index 0, card type 2 and the bankroll of
    // 1000 on the meter. A step therefore shows as 1 or 3, and an ignored click as the starting
    // value.
    const Case cases[] = {
        {"play in Idle starts a game", kIdle, 50, 230, play},
        {"play in AwaitBall buys a ball", kAwaitBall, 5, 191, play},
        {"play while rolling does nothing", kBallRolling, 50, 230,
         [](const BonusBingoScreen& s) { return s.meter == 1000; }},
        {"price in Idle steps", kIdle, 240, 20, [](const BonusBingoScreen& s) { return s.priceIndex == 1; }},
        {"price during a game does nothing", kAwaitBall, 240, 20,
         [](const BonusBingoScreen& s) { return s.priceIndex == 0; }},
        {"card type in Idle steps", kIdle, 250, 100,
         [](const BonusBingoScreen& s) { return s.cardType == 3; }},
        {"card type during a game does nothing", kAwaitBall, 250, 100,
         [](const BonusBingoScreen& s) { return s.cardType == 2; }},
        {"new card in AwaitBall opens the popup", kAwaitBall, 100, 100,
         [](const BonusBingoScreen& s) { return s.newCardPopupOpen == 1; }},
        {"new card in Idle does not open it", kIdle, 100, 100,
         [](const BonusBingoScreen& s) { return s.newCardPopupOpen == 0; }},
        {"lobby in Idle", kIdle, 380, 570,
         [](const BonusBingoScreen& s) { return s.switchRequested == 1 && s.nextScreenId == 100; }},
        {"lobby during a game does nothing", kAwaitBall, 380, 570,
         [](const BonusBingoScreen& s) { return s.switchRequested == 0; }},
        {"the spare button does nothing", kIdle, 440, 550,
         [](const BonusBingoScreen& s) { return s.switchRequested == 0 && s.gameState == kIdle; }},
        {"auto-daub in Idle", kIdle, 710, 550, [](const BonusBingoScreen& s) { return s.autoDaubOn == 1; }},
        {"auto-daub during the bonus", kBonusArmed, 710, 550,
         [](const BonusBingoScreen& s) { return s.autoDaubOn == 1 && s.gameState == kBonusArmed; }},
        {"play during the bonus does nothing", kBonusPick, 50, 230,
         [](const BonusBingoScreen& s) { return s.gameState == kBonusPick && s.meter == 1000; }},
        {"a target in BonusPick", kBonusPick, 500, 100,
         [](const BonusBingoScreen& s) { return s.gameState == kBonusLockOn && s.pickedTarget == 3; }},
        {"Destroy in BonusArmed", kBonusArmed, 665, 300,
         [](const BonusBingoScreen& s) { return s.gameState == kBonusCountdown; }},
        {"the menu button starts the dropdown", kBonusPick, 10, 10,
         [](const BonusBingoScreen& s) { return s.dropdownSliding == 1 && s.gameState == kBonusPick; }},
    };
    for (const Case& c : cases) {
        BonusBingoScreen s;
        // The state is forced without starting a game, so the ball limit is supplied by hand for
        // the cases that buy a ball.
        s.maxBalls = 39;
        s.gameState = c.state;
        s.handleClick(c.x, c.y);
        EXPECT_TRUE(c.expect(s)) << c.name;
    }
}

TEST_F(BingoGameTest, TheNewCardPopupResetsTheGame) {
    initPlayerRecord(currentPlayer);
    currentPlayer.bankroll = 1000;
    BonusBingoScreen s;
    s.autoDaubOn = 1;
    // Held by pointer so that the script can be removed halfway through, when the test needs a
    // really dealt card.
    auto draws = std::make_unique<ScriptedDraws>(s);
    draws->number(s.card[0]);
    draws->number(s.card[1]);
    buy(s);
    buy(s);
    const auto card = s.card;
    s.handleClick(100, 100);
    ASSERT_EQ(s.newCardPopupOpen, 1);
    // These are the play button's coordinates; with the popup open the click must not reach it and
    // buy a third ball.
    s.handleClick(50, 230);
    EXPECT_EQ(s.drawnBalls.size(), 2u) << "the popup takes every click";
    s.handleClick(430, 321);
    EXPECT_EQ(s.newCardPopupOpen, 0) << "cancel";
    EXPECT_EQ(s.gameState, kAwaitBall);
    s.handleClick(100, 100);
    // Confirming clears the game but keeps the card. The new deal takes another click on the same
    // button once the game is idle.
    s.handleClick(337, 319);
    EXPECT_EQ(s.newCardPopupOpen, 0);
    EXPECT_EQ(s.gameState, kIdle);
    EXPECT_TRUE(s.drawnBalls.empty());
    EXPECT_EQ(s.daubs[0], 0);
    EXPECT_EQ(s.meter, 998) << "numbers bought are gone";
    EXPECT_EQ(s.card, card);
    draws.reset();  // the new card draws from the generator
    // Within the same second the deal would give the same card again, and the comparison below
    // would fail.
    setTimeSecondsSource([] { return 1700000005u; });
    s.handleClick(100, 100);
    EXPECT_NE(s.card, card) << "a second click makes the new card";
}

TEST_F(BingoGameTest, AutoDaubSwitchedOnMidGameDaubsEveryDrawnNumber) {
    initPlayerRecord(currentPlayer);
    currentPlayer.bankroll = 1000;
    BonusBingoScreen s;
    ScriptedDraws draws(s);
    draws.number(s.card[0]);
    draws.number(s.card[24]);
    buy(s);
    buy(s);
    EXPECT_EQ(s.daubs[0] + s.daubs[24], 0);
    // The switch marks numbers drawn earlier at once, with no update in between.
    s.handleClick(720, 560);
    EXPECT_EQ(s.daubs[0] + s.daubs[24], 2);
}

// Random clicks and waits: the meter moves only by numbers bought, bingos and bonus awards, and the
// bankroll at leaving is what the meter holds.
TEST_F(BingoGameTest, LedgerOverRandomClicks) {
    const Box targets[] = {BonusBingoScreen::kPlayBox,
                           BonusBingoScreen::kPriceBox,
                           BonusBingoScreen::kCardTypeBox,
                           BonusBingoScreen::kNewCardBox,
                           BonusBingoScreen::kCardBox,
                           BonusBingoScreen::kAutoDaubBox,
                           BonusBingoScreen::kPopupConfirmBox,
                           BonusBingoScreen::kPopupCancelBox,
                           Box{25, 77, 740, 150},
                           bingo::kDestroyBox};
    // A small generator of the test's own, apart from the game's, so the clicks repeat from run to
    // run. Its unsigned arithmetic wraps by design, and the low eight bits are dropped because
    // they repeat with short periods.
    uint32_t state = 12345;
    const auto next = [&state](uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    int bonuses = 0, bingos = 0;
    for (int visit = 0; visit < 12; ++visit) {
        initPlayerRecord(currentPlayer);
        currentPlayer.bankroll = 200 + static_cast<int32_t>(next(5000));
        seedRandom(static_cast<uint32_t>(visit + 1));
        BonusBingoScreen s;
        s.autoDaubOn = visit % 2;
        const int64_t entry = s.meter;
        int64_t spent = 0, won = 0;
        for (int step = 0; step < 4000; ++step) {
            // State, meter and ball count are saved before each step; what the step did is then
            // worked out from the change, without knowing which button was hit.
            const size_t drawn = s.drawnBalls.size();
            const int before = s.gameState;
            const int64_t meterBefore = s.meter;
            if (next(3) == 0) {
                // Mostly the play button, so games run to their end.
                const Box& r = next(2) == 0 ? BonusBingoScreen::kPlayBox
                                            : targets[next(sizeof targets / sizeof targets[0])];
                // The extra 1 lets clicks fall on the right and bottom edges of the box as well.
                s.handleClick(r.x + static_cast<int>(next(static_cast<uint32_t>(r.w + 1))),
                              r.y + static_cast<int>(next(static_cast<uint32_t>(r.h + 1))));
            } else {
                clock.advance(next(120));
                s.update();
            }
            int64_t expected = meterBefore;
            // Letter balls and the game-over ball do not join drawnBalls, so growth by one marks
            // exactly the purchases that cost the price.
            if (s.drawnBalls.size() == drawn + 1) {
                expected -= s.price();
                spent += s.price();
            }
            // A game that ends at the ball limit reaches the same state with no win, so the amount
            // is checked too.
            if (before != kGameEnd && s.gameState == kGameEnd && s.win > 0) {
                expected += s.win;
                won += s.win;
                ++bingos;
            }
            // The award is paid at this one transition, so looking at both states counts it once.
            if (before == kBonusExplode && s.gameState == kBonusAward) {
                expected += static_cast<int64_t>(s.bonusAward) * s.price();
                won += static_cast<int64_t>(s.bonusAward) * s.price();
                ++bonuses;
            }
            ASSERT_EQ(s.meter, expected) << "visit " << visit << " step " << step;
            ASSERT_GE(s.meter, 0);
        }
        // Leaving lands a ball already bought and pays its bingo; nothing is refunded.
        const int stateAtLeaving = s.gameState;
        s.settleBeforeLeaving();
        // A win in either end state was counted in the loop. Only a bingo that settling itself
        // brought about is added here.
        if (stateAtLeaving != kGameEnd && stateAtLeaving != kGameEndShow && s.gameState == kGameEnd)
            won += s.win;
        EXPECT_EQ(s.meter, entry - spent + won) << "visit " << visit;
        EXPECT_EQ(currentPlayer.bankroll, std::clamp<int64_t>(s.meter, 0, kMaxBankroll));
    }
    // Without at least one bingo the ledger would have checked little more than purchases.
    EXPECT_GT(bingos, 0);
}

}  // namespace

namespace {

long long choose(int n, int k) {
    if (k < 0 || k > n) return 0;
    long long r = 1;
    // Multiplying before dividing keeps each step exact, as r is itself a binomial coefficient
    // after each round: for choose(5, 2) it goes 1, 4, 10. Dividing first would cut off fractions.
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

TEST(BingoReturn, FourCornersWinningSetsAreTheSetsHoldingTheCorners) {
    const auto wins = winningDaubSets(kFourCorners);
    // With the corners fixed, the other k - 4 daubs come from the remaining 20 cells: none for k
    // below 4, 1 for k = 4, 20 for k = 5 and 1 again for k = 24.
    for (int k = 0; k <= 24; ++k)
        EXPECT_EQ(wins[static_cast<size_t>(k)], static_cast<uint64_t>(choose(20, k - 4))) << k;
}

TEST(BingoReturn, LetterChanceOfAFifteenBitDraw) {
    // 32768 = 26 x 1250 + 268: 27 runs of 100 draws below 100.
    EXPECT_DOUBLE_EQ(letterChance(kAnyWay), 2700.0 / 32768.0);
    // That is 14 runs of 100 against 27 for kAnyWay, so letters come about half as often on a
    // coverall card.
    EXPECT_DOUBLE_EQ(letterChance(kCoverall), 1400.0 / 32768.0);
}

TEST(BingoReturn, ExactFourCornersAgreesWithTheGamesOwnPlay) {
    const ExactBingoReturn e = exactBingoReturn(kFourCorners);
    // The four corners among 60 numbers of 75.
    EXPECT_NEAR(e.bingoChance, 60.0 * 59 * 58 * 57 / (75.0 * 74 * 73 * 72), 1e-12);
    EXPECT_GT(e.bonusChance, 0.0);
    EXPECT_GT(e.returnWithBonus, e.returnWithoutBonus);
    // The fixed seed makes the simulated games, and so the comparison, repeatable.
    const SimulatedBingoReturn s = simulateBingo(kFourCorners, 3000, 7);
    EXPECT_EQ(s.games, 3000u);
    // The simulation gives a percentage and the exact return is a fraction, hence the factor 100.
    // It is compared with the return without the bonus, and the tolerance is three times the
    // reported margin plus one point.
    EXPECT_NEAR(s.percent, 100 * e.returnWithoutBonus, 3 * s.margin95 + 1);
    EXPECT_NEAR(s.bingoChance, e.bingoChance, 0.02);
    EXPECT_NEAR(s.bonusChance, e.bonusChance, 0.03);
}

}  // namespace
