/*
 * Supplies the rules of a five-reel machine and the hooks that add its own sounds, pictures and
 * free-spin trigger to FiveReelMachine. The rules are built once and handed to the base
 * constructor. The hooks read shared state such as reelWindow, lineSymbol, spinState and
 * freeSpins, and answer by lighting cells, playing sounds or drawing. The constructor makes empty
 * picture and sound objects that the load hooks fill, while the fonts exist only after
 * loadMachineImages, so the drawing hooks test for them.
 */
#include "machines/animated/rerude_divez.h"

#include <algorithm>

#include "casino/shell_pictures.h"
#include "engine/display.h"

// Digits map to cells 0 to 9. The characters that get -1 here are the same ones to which
// glyphWidth gives width 0, so change the two together.
int CupidFont::glyphIndex(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

int CupidFont::glyphWidth(char c) {
    if (c == '1') return 27;
    return c >= '0' && c <= '9' ? 28 : 0;
}

// Static, because rules() stores its address as the pay callback.
int RerudeDivezScreen::linePays(int symbol, int count) {
    return five_reel::tablePay(kPays, symbol, count);
}

// The lambda runs on the first call only, and the reference stays valid afterwards. Fields not set
// here, such as the freeSpinScatters that testsAfterAllLines reads, keep their defaults.
const five_reel::MachineRules& RerudeDivezScreen::rules() {
    static const five_reel::MachineRules machine = [] {
        five_reel::MachineRules r;
        r.screenId = kScreenId;
        r.states = {.idle = 1,
                    .spinStart = 2,
                    .spinning = 4,
                    .showWins = 6,
                    .collect = 7,
                    .freeSpinStart = 3,
                    .freeSpinsComplete = 5};
        r.collectExit = five_reel::CollectExit::WaitForInput;
        r.reels = {kReel, kReel, kReel, kReel, kReel};
        r.pay.pays = &linePays;
        r.pay.wild = {kWild, {kScatter}};
        r.pay.wildPaysAlone = true;
        r.pay.wildDoubles = true;
        r.scatter = kScatter;
        r.freeSpinCount = kFreeSpins;
        r.freeSpinMultiplier = kFreeSpinMultiplier;
        r.bigWinJingles = {{{100, 9}, {25, 10}}};
        r.symbolRows = five_reel::symbolRowsOf(kSymbolRows);
        r.files.reelPlate = "..\\gfx\\RerudeDivez\\RerudeDivezReelPlate.psd";
        r.files.paytableGlass = "..\\gfx\\RerudeDivez\\RerudeDivezpayglass.PSD";
        r.files.symbolSheet = "..\\gfx\\RerudeDivez\\CupidsReel.psd";
        r.files.blurPattern = "..\\gfx\\RerudeDivez\\CupidsBlurs\\blur%d.PSD";
        r.files.spinMusic = "..\\sounds\\RerudeDivez\\cuar-storyboard.wav";
        r.files.jingles[1] = "..\\sounds\\RerudeDivez\\cuar-intro.wav";
        r.files.jingles[5] = "..\\sounds\\Slots\\onepull.wav";
        // The index ties a file to its event: chooseWinJingle plays slot 7 for symbol 5 and slot 8
        // for symbol 10.
        r.files.jingles[7] = "..\\sounds\\RerudeDivez\\cuar-heart.wav";
        r.files.jingles[8] = "..\\sounds\\RerudeDivez\\cuar-diamonds.wav";
        r.files.jingles[9] = "..\\sounds\\RerudeDivez\\cuar-jackpot.wav";
        r.files.jingles[10] = "..\\sounds\\RerudeDivez\\cuar-cupid.wav";
        return r;
    }();
    return machine;
}

// rules() may be called before this object's members exist because it is static and touches none
// of them.
RerudeDivezScreen::RerudeDivezScreen() : FiveReelMachine(rules()) {
    spinsStartPicture = std::make_unique<Surface>();
    spinsCompletePicture = std::make_unique<Surface>();
    landingSound = std::make_unique<Sound>();
}

// The fonts are dropped here and not in releaseMachineImages, so they outlast a release of the
// pictures.
RerudeDivezScreen::~RerudeDivezScreen() {
    freeSpinFont.reset();
    cupidFont.reset();
    landingSound.reset();
}

void RerudeDivezScreen::loadMachineImages() {
    loadPictureInto(spinsStartPicture, "..\\gfx\\RerudeDivez\\SpinsStart.psd", true);
    loadPictureInto(spinsCompletePicture, "..\\gfx\\RerudeDivez\\SpinsComplete.psd", true);
    freeSpinFont = std::make_unique<RouletteNumbersFont>(&display);
    freeSpinFont->setColor(247, 0, 0);
    cupidFont = std::make_unique<CupidFont>(&display);
}

void RerudeDivezScreen::releaseMachineImages() {
    spinsStartPicture.reset();
    spinsCompletePicture.reset();
}

void RerudeDivezScreen::loadMachineSounds() {
    landingSound->load(&soundSystem, "..\\sounds\\RerudeDivez\\cuar-champagne.wav", 1);
}

// Returns at the first scatter found, so a reel showing two of them sounds once.
void RerudeDivezScreen::onReelStop(int reel) {
    for (int row = 0; row < five_reel::kRowCount; ++row) {
        if (reelWindow[static_cast<size_t>(five_reel::cellOf(reel, row))] == kScatter) {
            landingSound->play(0);
            return;
        }
    }
}

// Counts over the whole window, so a scatter's place on a payline does not matter. Below the
// threshold nothing is changed.
void RerudeDivezScreen::testsAfterAllLines() {
    const auto scatters = countOf(reelWindow, kScatter);
    if (scatters < rules().freeSpinScatters) return;
    triggerFreeSpins();
    showScatter = 1;
    for (int cell = 0; cell < five_reel::kCellCount; ++cell) {
        if (reelWindow[static_cast<size_t>(cell)] == kScatter) cellHighlight[static_cast<size_t>(cell)] = 1;
    }
}

void RerudeDivezScreen::chooseWinJingle() {
    const auto paid = [&](int symbol) {
        return std::find(lineSymbol.begin(), lineSymbol.end(), symbol) != lineSymbol.end();
    };
    // Symbol 10 is tested first: when both it and symbol 5 have paid, only jingle 8 plays. Other
    // symbols start nothing here.
    if (paid(10)) {
        playJingle(8, 100);
    } else if (paid(5)) {
        playJingle(7, 100);
    }
}

void RerudeDivezScreen::drawMachineMeters() {
    // Zero is still drawn, as the last free spin leaves it; a negative count leaves the meter
    // blank.
    if (freeSpins >= 0 && freeSpinFont) {
        freeSpinFont->drawTextInRect(BitmapFont::formatThousands(freeSpins), kFreeSpinsMeter,
                                     BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
    }
}

void RerudeDivezScreen::drawOverReels() {
    const auto& s = rules().states;
    // Holds only while the counter stands at 15, so later free spins passing through the same
    // state do not show the banner again.
    if (spinState == s.freeSpinStart && freeSpins == kFreeSpins - 1) {
        drawWhole(spinsStartPicture.get(), kBannerPlace.x, kBannerPlace.y);
    } else if (spinState == s.freeSpinsComplete) {
        drawWhole(spinsCompletePicture.get(), kBannerPlace.x, kBannerPlace.y);
        // The total goes on after the banner, which would otherwise cover it.
        if (cupidFont) {
            cupidFont->drawTextInRect(BitmapFont::formatThousands(paid), kFreeSpinTotalBox,
                                      BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
        }
    }
}
