/*
 * Sets up one five-reel machine and runs its cannon bonus. The rules table is built once and
 * handed to the base class, and the spin hooks add the scatter trigger, reel-stop sounds and the
 * waving flag. Three or more scatters arm the bonus, whose game logic lives in the cannon object.
 * Each call that starts, steps or clicks the bonus then copies cannon.state into the machine's own
 * state, so the two must stay in step. Drawing reads the cannon object without changing it, and
 * pictures and sounds must be loaded before they show or play.
 */
#include "machines/animated/jolly_roger.h"

#include <algorithm>
#include <cstdio>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/window.h"
#include "machines/animated/digit_font.h"

namespace {

constexpr const char* kBonusDir = "..\\gfx\\JollyRoger\\JollyRogerBonus\\";
constexpr std::array<const char*, CannonBonus::kShips> kShipNames{"dingy", "smallBoat", "galleon", "frigate"};
// Same order as kShipNames. The loader reads this many pictures per ship and drawShips stops at
// the last one, so a count above the files on disk leaves later hits without a picture.
constexpr std::array<int, CannonBonus::kShips> kShipPictureCount{1, 3, 3, 4};

// Both numbers go to snprintf whatever the pattern holds; printf ignores surplus arguments, so
// patterns with no number or one number work too. The formatted name is cut at 127 characters, not
// counting the folder.
std::string bonusFile(const char* pattern, int a = 0, int b = 0) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, a, b);
    return std::string(kBonusDir) + name;
}

}  // namespace

int JollyRogerScreen::linePays(int symbol, int count) {
    return five_reel::tablePay(kPays, symbol, count);
}

// Two scatters give 2, three give 5, four give 20. The window has 15 cells, so counts above five
// are capped first, which also keeps the index inside the five-entry table.
int JollyRogerScreen::scatterPays(int count) {
    if (count >= 5) return 50;
    static constexpr int kByCount[5] = {0, 0, 2, 5, 20};
    return count < 0 ? 0 : kByCount[count];
}

const five_reel::MachineRules& JollyRogerScreen::rules() {
    // Built on the first call and shared afterwards. The constructor calls this before its base
    // exists, so nothing here may depend on the object's own members.
    static const five_reel::MachineRules machine = [] {
        five_reel::MachineRules r = five_reel::bonusMachineRules(kScreenId, kCollected);
        // Set after the shared defaults, so it replaces whatever collect exit they chose.
        r.collectExit = five_reel::CollectExit::ShowWinsNextUpdate;
        // BonusIntro 6 for 2000 ms, from ShowWins's count-up tick or a collect; the cannon bonus 7-12.
        r.bonus = {.introState = 6,
                   .introMs = 2000,
                   .firstState = CannonBonus::kAim,
                   .lastState = CannonBonus::kAward,
                   .arms = five_reel::BonusArms::Always,
                   .countedWinStarts = five_reel::IntroStart::CountUpTick};
        r.reels = {kReel, kReel, kReel, kReel, kReel};
        r.pay.pays = &linePays;
        // The wild neither stands in for nor extends the scatter; the other exclusion slots stay
        // 0, meaning unused.
        r.pay.wild = {kWild, {kScatter}};
        r.pay.wildPaysAlone = true;
        // Doubling applies only when the symbol's own pay is used. With a symbol pay of 10 and a
        // wild-only pay of 15, the line pays 15, because the comparison uses the undoubled 10;
        // with a wild-only pay of 8 it pays 20.
        r.pay.wildDoubles = true;
        r.scatter = kScatter;
        r.scatterPays = &scatterPays;
        // The higher ratio must come first, since the first entry reached wins. At a total bet of
        // 45, a rest of 4500 plays jingle 8, while 1125 (ratio 25) plays 9, or 10 on an odd draw.
        r.bigWinJingles = {{{100, 8}, {25, 9, 10}}};
        r.symbolRows = five_reel::symbolRowsOf(kSymbolRows);
        r.files.reelPlate = "..\\gfx\\JollyRoger\\JollyRogerReelPlate.psd";
        r.files.paytableGlass = "..\\gfx\\JollyRoger\\JollyPayglass.PSD";
        r.files.symbolSheet = "..\\gfx\\JollyRoger\\JollyRogerReel.psd";
        r.files.blurPattern = "..\\gfx\\JollyRoger\\JollyBlurs\\blur%d.PSD";
        r.files.spinMusic = "..\\sounds\\JollyRoger\\joro-storyboard.wav";
        // The slot numbers are a contract: 1 is the default intro jingle, 6 and 7 are played by
        // chooseWinJingle and onReelStop, and 8 to 10 are named in bigWinJingles.
        r.files.jingles[1] = "..\\sounds\\JollyRoger\\joro-intro.wav";
        r.files.jingles[6] = "..\\sounds\\JollyRoger\\joro-treasure.wav";
        r.files.jingles[7] = "..\\sounds\\JollyRoger\\joro-jollyroger.wav";
        r.files.jingles[8] = "..\\sounds\\JollyRoger\\joro-jackpot.wav";
        r.files.jingles[9] = "..\\sounds\\JollyRoger\\joro-bigwin.wav";
        r.files.jingles[10] = "..\\sounds\\JollyRoger\\joro-bigpay1.wav";
        return r;
    }();
    return machine;
}

