/*
 * Reduces a hand to counts per rank and per suit, with the wild cards counted apart, then walks
 * the game's paytable from the top row down and pays the first category whose test passes. The
 * tests read only those counts, so the order of the cards does not matter, and they are written
 * for five-card hands. Several of them overlap, so what a hand is worth follows from the order of
 * the rows and not from one test alone.
 */
#include "machines/video_poker/poker_rules.h"

namespace video_poker {

namespace {

// w + rc[r] for one rank.
int withWilds(const HandCounts& h, int rank) {
    return h.wildCount + h.rankCount[static_cast<size_t>(rank)];
}

int ranksWithCount(const HandCounts& h, int count) {
    int n = 0;
    for (int r = 1; r <= 13; ++r) n += h.rankCount[static_cast<size_t>(r)] == count;
    return n;
}

bool someRankWith(const HandCounts& h, int count) {
    return ranksWithCount(h, count) > 0;
}

bool someRankWithWilds(const HandCounts& h, int total) {
    // The total must match exactly. K K 7 with two wild cards gives 4 for the king and 3 for the
    // seven, so it passes as three and as four of a kind, and the higher row decides.
    for (int r = 1; r <= 13; ++r)
        if (withWilds(h, r) == total) return true;
    return false;
}

// Five ranks filled by cards present or by wild cards.
bool windowFilled(const HandCounts& h, std::initializer_list<int> ranks) {
    // A repeated rank counts once, which leaves the sum short of 5: 10 10 J Q and one wild card
    // give 3 + 1.
    int present = 0;
    for (int r : ranks) present += h.rankCount[static_cast<size_t>(r)] >= 1;
    return h.wildCount + present == 5;
}

bool isStraight(const HandCounts& h) {
    for (int high = 13; high >= 5; --high)
        if (windowFilled(h, {high, high - 1, high - 2, high - 3, high - 4})) return true;
    return windowFilled(h, {kAce, 1, 2, 3, 4});  // the wheel, A-2-3-4-5
}

bool isFlush(const HandCounts& h) {
    for (int s = 1; s <= 4; ++s)
        if (h.wildCount + h.suitCount[static_cast<size_t>(s)] == 5) return true;
    return false;
}

bool isFullHouse(const HandCounts& h) {
    // Three wild cards turn the other two into a triple and a pair. With two, one joins the
    // natural pair and the other joins the odd card.
    switch (h.wildCount) {
        case 3:
            return true;
        case 2:
            return someRankWith(h, 2);
        case 1:
            return ranksWithCount(h, 2) == 2 || someRankWith(h, 3);
        default:
            return someRankWith(h, 3) && someRankWith(h, 2);
    }
}

bool fourOfOneOf(const HandCounts& h, std::initializer_list<int> ranks) {
    for (int r : ranks)
        if (h.rankCount[static_cast<size_t>(r)] == 4) return true;
    return false;
}

}  // namespace

WinSoundChoice winSoundForRow(int variant, int row) {
    if (row < 0) return {};
    // In JACKS OR BETTER rows 0-4 play sounds 3-7, rows 5 and 6 the whoosh, and rows from 7 up the
    // fanfare.
    if (row >= kFanfareRow[variant]) return {WinSound::Fanfare, 0};
    if (row >= kWhooshRow[variant]) return {WinSound::Whoosh, 0};
    return {WinSound::Numbered, row + 3};
}

int variantOfScreenId(int screenId) {
    for (int v = 0; v < kVariantCount; ++v)
        if (kStatisticsScreenId[v] == screenId) return v;
    return -1;
}

bool isWild(int variant, const Card& card) {
    return card.suit == kJokerSuit || (variant == kDeucesWild && card.rank == kTwo && card.faceUp);
}

HandCounts countHand(int variant, std::span<const Card* const> cards) {
    HandCounts h;
    for (const Card* card : cards) {
        if (!card) continue;
        if (isWild(variant, *card)) {
            // A wild card must stay out of the rank and suit counts, because the tests add
            // wildCount to them and would count it twice.
            ++h.wildCount;
        } else if (card->rank >= 1 && card->rank <= 13 && card->suit >= 1 && card->suit <= 4) {
            ++h.rankCount[static_cast<size_t>(card->rank)];
            ++h.suitCount[static_cast<size_t>(card->suit)];
        }
    }
    return h;
}

int testCategory(const HandCounts& h, int category) {
    const int w = h.wildCount;
    const auto& rc = h.rankCount;
    switch (category) {
        case kJacksOrBetterPair:
            for (int r : {kAce, kKing, 11, kJack})
                if (withWilds(h, r) == 2) return 1;
            return 0;
        case kTwoPair: {
            const int pairs = ranksWithCount(h, 2);
            return pairs == 2 || (pairs == 1 && w >= 1) || (pairs == 0 && w >= 2);
        }
        case kThreeOfAKind:
            return someRankWithWilds(h, 3);
        case kStraight:
            return isStraight(h);
        case kFlush:
            return isFlush(h);
        case kFullHouse:
            return isFullHouse(h);
        case kFourOfAKind:
            return someRankWithWilds(h, 4);
        case kFourFivesToKings:
            for (int r = kKing; r >= 4; --r)
                if (rc[static_cast<size_t>(r)] == 4) return 1;
            return 0;
        case kFourTwosThreesFours:
            return fourOfOneOf(h, {3, 2, 1});
        case kFourTwosThreesFoursWithKicker:
            for (int n : {3, 2, 1}) {
                if (rc[static_cast<size_t>(n)] != 4) continue;
                for (int k : {kAce, 1, 2, 3})
                    if (k != n && rc[static_cast<size_t>(k)] >= 1) return 1;
            }
            return 0;
        case kFourAces:
            return rc[kAce] == 4;
        case kFourAcesWithKicker:
            return rc[kAce] == 4 && (rc[1] >= 1 || rc[2] >= 1 || rc[3] >= 1);
        case kFiveOfAKind:
            return someRankWithWilds(h, 5);
        case kStraightFlush:
            return isFlush(h) && isStraight(h);
        case kWildRoyalFlush:
            // A natural royal flush passes this test too. It is paid as a natural because that row
            // stands higher in both wild-card games.
            return isFlush(h) && windowFilled(h, {kAce, kKing, 11, kJack, kTen});
        case kNaturalRoyalFlush: {
            bool suited = false;
            for (int s = 1; s <= 4; ++s) suited = suited || h.suitCount[static_cast<size_t>(s)] == 5;
            return suited && rc[kTen] >= 1 && rc[kJack] >= 1 && rc[11] >= 1 && rc[kKing] >= 1 &&
                   rc[kAce] >= 1;
        }
        case kFourDeuces:
            return w == 4;
        default:
            return 0;
    }
}

int64_t categoryWin(int variant, int category, int bet) {
    if (category < 0 || category >= kCategoryCount) return 0;
    // At 250 per credit a bet of 9 wins 2250, while a bet of 10 wins 8000 instead of 2500.
    if (category == kNaturalRoyalFlush && bet == kMaxBetPerHand) return kNaturalRoyalMaxBetWin;
    return static_cast<int64_t>(kCategoryPay[variant][category]) * bet;
}

HandResult evaluateCounts(int variant, const HandCounts& counts, int bet) {
    HandResult result;
    // In TRIPLE PREMIUM POKER four aces with a three pass both row 9 and row 11; coming from the
    // top, row 11 is met first and pays 400 per credit, not 160.
    for (int row = kPaytableRows - 1; row >= 0; --row) {
        const int category = kRowCategory[variant][row];
        if (category < 0 || !testCategory(counts, category)) continue;
        result.category = category;
        result.row = row;
        result.win = categoryWin(variant, category, bet);
        break;
    }
    return result;
}

}  // namespace video_poker
