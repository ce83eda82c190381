/*
 * Pays a spin over the played lines and runs the board bonus that three 9s start. startBonus
 * resets the board, then updateBonus steps it by spinState, while handleBonusClick either starts a
 * roll or collects. The face thrown becomes stepsLeft, which updateTokenMove spends one square at
 * a time. Both ways of ending, a click on Collect or the token's own landing, go through
 * kBoardOver to endBoard, which pays by boardSquare alone. The die and the token share one step
 * clock, lastStepTime.
 */
#include "machines/special_event/vedidev_aderira.h"

#include <string>

#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/window.h"

namespace {

using three_reel::countOf;

// Loading order; the last four are the bonus's, played by their place in the list.
constexpr three_reel::Track kTracks[] = {
    {"..\\sounds\\VedidevAderira\\arkn-Intro.wav", three_reel::kIntroRole},
    {"..\\sounds\\VedidevAderira\\arkn-jackpot.wav", three_reel::kJackpotRole},
    {"..\\sounds\\VedidevAderira\\arkn-bigpay1.wav", three_reel::kBigPay1Role},
    {"..\\sounds\\VedidevAderira\\arkn-bigpay2.wav", three_reel::kBigPay2Role},
    {"..\\sounds\\VedidevAderira\\arkn-bonusMusic.wav", three_reel::kNoRole},
    {"..\\sounds\\VedidevAderira\\arkn-dragon.wav", three_reel::kNoRole},
    {"..\\sounds\\VedidevAderira\\arkn-hero.wav", three_reel::kNoRole},
    {"..\\sounds\\VedidevAderira\\arkn-knights.wav", three_reel::kNoRole},
};
// These are positions in kTracks, so adding, removing or moving a track there means changing them
// too.
constexpr size_t kBonusMusicTrack = 4;
constexpr size_t kDragonTrack = 5;
constexpr size_t kHeroTrack = 6;
constexpr size_t kKnightsTrack = 7;

// Ends in a separator because file names are appended to it directly.
constexpr const char* kBonusDir = "..\\gfx\\VedidevAderira\\VedidevAderiraBonus\\";

}  // namespace

// No target is itself a jump or an ending square, so one move makes one jump at most: 4 goes to 14
// and stops there. A new target should keep to this, or the next tick of updateTokenMove would act
// on it again.
int VedidevAderiraScreen::jumpTarget(int square) {
    switch (square) {
        case 4:
            return 14;
        case 16:
            return 2;
        case 27:
            return 36;
        case 35:
            return 29;
        default:
            return -1;
    }
}

// Each of these squares has a prize of 0 in kSquarePrizes, which is how the bonus ends with
// nothing: endBoard has no separate case for losing. The two tables must be changed together.
bool VedidevAderiraScreen::endsBonus(int square) {
    switch (square) {
        case 12:
        case 23:
        case 31:
        case 38:
        case 40:
        case 41:
            return true;
        default:
            return false;
    }
}

// The first match wins, so the order of the tests is part of the paytable. 8-8-6 pays 60 as three
// 6s and never reaches the two-wild pay of 25, while 8-8-1 matches nothing earlier and gets it.
int VedidevAderiraScreen::linePay(const three_reel::Symbols& line) {
    const int w = countOf(line, kWild);
    const int n5 = countOf(line, 5);
    const int n6 = countOf(line, 6);
    const int n7 = countOf(line, 7);
    const int any = three_reel::isAnyOf2347(line[0]) + three_reel::isAnyOf2347(line[1]) +
                    three_reel::isAnyOf2347(line[2]);
    // No multiplier: the wild only stands in, and never for the 9.
    if (w == 3) return 4000;
    if (w + n6 == 3) return 60;
    if (w + n7 == 3) return 50;
    // Three of a kind has already returned, so this is reached only by lines that mix 6s and 7s,
    // with or without a wild, such as 6-7-6.
    if (w + n6 + n7 == 3) return 40;
    if (w + countOf(line, 4) == 3) return 30;
    if (w + countOf(line, 3) == 3) return 20;
    if (w + countOf(line, 2) == 3 || w + n5 == 3) return 10;
    // The n5 >= 1 test keeps two wilds without a 5 out of this pay; they go on to the 25 below.
    // 8-5-1 and 5-5-1 both pay 5 here.
    if (w + any == 3 || (w + n5 == 2 && n5 >= 1)) return 5;
    if (n5 == 1 && w == 0) return 1;
    if (w == 2) return 25;  // the third symbol is a blank or a 9
    return 0;
}

bool VedidevAderiraScreen::startsBonus(const three_reel::Stops& stops, int coins) {
    const three_reel::Spin spin{kReelStrip, stops, coins};
    for (int line = 1; line <= coins && line <= kMaxLines; ++line) {
        if (countOf(three_reel::lineSymbols(spin, line), kBonusSymbol) == 3) return true;
    }
    return false;
}

