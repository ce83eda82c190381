// The lightning machines: both paytables read from the stops (struck reels, no wrap at the ends), the
// 100-entry tables, and the thunder as the reels stop.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "machines/traditional/lightning_strikes.h"
#include "machines/traditional/triple_lightning_strikes.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/traditional/machine_checks.h"
#include "tests/machines/traditional/recorded_machine.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

// Covers two machines on which a blank next to a 7 counts as struck, so a line's win depends on
// where the reels rest and not just on the symbols shown. The pay cases are therefore given as
// stops, and the same struck rule is checked against the strip and the labels of its picture. The
// fixture tests run whole machines on a manual clock with a pinned random seed. There the order of
// random draws matters, because claps and reel delays come from one sequence.
std::map<int, int> perStop(std::initializer_list<int> counts) {
    std::map<int, int> m;
    int stop = 0;
    for (const int c : counts) m[stop++] = c;
    return m;
}

// Stops of the two strips: 2 on 3, 3 on 1, 4 on 11 and 15, 5 on 7, the 7s on 9 and 21; stops 8, 10, 20
// and 22 are struck; 0 and 2 plain blanks. VIVURUZUD EDIVORI's 6s stand on 5 and 13.
TEST(LightningStrikes, WorkedLinesAsStops) {
    const StopCase cases[] = {
        {{9, 9, 21}, 1, 1000}, {{9, 9, 21}, 3, 5000},  // three 7s: 5000 at 3 coins, not 3 x 1000
        {{9, 21, 8}, 1, 1000}, {{9, 21, 8}, 3, 3000},  // 7, 7, struck: row 1 times 4
        {{9, 8, 10}, 1, 500},  {{8, 10, 22}, 1, 250}, {{8, 10, 22}, 2, 500}, {{9, 21, 7}, 1, 400},
        {{9, 8, 7}, 1, 200},   {{11, 11, 15}, 1, 30}, {{9, 3, 1}, 1, 10},    {{9, 21, 0}, 1, 20},
        {{9, 0, 2}, 1, 4},     {{8, 0, 2}, 1, 2},     {{5, 13, 0}, 1, 5},    {{5, 0, 2}, 1, 2},
        {{5, 13, 5}, 2, 20},   {{3, 19, 3}, 3, 30},   {{3, 1, 11}, 1, 5},    {{7, 7, 17}, 1, 100},
        {{0, 2, 24}, 1, 0},    {{3, 1, 7}, 1, 0},     {{9, 9, 21}, 0, 0},
    };
    // Each 7 that helps another line doubles it. Three struck reels pay 250, one 7 makes that 500
    // and two make it 1000. The same holds with 5s: 100, then 200 with one 7 and 400 with two. It
    // also holds for lines with blanks, where 7, 7, blank pays 20 against 5 for two 6s and a
    // blank.
    expectStopPays(LightningStrikesScreen::rules(), cases);
}

TEST(TripleLightningStrikes, WorkedLinesAsStops) {
    const StopCase cases[] = {
        {{9, 9, 21}, 1, 2000}, {{9, 9, 21}, 3, 10000}, {{9, 21, 8}, 1, 900},   {{9, 8, 10}, 1, 300},
        {{9, 8, 10}, 3, 900},  {{8, 10, 22}, 1, 500},  {{8, 10, 22}, 3, 1500}, {{9, 21, 7}, 1, 900},
        {{9, 8, 7}, 1, 300},   {{11, 11, 15}, 1, 30},  {{9, 3, 1}, 1, 15},     {{9, 21, 0}, 1, 5},
        {{9, 0, 2}, 1, 2},     {{8, 0, 2}, 1, 2},      {{8, 10, 0}, 2, 10},    {{7, 17, 7}, 1, 100},
        {{1, 5, 23}, 1, 20},   {{3, 13, 19}, 1, 10},   {{3, 1, 11}, 2, 10},    {{0, 2, 24}, 1, 0},
    };
    // Here a 7 triples: 7, struck, struck pays 300 and 7, 7, struck pays 900. Three struck reels
    // pay 500, more than with one 7 among them. Lines with a blank are not multiplied, so 7, 7,
    // blank pays 5.
    expectStopPays(TripleLightningStrikesScreen::rules(), cases);
}

