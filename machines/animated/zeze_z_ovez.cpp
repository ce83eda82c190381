/*
 * Runs a five-reel machine whose bonus is a bowling game, with FiveReelMachine handling the spin
 * and BowlingBonus keeping the game's state and scores. As lines are paid, payLine counts strikes
 * and spares and may arm the bonus; the counts wait in strikeCount and spareCount until startBonus
 * turns them into a set-up of frames and multiplier balls, and onRoundReset clears them. During
 * the bonus a click or update goes to the bowling object first, and its state is then copied to
 * the machine. A click that starts a roll also loads the pin pictures for its outcome, from file
 * bytes kept in memory where possible.
 */
#include "machines/animated/zeze_z_ovez.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/gamepath.h"
#include "machines/animated/digit_font.h"

namespace {

constexpr const char* kMachineDir = "..\\gfx\\ZezeZOvez\\";
constexpr const char* kBonusDir = "..\\gfx\\ZezeZOvez\\ZezeZOvezBonus\\";

// A pattern may use fewer than three numbers, as printf ignores surplus arguments. The 128-byte
// limit applies to the formatted name alone, because the directory is added afterwards; a longer
// name would be cut short.
std::string file(const char* dir, const char* pattern, int a = 0, int b = 0, int c = 0) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, a, b, c);
    return std::string(dir) + name;
}

bool anyLineShows(const std::array<int, five_reel::kMaxLines>& lineSymbol, int symbol) {
    return std::find(lineSymbol.begin(), lineSymbol.end(), symbol) != lineSymbol.end();
}

}  // namespace

// The symbol picks the row of kPays and the run length the column. Static, so that rules() can
// store its address without a screen object.
int ZezeZOvezScreen::linePays(int symbol, int count) {
    return five_reel::tablePay(kPays, symbol, count);
}

// Built on the first call and kept for the rest of the program. The constructor passes the result
// to the base class before this class's members exist, so nothing here may depend on a screen.
const five_reel::MachineRules& ZezeZOvezScreen::rules() {
    static const five_reel::MachineRules machine = [] {
        five_reel::MachineRules r = five_reel::bonusMachineRules(kScreenId, kRoundOver);
        // BonusIntro 6 for 1000 ms, once the win is counted or collected; the bowling bonus 7-11.
        r.bonus = {.introState = 6,
                   .introMs = 1000,
                   .firstState = BowlingBonus::kAim,
                   .lastState = BowlingBonus::kAward,
                   .arms = five_reel::BonusArms::Always};
        r.reels = {kReel, kReel, kReel, kReel, kReel};
        r.pay.pays = &linePays;
        // The empty list bars no symbol, so the wild may stand in for any of them.
        r.pay.wild = {kWild, {}};
        // Five wilds pay on their own; fewer never beat a symbol's pay, and no pay is doubled.
        r.pay.wildPaysAlone = true;
        r.bigWinJingles = {{{100, 10}, {25, 11}}};
        r.collectKeysBlockedWhileBonusArmed = true;
        r.blurPhase = {0, 0, 0, 0, 0};
        r.symbolRows = five_reel::symbolRowsOf(kSymbolRows);
        r.files.reelPlate = "..\\gfx\\ZezeZOvez\\ZezeZOvezReelPlate.psd";
        r.files.paytableGlass = "..\\gfx\\ZezeZOvez\\ZezeZOvezPayglass.PSD";
        r.files.symbolSheet = "..\\gfx\\ZezeZOvez\\ZezeZOvezReels.psd";
        r.files.blurSheet = "..\\gfx\\ZezeZOvez\\ZezeZOvezReelBlurs.psd";
        r.files.spinMusic = "..\\sounds\\ZezeZOvez\\bowl-storyboard.wav";
        r.files.jingles[1] = "..\\sounds\\ZezeZOvez\\bowl-intro.wav";
        r.files.jingles[6] = "..\\sounds\\ZezeZOvez\\bowl-beer.wav";
        r.files.jingles[7] = "..\\sounds\\ZezeZOvez\\bowl-spare.wav";
        r.files.jingles[8] = "..\\sounds\\ZezeZOvez\\bowl-ball.wav";
        r.files.jingles[10] = "..\\sounds\\ZezeZOvez\\bowl-jackpot.wav";
        r.files.jingles[11] = "..\\sounds\\ZezeZOvez\\bowl-bigpay.wav";
        return r;
    }();
    return machine;
}

