// The return-to-player tool on every three-reel machine, nudges included, on the five-reel machines, and
// the draw bias it models for 100-entry tables.
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "machines/animated/carnival.h"
#include "machines/animated/five_reel_return.h"
#include "machines/animated/pig_pen.h"
#include "machines/animated/rerude_divez.h"
#include "machines/animated/spellbound.h"
#include "machines/animated/zera_du_zuzized.h"
#include "machines/traditional/chili_peppers.h"
#include "machines/traditional/deja_vu.h"
#include "machines/traditional/diamond_dice.h"
#include "machines/traditional/five_times_dice_deluxe.h"
#include "machines/traditional/five_times_dice_five_line.h"
#include "machines/traditional/lightning_strikes.h"
#include "machines/traditional/music_bars.h"
#include "machines/traditional/power_play.h"
#include "machines/traditional/precious_metals.h"
#include "machines/traditional/precious_metals_deluxe.h"
#include "machines/traditional/question_marks.h"
#include "machines/traditional/quorvex_super_sevens.h"
#include "machines/traditional/rare_find.h"
#include "machines/traditional/three_reel_return.h"
#include "machines/traditional/triple_lightning_strikes.h"
#include "machines/traditional/wacky_reels.h"
#include "machines/traditional/white_gold.h"
#include "machines/traditional/wild_dice.h"
#include "machines/video_poker/video_poker_return.h"

TEST(ReturnToPlayer, RareFindExactFigures) {
    struct Case {
        int coins;
        const char* numerator;
        // The fractions are compared as text, so they have to come out in lowest terms. 262144 is
        // 64^3; the factor 3 in 786432 appears at three coins, where the win is divided by a bet
        // of 3.
        const char* denominator;
        double percent;
    };
    const Case cases[] = {
        {1, "280185", "262144", 106.882095},
        {2, "280185", "262144", 106.882095},
        {3, "868555", "786432", 110.442479},
    };
    for (const Case& c : cases) {
        const rtp::CoinReturn r = rtp::returnToPlayer(RareFindScreen::rules(), c.coins);
        EXPECT_EQ(rtp::toString(r.wonPerBet.numerator), c.numerator) << c.coins << " coins";
        EXPECT_EQ(rtp::toString(r.wonPerBet.denominator), c.denominator) << c.coins << " coins";
        // Half a unit in the sixth decimal, the precision to which the table's percentages are
        // written.
        EXPECT_NEAR(r.percent, c.percent, 5e-7) << c.coins << " coins";
    }
}

TEST(ReturnToPlayer, HundredEntryTablesFavourTheFirst68Entries) {
    // Stop i stands once in the table: entry i is drawn 328 times in 32768 below 68, else 327.
    std::array<int, 100> table{};
    // With the identity table, the count for a stop is also the count for its table entry, so the
    // bias can be read directly from the result.
    std::iota(table.begin(), table.end(), 0);
    std::array<int, 100> strip{};
    strip.fill(1);
    three_reel::MachineRules rules;
    rules.reelStrip = strip;
    rules.stopWeights = {table, table, table};
    const auto counts = rtp::stopDrawCounts(rules, 1);
    // 32768 is 327 * 100 + 68, so the 68 leftover draws go one each to entries 0-67. The four
    // checks cover both ends and both sides of that boundary.
    EXPECT_EQ(counts[0], 328u);
    EXPECT_EQ(counts[67], 328u);
    EXPECT_EQ(counts[68], 327u);
    EXPECT_EQ(counts[99], 327u);
    // 68 * 328 + 32 * 327 = 22304 + 10464 = 32768: no draw is lost or counted twice.
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), uint64_t{0}), rtp::kDrawRange);
}

TEST(ReturnToPlayer, BiasChangesTheReturn) {
    // A machine paying 1 coin only on stop 0 of each reel: (328/32768)^3 with the bias, not (1/100)^3.
    std::array<int, 100> table{};
    std::iota(table.begin(), table.end(), 0);
    std::array<int, 100> strip{};
    strip.fill(1);
    // Stop 0 is the only one showing symbol 2, so the paytable below pays for exactly one
    // combination of stops.
    strip[0] = 2;
    three_reel::MachineRules rules;
    rules.reelStrip = strip;
    rules.stopWeights = {table, table, table};
    rules.evaluate = [](const three_reel::Symbols& s, int coins) {
        return s[0] == 2 && s[1] == 2 && s[2] == 2 ? coins : 0;
    };
    const rtp::CoinReturn r = rtp::returnToPlayer(rules, 1);
    // 328/32768 reduces by 8 to 41/4096, and its cube is already in lowest terms. Evenly drawn
    // stops would give 1/1000000 instead, so a tool that ignored the bias fails here.
    EXPECT_EQ(rtp::toString(r.wonPerBet.numerator), "68921");          // 41^3
    EXPECT_EQ(rtp::toString(r.wonPerBet.denominator), "68719476736");  // 4096^3
}

