/*
 * Builds a five-reel carnival slot on FiveReelMachine, which gets its pays, states, layout and
 * files from the table in rules(). After a spin, payFeatures pays the 9s, 10s and 11s and arms the
 * shooting gallery, while checkBellRows draws awards for bells at both ends of a row. Such a row
 * leads through the bell-ringer scene, whose award goes straight to the credits, before the spin's
 * own win is shown. The gallery keeps its own state number, and the screen copies it after each
 * call that can change it, so base class and gallery stay in step. Pictures and sounds are loaded
 * separately from construction, and the drawing code layers them from back to front.
 */
#include "machines/animated/carnival.h"

#include <algorithm>
#include <cstdio>

#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/window.h"

using five_reel::cellOf;
using five_reel::kCellCount;
using five_reel::kReelCount;
using five_reel::kRowCount;
using five_reel::PaylinePiece;

namespace {

constexpr const char* kDir = "..\\gfx\\Carnival\\";

// Fills a file name pattern with one or two numbers; a pattern with a single placeholder simply
// ignores b. The result is cut at 159 characters.
std::string numbered(const char* pattern, int a, int b = 0) {
    char name[160];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

int volume() {
    return currentPlayer.soundVolume;
}

// The symbols a wild cannot replace. payFeatures pays them by the reels they stand on, not along a
// line.
bool isFeatureSymbol(int symbol) {
    return symbol == CarnivalScreen::kNine || symbol == CarnivalScreen::kTen ||
           symbol == CarnivalScreen::kEleven;
}

}  // namespace

// ---- fonts ----

TokenFont::TokenFont(Display* display)
    : TokenFont(display, kSheet, 36, 36, {28, 21, 29, 29, 29, 29, 28, 29, 28, 28}) {}

TokenFont::TokenFont(Display* display, const std::string& sheet, int cellWidth, int cellHeight,
                     const std::array<int, 10>& widths)
    : BitmapFont(display, sheet, cellWidth, cellHeight), widths_(widths) {}

// The sheet holds the glyphs as 1 to 9 and then 0, so '1' is index 0 and '0' is index 9. The
// widths are stored by digit value instead, starting with 0, so the two orders must not be mixed.
int TokenFont::glyphIndex(char c) {
    if (c >= '1' && c <= '9') return c - '1';
    if (c == '0') return 9;
    return 0;
}

// Characters other than digits get width 0, although glyphIndex maps them to the glyph of '1'.
int TokenFont::glyphWidth(char c) {
    return c >= '0' && c <= '9' ? widths_[static_cast<size_t>(c - '0')] : 0;
}

CarnyBonusFont::CarnyBonusFont(Display* display)
    : TokenFont(display, kSheet, 45, 49, {43, 29, 38, 38, 44, 42, 40, 36, 40, 40}) {}

// ---- rules ----

// Payline pieces by line: anchor; connectors (columns [left, right) drawn at x, y); the rests.
const std::array<CarnivalScreen::PaylineCut, 9> CarnivalScreen::kPaylineCuts{{
    {{208, 203},
     {{{0, 13, 208, 203}, {134, 147, 329, 203}, {243, 256, 451, 203}, {365, 378, 573, 203}}},
     {{{119, 486, 329, 203}, {243, 486, 451, 203}, {365, 486, 573, 203}}},
     203},
    {{208, 99},
     {{{0, 13, 208, 99}, {134, 147, 329, 99}, {243, 256, 451, 99}, {365, 378, 573, 99}}},
     {{{119, 486, 329, 99}, {243, 486, 451, 99}, {365, 486, 573, 99}}},
     99},
    {{208, 309},
     {{{0, 13, 208, 309}, {134, 147, 329, 309}, {243, 256, 451, 309}, {365, 378, 573, 309}}},
     {{{119, 486, 329, 309}, {243, 486, 451, 309}, {365, 486, 573, 309}}},
     309},
    {{208, 50},
     {{{0, 13, 208, 50}, {123, 136, 330, 41}, {247, 260, 451, 45}, {370, 383, 573, 50}}},
     {{{123, 482, 328, 41}, {247, 486, 452, 51}, {370, 486, 573, 50}}},
     45},
    {{208, 86},
     {{{0, 13, 208, 86}, {123, 136, 330, 94}, {247, 260, 451, 89}, {370, 383, 573, 86}}},
     {{{123, 482, 328, 94}, {247, 486, 452, 89}, {370, 486, 573, 86}}},
     89},
    {{208, 100},
     {{{0, 13, 208, 100}, {123, 136, 330, 100}, {247, 260, 451, 95}, {370, 383, 573, 100}}},
     {{{123, 487, 328, 100}, {247, 487, 452, 100}, {370, 487, 573, 100}}},
     96},
    {{208, 100},
     {{{0, 13, 208, 100}, {123, 136, 330, 100}, {247, 260, 451, 98}, {370, 383, 573, 100}}},
     {{{123, 487, 328, 100}, {247, 487, 452, 100}, {370, 487, 573, 100}}},
     96},
    {{208, 50},
     {{{0, 19, 201, 51}, {123, 136, 330, 50}, {247, 260, 451, 50}, {370, 383, 573, 50}}},
     {{{123, 487, 328, 50}, {247, 487, 452, 50}, {370, 487, 573, 50}}},
     50},
    {{208, 205},
     {{{0, 13, 208, 205}, {123, 136, 330, 205}, {247, 260, 451, 205}, {370, 383, 573, 205}}},
     {{{123, 487, 328, 205}, {247, 487, 452, 205}, {370, 487, 573, 205}}},
     205},
}};

namespace {

// The pictures the pattern loads for the shown line; the pieces are the machine's own (kPaylineCuts).
constexpr five_reel::PaylinePieces paylinePicture(const char* file, int height) {
    five_reel::PaylinePieces p;
    p.file = file;
    p.height = height;
    return p;
}
const std::array<five_reel::PaylinePieces, 9> kPaylinePictures{
    paylinePicture("..\\gfx\\SlotPaylines\\1Paylines123.PSD", 6),
    paylinePicture("..\\gfx\\SlotPaylines\\1Paylines123.PSD", 6),
    paylinePicture("..\\gfx\\SlotPaylines\\1Paylines123.PSD", 6),
    paylinePicture("..\\gfx\\SlotPaylines\\1Payline4.PSD", 278),
    paylinePicture("..\\gfx\\SlotPaylines\\1Payline5.PSD", 275),
    paylinePicture("..\\gfx\\SlotPaylines\\1Payline6.PSD", 215),
    paylinePicture("..\\gfx\\SlotPaylines\\1Payline7.PSD", 215),
    paylinePicture("..\\gfx\\SlotPaylines\\1Payline8.PSD", 157),
    paylinePicture("..\\gfx\\SlotPaylines\\1Payline9.PSD", 155),
};

}  // namespace

std::vector<PaylinePiece> CarnivalScreen::cutPayline(const PaylineCut& cut, int run, int pictureWidth) {
    std::vector<PaylinePiece> pieces;
    if (run <= 0) return pieces;
    if (run == 1) {
        // A run of one reel needs no cuts, so the whole picture goes down at the anchor.
        pieces.push_back({0, pictureWidth, cut.anchor.x, cut.anchor.y});
        return pieces;
    }
    const int n = std::min(run, kReelCount);
    for (int i = 0; i < n - 1; ++i) {
        PaylinePiece piece = cut.connectors[static_cast<size_t>(i)];
        if (i == 2 && n == kReelCount) piece.y = cut.connector3YAtFive;
        pieces.push_back(piece);
    }
    if (n < kReelCount) pieces.push_back(cut.rests[static_cast<size_t>(n - 2)]);
    return pieces;
}

int CarnivalScreen::linePays(int symbol, int count) {
    return five_reel::tablePay(kPays, symbol, count);
}

five_reel::LinePay CarnivalScreen::payLineOf(const five_reel::SymbolList& line, int betPerLine,
                                             int /*multiplier*/) {
    // The run from reel 1: a wild stands in for any symbol but 9, 10 and 11; only leading wilds count
    // for the wild's own pay.
    int type = line[0];
    // run counts the matching reels, wilds just the unbroken wilds at the start, because a later
    // wild meets a type that is no longer the wild. Wild, wild, 5, wild, 5 ends with type 5, run 5
    // and wilds 2.
    int run = 1;
    int wilds = type == kWild ? 1 : 0;
    for (int reel = 1; reel < kReelCount; ++reel) {
        const int s = line[static_cast<size_t>(reel)];
        if (s == type) {
            ++run;
            if (type == kWild) ++wilds;
        } else if (s == kWild && !isFeatureSymbol(type)) {
            ++run;
        } else if (type == kWild && !isFeatureSymbol(s)) {
            // The first ordinary symbol after leading wilds fixes what the line is made of, and
            // the wilds before it stay in the run. A 9, 10 or 11 ends the run instead, so the
            // wilds are then paid by themselves.
            type = s;
            ++run;
        } else {
            break;
        }
    }
    five_reel::LinePay pay;
    const int64_t c = betPerLine;
    if (type == kWild) {
        pay.win = kWildPays[static_cast<size_t>(run)] * c;
        pay.symbol = kWild;
        pay.cells = run;
        return pay;
    }
    if (type < 2 || type > kEight) return pay;  // 9-12 pay nothing on a line
    // The leading wilds may be worth more alone than as part of the longer run, so both pays are
    // worked out and the higher one is taken. wilds can be 0 here, so the table is also read at
    // index 0.
    const int64_t w = kWildPays[static_cast<size_t>(wilds)] * c;
    const int64_t p = linePays(type, run) * c;
    // On a tie the symbol's own pay is reported, which marks the full run. If the wilds win, the
    // cells cover just the leading wilds.
    if (w > p) {
        pay.win = w;
        pay.symbol = kWild;
        pay.cells = wilds;
        return pay;
    }
    pay.win = p;
    if (p > 0) {
        pay.symbol = type;
        pay.cells = run;
    }
    return pay;
}

int CarnivalScreen::reelSymbolRow(int symbol, int reel) {
    return symbol == kBell && reel == kReelCount - 1 ? kBellRowOnReel5 : -1;
}

// The table is built on the first call and then shared: the constructor hands it to the base
// class, and clicks and drawing read the layout and colours from the same object.
const five_reel::MachineRules& CarnivalScreen::rules() {
    static const five_reel::MachineRules machine = [] {
        five_reel::MachineRules r;
        r.screenId = kScreenId;
        r.states = {.idle = 1, .spinStart = 2, .spinning = 3, .showWins = kShowWins, .collect = kCollected};
        r.collectExit = five_reel::CollectExit::ShowWinsAfterPause;
        r.collectPauseMs = kCollectedMs;
        // BonusIntro 8 for 750 ms, once the win is counted or collected; the shooting gallery 9-14.
        r.bonus = {.introState = 8,
                   .introMs = 750,
                   .firstState = ShootingGallery::kAim,
                   .lastState = ShootingGallery::kHitResult,
                   .arms = five_reel::BonusArms::ShowWinsOrCollected};
        for (size_t reel = 0; reel < kCounts.size(); ++reel)
            r.reels[reel] = five_reel::tableOfCounts(kCounts[reel]);
        r.lines = kLines;
        // The function pointers must match the signatures the base class expects. payLineOf takes
        // its symbol pays from this same linePays, so the table kPays has one reader.
        r.pay.pays = &linePays;
        r.pay.wild = {kWild, {kNine, kTen, kEleven}};
        r.lineEvaluator = &payLineOf;
        r.introJingle = 0;
        r.pullJingle = 9;
        r.pullPercent = 75;
        r.jinglesFullScale = true;
        r.spinBuzz = false;
        r.reelStopFullLoudness = false;
        r.countUp = five_reel::CountUpSteps::OneFiveTenAbove;
        r.collectKeysBlockedWhileBonusArmed = true;
        r.denominationWithDropdown = true;
        r.bonusDrawsMenu = true;
        r.paytableBlocksButtons = true;
        r.minHighlightedReels = 1;
        r.symbolRows = five_reel::symbolRowsOf(kSymbolRows);
        r.reelSymbolRow = &reelSymbolRow;
        r.layout.paytableOpen = {721, 22, 71, 48};
        r.layout.paytableClose = {721, 543, 71, 48};
        r.layout.numberBoxYs = {195, 90, 299, 36, 352, 64, 325, 116, 271};
        r.paylines = kPaylinePictures;
        r.files.reelPlate = "..\\gfx\\Carnival\\CarnivalReelPlate.PSD";
        r.files.paytableGlass = "..\\gfx\\Carnival\\CarnivalPayglass.PSD";
        r.files.litPlate = "..\\gfx\\SlotsCommon\\NickelReelPlateMO.PSD";
        r.files.symbolSheet = "..\\gfx\\Carnival\\CarnivalReels.psd";
        r.files.blurPattern = "..\\gfx\\Carnival\\blurs\\blur%d.PSD";
        r.files.spinMusic = "..\\sounds\\Carnival\\storyboard.wav";
        // The indices are the numbers given to playJingle elsewhere, such as 11 for the airgun, 16
        // for a wild on a winning line, 17 for the bell award and 18 for an 8. Moving a file to
        // another index means changing those calls too.
        r.files.jingles[2] = "..\\sounds\\Carnival\\bullets.wav";
        r.files.jingles[3] = "..\\sounds\\Carnival\\deadeye.wav";
        r.files.jingles[4] = "..\\sounds\\Carnival\\maybe.wav";
        r.files.jingles[5] = "..\\sounds\\Carnival\\oakley.wav";
        r.files.jingles[6] = "..\\sounds\\Carnival\\tone1.wav";
        r.files.jingles[7] = "..\\sounds\\Carnival\\tone2.wav";
        r.files.jingles[8] = "..\\sounds\\Carnival\\tone3.wav";
        r.files.jingles[9] = "..\\sounds\\Slots\\onepull.wav";
        r.files.jingles[11] = "..\\sounds\\Carnival\\airgun.wav";
        r.files.jingles[15] = "..\\sounds\\Carnival\\shootin.wav";
        r.files.jingles[16] = "..\\sounds\\Carnival\\wild1.wav";
        r.files.jingles[17] = "..\\sounds\\Carnival\\clank.wav";
        r.files.jingles[18] = "..\\sounds\\Carnival\\ferris1.wav";
        return r;
    }();
    return machine;
}

// ---- the machine ----

CarnivalScreen::CarnivalScreen() : FiveReelMachine(rules()) {
    // The sounds are created empty here and get their files in loadMachineSounds, so the pointers
    // are valid before anything is loaded.
    bonusLoopSound = std::make_unique<Sound>();
    countSound = std::make_unique<Sound>();
    hitSound = std::make_unique<Sound>();
    stepRightUpSound = std::make_unique<Sound>();
    thudSound = std::make_unique<Sound>();
    const uint32_t now = timeGetTime();
    startShowWinsAnimations(now);
    // The gallery makes its noises through these callbacks alone. They capture this, so the
    // gallery must not be used by or copied to something that outlives the screen.
    gallery.sounds.jingle = [this](int index, int percent) { playJingle(index, percent); };
    gallery.sounds.jinglePlaying = [this] { return jinglePlaying(); };
    // The airgun plays at the sound volume taken as the percentage of the sound volume.
    gallery.sounds.airgun = [this] { playJingle(11, volume()); };
    gallery.sounds.hit = [this] { playSound(hitSound.get(), volume()); };
}

CarnivalScreen::~CarnivalScreen() {
    // releaseMachineImages lets go of the pictures but not of the fonts, so the fonts are dropped
    // here first.
    tokenFont.reset();
    prizeFont.reset();
    totalFont.reset();
    CarnivalScreen::releaseMachineImages();
}

void CarnivalScreen::cue(Cue what) {
    if (what == Cue::CountTick) {
        playSound(countSound.get(), volume());
        return;
    }
    FiveReelMachine::cue(what);
}

// ---- the spin ----

void CarnivalScreen::testsBeforeLines() {
    // The features add to the win at once and may arm the gallery. The bell rows merely note their
    // awards, which payBellAward credits later outside the win.
    payFeatures();
    checkBellRows();
}

// Pays by total bet, not by line bet. The 9s count as the longest run of neighbouring reels
// wherever it starts; the 10s and 11s need reels 1 to 3. The three tests are independent, so one
// spin can collect several of these pays, while the gallery is still armed just once.
void CarnivalScreen::payFeatures() {
    const int64_t bet = totalBet;
    const auto holds = [&](int reel, int symbol) {
        return five_reel::reelHolds(reelWindow, reel, symbol) ? 1 : 0;
    };
    // Marks matching cells on the first `reels` reels. This works because cells are numbered reel
    // by reel, so 3 reels are the leading 3 × kRowCount cells.
    const auto light = [&](int symbol, int reels) {
        for (int cell = 0; cell < reels * kRowCount; ++cell) {
            if (reelWindow[static_cast<size_t>(cell)] == symbol) cellHighlight[static_cast<size_t>(cell)] = 1;
        }
    };
    const auto arm = [&](int64_t times) {
        addToWin(times * bet);
        showScatter = 1;
        armBonus();
    };
    int longest = 0;
    int run = 0;
    for (int reel = 0; reel < kReelCount; ++reel) {
        reelHasNine[static_cast<size_t>(reel)] = holds(reel, kNine);
        // A reel without a 9 breaks the run: with 9s on reels 1, 3, 4 and 5 the run goes 1, 0, 1,
        // 2, 3 and the longest is 3.
        run = reelHasNine[static_cast<size_t>(reel)] ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    // longest goes from 0 to 5, so the table needs an entry for each of these; a 0 in it means
    // that the length neither pays nor arms the bonus.
    if (kNineRunPays[static_cast<size_t>(longest)] > 0) {
        arm(kNineRunPays[static_cast<size_t>(longest)]);
        light(kNine, kReelCount);  // every 9 in the window, inside the run or not
    }
    for (int reel = 0; reel < 3; ++reel) {
        reelHasTen[static_cast<size_t>(reel)] = holds(reel, kTen);
        reelHasEleven[static_cast<size_t>(reel)] = holds(reel, kEleven);
    }
    for (const auto& [flags, symbol] : {std::pair{reelHasTen, kTen}, std::pair{reelHasEleven, kEleven}}) {
        if (flags[0] && flags[1] && flags[2]) {
            arm(kTripleFeaturePay);
            light(symbol, 3);
        }
    }
}

// A row counts when reel 1 and reel 5 both show a bell in it; what lies between does not matter.
// Several rows can qualify in one spin, each with an award of its own.
void CarnivalScreen::checkBellRows() {
    // The order of the rows is also the order of the random draws, so changing it gives other
    // awards from the same random sequence.
    for (const int row : {1, 0, 2}) {
        const auto r = static_cast<size_t>(row);
        if (reelWindow[static_cast<size_t>(cellOf(0, row))] != kBell ||
            reelWindow[static_cast<size_t>(cellOf(kReelCount - 1, row))] != kBell)
            continue;
        bellRow[r] = 1;
        // The factor is 2, 3 or 4: a total bet of 9 gives 18, 27 or 36. The amount is settled
        // here, before the scene that reveals it starts.
        bellAward[r] = static_cast<int>(totalBet * (rand15() % 3 + 2));
    }
}

// Looks just at the reels inside the line's winning run, so a wild further right does not count,
// and a line with run 0 gives false.
bool CarnivalScreen::lineHasWild(int line) const {
    const auto& rows = kLines[static_cast<size_t>(line)];
    for (int reel = 0; reel < lineRun[static_cast<size_t>(line)] && reel < kReelCount; ++reel) {
        if (reelWindow[static_cast<size_t>(cellOf(reel, rows[static_cast<size_t>(reel)]))] == kWild)
            return true;
    }
    return false;
}

// Plays at most one jingle: a wild in a winning run goes before a line won with 8s, and other wins
// get no jingle here.
void CarnivalScreen::playWinJingle() {
    for (int line = 0; line < 9; ++line) {
        if (lineHasWild(line)) {
            playJingle(16, 100);
            return;
        }
    }
    if (std::find(lineSymbol.begin(), lineSymbol.begin() + 9, kEight) != lineSymbol.begin() + 9) {
        playJingle(18, 100);
    }
}

void CarnivalScreen::chooseWinJingle() {
    playWinJingle();
}

// Without a bell row the spin goes straight to its wins. Otherwise the scene is rewound first,
// since bellDone left at 1 would make the ringer skip its animation and payment.
int CarnivalScreen::stateAfterSpinning() {
    if (!bellRow[0] && !bellRow[1] && !bellRow[2]) return kShowWins;
    bellFrame = 0;
    tokenFrame = 0;
    bellDone = 0;
    bellIntroTime = timeGetTime();
    return kBellRingerIntro;
}

void CarnivalScreen::startShowWinsAnimations(uint32_t now) {
    eightFrame = 0;
    eightTime = now;
    wildFrame = 0;
    wildRunning = 1;
    wildTime = now;
}

// The 8 loops without a break. The wild plays through once, holds its last frame for kWildRestMs
// and starts over from frame 0.
void CarnivalScreen::updateShowWinsAnimations(uint32_t now) {
    if (now - eightTime > kEightStepMs) {
        eightFrame = (eightFrame + 1) % kAnimationFrames;
        eightTime = now;
    }
    if (now - wildTime > kWildStepMs) {
        // wildTime was also renewed during the rest, so the end of the rest is noticed on a
        // kWildStepMs beat, up to one step late.
        wildTime = now;
        if (wildRunning) {
            if (wildFrame < kAnimationFrames - 1) ++wildFrame;
            if (wildFrame == kAnimationFrames - 1) {
                wildRunning = 0;
                wildStopTime = now;
            }
        } else if (now - wildStopTime > kWildRestMs) {
            wildRunning = 1;
            wildFrame = 0;
        }
    }
}

uint32_t CarnivalScreen::msUntilShowWinsAnimationStep(uint32_t now) const {
    return std::min(msUntilAfter(now, eightTime, kEightStepMs), msUntilAfter(now, wildTime, kWildStepMs));
}

// Restarts the clocks of the win display, so the time spent in the bell-ringer scene is not taken
// as time already elapsed.
void CarnivalScreen::enterShowWins(uint32_t now) {
    setState(kShowWins);
    lineShownTime = now;
    countSoundTime = now;
    countUpTime = now;
    frameTime = now;
    boxStage = 0;
    startShowWinsAnimations(now);
}

// ---- the bell-ringer ----

void CarnivalScreen::updateOtherState(uint32_t now) {
    // The intro's waiting time counts from the stamp set in stateAfterSpinning. bellStepTime is
    // then set to now, so the first ringer frame stays up for a full step.
    if (spinState == kBellRingerIntro) {
        if (now - bellIntroTime <= kBellIntroMs) return;
        playSound(stepRightUpSound.get(), volume());
        bellStepTime = now;
        setState(kBellRinger);
    } else if (spinState == kBellRinger) {
        updateBellRinger(now);
    }
}

// Advances one step per kBellStepMs in a fixed order: the ringer frames, the token frames, the
// payment, then a wait before leaving. The early returns below hold back each stage until the one
// before has reached its last frame.
void CarnivalScreen::updateBellRinger(uint32_t now) {
    if (now - bellStepTime <= kBellStepMs) return;
    bellStepTime = now;
    if (bellDone) {
        if (now - bellAwardTime <= kBellWaitMs) return;
        // With neither a win nor a bonus there is nothing left to show, so the round ends here;
        // the bell award is already in the credits.
        if (win > 0 || bonusTriggered) {
            enterShowWins(now);
        } else {
            endRound();
        }
        return;
    }
    // Tested before the frame advances, so the thud sounds once, provided kBellThudFrame lies
    // before the last frame, where bellFrame would stay.
    if (bellFrame == kBellThudFrame) playSound(thudSound.get(), volume());
    if (bellFrame < kBellFrames - 1) ++bellFrame;
    if (bellFrame < kBellFrames - 1) return;
    // The step that brings the ringer to its last frame also moves the token on for the first
    // time.
    if (tokenFrame < kTokenFrames - 1) ++tokenFrame;
    if (tokenFrame < kTokenFrames - 1) return;
    playJingle(17, 100);
    bellAwardTime = now;
    payBellAward();
}

// Must run once per spin. bellDone is set here, and updateBellRinger and the leaving branch of
// finishOwnPartNow check it before they pay.
void CarnivalScreen::payBellAward() {
    // The award goes into the credits at once: no count-up, the paid meter stays, only won/loss books it.
    bellDone = 1;
    // Rows without bells hold 0, so the sum needs no test of bellRow. The first operand is widened
    // so that the addition is done in 64 bits.
    bellTotal = int64_t{bellAward[0]} + bellAward[1] + bellAward[2];
    addToCredits(bellTotal);
    recordBonusWinnings(bellTotal);
}

// ---- settling a round ----

void CarnivalScreen::collectOrReset(Input /*from*/) {
    const uint32_t now = timeGetTime();
    // While the ringer is still moving the input is ignored; once the award is paid it cuts the
    // remaining wait short. During the intro no branch matches, so nothing happens.
    if (spinState == kBellRinger) {
        if (bellDone) enterShowWins(now);
        return;
    }
    if (spinState == kCollected) {
        endRound();
        return;
    }
    if (spinState == kShowWins) collectShowWinsNow(now);
}

// checkBellRows sets rows but does not clear them, so without this reset an old bell row would
// bring back the scene and its award on the next spin.
void CarnivalScreen::onRoundReset() {
    disarmBonus();
    bellRow.fill(0);
    bellAward.fill(0);
    bellTotal = 0;
    bellFrame = 0;
    tokenFrame = 0;
    bellDone = 0;
    reelHasNine.fill(0);
    reelHasTen.fill(0);
    reelHasEleven.fill(0);
    wildFrame = 0;
    wildRunning = 1;
}

void CarnivalScreen::finishOwnPartNow(FinishNow what) {
    if (what == FinishNow::PlayedOutSpin) {
        // A spin played out at once skips the bell-ringer's animation, not its award.
        if (bellRow[0] || bellRow[1] || bellRow[2]) payBellAward();
        return;
    }
    // Leaving in the bell-ringer: its award was drawn with the spin, so it is paid as if the animation had
    // run out; the spin's own win is then paid as any rest.
    if (spinState != kBellRinger && spinState != kBellRingerIntro) return;
    // If the award was already paid and just the wait was running, paying again would credit it
    // twice.
    if (!bellDone) payBellAward();
    setState(kShowWins);
}

// ---- the shooting gallery ----

void CarnivalScreen::startBonus(uint32_t now) {
    clearPaid();  // the paid meter counts the gallery's total
    // setUp puts the gallery into its first state, so it has to come before the setState below,
    // which copies that state to the machine.
    gallery.setUp(now);
    if (currentPlayer.optionToggle) bonusLoopSound->playLooping(0, &bonusLoopVoice);
    setState(gallery.state);
}

// Moves the targets, advances the gallery, then copies its state. When the gallery is over, the
// total is booked and the machine goes back to ShowWins.
void CarnivalScreen::updateBonus() {
    const uint32_t now = timeGetTime();
    gallery.move(now);
    const bool over = gallery.update(now);
    setState(gallery.state);
    if (!over) return;
    // ShowWins is one of the states in which an armed bonus may start, so the bonus is disarmed
    // before that state is set again.
    disarmBonus();
    bonusLoopSound->stopAll();
    bonusLoopVoice = -1;
    bookBonusAward(gallery.bonusTotal);
    gallery.state = 0;
    setState(kShowWins);
}

// Tries the receivers in order: an open menu, the spot that opens a menu, the paytable, and last
// the shot. An open paytable swallows clicks outside its close button, so they do not cost a
// bullet.
int CarnivalScreen::handleBonusClick(int x, int y) {
    if (menuTakesClicks()) return passClickToMenu(x, y);
    if (!paytableOpen && openMenuAt(x, y)) return 0;
    if (paytableOpen) {
        if (pointInBox(x, y, rules().layout.paytableClose)) {
            setPaytableOpen(false);
            cue(Cue::Click);
        }
        return 0;
    }
    // Shots count in Aim alone, so clicks during a hit or its result are dropped.
    if (spinState == ShootingGallery::kAim) {
        gallery.shoot(x, y);
        setState(gallery.state);
    }
    return 0;
}

// ---- drawing ----

FiveReelMachine::ReelLook CarnivalScreen::reelLook(int reel) const {
    // The bell-ringer scene stands in the reels' place.
    return spinState == kBellRingerIntro ? ReelLook::Hidden : FiveReelMachine::reelLook(reel);
}

void CarnivalScreen::drawPointer() {
    if (isBonusState()) {
        // The picture is shifted by 20 pixels both ways, so the mouse position falls on the point
        // (20, 20) inside the crosshair.
        drawWhole(crosshairPicture.get(), mainWindow.input.mouseX - 20, mainWindow.input.mouseY - 20);
    } else {
        drawCursor();
    }
}

std::vector<PaylinePiece> CarnivalScreen::winLinePieces(int line, int run, int pictureWidth) const {
    return cutPayline(kPaylineCuts[static_cast<size_t>(line)], run, pictureWidth);
}

// Covers highlighted cells alone. The frame counters are shared, so wilds in different cells move
// in step, and so do the 8s.
void CarnivalScreen::drawCellAnimations() {
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (!cellHighlight[static_cast<size_t>(cell)]) continue;
        const int symbol = reelWindow[static_cast<size_t>(cell)];
        const Point at = five_reel::cellPosition(cell);
        if (symbol == kWild) drawWhole(wildPictures[wildFrame].get(), at.x, at.y);
        if (symbol == kEight) drawWhole(eightPictures[eightFrame].get(), at.x, at.y);
    }
}

void CarnivalScreen::drawSymbolAnimations() {
    drawCellAnimations();
    // The thin line takes the shown line's colour with the boxes.
    if (shownLine >= 0 && shownLine < 9 && thinLinePicture && thinLinePicture->isCreated()) {
        const auto colour = rules().lineColours[static_cast<size_t>(shownLine)];
        thinLinePicture->fillRect(nullptr, display.color(colour.r, colour.g, colour.b));
    }
}

void CarnivalScreen::drawOverReels() {
    // Compares state numbers as a range, so renumbering the states, or putting a new one between
    // these two, changes where the animations appear.
    if (spinState >= kBellRingerIntro && spinState <= rules().bonus.introState && spinState != kShowWins) {
        drawCellAnimations();
    }
    if (spinState == kBellRinger || spinState == kBellRingerIntro) drawBellScene();
}

// Drawn from back to front: the overlay over the reels, the two ringers on the same frame, the
// token once they have finished, and the total when it has been paid.
void CarnivalScreen::drawBellScene() {
    drawWhole(reelsOverlayPicture.get(), 93, 42);
    drawWhole(bellPictures[0][bellFrame].get(), 92, 40);
    drawWhole(bellPictures[1][bellFrame].get(), 464, 43);
    if (bellFrame >= kBellFrames - 1) drawWhole(tokenPictures[tokenFrame].get(), 342, 153);
    if (bellDone && tokenFont) {
        tokenFont->drawTextInRect(std::to_string(bellTotal), Rect{342, 191, 450, 227},
                                  BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
    }
}

void CarnivalScreen::drawScatterBoxes() {
    recolourBoxes(five_reel::kScatterBoxColour);
    for (int cell = 0; cell < kCellCount; ++cell) {
        // Winning lines can highlight cells too, so the symbol is tested as well, which keeps
        // these boxes to the 9s, 10s and 11s.
        if (cellHighlight[static_cast<size_t>(cell)] &&
            isFeatureSymbol(reelWindow[static_cast<size_t>(cell)])) {
            drawCellBox(cell);
        }
    }
}

void CarnivalScreen::drawBonus() {
    if (paytableOpen) {
        drawPaytablePage();
        return;
    }
    drawGallery();
    // The common menu's panels take clicks over the booth, so they are drawn over it as over the reels;
    // the booth shows no nameplate, with a panel open or not.
    drawMenuOverView();
    drawPointer();
}

// A standing target shows its upright picture, a knocked-down one the last falling picture with
// its prize. A target that is neither draws nothing here; the one just hit is drawn by drawGallery
// while it falls.
void CarnivalScreen::drawTarget(int target) {
    const auto& t = gallery.targets[static_cast<size_t>(target)];
    const int row = gallery.rowOf(target);
    if (t.standing) {
        drawWhole(standingPictures[row].get(), t.x, t.y);
        return;
    }
    if (!t.knockedDown) return;
    drawWhole(fallingPictures[row][3].get(), t.x, t.y);
    const bool back = row == ShootingGallery::kRows - 1;
    if (t.kind == ShootingGallery::kBulletTarget) {
        drawWhole(bulletLabelPicture.get(), t.x + 8, back ? t.y + 15 : t.y);
    } else if (prizeFont) {
        const int d = back ? 20 : 10;
        // The box is 200 wide and centred 65 pixels right of the target's x, so values of
        // different lengths stay centred: for x = 200 it runs from 165 to 365. Its height of 49 is
        // the cell height of the font.
        prizeFont->drawTextInRect(std::to_string(t.value), Rect{t.x - 35, t.y + d, t.x + 165, t.y + d + 49},
                                  BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
    }
}

void CarnivalScreen::drawGallery() {
    drawWhole(mountainsPicture.get(), 105, 106);
    static constexpr std::array<Point, 3> kGrassPlaces{{{110, 344}, {108, 268}, {109, 227}}};
    // Goes from the back row to the front one, so nearer targets cover farther ones. The grass
    // drawn after a row hides the foot of that row; row 0 has none and gets the water in front of
    // it instead.
    for (int row = ShootingGallery::kRows - 1; row >= 0; --row) {
        const int selected = gallery.selectedTarget;
        if (gallery.state == ShootingGallery::kHit && selected >= 0 && gallery.rowOf(selected) == row) {
            const auto& t = gallery.targets[static_cast<size_t>(selected)];
            // hitStep picks one of four falling pictures and must stay within 0 to 3.
            drawWhole(fallingPictures[row][gallery.hitStep].get(), t.x, t.y);
        }
        for (int k = 0; k < ShootingGallery::kPerRow; ++k) drawTarget(row * ShootingGallery::kPerRow + k);
        if (row >= 1) {
            const Point grass = kGrassPlaces[static_cast<size_t>(row - 1)];
            drawWhole(grassPictures[row - 1].get(), grass.x, grass.y);
        }
    }
    drawWhole(waterPictures[gallery.waterFrame].get(), 108, 439);
    drawWhole(frontLayerPicture.get(), 0, 0);
    // One picture per bullet left, 30 pixels apart downwards: three bullets stand at y 145, 175
    // and 205.
    for (int i = 0; i < gallery.bullets; ++i) drawWhole(bulletPicture.get(), 704, 145 + 30 * i);
    if (gallery.isCarnyAnimating()) {
        const auto& frames = carnyPictures[static_cast<size_t>(gallery.carny)];
        // The animations differ in length, so the frame is checked against the one playing; a
        // frame outside it draws nothing.
        if (gallery.carnyFrame >= 0 && gallery.carnyFrame < static_cast<int>(frames.size())) {
            drawWhole(frames[static_cast<size_t>(gallery.carnyFrame)].get(), 90, 253);
        }
    } else {
        drawWhole(carnyStillPicture.get(), 90, 253);
        if (gallery.carnyBlinking) drawWhole(blinkPictures[gallery.blinkFrame].get(), 134, 312);
    }
    if (totalFont) {
        totalFont->drawTextInRect(std::to_string(gallery.bonusTotal), Rect{589, 541, 774, 591},
                                  BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
    }
}

// ---- pictures and sounds ----

void CarnivalScreen::loadRequired(std::unique_ptr<Surface>& picture, const std::string& path) {
    // Used for pictures whose absence counts as fatal. The others go through loadPictureInto
    // directly, and a failure there is not recorded by this class.
    loadPictureInto(picture, path, true);
    if (!picture || !picture->isCreated()) recordFatalLoadFailure("Couldn't load image: " + path, "ERROR");
}

void CarnivalScreen::loadMachineImages() {
    tokenFont = std::make_unique<TokenFont>(&display);
    prizeFont = std::make_unique<CarnyBonusFont>(&display);
    const std::string dir = kDir;
    for (int i = 0; i < kAnimationFrames; ++i) {
        loadPictureInto(eightPictures[i], dir + numbered("AnimationFrames\\fw%02d.psd", i + 1), true);
    }
    for (int i = 0; i < kAnimationFrames; ++i) {
        // This series is numbered from 0, while the 8's frames above are numbered from 01.
        loadPictureInto(wildPictures[i], dir + numbered("WildAnim\\wild%d.psd", i), true);
    }
    for (int ringer = 0; ringer < 2; ++ringer) {
        for (int i = 0; i < kBellFrames; ++i) {
            loadRequired(bellPictures[ringer][i],
                         dir + numbered("AnimationFrames\\bellRinger%d.%02d.PSD", ringer + 1, i + 1));
        }
    }
    for (int i = 0; i < kTokenFrames; ++i) {
        loadRequired(tokenPictures[i], dir + numbered("CarnivalTokenAnim\\Anims\\TokenAnim%04d.PSD", i + 1));
    }
    loadPictureInto(thinLinePicture, "..\\gfx\\SlotPaylines\\test1PixelWide.PSD", true);
    loadPictureInto(crosshairPicture, "..\\gfx\\Cursors\\crosshair.psd", true);
    // The gallery.
    loadPictureInto(frontLayerPicture, dir + "frontlayer.PSD", true);
    for (int i = 0; i < ShootingGallery::kWaterFrames; ++i) {
        loadPictureInto(waterPictures[i], dir + numbered("Anims\\waterAnims\\water_%d.PSD", i + 1), true);
    }
    for (int i = 0; i < 2; ++i)
        loadPictureInto(blinkPictures[i], dir + numbered("Anims\\carnyBlink%d.PSD", i + 1), true);
    static constexpr std::array<const char*, ShootingGallery::kRows> kFalling{
        "Targets\\duck1_%d.PSD", "Targets\\rabbit_%d.PSD", "Targets\\bear_%d.PSD", "Targets\\duck2_%d.PSD"};
    for (int row = 0; row < ShootingGallery::kRows; ++row) {
        for (int i = 0; i < 4; ++i) {
            // File 1 of each series is the standing target, loaded further down, so the four
            // falling pictures are files 2 to 5.
            loadPictureInto(fallingPictures[row][i],
                            dir + numbered(kFalling[static_cast<size_t>(row)], i + 2), true);
        }
    }
    for (size_t a = 0; a < carnyPictures.size(); ++a) {
        const auto& animation = ShootingGallery::kCarnyAnimations[a];
        // Each animation has its own number of frames, so the list is sized first. The patterns
        // are used without dir in front and therefore have to contain the whole path.
        carnyPictures[a].resize(static_cast<size_t>(animation.frames));
        for (int i = 0; i < animation.frames; ++i) {
            loadRequired(carnyPictures[a][static_cast<size_t>(i)],
                         numbered(animation.pattern, animation.firstFile + i));
        }
    }
    loadPictureInto(carnyStillPicture, dir + "carnyStill.PSD", true);
    loadPictureInto(bulletPicture, dir + "bullet.PSD", true);
    for (int i = 0; i < 3; ++i) loadPictureInto(grassPictures[i], dir + numbered("grass%d.PSD", i + 1), true);
    static constexpr std::array<const char*, ShootingGallery::kRows> kStanding{
        "Targets\\duck1_1.psd", "Targets\\rabbit_1.PSD", "Targets\\bear1.PSD", "Targets\\duck2_1.PSD"};
    for (int row = 0; row < ShootingGallery::kRows; ++row) {
        loadPictureInto(standingPictures[row], dir + kStanding[static_cast<size_t>(row)], true);
    }
    loadPictureInto(mountainsPicture, dir + "mountains.PSD", true);
    loadPictureInto(bulletLabelPicture, dir + "XBullets.PSD", true);
    totalFont = std::make_unique<CarnyBonusFont>(&display);
    loadPictureInto(reelsOverlayPicture, dir + "ReelsOverlay.psd", true);
}

void CarnivalScreen::releaseMachineImages() {
    for (auto& p : eightPictures) p.reset();
    for (auto& p : wildPictures) p.reset();
    for (auto& ringer : bellPictures) {
        for (auto& p : ringer) p.reset();
    }
    for (auto& p : tokenPictures) p.reset();
    // The single pictures are listed by hand, so a new one in loadMachineImages has to be added
    // here to be released with the rest.
    for (auto* p : {&reelsOverlayPicture, &thinLinePicture, &crosshairPicture, &frontLayerPicture,
                    &carnyStillPicture, &bulletPicture, &mountainsPicture, &bulletLabelPicture}) {
        p->reset();
    }
    for (auto& p : waterPictures) p.reset();
    for (auto& p : blinkPictures) p.reset();
    for (auto& row : fallingPictures) {
        for (auto& p : row) p.reset();
    }
    for (auto& p : standingPictures) p.reset();
    // The lists are emptied rather than filled with null pictures, so the size check in
    // drawGallery skips them until they are loaded again.
    for (auto& frames : carnyPictures) frames.clear();
    for (auto& p : grassPictures) p.reset();
}

void CarnivalScreen::loadMachineSounds() {
    bonusLoopSound->load(&soundSystem, "..\\sounds\\Carnival\\bonusbkgd.wav", 1);
    countSound->load(&soundSystem, "..\\sounds\\Slots\\digiCnt.wav", 4);
    hitSound->load(&soundSystem, "..\\sounds\\Carnival\\hit.wav", 1);
    stepRightUpSound->load(&soundSystem, "..\\sounds\\Carnival\\carn-steprightup.wav", 1);
    thudSound->load(&soundSystem, "..\\sounds\\Carnival\\carn-thudnring.wav", 1);
}
