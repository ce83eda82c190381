/*
 * Works out exactly how often a spin starts the moving-wild walk and how much line pay that costs,
 * then measures the walk's own pay by drawing windows that trigger it. addFeatureReturn joins
 * these into report figures for 1, 5, 10, 15 and 20 lines. The exact half treats the cells of a
 * reel as independent draws with the chances from cellWeights, and the simulation draws its cells
 * one by one in the same way, so results of the two can be multiplied together.
 */
#include "machines/animated/spy_games_return.h"

#include <cmath>
#include <random>
#include <string>

#include "machines/animated/five_reel_return.h"
#include "machines/animated/moving_wild.h"
#include "machines/animated/spy_games.h"

namespace spy_games {

namespace {
using five_reel::cellOf;
using five_reel::kReelCount;
using five_reel::kRowCount;

constexpr double kRange = static_cast<double>(rtp::kDrawRange);

bool isForm(int symbol) {
    return symbol >= MovingWildFeature::kFirstReelFiveForm && symbol <= MovingWildFeature::kLastReelFiveForm;
}

// Chances of 0-3 hits among three cells with chance p each.
std::array<double, 4> threeCells(double p) {
    // These are the binomial terms, so the four chances add up to 1. With p = 0.02 they are
    // 0.941192, 0.057624, 0.001176 and 0.000008.
    const double q = 1 - p;
    return {q * q * q, 3 * p * q * q, 3 * p * p * q, p * p * p};
}
// Chances of 0-2 hits among the two cells off the line.
std::array<double, 3> twoCells(double p) {
    const double q = 1 - p;
    return {q * q, 2 * p * q, p * p};
}

// One agent needs at least one form, but two or three agents need at least two, so 1 agent with 1
// form triggers and 2 agents with 1 form do not. simulateFeature asks checkTrigger instead; the
// two must agree, because the reported total multiplies this chance by the simulated pay.
bool triggers(int agents, int forms) {
    return (agents == 1 && forms >= 1) || (agents >= 2 && forms >= 2);
}

struct ReelChances {
    double agent;
    double form;
};
// A cell shows one symbol at a time, so the chances of the different forms can simply be added.
ReelChances chances(const five_reel::MachineRules& rules) {
    const auto first = rtp::five::cellWeights(rules.reels[0]);
    const auto last = rtp::five::cellWeights(rules.reels[4]);
    double forms = 0;
    for (int s = MovingWildFeature::kFirstReelFiveForm; s <= MovingWildFeature::kLastReelFiveForm; ++s)
        forms += static_cast<double>(last[static_cast<size_t>(s)]);
    return {static_cast<double>(first[MovingWildFeature::kFeatureStarter]) / kRange, forms / kRange};
}
}  // namespace

double triggerChance(const five_reel::MachineRules& rules) {
    const ReelChances c = chances(rules);
    const auto agents = threeCells(c.agent);
    const auto forms = threeCells(c.form);
    double total = 0;
    // Agents count on reel 1 and forms on reel 5, so the chance of a pair of counts is the product
    // of the two.
    for (int a = 0; a <= 3; ++a) {
        for (int f = 0; f <= 3; ++f) {
            if (triggers(a, f)) total += agents[static_cast<size_t>(a)] * forms[static_cast<size_t>(f)];
        }
    }
    return total;
}

// Sums pay times chance over the lines the reels can show, each weighted by the trigger's chance
// given that line. The plain trigger chance would not do, since the line itself crosses one cell
// of reel 1 and one of reel 5.
double linePayLostOnTrigger(const five_reel::MachineRules& rules) {
    const ReelChances c = chances(rules);
    const auto otherAgents = twoCells(c.agent);
    const auto otherForms = twoCells(c.form);
    // The trigger's chance given whether the line's own cells on reels 1 and 5 hold an agent / a form.
    const auto given = [&](bool agent, bool form) {
        // With an agent chance of 0.02 and a form chance of 0.16, a line holding both triggers
        // with 0.9604 + 0.0396 * 0.2944, about 0.972: with no other agent its own form is enough,
        // with one or two more another form is needed.
        double total = 0;
        for (int a = 0; a <= 2; ++a) {
            for (int f = 0; f <= 2; ++f) {
                if (triggers(a + (agent ? 1 : 0), f + (form ? 1 : 0)))
                    total += otherAgents[static_cast<size_t>(a)] * otherForms[static_cast<size_t>(f)];
            }
        }
        return total;
    };
    std::array<std::array<double, five_reel::kMaxSymbols>, kReelCount> w{};
    for (int r = 0; r < kReelCount; ++r) {
        const auto cell = rtp::five::cellWeights(rules.reels[static_cast<size_t>(r)]);
        for (int s = 0; s < five_reel::kMaxSymbols; ++s)
            w[static_cast<size_t>(r)][static_cast<size_t>(s)] =
                static_cast<double>(cell[static_cast<size_t>(s)]) / kRange;
    }
    double lost = 0;
    five_reel::SymbolList line{};
    for (int a = 0; a < five_reel::kMaxSymbols; ++a) {
        // Skipping a symbol with no weight cuts off all the loops below it without changing the
        // sum.
        if (w[0][static_cast<size_t>(a)] == 0) continue;
        line[0] = a;
        for (int b = 0; b < five_reel::kMaxSymbols; ++b) {
            if (w[1][static_cast<size_t>(b)] == 0) continue;
            line[1] = b;
            for (int cc = 0; cc < five_reel::kMaxSymbols; ++cc) {
                if (w[2][static_cast<size_t>(cc)] == 0) continue;
                line[2] = cc;
                for (int d = 0; d < five_reel::kMaxSymbols; ++d) {
                    if (w[3][static_cast<size_t>(d)] == 0) continue;
                    line[3] = d;
                    for (int e = 0; e < five_reel::kMaxSymbols; ++e) {
                        if (w[4][static_cast<size_t>(e)] == 0) continue;
                        line[4] = e;
                        const int64_t pay = rules.evaluateLine(line, 1).win;
                        if (pay == 0) continue;
                        lost += static_cast<double>(pay) * w[0][static_cast<size_t>(a)] *
                                w[1][static_cast<size_t>(b)] * w[2][static_cast<size_t>(cc)] *
                                w[3][static_cast<size_t>(d)] * w[4][static_cast<size_t>(e)] *
                                given(a == MovingWildFeature::kFeatureStarter, isForm(e));
                    }
                }
            }
        }
    }
    return lost;
}

// Because windows are drawn given the trigger, all count rounds contribute a walk, however rare
// the trigger is. The caller has to multiply the mean by the trigger chance to get a figure per
// spin.
FeatureSimulation simulateFeature(const five_reel::MachineRules& rules, int lines, uint64_t count,
                                  uint64_t seed) {
    std::mt19937_64 random(seed);
    const auto draw = [&](int reel) {
        // The first remainder brings the draw into the range the cell weights are scaled by, the
        // second picks the table entry. Without the first, the odds could drift from those behind
        // the exact figures.
        return rules.reels[static_cast<size_t>(reel)][(random() % rtp::kDrawRange) % five_reel::kTableSize];
    };
    double sum = 0;
    double squares = 0;
    for (uint64_t n = 0; n < count; ++n) {
        five_reel::Window window{};
        MovingWildFeature feature;
        // Reels that can never trigger would keep this loop running, so such rules need a count of
        // 0.
        do {
            for (int reel : {0, 4}) {
                for (int row = 0; row < kRowCount; ++row)
                    window[static_cast<size_t>(cellOf(reel, row))] = draw(reel);
            }
        } while (!feature.checkTrigger(window));
        // The middle reels have no say in the trigger, so they are drawn once, after it, and keep
        // their usual chances.
        for (int reel = 1; reel <= 3; ++reel) {
            for (int row = 0; row < kRowCount; ++row)
                window[static_cast<size_t>(cellOf(reel, row))] = draw(reel);
        }
        feature.startWalk();
        int64_t pay = 0;
        // The starting place is paid before the first move, and a true result from move ends the
        // walk with nothing more paid.
        do {
            const five_reel::Window step = feature.stepWindow(window);
            for (const int index : feature.linesThroughLead(rules.lines)) {
                // Line indexes start at 0 but linePlayed takes numbers from 1.
                if (!rules.linePlayed(index + 1, lines)) continue;
                five_reel::SymbolList line{};
                const auto& rows = rules.lines[static_cast<size_t>(index)];
                for (int reel = 0; reel < kReelCount; ++reel)
                    line[static_cast<size_t>(reel)] =
                        step[static_cast<size_t>(cellOf(reel, rows[static_cast<size_t>(reel)]))];
                pay += payLine(line, 1, feature.movingWildReel).win;
            }
        } while (!feature.move());
        sum += static_cast<double>(pay);
        squares += static_cast<double>(pay) * static_cast<double>(pay);
    }
    FeatureSimulation s;
    s.triggers = count;
    if (count == 0) return s;
    const double n = static_cast<double>(count);
    s.meanPay = sum / n;
    // Sample variance from the running sums, 0 for a single sample. Pays of 2 and 4 give sum 6 and
    // squares 20, so (20 - 36 / 2) / 1 = 2 and a standard error of 1. Rounding can leave equal
    // pays just below 0, hence the max before the root.
    const double variance = count > 1 ? (squares - sum * sum / n) / (n - 1) : 0;
    s.stdError = std::sqrt(std::max(variance, 0.0) / n);
    return s;
}

void addFeatureReturn(ReturnReport& report, const five_reel::MachineRules& rules, uint64_t count) {
    const auto decimal = [](double v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.12f", v);
        return std::string(text);
    };
    const double trigger = triggerChance(rules);
    const double lost = linePayLostOnTrigger(rules);
    const double base = (rtp::five::lineFigures(rules).perCoin + rtp::five::scatterPerCoin(rules)).value();
    ReturnFigure chance;
    chance.bet = "moving-wild trigger chance per spin (exact)";
    chance.exact = decimal(trigger);
    chance.percent = 100.0 * trigger;
    chance.hitFrequency = trigger;
    report.push_back(chance);
    ReturnFigure lostFigure;
    lostFigure.bet = "line pays not paid on trigger spins, per coin (exact)";
    lostFigure.exact = decimal(lost);
    lostFigure.percent = 100.0 * lost;
    report.push_back(lostFigure);
    for (const int lines : {1, 5, 10, 15, 20}) {
        // The seed is fixed for each line count, 4420 for 20 lines, so the window draws start from
        // the same point on every run.
        const FeatureSimulation s = simulateFeature(rules, lines, count, 4400 + static_cast<uint64_t>(lines));
        const std::string played = std::to_string(lines) + (lines == 1 ? " line" : " lines");
        ReturnFigure perTrigger;
        perTrigger.bet = "moving-wild pay per trigger, coins per coin a line, " + played + " (simulated)";
        perTrigger.percent = 100.0 * s.meanPay;
        perTrigger.plays = s.triggers;
        perTrigger.margin95 = 100.0 * 1.96 * s.stdError;
        report.push_back(perTrigger);
        // Per coin bet at this many lines: the same at 1 and at 5 coins a line (every pay scales with it).
        ReturnFigure total;
        total.bet = "total per coin, " + played + ", 1 or 5 coins a line (simulated feature)";
        // The mean pay covers all played lines at one coin each, so it is divided by lines; base
        // and lost are per coin already. With base 0.90, lost 0.01, trigger 0.01 and a mean of 20
        // on 5 lines, the total is 0.90 - 0.01 + 0.04 = 93 percent.
        total.percent = 100.0 * (base - lost + trigger * s.meanPay / lines);
        total.plays = s.triggers;
        // Only the simulated term carries sampling error, so the margin scales by trigger / lines
        // just as that term does.
        total.margin95 = 100.0 * 1.96 * trigger * s.stdError / lines;
        report.push_back(total);
    }
}

}  // namespace spy_games

// The count applies to each of the five line choices, so the default runs a million walks.
void SpyGamesScreen::addFeatureReturn(ReturnReport& report, uint64_t triggers) {
    spy_games::addFeatureReturn(report, rules(), triggers ? triggers : kFeatureSample);
}