TEST(LightningMachines, StruckReelsReadTheStripWithoutWrapping) {
    const auto& strip = LightningStrikesScreen::kReelStrip;
    for (int stop = 0; stop < LightningMachine::kStops; ++stop) {
        const three_reel::Spin spin{strip, {stop, stop, stop}, 1};
        const bool beside = stop == 8 || stop == 10 || stop == 20 || stop == 22;
        // Equality over every stop checks both sides: the four stops beside the 7s are struck, and
        // the 7s themselves and all the rest are not.
        EXPECT_EQ(LightningMachine::isStruck(spin, 0), beside) << "stop " << stop;
    }
    const three_reel::Spin ends{strip, {0, 24, 0}, 1};
    // The 0 stands for no symbol, since a blank is 1. A lookup that wrapped round would return the
    // symbol from the other end of the strip instead.
    EXPECT_EQ(ends.neighbour(0, -1), 0);  // nothing above stop 0
    EXPECT_EQ(ends.neighbour(1, +1), 0);  // nothing below stop 24
    EXPECT_EQ(ends.neighbour(0, +1), 3);
}

// The strip pictures mark a strike on exactly the stops the line reads as struck, on both machines, and
// name the symbol of every other stop.
TEST(LightningMachines, TheStripArtMarksTheStruckStops) {
    struct Case {
        const std::array<int, LightningMachine::kStops>& strip;
        std::string (*label)(int reel, int stop);
    };
    const Case cases[] = {
        {LightningStrikesScreen::kReelStrip, &LightningStrikesScreen::cellLabel},
        {TripleLightningStrikesScreen::kReelStrip, &TripleLightningStrikesScreen::cellLabel}};
    for (const Case& c : cases) {
        for (int stop = 0; stop < LightningMachine::kStops; ++stop) {
            const three_reel::Spin spin{c.strip, {stop, stop, stop}, 1};
            const std::string label = c.label(0, stop);
            // Ties the label to the pay rule in both directions, so moving a 7 on a strip without
            // its neighbours' labels following fails here.
            EXPECT_EQ(label.find("STRUCK") != std::string::npos, LightningMachine::isStruck(spin, 0))
                << "stop " << stop << ": " << label;
            if (c.strip[static_cast<size_t>(stop)] == LightningMachine::kSeven) {
                EXPECT_EQ(label, "7");
            }
        }
    }
}

TEST(LightningMachines, HundredEntryTables) {
    const auto& l = LightningStrikesScreen::rules();
    // Position in the list is the stop, and each list adds up to 100. The struck stops are rare:
    // on the outer reels 10 and 20 have one entry each and 8 and 22 none, so a reel is struck in 2
    // draws out of 100.
    const auto outer = perStop({7, 6, 5, 8, 5, 1, 5, 4, 0, 1, 1, 6, 5, 0, 6, 5, 6, 3, 6, 8, 1, 1, 0, 6, 4});
    const auto middle = perStop({7, 6, 5, 8, 5, 1, 5, 4, 1, 1, 0, 6, 5, 0, 6, 5, 6, 3, 6, 8, 0, 1, 1, 6, 4});
    const std::map<int, int> lSymbols{{1, 51}, {2, 16}, {3, 12}, {4, 11}, {5, 7}, {6, 1}, {7, 2}};
    expectWeightTable(l, 0, outer, lSymbols, 100);
    expectWeightTable(l, 1, middle, lSymbols, 100);
    expectWeightTable(l, 2, outer, lSymbols, 100);
    const auto& t = TripleLightningStrikesScreen::rules();
    const auto tOuter = perStop({5, 4, 5, 6, 6, 5, 5, 2, 1, 0, 1, 5, 6, 7, 5, 5, 6, 2, 5, 7, 0, 1, 1, 5, 5});
    const auto tMiddle = perStop({5, 4, 5, 6, 6, 5, 5, 2, 1, 1, 1, 5, 6, 7, 5, 5, 6, 2, 5, 7, 0, 0, 1, 5, 5});
    // No entry for 6 means that no drawn stop of this machine shows one; expectWeightTable
    // compares the whole map, so a 6 turning up would fail.
    const std::map<int, int> tSymbols{{1, 51}, {2, 20}, {3, 14}, {4, 10}, {5, 4}, {7, 1}};
    expectWeightTable(t, 0, tOuter, tSymbols, 100);
    expectWeightTable(t, 1, tMiddle, tSymbols, 100);
    expectWeightTable(t, 2, tOuter, tSymbols, 100);
    for (const auto* rules : {&l, &t}) {
        EXPECT_TRUE(rules->betKeysOnPaytablePage);
        // The screen id is passed back from the rules themselves, so this call is about the values
        // both machines share.
        expectMachineData(*rules, {rules->screenId, 3, 16, {500, 100, 0}, 6, 0});
        EXPECT_EQ(rules->files.bigPayJingle2, nullptr);
    }
    EXPECT_EQ(std::string(l.files.paytableButton), "..\\gfx\\DizazAvarir\\payglass.PSD");
    EXPECT_EQ(t.files.paytableButton, nullptr);
}

