/*
 * Works out the long-run return of a reel machine with a dice board by calculation, without
 * simulated play. rollFaceCounts turns the timing of a roll into counts of faces shown,
 * throwChances turns those into the odds of each throw, and boardAward solves the board as a
 * linear system over square and face. boardMachineReturn adds that award, weighted by the chance
 * from boardChance, to the return of the reels, and boardMachineReport lists both figures for each
 * bet.
 */
#include "machines/special_event/vedidev_aderira_return.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rtp {

// Plays one roll per residue, frame by frame, instead of one per draw, and weights each roll by
// how many draws share its residue.
std::vector<uint64_t> rollFaceCounts(uint32_t sinceStep, uint32_t frameMs) {
    std::vector<uint64_t> counts;
    for (uint64_t residue = 0; residue < 1000; ++residue) {
        // 32,768 = 32 * 1000 + 768, so residues 0 to 767 stand for 33 draws each and 768 to 999
        // for 32; the weights add up to the full range.
        const uint64_t draws = kDrawRange / 1000 + (residue < kDrawRange % 1000 ? 1 : 0);
        uint32_t now = 100000;
        // With sinceStep at 1 << 20 this passes below zero and wraps; the unsigned difference now
        // - lastStep still comes out as sinceStep.
        uint32_t lastStep = now - sinceStep;
        const DieRoll roll{now, VedidevAderiraScreen::rollLength(static_cast<int>(residue))};
        size_t faces = 0;
        // The click comes before the frame's update.
        for (;; now += frameMs) {
            const DieRoll::Step step = roll.advance(now, lastStep);
            if (step == DieRoll::Step::None) continue;
            // The thrown face is counted too, so a finished roll has at least one face and
            // counts[0] stays 0.
            ++faces;
            if (step == DieRoll::Step::Thrown) break;
        }
        if (counts.size() <= faces) counts.resize(faces + 1, 0);
        counts[faces] += draws;
    }
    return counts;
}

FaceMatrix faceChange() {
    std::array<uint64_t, VedidevAderiraScreen::kFaces> values{};
    for (uint64_t v = 0; v < kDrawRange; ++v) ++values[v % VedidevAderiraScreen::kFaces];
    FaceMatrix m{};
    for (int from = 0; from < VedidevAderiraScreen::kFaces; ++from) {
        // Drawing again on the shown face takes its draws out of the total: from index 2 to index
        // 0 the chance is 5462 / (32768 - 5461) = 5462 / 27307. The diagonal stays 0 and each row
        // adds up to 1.
        const long double others = static_cast<long double>(kDrawRange - values[static_cast<size_t>(from)]);
        for (int to = 0; to < VedidevAderiraScreen::kFaces; ++to) {
            if (to != from) m[from][to] = static_cast<long double>(values[static_cast<size_t>(to)]) / others;
        }
    }
    return m;
}

FaceMatrix throwChances(const std::vector<uint64_t>& faceCounts) {
    const FaceMatrix change = faceChange();
    FaceMatrix result{};
    long double total = 0;
    for (const uint64_t n : faceCounts) total += static_cast<long double>(n);
    for (int from = 0; from < VedidevAderiraScreen::kFaces; ++from) {
        BoardFaces shown{};
        shown[static_cast<size_t>(from)] = 1;
        // After k passes `shown` holds the odds of the k-th face, each pass being one more change
        // from the face before. Weighting each pass by its share of the draws mixes rolls of
        // different lengths into one row.
        for (size_t faces = 1; faces < faceCounts.size(); ++faces) {
            BoardFaces next{};
            for (int a = 0; a < VedidevAderiraScreen::kFaces; ++a) {
                for (int b = 0; b < VedidevAderiraScreen::kFaces; ++b) next[b] += shown[a] * change[a][b];
            }
            shown = next;
            const long double weight = static_cast<long double>(faceCounts[faces]) / total;
            for (int to = 0; to < VedidevAderiraScreen::kFaces; ++to) result[from][to] += weight * shown[to];
        }
    }
    return result;
}

