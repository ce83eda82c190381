// The paytables of ZIRIRID ODAV, RIDEV EVIR, ZAREZ ADAZARU, ZUDIZOZI DAVOR and RIZIV ORID, given as stops
// where they read more than the payline symbols; their weight tables; their stop sounds with scripted
// draws; RIZIV ORID's drawn award.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "machines/traditional/chili_peppers.h"
#include "machines/traditional/diamond_dice.h"
#include "machines/traditional/power_play.h"
#include "machines/traditional/question_marks.h"
#include "machines/traditional/white_gold.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/traditional/machine_checks.h"
#include "tests/machines/traditional/recorded_machine.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

// The place in the list is the stop number: {4, 3, 4} becomes stop 0 four times, stop 1 three
// times, stop 2 four times. A stop that is not drawn still needs its 0, or the counts after it
// land on the wrong stops.
std::map<int, int> perStop(std::initializer_list<int> counts) {
    std::map<int, int> m;
    int stop = 0;
    for (const int c : counts) m[stop++] = c;
    return m;
}

// 3s on 1, 3, 21; 6s on 5, 17; 2s on 7, 19, 27, 29; 5s on 9, 11, 23; 4s on 13, 15, 25. Reel 2 on 2, 10, 14
// or 28 sits between two 3s, 5s, 4s or 2s.
TEST(DiamondDice, PaytableAsStops) {
    // A diamond is one symbol on reels 1 and 3 with reel 2 resting between two more of it. {13,
    // 14, 25} has 4s on the outer reels and stop 14 between the 4s on 13 and 15, so it pays 2000,
    // while three 4s on the line, {13, 13, 15}, pay 500. The third coin lifts the top pay to
    // 10000, not to 3 x 2000, so that row is checked at each bet; the diamond of 2s simply
    // triples, 20 to 60.
    const StopCase cases[] = {
        {{13, 14, 25}, 1, 2000}, {{13, 14, 25}, 2, 4000}, {{13, 14, 25}, 3, 10000},  // diamond of 4s
        {{13, 13, 15}, 1, 500},  {{1, 2, 3}, 1, 50},      {{5, 17, 5}, 1, 50},      {{9, 10, 11}, 1, 20},
        {{1, 21, 3}, 1, 20},     {{9, 23, 11}, 1, 20},    {{27, 28, 29}, 1, 20},    {{27, 28, 29}, 3, 60},
        {{7, 19, 27}, 1, 10},    {{5, 17, 0}, 1, 5},      {{13, 13, 9}, 1, 5},      {{5, 0, 0}, 2, 4},
        {{1, 13, 7}, 1, 0},      {{1, 0, 3}, 1, 0},  // reel 2 on stop 0 looks only below it
        {{7, 30, 19}, 1, 0},                         // and on stop 30 only above
        {{27, 28, 29}, 0, 0},
    };
    expectStopPays(DiamondDiceScreen::rules(), cases);
    // Both outer reels rest on stop 0, so the answer of 2 comes from reel 2 alone: stop 28 has a 2
    // on each side, on 27 and 29.
    const three_reel::Spin middle{DiamondDiceScreen::kReelStrip, {0, 28, 0}, 1};
    EXPECT_EQ(DiamondDiceScreen::diamondNeighbours(middle, 2), 2);
    // The jingle goes by the win per coin: 10000 at three coins is about 3333 and rings the
    // jackpot. The one-coin wins of 500 and 50 sit on the edges of the two big pays, and 20 falls
    // below both.
    EXPECT_EQ(three_reel::jingleFor(DiamondDiceScreen::rules().jingles, 10000, 3),
              three_reel::Jingle::Jackpot);
    EXPECT_EQ(three_reel::jingleFor(DiamondDiceScreen::rules().jingles, 500, 1), three_reel::Jingle::BigPay1);
    EXPECT_EQ(three_reel::jingleFor(DiamondDiceScreen::rules().jingles, 50, 1), three_reel::Jingle::BigPay2);
    EXPECT_EQ(three_reel::jingleFor(DiamondDiceScreen::rules().jingles, 20, 1), three_reel::Jingle::None);
}