TEST(ReturnToPlayer, ThreeReelMachinesExactFigures) {
    struct Case {
        const char* machine;
        // Points to the screen's static rules function, which is called when its row is run; no
        // screen is built for these figures.
        const three_reel::MachineRules& (*rules)();
        // The coin count is part of the case because some paytables do not scale evenly with the
        // bet. The five-line machine returns 118.685150 percent at one coin and 180.808767 at
        // three, while others stay the same at each count listed.
        int coins;
        const char* numerator;
        // In lowest terms, like the numerator. Most of the denominators are powers of two, or
        // three times one when three coins are bet. 35184372088832 is 32768^3, one unit for each
        // triple of raw draws on three reels.
        const char* denominator;
        // 100 * numerator / denominator, rounded to six decimals: 487677 / 262144 gives
        // 186.034012. It checks the conversion to floating point separately from the exact
        // fraction.
        double percent;
    };
    const Case cases[] = {
        {"5 VEVOD IZIZ URIRIR", &FiveTimesDiceDeluxeScreen::rules, 1, "487677", "262144", 186.034012},
        {"5 VEVOD IZIZ URIRIR", &FiveTimesDiceDeluxeScreen::rules, 2, "487677", "262144", 186.034012},
        {"5 VEVOD IZIZ URIRIR", &FiveTimesDiceDeluxeScreen::rules, 3, "561427", "262144", 214.167404},
        {"DOZO RI", &DejaVuScreen::rules, 1, "10085", "8192", 123.107910},
        {"DOZO RI", &DejaVuScreen::rules, 2, "10085", "8192", 123.107910},
        {"DOZO RI", &DejaVuScreen::rules, 3, "121895", "98304", 123.998006},
        {"ZODED ARAD", &MusicBarsScreen::rules, 1, "42367", "32768", 129.293823},
        {"ZODED ARAD", &MusicBarsScreen::rules, 2, "42367", "32768", 129.293823},
        {"ZODED ARAD", &MusicBarsScreen::rules, 3, "130601", "98304", 132.854207},
        {"QUORVEX SUPER SEVENS", &QuorvexSuperSevensScreen::rules, 1, "441075", "262144", 168.256760},
        {"QUORVEX SUPER SEVENS", &QuorvexSuperSevensScreen::rules, 2, "441075", "262144", 168.256760},
        {"QUORVEX SUPER SEVENS", &QuorvexSuperSevensScreen::rules, 3, "1321225", "786432", 168.002446},
        {"DIZUZADI RAVAZU VEVODE", &PreciousMetalsDeluxeScreen::rules, 1, "17445", "16384", 106.475830},
        {"DIZUZADI RAVAZU VEVODE", &PreciousMetalsDeluxeScreen::rules, 2, "17445", "16384", 106.475830},
        {"DIZUZADI RAVAZU VEVODE", &PreciousMetalsDeluxeScreen::rules, 3, "17445", "16384", 106.475830},
        {"ROZUVARO DIDURI", &PreciousMetalsScreen::rules, 1, "85489", "65536", 130.445862},
        {"ROZUVARO DIDURI", &PreciousMetalsScreen::rules, 2, "85489", "65536", 130.445862},
        {"ROZUVARO DIDURI", &PreciousMetalsScreen::rules, 3, "85489", "65536", 130.445862},
        {"ROZUVARO DIDURI", &PreciousMetalsScreen::rules, 4, "85489", "65536", 130.445862},
        {"ROZUVARO DIDURI", &PreciousMetalsScreen::rules, 5, "85489", "65536", 130.445862},
        {"RODUZ OREVI", &WackyReelsScreen::rules, 1, "333677", "262144", 127.287674},
        {"RODUZ OREVI", &WackyReelsScreen::rules, 2, "333677", "262144", 127.287674},
        {"RODUZ OREVI", &WackyReelsScreen::rules, 3, "333677", "262144", 127.287674},
        {"VERU ZARO", &WildDiceScreen::rules, 1, "25117", "16384", 153.302002},
        {"VERU ZARO", &WildDiceScreen::rules, 2, "25117", "16384", 153.302002},
        {"VERU ZARO", &WildDiceScreen::rules, 3, "151577", "98304", 154.192098},
        {"5 DIDER EDOZ 5 ORIZ", &FiveTimesDiceFiveLineScreen::rules, 1, "155563", "131072", 118.685150},
        {"5 DIDER EDOZ 5 ORIZ", &FiveTimesDiceFiveLineScreen::rules, 2, "430679", "262144", 164.291000},
        {"5 DIDER EDOZ 5 ORIZ", &FiveTimesDiceFiveLineScreen::rules, 3, "710969", "393216", 180.808767},
        {"5 DIDER EDOZ 5 ORIZ", &FiveTimesDiceFiveLineScreen::rules, 4, "465881", "262144", 177.719498},
        {"5 DIDER EDOZ 5 ORIZ", &FiveTimesDiceFiveLineScreen::rules, 5, "230511", "131072", 175.865936},
        {"ZUDIZOZI DAVOR", &QuestionMarksScreen::rules, 1, "193463", "131072", 147.600555},
        {"ZUDIZOZI DAVOR", &QuestionMarksScreen::rules, 2, "193463", "131072", 147.600555},
        {"ZUDIZOZI DAVOR", &QuestionMarksScreen::rules, 3, "193463", "131072", 147.600555},
        {"ZAREZ ADAZARU", &ChiliPeppersScreen::rules, 1, "309227", "262144", 117.960739},
        {"ZAREZ ADAZARU", &ChiliPeppersScreen::rules, 2, "309227", "262144", 117.960739},
        {"ZAREZ ADAZARU", &ChiliPeppersScreen::rules, 3, "940181", "786432", 119.550196},
        {"ZIRIRID ODAV", &DiamondDiceScreen::rules, 1, "387803", "262144", 147.935104},
        {"ZIRIRID ODAV", &DiamondDiceScreen::rules, 2, "387803", "262144", 147.935104},
        {"ZIRIRID ODAV", &DiamondDiceScreen::rules, 3, "1195409", "786432", 152.004115},
        {"VIVURUZUD EDIVORI", &LightningStrikesScreen::rules, 1, "46462791354285", "35184372088832",
         132.055196},
        {"VIVURUZUD EDIVORI", &LightningStrikesScreen::rules, 2, "46462791354285", "35184372088832",
         132.055196},
        {"VIVURUZUD EDIVORI", &LightningStrikesScreen::rules, 3, "139950396812855", "105553116266496",
         132.587650},
        {"RIZIV ORID", &PowerPlayScreen::rules, 1, "102968065", "67108864", 153.434373},
        {"RIZIV ORID", &PowerPlayScreen::rules, 2, "177909505", "134217728", 132.552911},
        {"RIZIV ORID", &PowerPlayScreen::rules, 3, "270939905", "201326592", 134.577307},
        {"DEZODE DIVIZODIR AZARUVA", &TripleLightningStrikesScreen::rules, 1, "21467164606719",
         "17592186044416", 122.026703},
        {"DEZODE DIVIZODIR AZARUVA", &TripleLightningStrikesScreen::rules, 2, "21467164606719",
         "17592186044416", 122.026703},
        {"DEZODE DIVIZODIR AZARUVA", &TripleLightningStrikesScreen::rules, 3, "21490546414719",
         "17592186044416", 122.159613},
        {"RIDEV EVIR", &WhiteGoldScreen::rules, 1, "78269", "65536", 119.429016},
        {"RIDEV EVIR", &WhiteGoldScreen::rules, 2, "78269", "65536", 119.429016},
        {"RIDEV EVIR", &WhiteGoldScreen::rules, 3, "82269", "65536", 125.532532},
    };
    // The fraction is checked in two parts and then as a percentage, so a failure shows whether
    // the exact arithmetic or the conversion went wrong. The message names the machine and the
    // coins, since the rows share this loop.
    for (const Case& c : cases) {
        const rtp::CoinReturn r = rtp::returnToPlayer(c.rules(), c.coins);
        EXPECT_EQ(rtp::toString(r.wonPerBet.numerator), c.numerator)
            << c.machine << ", " << c.coins << " coins";
        EXPECT_EQ(rtp::toString(r.wonPerBet.denominator), c.denominator)
            << c.machine << ", " << c.coins << " coins";
        EXPECT_NEAR(r.percent, c.percent, 5e-7) << c.machine << ", " << c.coins << " coins";
    }
}

