#include "machines/video_poker/video_poker_return.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <numeric>
#include <vector>

namespace rtp {

namespace {

using namespace video_poker;
using u128 = unsigned __int128;

constexpr int kMaxDeck = 53;
constexpr int kHandSize = 5;
constexpr int kHolds = 1 << kHandSize;

// C(n, k) for n up to the deck, k up to a hand.
struct Binomials {
    std::array<std::array<uint64_t, kHandSize + 1>, kMaxDeck + 1> c{};
    Binomials() {
        for (int n = 0; n <= kMaxDeck; ++n) {
            c[static_cast<size_t>(n)][0] = 1;
            for (int k = 1; k <= kHandSize && k <= n; ++k)
                c[static_cast<size_t>(n)][static_cast<size_t>(k)] =
                    c[static_cast<size_t>(n - 1)][static_cast<size_t>(k - 1)] +
                    (k <= n - 1 ? c[static_cast<size_t>(n - 1)][static_cast<size_t>(k)] : 0);
        }
    }
    uint64_t operator()(int n, int k) const { return c[static_cast<size_t>(n)][static_cast<size_t>(k)]; }
};

// What the final hands holding a set of cards pay, summed: per credit at each bet, and how many pay.
struct Tally {
    int64_t pay[kPokerBets] = {0, 0};
    int64_t hits = 0;
    Tally& operator+=(const Tally& o) {
        pay[0] += o.pay[0];
        pay[1] += o.pay[1];
        hits += o.hits;
        return *this;
    }
    Tally& operator-=(const Tally& o) {
        pay[0] -= o.pay[0];
        pay[1] -= o.pay[1];
        hits -= o.hits;
        return *this;
    }
};

// Cards are deck indexes, as the machine deals them: (suit - 1) × 13 + rank - 1, the joker 52.
class Analyser {
public:
    explicit Analyser(int variant) : variant_(variant), size_(deckSize(variant)) {
        for (int i = 0; i < 52; ++i) cards_.emplace_back(i % 13 + 1, i / 13 + 1, 1);
        cards_.emplace_back(kAce, kJokerSuit, 1);
        for (int category = 0; category < kCategoryCount; ++category) {
            // At 10 credits the pay is per credit of the ten, so the natural royal's 8000 stays whole.
            pays_[static_cast<size_t>(category + 1)] = {categoryWin(variant, category, 1),
                                                        categoryWin(variant, category, kMaxBetPerHand)};
        }
        for (int k = 0; k < kHandSize; ++k) tallies_[static_cast<size_t>(k)].resize(binom_(size_, k));
        categories_.resize(binom_(size_, kHandSize));
        // Every expectation over draws is scaled to one common denominator, so holds compare exactly.
        scale_ = 1;
        for (int k = 0; k <= kHandSize; ++k) scale_ = std::lcm(scale_, binom_(size_ - kHandSize, k));
    }

    PokerAnalysis run() {
        countEveryHand();
        return holdEveryDeal();
    }

private:
    struct Best {
        int64_t value[kPokerBets];  // the best hold's pay × scale_ / draws, per credit bet at each bet
        int64_t hits[kPokerBets];   // that hold's paying draws, scaled alike
    };

    // Index of a sorted set of cards among the sets of its size (the combinatorial number system).
    uint64_t indexOf(const int* cards, int count) const {
        uint64_t index = 0;
        for (int i = 0; i < count; ++i) index += binom_(cards[i], i + 1);
        return index;
    }

    int evaluate(const std::array<int, kHandSize>& hand) const {
        std::array<const Card*, kHandSize> view{};
        for (int i = 0; i < kHandSize; ++i)
            view[static_cast<size_t>(i)] = &cards_[static_cast<size_t>(hand[i])];
        return evaluateCounts(variant_, countHand(variant_, view), 1).category;
    }

    Tally tallyOf(int category) const {
        const auto& p = pays_[static_cast<size_t>(category + 1)];
        return {{p[0], p[1]}, p[0] > 0 ? 1 : 0};
    }

    template <class Fn>
    void forEveryHand(Fn fn) const {
        std::array<int, kHandSize> h{};
        for (h[4] = 4; h[4] < size_; ++h[4])
            for (h[3] = 3; h[3] < h[4]; ++h[3])
                for (h[2] = 2; h[2] < h[3]; ++h[2])
                    for (h[1] = 1; h[1] < h[2]; ++h[1])
                        for (h[0] = 0; h[0] < h[1]; ++h[0]) fn(h);
    }