// Counts by position-free matching: gaps between the symbols don't matter, unlike in the run that
// decides a line's pay.
ZezeZOvezScreen::StrikesAndSpares ZezeZOvezScreen::countOn(const five_reel::SymbolList& line) {
    StrikesAndSpares n;
    for (const int s : line) {
        if (s == kStrike) ++n.strikes;
        if (s == kSpare) ++n.spares;
    }
    return n;
}

// Creates the Sound objects empty; loadMachineSounds fills them later and needs them to exist by
// then.
ZezeZOvezScreen::ZezeZOvezScreen() : FiveReelMachine(rules()) {
    for (auto& s : strikeSounds) s = std::make_unique<Sound>();
    ballRollSound = std::make_unique<Sound>();
    bonusLoopSound = std::make_unique<Sound>();
}

ZezeZOvezScreen::~ZezeZOvezScreen() {
    smallFont.reset();
    bigFont.reset();
    ZezeZOvezScreen::releaseMachineImages();
}

// ---- the spin ----

int ZezeZOvezScreen::payLine(const five_reel::SymbolList& line, int lineIndex) {
    // Strikes and spares count wherever they stand on the line, whether it pays or not.
    const StrikesAndSpares n = countOn(line);
    // Strikes are tested first, so a line with enough of both counts for its strikes alone. Taking
    // the maximum keeps the best line instead of a sum: if qualifying lines hold 3 and 4 strikes,
    // strikeCount ends at 4, not 7. Two different lines can still leave both counts set.
    if (n.strikes >= kTriggerCount) {
        strikeCount = std::max(strikeCount, n.strikes);
        armBonus();
    } else if (n.spares >= kTriggerCount) {
        spareCount = std::max(spareCount, n.spares);
        armBonus();
    }
    // The base class still works out the line's ordinary pay, so arming the bonus neither replaces
    // nor changes it.
    return FiveReelMachine::payLine(line, lineIndex);
}

// The order sets the priority, so one jingle plays at most: spares first, then symbol 3, then
// symbol 4.
void ZezeZOvezScreen::chooseWinJingle() {
    if (anyLineShows(lineSymbol, kSpare)) {
        playJingle(7, 100);
    } else if (anyLineShows(lineSymbol, 3)) {
        playJingle(8, 100);
    } else if (anyLineShows(lineSymbol, 4)) {
        playJingle(6, 100);
    }
}

void ZezeZOvezScreen::startShowWinsAnimations(uint32_t now) {
    strikeFrame = 0;
    spareFrame = 0;
    cellFrameTime = now;
}

void ZezeZOvezScreen::updateShowWinsAnimations(uint32_t now) {
    // A step needs more than kCellFrameMs since the last one, and the unsigned difference stays
    // right when the clock wraps. Restarting from now means a late call moves one frame instead of
    // several.
    if (now - cellFrameTime <= kCellFrameMs) return;
    strikeFrame = (strikeFrame + 1) % kCellFrames;
    spareFrame = (spareFrame + 1) % kCellFrames;
    cellFrameTime = now;
}

uint32_t ZezeZOvezScreen::msUntilShowWinsAnimationStep(uint32_t now) const {
    return msUntilAfter(now, cellFrameTime, kCellFrameMs);
}

// The counts must go back to 0 here because payLine takes a maximum with the old value; a leftover
// count would enlarge a later round's bonus.
void ZezeZOvezScreen::onRoundReset() {
    strikeCount = 0;
    spareCount = 0;
    disarmBonus();
}

// ---- the bonus ----

