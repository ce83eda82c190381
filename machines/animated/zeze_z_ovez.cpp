#include "machines/animated/zeze_z_ovez.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "machines/animated/digit_font.h"
#include "machines/animated/five_reel_return.h"

namespace {

constexpr const char* kMachineDir = "..\\gfx\\ZezeZOvez\\";
constexpr const char* kBonusDir = "..\\gfx\\ZezeZOvez\\ZezeZOvezBonus\\";

std::string file(const char* dir, const char* pattern, int a = 0, int b = 0, int c = 0) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, a, b, c);
    return std::string(dir) + name;
}

bool anyLineShows(const std::array<int, five_reel::kMaxLines>& lineSymbol, int symbol) {
    return std::find(lineSymbol.begin(), lineSymbol.end(), symbol) != lineSymbol.end();
}

}  // namespace

int ZezeZOvezScreen::linePays(int symbol, int count) {
    return five_reel::tablePay(kPays, symbol, count);
}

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
        r.pay.wild = {kWild, {}};
        // Five wilds pay on their own; fewer never beat a symbol's pay, and no pay is doubled.
        r.pay.wildPaysAlone = true;
        r.bigWinJingles = {{{100, 10}, {25, 11}}};
        r.collectKeysBlockedWhileBonusArmed = true;
        r.blurPhase = {0, 0, 0, 0, 0};
        std::copy(kSymbolRows.begin(), kSymbolRows.end(), r.symbolRows.begin());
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

ZezeZOvezScreen::StrikesAndSpares ZezeZOvezScreen::countOn(const five_reel::SymbolList& line) {
    StrikesAndSpares n;
    for (const int s : line) {
        if (s == kStrike) ++n.strikes;
        if (s == kSpare) ++n.spares;
    }
    return n;
}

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
    if (n.strikes >= kTriggerCount) {
        strikeCount = std::max(strikeCount, n.strikes);
        bonusTriggered = 1;
    } else if (n.spares >= kTriggerCount) {
        spareCount = std::max(spareCount, n.spares);
        bonusTriggered = 1;
    }
    return FiveReelMachine::payLine(line, lineIndex);
}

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
    if (now - cellFrameTime <= kCellFrameMs) return;
    strikeFrame = (strikeFrame + 1) % kCellFrames;
    spareFrame = (spareFrame + 1) % kCellFrames;
    cellFrameTime = now;
}

void ZezeZOvezScreen::onRoundReset() {
    strikeCount = 0;
    spareCount = 0;
    bonusTriggered = 0;
}

// ---- the bonus ----

void ZezeZOvezScreen::startBonus(uint32_t now) {
    if (currentPlayer.optionToggle) bonusLoopSound->playLooping(0, &bonusLoopVoice);
    const BowlingBonus::SetUp setUp = BowlingBonus::setUpFor(strikeCount, spareCount);
    bowling.start(setUp, now);
    for (int i = 0; i < 2; ++i) {
        loadPictureInto(framesIndicators[i],
                        file(kBonusDir, "framesxmult\\frame%.2d%d.psd", setUp.frames, i + 1), false);
        loadPictureInto(multiplierIndicators[i],
                        file(kBonusDir, "framesxmult\\x%d%d.psd", setUp.multiplierBalls, i + 1), false);
    }
    spinState = bowling.state;
}

void ZezeZOvezScreen::updateBonus() {
    const bool due = bowling.update(timeGetTime(), [this](int variant) { strikeSounds[variant]->play(0); });
    spinState = bowling.state;
    // The frames' pins are summed from the scores as the award is booked, whatever was drawn last.
    if (due) endBonusWithAward(bowling.award());
}

int ZezeZOvezScreen::handleBonusClick(int x, int y) {
    if (const auto roll = bowling.click(x, y, timeGetTime())) {
        loadPinAnimation(roll->pins, roll->variant);
        ballRollSound->play(0);
    }
    spinState = bowling.state;
    return 0;
}