JollyRogerScreen::JollyRogerScreen() : FiveReelMachine(rules()), cannon(timeGetTime()) {
    flagTime = timeGetTime();
    // The sound objects start empty; loadMachineSounds fills them and dereferences them without a
    // check, so they must exist by then.
    for (auto& sound : cannonSounds) sound = std::make_unique<Sound>();
    for (auto& sound : shipHitSounds) sound = std::make_unique<Sound>();
    splashSound = std::make_unique<Sound>();
    bonusMusic = std::make_unique<Sound>();
}

// The fonts are dropped here because releaseMachineImages leaves them alone. The class name in the
// call pins this class's own version.
JollyRogerScreen::~JollyRogerScreen() {
    totalFont.reset();
    prizeFont.reset();
    JollyRogerScreen::releaseMachineImages();
}

// ---- the spin ----

void JollyRogerScreen::testsBeforeLines() {
    const int scatters = payScatter();
    if (scatters >= 3) {
        armBonus();
        // The shot count is fixed here, while the number of scatters is known; startBonus receives
        // only the time.
        cannon.shotsLeft = CannonBonus::shotsFor(scatters);
    }
}

// Scans the whole reel before playing anything, so two scatters on one reel still make one cannon
// sound. A reel with both symbols plays the cannon and the jingle.
void JollyRogerScreen::onReelStop(int reel) {
    bool scatter = false;
    bool wild = false;
    for (int row = 0; row < five_reel::kRowCount; ++row) {
        const int symbol = reelWindow[static_cast<size_t>(five_reel::cellOf(reel, row))];
        scatter = scatter || symbol == kScatter;
        wild = wild || symbol == kWild;
    }
    if (scatter) playSound(cannonSounds[rand15() % 3].get(), currentPlayer.soundVolume);
    if (wild) playJingle(7, 100);
}

void JollyRogerScreen::chooseWinJingle() {
    // One matching line is enough, and several still start the jingle once. lineSymbol must
    // already hold this spin's results.
    if (std::find(lineSymbol.begin(), lineSymbol.end(), kTreasure) != lineSymbol.end()) playJingle(6, 100);
}

void JollyRogerScreen::startShowWinsAnimations(uint32_t now) {
    flagFrame = 0;
    flagTime = now;
}

void JollyRogerScreen::updateShowWinsAnimations(uint32_t now) {
    // The step needs strictly more than kFlagStepMs. The timer restarts from now, so a late update
    // moves the flag one frame and does not catch up.
    if (now - flagTime <= kFlagStepMs) return;
    flagFrame = (flagFrame + 1) % kFlagFrames;
    flagTime = now;
}

uint32_t JollyRogerScreen::msUntilShowWinsAnimationStep(uint32_t now) const {
    // Uses the same start time and step as updateShowWinsAnimations; change them together, or the
    // reported wait no longer matches the real step.
    return msUntilAfter(now, flagTime, kFlagStepMs);
}

// ---- the cannon bonus ----