void ZezeZOvezScreen::startBonus(uint32_t now) {
    if (currentPlayer.optionToggle) bonusLoopSound->playLooping(0, &bonusLoopVoice);
    const BowlingBonus::SetUp setUp = BowlingBonus::setUpFor(strikeCount, spareCount);
    bowling.start(setUp, now);
    // Turns the set-up into picture indexes: 4, 6, 8 and 10 frames give 0, 1, 2 and 3, matching
    // the (f + 2) * 2 in the file names that loadMachineImages reads, and 1 or 2 multiplier balls
    // give 0 or 1.
    const int frames = setUp.frames / 2 - 2;
    const int balls = setUp.multiplierBalls - 1;
    // Slot 0 is the lit picture and slot 1 the unlit one. An index outside the tables leaves null
    // instead of reading past them. These pointers are borrowed, so releaseMachineImages has to
    // clear them.
    for (int i = 0; i < 2; ++i) {
        framesIndicators[i] = frames >= 0 && frames < 4 ? framesPictures[frames][i].get() : nullptr;
        multiplierIndicators[i] = balls >= 0 && balls < 2 ? multiplierPictures[balls][i].get() : nullptr;
    }
    setState(bowling.state);
}

void ZezeZOvezScreen::updateBonus() {
    // The callback picks one of three strike sounds, so the variant must lie within 0-2.
    const bool due = bowling.update(timeGetTime(), [this](int variant) { strikeSounds[variant]->play(0); });
    // Copied before the award is handed over, so that the bowling state can't overwrite what
    // endBonusWithAward sets.
    setState(bowling.state);
    // The frames' pins are summed from the scores as the award is booked, whatever was drawn last.
    if (due) endBonusWithAward(bowling.award());
}

int ZezeZOvezScreen::handleBonusClick(int x, int y) {
    // The result is empty unless the click starts a roll. The fallen pins are known at that
    // moment, so their pictures are loaded before the ball has reached them.
    if (const auto roll = bowling.click(x, y, timeGetTime())) {
        loadPinAnimation(roll->pins, roll->variant);
        ballRollSound->play(0);
    }
    setState(bowling.state);
    return 0;
}

void ZezeZOvezScreen::loadPinAnimation(int pins, int variant) {
    // Steps are numbered from 1 in the files and from 0 in pinPictures. Seven pins in variant 1 at
    // step 3 read pins071.03.psd; ten pins at the same step read pins10.03.psd, with no variant
    // digit.
    for (int step = 1; step <= BowlingBonus::kPinPictures; ++step) {
        // Only 6-9 pins fall in two ways.
        const std::string path =
            pins >= 6 && pins <= 9 ? file(kBonusDir, "pinHitAnims\\pins%.2d%d.%.2d.psd", pins, variant, step)
                                   : file(kBonusDir, "pinHitAnims\\pins%.2d.%.2d.psd", pins, step);
        // The lookup key is the bare name in lower case, the same form loadMachineImages stores,
        // so the case used on disk doesn't matter.
        std::string name = path.substr(path.find_last_of('\\') + 1);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        const auto kept = pinFiles.find(name);
        // A picture that wasn't kept in memory is loaded by its path instead.
        if (kept == pinFiles.end()) {
            loadPictureInto(pinPictures[step - 1], path, true);
            continue;
        }
        // Loading from memory is a call on an existing Surface, so one is made the first time and
        // reused for later rolls.
        if (!pinPictures[step - 1]) pinPictures[step - 1] = std::make_unique<Surface>();
        pinPictures[step - 1]->loadPsdFromMemory(&display, kept->second.data(), kept->second.size(), true);
    }
}

void ZezeZOvezScreen::onBonusEnd(BonusEnd how) {
    // The loop must stop whichever way the bonus ends, so this comes before the early return.
    stopBonusLoop();
    // Leaving before the award display abandons the bonus: nothing is booked.
    if (how == BonusEnd::Forfeit) return;
    clearPaid();  // the paid meter counts the award
    bowling.state = 0;
}

std::optional<int64_t> ZezeZOvezScreen::shownBonusAward() const {
    if (spinState == BowlingBonus::kAward) return bowling.award();
    return std::nullopt;
}

// A voice of -1 means no loop is playing, as when the player's option kept it off. Setting it back
// makes a second call do nothing.
void ZezeZOvezScreen::stopBonusLoop() {
    if (bonusLoopVoice >= 0) bonusLoopSound->stopVoice(bonusLoopVoice);
    bonusLoopVoice = -1;
}

// ---- drawing ----

