/*
 * Builds one five-reel machine on FiveReelMachine: a rules table configures the common play, and
 * the methods here add the casket rows, the win animations and the digging bonus. After a spin the
 * moons and casket rows are tested; a casket hit detours through kCasketRows before kShowWins, and
 * an armed bonus goes on through the intro to the digging. The digging object holds the bonus
 * logic, and its state numbers are used directly as spinState, so the two are copied across after
 * each update or click. Casket awards go straight to the credits, while the digging total is
 * booked as a win and counted up.
 */
#include "machines/animated/dizaz_avarir.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "machines/animated/digit_font.h"

namespace {

constexpr const char* kDir = "..\\gfx\\DizazAvarir\\";
constexpr const char* kBonusDir = "..\\gfx\\DizazAvarir\\DizazAvarirBonus\\";
constexpr const char* kBackgroundMusic = "..\\sounds\\DizazAvarir\\BackgroundMusic.wav";
constexpr const char* kBonusMusic = "..\\sounds\\DizazAvarir\\BonusMusic.wav";

// Jingles 4-13 are numbered in DiggingBonus and share the same table. The casket credit's 11 is
// also kShimmer2Jingle, so both play the same sound; changing that slot changes both.
constexpr int kBellJingle = 2;
constexpr int kGhostJingle = 3;
constexpr int kCasketsCreditedJingle = 11;
constexpr int kLaughJingle = 14;
constexpr int kMoonJingle = 15;

// Casket rows are tested middle row first, then top, then bottom (the order the awards are drawn in).
constexpr std::array<int, 3> kCasketRowOrder{1, 0, 2};

// Only the formatted name has to fit the 128 characters, since the directory is added afterwards;
// a longer name would be cut. Patterns with fewer than two numbers ignore the spare arguments.
std::string file(const char* dir, const char* pattern, int a = 0, int b = 0) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, a, b);
    return std::string(dir) + name;
}

// Frames numbered first to last, with their alpha.
void loadNumbered(PictureList& frames, const char* dir, const char* pattern, int first, int last) {
    frames.loadNumbered((std::string(dir) + pattern).c_str(), first, last, true);
}

// Counts the characters of the decimal text. The drawing uses it to centre a number by moving left
// half a digit's width per digit.
int digitCount(int64_t value) {
    return static_cast<int>(std::to_string(value).size());
}

}  // namespace

// ---- paytable ----

int DizazAvarirScreen::linePays(int symbol, int count) {
    return five_reel::tablePay(kPays, symbol, count);
}

int DizazAvarirScreen::scatterPays(int count) {
    // Must be tested before the lookup: the table ends at index 4, so a count of 5 would read past
    // it.
    if (count >= 5) return 100;
    static constexpr int kByCount[5] = {0, 0, 2, 5, 10};
    return count < 0 ? 0 : kByCount[count];
}

// Reads the line in two ways and keeps the better one: the run of leading wilds alone, and the run
// that walkRun finds with wilds standing in. The result names the symbol and count that paid, or
// keeps LinePay's defaults for them when nothing worth naming did.
five_reel::LinePay DizazAvarirScreen::linePay(const five_reel::SymbolList& line, int betPerLine,
                                              int multiplier) {
    five_reel::LinePay result;
    const five_reel::LineRun run = five_reel::walkRun(line, rules().pay.wild);
    int leading = 0;
    while (leading < five_reel::kReelCount && line[static_cast<size_t>(leading)] == kWild) ++leading;
    // Widened before the multiplication, so a large bet times the multiplier is not computed in
    // int.
    const int64_t scale = static_cast<int64_t>(betPerLine) * multiplier;
    const int64_t wildPay = linePays(kWild, leading) * scale;
    if (run.symbol == kWild) {
        result.win = linePays(kWild, run.count) * scale;
        if (run.count >= 2) result = {result.win, kWild, run.count};
        return result;
    }
    // The moon, the casket and the bonus symbol pay nothing on a line, the leading diggers included.
    if (run.symbol == kScatter || run.symbol == kCasket || run.symbol == kBonusSymbol) return result;
    const int64_t symbolPay = linePays(run.symbol, run.count) * scale;
    // A tie goes to the symbol: if the leading diggers and the full run both come to 10, the win
    // is reported as the longer run of the other symbol.
    if (wildPay > symbolPay) {
        result.win = wildPay;
        if (leading >= 2) result = {wildPay, kWild, leading};
        return result;
    }
    result.win = symbolPay;
    if (symbolPay > 0) result = {symbolPay, run.symbol, run.count};
    return result;
}

bool DizazAvarirScreen::armsBonus(const five_reel::SymbolList& line) {
    const five_reel::LineRun run = five_reel::walkRun(line, rules().pay.wild);
    return run.symbol == kBonusSymbol && run.count >= 3;
}