TEST(ReturnToPlayer, ADrawnAwardIsAveragedOverEveryDraw) {
    // Every reel always rests on stop 0; the paytable pays the draw modulo 4 (0-3), one in four draws
    // nothing: 1.5 coins on average, hit three times in four.
    static constexpr std::array<int, 2> kStrip{2, 1};
    // Value-initialised, so all 64 entries are stop 0 and the reels add no variation of their own.
    static constexpr std::array<int, 64> kTable{};
    three_reel::MachineRules rules;
    rules.reelStrip = kStrip;
    rules.stopWeights = {kTable, kTable, kTable};
    // This evaluator takes the whole spin instead of symbols and coins, because its award depends
    // on a further draw. The unary plus turns the lambda into a plain function pointer before the
    // assignment.
    rules.evaluate = +[](const three_reel::Spin& spin) { return spin.drawValue() % 4; };
    const rtp::CoinReturn r = rtp::returnToPlayer(rules, 1);
    // (0 + 1 + 2 + 3) / 4 = 3/2. The result is exact only if the four remainders are equally
    // frequent, which holds over 32768 draws because that is a multiple of 4.
    EXPECT_EQ(rtp::toString(r.wonPerBet), "3 / 2");
    // A draw with remainder 0 pays nothing and must not count as a hit, which leaves three draws
    // in four. 0.75 has an exact binary form.
    EXPECT_DOUBLE_EQ(r.hitFrequency, 0.75);
}

