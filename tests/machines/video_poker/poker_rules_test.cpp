// Video poker's hand categories and paytables, hand by hand.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "machines/video_poker/poker_rules.h"

using namespace video_poker;

namespace {

// "KH" (rank 2-9, T, J, Q, K, A; suit H C D S) or "JK" for the joker.
Card parseCard(const std::string& text) {
    // The joker carries the ace's rank, so only its suit tells it from a real ace.
    if (text == "JK") return Card(kAce, kJokerSuit, 1);
    const std::string ranks = "23456789TJQKA";
    const std::string suits = "HCDS";
    // A letter's place in the string, counted from 1, is its number: 2 is 1, K is 12 and A is 13;
    // H, C, D and S are 1 to 4. The hands must use exactly these letters, as nothing here reports
    // another one.
    return Card(static_cast<int>(ranks.find(text[0])) + 1, static_cast<int>(suits.find(text[1])) + 1, 1);
}

// Takes the hand as words parted by spaces and returns its category, paytable row and win. All
// cards are read before the first pointer is taken, because a growing vector may move its elements
// and leave earlier pointers dangling.
HandResult evaluate(int variant, const std::string& hand, int bet) {
    std::vector<Card> cards;
    std::istringstream in(hand);
    for (std::string word; in >> word;) cards.push_back(parseCard(word));
    std::vector<const Card*> view;
    for (const Card& c : cards) view.push_back(&c);
    return evaluateCounts(variant, countHand(variant, view), bet);
}

TEST(PokerRules, HandsByGame) {
    // The row counts from 0 at the game's lowest-paying hand, so one category has different rows
    // in different games; a hand that pays nothing has row -1.
    struct Case {
        const char* name;
        int variant;
        const char* hand;
        int bet;
        int category;
        int row;
        int64_t win;
    };
    // The win is the row's pay times the bet: a full house at 2 credits pays 6 x 2 = 12. The
    // natural royal breaks this at 10 credits, where it pays 8000 in every game instead of 2500 in
    // Jacks or Better; at 9 it is still 250 x 9 = 2250. Kickers count only in the triple game:
    // four aces with a two pay 400 a credit there, but 80 in the double game. Deuces Wild starts
    // at three of a kind, so a pair of kings wins nothing.
    const Case cases[] = {
        {"kings at 3 credits", kJacksOrBetter, "KH KS 7D 4C 2H", 3, kJacksOrBetterPair, 0, 3},
        {"tens are not enough", kJacksOrBetter, "TH TS 7D 4C 2H", 5, kNoHand, -1, 0},
        {"two pair", kJacksOrBetter, "TH TS 7D 7C 2H", 1, kTwoPair, 1, 2},
        {"full house", kJacksOrBetter, "TH TS 7D 7C 7H", 2, kFullHouse, 5, 12},
        {"joker makes jacks", kJokersWild, "JK JH 8C 5D 2S", 1, kJacksOrBetterPair, 0, 1},
        {"four deuces", kDeucesWild, "2H 2C 2D 2S 9H", 1, kFourDeuces, 8, 200},
        {"deuces: kings pay nothing", kDeucesWild, "KH KS 7D 4C 9H", 5, kNoHand, -1, 0},
        {"deuces: one deuce makes trips", kDeucesWild, "KH KS 7D 4C 2H", 1, kThreeOfAKind, 0, 1},
        {"deuces: three deuces and a pair are five of a kind", kDeucesWild, "2H 2C 2D 9S 9H", 1, kFiveOfAKind,
         6, 10},
        {"triple: four threes with an ace", kTriplePremiumPoker, "3H 3C 3D 3S AH", 1,
         kFourTwosThreesFoursWithKicker, 10, 400},
        {"triple: four threes with a king", kTriplePremiumPoker, "3H 3C 3D 3S KH", 1, kFourTwosThreesFours, 8,
         80},
        {"triple: four aces with a two", kTriplePremiumPoker, "AH AC AD AS 2H", 2, kFourAcesWithKicker, 11,
         800},
        {"double: four aces with a two", kDoublePremiumPoker, "AH AC AD AS 2H", 1, kFourAces, 8, 80},
        {"double: four sevens", kDoublePremiumPoker, "7H 7C 7D 7S 2H", 1, kFourFivesToKings, 6, 25},
        {"jacks: four aces", kJacksOrBetter, "AH AC AD AS 2H", 1, kFourOfAKind, 6, 25},
        {"natural royal at 10", kJacksOrBetter, "TS JS QS KS AS", 10, kNaturalRoyalFlush, 8, 8000},
        {"natural royal at 9", kJacksOrBetter, "TS JS QS KS AS", 9, kNaturalRoyalFlush, 8, 2250},
        {"natural royal at 10, triple", kTriplePremiumPoker, "TH JH QH KH AH", 10, kNaturalRoyalFlush, 12,
         8000},
        {"natural royal at 10, deuces", kDeucesWild, "TD JD QD KD AD", 10, kNaturalRoyalFlush, 9, 8000},
        {"natural royal at 10, jokers", kJokersWild, "TC JC QC KC AC", 10, kNaturalRoyalFlush, 10, 8000},
        {"wheel straight", kJacksOrBetter, "AH 2C 3D 4S 5H", 1, kStraight, 3, 4},
        {"no wrap-around straight", kJacksOrBetter, "QH KC AD 2S 3H", 1, kNoHand, -1, 0},
        {"six-high straight", kJacksOrBetter, "2H 3C 4D 5S 6H", 1, kStraight, 3, 4},
        {"straight flush", kJacksOrBetter, "5S 6S 7S 8S 9S", 1, kStraightFlush, 7, 50},
        {"joker royal", kJokersWild, "JK TS JS QS KS", 1, kWildRoyalFlush, 9, 100},
        {"joker five of a kind", kJokersWild, "JK 9S 9H 9D 9C", 1, kFiveOfAKind, 8, 200},
        {"deuces wild royal", kDeucesWild, "2H TS JS QS AS", 1, kWildRoyalFlush, 7, 20},
        {"flush", kDoublePremiumPoker, "2S 6S 9S JS KS", 3, kFlush, 4, 24},
    };
    for (const Case& c : cases) {
        const HandResult r = evaluate(c.variant, c.hand, c.bet);
        EXPECT_EQ(r.category, c.category) << c.name;
        EXPECT_EQ(r.row, c.row) << c.name;
        EXPECT_EQ(r.win, c.win) << c.name;
    }
}

TEST(PokerRules, WinSoundsByRow) {
    // In the cases below, number is the row plus 3 for a numbered sound and 0 for the others.
    struct Case {
        int variant, row;
        WinSound sound;
        int number;
    };
    // The change from numbered sounds to the whoosh depends on the game: row 5 already has the
    // whoosh in Jacks or Better but is still numbered, 5 + 3 = 8, in the triple game. Row -1, a
    // losing hand, stays silent.
    const Case cases[] = {
        {kJacksOrBetter, 0, WinSound::Numbered, 3},
        {kJacksOrBetter, 4, WinSound::Numbered, 7},
        {kJacksOrBetter, 5, WinSound::Whoosh, 0},
        {kJacksOrBetter, 7, WinSound::Fanfare, 0},
        {kTriplePremiumPoker, 5, WinSound::Numbered, 8},
        {kTriplePremiumPoker, 9, WinSound::Whoosh, 0},
        {kTriplePremiumPoker, 10, WinSound::Fanfare, 0},
        {kDeucesWild, 8, WinSound::Fanfare, 0},
        {kDeucesWild, -1, WinSound::None, 0},
    };
    for (const Case& c : cases) {
        const WinSoundChoice choice = winSoundForRow(c.variant, c.row);
        EXPECT_EQ(choice.sound, c.sound) << c.variant << " row " << c.row;
        EXPECT_EQ(choice.number, c.number) << c.variant << " row " << c.row;
    }
}

TEST(PokerRules, TablesAgree) {
    for (int v = 0; v < kVariantCount; ++v) {
        // Looking up a game's statistics screen must lead back to that game, so no two games may
        // share a screen id.
        EXPECT_EQ(variantOfScreenId(kStatisticsScreenId[v]), v);
        for (int c = 0; c < kCategoryCount; ++c) {
            bool hasRow = false;
            // The row list and the pay table are kept separately. Comparing them for every
            // category catches both a row without a pay and a pay that no row can show.
            for (int row : kRowCategory[v]) hasRow = hasRow || row == c;
            // A category pays exactly when the game has a row for it.
            EXPECT_EQ(hasRow, kCategoryPay[v][c] > 0) << "variant " << v << " category " << c;
        }
    }
    EXPECT_EQ(deckSize(kJokersWild), 53);
    EXPECT_EQ(deckSize(kDeucesWild), 52);
}

}  // namespace
