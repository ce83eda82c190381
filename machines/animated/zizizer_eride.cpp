/*
 * Runs a five-line slot screen with a balloon-dart bonus on top of the shared five-reel machine. A
 * rules table, built once, sets the machine up, and the overrides add what is particular to this
 * one. Each spin pays the scatter and may arm the bonus before the lines are evaluated. Once the
 * bonus starts, the balloons object holds the game, and its state is copied into the screen's own
 * after every start, update and dart. When an update reports the bonus due, its total is handed
 * over as the award.
 */
#include "machines/animated/zizizer_eride.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/window.h"

namespace {

constexpr const char* kBonusDir = "..\\gfx\\ZizizerEride\\BonusGame\\";
constexpr const char* kCircusFile = "..\\sounds\\ZizizerEride\\circus.wav";

// Lines 1-4 take the common pieces; line 5 draws all of its pieces at the height of its first.
std::array<five_reel::PaylinePieces, 5> paylinePieces() {
    std::array<five_reel::PaylinePieces, 5> pieces{};
    std::copy_n(five_reel::kStandardPaylinePieces.begin(), 5, pieces.begin());
    // Changes only this local copy; the common table used by other lines stays as it is.
    auto& fifth = pieces[4];
    fifth.secondY3 = fifth.whole.y;
    fifth.secondY45 = fifth.whole.y;
    fifth.thirdY = fifth.whole.y;
    return pieces;
}

}  // namespace

// Gives the plain table figure, such as 60 for three of symbol 6; the doubling by wilds is a
// separate setting in rules().
int ZizizerErideScreen::linePays(int symbol, int count) {
    return five_reel::tablePay(kPays, symbol, count);
}

int ZizizerErideScreen::scatterPays(int count) {
    // More than five scatters can show, as a reel may hold several, and they still pay 100. With a
    // total bet of 45, four scatters pay 10 × 45 = 450.
    if (count >= 5) return 100;
    return count == 4 ? 10 : count == 3 ? 2 : 0;
}

// Reduces each reel to whether it shows a scatter, so two on one reel count once. It then tries
// the three runs of neighbours: scatters on reels 2, 3 and 4 start the bonus, while those on 1, 2
// and 4 only pay.
bool ZizizerErideScreen::triggersBonus(const five_reel::Window& window) {
    std::array<bool, five_reel::kReelCount> shows{};
    for (int reel = 0; reel < five_reel::kReelCount; ++reel) {
        shows[static_cast<size_t>(reel)] = five_reel::reelHolds(window, reel, kScatter);
    }
    for (size_t first = 0; first + 3 <= shows.size(); ++first) {
        if (shows[first] && shows[first + 1] && shows[first + 2]) return true;
    }
    return false;
}