void ZezeZOvezScreen::loadPinAnimation(int pins, int variant) {
    for (int step = 1; step <= BowlingBonus::kPinPictures; ++step) {
        // Only 6-9 pins fall in two ways.
        const std::string path =
            pins >= 6 && pins <= 9 ? file(kBonusDir, "pinHitAnims\\pins%.2d%d.%.2d.psd", pins, variant, step)
                                   : file(kBonusDir, "pinHitAnims\\pins%.2d.%.2d.psd", pins, step);
        loadPictureInto(pinPictures[step - 1], path, true);
    }
}

void ZezeZOvezScreen::onBonusEnd() {
    stopBonusLoop();
    paid = 0;  // the paid meter counts the award
    bowling.state = 0;
}

std::optional<int64_t> ZezeZOvezScreen::shownBonusAward() const {
    if (spinState == BowlingBonus::kAward) return bowling.award();
    return std::nullopt;
}

void ZezeZOvezScreen::stopBonusLoop() {
    if (bonusLoopVoice >= 0) bonusLoopSound->stopVoice(bonusLoopVoice);
    bonusLoopVoice = -1;
}

void ZezeZOvezScreen::settleBonus() {
    // Leaving before the award display abandons the bonus: nothing is booked.
    stopBonusLoop();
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
        for (int f = 0; f < b.framesPlayed; ++f) {
            smallFont->drawTextInRect(std::to_string(b.frameScores[static_cast<size_t>(f)]),
                                      kFrameBoxes[static_cast<size_t>(f)], BitmapFont::kAlignCenter,
                                      BitmapFont::kAlignCenter);
        }
    }
    // Blinking, the two indicators take turns; afterwards the frames stay lit while frames remain.
    const bool framesLit = b.indicatorsBlinking ? b.indicatorPhase != 0 : b.framesLeft > 0;
    drawPicture(framesIndicators[framesLit ? 0 : 1].get(), kFramesIndicatorPlace.x, kFramesIndicatorPlace.y);
    drawPicture(multiplierIndicators[framesLit ? 1 : 0].get(), kMultiplierIndicatorPlace.x,
                kMultiplierIndicatorPlace.y);
    const Rect ballCut{0, 0, kBallCutRight - b.ballX, kBallHeight};
    switch (b.state) {
        case BowlingBonus::kAim:
            drawWhole(laneStart.get(), kLanePlace.x, kLanePlace.y);
            if (ballCut.right > 0) drawPart(ballStart.get(), ballCut, b.ballX, kBallY);
            break;
        case BowlingBonus::kRoll: {
            const int f = std::clamp(b.rollFrame, 0, BowlingBonus::kRollSteps - 1);
            drawWhole(lanePictures[f].get(), kLanePlace.x, kLanePlace.y);
            if (ballCut.right > 0) drawPart(ballPictures[f].get(), ballCut, b.ballX, kBallY);
            break;
        }
        case BowlingBonus::kPins:
        case BowlingBonus::kScore:
            drawWhole(pinPictures[std::min(b.pinFrame, BowlingBonus::kPinPictures - 1)].get(), kLanePlace.x,
                      kLanePlace.y);
            break;
        default:
            break;
    }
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
}

void ZezeZOvezScreen::releaseMachineImages() {
    for (auto& p : strikePictures) p.reset();
    for (auto& p : sparePictures) p.reset();
    for (auto* p : {&background, &rollButton, &laneStart, &ballStart, &xAndLine}) p->reset();
    for (auto& p : lanePictures) p.reset();
    for (auto& p : ballPictures) p.reset();
    for (auto& p : framesIndicators) p.reset();
    for (auto& p : multiplierIndicators) p.reset();
    for (auto& p : pinPictures) p.reset();
}

void ZezeZOvezScreen::loadMachineSounds() {
    for (int i = 0; i < 3; ++i) {
        strikeSounds[i]->load(&soundSystem, file("..\\sounds\\ZezeZOvez\\", "bowl-strike%d.wav", i + 1), 1);
    }
    ballRollSound->load(&soundSystem, "..\\sounds\\ZezeZOvez\\bowl-ballroll.wav", 1);
    bonusLoopSound->load(&soundSystem, "..\\sounds\\ZezeZOvez\\bowl-bonus.wav", 1);
}

