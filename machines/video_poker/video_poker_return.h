#pragma once
// Video poker's return to player, exact: every deal of the game's deck (C(52,5) = 2,598,960 deals; 53
// cards in JOKERS WILD) through the game's own hand evaluation, the dealt hands counted by category, the
// return of standing pat on the deal, and the return when every deal is held the best way: of the 32
// holds, the one whose draws pay most on average, every draw from the cards not dealt taken as equally
// likely. The game draws with rand() % 52 (or % 53), which leans slightly towards the lower cards, so
// its own long-run figures differ from these by a little.
//
// Beside it, a seeded simulation of one simple strategy through the machine itself (simpleHolds,
// simulatePoker): the tests play it against the exact figures.
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/clock.h"
#include "machines/return_to_player.h"
#include "machines/video_poker/poker_rules.h"
#include "machines/video_poker/video_poker.h"

namespace rtp {

// The strategy, in order of preference (wild cards are always held):
//  1. a dealt hand that pays: a straight, flush, full house or better is kept whole; pairs, two pair,
//     three and four of a kind keep the cards of their paired ranks;
//  2. four cards to a flush;
//  3. any other pair;
//  4. four cards to a straight (wild cards counting);
//  5. the jacks, queens, kings and aces (not in DEUCES WILD, where they pay nothing alone);
//  6. otherwise only the wild cards.
inline std::array<int, 5> simpleHolds(int variant, const std::array<const Card*, 5>& cards) {
    using namespace video_poker;
    const HandCounts counts = countHand(variant, cards);
    std::array<int, 5> holds{};
    const auto holdIf = [&](auto keep) {
        for (size_t j = 0; j < 5; ++j) holds[j] = isWild(variant, *cards[j]) || keep(*cards[j]);
    };
    const HandResult dealt = evaluateCounts(variant, counts, 1);
    const int c = dealt.category;
    const bool whole = c == kStraight || c == kFlush || c == kFullHouse || c == kStraightFlush ||
                       c == kWildRoyalFlush || c == kNaturalRoyalFlush || c == kFiveOfAKind ||
                       c == kFourDeuces || c == kFourTwosThreesFoursWithKicker || c == kFourAcesWithKicker;
    if (whole) {
        holds.fill(1);
        return holds;
    }
    const auto paired = [&](const Card& card) {
        return counts.rankCount[static_cast<size_t>(card.rank)] >= 2;
    };
    if (c != kNoHand) {
        holdIf(paired);
        return holds;
    }
    for (int s = 1; s <= 4; ++s) {
        if (counts.wildCount + counts.suitCount[static_cast<size_t>(s)] >= 4) {
            holdIf([&](const Card& card) { return card.suit == s; });
            return holds;
        }
    }
    for (int r = 1; r <= 13; ++r) {
        if (counts.rankCount[static_cast<size_t>(r)] == 2) {
            holdIf(paired);
            return holds;
        }
    }
    // Windows of five ranks, ace-high down to the wheel (ace low).
    for (int high = 13; high >= 4; --high) {
        std::array<int, 5> window{};
        for (int k = 0; k < 5; ++k) window[static_cast<size_t>(k)] = high - k >= 1 ? high - k : kAce;
        int present = 0;
        for (int r : window) present += counts.rankCount[static_cast<size_t>(r)] >= 1;
        if (counts.wildCount + present < 4) continue;
        std::array<int, 14> taken{};
        holdIf([&](const Card& card) {
            for (int r : window)
                if (card.rank == r && !taken[static_cast<size_t>(r)]++) return true;
            return false;
        });
        return holds;
    }
    if (variant != kDeucesWild) {
        holdIf([](const Card& card) { return card.rank >= kJack; });
    } else {
        holdIf([](const Card&) { return false; });
    }
    return holds;
}

struct PokerReturn {
    int64_t hands = 0;
    double maxBetPercent = 0;  // 10 credits a hand (the natural royal pays 8000)
    double maxBetHalfWidth = 0;
    double oneCreditPercent = 0;  // 1-9 credits a hand: every row pays its table pay per credit
    double oneCreditHalfWidth = 0;
    double hitFrequency = 0;  // share of hands paying anything
};

// rounds of ten hands each, 10 credits a hand, from the machine's generator seeded with seed.
inline PokerReturn simulatePoker(int variant, int64_t rounds, uint32_t seed) {
    using namespace video_poker;
    VideoPokerScreen machine(variant);
    machine.selectedDenomination = 2;  // $1
    machine.playSelectedGame();
    machine.variant = variant;
    seedRandom(seed);
    double sumMax = 0, sumSqMax = 0, sumOne = 0, sumSqOne = 0;
    int64_t hits = 0;
    for (int64_t round = 0; round < rounds; ++round) {
        machine.resetRound();
        machine.bets.fill(kMaxBetPerHand);
        machine.startDeal();
        const auto& first = machine.hands[0];
        machine.holds = simpleHolds(variant, {first[0], first[1], first[2], first[3], first[4]});
        machine.state = VideoPokerScreen::Holding;
        machine.settleBeforeLeaving();  // draws, evaluates and pays all ten hands at once
        double perCreditMax = 0, perCreditOne = 0;
        for (int h = 0; h < VideoPokerScreen::kHands; ++h) {
            const int category = machine.categories[static_cast<size_t>(h)];
            hits += category != kNoHand;
            perCreditMax +=
                static_cast<double>(categoryWin(variant, category, kMaxBetPerHand)) / kMaxBetPerHand;
            perCreditOne += static_cast<double>(categoryWin(variant, category, 1));
        }
        perCreditMax /= VideoPokerScreen::kHands;
        perCreditOne /= VideoPokerScreen::kHands;
        sumMax += perCreditMax;
        sumSqMax += perCreditMax * perCreditMax;
        sumOne += perCreditOne;
        sumSqOne += perCreditOne * perCreditOne;
    }
    PokerReturn r;
    const double n = static_cast<double>(rounds);
    r.hands = rounds * VideoPokerScreen::kHands;
    const auto halfWidth = [n](double sum, double sumSq) {
        const double mean = sum / n;
        const double variance = std::max(0.0, sumSq / n - mean * mean) * n / std::max(1.0, n - 1);
        return 100.0 * 1.96 * std::sqrt(variance / n);
    };
    r.maxBetPercent = 100.0 * sumMax / n;
    r.maxBetHalfWidth = halfWidth(sumMax, sumSqMax);
    r.oneCreditPercent = 100.0 * sumOne / n;
    r.oneCreditHalfWidth = halfWidth(sumOne, sumSqOne);
    r.hitFrequency = static_cast<double>(hits) / static_cast<double>(r.hands);
    return r;
}

// The two bets whose returns differ: 1-9 credits a hand (every row pays its table pay per credit) and
// 10 (the natural royal pays 8000 instead of 2500-5000).
enum PokerBet : int { kOneToNineCredits = 0, kTenCredits = 1 };
inline constexpr int kPokerBets = 2;

struct PokerAnalysis {
    int variant = 0;
    uint64_t deals = 0;  // every five cards of the deck
    // Dealt hands by the category the game pays them as (index category + 1; 0 pays nothing).
    std::array<uint64_t, video_poker::kCategoryCount + 1> dealt{};
    // Per credit bet, and the share of hands that pay anything.
    std::array<Fraction, kPokerBets> standPat{};
    Fraction standPatHits;
    std::array<Fraction, kPokerBets> bestHolds{};
    std::array<Fraction, kPokerBets> bestHoldsHits{};  // of the best holds (ties: the one paying most often)
};

// The whole analysis of one game: a few seconds.
PokerAnalysis analysePoker(int variant);

// sv-rtp's lines for a game: the dealt counts, then standing pat and the best holds at each bet.
ReturnReport videoPokerReport(int variant);

}  // namespace rtp