const five_reel::MachineRules& ZizizerErideScreen::rules() {
    // Declared before the machine because the lambda below reads it while building the rules.
    static const std::array<five_reel::PaylinePieces, 5> paylines = paylinePieces();
    static const five_reel::MachineRules machine = [] {
        five_reel::MachineRules r = five_reel::bonusMachineRules(kScreenId, kCollected);
        // The bonus pause (7) for 750 ms, from ShowWins once the win is counted, or from RoundOver's
        // pause, which keeps the pause's older start, so the bonus usually begins at once; a click or key
        // with the bonus armed only pays the rest. The balloon bonus 8-11.
        r.bonus = {.introState = 7,
                   .introMs = 750,
                   .firstState = BalloonBonus::kAim,
                   .lastState = BalloonBonus::kHit,
                   .arms = five_reel::BonusArms::ShowWins,
                   .collectPauseLeadsToIntro = true,
                   .collectPauseKeepsIntroStart = true,
                   .clickEntersAtOnce = false,
                   .keyEntersAtOnce = false};
        r.bonusDrawsMenu = true;
        // The outer reels hold 4 scatters in 100 entries and the inner ones 10, so the order here
        // affects both the scatter pay and the bonus chance.
        r.reels = {kOuterReel, kInnerReel, kInnerReel, kInnerReel, kOuterReel};
        r.lineCount = 5;
        r.lines = std::span(five_reel::kStandardLines).first(5);
        r.lineButtonValues = {1, 2, 3, 4, 5};
        r.coinButtonValues = {1, 3, 5, 7, 9};
        // Together with the coins below, the largest bet is 5 × 9 = 45 coins.
        r.maxBetLines = 5;
        r.maxBetCoins = 9;
        r.minBetCoins = 1;
        r.pay.pays = &linePays;
        r.pay.wild.wild = kWild;
        // Wilds help only symbols 2 and 6. Two of symbol 6 and a wild make a run of three, 60
        // doubled to 120 per coin; runs of wilds alone pay from their own row.
        r.pay.wild.replacesOnly = {2, 6};
        r.pay.wildPaysAlone = true;
        r.pay.wildDoubles = true;
        r.scatter = kScatter;
        r.scatterPays = &scatterPays;
        r.introJingle = 1;
        r.pullJingle = 6;
        // The first line shows once 1250 ms have passed since the last change, not since the reels stopped.
        r.lineTimerRestartsAtShowWins = false;
        r.symbolRows = five_reel::symbolRowsOf(kSymbolRows);
        r.layout.numberBoxes = kNumberBoxes;
        r.paylines = paylines;
        r.files.reelPlate = "..\\gfx\\ZizizerEride\\ZizizerErideReels.psd";
        r.files.paytableGlass = "..\\gfx\\ZizizerEride\\ZizizerErideTop.PSD";
        r.files.litPlate = "..\\gfx\\SlotsCommon\\NickelReelPlate5MO.PSD";
        r.files.paytableButton = "..\\gfx\\DizazAvarir\\payglass.PSD";
        r.files.reelsButton = "..\\gfx\\DizazAvarir\\reels.PSD";
        r.files.symbolSheet = "..\\gfx\\zizizereride\\ZizizerErideSymbols.psd";
        r.files.blurPattern = "..\\gfx\\ZizizerEride\\Blurs\\blur%d.PSD";
        // The slots must agree with the numbers used elsewhere: 1 is both the intro and the
        // big-win jingle, kJackpotJingle the jackpot, and 6 the pull.
        r.files.jingles[1] = "..\\sounds\\ZizizerEride\\circintr.wav";
        r.files.jingles[kJackpotJingle] = "..\\sounds\\ZizizerEride\\circus.wav";
        r.files.jingles[6] = "..\\sounds\\Slots\\onepull.wav";
        return r;
    }();
    return machine;
}

// Creates the sound objects empty, because loadMachineSounds and the bonus call straight into
// them; the files are read later.
ZizizerErideScreen::ZizizerErideScreen() : FiveReelMachine(rules()) {
    popSound = std::make_unique<Sound>();
    bustSound = std::make_unique<Sound>();
    cashSound = std::make_unique<Sound>();
    circusSound = std::make_unique<Sound>();
}

ZizizerErideScreen::~ZizizerErideScreen() {
    // The fonts go here because releaseMachineImages drops only the pictures.
    totalFont.reset();
    bustFont.reset();
    ZizizerErideScreen::releaseMachineImages();
}

// ---- the spin ----

void ZizizerErideScreen::testsBeforeLines() {
    // The scatter pays on its count alone, whether or not its reels are adjacent enough to arm the
    // bonus.
    payScatter();
    if (triggersBonus(reelWindow)) armBonus();
}

void ZizizerErideScreen::chooseWinJingle() {
    // Without a bet both thresholds would be 0, and even a win of nothing would play the jackpot
    // tune.
    if (totalBet <= 0) return;
    // The higher threshold is tested first, since such a win passes the lower one too. At a total
    // bet of 45 the jackpot tune needs 4500 and the big-win tune 1125.
    if (win >= 100 * totalBet) {
        playJingle(kJackpotJingle, 100);
    } else if (win >= 25 * totalBet) {
        playJingle(kBigWinJingle, 100);
    }
}

