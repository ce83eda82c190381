#include "machines/special_event/bonus_bingo_return.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/clock.h"

namespace bingo {

namespace {

constexpr int kNumbers = 75;
constexpr int kCardNumbers = 24;
constexpr double kMeanFirstAward = 122.0;  // 100 + 20-24

long double choose(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    long double r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

// The share of 15-bit draws that make a letter ball: draw % odds below 100.
double letterShare(int odds) {
    uint64_t hits = 0;
    for (uint64_t v = 0; v < rtp::kDrawRange; ++v) hits += v % static_cast<uint64_t>(odds) < 100;
    return static_cast<double>(hits) / static_cast<double>(rtp::kDrawRange);
}

// A card whose column c holds 15c ... 15c + 4 from the top (the N column skipping the centre). Under
// uniform draws every card plays alike; a fixed one keeps the simulation independent of the clock.
std::array<int, kCells> fixedCard() {
    std::array<int, kCells> card{};
    for (int c = 0; c < 5; ++c) {
        for (int r = 0, i = 0; r < 5; ++r) {
            if (r * 5 + c == kCentre) continue;
            card[static_cast<size_t>(r * 5 + c)] = 15 * c + i++;
        }
    }
    card[kCentre] = kNoNumber;
    return card;
}

// A ratio of two sums over games, with the delta method's 95% half-width.
struct RatioSums {
    double x = 0, y = 0, xx = 0, yy = 0, xy = 0;
    void add(double px, double py) {
        x += px;
        y += py;
        xx += px * px;
        yy += py * py;
        xy += px * py;
    }
    double ratio() const { return y > 0 ? x / y : 0; }
    double halfWidth(double n) const {
        if (n < 2 || y <= 0) return 0;
        const double r = ratio();
        const double mx = x / n, my = y / n;
        const double vx = xx / n - mx * mx, vy = yy / n - my * my, cxy = xy / n - mx * my;
        const double v = std::max(0.0, vx - 2 * r * cxy + r * r * vy) * n / (n - 1);
        return 1.96 * std::sqrt(v / n) / my;
    }
};

}  // namespace

std::array<uint64_t, 25> winningDaubSets(int cardType) {
    // The card type's patterns once, not looked up for each of the 2^24 sets.
    std::vector<uint32_t> needs;
    for (const int* list = typePatterns(cardType); *list >= 0; ++list) needs.push_back(patternBits(*list));
    const int needed = cardType == kAnyTwo ? 2 : 1;
    std::array<uint64_t, 25> wins{};
    for (uint32_t set = 0; set < (1u << kCardNumbers); ++set) {
        // The 24 numbered cells in order, the free centre (always daubed) between cells 11 and 13.
        const uint32_t daubs = (set & 0xFFFu) | (1u << kCentre) | ((set >> 12) << (kCentre + 1));
        int complete = 0;
        for (const uint32_t need : needs) {
            if ((daubs & need) == need && ++complete == needed) break;
        }
        if (complete == needed) ++wins[static_cast<size_t>(__builtin_popcount(set))];
    }
    return wins;
}

double letterChance(int cardType) {
    return letterShare(kLetterOddsTable[static_cast<size_t>(cardType)]);
}

ExactBingoReturn exactBingoReturn(int cardType) {
    const std::array<uint64_t, 25> wins = winningDaubSets(cardType);
    const int limit = kBingoMaxBallsTable[static_cast<size_t>(cardType)];
    // bingoBy[n]: the chance of a bingo within the first n numbers.
    std::array<long double, kNumbers + 1> bingoBy{};
    for (int n = 1; n <= limit; ++n) {
        long double ways = 0;
        for (int k = 0; k <= std::min(n, kCardNumbers); ++k)
            ways += choose(kNumbers - kCardNumbers, n - k) *
                    static_cast<long double>(wins[static_cast<size_t>(k)]);
        bingoBy[static_cast<size_t>(n)] = ways / choose(kNumbers, n);
    }
    const long double p = letterChance(cardType), q = 1 - p;
    // A game of n numbers: at least five letter balls before the n-th number.
    const auto bonusGiven = [p, q](int n) {
        long double none = 0;
        for (int j = 0; j < kLetterCount; ++j) none += choose(n + j - 1, j) * std::pow(p, j) * std::pow(q, n);
        return 1 - none;
    };
    long double pay = 0, cost = 0, bonus = 0;
    for (int n = 1; n <= limit; ++n) {
        const long double endsHere = bingoBy[static_cast<size_t>(n)] - bingoBy[static_cast<size_t>(n - 1)];
        pay += endsHere * prizeEntry(cardType, n) * n;
        cost += 1 - bingoBy[static_cast<size_t>(n - 1)];
        const long double numbers = n < limit ? endsHere : 1 - bingoBy[static_cast<size_t>(n - 1)];
        bonus += numbers * bonusGiven(n);
    }
    ExactBingoReturn r;
    r.payPerGame = static_cast<double>(pay);
    r.costPerGame = static_cast<double>(cost);
    r.bingoChance = static_cast<double>(bingoBy[static_cast<size_t>(limit)]);
    r.bonusChance = static_cast<double>(bonus);
    r.returnWithoutBonus = r.payPerGame / r.costPerGame;
    r.returnWithBonus = (r.payPerGame + kMeanFirstAward * r.bonusChance) / r.costPerGame;
    return r;
}

SimulatedBingoReturn simulateBingo(int cardType, uint64_t games, uint32_t seed) {
    BonusBingoGame game(int64_t{1} << 60);
    game.card = fixedCard();
    game.cardType = cardType;
    game.priceIndex = 0;
    game.autoDaubOn = 1;
    seedRandom(seed);
    RatioSums plain, withBonus;
    uint64_t bingos = 0, bonuses = 0;
    for (uint64_t g = 0; g < games; ++g) {
        game.resetGame();
        game.startGame();
        bool bonus = false;
        // Each ball lands at once: daubed, a letter caught, the card tested and a bingo paid.
        for (;;) {
            game.finishRoundNow();
            if (!bonus && std::all_of(game.letters.begin(), game.letters.end(), [](int l) { return l; }))
                bonus = true;
            if (game.gameState == kGameEnd) break;
            game.buyNextBall();
        }
        const double numbers = static_cast<double>(game.drawnBalls.size());
        const double won = static_cast<double>(game.win);
        bingos += game.win > 0;
        bonuses += bonus;
        plain.add(won, numbers);
        withBonus.add(won + (bonus ? kMeanFirstAward : 0), numbers);
    }
    SimulatedBingoReturn r;
    const double n = static_cast<double>(games);
    r.games = games;
    r.percent = 100 * plain.ratio();
    r.margin95 = 100 * plain.halfWidth(n);
    r.percentWithBonus = 100 * withBonus.ratio();
    r.margin95WithBonus = 100 * withBonus.halfWidth(n);
    r.bingoChance = games ? static_cast<double>(bingos) / n : 0;
    r.bonusChance = games ? static_cast<double>(bonuses) / n : 0;
    return r;
}

ReturnReport bonusBingoReport(uint64_t games) {
    const uint64_t n = games ? games : kBingoGames;
    ReturnReport report;
    // The card types are independent: one thread each, each simulation with a generator of its own
    // seeded as it would be alone, so the figures are those of one type after another.
    std::array<ExactBingoReturn, kCardTypes> exact{};
    std::array<SimulatedBingoReturn, kCardTypes> simulated{};
    {
        // The game reads the clock for its animations only; a still one spares a system clock read per
        // ball of every simulated game without changing a draw. A caller's own clock is left in place.
        std::optional<ManualClock> still;
        if (systemClockInUse()) still.emplace();
        std::vector<std::thread> workers;
        for (int t = 0; t < kCardTypes; ++t) {
            workers.emplace_back([&exact, &simulated, t, n] {
                const ThreadRandom ownGenerator;
                exact[static_cast<size_t>(t)] = exactBingoReturn(t);
                simulated[static_cast<size_t>(t)] = simulateBingo(t, n, kBingoSeed);
            });
        }
        for (std::thread& w : workers) w.join();
    }
    for (int t = 0; t < kCardTypes; ++t) {
        const std::string name = kCardTypeNames[static_cast<size_t>(t)];
        const ExactBingoReturn& e = exact[static_cast<size_t>(t)];
        char chance[96];
        std::snprintf(chance, sizeof chance, "bonus in %.4f%% of games", 100 * e.bonusChance);
        report.push_back({name + ", no bonus", "exact for uniform draws", 100 * e.returnWithoutBonus,
                          e.bingoChance, 0, 0});
        report.push_back({name + ", first bonus award (" + chance + ")", "exact for uniform draws",
                          100 * e.returnWithBonus, e.bingoChance, 0, 0});
        const SimulatedBingoReturn& s = simulated[static_cast<size_t>(t)];
        std::snprintf(chance, sizeof chance, "bonus in %.4f%% of games", 100 * s.bonusChance);
        report.push_back({name + ", simulated, no bonus", "", s.percent, s.bingoChance, s.games, s.margin95});
        report.push_back({name + ", simulated, first bonus award (" + chance + ")", "", s.percentWithBonus,
                          s.bingoChance, s.games, s.margin95WithBonus});
    }
    return report;
}

}  // namespace bingo