TEST(ReturnToPlayer, ANudgedStopIsEvaluatedAtItsNeighbour) {
    // Every reel always rests on stop 0, a blank that the nudge list moves to stop 1.
    static constexpr std::array<int, 3> kStrip{1, 2, 1};
    // All entries are stop 0, so the spin has one possible outcome before any nudge.
    static constexpr std::array<int, 64> kTable{};
    // Stop 0 moves by +1 to stop 1, the only place on the strip with symbol 2.
    static constexpr std::array<three_reel::NudgeStop, 1> kNudges{{{0, +1}}};
    three_reel::MachineRules rules;
    rules.reelStrip = kStrip;
    rules.stopWeights = {kTable, kTable, kTable};
    rules.evaluate = [](const three_reel::Symbols& s, int coins) {
        return s[0] == 2 && s[1] == 2 && s[2] == 2 ? 7 * coins : 0;
    };
    // The control: without the nudge list the reels stay on the blank and nothing is won, so the
    // win below can come only from the nudge.
    EXPECT_EQ(rtp::toString(rtp::returnToPlayer(rules, 1).wonPerBet.numerator), "0");
    rules.nudgeStops = kNudges;
    // Two coins win 7 * 2 = 14, and 14 over a bet of 2 is 7 / 1. A tool that forgot to divide by
    // the coins would report 14.
    const rtp::CoinReturn r = rtp::returnToPlayer(rules, 2);
    EXPECT_EQ(rtp::toString(r.wonPerBet.numerator), "7");
    EXPECT_EQ(rtp::toString(r.wonPerBet.denominator), "1");
}

TEST(ReturnToPlayer, PokerStrategyHolds) {
    using namespace video_poker;
    struct Case {
        int variant;
        // Index 11 is the king of hearts and 24 = 13 + 11 the king of clubs, so the first case is
        // a pair of kings.
        std::array<int, 5> deckIndex;  // (suit - 1) * 13 + rank - 1; 52 the joker
        // One flag per card in the same position as in deckIndex, 1 for a card kept. The cases
        // also fix priorities: the low pair of twos is kept in preference to a lone jack (35), and
        // the open straight 5-6-7-8 in preference to a lone ace.
        std::array<int, 5> holds;
    };
    // Hearts 0-12, clubs 13-25, diamonds 26-38, spades 39-51 (two first, ace last).
    const Case cases[] = {
        {kJacksOrBetter, {11, 24, 5, 40, 2}, {1, 1, 0, 0, 0}},   // kings
        {kJacksOrBetter, {0, 3, 6, 9, 20}, {1, 1, 1, 1, 0}},     // four hearts
        {kJacksOrBetter, {0, 13, 6, 35, 20}, {1, 1, 0, 0, 0}},   // twos
        {kJacksOrBetter, {3, 17, 31, 45, 12}, {1, 1, 1, 1, 0}},  // 5-6-7-8 of mixed suits, ace
        {kJacksOrBetter, {12, 23, 2, 17, 33}, {1, 1, 0, 0, 0}},  // ace, queen
        {kJacksOrBetter, {8, 9, 10, 11, 12}, {1, 1, 1, 1, 1}},   // royal
        {kDeucesWild, {0, 24, 31, 41, 7}, {1, 0, 0, 0, 0}},      // a deuce alone
        {kJokersWild, {52, 11, 24, 5, 40}, {1, 1, 1, 0, 0}},     // joker with kings
    };
    // Serves only as a source of cards, one machine for all the variants, so its deck must reach
    // index 52, the joker, whichever game a case is about. It has to outlive the raw pointers
    // taken from it below.
    VideoPokerScreen machine(0);
    for (const Case& c : cases) {
        std::array<const Card*, 5> cards{};
        for (size_t j = 0; j < 5; ++j) cards[j] = machine.deck[static_cast<size_t>(c.deckIndex[j])].get();
        // Iterating by reference makes &c - cases the row's index, which identifies a failing row
        // in the table.
        EXPECT_EQ(rtp::simpleHolds(c.variant, cards), c.holds)
            << "variant " << c.variant << " case " << (&c - cases);
    }
}