TEST(DiamondDice, WeightTables) {
    const auto& rules = DiamondDiceScreen::rules();
    // Each reel's counts add up to 64, and the symbol table regroups the same draws: the 3s on
    // stops 1, 3 and 21 get 2 + 2 + 3 = 7. A count moved between stops of different symbols must
    // be changed in both tables.
    const auto outer = perStop(
        {1, 2, 2, 2, 1, 1, 1, 5, 1, 4, 2, 4, 0, 1, 2, 0, 0, 1, 1, 6, 0, 3, 1, 6, 1, 1, 1, 6, 2, 6, 0});
    const std::map<int, int> outerSymbols{{1, 16}, {2, 23}, {3, 7}, {4, 2}, {5, 14}, {6, 2}};
    expectWeightTable(rules, 0, outer, outerSymbols);
    expectWeightTable(rules, 2, outer, outerSymbols);
    // Reel 2 leans towards the diamond stops: 2, 10, 14 and 28 get 4 + 3 + 2 + 12 = 21 of the 64
    // draws, and stop 28, between two 2s, gets 12 by itself.
    expectWeightTable(rules, 1, perStop({1, 0, 4, 1, 1, 1, 1, 5, 1, 3, 3, 3, 0,  0, 2, 1,
                                         0, 1, 1, 5, 0, 1, 1, 4, 1, 0, 1, 5, 12, 5, 0}),
                      {{1, 29}, {2, 20}, {3, 2}, {4, 1}, {5, 10}, {6, 2}});
    expectMachineData(rules, {5, 3, 16, {2000, 500, 50}, 6, 0});
    EXPECT_EQ(std::string(rules.files.payline), "..\\gfx\\SlotsCommon\\DiamondPayline.psd");
}

TEST(WhiteGold, PaytableRows) {
    // Symbol 6 is the doubler. On reel 3 it completes the line and then doubles the pay: {5, 5, 6}
    // pays 2 x 1000, and {5, 1, 6} counts as two 5s, 2 x 5 = 10, where {5, 1, 1} pays 2. With two
    // blanks before it, {1, 1, 6}, it pays nothing. The jump at three coins is doubled as well,
    // 5000 to 10000.
    const PayCase cases[] = {
        {{5, 5, 5}, 1, 1000}, {{5, 5, 5}, 3, 5000}, {{5, 5, 6}, 1, 2000}, {{5, 5, 6}, 3, 10000},
        {{4, 4, 4}, 1, 115},  {{4, 4, 6}, 1, 230},  {{3, 3, 3}, 1, 100},  {{3, 3, 6}, 1, 200},
        {{2, 2, 6}, 1, 40},   {{2, 3, 6}, 1, 10},   {{2, 3, 4}, 1, 5},    {{5, 5, 1}, 1, 5},
        {{5, 1, 6}, 1, 10},   {{5, 1, 1}, 1, 2},    {{1, 1, 6}, 1, 0},    {{5, 2, 6}, 1, 10},
        {{6, 5, 5}, 1, 5},  // a doubler on reel 1 counts for nothing
        {{2, 2, 6}, 2, 80},   {{5, 5, 5}, 0, 0},
    };
    expectPays(WhiteGoldScreen::evaluateLine, cases);
    // The rows of 115 and 100 are close together but ring different jingles, so the edge between
    // them matters. The doubled row, 230, keeps the jingle of the plain 115.
    const auto& j = WhiteGoldScreen::rules().jingles;
    EXPECT_EQ(three_reel::jingleFor(j, 115, 1), three_reel::Jingle::BigPay1);
    EXPECT_EQ(three_reel::jingleFor(j, 230, 1), three_reel::Jingle::BigPay1);
    EXPECT_EQ(three_reel::jingleFor(j, 100, 1), three_reel::Jingle::BigPay2);
}