int DizazAvarirScreen::symbolRow(int reel, int symbol) {
    // The casket on the fifth reel has a sheet row of its own. An unknown symbol gives -1 instead
    // of reading outside the table.
    if (symbol == kCasket && reel == 4) return kCasketReel5Row;
    return symbol >= 0 && symbol < static_cast<int>(kSymbolRows.size())
               ? kSymbolRows[static_cast<size_t>(symbol)]
               : -1;
}

const five_reel::MachineRules& DizazAvarirScreen::rules() {
    // Built once, on the first call, and shared from then on. linePay and armsBonus call rules()
    // themselves, so this initializer may store their addresses but must not call them: entering
    // rules() again before it has finished is undefined.
    static const five_reel::MachineRules machine = [] {
        // Stops the build if the state numbers move, because the bonus states 7-12 from
        // DiggingBonus live in the same number range and must not collide with them.
        static_assert(kIdle == 1 && kSpinStart == 2 && kSpinning == 3 && kShowWins == 5);
        five_reel::MachineRules r = five_reel::bonusMachineRules(kScreenId, kCollected);
        // The intro (7) lasts 750 ms and until its jingle ends, from ShowWins once the win is counted or
        // after Collected's pause; the digging bonus 8-12.
        r.bonus = {.introState = DiggingBonus::kIntro,
                   .introMs = 750,
                   .introWaitsForJingle = true,
                   .firstState = DiggingBonus::kStonesRise,
                   .lastState = DiggingBonus::kReveal,
                   .arms = five_reel::BonusArms::ShowWins,
                   .collectPauseLeadsToIntro = true};
        for (size_t reel = 0; reel < kCounts.size(); ++reel)
            r.reels[reel] = five_reel::tableOfCounts(kCounts[reel]);
        r.lines = five_reel::kMiddleRowLines;
        r.pay.pays = &linePays;
        r.pay.wild = {kWild, {kScatter, kBonusSymbol}};
        r.lineEvaluator = &linePay;
        r.scatter = kScatter;
        r.scatterPays = &scatterPays;
        r.pullJingle = 19;
        r.pullPercent = 75;
        r.minBetPullPercent = 100;
        r.spinBuzz = false;
        r.reelStopFullLoudness = false;
        r.countUp = five_reel::CountUpSteps::OneFiveTenAbove;
        r.paytableClicksSilent = true;
        r.paytableBlocksButtons = true;
        r.bonusClicksAfterPattern = true;
        r.bonusDrawsMenu = true;
        r.hoverDrawnOnce = true;
        r.blurTop = 46;
        r.symbolRows = five_reel::symbolRowsOf(kSymbolRows);
        // The arguments come here as symbol, then reel, while symbolRow takes reel, then symbol;
        // both are int, so the compiler would not notice a mix-up.
        r.reelSymbolRow = [](int symbol, int reel) {
            return symbol == kCasket ? symbolRow(reel, symbol) : -1;
        };
        r.layout.paytableOpen = {721, 22, 71, 48};
        r.layout.paytableClose = {721, 543, 71, 48};
        r.layout.numberBoxYs[7] = five_reel::kMiddleRowLine8BoxY;
        r.layout.numberBoxYs[8] = five_reel::kMiddleRowLine9BoxY;
        r.paylines = five_reel::kMiddleRowPaylinePieces;
        r.files.reelPlate = "..\\gfx\\DizazAvarir\\DizazAvarirReels.PSD";
        r.files.paytableGlass = "..\\gfx\\DizazAvarir\\GR_Top.PSD";
        r.files.litPlate = "..\\gfx\\SlotsCommon\\NickelReelPlateMO.PSD";
        r.files.paytableButton = "..\\gfx\\DizazAvarir\\payglass.PSD";
        r.files.reelsButton = "..\\gfx\\DizazAvarir\\reels.PSD";
        r.files.symbolSheet = "..\\gfx\\DizazAvarir\\DizazAvarirSymbols.psd";
        r.files.blurPattern = "..\\gfx\\DizazAvarir\\blurs\\blur%d.PSD";
        r.files.spinMusic = kBackgroundMusic;
        r.files.countSoundVoices = 4;
        auto& j = r.files.jingles;
        // Slot 5 is filled again below as kJumpJingle, so this clearing has to stay ahead of that
        // assignment.
        j[5] = nullptr;  // the lever is 19
        j[1] = "..\\sounds\\DizazAvarir\\intromusic.wav";
        j[kBellJingle] = "..\\sounds\\DizazAvarir\\ChurchBell.wav";
        j[kGhostJingle] = "..\\sounds\\DizazAvarir\\ghostmoan.wav";
        j[DiggingBonus::kPickJingle] = "..\\sounds\\DizazAvarir\\click.wav";
        j[DiggingBonus::kJumpJingle] = "..\\sounds\\DizazAvarir\\zip.wav";
        j[DiggingBonus::kDigJingle] = "..\\sounds\\DizazAvarir\\dig.wav";
        j[DiggingBonus::kDirtJingle] = "..\\sounds\\DizazAvarir\\dirt.wav";
        j[DiggingBonus::kRumbleJingle] = "..\\sounds\\DizazAvarir\\rumble.wav";
        j[DiggingBonus::kSqueakJingle] = "..\\sounds\\DizazAvarir\\squeak.wav";
        j[DiggingBonus::kShimmerJingle] = "..\\sounds\\DizazAvarir\\shimmer.wav";
        j[DiggingBonus::kShimmer2Jingle] = "..\\sounds\\DizazAvarir\\shimmer2.wav";
        j[DiggingBonus::kScreamJingle] = "..\\sounds\\DizazAvarir\\scream.wav";
        j[DiggingBonus::kRattleJingle] = "..\\sounds\\DizazAvarir\\rattle.wav";
        j[kLaughJingle] = "..\\sounds\\DizazAvarir\\laugh.wav";
        j[kMoonJingle] = "..\\sounds\\DizazAvarir\\moon.wav";
        // The index has to match pullJingle above.
        j[19] = "..\\sounds\\DizazAvarir\\spin1.wav";
        r.files.jingleVoices[kBellJingle] = 3;  // the bell may toll on three reel stops in a row
        return r;
    }();
    return machine;
}

