/*
 * Moves one or two wilds cell by cell over a five-reel window and prices a line with or without
 * them. checkTrigger reads a stopped window and sets the feature flags; from then on
 * movingWildReel and movingWildRow are the shared state, which move advances and stepWindow and
 * linesThroughLead read. payLine serves both kinds of play: baseLinePay passes kNoFeature, and a
 * feature step passes the lead's reel. When the walk ends, move drops the flags but leaves the
 * position, so startWalk or clear must run before another walk.
 */
#include "machines/animated/moving_wild.h"

#include <array>

using five_reel::cellOf;
using five_reel::kRowCount;

bool MovingWildFeature::checkTrigger(const five_reel::Window& window) {
    clear();
    int starters = 0;
    int forms = 0;
    for (int row = 0; row < kRowCount; ++row) {
        if (window[static_cast<size_t>(cellOf(0, row))] == kFeatureStarter) ++starters;
        const int last = window[static_cast<size_t>(cellOf(4, row))];
        if (last >= kFirstReelFiveForm && last <= kLastReelFiveForm) ++forms;
    }
    leadWild = kLeadWild;
    trailWild = kTrailWild;
    // Two starters with a single reel-5 form match neither branch, so that window starts nothing.
    if (starters == 1 && forms >= 1) {
        featureActive = 1;
    } else if (starters >= 2 && forms >= 2) {
        featureActive = 1;
        twinWilds = 1;
    }
    return featureActive != 0;
}

void MovingWildFeature::startWalk() {
    movingWildReel = 0;
    movingWildRow = 0;
    wildMovingUp = 0;
}

five_reel::Window MovingWildFeature::stepWindow(const five_reel::Window& window) const {
    five_reel::Window step = window;
    // The lead's reel can be 5, one past the window, so the guard keeps the write inside it. The
    // trail is one reel behind on the same row, so the two wilds can't share a cell.
    if (leadInWindow()) step[static_cast<size_t>(cellOf(movingWildReel, movingWildRow))] = leadWild;
    if (trailInWindow()) step[static_cast<size_t>(cellOf(movingWildReel - 1, movingWildRow))] = trailWild;
    return step;
}

std::vector<int> MovingWildFeature::linesThroughLead(std::span<const five_reel::LineRows> lines) const {
    std::vector<int> through;
    const auto reel = static_cast<size_t>(evaluatedReel());
    for (size_t line = 0; line < lines.size(); ++line) {
        if (lines[line][reel] == movingWildRow) through.push_back(static_cast<int>(line));
    }
    return through;
}

// The row stays put when the reel changes, which makes the snake: (0,0), (0,1), (0,2), (1,2),
// (1,1), (1,0), (2,0) and so on. A single wild ends on the 15th move, when the lead steps off
// (4,2). With twins the trail still has reel 4 to climb, so the walk ends on the 18th.
bool MovingWildFeature::move() {
    bool ended = false;
    if (!wildMovingUp) {
        if (movingWildRow < 2) {
            ++movingWildRow;
        } else {
            wildMovingUp = 1;
            ++movingWildReel;
            ended = movingWildReel >= 4 && !twinWilds;
        }
    } else {
        if (movingWildRow > 0) {
            --movingWildRow;
        } else {
            wildMovingUp = 0;
            ++movingWildReel;
            ended = movingWildReel >= 5 && twinWilds;
        }
    }
    if (ended) {
        featureActive = 0;
        twinWilds = 0;
    }
    return ended;
}

void MovingWildFeature::clear() {
    featureActive = 0;
    twinWilds = 0;
    startWalk();
}

namespace spy_games {

namespace {
// Runs of 2, 3, 4 and 5 of symbols 1-7.
constexpr std::array<std::array<int, 4>, 8> kPays{{
    {0, 0, 0, 0},
    {2, 15, 100, 750},
    {2, 15, 75, 375},
    {2, 30, 200, 2000},
    {0, 10, 50, 125},
    {0, 20, 75, 250},
    {0, 5, 40, 100},
    {0, 20, 50, 200},
}};

bool isWild(int symbol) {
    return symbol == MovingWildFeature::kTrailWild || symbol == MovingWildFeature::kFeatureStarter ||
           symbol == MovingWildFeature::kLeadWild;
}
}  // namespace

int linePays(int symbol, int count) {
    return five_reel::tablePay(kPays, symbol, count);  // symbol 0's row pays nothing
}

int baseSymbol(int symbol) {
    return symbol >= MovingWildFeature::kFirstReelFiveForm && symbol <= MovingWildFeature::kLastReelFiveForm
               ? symbol - 7
               : symbol;
}

// Example with the lead on reel index 1: {17, 18, 3, 3, 5} counts the 18, takes 3 as its symbol,
// stops at the 5 and pays a run of four 3s, 200 coins per coin bet.
five_reel::LinePay payLine(const five_reel::SymbolList& line, int betPerLine, int leadReel) {
    const bool feature = leadReel != kNoFeature;
    int symbol = line[0];
    int count = 1;
    for (size_t reel = 1; reel < line.size(); ++reel) {
        const int s = line[reel];
        if (feature && (s == MovingWildFeature::kTrailWild || s == MovingWildFeature::kLeadWild)) {
            ++count;
        } else if (feature && isWild(symbol)) {
            // Leading wilds take the first other symbol; a scatter ends them.
            if (s == kScatter) break;
            symbol = baseSymbol(s);
            ++count;
        } else if (s == symbol || (symbol >= 1 && symbol <= 7 && baseSymbol(s) == symbol && s != symbol)) {
            ++count;
        } else {
            break;
        }
    }
    five_reel::LinePay pay;
    // Also drops a line of nothing but wilds, whose symbol was never replaced.
    if (symbol < 1 || symbol > 7) return pay;
    // A feature step pays only the runs that reach the lead wild's reel.
    if (leadReel == 3 && count < 4) return pay;
    if (leadReel >= 4 && count < 5) return pay;
    const int coins = linePays(symbol, count);
    if (coins == 0) return pay;
    pay.win = static_cast<int64_t>(coins) * betPerLine;
    pay.symbol = symbol;
    pay.cells = count;
    return pay;
}

five_reel::LinePay baseLinePay(const five_reel::SymbolList& line, int betPerLine, int /*multiplier*/) {
    return payLine(line, betPerLine, kNoFeature);
}

}  // namespace spy_games