Surface* ZezeZOvezScreen::animationFrame(int symbol) const {
    if (symbol == kStrike) return strikePictures[strikeFrame].get();
    if (symbol == kSpare) return sparePictures[spareFrame].get();
    return nullptr;
}

void ZezeZOvezScreen::drawBonus() {
    const BowlingBonus& b = bowling;
    drawPicture(background.get(), 0, 0);
    drawPicture(rollButton.get(), kRollButtonPlace.x, kRollButtonPlace.y);
    if (smallFont) {
        // One score box is filled for each frame played, so framesPlayed must not exceed the
        // entries of kFrameBoxes.
        for (int f = 0; f < b.framesPlayed; ++f) {
            smallFont->drawTextInRect(std::to_string(b.frameScores[static_cast<size_t>(f)]),
                                      kFrameBoxes[static_cast<size_t>(f)], BitmapFont::kAlignCenter,
                                      BitmapFont::kAlignCenter);
        }
    }
    // Blinking, the two indicators take turns; afterwards the frames stay lit while frames remain.
    const bool framesLit = b.indicatorsBlinking ? b.indicatorPhase != 0 : b.framesLeft > 0;
    // The two indicators use opposite slots, so exactly one is lit. Once the blinking is over and
    // framesLeft reaches 0, the light passes from the frames to the multiplier.
    drawPicture(framesIndicators[framesLit ? 0 : 1], kFramesIndicatorPlace.x, kFramesIndicatorPlace.y);
    drawPicture(multiplierIndicators[framesLit ? 1 : 0], kMultiplierIndicatorPlace.x,
                kMultiplierIndicatorPlace.y);
    // The cut narrows by one pixel for each pixel the ball moves right, so its right edge stays at
    // kBallCutRight on the screen. At zero width or less the ball is past that edge and isn't
    // drawn.
    const Rect ballCut{0, 0, kBallCutRight - b.ballX, kBallHeight};
    switch (b.state) {
        case BowlingBonus::kAim:
            drawWhole(laneStart.get(), kLanePlace.x, kLanePlace.y);
            if (ballCut.right > 0) drawPart(ballStart.get(), ballCut, b.ballX, kBallY);
            break;
        case BowlingBonus::kRoll: {
            // Limits the index to the loaded roll pictures, whatever value rollFrame holds at the
            // moment of drawing.
            const int f = std::clamp(b.rollFrame, 0, BowlingBonus::kRollSteps - 1);
            drawWhole(lanePictures[f].get(), kLanePlace.x, kLanePlace.y);
            if (ballCut.right > 0) drawPart(ballPictures[f].get(), ballCut, b.ballX, kBallY);
            break;
        }
        case BowlingBonus::kPins:
        case BowlingBonus::kScore:
            // Scoring shares this picture with the falling pins: a pinFrame past the end holds the
            // last one, so the final pins stay in view.
            drawWhole(pinPictures[std::min(b.pinFrame, BowlingBonus::kPinPictures - 1)].get(), kLanePlace.x,
                      kLanePlace.y);
            break;
        default:
            break;
    }
    // Drawn after the switch, so it lies over the lane and ball where they overlap.
    drawPicture(xAndLine.get(), kXandLinePlace.x, kXandLinePlace.y);
    const int frameTotal = b.frameTotal();
    if (bigFont) {
        bigFont->drawTextInRect(BitmapFont::formatThousands(frameTotal), kFrameTotalBox,
                                BitmapFont::kAlignLeft, BitmapFont::kAlignCenter);
        bigFont->drawTextInRect(BitmapFont::formatThousands(b.multiplierTotal), kMultiplierTotalBox,
                                BitmapFont::kAlignLeft, BitmapFont::kAlignCenter);
    }
    if (smallFont) {
        smallFont->drawTextInRect(BitmapFont::formatThousands(b.award()), kAwardBox, BitmapFont::kAlignCenter,
                                  BitmapFont::kAlignCenter);
    }
    drawCursor();
}

// ---- pictures and sounds ----