DizazAvarirScreen::DizazAvarirScreen() : FiveReelMachine(rules()) {
    const uint32_t now = timeGetTime();
    animTime = now;
    for (FrameCycler* cycler : {&pingPong, &moon, &digger}) cycler->jumpTo(now, 0);
    clickSound = std::make_unique<Sound>();
}

DizazAvarirScreen::~DizazAvarirScreen() {
    // releaseMachineImages leaves the two digit fonts alone, so they are dropped here. The
    // qualified call below runs this class's version without virtual dispatch.
    smallDigits.reset();
    awardDigits.reset();
    DizazAvarirScreen::releaseMachineImages();
}

// ---- the spin ----

void DizazAvarirScreen::onReelStop(int reel) {
    const auto shows = [&](int symbol) { return five_reel::reelHolds(reelWindow, reel, symbol); };
    // bellCount equals the reel index only if the bell rang on every reel before this one, so a
    // gap silences it for the rest of the spin. The line test then wants the symbols on one played
    // line, not just anywhere on each reel.
    if (shows(kBonusSymbol) && bellCount == reel && hasBonusLineSoFar(reel)) {
        playJingle(kBellJingle, (bellCount + 8) * 10);  // 80, 90, 100 %
        ++bellCount;
    } else if (reel == 0 && shows(kCasket)) {
        playJingle(DiggingBonus::kSqueakJingle, 100);
    }
}

// Looks for a played line whose cells from reel 0 up to this reel all hold the bonus symbol. It
// compares the cells directly and ignores wilds; with reel = 1 it needs the symbol on the first
// two reels of the same line.
bool DizazAvarirScreen::hasBonusLineSoFar(int reel) const {
    for (int line = 0; line < lines && line < rules().lineCount; ++line) {
        const auto& rows = rules().lines[static_cast<size_t>(line)];
        bool all = true;
        for (int r = 0; r <= reel && all; ++r) {
            all = reelWindow[static_cast<size_t>(five_reel::cellOf(r, rows[static_cast<size_t>(r)]))] ==
                  kBonusSymbol;
        }
        if (all) return true;
    }
    return false;
}

void DizazAvarirScreen::testsBeforeLines() {
    // The moons pay anywhere and animate, but get no pseudo-line in the line cycle.
    payScatter();
    // Keeps the hit for chooseWinJingle, since showScatter is cleared on the next line.
    scatterWon = showScatter;
    showScatter = 0;
    for (const int row : kCasketRowOrder) {
        const auto r = static_cast<size_t>(row);
        // Only the first and last reels matter; the three cells between them may hold anything.
        if (reelWindow[static_cast<size_t>(five_reel::cellOf(0, row))] != kCasket ||
            reelWindow[static_cast<size_t>(five_reel::cellOf(4, row))] != kCasket)
            continue;
        casketRowHit[r] = 1;
        // Draws a multiplier of 1-6 for each row hit. At a total bet of 45 a draw of 10 gives 10 %
        // 6 + 1 = 5, an award of 225.
        casketRowAward[r] = static_cast<int>(totalBet * (rand15() % 6 + 1));
    }
}

int DizazAvarirScreen::payLine(const five_reel::SymbolList& line, int lineIndex) {
    // Arming does not replace the ordinary evaluation: the same line still goes through the base
    // class, and several lines may arm in one spin.
    if (armsBonus(line)) armBonus();
    return FiveReelMachine::payLine(line, lineIndex);
}