TEST(WhiteGold, WeightTablesAndReelThreesStrip) {
    const auto& rules = WhiteGoldScreen::rules();
    // The first two reels give stop 7, the doubler's place, a 0. Reel 3 has 2 there and takes them
    // from the last blank, stop 16, which drops from 4 to 2. That keeps the total at 64 and turns
    // 36 blanks into 34.
    const auto first = perStop({4, 3, 4, 7, 4, 4, 4, 0, 4, 3, 4, 6, 4, 2, 4, 3, 4});
    const std::map<int, int> plain{{1, 36}, {2, 13}, {3, 7}, {4, 6}, {5, 2}};
    expectWeightTable(rules, 0, first, plain);
    expectWeightTable(rules, 1, first, plain);
    expectWeightTable(rules, 2, perStop({4, 3, 4, 7, 4, 4, 4, 2, 4, 3, 4, 6, 4, 2, 4, 3, 2}),
                      {{1, 34}, {2, 13}, {3, 7}, {4, 6}, {5, 2}, {6, 2}});
    expectMachineData(rules, {15, 3, 16, {1000, 115, 100}, 6, 0});
    // Reels are numbered from 0 here, so index 2 is reel 3. It needs a strip picture of its own,
    // while the first two reels share one.
    EXPECT_STREQ(rules.files.stripFile(0), "..\\gfx\\WhiteGold\\WhiteGoldReels.psd");
    EXPECT_STREQ(rules.files.stripFile(1), "..\\gfx\\WhiteGold\\WhiteGoldReels.psd");
    EXPECT_STREQ(rules.files.stripFile(2), "..\\gfx\\WhiteGold\\WhiteGoldReels1.psd");
    EXPECT_STREQ(rules.files.blurFile(2), "..\\gfx\\WhiteGold\\WhiteGoldReelsBlur.psd");
    EXPECT_EQ(WhiteGoldScreen::cellLabel(2, 7), "2X DOUBLER");
    // Reels 1 and 2 never stop there, but show it above or below the line: not as a blank.
    EXPECT_EQ(WhiteGoldScreen::cellLabel(0, 7), "DOUBLER");
    EXPECT_EQ(WhiteGoldScreen::cellLabel(0, 6), "");
}

// 3 on 1, 9; 2 on 3, 31; 4 on 5, 7, 19, 29; 8 on 11, 23; 7 on 13, 15; 5 on 17, 25; 6 on 21, 27. Reel 2 on
// 5-8 is in the wild zone.
TEST(ChiliPeppers, PaytableAsStops) {
    // The 8 is wild and the best reading of the line wins: {11, 23, 17} pays 250 as three 5s, but
    // {11, 23, 19} pays 75 as 2-3-4, not 60 as three 4s. Order counts for 2-3-4: {3, 1, 5} pays
    // 75, while 3-2-4 on {1, 3, 5} pays 5 a coin. Three blanks pay 1 a coin, yet {0, 8, 2} pays
    // nothing, because stop 8 counts as zone and no longer as a blank.
    const StopCase cases[] = {
        {{11, 6, 11}, 3, 10000}, {{11, 6, 11}, 2, 5000}, {{11, 23, 11}, 1, 2500}, {{19, 5, 29}, 1, 60},
        {{19, 6, 29}, 1, 60},    {{0, 8, 2}, 1, 0},  // blanks and the zone: nothing
        {{3, 7, 29}, 1, 5},                          // the zone does not complete 2-3-4
        {{11, 23, 17}, 1, 250},  {{11, 23, 19}, 1, 75},  {{11, 23, 3}, 1, 15},    {{11, 23, 0}, 1, 0},
        {{21, 13, 15}, 1, 90},   {{13, 15, 13}, 2, 300}, {{17, 25, 17}, 3, 750},  {{3, 1, 5}, 1, 75},
        {{11, 1, 19}, 1, 75},    {{21, 27, 21}, 1, 200}, {{9, 1, 9}, 1, 30},      {{3, 31, 3}, 1, 15},
        {{1, 3, 5}, 2, 10},      {{0, 2, 4}, 2, 2},      {{17, 6, 25}, 1, 250},   {{13, 7, 21}, 1, 90},
    };
    expectStopPays(ChiliPeppersScreen::rules(), cases);
}