BoardAward boardAward(uint32_t frameMs) {
    using M = VedidevAderiraScreen;
    constexpr int kFaces = M::kFaces;
    // After the first roll the player presses Roll on the frame after the token's last step.
    const FaceMatrix first = throwChances(rollFaceCounts(1u << 20, frameMs));
    const FaceMatrix later = throwChances(rollFaceCounts(frameMs, frameMs));
    // Unknowns: the award and the chance of the top prize from (square, face shown) with the board
    // waiting, solved together as x = A x + b by elimination.
    constexpr int kUnknowns = M::kSquares * kFaces;
    const auto index = [](int square, int face) { return square * kFaces + face; };
    // Two right-hand columns follow the unknowns, kUnknowns for the award and kUnknowns + 1 for
    // the top prize, so one elimination solves both.
    std::vector<std::vector<long double>> a(kUnknowns, std::vector<long double>(kUnknowns + 2, 0));
    // Where a throw from `square` leaves the token, and what it pays when it ends the bonus.
    struct Landing {
        bool ends;
        int square;
        long double prize;
    };
    const auto land = [](int square, int thrown) -> Landing {
        const int reached = square + thrown;
        // Passing the last square counts as reaching it, so no exact throw is needed, and the
        // lookups below see only squares before it.
        if (reached >= M::kLastSquare) return {true, M::kLastSquare, M::kSquarePrizes[M::kLastSquare]};
        if (M::endsBonus(reached)) return {true, reached, 0};
        const int jump = M::jumpTarget(reached);
        return {false, jump >= 0 ? jump : reached, 0};
    };
    // Adds one roll to a state's equation. A throw that ends the bonus is a known amount and goes
    // to the right-hand side; one that plays on goes to the left as -p times the unknown at the
    // new square. The face thrown is part of that unknown because the next roll starts from it.
    const auto outcome = [&](const FaceMatrix& chances, int square, int face, std::vector<long double>& row,
                             long double sign) {
        for (int to = 0; to < kFaces; ++to) {
            const long double p = chances[face][to];
            const Landing l = land(square, to + 1);
            if (l.ends) {
                row[kUnknowns] += sign * p * l.prize;
                if (l.square == M::kLastSquare) row[kUnknowns + 1] += sign * p;
            } else {
                row[static_cast<size_t>(index(l.square, to))] -= sign * p;
            }
        }
    };
    for (int square = 0; square < M::kSquares; ++square) {
        for (int face = 0; face < kFaces; ++face) {
            auto& row = a[static_cast<size_t>(index(square, face))];
            // A row left with just this 1 reads x = 0 and keeps the system solvable. Squares with
            // a jump stay that way too, since land moves the token on at once.
            row[static_cast<size_t>(index(square, face))] += 1;
            // The last square and the end squares are never waited on; their rows stay trivial.
            if (square == M::kLastSquare || M::endsBonus(square) || M::jumpTarget(square) >= 0) continue;
            outcome(later, square, face, row, 1);
        }
    }
    // Gauss-Jordan with partial pivoting.
    for (int col = 0; col < kUnknowns; ++col) {
        int pivot = col;
        for (int r = col + 1; r < kUnknowns; ++r) {
            if (std::fabs(a[static_cast<size_t>(r)][static_cast<size_t>(col)]) >
                std::fabs(a[static_cast<size_t>(pivot)][static_cast<size_t>(col)]))
                pivot = r;
        }
        std::swap(a[static_cast<size_t>(col)], a[static_cast<size_t>(pivot)]);
        auto& p = a[static_cast<size_t>(col)];
        // Copied first, because the loop turns this very element into 1 part way along and the
        // rest of the row would then be divided by 1.
        const long double d = p[static_cast<size_t>(col)];
        for (auto& v : p) v /= d;
        // The column is cleared above the pivot as well as below, so no back substitution is
        // needed. The pivot row is already 0 left of col, which lets the subtraction start there.
        for (int r = 0; r < kUnknowns; ++r) {
            if (r == col) continue;
            auto& row = a[static_cast<size_t>(r)];
            const long double f = row[static_cast<size_t>(col)];
            if (f == 0) continue;
            for (size_t c = static_cast<size_t>(col); c < row.size(); ++c) row[c] -= f * p[c];
        }
    }
    // Row i now has its 1 in column i whatever rows were swapped, so a state's own row holds its
    // two answers.
    const auto award = [&](int square, int face) { return a[static_cast<size_t>(index(square, face))]; };
    // The first roll, from square 0 with face 1 shown.
    BoardAward result;
    for (int to = 0; to < kFaces; ++to) {
        const long double p = first[0][to];
        const Landing l = land(0, to + 1);
        if (l.ends) {
            result.expected += p * l.prize;
            result.topPrize += l.square == M::kLastSquare ? p : 0;
        } else {
            result.expected += p * award(l.square, to)[kUnknowns];
            result.topPrize += p * award(l.square, to)[kUnknowns + 1];
        }
    }
    result.collects = 1 - result.topPrize;
    return result;
}

Fraction boardChance(int coins) {
    unsigned __int128 hits = 0;
    forEachRest(VedidevAderiraScreen::rules(), [&](const three_reel::Stops& stops, unsigned __int128 w) {
        if (VedidevAderiraScreen::startsBonus(stops, coins)) hits += w;
    });
    return reduce(hits, kLineDraws);
}

BoardMachineReturn boardMachineReturn(int coins, const BoardAward& board) {
    BoardMachineReturn r;
    r.reels = returnToPlayer(VedidevAderiraScreen::rules(), coins);
    r.bonusChance = boardChance(coins);
    // The award is in credits per board whatever the bet, hence the division: a chance of 0.01, an
    // award of 50 and 2 coins would add 0.01 * 50 / 2 = 0.25 per coin.
    r.withBonus = static_cast<long double>(toDouble(r.reels.wonPerBet)) +
                  static_cast<long double>(toDouble(r.bonusChance)) * board.expected / coins;
    return r;
}

ReturnReport boardMachineReport(uint64_t /*rounds*/) {
    // Solved once, as the board does not depend on the bet.
    const BoardAward board = boardAward();
    ReturnReport report;
    for (int coins = 1; coins <= VedidevAderiraScreen::rules().maxCoins; ++coins) {
        const BoardMachineReturn r = boardMachineReturn(coins, board);
        const std::string bet = std::to_string(coins) + (coins == 1 ? " line" : " lines");
        report.push_back(reelsFigure(r.reels, bet + ", reels"));
        char text[200];
        std::snprintf(text, sizeof text,
                      ", with the board (once in %.2f spins: %s; award %.4Lf credits rolled to the end "
                      "on %u ms frames)",
                      1.0 / toDouble(r.bonusChance), toString(r.bonusChance).c_str(), board.expected,
                      static_cast<unsigned>(kBoardFrameMs));
        ReturnFigure with;
        with.bet = bet + text;
        with.exact = "long-run expectation";
        with.percent = static_cast<double>(100 * r.withBonus);
        // The sum relies on no spin both paying on the reels and starting the board; such a spin
        // would count twice.
        with.hitFrequency = r.reels.hitFrequency + toDouble(r.bonusChance);
        report.push_back(with);
    }
    return report;
}

}  // namespace rtp