void JollyRogerScreen::startBonus(uint32_t now) {
    cannon.setUp(now);
    if (currentPlayer.optionToggle) bonusMusic->playLooping(0, &bonusMusicVoice);
    // Comes after setUp so that the machine takes over the state the cannon object begins in.
    setState(cannon.state);
}

void JollyRogerScreen::updateBonus() {
    // The callback's variant indexes the sound arrays unchecked: 0-2 for the cannon, 0-1 for a
    // ship hit. The splash ignores it.
    const bool award = cannon.update(timeGetTime(), [this](CannonBonus::Sound sound, int variant) {
        switch (sound) {
            case CannonBonus::Sound::Cannon:
                cannonSounds[variant]->play(0);
                break;
            case CannonBonus::Sound::ShipHit:
                shipHitSounds[variant]->play(0);
                break;
            case CannonBonus::Sound::Splash:
                splashSound->play(0);
                break;
        }
    });
    setState(cannon.state);
    if (!award) return;
    // Reached once the cannon game reports its award. Paid is cleared before the total is booked,
    // so the clearing cannot touch the new award. The bonus is disarmed before ShowWins returns,
    // since an armed bonus would lead into the intro again when the count ends.
    clearPaid();
    disarmBonus();
    bookBonusAward(cannon.bonusTotal);
    bonusMusic->stopVoice(bonusMusicVoice);
    bonusMusicVoice = -1;
    cannon.state = 0;
    setState(rules().states.showWins);
}

int JollyRogerScreen::handleBonusClick(int x, int y) {
    cannon.pickCannon(x, y);
    // A click may change the cannon's state, so it is copied at once instead of waiting for the
    // next update.
    setState(cannon.state);
    return 0;
}

// ---- drawing ----

Surface* JollyRogerScreen::animationFrame(int symbol) const {
    return symbol == kWild ? flagPictures[flagFrame].get() : nullptr;
}

void JollyRogerScreen::drawShips() {
    // Draws from the highest ship index down, so lower ones overlap higher ones. Ship 0 is handled
    // after the loop: it has one picture, does not sink and disappears at its first hit.
    for (int ship = CannonBonus::kShips - 1; ship >= 1; --ship) {
        const auto s = static_cast<size_t>(ship);
        const int picture = std::min(cannon.shipHits[s], kShipPictureCount[s] - 1);
        Surface* p = shipPictures[s][static_cast<size_t>(picture)].get();
        if (!p || !p->isCreated()) continue;
        const int offset = cannon.sinkOffset[s - 1];
        if (p->height - offset <= 0) continue;
        // Sinking cuts rows off the bottom and moves the rest down by the same amount, keeping the
        // waterline fixed. A 200-high picture at offset 50 shows rows 0-150 from y + 50, still
        // ending at y + 200. Once the offset reaches the height, the ship is skipped.
        drawPart(p, Rect{0, 0, p->width, p->height - offset}, kShipPlaces[s].x, kShipPlaces[s].y + offset);
    }
    if (cannon.shipHits[0] == 0) drawWhole(shipPictures[0][0].get(), kShipPlaces[0].x, kShipPlaces[0].y);
}

void JollyRogerScreen::drawCannons() {
    const int state = cannon.state;
    for (int i = 0; i < 5; ++i) {
        const auto c = static_cast<size_t>(i);
        const bool firing = i == cannon.firingCannon;
        // The firing cannon is left out here and drawn after the loop, so its smoke and body lie
        // over the other cannons and fuses.
        if (!(firing && state == CannonBonus::kFire)) {
            drawWhole(cannonStillPictures[c].get(), kCannonPlaces[c].x, kCannonPlaces[c].y);
        }
        Surface* fuse = firing && state == CannonBonus::kFuse ? fusePictures[cannon.fuseFrame].get()
                                                              : stillFusePicture.get();
        drawWhole(fuse, kFusePlaces[c].x, kFusePlaces[c].y);
    }
    if (state == CannonBonus::kFire && cannon.firingCannon >= 0) {
        const auto c = static_cast<size_t>(cannon.firingCannon);
        drawWhole(smokePictures[cannon.smokeFrame].get(), kSmokePlaces[c].x, kSmokePlaces[c].y);
        // Early recoil frames use the firing pictures; from kRecoilStill on, the still picture
        // returns. Only frames 0-4 are loaded, so kRecoilStill must not exceed 5.
        Surface* body = cannon.recoilFrame < CannonBonus::kRecoilStill
                            ? cannonFiringPictures[c][cannon.recoilFrame].get()
                            : cannonStillPictures[c].get();
        drawWhole(body, kCannonPlaces[c].x, kCannonPlaces[c].y);
    }
}

