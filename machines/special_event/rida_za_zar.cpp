/*
 * Pays a three-reel line and, on three bonus symbols, runs a series of spins on three windows
 * until one earns no tag. Each spin's symbols are drawn at its start, the spinner times how they
 * are shown, and the score becomes an index into the tag pictures. tagIndex also steers the
 * states: a tag leads to another spin, -1 to the award screen, which shows the total and then
 * hands over that total times the coins. The music and the running total last from startBonus to
 * that hand-over.
 */
#include "machines/special_event/rida_za_zar.h"

#include <algorithm>

#include "casino/bitmap_font.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"

namespace {

constexpr three_reel::Track kTracks[] = {
    // The intro doubles as the big-pay jingle.
    {"..\\sounds\\RidaZaZar\\spinwin-intro.wav", three_reel::kIntroRole | three_reel::kBigPay1Role},
    // Loaded, but no line pays enough to play it.
    {"..\\sounds\\RidaZaZar\\spinwin-jackpot.wav", three_reel::kNoRole},
    {"..\\sounds\\RidaZaZar\\spinwin-bonus.wav", three_reel::kNoRole},
    {"..\\sounds\\RidaZaZar\\spinwin-guitarlose.wav", three_reel::kNoRole},
};

}  // namespace

// Three 2s, 3s or 4s must be tested before the bars count, which they also satisfy at only 5 per
// coin. Symbols 2, 3, 4 at two coins make bars 3 and pay 10; two 5s pay the same. Three bonus
// symbols pay nothing here because triggersBonus answers for them.
int RidaZaZarScreen::evaluateLine(const three_reel::Symbols& symbols, int coins) {
    if (coins <= 0) return 0;
    const int bars = isAnyOf234(symbols[0]) + isAnyOf234(symbols[1]) + isAnyOf234(symbols[2]);
    if (countOf(symbols, kBonusSymbol) == 3) return 0;
    if (countOf(symbols, 4) == 3) return 50 * coins;
    if (countOf(symbols, 3) == 3) return 20 * coins;
    if (countOf(symbols, 2) == 3) return 10 * coins;
    if (countOf(symbols, 5) == 3 || bars == 3 || countOf(symbols, 5) == 2) return 5 * coins;
    if (countOf(symbols, 5) == 1) return coins;
    return 0;
}

bool RidaZaZarScreen::triggersBonus(const three_reel::Symbols& symbols, int coins) {
    return coins > 0 && countOf(symbols, kBonusSymbol) == 3;
}

// The first fit wins, so three of one kind is tested before its mixed group: one black and two red
// sevens make sevens 3 and score 100, while three red ones score 1250. A single cherry still
// scores 2; without a cherry, three bars or three sevens the score is 0.
int RidaZaZarScreen::scoreBonusSpin(const std::array<int, 3>& windows) {
    const int sevens = countOf(windows, kBlackSeven) + countOf(windows, kRedSeven);
    const int bars = countOf(windows, kBar) + countOf(windows, kDoubleBar) + countOf(windows, kTripleBar);
    if (countOf(windows, kRedSeven) == 3) return 1250;
    if (countOf(windows, kBlackSeven) == 3) return 400;
    if (sevens == 3) return 100;
    if (countOf(windows, kTripleBar) == 3) return 50;
    if (countOf(windows, kDoubleBar) == 3) return 20;
    if (countOf(windows, kBar) == 3 || countOf(windows, kCherries) == 3) return 10;
    if (bars == 3 || countOf(windows, kCherries) == 2) return 5;
    if (countOf(windows, kCherries) == 1) return 2;
    return 0;
}

// Gives the position in kTagTable, which is also the position of the tag's picture. A score the
// table lacks gives -1 and ends the bonus even if it added points, so each score above 0 from
// scoreBonusSpin needs an entry.
int RidaZaZarScreen::tagIndexOf(int score) {
    const auto* found = std::find(kTagTable.begin(), kTagTable.end(), score);
    return found == kTagTable.end() ? -1 : static_cast<int>(found - kTagTable.begin());
}

