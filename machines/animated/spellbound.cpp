/*
 * Supplies the rules of a five-reel machine with expanding middle reels, and the hooks that pay
 * the scatter, light cells, choose sounds and run the win animations. The rules are built once and
 * passed to the base constructor. Four animation counters share the timestamp animTime:
 * startShowWinsAnimations resets them, updateShowWinsAnimations advances them together, and
 * animationFrame turns a symbol into its current picture. The lengths of the loaded picture lists
 * and the limits of those counters have to agree.
 */
#include "machines/animated/spellbound.h"

#include <algorithm>
#include <cstdio>

#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"

int SpellboundScreen::linePays(int symbol, int count) {
    return five_reel::tablePay(kPays, symbol, count);
}

// The result multiplies the total bet, not a line bet: four scatters at a total bet of 45 add 450.
// Counts above five pay the same as five.
int SpellboundScreen::scatterPays(int count) {
    if (count >= 5) return 100;
    if (count == 4) return 10;
    if (count == 3) return 2;
    return 0;
}

const five_reel::MachineRules& SpellboundScreen::rules() {
    static const five_reel::MachineRules machine = [] {
        five_reel::MachineRules r;
        r.screenId = kScreenId;
        // Built once and used for two reels each, which makes the reels mirror each other: 0
        // matches 4 and 1 matches 3.
        const auto outer = five_reel::tableOfCounts(kOuterCounts);
        const auto secondFourth = five_reel::tableOfCounts(kSecondFourthCounts);
        r.reels = {outer, secondFourth, five_reel::tableOfCounts(kMiddleCounts), secondFourth, outer};
        r.lines = five_reel::kMiddleRowLines;
        r.pay.pays = &linePays;
        r.pay.wild = {kSpellbook, {kScatter}};
        r.scatter = kScatter;
        r.scatterPays = &scatterPays;
        // Entries go by reel index from 0, so the expanding ones are 1 to 3, the same reels whose
        // spellbooks testsAfterAllLines lights.
        r.expandingReels = {false, true, true, true, false};
        r.expansionChangesWindow = false;
        r.bigWinJingles = {{{100, 9}, {25, 10}}};
        r.sheetRowHeight = 100;
        r.symbolRows = five_reel::symbolRowsOf(kSymbolRows);
        r.layout.numberBoxYs[7] = five_reel::kMiddleRowLine8BoxY;
        r.layout.numberBoxYs[8] = five_reel::kMiddleRowLine9BoxY;
        r.paylines = five_reel::kMiddleRowPaylinePieces;
        r.files.reelPlate = "..\\gfx\\Spellbound\\SpellboundReelPlate.psd";
        r.files.paytableGlass = "..\\gfx\\Spellbound\\SpellPayglass.PSD";
        r.files.litPlate = "..\\gfx\\SlotsCommon\\NickelReelPlateMO.psd";
        r.files.paytableButton = "..\\gfx\\DizazAvarir\\payglass.PSD";
        r.files.reelsButton = "..\\gfx\\DizazAvarir\\reels.PSD";
        r.files.symbolSheet = "..\\gfx\\Spellbound\\SpellboundReels.psd";
        r.files.blurPattern = "..\\gfx\\Spellbound\\blurs\\blur%d.PSD";
        r.files.jingles[1] = "..\\sounds\\Spellbound\\intro-spellbound.WAV";
        r.files.jingles[5] = "..\\sounds\\Slots\\onepull.wav";
        // Slots 6, 7 and 8 are the ones chooseWinJingle plays, so moving a file to another slot
        // changes which win it is heard for.
        r.files.jingles[6] = "..\\sounds\\Spellbound\\bubbling-sbound.wav";
        r.files.jingles[7] = "..\\sounds\\Spellbound\\cat2-sbound.wav";
        r.files.jingles[8] = "..\\sounds\\Spellbound\\crystalball-sbound.wav";
        r.files.jingles[9] = "..\\sounds\\Spellbound\\lgjackpot-spellbound.wav";
        r.files.jingles[10] = "..\\sounds\\Spellbound\\smjackpot-spellbound.wav";
        return r;
    }();
    return machine;
}

// The Sound objects must exist before loadMachineSounds, which calls load on each without a null
// test.
SpellboundScreen::SpellboundScreen() : FiveReelMachine(rules()) {
    animTime = timeGetTime();
    for (auto& sound : spellcastSounds) sound = std::make_unique<Sound>();
}

// The number ranges fix the list lengths, for example files 0 to 5 make six hats. The moduli in
// updateShowWinsAnimations and the cap in animationFrame must follow any change here.
void SpellboundScreen::loadMachineImages() {
    crystalBallFrames.loadNumbered("..\\gfx\\Spellbound\\CrystalBall\\crysBall%d.psd", 1, 7);
    potionFrames.loadNumbered("..\\gfx\\Spellbound\\Potion\\potion.%.2d.psd", 1, 9);
    spellbookFrames.loadNumbered("..\\gfx\\Spellbound\\Spellbook\\spellbook.%.2d.psd", 1, 11);
    wizardHatFrames.loadNumbered("..\\gfx\\Spellbound\\WizardHat\\wizhat%d.psd", 0, 5);
}