TEST(ChiliPeppers, WeightTablesAndStates) {
    const auto& rules = ChiliPeppersScreen::rules();
    // The 8 stands on stops 11 and 23, but each reel draws just one of them: the outer reels stop
    // 11, reel 2 stop 23. The paytable case {11, 23, 11} is therefore the one way to get three 8s
    // on the line.
    const auto outer = perStop(
        {1, 3, 2, 4, 2, 2, 2, 3, 2, 3, 2, 1, 2, 2, 2, 1, 2, 1, 2, 1, 2, 2, 2, 0, 2, 2, 2, 1, 2, 1, 2, 4, 2});
    const std::map<int, int> outerSymbols{{1, 33}, {2, 8}, {3, 6}, {4, 7}, {5, 3}, {6, 3}, {7, 3}, {8, 1}};
    expectWeightTable(rules, 0, outer, outerSymbols);
    expectWeightTable(rules, 2, outer, outerSymbols);
    // Stops 5 to 8 have one draw each, so reel 2 lands in the wild zone on 4 of its 64 draws.
    expectWeightTable(rules, 1, perStop({2, 3, 2, 5, 2, 1, 1, 1, 1, 3, 2, 0, 2, 1, 2, 2, 2,
                                         2, 2, 3, 2, 1, 2, 1, 2, 1, 2, 2, 1, 4, 2, 4, 1}),
                      {{1, 30}, {2, 9}, {3, 6}, {4, 9}, {5, 3}, {6, 3}, {7, 3}, {8, 1}});
    expectMachineData(rules, {3, 3, 8, {2500, 200, 90}, 7, 0});
    // The machine enters the evaluate state once reel 3 has stopped; the siren and yeow test below
    // checks for the same 5 in spinState.
    EXPECT_EQ(rules.states.evaluate, 5);
    EXPECT_EQ(rules.states.countUp, 6);
    EXPECT_EQ(rules.spinBuzzVoices, 2);
    EXPECT_STREQ(rules.files.stripFile(1), "..\\gfx\\ChiliPepper\\ChiliPeppersReel.psd");
    EXPECT_STREQ(rules.files.stripFile(2), "..\\gfx\\ChiliPepper\\ChiliPeppersReel1.psd");
    const auto& j = rules.jingles;
    // The two larger bets show that the win is divided by the coins first: 300 at two coins is 150
    // and stays with the second big pay, while 750 at three coins is 250 and reaches the first.
    // Compared undivided, 300 would ring the higher one.
    EXPECT_EQ(three_reel::jingleFor(j, 90, 1), three_reel::Jingle::BigPay2);
    EXPECT_EQ(three_reel::jingleFor(j, 300, 2), three_reel::Jingle::BigPay2);
    EXPECT_EQ(three_reel::jingleFor(j, 750, 3), three_reel::Jingle::BigPay1);
    EXPECT_EQ(three_reel::jingleFor(j, 75, 1), three_reel::Jingle::None);
    EXPECT_EQ(three_reel::jingleFor(j, 10000, 3), three_reel::Jingle::Jackpot);
}

TEST(QuestionMarks, PaytableRows) {
    // Order on the reels decides much of this table. {5, 2, 5} pays 600 but {5, 5, 2} only 180,
    // and the symbols 6, 7 and 8 pay 90 as 8-7-6, 60 as 6-8-7, 30 as 7-6-8 and 6 as 6-7-8. The 10
    // is wild: {10, 10, 9} pays like three 9s and {8, 10, 1} like {8, 8, 1}. Two 10s pay 60 even
    // beside a blank, but a single one with two blanks pays nothing.
    const PayCase cases[] = {
        {{10, 10, 10}, 3, 3000}, {{10, 10, 9}, 1, 600}, {{9, 9, 9}, 1, 600},  {{5, 2, 5}, 1, 600},
        {{4, 5, 4}, 2, 1200},    {{2, 4, 2}, 1, 600},   {{10, 2, 5}, 1, 180}, {{5, 5, 2}, 1, 180},
        {{3, 3, 3}, 1, 180},     {{10, 10, 8}, 1, 60},  {{10, 10, 1}, 1, 60}, {{8, 7, 6}, 1, 90},
        {{6, 7, 8}, 1, 6},       {{6, 6, 6}, 1, 6},     {{6, 8, 7}, 1, 60},   {{7, 6, 8}, 1, 30},
        {{8, 10, 1}, 1, 15},     {{8, 8, 1}, 1, 15},    {{8, 1, 1}, 1, 5},    {{8, 8, 8}, 1, 30},
        {{10, 1, 1}, 1, 0},      {{9, 9, 1}, 1, 0},     {{10, 10, 10}, 0, 0},
    };
    expectPays(QuestionMarksScreen::evaluateLine, cases);
}