TEST(ReturnToPlayer, PokerSimulationIsSeeded) {
    const rtp::PokerReturn a = rtp::simulatePoker(video_poker::kJacksOrBetter, 2000, 5);
    const rtp::PokerReturn b = rtp::simulatePoker(video_poker::kJacksOrBetter, 2000, 5);
    // The argument 2000 yields 20000 hands, ten for each unit asked for.
    EXPECT_EQ(a.hands, 20000);
    // Exact equality of the floating-point results is intended: the same seed must replay the same
    // hands in the same order.
    EXPECT_EQ(a.maxBetPercent, b.maxBetPercent);
    // A wide band, since so few hands leave a lot of scatter. It catches a broken payout or
    // strategy, not a small error in the return.
    EXPECT_GT(a.maxBetPercent, 70.0);
    EXPECT_LT(a.maxBetPercent, 120.0);
    EXPECT_GT(a.hitFrequency, 0.3);
}

// ---- video poker, exact ----

// Every deal of each game: the dealt hands by category (exact counts), standing pat and the best holds
// at 1-9 and at 10 credits a hand, per credit, as fractions. The games with a wild card are a suite of their
// own, so each half stays well within its time on two cores.
static void checkEveryDeal(bool wildGames) {
    using namespace video_poker;
    // A category as categoryWin takes it, and the number of dealt hands that fall into it before
    // any card is exchanged.
    struct Count {
        int category;
        uint64_t deals;
    };
    struct Case {
        int variant;
        // The number of five-card hands: 2598960 from 52 cards, 2869685 from the 53 of the game
        // with a joker.
        uint64_t deals;
        std::vector<Count> dealt;  // the game's paying categories; the rest pays nothing
        // The first entry is the return at one credit, the second at ten, both per credit bet. The
        // loop over the bets below indexes this array and bestHolds with the same number.
        const char* standPat[2];
        const char* bestHolds[2];
    };
    // A row of counts per game, read as the paytable is.
    // clang-format off
    const Case cases[] = {
        {kJacksOrBetter, 2598960,
         {{15, 4}, {13, 36}, {6, 624}, {5, 3744}, {4, 5108}, {3, 10200}, {2, 54912}, {1, 123552}, {0, 337920}},
         {"214241 / 649740", "71597 / 216580"},
         {"778724516971 / 830551271550", "1577983249081 / 1661102543100"}},
        {kDoublePremiumPoker, 2598960,
         {{15, 4}, {13, 36}, {10, 48}, {8, 144}, {7, 432}, {5, 3744}, {4, 5108}, {3, 10200}, {2, 54912},
          {1, 123552}, {0, 337920}},
         {"97339 / 324870", "957 / 3185"},
         {"515562989791 / 553700847700", "2865336483 / 3042312350"}},
        {kTriplePremiumPoker, 2598960,
         {{15, 4}, {11, 12}, {9, 36}, {10, 36}, {8, 108}, {13, 36}, {7, 432}, {5, 3744}, {4, 5108},
          {3, 10200}, {2, 54912}, {1, 123552}, {0, 337920}},
         {"181547 / 649740", "60649 / 216580"},
         {"383207924039 / 415275635775", "1548224522521 / 1661102543100"}},
        {kJokersWild, 2869685,
         {{15, 4}, {14, 20}, {12, 13}, {13, 180}, {6, 3120}, {5, 6552}, {4, 7804}, {3, 20532}, {2, 137280},
          {1, 123552}, {0, 481308}},
         {"154456 / 409955", "1082392 / 2869685"},
         {"1057107319951 / 1023702730050", "425716934039 / 409481092020"}},
        {kDeucesWild, 2598960,
         {{15, 4}, {16, 48}, {14, 480}, {12, 624}, {13, 2068}, {6, 31552}, {5, 12672}, {4, 14472},
          {3, 62232}, {2, 355080}},
         {"379 / 1326", "9313 / 32487"},
         {"1574080981777 / 1661102543100", "265676272553 / 276850423850"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Keeps a row only if its being a wild-card game matches the argument, so the two suites
        // split the table without overlap.
        if ((c.variant == kJokersWild || c.variant == kDeucesWild) != wildGames) continue;
        // Under the sanitizers one game, JOKERS WILD (53 cards, a wild card), keeps the test's cost small;
        // the release tree checks every game, as do the golden returns.
        if (SV_SANITIZED && c.variant != kJokersWild) continue;
        // The checks below do not name the game, so the trace adds its variant number to a
        // failure.
        SCOPED_TRACE(c.variant);
        // One analysis supplies all the checks for this game, so the enumeration of its deals is
        // not repeated for each bet.
        const rtp::PokerAnalysis a = rtp::analysePoker(c.variant);
        EXPECT_EQ(a.deals, c.deals);
        // Shifted by one: slot 0 holds the hands that pay nothing, and category n is in slot n +
        // 1. Category 0 is a paying hand in these tables, so it needs a slot of its own.
        std::array<uint64_t, kCategoryCount + 1> expected{};
        uint64_t paying = 0;
        for (const Count& n : c.dealt) {
            expected[static_cast<size_t>(n.category + 1)] = n.deals;
            paying += n.deals;
        }
        // For the first game the listed counts add up to 536100, which leaves 2598960 - 536100 =
        // 2062860 hands paying nothing.
        expected[0] = c.deals - paying;
        // Compares all the slots, so a category absent from the row has to be counted as zero.
        EXPECT_EQ(a.dealt, expected);
        // Standing pat is the dealt counts at the paytable's pays.
        for (int bet = 0; bet < rtp::kPokerBets; ++bet) {
            // The win is looked up for each bet instead of scaling the one-credit pay, because the
            // top pay is not proportional. In the first game the dealt hands win 856964 credits at
            // one credit and 8591640 at ten, 22000 more than ten times as much.
            const int credits = bet == rtp::kTenCredits ? kMaxBetPerHand : 1;
            unsigned __int128 won = 0;
            for (const Count& n : c.dealt)
                won += n.deals * static_cast<uint64_t>(categoryWin(c.variant, n.category, credits));
            // Dividing by deals times credits gives the return per credit, which makes the two
            // bets comparable. At one credit the first game comes to 856964 / 2598960, reduced to
            // 214241 / 649740.
            const rtp::Fraction fromCounts =
                rtp::reduce(won, static_cast<unsigned __int128>(c.deals) * credits);
            // Checked twice: against the counts multiplied by the paytable, and against the
            // literal fraction. A changed pay moves both computed values together, and only the
            // literal reveals it.
            EXPECT_EQ(rtp::toString(a.standPat[static_cast<size_t>(bet)]), rtp::toString(fromCounts));
            EXPECT_EQ(rtp::toString(a.standPat[static_cast<size_t>(bet)]), c.standPat[bet]);
            // The best holds are not recomputed here, so these literals are their only exact
            // check.
            EXPECT_EQ(rtp::toString(a.bestHolds[static_cast<size_t>(bet)]), c.bestHolds[bet]);
        }
        // A hit is any paying category whatever its size, so this figure is the same at both bets
        // and is checked once, outside the loop.
        EXPECT_EQ(rtp::toString(a.standPatHits), rtp::toString(rtp::reduce(paying, c.deals)));
        // The natural royal's 8000 at 10 credits only raises the best return.
        EXPECT_GT(rtp::toDouble(a.bestHolds[1]), rtp::toDouble(a.bestHolds[0]));
    }
}

// Runs the three games without a wild card.
TEST(VideoPokerReturn, EveryGameEveryDeal) {
    checkEveryDeal(false);
}

// Runs JOKERS WILD and DEUCES WILD. Under the sanitizers only the former is left, so the work is
// done in this suite and the other one passes over all its rows.
TEST(VideoPokerWildReturn, EveryGameEveryDeal) {
    checkEveryDeal(true);
}

// The machine itself, played by the simple strategy on its own generator, returns less than the best
// holds do.
TEST(VideoPokerReturn, TheSimpleStrategyReturnsLessThanTheBestHolds) {
    // Entry 0 of both arrays is the one-credit return, the counterpart of the simulation's
    // oneCreditPercent: about 93.76 percent for the best holds and 32.97 for standing pat.
    const rtp::PokerAnalysis best = rtp::analysePoker(video_poker::kJacksOrBetter);
    const rtp::PokerReturn simple = rtp::simulatePoker(video_poker::kJacksOrBetter, 20000, 7);
    // The half width is taken off here and added in the next check, so sampling noise alone is
    // unlikely to break either bound. The fixed seed keeps the outcome repeatable.
    EXPECT_LT(simple.oneCreditPercent - simple.oneCreditHalfWidth, 100.0 * rtp::toDouble(best.bestHolds[0]));
    EXPECT_GT(simple.oneCreditPercent + simple.oneCreditHalfWidth, 100.0 * rtp::toDouble(best.standPat[0]));
}

// ---- five reels ----

TEST(FiveReelReturn, RerudeDivezExactFigures) {
    const auto& rules = RerudeDivezScreen::rules();
    const ReturnReport report = rtp::fiveReelReport(rules);
    // An ASSERT, because the entries are indexed right after it and a shorter report would be read
    // past its end.
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].bet, "1-7 lines, per coin (hits: one line)");
    // Five reels with 32768 draws each give a denominator of 2^75; in lowest terms a factor of 2^3
    // has dropped out here.
    EXPECT_EQ(report[0].exact, "3628374411337441480055 / 2^72");
    EXPECT_NEAR(report[1].percent, 87.977638, 5e-7);
    const rtp::five::LineFigures line = rtp::five::lineFigures(rules);
    // The report's first row and lineFigures must give the same fraction, and returnWithFreeSpins
    // below must match the second row. Free spins lift the return from 76.833817 to 87.977638
    // percent.
    EXPECT_EQ(line.perCoin.fraction(), "3628374411337441480055 / 2^72");
    EXPECT_NEAR(100.0 * line.perCoin.value(), 76.833817, 5e-7);
    EXPECT_NEAR(100.0 * rtp::five::freeSpinChance(rules).value(), 0.302162, 5e-7);
    EXPECT_NEAR(100.0 * rtp::five::returnWithFreeSpins(rules).value(), 87.977638, 5e-7);
}