// Plays one jingle at most, in fixed priority: laugh, then ghost, then the moons. The scatter
// comes last because it is not looked up in lineSymbol but remembered in scatterWon.
void DizazAvarirScreen::chooseWinJingle() {
    const auto won = [&](int symbol) {
        return std::find(lineSymbol.begin(), lineSymbol.end(), symbol) != lineSymbol.end();
    };
    if (won(kLaugh)) {
        playJingle(kLaughJingle, 100);
    } else if (won(kGhost)) {
        playJingle(kGhostJingle, 100);
    } else if (scatterWon) {
        playJingle(kMoonJingle, 100);
    }
}

// Inserts the casket sequence before the wins are shown if any row was hit. Both feature fields
// must be reset here, since updateCasketRows starts at step 0, where it waits for the rumble to
// end.
int DizazAvarirScreen::stateAfterSpinning() {
    if (std::find(casketRowHit.begin(), casketRowHit.end(), 1) == casketRowHit.end()) return kShowWins;
    featureStep = 0;
    featureDone = 0;
    playJingle(DiggingBonus::kRumbleJingle, 100);
    return kCasketRows;
}

void DizazAvarirScreen::startShowWinsAnimations(uint32_t now) {
    // resetAnimations also puts featureStep back to 0, which would restart the casket sequence if
    // it ran during kCasketRows.
    if (spinState == kShowWins) resetAnimations(now);
}

void DizazAvarirScreen::resetAnimations(uint32_t now) {
    countUpTime = animTime = now;
    featureStep = 0;
    for (FrameCycler* cycler : {&pingPong, &moon, &digger}) cycler->jumpTo(now, 0);
}

void DizazAvarirScreen::updateShowWinsAnimations(uint32_t now) {
    if (now - animTime > 100) {
        const int previous = flickerFrame;
        // Draws again until the frame differs from the last one, so the candle visibly changes at
        // each step.
        do {
            flickerFrame = rand15() % 4;
        } while (flickerFrame == previous);
        animTime = now;
    }
    pingPong.advance(now);
    moon.advance(now);
    digger.advance(now);
}

uint32_t DizazAvarirScreen::msUntilShowWinsAnimationStep(uint32_t now) const {
    return std::min({msUntilAfter(now, animTime, 100), moon.msUntilStep(now), digger.msUntilStep(now)});
}

// ---- the casket rows ----

void DizazAvarirScreen::creditCasketRows() {
    // featureDone makes the payment happen once, however the round is finished: by the animation
    // reaching its last step or by finishOwnPartNow. It is set before the total is checked, so the
    // sequence also counts as done with nothing to pay.
    if (featureDone) return;
    featureDone = 1;
    int64_t total = 0;
    // Rows that were not hit still hold 0 from the round reset, so all three can be added up.
    for (const int award : casketRowAward) total += award;
    if (total == 0) return;
    addToCredits(total);
    recordBonusWinnings(total);
}

void DizazAvarirScreen::updateCasketRows(uint32_t now) {
    // Limits the sequence to one action per interval. Each tick either waits for the rumble, plays
    // the click, moves the caskets on by one picture, or, on reaching the last step, credits the
    // awards.
    if (now - featureStepTime <= kCasketStepMs) return;
    featureStepTime = now;
    if (!featureDone) {
        if (featureStep == 0) {
            if (!jinglePlaying()) featureStep = 1;  // after the rumble
        } else if (featureStep == kCasketClickStep) {
            playSound(clickSound.get(), currentPlayer.soundVolume);
            featureStep = kCasketClickStep + 1;
        } else if (++featureStep == kCasketLastStep) {
            playJingle(kCasketsCreditedJingle, 100);
            featureDoneTime = now;
            creditCasketRows();
        }
        return;
    }
    // Goes on by itself only if there is still a line win to count or a bonus to enter. With
    // nothing but casket awards the rows stay on screen until the player collects.
    if (now - featureDoneTime > kCasketShownMs && (win > 0 || bonusTriggered)) {
        resetAnimations(now);
        setState(kShowWins);
    }
}

// ---- collecting and the way into the bonus ----

void DizazAvarirScreen::collectByClick() {
    const uint32_t now = timeGetTime();
    if (spinState == kCasketRows) {
        // A click before the caskets are fully open does nothing; from the last step on, their
        // awards have already been credited.
        if (featureStep != kCasketLastStep) return;
        lineShownTime = now;
        // The state is switched first so that the check at the end of the method sees kShowWins
        // and the same click also collects the line win.
        setState(kShowWins);
    } else if (spinState == kCollected) {
        endRound();
        return;
    }
    if (spinState == kShowWins) collectShowWinsNow(now);
}