    // Each hand's category, and for every smaller set of cards the sum over the hands that hold it.
    void countEveryHand() {
        forEveryHand([&](const std::array<int, kHandSize>& hand) {
            const int category = evaluate(hand);
            categories_[indexOf(hand.data(), kHandSize)] = static_cast<int8_t>(category);
            ++dealt_[static_cast<size_t>(category + 1)];
            const Tally t = tallyOf(category);
            const std::array<uint64_t, kHolds> index = subsetIndexes(hand);
            for (int mask = 0; mask < kHolds - 1; ++mask)
                tallies_[static_cast<size_t>(std::popcount(static_cast<unsigned>(mask)))]
                        [index[static_cast<size_t>(mask)]] += t;
        });
    }

    // The index of each subset of a sorted hand among the sets of its size, by the mask of the cards it
    // keeps: a subset's largest card adds its term to the index of the rest.
    std::array<uint64_t, kHolds> subsetIndexes(const std::array<int, kHandSize>& hand) const {
        std::array<uint64_t, kHolds> index{};
        for (int mask = 1; mask < kHolds; ++mask) {
            const int top = std::bit_width(static_cast<unsigned>(mask)) - 1;
            const int kept = std::popcount(static_cast<unsigned>(mask));
            index[static_cast<size_t>(mask)] =
                index[static_cast<size_t>(mask & ~(1 << top))] + binom_(hand[static_cast<size_t>(top)], kept);
        }
        return index;
    }

    // The best hold of a deal. The draws that hold exactly H (and none of the cards thrown away) are the
    // hands holding H, less those also holding a thrown card: inclusion-exclusion over the supersets of
    // H within the deal.
    Best bestHold(const std::array<int, kHandSize>& deal) const {
        std::array<Tally, kHolds> g{};
        const std::array<uint64_t, kHolds> index = subsetIndexes(deal);
        for (int mask = 0; mask < kHolds - 1; ++mask)
            g[static_cast<size_t>(mask)] =
                tallies_[static_cast<size_t>(std::popcount(static_cast<unsigned>(mask)))]
                        [index[static_cast<size_t>(mask)]];
        g[kHolds - 1] = tallyOf(categories_[index[kHolds - 1]]);
        for (int bit = 0; bit < kHandSize; ++bit)
            for (int mask = 0; mask < kHolds; ++mask)
                if (!(mask & (1 << bit)))
                    g[static_cast<size_t>(mask)] -= g[static_cast<size_t>(mask | (1 << bit))];
        Best best{{-1, -1}, {0, 0}};
        for (int mask = 0; mask < kHolds; ++mask) {
            const int drawn = kHandSize - std::popcount(static_cast<unsigned>(mask));
            const auto weight = static_cast<int64_t>(scale_ / binom_(size_ - kHandSize, drawn));
            const Tally& t = g[static_cast<size_t>(mask)];
            for (int bet = 0; bet < kPokerBets; ++bet) {
                const int64_t value = t.pay[bet] * weight;
                const int64_t hits = t.hits * weight;
                if (value > best.value[bet] || (value == best.value[bet] && hits > best.hits[bet])) {
                    best.value[bet] = value;
                    best.hits[bet] = hits;
                }
            }
        }
        return best;
    }

    // Deals alike but for a renaming of the suits hold alike, so each kind is solved once: its
    // representative renames the suits in order of the ranks they hold (the joker keeps its place).
    uint64_t representative(const std::array<int, kHandSize>& deal) const {
        std::array<uint32_t, 4> ranks{};
        for (int card : deal)
            if (card < 52) ranks[static_cast<size_t>(card / 13)] |= 1u << (card % 13);
        std::array<int, 4> order{0, 1, 2, 3};
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return ranks[static_cast<size_t>(a)] > ranks[static_cast<size_t>(b)];
        });
        std::array<int, 4> renamed{};
        for (int i = 0; i < 4; ++i) renamed[static_cast<size_t>(order[static_cast<size_t>(i)])] = i;
        std::array<int, kHandSize> cards{};
        for (int i = 0; i < kHandSize; ++i) {
            const int card = deal[static_cast<size_t>(i)];
            cards[static_cast<size_t>(i)] =
                card < 52 ? renamed[static_cast<size_t>(card / 13)] * 13 + card % 13 : card;
        }
        std::sort(cards.begin(), cards.end());
        return indexOf(cards.data(), kHandSize);
    }