TEST(QuestionMarks, WeightTables) {
    const auto& rules = QuestionMarksScreen::rules();
    // The three reels differ by single draws moved between stops, which is why each has its own
    // list. Reel 1, for one, gives stop 1 no draw and stop 31 one; reel 2 has it the other way
    // round. Each list still adds up to 64, and each reel draws the 10 just once.
    expectWeightTable(rules, 0, perStop({2, 0, 2, 1, 2, 1, 2, 1, 2, 1, 2, 5, 2, 1, 1, 2, 2, 1, 1,
                                         1, 1, 5, 2, 0, 1, 1, 2, 4, 2, 1, 2, 1, 1, 6, 1, 1, 1}),
                      {{1, 31}, {2, 1}, {3, 3}, {4, 2}, {5, 2}, {6, 11}, {7, 9}, {8, 2}, {9, 2}, {10, 1}});
    expectWeightTable(rules, 1, perStop({2, 1, 2, 1, 2, 1, 2, 0, 2, 1, 2, 5, 2, 1, 1, 2, 2, 1, 1,
                                         1, 1, 5, 2, 1, 1, 1, 2, 4, 2, 1, 2, 0, 1, 6, 1, 1, 1}),
                      {{1, 31}, {2, 2}, {3, 3}, {4, 1}, {5, 2}, {6, 11}, {7, 9}, {8, 2}, {9, 2}, {10, 1}});
    expectWeightTable(rules, 2, perStop({2, 0, 2, 1, 2, 1, 2, 1, 2, 1, 2, 5, 2, 1, 1, 2, 2, 0, 1,
                                         1, 1, 5, 2, 1, 1, 1, 2, 4, 2, 1, 2, 1, 1, 6, 1, 1, 1}),
                      {{1, 31}, {2, 2}, {3, 3}, {4, 2}, {5, 1}, {6, 11}, {7, 9}, {8, 2}, {9, 2}, {10, 1}});
    expectMachineData(rules, {2, 3, 16, {1000, 600, 90}, 6, 0});
}

// 5s on 1 and 17, the 6 on 5, 2s on 3, 7, 9 ... 21.
TEST(PowerPlay, PaytableAsStops) {
    // Outside the top rows, a 2 pays by its reel: 1 on reel 1, 2 on reel 2, 3 on reel 3, added up
    // and multiplied by the coins. So {3, 0, 3} pays 1 + 3 = 4, {0, 3, 3} pays 2 + 3 = 5 and {0,
    // 0, 3} at three coins pays 9. Three 2s pay 30 instead of the sum of 6. Only the 5 counts from
    // beside the line; {4, 6, 8} rests next to the 6 on stop 5 and pays nothing.
    const StopCase cases[] = {
        {{1, 1, 17}, 1, 500}, {{1, 1, 17}, 2, 1000}, {{1, 1, 17}, 3, 4000}, {{1, 0, 18}, 1, 30},
        {{1, 0, 18}, 2, 60},  {{1, 0, 18}, 3, 100},  // a 5 on or next to each line
        {{0, 2, 16}, 1, 30},  {{1, 0, 22}, 1, 0},    // stop 22 looks only above it
        {{3, 7, 9}, 1, 30},   {{3, 7, 9}, 3, 90},    {{3, 0, 3}, 1, 4},     {{0, 3, 3}, 1, 5},
        {{3, 3, 5}, 1, 3},    {{3, 0, 0}, 2, 2},     {{0, 3, 0}, 1, 2},     {{0, 0, 3}, 3, 9},
        {{5, 5, 3}, 1, 3},    {{4, 6, 8}, 1, 0},
    };
    expectStopPays(PowerPlayScreen::rules(), cases);
}