void DizazAvarirScreen::collectOrReset(Input from) {
    if (from == Input::Click) {
        // A click stops the intro jingle first.
        if (jingleIndex == 1) jingleSound->stopAll();
        collectByClick();
        return;
    }
    if (spinState == kCasketRows) {
        // Input other than a click also has to wait until the casket awards are in.
        if (!featureDone) return;
        collectByClick();
    }
    // Tested after the casket branch, because collectByClick may have changed the state. An armed
    // bonus blocks the collect here, so that this input cannot end the round before the digging.
    if ((spinState != kShowWins && spinState != kCollected) || bonusTriggered) return;
    if (win > 0) {
        payRestNow();
        pauseTime = timeGetTime();
        setState(kCollected);
    } else {
        endRound();
    }
}

void DizazAvarirScreen::updateOtherState(uint32_t now) {
    if (spinState == kCasketRows) updateCasketRows(now);
}

// ---- the digging bonus ----

void DizazAvarirScreen::startBonus(uint32_t now) {
    digging.start(now);
    spinMusicSound->load(&soundSystem, kBonusMusic, 1);
    // The old voice number belonged to the sound that was just replaced. It stays -1 if the
    // player's option keeps the music off.
    spinMusicVoice = -1;
    if (currentPlayer.optionToggle) spinMusicSound->playLooping(0, &spinMusicVoice);
    setState(digging.state);
}

void DizazAvarirScreen::bonusJingle(int index) {
    playJingle(index, 100);
}

// Steps the digging logic and copies its state into spinState. On the ending step digging.state is
// already 0, so it must not be copied; endDigging chooses the next state instead.
void DizazAvarirScreen::updateBonus() {
    const bool ended = digging.update(timeGetTime(), totalBet, [this](int index) { bonusJingle(index); });
    if (ended) {
        endDigging();
    } else {
        setState(digging.state);
    }
}

void DizazAvarirScreen::endDigging() {
    // The total is counted up like a line win, over the triggering spin's lines.
    bookBonusAward(digging.collectedTotal);
    spinMusicSound->load(&soundSystem, kBackgroundMusic, 1);  // stops the bonus music
    spinMusicVoice = -1;
    // Must come before the return to kShowWins, since an armed bonus starts its intro from there
    // and the digging would begin again.
    disarmBonus();
    setState(kShowWins);
}

int DizazAvarirScreen::handleBonusClick(int x, int y) {
    if (spinState == DiggingBonus::kPickStone) {
        digging.pickStone(x, y, [this](int index) { bonusJingle(index); });
        // Copied at once so that spinState and pickedStone agree in the next drawing. A click that
        // misses leaves the state at picking.
        setState(digging.state);
    }
    return 0;
}

// ---- the round ----

void DizazAvarirScreen::onRoundReset() {
    bellCount = 0;
    scatterWon = 0;
    disarmBonus();
    casketRowHit.fill(0);
    casketRowAward.fill(0);
    // Lets creditCasketRows pay again in the next round; the hits and awards it would read are
    // cleared just above.
    featureDone = 0;
    for (FrameCycler* cycler : {&pingPong, &moon, &digger}) cycler->turnUp();
}

// Settles the casket awards when the round is cut short. For a played-out spin they are paid
// without the sequence being shown; otherwise this matters only while the rows are on screen. In
// both cases featureDone keeps awards already credited from being paid twice.
void DizazAvarirScreen::finishOwnPartNow(FinishNow what) {
    if (what == FinishNow::PlayedOutSpin) {
        if (std::find(casketRowHit.begin(), casketRowHit.end(), 1) != casketRowHit.end()) creditCasketRows();
        return;
    }
    // Leaving during the casket rows: their awards are credited and booked like the rest of the win.
    if (spinState != kCasketRows) return;
    creditCasketRows();
    setState(kShowWins);
}

// ---- drawing ----

Surface* DizazAvarirScreen::animationFrame(int symbol) const {
    switch (symbol) {
        case kWild:
            return diggerFrames.clamped(diggerFrame);
        case kGhost:
            return ghostFrames.clamped(pingPongFrame);  // its 4th picture while the counter is 3 or 4
        case 4:
            return tombstoneFrames.clamped(pingPongFrame);
        case 8:
            return catFrames.clamped(pingPongFrame);
        case 10:
            return candleFrames.clamped(flickerFrame);
        case kScatter:
            return moonFrames.clamped(moonFrame);
        default:
            return nullptr;
    }
}