const three_reel::MachineRules& RidaZaZarScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        // Starts from layerRules(); fields not set below keep its values.
        three_reel::MachineRules s = layerRules();
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kStopWeights, kStopWeights, kStopWeights};
        s.jingles = {0, 50, 0};
        s.states = {.evaluate = 5,
                    .countUp = kCountUp,
                    .roundOver = kRoundOver,
                    .bonusIntro = 6,
                    .firstBonus = kTagSpinStart,
                    .lastBonus = kTagAward};
        s.evaluate = &RidaZaZarScreen::evaluateLine;
        s.files.reelPlate = "..\\gfx\\RidaZaZar\\RidaZaZarReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\RidaZaZar\\RidaZaZarReels.psd";
        s.files.reelBlur = "..\\gfx\\RidaZaZar\\RidaZaZarReelsBlur.psd";
        s.files.paytablePage = "..\\gfx\\RidaZaZar\\RidaZaZarPay.psd";
        s.tracks = kTracks;
        return s;
    }();
    return machine;
}

const three_reel_bonus::BonusRules& RidaZaZarScreen::bonus() {
    static const three_reel_bonus::BonusRules rules = [] {
        three_reel_bonus::BonusRules b;
        b.triggers = &RidaZaZarScreen::triggersBonus;
        b.effectSound = "..\\sounds\\RidaZaZar\\spinwin-whoosh.wav";
        b.effectVoices = 1;
        return b;
    }();
    return rules;
}

RidaZaZarScreen::RidaZaZarScreen() : ThreeReelBonusMachine(rules(), bonus()) {
    windowAnimation.start(timeGetTime());
    // Gives the windows drawn symbols before any bonus spin, since drawBonus uses them as picture
    // indexes in kTagSpinStart too.
    for (int& symbol : windowSymbol) symbol = three_reel::drawStop(kBonusWindowTable, rand15());
}

RidaZaZarScreen::~RidaZaZarScreen() = default;

void RidaZaZarScreen::loadMachineImages() {
    windowPictures.loadNumbered("..\\gfx\\RidaZaZar\\LogoAnim\\ScrollFrame%d.psd", 1, kWindowFrames);
    std::vector<std::string> symbols;
    // The order matters: a drawn window symbol indexes this list directly, so the names must
    // follow the values of kBar to kRedSeven.
    for (const char* name : {"Bar", "DoubleBar", "TripleBar", "Cherries", "BlackSeven", "RedSeven"})
        symbols.push_back(std::string("..\\gfx\\RidaZaZar\\") + name + ".psd");
    symbolPictures.load(symbols);
    blurPictures.loadNumbered("..\\gfx\\RidaZaZar\\Blur%d.psd", 1,
                              three_reel_bonus::WindowSpinner::kBlurFrames);
    std::vector<std::string> tags;
    // File names are made from the scores, in table order, so a score added to kTagTable also
    // needs its own Tag picture.
    for (const int score : kTagTable)
        tags.push_back("..\\gfx\\RidaZaZar\\Tag" + std::to_string(score) + ".psd");
    tagPictures.load(tags);
    loadPictureInto(bonusBackPicture, "..\\gfx\\RidaZaZar\\Background.psd");
    loadPictureInto(awardBackPicture, "..\\gfx\\RidaZaZar\\AwardBack.psd");
    // The overlay is the one VERAVORA ZEVARU's award screen uses.
    loadPictureInto(awardOverlayPicture, "..\\gfx\\TreasureHunter\\AwardScreen\\AwardAlphaOverlay.psd", true);
    awardFont = std::make_unique<CashierFont>(&display);
    awardFont->setColor(255, 216, 138);
    runningTotalFont = std::make_unique<KenoFont>(&display);
    runningTotalFont->setColor(198, 146, 41);
}

int RidaZaZarScreen::releaseImages() {
    ThreeReelBonusMachine::releaseImages();
    for (PictureList* list : {&windowPictures, &symbolPictures, &blurPictures, &tagPictures}) list->release();
    for (auto* picture : {&bonusBackPicture, &awardBackPicture, &awardOverlayPicture}) picture->reset();
    return 0;
}

// ---- base game ----

void RidaZaZarScreen::updateIdleAnimation() {
    windowAnimation.advance(timeGetTime());
}

void RidaZaZarScreen::onReelStop(int reel) {
    const auto symbolOn = [this](int r) { return kReelStrip[static_cast<size_t>(reelPosition[r])]; };
    if (reel < 2) {
        if (symbolOn(reel) == kBonusSymbol) playMachineEffect();
        return;
    }
    // Looks back at reels 0 and 1, which relies on the right reel being the last to stop. A bonus
    // symbol here without both of the others gets the same effect as one on the first two reels.
    if (symbolOn(0) == kBonusSymbol && symbolOn(1) == kBonusSymbol) {
        // The third 8 sounds the trigger; a miss after two 8s stays quiet.
        if (symbolOn(2) == kBonusSymbol) playTrack(track(kTriggerTrack));
    } else if (symbolOn(2) == kBonusSymbol) {
        playMachineEffect();
    }
}