TEST(FiveReelReturn, ExpandingWildsAndScatterPays) {
    const ReturnReport pigs = rtp::fiveReelReport(PigPenScreen::rules());
    ASSERT_EQ(pigs.size(), 1u);
    // The numerator is beyond the range of 128 bits, so this row also exercises the big-number
    // arithmetic and its printing.
    EXPECT_EQ(pigs[0].exact, "7417920549430793413134521447297585650986674155 / 2^152");
    EXPECT_NEAR(pigs[0].percent, 129.934008, 5e-7);
    const ReturnReport spells = rtp::fiveReelReport(SpellboundScreen::rules());
    ASSERT_EQ(spells.size(), 3u);
    EXPECT_NEAR(spells[0].percent, 171.425076, 5e-7);  // line pays
    EXPECT_NEAR(spells[1].percent, 17.023364, 5e-7);   // scatter: 2, 10 or 100 times the bet
    // The total is the sum of the two rows before it: 171.425076 + 17.023364 = 188.448440.
    EXPECT_NEAR(spells[2].percent, 188.448440, 5e-7);
}

// Figures checked against a separate exact enumeration of the same tables.
TEST(FiveReelReturn, ZuzezuriFeaturesBellAndGallery) {
    ReturnReport report = rtp::fiveReelReport(CarnivalScreen::rules());
    // Appends to the report, so it has to come after the line pays, which keep index 0.
    CarnivalScreen::addFeatureReturn(report);
    // One row of line pays, five for the features, and twenty-five for bets from 1 line x 1 coin
    // to 9 lines x 5 coins.
    ASSERT_EQ(report.size(), 1u + 5u + 25u);
    EXPECT_NEAR(report[0].percent, 124.144169, 5e-7);      // line pays per coin
    EXPECT_NEAR(report[1].percent, 7.232757, 5e-7);        // 9s, 10s and 11s per total bet
    EXPECT_NEAR(report[2].percent, 8.962594, 5e-7);        // the bell-ringer per total bet
    EXPECT_NEAR(report[3].percent, 2.053952, 5e-7);        // the gallery's chance
    // The percent field carries a plain amount of credits in this row and a plain number of prizes
    // in the next, not a percentage.
    EXPECT_NEAR(report[4].percent, 312.970136, 5e-6);      // its expected total (credits) under blind shots
    EXPECT_NEAR(report[5].percent, 5.743626, 5e-6);        // prizes hit
    // The first three rows add up to 140.339520 at any bet. The gallery adds 2.053952 percent of
    // 312.970136 credits, about 6.428 credits a spin. That is some 642.8 percent of a one-credit
    // bet, but only 14.285 percent of the 45 credits in the last row, hence 783.165 and 154.625.
    EXPECT_NEAR(report[6].percent, 783.165135, 5e-6);      // 1 line x 1 coin
    EXPECT_NEAR(report.back().percent, 154.624535, 5e-6);  // 9 lines x 5 coins
}