void DizazAvarirScreen::drawWinAnimations() {
    for (int cell = 0; cell < five_reel::kCellCount; ++cell) {
        if (!cellHighlight[static_cast<size_t>(cell)]) continue;
        const Point place = five_reel::cellPosition(cell);
        drawWhole(animationFrame(reelWindow[static_cast<size_t>(cell)]), place.x, place.y);
    }
    if (spinState != kCasketRows) return;
    // All five reels use the same step as picture index, clamped to the range of the sequence.
    const auto frame = static_cast<size_t>(std::clamp(featureStep, 0, kCasketLastStep));
    for (int row = 0; row < five_reel::kRowCount; ++row) {
        if (!casketRowHit[static_cast<size_t>(row)]) continue;
        for (int reel = 0; reel < five_reel::kReelCount; ++reel) {
            const Point place = five_reel::cellPosition(five_reel::cellOf(reel, row));
            drawWhole(casketRowFrames[static_cast<size_t>(reel)][frame].get(), place.x, place.y);
        }
        if (!featureDone) continue;
        // The award stands on the opened row, over the middle three caskets.
        const Point second = five_reel::cellPosition(five_reel::cellOf(1, row));
        const Point fourth = five_reel::cellPosition(five_reel::cellOf(3, row));
        // Reels 2 and 4 get their first picture again on top of the last one, while the award and
        // its caption go on reel 3.
        drawWhole(casketRowFrames[1][0].get(), second.x, second.y);
        drawWhole(casketRowFrames[3][0].get(), fourth.x, fourth.y);
        const Point third = five_reel::cellPosition(five_reel::cellOf(2, row));
        const int award = casketRowAward[static_cast<size_t>(row)];
        // Centred 52 pixels into the cell with 22-pixel digits: an award of 225 starts at 52 - 11
        // * 3 = 19 and ends at 85.
        if (smallDigits)
            smallDigits->drawText(std::to_string(award), third.x + 52 - 11 * digitCount(award), third.y + 24);
        drawWhole(creditsSmallPicture.get(), third.x + 12, third.y + 54);
    }
}

void DizazAvarirScreen::drawAfterReels() {
    if (spinState == kCasketRows || spinState == kCollected || spinState == rules().bonus.introState) {
        drawWinAnimations();
    }
}

void DizazAvarirScreen::drawSymbolAnimations() {
    drawWinAnimations();
}

void DizazAvarirScreen::drawStone(int stone, int frame) {
    const Point at = digging.places(stone).stone;
    // The clamp is needed because stonesFrame finishes the rise at 10 and the sinking at -1, while
    // the pictures are numbered 0-9.
    drawWhole(stoneFrames[static_cast<size_t>(stone)][static_cast<size_t>(std::clamp(frame, 0, 9))].get(),
              at.x, at.y);
}

void DizazAvarirScreen::drawBonusTotal() {
    if (!smallDigits) return;
    smallDigits->drawText(std::to_string(digging.bonusTotal), 626 - 11 * digitCount(digging.bonusTotal), 28);
}

// Needs a picked stone, since pickedStone is used as an index at once; drawBonus calls it only
// while digging or revealing. The pose is found from the same counters, in the same order, as
// DiggingBonus::dig advances them, so a new phase has to be added in both places.
void DizazAvarirScreen::drawDigger() {
    const DiggingBonus& d = digging;
    const DiggingBonus::StonePlaces& at = d.places(d.pickedStone);
    const auto kind = d.stoneKind[static_cast<size_t>(d.pickedStone)];
    const auto frameOf = [](const auto& frames, int frame) {
        return frames[static_cast<size_t>(std::clamp(frame, 0, static_cast<int>(frames.size()) - 1))].get();
    };
    if (spinState == DiggingBonus::kDig) {
        if (d.jumpFrame < DiggingBonus::kJumpFrames) {
            drawWhole(jumpFrames.clamped(d.jumpFrame), DiggingBonus::kDiggerRest.x,
                      DiggingBonus::kDiggerRest.y);
            return;
        }
        if (d.landFrame < DiggingBonus::kLandFrames) {
            drawWhole(landFrames.clamped(d.landFrame), at.landing.x, at.landing.y);
            return;
        }
        if (d.digFrame < DiggingBonus::kDigFrames) {
            drawWhole(digFrames.clamped(d.digFrame), at.digging.x, at.digging.y);
            return;
        }
    }
    drawWhole(diggerReact.get(), at.reaction.x, at.reaction.y);
    const auto& caskets = casketFrames[static_cast<size_t>(d.casketAnim)];
    if (kind == DiggingBonus::kCredit) {
        Surface* casket = d.riseFrame < DiggingBonus::kCasketRiseFrames
                              ? casketRiseFrames.clamped(d.riseFrame)
                              : frameOf(caskets, d.openFrame);
        drawWhole(casket, at.casket.x, at.casket.y);
    } else if (kind == DiggingBonus::kAdvance) {
        if (spinState == DiggingBonus::kReveal) {
            drawWhole(advanceFrames.clamped(d.advanceFrame), 236, 83);
        } else if (d.skeletonFrame < DiggingBonus::kSkeletonFrames) {
            // The skeleton's second place starts at index 16, the same index at which
            // loadMachineImages changes to the second picture series.
            const Point place = d.skeletonFrame < 16 ? at.skeletonFirst : at.skeletonLast;
            drawWhole(frameOf(skeletonFrames, d.skeletonFrame), place.x, place.y);
        }
    } else {
        drawWhole(collectFrames.clamped(d.collectFrame), at.collect.x, at.collect.y);
    }
    // A collect stone has no award of its own, so it gets no credits box. The amount is centred on
    // x = 400 with 44-pixel digits: 90 starts at 400 - 22 * 2 = 356.
    if (spinState == DiggingBonus::kReveal && kind != DiggingBonus::kCollect) {
        drawWhole(creditsBox.get(), 341, 184);
        if (awardDigits)
            awardDigits->drawText(std::to_string(d.stoneAward), 400 - 22 * digitCount(d.stoneAward), 226);
    }
}

