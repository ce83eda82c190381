/*
 * Sets up a five-reel game on a shared machine base: the rule set, an extra pay for mixed pigs,
 * the choice of win jingle and the animated pictures of the winning symbols. The constructor
 * passes rules() to the base, and the rules carry evaluateLine as the line evaluator. The
 * show-wins methods restart and advance five frame cyclers, whose current frames animationFrame
 * uses as indexes into the picture lists. Each cycler's frame count therefore has to match the
 * pictures loaded for it.
 */
#include "machines/animated/pig_pen.h"

#include <algorithm>
#include <cstdio>

#include "casino/shell_pictures.h"
#include "engine/clock.h"

namespace {
// The range 5 to 9 takes in the wild (6), so a wild on reels 2-4 counts towards five pigs.
// Renumbering the symbols would break this test.
bool isPig(int symbol) {
    return symbol >= PigPenScreen::kNerdPig && symbol <= PigPenScreen::kRichPig;
}
}  // namespace

// The rows of kPays begin at a run of two, not one: two nerd pigs pay 5 a coin, while symbols 1 to
// 4 need three.
int PigPenScreen::linePays(int symbol, int count) {
    return five_reel::tablePay(kPays, symbol, count);
}

five_reel::LinePay PigPenScreen::evaluateLine(const five_reel::SymbolList& line, int betPerLine,
                                              int multiplier) {
    const five_reel::LinePay pay = five_reel::payLine(line, rules().pay, betPerLine, multiplier);
    if (pay.cells > 0) return pay;
    // Only a line whose own run pays nothing pays for its five pigs.
    if (!std::all_of(line.begin(), line.end(), isPig)) return pay;
    // The cast comes first so that the whole product is 64-bit. Pigs 5, 8, 7, 9, 8 at 2 coins and
    // multiplier 1 pay 15 * 2 = 30. The outer reels hold no wild, so line[4] names a pig with pays
    // of its own.
    return {static_cast<int64_t>(kAnyFivePigs) * betPerLine * multiplier, line[4], 5};
}

const five_reel::MachineRules& PigPenScreen::rules() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const five_reel::MachineRules machine = [] {
        five_reel::MachineRules r;
        r.screenId = kScreenId;
        r.reels = {kOuterReel, kInnerReel, kInnerReel, kInnerReel, kOuterReel};
        r.pay.pays = &linePays;
        r.pay.wild = {kWild, {}};
        r.lineEvaluator = &evaluateLine;
        // These are the reels whose table holds the wild; the flags and the two tables have to
        // change together.
        r.expandingReels = {false, true, true, true, false};
        r.expansionChangesWindow = true;
        r.pullJingle = 11;
        r.symbolRows = five_reel::symbolRowsOf(kSymbolRows);
        r.files.reelPlate = "..\\gfx\\PigPen\\PigPenReelPlate.psd";
        r.files.paytableGlass = "..\\gfx\\PigPen\\PigPenPayglass.psd";
        r.files.symbolSheet = "..\\gfx\\PigPen\\PigPenReel.psd";
        r.files.blurPattern = "..\\gfx\\PigPen\\blurs\\blur%d.PSD";
        r.files.spinMusic = "..\\sounds\\PigPen\\pgpn-storyboard.wav";
        // The indexes are the numbers that chooseWinJingle passes to playJingle.
        r.files.jingles[1] = "..\\sounds\\PigPen\\pgpn-toppay.wav";
        r.files.jingles[5] = "..\\sounds\\PigPen\\pgpn-toppay.wav";
        r.files.jingles[6] = "..\\sounds\\PigPen\\pgpn-combo5.wav";
        r.files.jingles[7] = "..\\sounds\\PigPen\\pgpn-combo2.wav";
        r.files.jingles[8] = "..\\sounds\\PigPen\\pgpn-combo1.wav";
        r.files.jingles[9] = "..\\sounds\\PigPen\\pgpn-combo3.wav";
        r.files.jingles[10] = "..\\sounds\\PigPen\\pgpn-combo4.wav";
        r.files.jingles[11] = "..\\sounds\\Slots\\onepull.wav";
        return r;
    }();
    return machine;
}