TEST(FiveReelReturn, ZeraDuZuzizedLinesAndQuiz) {
    // Runs of one 2, 6 or 7 pay; a run stops at the bonus symbol. The quiz pays multiples of the total
    // bet, so its part per coin is the trigger chance times its expected award, at any bet.
    const ReturnReport report = rtp::fiveReelReport(ZeraDuZuzizedScreen::rules());
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].exact, "776902180804152105187 / 2^69");
    EXPECT_NEAR(report[0].percent, 131.612349, 5e-7);
    EXPECT_NEAR(100.0 * static_cast<double>(ZeraDuZuzizedScreen::triggerChance()), 1.979159, 5e-7);
    // Equality is safe here because the denominator 256 is a power of two and the quotient,
    // 12.48046875, is held exactly.
    EXPECT_EQ(QuizBonus::expectedRandomAward(), 3195.0L / 256.0L);
    ReturnReport withQuiz;
    // Given an empty report, so the quiz rows start at index 0 and the line pays are not listed
    // separately.
    ZeraDuZuzizedScreen::addFeatureReturn(withQuiz);
    ASSERT_EQ(withQuiz.size(), 5u);
    // The trigger chance times the expected award: 1.979159 percent * 12.48046875 = 24.700831.
    EXPECT_NEAR(withQuiz[0].percent, 24.700831, 5e-7);
    // The lines' 131.612349 plus the quiz's 24.700831. Row 3 must repeat the figure, since an
    // award in multiples of the total bet does not depend on the bet.
    EXPECT_NEAR(withQuiz[1].percent, 156.313180, 5e-7);
    EXPECT_NEAR(withQuiz[3].percent, 156.313180, 5e-7);
}