// ---- return to player ----

namespace {

// A spin's bonus decided by the cells' kinds alone: each cell is a strike, a spare or neither, so the
// chance of each set-up follows from enumerating the 3^15 windows of kinds, each weighing
// strike^a × spare^b × other^(15 - a - b) over 2^225.
constexpr std::array<int, 5> kLineChoices{1, 3, 5, 7, 9};
constexpr int kSetUps = 7;  // none; 5, 4, 3 strikes; 5, 4, 3 spares

int setUpIndex(int strikes, int spares) {
    if (strikes >= 3) return 1 + (5 - strikes);
    if (spares >= 3) return 4 + (5 - spares);
    return 0;
}

BowlingBonus::SetUp setUpOf(int index) {
    if (index == 0) return {};
    return index <= 3 ? BowlingBonus::setUpFor(6 - index, 0) : BowlingBonus::setUpFor(0, 9 - index);
}

// counts[choice][setUp][a][b]: windows of kinds with a strikes and b spares.
using KindCounts =
    std::array<std::array<std::array<std::array<uint64_t, 16>, 16>, kSetUps>, kLineChoices.size()>;

// Strikes and spares so far on each line, reel by reel.
struct LineTally {
    std::array<int, 9> strikes{};
    std::array<int, 9> spares{};
    int a = 0;
    int b = 0;
};

void enumerateKinds(const LineTally& tally, int reel, KindCounts& counts) {
    if (reel == five_reel::kReelCount) {
        int strikes = 0;
        int spares = 0;
        size_t choice = 0;
        for (size_t line = 0; line < 9; ++line) {
            if (tally.strikes[line] >= 3) {
                strikes = std::max(strikes, tally.strikes[line]);
            } else if (tally.spares[line] >= 3) {
                spares = std::max(spares, tally.spares[line]);
            }
            if (static_cast<int>(line) + 1 == kLineChoices[choice]) {
                ++counts[choice][static_cast<size_t>(setUpIndex(strikes, spares))]
                        [static_cast<size_t>(tally.a)][static_cast<size_t>(tally.b)];
                ++choice;
            }
        }
        return;
    }
    for (int combo = 0; combo < 27; ++combo) {
        // The reel's three cells: kind 0 other, 1 strike, 2 spare.
        const std::array<int, 3> kinds{combo % 3, combo / 3 % 3, combo / 9};
        LineTally next = tally;
        for (const int k : kinds) {
            next.a += k == 1;
            next.b += k == 2;
        }
        for (size_t line = 0; line < 9; ++line) {
            const int k =
                kinds[static_cast<size_t>(five_reel::kStandardLines[line][static_cast<size_t>(reel)])];
            next.strikes[line] += k == 1;
            next.spares[line] += k == 2;
        }
        enumerateKinds(next, reel + 1, counts);
    }
}

struct BonusOdds {
    // chance[choice][setUp]
    std::array<std::array<rtp::five::Exact, kSetUps>, kLineChoices.size()> chance;
};

const BonusOdds& bonusOdds() {
    static const BonusOdds odds = [] {
        auto counts = std::make_unique<KindCounts>();
        enumerateKinds(LineTally{}, 0, *counts);
        const auto w = rtp::five::cellWeights(ZezeZOvezScreen::kReel);
        const uint64_t strike = w[ZezeZOvezScreen::kStrike];
        const uint64_t spare = w[ZezeZOvezScreen::kSpare];
        const uint64_t other = rtp::kDrawRange - strike - spare;
        const auto power = [](uint64_t base, int n) {
            rtp::five::BigUint r(1);
            for (int i = 0; i < n; ++i) r = r * base;
            return r;
        };
        BonusOdds o;
        for (size_t c = 0; c < kLineChoices.size(); ++c) {
            for (size_t s = 0; s < kSetUps; ++s) {
                rtp::five::BigUint sum;
                for (int a = 0; a <= 15; ++a) {
                    for (int b = 0; a + b <= 15; ++b) {
                        const uint64_t n = (*counts)[c][s][static_cast<size_t>(a)][static_cast<size_t>(b)];
                        if (n != 0) sum += power(strike, a) * power(spare, b) * power(other, 15 - a - b) * n;
                    }
                }
                o.chance[c][s] = {sum, rtp::five::kDrawBits * five_reel::kCellCount};
                o.chance[c][s].reduce();
            }
        }
        return o;
    }();
    return odds;
}

// The expected award of a spin at a line choice: Σ chance(set-up) × expected award(set-up).
rtp::five::Exact expectedAwardPerSpin(size_t choice) {
    rtp::five::Exact total;
    for (int s = 1; s < kSetUps; ++s) {
        const rtp::five::Exact award{rtp::five::BigUint(BowlingBonus::expectedAwardOver2to30(setUpOf(s))),
                                     2 * rtp::five::kDrawBits};
        total = total + bonusOdds().chance[choice][static_cast<size_t>(s)] * award;
    }
    return total;
}

rtp::five::Exact triggerChance(size_t choice) {
    rtp::five::Exact total;
    for (size_t s = 1; s < kSetUps; ++s) total = total + bonusOdds().chance[choice][s];
    return total;
}

}  // namespace