void ZizizerErideScreen::onRoundReset() {
    // Keeps a bonus armed in one round from carrying over into the next.
    disarmBonus();
}

// ---- the balloon bonus ----

void ZizizerErideScreen::startBonus(uint32_t now) {
    clearPaid();
    // Must come before the state is copied below, as it puts the balloons into their opening
    // state.
    balloons.setUp(now);
    circusSound->load(&soundSystem, kCircusFile, 4);
    if (currentPlayer.optionToggle) circusSound->playLooping(0);
    setState(balloons.state);
}

void ZizizerErideScreen::updateBonus() {
    // The balloons keep the timing and report sounds through the callback, so the game logic holds
    // no sound objects. The result says whether the award is due.
    const bool due = balloons.update(timeGetTime(), [this](BalloonBonus::Sound sound) {
        switch (sound) {
            case BalloonBonus::Sound::Pop:
                popSound->play(0);
                break;
            case BalloonBonus::Sound::Bust:
                bustSound->play(0);
                break;
            case BalloonBonus::Sound::Cash:
                // The cash sound gives way to a jingle that is still playing.
                if (!jinglePlaying()) cashSound->play(0);
                break;
        }
    });
    // Copied before the award is handed over; done afterwards, it would overwrite the state that
    // the end of the bonus leaves.
    setState(balloons.state);
    if (due) endBonusWithAward(balloons.bonusTotal);
}

void ZizizerErideScreen::onBonusEnd(BonusEnd how) {
    if (how == BonusEnd::Forfeit) return;  // leaving before the BUST: nothing is handed over
    // The tune was started as a loop, so it has to be stopped explicitly.
    circusSound->stopAll();
    balloons.state = 0;
}

std::optional<int64_t> ZizizerErideScreen::shownBonusAward() const {
    // After the BUST the board shows the total, final.
    if (spinState == BalloonBonus::kBust) return balloons.bonusTotal;
    return std::nullopt;
}

int ZizizerErideScreen::handleBonusClick(int x, int y) {
    // The order decides who gets the click: an open menu first, then a menu about to open, then
    // the paytable's close box, and only what remains throws a dart. A click on the menu therefore
    // never costs a throw.
    if (menuTakesClicks()) return passClickToMenu(x, y);
    if (!paytableOpen && openMenuAt(x, y)) return 0;
    // The paytable page may be closed during the bonus, not opened; it does not stop the darts.
    if (paytableOpen && pointInBox(x, y, rules().layout.paytableClose)) {
        setPaytableOpen(false);
        cue(Cue::Click);
        return 0;
    }
    balloons.throwDart(x, y);
    // A throw may move the balloon game to another state, so the screen follows at once instead of
    // at the next update.
    setState(balloons.state);
    return 0;
}

int ZizizerErideScreen::handleKey(int character) {
    // These two keys are swallowed during the bonus; all others go on to the common handling.
    if (isBonusState() && (character == '.' || character == '>')) return 0;
    return FiveReelMachine::handleKey(character);
}

// ---- drawing ----