void SpellboundScreen::releaseMachineImages() {
    for (PictureList* frames : {&crystalBallFrames, &potionFrames, &spellbookFrames, &wizardHatFrames}) {
        frames->release();
    }
}

void SpellboundScreen::loadMachineSounds() {
    for (size_t i = 0; i < spellcastSounds.size(); ++i) {
        char path[96];
        // File numbers start at 1 and the array at 0, so reel 0 gets spellcast1.
        std::snprintf(path, sizeof path, "..\\sounds\\Spellbound\\Spells\\spellcast%d-sbound.WAV",
                      static_cast<int>(i) + 1);
        spellcastSounds[i]->load(&soundSystem, path, 1);
    }
}

// Each reel has its own sound, picked by reel index. The search ends at the first hat, so several
// on one reel play it once.
void SpellboundScreen::onReelStop(int reel) {
    for (int row = 0; row < five_reel::kRowCount; ++row) {
        if (reelWindow[static_cast<size_t>(five_reel::cellOf(reel, row))] == kWizardHat) {
            playSound(spellcastSounds[static_cast<size_t>(reel)].get(), currentPlayer.soundVolume);
            return;
        }
    }
}

void SpellboundScreen::testsBeforeLines() {
    // The scatter pays on every cell, played lines or not.
    const int scatters = countOf(reelWindow, kScatter);
    // The cast comes before the multiplication, so the product is formed in 64 bits. With fewer
    // than three scatters this adds 0.
    addToWin(static_cast<int64_t>(scatterPays(scatters)) * totalBet);
    if (scatters < 3) return;
    showScatter = 1;
    for (int cell = 0; cell < five_reel::kCellCount; ++cell) {
        if (reelWindow[static_cast<size_t>(cell)] == kScatter) cellHighlight[static_cast<size_t>(cell)] = 1;
    }
}

// The loop relies on cellOf numbering the cells reel by reel: it runs from the first cell of reel
// index 1 up to, but not including, the first of index 4.
void SpellboundScreen::testsAfterAllLines() {
    // With every line played each spellbook on reels 2-4 animates, paid or not.
    for (int cell = five_reel::cellOf(1, 0); cell < five_reel::cellOf(4, 0); ++cell) {
        if (reelWindow[static_cast<size_t>(cell)] == kSpellbook) cellHighlight[static_cast<size_t>(cell)] = 1;
    }
}

void SpellboundScreen::chooseWinJingle() {
    const auto paid = [&](int symbol) {
        return std::find(lineSymbol.begin(), lineSymbol.end(), symbol) != lineSymbol.end();
    };
    // The first match wins, so a paid potion silences the other two. Nothing plays here when none
    // of the three has paid.
    if (paid(kPotion)) {
        playJingle(6, 100);
    } else if (paid(5)) {
        playJingle(7, 100);
    } else if (paid(kCrystalBall)) {
        playJingle(8, 100);
    }
}

// Restarting the clock along with the counters gives the first pictures their full time.
void SpellboundScreen::startShowWinsAnimations(uint32_t now) {
    crystalFrame = potionFrame = spellbookStep = hatFrame = 0;
    animTime = now;
}

void SpellboundScreen::updateShowWinsAnimations(uint32_t now) {
    // A late call still advances one step only, so delays slow the animations and skip no picture.
    if (now - animTime <= 100) return;
    crystalFrame = (crystalFrame + 1) % 7;
    // Sixteen steps for eleven pictures: steps 11 to 15 hold the last one before the book starts
    // over.
    spellbookStep = (spellbookStep + 1) % 16;
    potionFrame = (potionFrame + 1) % 9;
    hatFrame = (hatFrame + 1) % 6;
    animTime = now;
}

// Uses the same timestamp and the same 100 ms as updateShowWinsAnimations; if the two differed,
// the wait would no longer match the step.
uint32_t SpellboundScreen::msUntilShowWinsAnimationStep(uint32_t now) const {
    return msUntilAfter(now, animTime, 100);
}

Surface* SpellboundScreen::animationFrame(int symbol) const {
    switch (symbol) {
        case kCrystalBall:
            return crystalBallFrames[crystalFrame];
        case kPotion:
            return potionFrames[potionFrame];
        case kSpellbook:
            // Step 13, for instance, shows picture 10; without the cap the index would run past
            // the list.
            return spellbookFrames[std::min(spellbookStep, 10)];
        case kWizardHat:
            return wizardHatFrames[hatFrame];
        default:
            // Symbols without an animation give null, so callers must be ready for it.
            return nullptr;
    }
}