TEST(FiveReelReturn, ChancesAddUpToOne) {
    const auto& rules = RerudeDivezScreen::rules();
    rtp::five::Exact total;
    // The counts of scatters in the window exclude one another and leave no case out, so their
    // chances must add up to exactly one, with no rounding tolerance.
    for (const auto& chance : rtp::five::windowCountChances(rules, RerudeDivezScreen::kScatter)) {
        total = total + chance;
    }
    EXPECT_EQ(total.fraction(), "1 / 2^0");
    // An expanding reel: the wild anywhere in three cells, or the line's own cell with no wild in the reel.
    five_reel::MachineRules expanding = rules;
    // Set on a copy, so the rules shared with the other tests stay as they are. Only the second
    // reel expands.
    expanding.expandingReels = {false, true, false, false, false};
    const auto values = rtp::five::lineValues(expanding, 1);
    uint64_t sum = 0;
    for (const uint64_t w : values.weights) sum += w;
    // An expanding reel depends on three cells, each with 15 bits of draw, so its weights are
    // counted in units of 1 / 2^45.
    EXPECT_EQ(values.twoPower, 45);
    EXPECT_EQ(sum, uint64_t{1} << 45);
    const uint64_t none = 32768 - 3 * 327;  // the wild's three entries, 95-97, come up 327 times each
    // The wild's weight is everything except three misses. 32768 - 981 leaves 31787 draws without
    // it per cell, and one minus the cube of 31787/32768 is about 8.7 percent, against 3 percent
    // for a single cell.
    EXPECT_EQ(values.weights[RerudeDivezScreen::kWild], (uint64_t{1} << 45) - none * none * none);
}

TEST(FiveReelReturn, BigNumbersPrintAndMultiply) {
    const rtp::five::BigUint a(0xFFFFFFFFFFFFFFFFull);
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1, the largest product of two 64-bit values, so a carry lost
    // between words would change the digits.
    EXPECT_EQ((a * a).toString(), "340282366920938463426481119284349108225");
    // The pair stands for 4 / 2^3. Reducing strips the common factor 4 and leaves 1 / 2^1.
    rtp::five::Exact half{rtp::five::BigUint(4), 3};
    half.reduce();
    EXPECT_EQ(half.fraction(), "1 / 2^1");
    EXPECT_DOUBLE_EQ((half + half).value(), 1.0);
}