void RidaZaZarScreen::drawPageWindow() {
    drawWhole(windowPictures[windowAnimation.frame()], kPageWindow.x, kPageWindow.y);
}

uint32_t RidaZaZarScreen::msUntilPageWindowStep(uint32_t now) const {
    return windowAnimation.msUntilStep(now);
}

// ---- tag bonus ----

void RidaZaZarScreen::startBonus(uint32_t /*now*/) {
    tagTotal = 0;
    // -1 means no tag, so drawBonus shows none before the first spin has been scored.
    tagIndex = -1;
    winningBonusSpins = 0;
    loopTrack(track(kBonusMusicTrack));
}

void RidaZaZarScreen::updateBonus() {
    const uint32_t now = timeGetTime();
    switch (spinState) {
        case kTagSpinStart:
            spinner.start(now);
            setState(kTagSpinning);
            // The outcome is settled here, before the windows stop; the spinner decides only when
            // it is seen and scored.
            for (int& symbol : windowSymbol) symbol = three_reel::drawStop(kBonusWindowTable, rand15());
            break;
        case kTagSpinning: {
            // Scoring waits until all the windows have stopped; the change to kTagResult below
            // then keeps the same spin from being added twice.
            if (spinner.update(now) < 0 || !spinner.allStopped()) break;
            const int score = scoreBonusSpin(windowSymbol);
            tagIndex = tagIndexOf(score);
            if (score > 0) {
                tagTotal += score;
                ++winningBonusSpins;
            }
            setState(kTagResult);
            resultTime = now;
            break;
        }
        case kTagResult:
            if (now - resultTime <= kResultMs) break;
            // A tag earns another spin, and the first spin without one ends the series. Tagged
            // scores of 10 and 5 and then an untagged 0 give tagTotal 15 with two winning spins,
            // and at two coins setWin gets 30.
            if (tagIndex != -1) {
                setState(kTagSpinStart);
            } else {
                setState(kTagAward);
                awardTime = now;
                setWin(tagTotal * coins);
            }
            break;
        case kTagAward:
            if (now - awardTime <= kAwardMs) break;
            stopTrack(track(kBonusMusicTrack));
            // The coins stay bet: the award is the tags' total times them.
            handOverBonus(win, true);
            // Cleared only now because the award screen draws tagTotal, and its product with the
            // coins, until the hand-over.
            tagTotal = 0;
            lastStepTime = now;
            break;
        default:
            break;
    }
}

void RidaZaZarScreen::drawBonusWindow(int window) {
    const Point place = kWindowPlaces[static_cast<size_t>(window)];
    drawWhole(symbolPictures[windowSymbol[static_cast<size_t>(window)]], place.x, place.y);
}

void RidaZaZarScreen::drawBonus() {
    drawWhole(paytablePagePicture.get(), 0, 0);
    drawWhole(bonusBackPicture.get(), kPageWindow.x, kPageWindow.y);
    drawCentred(runningTotalFont.get(), BitmapFont::formatThousands(tagTotal), kRunningTotalBox);
    if (spinState == kTagSpinning) {
        // windowSymbol already holds the final symbols while the windows spin, so the lambda can
        // supply each one's face at the moment it is needed.
        drawWindows(
            spinner, kWindowPlaces,
            [this](int i) { return symbolPictures[windowSymbol[static_cast<size_t>(i)]]; }, blurPictures);
    } else if (spinState == kTagAward) {
        drawWhole(awardBackPicture.get(), kPageWindow.x, kPageWindow.y);
        drawCentred(awardFont.get(), BitmapFont::formatThousands(tagTotal), kTotalBox);
        drawCentred(awardFont.get(), BitmapFont::formatThousands(coins), kCoinsBox);
        drawCentred(awardFont.get(), BitmapFont::formatThousands(tagTotal * coins), kAwardBox);
        drawCentred(awardFont.get(), BitmapFont::formatThousands(winningBonusSpins), kScoringSpinsBox);
        // Drawn last so that it lies over the award figures as well as the background.
        drawWhole(awardOverlayPicture.get(), kPageWindow.x, kPageWindow.y);
    } else {  // TagSpinStart and TagResult
        for (int i = 0; i < 3; ++i) drawBonusWindow(i);
        // In kTagSpinStart this is still the tag of the spin before; it goes once the windows
        // begin to spin.
        if (tagIndex >= 0) drawWhole(tagPictures[tagIndex], kTagPlace.x, kTagPlace.y);
    }
}