void DizazAvarirScreen::drawBonus() {
    if (paytableOpen) {
        drawPaytablePage();
        return;
    }
    drawPicture(bonusBackground.get(), 0, 0);
    drawBonusTotal();
    const DiggingBonus& d = digging;
    const auto standing = [&](int stone) { return d.stoneAvailable[static_cast<size_t>(stone)] != 0; };
    // Paints from back to front: stones behind the digger, the glow and hole, the digger, then the
    // stones in front. The two loops test opposite conditions, so each standing stone is drawn
    // once. The picked one is still among them, as it is marked gone only when its reveal ends.
    if (spinState == DiggingBonus::kDig || spinState == DiggingBonus::kReveal) {
        for (int s = 0; s < DiggingBonus::kStones; ++s) {
            if (standing(s) && !d.isStoneInFront(s)) drawStone(s, 9);
        }
        const Point picked = d.places(d.pickedStone).stone;
        drawWhole(stoneGlows[static_cast<size_t>(d.pickedStone)].get(), picked.x, picked.y);
        // digRepeats is 0 until the first dig is under way, so no hole is shown during the jump
        // and landing; after that 1-4 select pictures 0-3.
        if (d.digRepeats >= 1 && d.digRepeats <= DiggingBonus::kDigs) {
            const Point hole = d.places(d.pickedStone).hole;
            drawWhole(holeFrames[d.digRepeats - 1], hole.x, hole.y);
        }
        drawDigger();
        for (int s = 0; s < DiggingBonus::kStones; ++s) {
            if (standing(s) && d.isStoneInFront(s)) drawStone(s, 9);
        }
    } else {
        drawWhole(diggerStart.get(), DiggingBonus::kDiggerRest.x, DiggingBonus::kDiggerRest.y);
        for (int s = 0; s < DiggingBonus::kStones; ++s) {
            // Tested before standing(), because endReveal has already marked the sinking stone as
            // gone and it would otherwise vanish at once.
            if (spinState == DiggingBonus::kStoneSinks && s == d.lastCreditStone) {
                drawStone(s, d.stonesFrame);
            } else if (standing(s)) {
                drawStone(s, spinState == DiggingBonus::kStonesRise ? d.stonesFrame : 9);
            }
        }
    }
    // The common menu, the popup and the cursor stand over the graveyard as over the reels.
    drawDropdown();
    Screen::draw();
    if (insertMoneyOpen) drawInsertMoneyPopup();
    drawHover();
    drawCursor();
}

// ---- pictures and sounds ----