void ZezeZOvezScreen::loadMachineImages() {
    smallFont = std::make_unique<ZezezovezSmallFont>(&display);
    bigFont = std::make_unique<ZezezovezBigFont>(&display);
    for (int f = 0; f < kCellFrames; ++f) {
        loadPictureInto(strikePictures[f], file(kMachineDir, "strike-spare\\strike.%02d.psd", f + 1), false);
        loadPictureInto(sparePictures[f], file(kMachineDir, "strike-spare\\spare.%02d.psd", f + 1), false);
    }
    loadPictureInto(background, file(kBonusDir, "bowlBonusBack.psd"), false);
    loadPictureInto(rollButton, file(kBonusDir, "roll2.psd"), true);
    loadPictureInto(laneStart, file(kBonusDir, "alleyAnims\\alleyStart.psd"), true);
    loadPictureInto(ballStart, file(kBonusDir, "ballAnims\\bowlBallStart.psd"), true);
    for (int f = 0; f < BowlingBonus::kRollSteps; ++f) {
        loadPictureInto(lanePictures[f], file(kBonusDir, "alleyAnims\\alley.%.2d.psd", f + 1), true);
        loadPictureInto(ballPictures[f], file(kBonusDir, "ballAnims\\bowlBall.%.2d.psd", f + 1), true);
    }
    loadPictureInto(xAndLine, file(kBonusDir, "XandLine.psd"), false);
    for (int i = 0; i < 2; ++i) {
        for (int f = 0; f < 4; ++f) {
            // The index f becomes the frame count in the name and i its lit or unlit version: f =
            // 1, i = 0 reads frame061.psd.
            loadPictureInto(framesPictures[f][i],
                            file(kBonusDir, "framesxmult\\frame%.2d%d.psd", (f + 2) * 2, i + 1), false);
        }
        for (int b = 0; b < 2; ++b)
            loadPictureInto(multiplierPictures[b][i], file(kBonusDir, "framesxmult\\x%d%d.psd", b + 1, i + 1),
                            false);
    }
    // Reads the pin pictures' raw bytes once, so that a roll needs decoding but no disk access.
    // Emptying the map first drops the entries of an earlier load.
    pinFiles.clear();
    const std::string pinDir = file(kBonusDir, "pinHitAnims");
    for (const std::string& name : listGameDirectory(pinDir, "*.psd")) {
        std::FILE* in = openGameFile(pinDir + "\\" + name, "rb");
        // A file that can't be opened gets no entry, which sends loadPinAnimation to its load by
        // path.
        if (!in) continue;
        std::vector<uint8_t> bytes;
        uint8_t chunk[65536];
        // Reads chunks of up to 64 KB until fread returns 0, so the file's size needn't be known
        // beforehand.
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
            bytes.insert(bytes.end(), chunk, chunk + got);
        std::fclose(in);
        std::string key = name;
        // The unsigned char parameter matters: tolower is undefined for negative values, which a
        // plain char can hold.
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        pinFiles[key] = std::move(bytes);
    }
}

void ZezeZOvezScreen::releaseMachineImages() {
    for (auto& p : strikePictures) p.reset();
    for (auto& p : sparePictures) p.reset();
    for (auto* p : {&background, &rollButton, &laneStart, &ballStart, &xAndLine}) p->reset();
    for (auto& p : lanePictures) p.reset();
    for (auto& p : ballPictures) p.reset();
    for (auto& set : framesPictures)
        for (auto& p : set) p.reset();
    for (auto& set : multiplierPictures)
        for (auto& p : set) p.reset();
    // These point into the picture sets just freed, so they are cleared before anything can draw
    // through them.
    for (int i = 0; i < 2; ++i) framesIndicators[i] = multiplierIndicators[i] = nullptr;
    for (auto& p : pinPictures) p.reset();
    pinFiles.clear();
}

void ZezeZOvezScreen::loadMachineSounds() {
    for (int i = 0; i < 3; ++i) {
        // Files are numbered 1-3 while the variants passed by BowlingBonus index from 0, so
        // variant 0 plays bowl-strike1.wav.
        strikeSounds[i]->load(&soundSystem, file("..\\sounds\\ZezeZOvez\\", "bowl-strike%d.wav", i + 1), 1);
    }
    ballRollSound->load(&soundSystem, "..\\sounds\\ZezeZOvez\\bowl-ballroll.wav", 1);
    bonusLoopSound->load(&soundSystem, "..\\sounds\\ZezeZOvez\\bowl-bonus.wav", 1);
}