TEST(PowerPlay, TheAwardIsDrawnOncePerSpinOnlyOnThreeSixes) {
    const auto& rules = PowerPlayScreen::rules();
    // Here draw is the number the scripted source returns, and asked is how many times the
    // evaluation may call it.
    struct Case {
        three_reel::Stops stops;
        int coins;
        int draw;
        int win;
        int asked;
    };
    // The award is 20 plus the draw modulo 180, so it runs from 20 to 199: 179 gives 199, 180
    // wraps to 20, and 32767 leaves 7 and gives 27. It does not grow with the coins. Without a
    // bet, or without three 6s, the draw must not be touched at all, since an extra call would
    // shift the random numbers that follow.
    const Case cases[] = {
        {{5, 5, 5}, 1, 0, 20, 1},     {{5, 5, 5}, 3, 179, 199, 1}, {{5, 5, 5}, 2, 180, 20, 1},
        {{5, 5, 5}, 1, 32767, 27, 1}, {{5, 5, 3}, 3, 0, 9, 0},     {{1, 1, 17}, 3, 0, 4000, 0},
        {{5, 5, 5}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int asked = 0;
        // The counter is captured by reference, so a second call during one evaluation shows up in
        // asked even if the win comes out right.
        const std::function<int()> draw = [&] {
            ++asked;
            return c.draw;
        };
        const three_reel::Spin spin{rules.reelStrip, c.stops, c.coins, &draw};
        EXPECT_EQ(rules.evaluate(spin), c.win) << c.stops[0] << "," << c.stops[1] << "," << c.stops[2];
        EXPECT_EQ(asked, c.asked) << c.stops[0] << "," << c.stops[1] << "," << c.stops[2];
    }
    // The same win rings differently by bet: 150 at one coin stays 150, but at three coins it is
    // 50 a coin and drops to the smaller jingle.
    const auto& j = rules.jingles;
    EXPECT_EQ(three_reel::jingleFor(j, 150, 1), three_reel::Jingle::BigPay1);
    EXPECT_EQ(three_reel::jingleFor(j, 150, 3), three_reel::Jingle::BigPay2);
}

TEST(PowerPlay, WeightTablesAndPictures) {
    const auto& rules = PowerPlayScreen::rules();
    // All three reels share one list. Stop 5, the only 6, gets 10 of the 64 draws, as many as the
    // eight stops with a 2 together.
    const auto counts = perStop({1, 1, 1, 1, 5, 10, 4, 2, 5, 1, 5, 1, 5, 2, 4, 1, 1, 2, 1, 1, 5, 1, 4});
    for (int reel = 0; reel < 3; ++reel)
        expectWeightTable(rules, reel, counts, {{1, 41}, {2, 10}, {5, 3}, {6, 10}});
    expectMachineData(rules, {9, 3, 16, {500, 100, 30}, 6, 0});
    for (int reel = 0; reel < 3; ++reel) {
        const std::string n = std::to_string(reel + 1);
        EXPECT_EQ(std::string(rules.files.stripFile(reel)), "..\\gfx\\PowerPlay\\PowerPlayReel" + n + ".psd");
        EXPECT_EQ(std::string(rules.files.blurFile(reel)),
                  "..\\gfx\\PowerPlay\\PowerPlayReel" + n + "Blur.psd");
    }
}

// Puts a machine into the middle of a spin with chosen stops, lets the reels stop one at a time
// and compares everything it played, in order, with a list built by stopsWith. The player record
// and the random seed are shared by the whole program, so both are put back after each test.
class StopSoundTest : public ::testing::Test {
protected:
    void SetUp() override { initPlayerRecord(currentPlayer); }
    void TearDown() override {
        initPlayerRecord(currentPlayer);
        pinRandomSeed(false);
    }
    // The pin is lifted before seeding and set again after it. A test calls this with the seed
    // stopOn used to repeat the draws the machine made.
    static void reseed(uint32_t seed) {
        pinRandomSeed(false);
        seedRandom(seed);
        pinRandomSeed(true);
    }
    // Plays the three stops out frame by frame from a fresh spin, the draws scripted by seed 31.
    template <class Machine>
    std::unique_ptr<Recorded<Machine>> stopOn(three_reel::Stops stops) {
        auto m = std::make_unique<Recorded<Machine>>();
        ReelMoneyTestAccess::setInsertMoneyOpen(*m, 0);
        ReelMoneyTestAccess::setIntroPlayed(*m, 1);
        ThreeReelGameTestAccess::setCoins(*m, 1);
        // The state and the target stops are written directly, so no draw decides where the reels
        // land. With no delay left and both times set to now, the first step is already due to
        // stop reel 1.
        ThreeReelGameTestAccess::setState(*m, m->machineRules().states.spinning);
        ThreeReelGameTestAccess::reelsStopped(*m) = 0;
        for (int r = 0; r < 3; ++r)
            ThreeReelGameTestAccess::targetStop(*m)[r] = stops[static_cast<size_t>(r)];
        ThreeReelGameTestAccess::stopDelay(*m) = 0;
        ThreeReelGameTestAccess::stopDelayStart(*m) = clock.now();
        ThreeReelGameTestAccess::lastStepTime(*m) = clock.now();
        // Sounds made while setting up are dropped and the seed is set last, so the list and the
        // draws both begin with reel 1's stop.
        m->heard.clear();
        reseed(31);
        for (int r = 0; r < 3; ++r) {
            // Each advance is long enough for the next reel's drawn delay to run out, so each step
            // stops exactly one reel.
            clock.advance(1200);
            m->step();
        }
        return m;
    }
    // Builds the expected sounds: a reel's special sound comes just before its stop click, and the
    // spin buzz ends after the third reel. For {1, yeow} that is stop, yeow, stop, stop, buzz off.
    static std::vector<Heard> stopsWith(std::initializer_list<std::pair<int, const Sound*>> before) {
        std::vector<Heard> heard;
        for (int r = 0; r < 3; ++r) {
            for (const auto& [reel, sound] : before) {
                if (reel == r) heard.push_back({Cue::Click, sound});
            }
            heard.push_back({Cue::ReelStop, nullptr});
        }
        heard.push_back({Cue::SpinBuzzStop, nullptr});
        return heard;
    }
    ManualClock clock{5000};
};

TEST_F(StopSoundTest, ChiliPeppersSirenAndYeow) {
    using M = ChiliPeppersScreen;
    // Stops 11 and 23 both carry the 8, so each of the first two reels sounds the siren.
    auto m = stopOn<M>({11, 23, 0});
    EXPECT_EQ(m->heard, stopsWith({{0, &m->sirenSound}, {1, &m->sirenSound}}));
    for (const int zone : {5, 6, 7, 8}) {
        m = stopOn<M>({0, zone, 5});  // reel 3 on stop 5 is no zone
        EXPECT_EQ(m->heard, stopsWith({{1, &m->yeowSound}})) << zone;
        EXPECT_EQ(m->spinState, 5);
    }
    // Stop 4 is the last one before the zone, so reel 2 must stay quiet there.
    m = stopOn<M>({0, 4, 9});
    EXPECT_EQ(m->heard, stopsWith({}));
}

TEST_F(StopSoundTest, QuestionMarksDrawsAWildSoundAtEachWildStop) {
    using M = QuestionMarksScreen;
    auto m = stopOn<M>({31, 0, 31});
    // Replays the machine's draws by hand. A wild stop picks one of eight sounds before the next
    // reel's delay is drawn, so the order is sound, delay, delay, sound. Reel 2 on stop 0 is not
    // wild and uses up only the delay after it.
    reseed(31);
    const int first = rand15() % 8;
    rand15();  // reel 2's delay
    rand15();  // reel 3's delay
    const int second = rand15() % 8;
    EXPECT_EQ(m->heard, stopsWith({{0, &m->wildSounds[first]}, {2, &m->wildSounds[second]}}));
    m = stopOn<M>({0, 1, 2});
    // Reel 1 is not wild this time, so the first number drawn is already reel 2's delay and the
    // second picks the sound.
    reseed(31);
    rand15();  // reel 2's delay
    EXPECT_EQ(m->heard, stopsWith({{1, &m->wildSounds[rand15() % 8]}}));
    m = stopOn<M>({3, 5, 9});
    EXPECT_EQ(m->heard, stopsWith({}));
}

TEST_F(StopSoundTest, PowerPlayCrowdBigCrowdAndBuzzer) {
    using M = PowerPlayScreen;
    // Stop 5 is the 6. Reel 1 on it starts the crowd, a second 6 adds nothing, and reel 3 then
    // decides between the buzzer for a miss and the big crowd for the third. If reel 1 or reel 2
    // missed, reel 3 has nothing to announce.
    auto m = stopOn<M>({5, 5, 3});
    EXPECT_EQ(m->heard, stopsWith({{0, &m->crowdSound}, {2, &m->buzzerSound}}));
    m = stopOn<M>({5, 5, 5});
    EXPECT_EQ(m->heard, stopsWith({{0, &m->crowdSound}, {2, &m->bigCrowdSound}}));
    m = stopOn<M>({5, 3, 5});
    EXPECT_EQ(m->heard, stopsWith({{0, &m->crowdSound}}));
    m = stopOn<M>({3, 5, 5});
    EXPECT_EQ(m->heard, stopsWith({}));
}

}  // namespace