// Paints back to front, so the order of the calls decides what covers what: water, ships, the
// cannon row, the cannons, then the impact and prize.
void JollyRogerScreen::drawBonus() {
    drawPicture(bonusBackground.get(), 0, 0);
    for (int i = 0; i < cannon.shotsLeft; ++i) drawWhole(cannonballPicture.get(), 7 + 45 * i, 7);
    if (totalFont) {
        totalFont->drawTextInRect(BitmapFont::formatThousands(cannon.bonusTotal), kTotalBox,
                                  BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
    }
    for (int i = 0; i < 3; ++i) {
        // Blends three consecutive frames of the five, wrapping round: phase 4 draws frames 4, 0
        // and 1. The alpha belongs to the frame, not to the layer.
        const int frame = (cannon.waterPhase + i) % 5;
        Surface* water = waterPictures[frame].get();
        if (!water || !water->isCreated() || !display.backSurface) continue;
        Rect whole{0, 0, water->width, water->height};
        water->blitBlend(display.backSurface.get(), kWaterPlace.x, kWaterPlace.y, &whole,
                         std::clamp(cannon.waterAlpha[static_cast<size_t>(frame)], 0, 255));
    }
    drawShips();
    drawWhole(cannonRowPicture.get(), kCannonRowPlace.x, kCannonRowPlace.y);
    drawCannons();
    if (cannon.state == CannonBonus::kImpact) {
        // Target 0 is a miss into the water; other values are the ship index plus one, so 2 means
        // ship 1.
        if (cannon.shotTarget == 0) {
            drawWhole(splashPictures[cannon.splashFrame].get(), kSplashPlace.x, kSplashPlace.y);
        } else {
            const auto ship = static_cast<size_t>(cannon.shotTarget - 1);
            // Each ship has three smoke places, chosen by its hits so far; a fourth hit reuses the
            // third place.
            const int hits = std::clamp(cannon.shipHits[ship], 1, 3);
            const Point at = kHitSmokePlaces[ship][static_cast<size_t>(hits - 1)];
            drawWhole(hitSmokePictures[cannon.hitFrame].get(), at.x, at.y);
        }
    }
    if (cannon.state == CannonBonus::kShotPrize && prizeFont) {
        prizeFont->drawTextInRect(BitmapFont::formatThousands(cannon.shotPrize), Rect{0, 0, 800, 600},
                                  BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
    }
    // Drawn last so the torch at the mouse position stays above everything else.
    drawWhole(torchPictures[cannon.torchFrame].get(), mainWindow.input.mouseX, mainWindow.input.mouseY);
}

// ---- pictures and sounds ----

void JollyRogerScreen::loadMachineImages() {
    for (int i = 0; i < kFlagFrames; ++i) {
        char path[128];
        std::snprintf(path, sizeof path, "..\\gfx\\JollyRoger\\jrFlagPSDs\\jrFlag.%02d.psd", i + 1);
        loadPictureInto(flagPictures[i], path, false);
    }
    loadPictureInto(bonusBackground, bonusFile("jrBackground.psd"), false);
    for (int i = 0; i < 5; ++i)
        loadPictureInto(waterPictures[i], bonusFile("waterAnim\\water%d.psd", i + 1), false);
    loadPictureInto(cannonRowPicture, bonusFile("cannons.psd"), true);
    loadPictureInto(stillFusePicture, bonusFile("fuse\\fuse.psd"), true);
    for (int i = 0; i < CannonBonus::kFuseFrames; ++i)
        loadPictureInto(fusePictures[i], bonusFile("fuse\\fuse.%.2d.psd", i), true);
    for (int i = 0; i < CannonBonus::kSmokeFrames; ++i)
        loadPictureInto(smokePictures[i], bonusFile("smoke\\smoke.%.2d.psd", i), true);
    // These files are numbered from 02, so frame 0 is hitSmoke.02.psd; the fuse and smoke files
    // start at 00, the splash and torch files at 01.
    for (int i = 0; i < CannonBonus::kHitSmokeFrames; ++i)
        loadPictureInto(hitSmokePictures[i], bonusFile("hitSmoke\\hitSmoke.%.2d.psd", i + 2), true);
    for (int i = 0; i < CannonBonus::kSplashFrames; ++i)
        loadPictureInto(splashPictures[i], bonusFile("splash\\splash.%.2d.psd", i + 1), true);
    loadPictureInto(cannonballPicture, bonusFile("cannonball.psd"), true);
    for (int i = 0; i < 5; ++i)
        loadPictureInto(torchPictures[i], bonusFile("torch\\torch.%.2d.psd", i + 1), true);
    for (int c = 0; c < 5; ++c) {
        loadPictureInto(cannonStillPictures[c], bonusFile("Cannon%d\\cannon%d.psd", c + 1, c + 1), true);
        for (int f = 0; f < 5; ++f) {
            // Three numbers are needed here, one more than bonusFile takes, so the name is
            // formatted on the spot.
            char name[64];
            std::snprintf(name, sizeof name, "cannon%d\\cannon%d.%.2d.psd", c + 1, c + 1, f);
            loadPictureInto(cannonFiringPictures[c][f], std::string(kBonusDir) + name, true);
        }
    }
    for (size_t ship = 0; ship < kShipNames.size(); ++ship) {
        for (int n = 0; n < kShipPictureCount[ship]; ++n) {
            // The first picture has no number and the next is 2: galleon.psd, galleon2.psd,
            // galleon3.psd.
            const std::string name =
                std::string(kShipNames[ship]) + (n == 0 ? "" : std::to_string(n + 1)) + ".psd";
            loadPictureInto(shipPictures[ship][static_cast<size_t>(n)], std::string(kBonusDir) + name, true);
        }
        if (ship >= 1) {
            Surface* first = shipPictures[ship][0].get();
            // The sinking ships take their height from the undamaged picture, or 0 when it did not
            // load. Ship 0 has no entry, hence the index shifted by one.
            cannon.sinkHeight[ship - 1] = first && first->isCreated() ? first->height : 0;
        }
    }
    totalFont = std::make_unique<CashierFont>(&display);
    totalFont->setColor(255, 255, 255);
    prizeFont = std::make_unique<JollyRogerFont>(&display);
}

// Empties every picture slot but keeps the fonts and sounds. Resetting an empty slot does nothing,
// so a second call has no effect.
void JollyRogerScreen::releaseMachineImages() {
    for (auto& p : flagPictures) p.reset();
    for (auto* p : {&bonusBackground, &cannonRowPicture, &stillFusePicture, &cannonballPicture}) p->reset();
    for (auto& p : waterPictures) p.reset();
    for (auto& p : fusePictures) p.reset();
    for (auto& p : smokePictures) p.reset();
    for (auto& p : hitSmokePictures) p.reset();
    for (auto& p : splashPictures) p.reset();
    for (auto& p : torchPictures) p.reset();
    for (auto& p : cannonStillPictures) p.reset();
    for (auto& row : cannonFiringPictures) {
        for (auto& p : row) p.reset();
    }
    for (auto& ship : shipPictures) {
        for (auto& p : ship) p.reset();
    }
}

void JollyRogerScreen::loadMachineSounds() {
    for (int i = 0; i < 3; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "..\\sounds\\JollyRoger\\joro-cannon%d.wav", i + 1);
        // File numbers run one ahead of the index. These three sounds serve both the reel stops
        // and the bonus shots, so their number must match the rand15() % 3 in onReelStop.
        cannonSounds[i]->load(&soundSystem, path, 2);
    }
    shipHitSounds[0]->load(&soundSystem, "..\\sounds\\JollyRoger\\joro-shiphit.wav", 1);
    shipHitSounds[1]->load(&soundSystem, "..\\sounds\\JollyRoger\\joro-shiphit2.wav", 1);
    splashSound->load(&soundSystem, "..\\sounds\\JollyRoger\\joro-splash.wav", 1);
    bonusMusic->load(&soundSystem, "..\\sounds\\JollyRoger\\joro-bonus.wav", 1);
}