    PokerAnalysis holdEveryDeal() const {
        // By the representative's index: its slot in `solved`, -1 until it is solved.
        std::vector<int32_t> slot(binom_(size_, kHandSize), -1);
        std::vector<Best> solved;
        u128 standPat[kPokerBets] = {0, 0};
        u128 standPatHits = 0;
        u128 best[kPokerBets] = {0, 0};
        u128 bestHits[kPokerBets] = {0, 0};
        forEveryHand([&](const std::array<int, kHandSize>& deal) {
            const Tally dealt = tallyOf(categories_[indexOf(deal.data(), kHandSize)]);
            for (int bet = 0; bet < kPokerBets; ++bet) standPat[bet] += static_cast<u128>(dealt.pay[bet]);
            standPatHits += static_cast<u128>(dealt.hits);
            int32_t& mine = slot[representative(deal)];
            if (mine < 0) {
                mine = static_cast<int32_t>(solved.size());
                solved.push_back(bestHold(deal));
            }
            const Best& b = solved[static_cast<size_t>(mine)];
            for (int bet = 0; bet < kPokerBets; ++bet) {
                best[bet] += static_cast<u128>(b.value[bet]);
                bestHits[bet] += static_cast<u128>(b.hits[bet]);
            }
        });
        PokerAnalysis a;
        a.variant = variant_;
        a.deals = binom_(size_, kHandSize);
        a.dealt = dealt_;
        const u128 deals = a.deals;
        const u128 perCredit[kPokerBets] = {1, kMaxBetPerHand};
        for (int bet = 0; bet < kPokerBets; ++bet) {
            a.standPat[bet] = reduce(standPat[bet], deals * perCredit[bet]);
            a.bestHolds[bet] = reduce(best[bet], deals * scale_ * perCredit[bet]);
            a.bestHoldsHits[bet] = reduce(bestHits[bet], deals * scale_);
        }
        a.standPatHits = reduce(standPatHits, deals);
        return a;
    }

    int variant_;
    int size_;
    Binomials binom_;
    std::vector<Card> cards_;
    std::array<std::array<int64_t, kPokerBets>, kCategoryCount + 1> pays_{};  // index category + 1
    std::array<std::vector<Tally>, kHandSize> tallies_;  // by the number of cards held, 0-4
    std::vector<int8_t> categories_;                     // every hand's category
    std::array<uint64_t, kCategoryCount + 1> dealt_{};
    uint64_t scale_ = 1;
};

}  // namespace

PokerAnalysis analysePoker(int variant) {
    return Analyser(variant).run();
}

ReturnReport videoPokerReport(int variant) {
    const PokerAnalysis a = analysePoker(variant);
    ReturnReport report;
    // The dealt hands: each category's count over every deal, as the share of the deals it is (the
    // fraction left unreduced, so the count shows), every one of them paying.
    const auto dealtLine = [&](const std::string& what, uint64_t count, bool pays) {
        ReturnFigure line;
        line.bet = "dealt " + what;
        line.exact = toString(static_cast<u128>(count)) + " / " + toString(static_cast<u128>(a.deals));
        line.percent = 100.0 * static_cast<double>(count) / static_cast<double>(a.deals);
        line.hitFrequency = pays ? 1.0 : 0.0;
        report.push_back(line);
    };
    for (int row = kPaytableRows - 1; row >= 0; --row) {
        const int category = kRowCategory[variant][row];
        if (category < 0) continue;
        dealtLine(kCategoryNames[static_cast<size_t>(category)], a.dealt[static_cast<size_t>(category + 1)],
                  true);
    }
    dealtLine("nothing that pays", a.dealt[0], false);
    const char* bets[kPokerBets] = {"1-9 credits a hand", "10 credits a hand"};
    for (int bet = 0; bet < kPokerBets; ++bet) {
        ReturnFigure pat;
        pat.bet = std::string("stand pat, ") + bets[bet];
        pat.exact = toString(a.standPat[static_cast<size_t>(bet)]);
        pat.percent = 100.0 * toDouble(a.standPat[static_cast<size_t>(bet)]);
        pat.hitFrequency = toDouble(a.standPatHits);
        report.push_back(pat);
    }
    for (int bet = 0; bet < kPokerBets; ++bet) {
        ReturnFigure held;
        held.bet = std::string("best holds, ") + bets[bet];
        held.exact = toString(a.bestHolds[static_cast<size_t>(bet)]);
        held.percent = 100.0 * toDouble(a.bestHolds[static_cast<size_t>(bet)]);
        held.hitFrequency = toDouble(a.bestHoldsHits[static_cast<size_t>(bet)]);
        report.push_back(held);
    }
    return report;
}

}  // namespace rtp