int VedidevAderiraScreen::spinPay(const three_reel::Spin& spin) {
    // A bonus line drops the pays of every line, those before it included.
    if (startsBonus(spin.stops, spin.coins)) return 0;
    return three_reel::evaluateLines<&VedidevAderiraScreen::linePay>(spin);
}

// Redraws until the face differs, so every turn of the die is visible. The loop needs at least two
// faces to end.
int VedidevAderiraScreen::nextFace(int shown) {
    int face = rand15() % kFaces;
    while (face == shown) face = rand15() % kFaces;
    return face;
}

const three_reel::MachineRules& VedidevAderiraScreen::rules() {
    // Built once, on the first call, and shared by every later caller.
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kReelStrip;
        s.stopWeights = {kStopWeights, kStopWeights, kStopWeights};
        s.maxCoins = kMaxLines;
        s.jingles = {4000, 2000, 60};
        s.vipPointsPerSpin = 8;
        // The family's states are copied first and then adjusted; the other way round, the copy
        // would overwrite the bonus states. The board's range is given by its first and last
        // state, and the enum keeps those five consecutive, 9 to 13.
        s.states = kFiveLineStates;
        s.states.bonusIntro = kBonusIntro;
        s.states.firstBonus = kBoardIntro;
        s.states.lastBonus = kBoardOver;
        s.spinBuzzVoices = 2;
        s.rowsJoinAtSeam = true;
        s.evaluate = &VedidevAderiraScreen::spinPay;
        s.files.reelPlate = "..\\gfx\\VedidevAderira\\VedidevAderiraReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\VedidevAderira\\VedidevAderiraReel1.psd";
        s.files.reelStrip2 = "..\\gfx\\VedidevAderira\\VedidevAderiraReel2.psd";
        s.files.reelStrip3 = "..\\gfx\\VedidevAderira\\VedidevAderiraReel3.psd";
        s.files.reelBlur = "..\\gfx\\VedidevAderira\\VedidevAderiraReelBlur.psd";
        s.files.paytablePage = "..\\gfx\\VedidevAderira\\VedidevAderiraPayglass.psd";
        s.tracks = kTracks;
        return s;
    }();
    return machine;
}

const three_reel_bonus::BonusRules& VedidevAderiraScreen::bonus() {
    static const three_reel_bonus::BonusRules rules = [] {
        three_reel_bonus::BonusRules b;
        b.triggersAtStops = &VedidevAderiraScreen::startsBonus;
        // Needed because spinPay returns 0 for every spin that starts the bonus.
        b.triggerWithoutPay = true;
        b.effectSound = "..\\sounds\\VedidevAderira\\arkn-advance.wav";  // the advance to the board
        b.introMs = 2000;
        return b;
    }();
    return rules;
}

VedidevAderiraScreen::VedidevAderiraScreen() : FiveLineLayer(rules(), kLineIndicatorFile, bonus()) {
    setupBonus();
    disarmBonus();
}

VedidevAderiraScreen::~VedidevAderiraScreen() = default;

// Drawing and hit tests read these members rather than the constants, so this has to run before
// the board is shown; the constructor sees to it.
void VedidevAderiraScreen::setupBonus() {
    squarePlaces = kSquarePlaces;
    rollBox = kRollBox;
    collectBox = kCollectBox;
}

void VedidevAderiraScreen::loadMachineImages() {
    const std::string dir = kBonusDir;
    loadPictureInto(boardPicture, dir + "VedidevAderiraBonusBack.psd");
    loadPictureInto(tokenPicture, dir + "GamePiece.psd", true);
    // The files are numbered from 1 but dieFace counts from 0, so face 0 is the picture of a one.
    diePictures.loadNumbered("..\\gfx\\VedidevAderira\\VedidevAderiraBonus\\%d.psd", 1, kFaces);
    loadPictureInto(collectHighlightPicture, dir + "CollectMO.psd");
    loadPictureInto(rollHighlightPicture, dir + "RollMO.psd");
    // The line pictures and, last, the indicators.
    FiveLineLayer::loadMachineImages();
}

int VedidevAderiraScreen::releaseImages() {
    FiveLineLayer::releaseImages();
    boardPicture.reset();
    tokenPicture.reset();
    diePictures.release();
    collectHighlightPicture.reset();
    rollHighlightPicture.reset();
    return 0;
}

// ---- base game ----

bool VedidevAderiraScreen::startsBonusWithoutPay() {
    // The effect plays only after the layer below has agreed to start the bonus, so other spins
    // stay silent.
    if (!FiveLineLayer::startsBonusWithoutPay()) return false;
    playMachineEffect();
    return true;
}

// ---- the board ----

