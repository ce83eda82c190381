#pragma once
// REV ORIRI's moving-wild feature without its pictures: the trigger, the wilds' walk along the snake
// path, the window each step evaluates and the lines through the lead wild's cell. The machine owns the
// timing and the money; this holds where the wilds stand.
#include <vector>

#include "machines/animated/five_reel_rules.h"

class MovingWildFeature {
public:
    static constexpr int kTrailWild = 16;
    static constexpr int kFeatureStarter = 17;  // reel 1 only
    static constexpr int kLeadWild = 18;
    static constexpr int kFirstReelFiveForm = 8;
    static constexpr int kLastReelFiveForm = 14;
    static constexpr int kOffWindow = 5;  // movingWildReel when the lead has left the window

    // After the fifth reel stops: one 17 on reel 1 with any of 8-14 on reel 5 starts one wild; two or
    // three 17s with at least two of 8-14 start two. Returns whether the feature starts.
    bool checkTrigger(const five_reel::Window& window);
    // Back to the first cell (reel 1, top row), moving down.
    void startWalk();
    // The window of the current step: the spin's window with the wilds standing in it.
    five_reel::Window stepWindow(const five_reel::Window& window) const;
    // The reel whose cell decides which lines a step pays (reel 5 once the lead has left the window).
    int evaluatedReel() const { return movingWildReel == kOffWindow ? kOffWindow - 1 : movingWildReel; }
    // Lines (0-based) that cross the lead's cell, of the first `lineCount` of `lines`.
    std::vector<int> linesThroughLead(std::span<const five_reel::LineRows> lines) const;
    // One move along the path; true when the walk is over (the feature has ended).
    bool move();
    // The lead (true) or trailing wild stands in the window at the current step.
    bool leadInWindow() const { return movingWildReel <= kOffWindow - 1; }
    bool trailInWindow() const { return twinWilds && movingWildReel >= 1; }
    void clear();

    int featureActive = 0;
    int twinWilds = 0;
    int leadWild = kLeadWild;
    int trailWild = kTrailWild;
    int movingWildReel = 0;  // 0-5
    int movingWildRow = 0;   // 0-2
    int wildMovingUp = 0;
};

namespace spy_games {

inline constexpr int kScatter = 15;
// The line pay used when no feature runs.
inline constexpr int kNoFeature = -1;

// Coins per coin bet for a run of `count` of paying symbol 1-7 (0: none).
int linePays(int symbol, int count);
// The paying symbol a reel-5 form stands for (8 → 1 ... 14 → 7); other symbols unchanged.
int baseSymbol(int symbol);
// One line's pay: runs of a paying symbol with its reel-5 forms. With `leadReel` ≥ 0 the feature's rules
// hold as well: 16, 17 and 18 are wild, and a run must reach the lead wild's reel (4 from reel 4, 5 from
// reel 5) to pay.
five_reel::LinePay payLine(const five_reel::SymbolList& line, int betPerLine, int leadReel);
// The base game's evaluator (MachineRules::lineEvaluator).
five_reel::LinePay baseLinePay(const five_reel::SymbolList& line, int betPerLine, int multiplier);

}  // namespace spy_games