void ZizizerErideScreen::drawBalloonPrizes() {
    for (int i = 0; i < BalloonBonus::kBalloons; ++i) {
        const auto b = static_cast<size_t>(i);
        // A balloon still visible has not been popped, so its prize stays hidden.
        if (balloons.visible[b]) continue;
        if (balloons.kind[b] == BalloonBonus::kBustKind) {
            const Point at = BalloonBonus::balloonPlace(i);
            // A popped balloon with no prize and not of the bust kind gets no text at all. The
            // fonts are tested because they exist only once the images are loaded.
            if (bustFont) bustFont->drawText("BUST!", at.x + kBustTextOffset.x, at.y + kBustTextOffset.y);
        } else if (balloons.prize[b] != 0 && meterFont) {
            meterFont->drawTextInRect(BitmapFont::formatThousands(balloons.prize[b]),
                                      BalloonBonus::prizeTextBox(i), BitmapFont::kAlignCenter,
                                      BitmapFont::kAlignCenter);
        }
    }
    if (totalFont) {
        totalFont->drawTextInRect(BitmapFont::formatThousands(balloons.bonusTotal), kTotalBox,
                                  BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
    }
}

// Paints from back to front: board, popped balloons, prizes, tab, menu, common screen parts and
// finally the dart. An open paytable replaces all of it.
void ZizizerErideScreen::drawBonus() {
    if (paytableOpen) {
        drawPaytablePage();
        return;
    }
    drawPicture(boardPicture.get(), 0, 0);
    if (spinState == BalloonBonus::kBust) {
        // After the bust the whole balloon area is shown popped in one copy, including balloons
        // never hit.
        drawPart(poppedBoardPicture.get(), kPoppedBoard, kPoppedBoard.left, kPoppedBoard.top);
    } else {
        for (int i = 0; i < BalloonBonus::kBalloons; ++i) {
            if (balloons.visible[static_cast<size_t>(i)]) continue;
            const Point at = BalloonBonus::balloonPlace(i);
            // The popped board lines up with the full one, so each piece is taken from and drawn
            // to the same place.
            drawPart(poppedBoardPicture.get(),
                     Rect{at.x, at.y, at.x + BalloonBonus::kWidth, at.y + BalloonBonus::kPictureHeight}, at.x,
                     at.y);
        }
    }
    drawBalloonPrizes();
    if (balloons.tabShown) {
        drawWhole(tabPicture.get(), kTabPlace.x, kTabPlace.y);
        // lastHit is below zero while no balloon has been hit and would be a bad index.
        if (totalFont && balloons.lastHit >= 0) {
            totalFont->drawTextInRect(
                BitmapFont::formatThousands(balloons.prize[static_cast<size_t>(balloons.lastHit)]),
                kTabTextBox, BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
        }
    }
    drawDropdown();
    Screen::draw();
    // Drawn last so nothing covers it, and raised so that its point sits on the mouse: at mouse y
    // 300 the picture's top is at 254.
    drawWhole(dartPicture.get(), mainWindow.input.mouseX, mainWindow.input.mouseY - kDartRise);
}

// ---- pictures and sounds ----

void ZizizerErideScreen::loadMachineImages() {
    loadPictureInto(boardPicture, std::string(kBonusDir) + "BalloonBonus.psd", false);
    loadPictureInto(poppedBoardPicture, std::string(kBonusDir) + "BalloonBonus1.psd", false);
    loadPictureInto(dartPicture, std::string(kBonusDir) + "dart.psd", true);
    loadPictureInto(tabPicture, "..\\gfx\\zizizereride\\BonusGame\\tab.PSD", true);
    // Loading again replaces the earlier fonts, since the owning pointers free the old ones.
    totalFont = std::make_unique<CashierFont>(&display);
    totalFont->setColor(0, 0, 0);
    bustFont = std::make_unique<PlayerBoxFont>(&display);
    bustFont->setColor(255, 255, 255);
}

void ZizizerErideScreen::releaseMachineImages() {
    for (auto* p : {&boardPicture, &poppedBoardPicture, &tabPicture, &dartPicture}) p->reset();
}

void ZizizerErideScreen::loadMachineSounds() {
    // Decoded now, on the loader thread: the bonus's start loads it again from the decoded samples.
    circusSound->load(&soundSystem, kCircusFile, 4);
    popSound->load(&soundSystem, "..\\sounds\\ZizizerEride\\balpop.wav", 1);
    bustSound->load(&soundSystem, "..\\sounds\\ZizizerEride\\balletgo.wav", 1);
    cashSound->load(&soundSystem, "..\\sounds\\ZizizerEride\\cashrng2.wav", 3);
}