PigPenScreen::PigPenScreen() : FiveReelMachine(rules()) {
    const uint32_t now = timeGetTime();
    for (FrameCycler* cycler : {&nerdCycle, &prettyCycle, &coolCycle, &richCycle, &wildCycle})
        cycler->jumpTo(now, 0);
}

void PigPenScreen::loadMachineImages() {
    nerdFrames.loadNumbered("..\\gfx\\PigPen\\NerdPig\\nerd%d.psd", 0, 5);
    wildFrames.loadNumbered("..\\gfx\\PigPen\\Wild\\wild%d.psd", 0, 8);
    coolFrames.loadNumbered("..\\gfx\\PigPen\\CoolPig\\cool%d.psd", 0, 5);
    prettyFrames.loadNumbered("..\\gfx\\PigPen\\PrettyPig\\pretty%d.psd", 0, 4);
    richFrames.loadNumbered("..\\gfx\\PigPen\\RichPig\\rich%d.psd", 0, 5);
}

void PigPenScreen::releaseMachineImages() {
    for (PictureList* frames : {&nerdFrames, &wildFrames, &coolFrames, &prettyFrames, &richFrames})
        frames->release();
}

// Tests the lines from the best symbol down and stops at the first match, so one jingle plays
// however many lines paid. The pigs go by their five-run pays: 2500, 2000, 1000, 200. The plain
// symbols count just for runs of five; three of symbol 1 choose nothing here.
void PigPenScreen::chooseWinJingle() {
    const auto any = [&](auto test) {
        for (int line = 0; line < rules().lineCount; ++line) {
            if (test(lineSymbol[static_cast<size_t>(line)], lineRun[static_cast<size_t>(line)])) return true;
        }
        return false;
    };
    const auto paid = [&](int symbol) { return any([&](int s, int) { return s == symbol; }); };
    if (paid(kRichPig)) {
        playJingle(7, 100);
    } else if (paid(kCoolPig)) {
        playJingle(8, 100);
    } else if (paid(kPrettyPig)) {
        playJingle(9, 100);
    } else if (paid(kNerdPig)) {
        playJingle(10, 100);
    } else if (any([](int s, int run) { return s >= 2 && s <= 4 && run == 5; })) {
        playJingle(5, 100);
    } else if (any([](int s, int run) { return s == 1 && run == 5; })) {
        playJingle(6, 100);
    }
}

void PigPenScreen::startShowWinsAnimations(uint32_t now) {
    for (FrameCycler* cycler : {&coolCycle, &wildCycle}) cycler->jumpTo(now, 0);
    // These three loop from frame 1, so they start there too; frame 0 is where the constructor
    // left them.
    for (FrameCycler* cycler : {&nerdCycle, &prettyCycle, &richCycle}) cycler->jumpTo(now, 1);
}

void PigPenScreen::updateShowWinsAnimations(uint32_t now) {
    for (FrameCycler* cycler : {&nerdCycle, &prettyCycle, &coolCycle, &richCycle, &wildCycle})
        cycler->advance(now);
}

uint32_t PigPenScreen::msUntilShowWinsAnimationStep(uint32_t now) const {
    // The pretty and rich pigs can be left out because they are built with the same intervals as
    // the nerd (200) and cool (150) pigs and are started and advanced with the same time. Giving
    // either its own interval means adding it here.
    return std::min({nerdCycle.msUntilStep(now), coolCycle.msUntilStep(now), wildCycle.msUntilStep(now)});
}

void PigPenScreen::onRoundReset() {
    // The wild's cycle is the one that swings; the others wrap and have no direction to restore.
    wildCycle.turnUp();
}

Surface* PigPenScreen::animationFrame(int symbol) const {
    switch (symbol) {
        case kNerdPig:
            return nerdFrames[nerdFrame];
        case kWild:
            return wildFrames[wildFrame];
        case kCoolPig:
            return coolFrames[coolFrame];
        case kPrettyPig:
            return prettyFrames[prettyFrame];
        case kRichPig:
            return richFrames[richFrame];
        default:
            // Symbols 1 to 4 have no animation pictures.
            return nullptr;
    }
}