void ZezeZOvezScreen::addFeatureReturn(ReturnReport& report) {
    const rtp::five::Exact line = rtp::five::lineFigures(rules()).perCoin;
    const auto decimal = [](long double v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.12Lf", v);
        return std::string(text);
    };
    for (int s = 1; s < kSetUps; ++s) {
        const BowlingBonus::SetUp setUp = setUpOf(s);
        const rtp::five::Exact award{rtp::five::BigUint(BowlingBonus::expectedAwardOver2to30(setUp)),
                                     2 * rtp::five::kDrawBits};
        ReturnFigure f;
        f.bet = "bowling of " + std::to_string(setUp.frames) + " frames x " +
                std::to_string(setUp.multiplierBalls) + (setUp.multiplierBalls == 1 ? " ball" : " balls") +
                ", expected credits " + award.fraction() + ", / 100";
        f.exact = decimal(static_cast<long double>(award.value()) / 100.0L);
        f.percent = award.value();
        report.push_back(f);
    }
    for (size_t c = 0; c < kLineChoices.size(); ++c) {
        const int lines = kLineChoices[c];
        const std::string played = std::to_string(lines) + (lines == 1 ? " line" : " lines");
        const rtp::five::Exact chance = triggerChance(c);
        const rtp::five::Exact perSpin = expectedAwardPerSpin(c);
        ReturnFigure trigger;
        trigger.bet = "bowling starts, " + played + " (hits: the chance)";
        trigger.exact = chance.fraction();
        trigger.percent = 100.0 * chance.value();
        trigger.hitFrequency = chance.value();
        report.push_back(trigger);
        ReturnFigure perTrigger;
        perTrigger.bet = "bowling award per start, " + played + ", credits / 100";
        perTrigger.exact = decimal(static_cast<long double>(perSpin.value()) / chance.value() / 100.0L);
        perTrigger.percent = perSpin.value() / chance.value();
        report.push_back(perTrigger);
        // The award is flat credits: per coin it shrinks with the bet.
        for (const int coins : {1, 5}) {
            const std::string bet =
                played + " x " + std::to_string(coins) + (coins == 1 ? " coin" : " coins");
            const long double bonus = static_cast<long double>(perSpin.value()) / (lines * coins);
            ReturnFigure part;
            part.bet = "bowling per coin, " + bet;
            part.exact = decimal(bonus);
            part.percent = static_cast<double>(100.0L * bonus);
            report.push_back(part);
            ReturnFigure total;
            total.bet = "total with bowling, " + bet;
            total.exact = decimal(static_cast<long double>(line.value()) + bonus);
            total.percent = static_cast<double>(100.0L * (static_cast<long double>(line.value()) + bonus));
            report.push_back(total);
        }
    }
}