class ThunderTest : public ::testing::Test {
protected:
    void SetUp() override { initPlayerRecord(currentPlayer); }
    void TearDown() override {
        initPlayerRecord(currentPlayer);
        pinRandomSeed(false);
    }
    // The pin is lifted before seeding and set again after it, so the sequence starts from the
    // given seed each time this is called.
    static void reseed(uint32_t seed) {
        pinRandomSeed(false);
        seedRandom(seed);
        pinRandomSeed(true);
    }
    ManualClock clock{5000};
};

TEST_F(ThunderTest, OnlyItsSixStopsSoundAClapEachDrawnBeforeTheReelStop) {
    const three_reel::Stops cases[] = {{8, 9, 10}, {0, 20, 3}, {21, 22, 7}, {7, 11, 23}, {1, 2, 24}};
    for (const auto& stops : cases) {
        auto m = std::make_unique<Recorded<TripleLightningStrikesScreen>>();
        ReelMoneyTestAccess::setInsertMoneyOpen(*m, 0);
        ReelMoneyTestAccess::setIntroPlayed(*m, 1);
        ThreeReelGameTestAccess::setCoins(*m, 1);
        // Puts the machine straight into the stopping phase, with no reel stopped yet, the target
        // stops chosen and no delay before the first, so the steps below make no draws for the
        // spin itself.
        ThreeReelGameTestAccess::setState(*m, 3);
        ThreeReelGameTestAccess::reelsStopped(*m) = 0;
        for (int r = 0; r < 3; ++r)
            ThreeReelGameTestAccess::targetStop(*m)[r] = stops[static_cast<size_t>(r)];
        ThreeReelGameTestAccess::stopDelay(*m) = 0;
        ThreeReelGameTestAccess::stopDelayStart(*m) = clock.now();
        ThreeReelGameTestAccess::lastStepTime(*m) = clock.now();
        // Drops whatever was recorded during the setup, so the comparison covers just the three
        // stops.
        m->heard.clear();
        // The draws the frames will make: a clap only on a thunder stop, then each later reel's delay.
        reseed(77);
        std::vector<Heard> expected;
        for (int r = 0; r < 3; ++r) {
            // The clap's draw must come before the delay's. With stops 8, 9, 10 a clap draw
            // precedes each stop, but on a stop without thunder no draw is made, and one made
            // anyway would shift the later picks.
            if (LightningMachine::isThunderStop(stops[static_cast<size_t>(r)]))
                expected.push_back({Cue::Click, &m->thunderSounds[rand15() % 2]});
            expected.push_back({Cue::ReelStop, nullptr});
            if (r < 2) rand15();
        }
        expected.push_back({Cue::SpinBuzzStop, nullptr});
        // Rewinds to the same seed, so the machine makes the draws that were just used to build
        // the expected list.
        reseed(77);
        for (int r = 0; r < 3; ++r) {
            // The three advances must be long enough for all three reels to stop, as the buzz has
            // to end and the state has to reach 4 after the third step.
            clock.advance(1200);
            m->step();
        }
        EXPECT_EQ(m->heard, expected) << stops[0] << "," << stops[1] << "," << stops[2];
        EXPECT_EQ(m->spinState, 4);
    }
}

TEST_F(ThunderTest, MWithThePaytablePageShownSpinsBehindIt) {
    auto m = std::make_unique<LightningStrikesScreen>();
    ReelMoneyTestAccess::setInsertMoneyOpen(*m, 0);
    ReelMoneyTestAccess::setCredits(*m, 10);
    ThreeReelGameTestAccess::setPaytableOpen(*m, 1);
    m->handleKey('M');
    // The key bets the full three coins and starts the spin although the page is open, which
    // relies on betKeysOnPaytablePage being set. Ten credits are enough to cover the bet.
    EXPECT_EQ(m->spinState, 2);
    EXPECT_EQ(m->coins, 3);
    EXPECT_EQ(m->paytableOpen, 1);
}

}  // namespace