void DizazAvarirScreen::loadMachineImages() {
    loadNumbered(diggerFrames, kDir, "DizazAvarir\\dgrReel%d.psd", 1, 5);
    loadNumbered(ghostFrames, kDir, "Ghost\\ghostSkel%d.psd", 1, 4);
    loadNumbered(tombstoneFrames, kDir, "tombstone\\reelStone%d.PSD", 1, 5);
    loadNumbered(catFrames, kDir, "blackCat\\cat%d.psd", 1, 5);
    loadNumbered(candleFrames, kDir, "candle\\candle%d.psd", 1, 4);
    loadNumbered(moonFrames, kDir, "moon\\moon%d.PSD", 1, 5);
    for (int reel = 0; reel < five_reel::kReelCount; ++reel) {
        for (int f = 0; f < 14; ++f) {
            // File numbers start at 1 and arrays at 0: the first reel's first picture is
            // reelCasket.101.PSD.
            loadPictureInto(casketRowFrames[static_cast<size_t>(reel)][static_cast<size_t>(f)],
                            file(kDir, "reelCasket\\reelCasket.%d%.2d.PSD", reel + 1, f + 1), true);
        }
    }
    loadPictureInto(creditsSmallPicture, file(kDir, "creditsSmall.PSD"), true);
    smallDigits = std::make_unique<CreditsFontHalfSized>(&display);

    loadPictureInto(bonusBackground, file(kBonusDir, "GDBonusBack.PSD"), false);
    for (int s = 0; s < DiggingBonus::kStones; ++s) {
        for (int f = 0; f < 10; ++f) {
            loadPictureInto(stoneFrames[static_cast<size_t>(s)][static_cast<size_t>(f)],
                            file(kBonusDir, "Stones\\stones.%d%d.psd", s + 1, f), true);
        }
        loadPictureInto(stoneGlows[static_cast<size_t>(s)],
                        file(kBonusDir, "stoneGlow\\stoneGlow%d.PSD", s + 1), true);
    }
    loadPictureInto(diggerStart, file(kBonusDir, "digger\\DiggerStart.PSD"), true);
    loadPictureInto(diggerReact, file(kBonusDir, "digger\\DiggerReact.PSD"), true);
    loadNumbered(jumpFrames, kBonusDir, "digger\\dgrJmp2.%.2d.PSD", 1, DiggingBonus::kJumpFrames);
    loadNumbered(landFrames, kBonusDir, "digger\\dgrLand.%.2d.PSD", 1, DiggingBonus::kLandFrames);
    loadNumbered(digFrames, kBonusDir, "digger\\dgrDig.%.2d.PSD", 1, DiggingBonus::kDigFrames);
    loadNumbered(holeFrames, kBonusDir, "holes\\hole.%.2d.PSD", 1, DiggingBonus::kDigs);
    loadNumbered(casketRiseFrames, kBonusDir, "casket\\casketRise.%.2d.PSD", 1,
                 DiggingBonus::kCasketRiseFrames);
    // Caskets 1 and 2 have 12 frames, casket 3 has 17 (16 shown), caskets 4 and 5 have 23.
    static constexpr std::array<int, 5> kCasketFiles{12, 12, 17, 23, 23};
    // Each count must be at least the matching kCasketAnimLength, or the opening would reach a
    // slot that was never loaded.
    for (int c = 0; c < 5; ++c) {
        for (int f = 0; f < kCasketFiles[static_cast<size_t>(c)]; ++f) {
            loadPictureInto(casketFrames[static_cast<size_t>(c)][static_cast<size_t>(f)],
                            file(kBonusDir, "casket\\casket%d.%.2d.PSD", c + 1, f + 1), true);
        }
    }
    // The skeleton: skel1 02-17, then skel2 01-09.
    for (int f = 0; f < DiggingBonus::kSkeletonFrames; ++f) {
        loadPictureInto(skeletonFrames[static_cast<size_t>(f)],
                        f < 16 ? file(kBonusDir, "skeletons\\skel1.%.2d.PSD", f + 2)
                               : file(kBonusDir, "skeletons\\skel2.%.2d.PSD", f - 15),
                        true);
    }
    // This series starts at file number 2, so its 15 frames end at 16, hence the + 1.
    loadNumbered(collectFrames, kBonusDir, "collect\\collect.%.2d.PSD", 2, DiggingBonus::kCollectFrames + 1);
    loadNumbered(advanceFrames, kBonusDir, "advance\\advance.%.2d.PSD", 1,
                 DiggingBonus::kAdvanceBannerLast + 1);
    loadPictureInto(creditsBox, file(kBonusDir, "credits\\credits.PSD"), true);
    awardDigits = std::make_unique<CreditsFont>(&display);
}

// Drops the pictures but not the digit fonts, which the next load replaces and the destructor
// releases. A picture added to loadMachineImages needs its release here too.
void DizazAvarirScreen::releaseMachineImages() {
    for (PictureList* frames :
         {&diggerFrames, &ghostFrames, &tombstoneFrames, &catFrames, &candleFrames, &moonFrames, &jumpFrames,
          &landFrames, &digFrames, &holeFrames, &casketRiseFrames, &collectFrames, &advanceFrames}) {
        frames->release();
    }
    const auto drop = [](auto& pictures) {
        for (auto& picture : pictures) picture.reset();
    };
    for (auto& reel : casketRowFrames) drop(reel);
    creditsSmallPicture.reset();
    bonusBackground.reset();
    for (auto& stone : stoneFrames) drop(stone);
    drop(stoneGlows);
    diggerStart.reset();
    diggerReact.reset();
    for (auto& casket : casketFrames) drop(casket);
    drop(skeletonFrames);
    creditsBox.reset();
}

void DizazAvarirScreen::loadMachineSounds() {
    // A separate Sound from the jingle table's copy of the same file; updateCasketRows plays it
    // directly at the player's volume.
    clickSound->load(&soundSystem, "..\\sounds\\DizazAvarir\\click.wav", 1);
    preloadSound(&soundSystem, kBonusMusic);  // loaded when the bonus starts
}