void VedidevAderiraScreen::startBonus(uint32_t now) {
    // The music loops until endBoard stops it. The roll and end times need no reset here, as each
    // is written in the same call that enters the state reading it.
    loopTrack(track(kBonusMusicTrack));
    boardIntroStart = now;
    boardSquare = 0;
    dieFace = 0;
    stepsLeft = 0;
}

void VedidevAderiraScreen::updateBonus() {
    const uint32_t now = timeGetTime();
    // The unsigned difference stays right when the millisecond counter wraps round to 0. The same
    // holds for the other time tests below.
    if (now - tokenBlinkTime > kBlinkMs) {
        tokenBlinkOn = !tokenBlinkOn;
        tokenBlinkTime = now;
    }
    switch (spinState) {
        case kBoardIntro:
            if (now - boardIntroStart > kBoardIntroMs) setState(kBoardWait);
            break;
        case kDieRolling: {
            const DieRoll roll{rollStart, rollDuration};
            const DieRoll::Step step = roll.advance(now, lastStepTime);
            if (step == DieRoll::Step::None) break;
            // A face is drawn for the final step as well, so the throw always differs from the
            // face shown just before it.
            dieFace = nextFace(dieFace);
            if (step == DieRoll::Step::Thrown) {
                playTrack(track(kHeroTrack));
                // Face index 3 shows a four and gives 4 steps.
                stepsLeft = dieFace + 1;
                setState(kTokenMoving);
                // advance leaves the clock alone when it reports Thrown. Setting it here makes the
                // first step wait a full kTokenStepMs.
                lastStepTime = now;
            }
            break;
        }
        case kTokenMoving:
            if (now - lastStepTime > kTokenStepMs) updateTokenMove(now);
            break;
        case kBoardOver:
            if (now - boardEndTime > kBoardOverMs) endBoard(now);
            break;
        default:  // BoardWait waits for a button
            break;
    }
}

void VedidevAderiraScreen::updateTokenMove(uint32_t now) {
    lastStepTime = now;
    if (stepsLeft > 0) {
        ++boardSquare;
        // From square 39 a throw of 6 passes 40 and 41 without ending there, stops on 42 and drops
        // three steps. This also keeps boardSquare inside the 43-entry tables.
        if (boardSquare == kLastSquare) {
            // The last square ends the bonus at once; a longer throw loses its other steps.
            stepsLeft = 0;
            setState(kBoardOver);
            boardEndTime = now;
            return;
        }
        --stepsLeft;
    }
    if (stepsLeft > 0) return;
    // The move is over (or the token rests): only the square it ended on counts.
    if (endsBonus(boardSquare)) {
        playTrack(track(kDragonTrack));
        setState(kBoardOver);
        boardEndTime = now;
    } else if (jumpTarget(boardSquare) >= 0) {
        boardSquare = jumpTarget(boardSquare);
    }
}

void VedidevAderiraScreen::endBoard(uint32_t now) {
    stopTrack(track(kBonusMusicTrack));
    // The coins of the triggering spin stay bet; the count-up pays the square's prize.
    handOverBonus(kSquarePrizes[static_cast<size_t>(boardSquare)], true);
    lastStepTime = now;
}

int VedidevAderiraScreen::handleBonusClick(int x, int y) {
    const uint32_t now = timeGetTime();
    // The token stays where it is, so the square's prize is paid once kBoardOverMs has passed.
    if (pointInBox(x, y, collectBox)) {
        playTrack(track(kDragonTrack));
        setState(kBoardOver);
        boardEndTime = now;
    } else if (pointInBox(x, y, rollBox) && boardSquare < kLastSquare) {
        // On the last square a throw would carry the token off the board: only Collect answers there.
        playTrack(track(kKnightsTrack));
        // Gives 2000 to 2999 ms, fixed at the click; the face is still drawn as the die turns.
        rollDuration = rollLength(rand15());
        rollStart = now;
        setState(kDieRolling);
    }
    return 0;
}

void VedidevAderiraScreen::drawBonus() {
    // Later pictures cover earlier ones, so the board goes first and the cursor last.
    drawPicture(boardPicture.get(), 0, 0);
    // The token blinks only during the intro and is drawn steadily in the other states.
    if (spinState != kBoardIntro || tokenBlinkOn) {
        const Point place = squarePlaces[static_cast<size_t>(boardSquare)];
        drawPictureAlpha(tokenPicture.get(), place.x, place.y);
    }
    drawPicture(diePictures[dieFace], kDiePlace.x, kDiePlace.y);
    const int mx = mainWindow.input.mouseX;
    const int my = mainWindow.input.mouseY;
    if (pointInBox(mx, my, collectBox))
        drawPicture(collectHighlightPicture.get(), collectBox.x, collectBox.y);
    if (pointInBox(mx, my, rollBox)) drawPicture(rollHighlightPicture.get(), rollBox.x, rollBox.y);
    drawCursor();
}
