#include "machines/animated/bullseye.h"

#include <algorithm>
#include <string>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"

namespace bullseye {

namespace {

// Whole-grid pays per coin bet, the first that applies: nine alike, then nine of one group.
struct NineAlike {
    int symbol;
    int pay;
};
constexpr NineAlike kNineAlike[] = {{2, 1225}, {1, 1215}, {0, 1190}, {5, 1230},
                                    {8, 1228}, {3, 1232}, {7, 1235}, {4, 1000}};
constexpr int kLowGroupPay = 250;  // nine from 0, 1 and 2
constexpr int kHighGroupPay = 50;  // nine from 3, 5, 7 and 8
constexpr int kSixesPay[kCells + 1] = {0, 0, 0, 0, 2, 10, 20, 40, 100, 1232};
constexpr int kSix = 6;
constexpr int kFive = 5;

// Line pays per coin, the first that applies.
constexpr NineAlike kThreeAlike[] = {{2, 50}, {1, 25}, {0, 15}, {8, 12}, {4, 10},
                                     {5, 10}, {6, 8},  {3, 8},  {7, 5}};
constexpr int kMixedLowPay = 5;
constexpr int kTwoFivesPay = 5;
constexpr int kOneFivePay = 2;
constexpr int kBullseyePay = 5;  // per bullseye during free spins, × the triggering bet

bool inLowGroup(int symbol) {
    return symbol >= 0 && symbol <= 2;
}
bool inHighGroup(int symbol) {
    return symbol == 3 || symbol == 5 || symbol == 7 || symbol == 8;
}

}  // namespace

int linePay(int a, int b, int c) {
    if (a == b && b == c) {
        for (const NineAlike& row : kThreeAlike) {
            if (row.symbol == a) return row.pay;
        }
    }
    if (inLowGroup(a) && inLowGroup(b) && inLowGroup(c)) return kMixedLowPay;
    const int fives = (a == kFive) + (b == kFive) + (c == kFive);
    if (fives == 2) return kTwoFivesPay;
    if (fives == 1) return kOneFivePay;
    return 0;
}

int gridPay(const Grid& grid) {
    const auto all = [&](auto test) { return std::all_of(grid.begin(), grid.end(), test); };
    for (const NineAlike& row : kNineAlike) {
        if (all([&](int s) { return s == row.symbol; })) return row.pay;
    }
    if (all(inLowGroup)) return kLowGroupPay;
    if (all(inHighGroup)) return kHighGroupPay;
    return kSixesPay[countOf(grid, kSix)];
}

GridResult evaluateGrid(const Grid& grid, const LineCoins& lineBet, int bet, int freeSpins, int freeSpinBet) {
    GridResult r;
    if (freeSpins > 0) {
        r.win += int64_t{kBullseyePay} * freeSpinBet * countOf(grid, kBullseye);
    } else {
        r.startsFreeSpins = std::all_of(kTriggerCells.begin(), kTriggerCells.end(), [&](int cell) {
            return grid[static_cast<size_t>(cell)] == kBullseye;
        });
    }
    r.win += int64_t{gridPay(grid)} * bet;
    for (int line = 0; line < kLines; ++line) {
        const int coins = lineBet[static_cast<size_t>(line)];
        if (coins < 1) continue;
        const auto& cells = kLineCells[static_cast<size_t>(line)];
        const int pay = linePay(grid[static_cast<size_t>(cells[0])], grid[static_cast<size_t>(cells[1])],
                                grid[static_cast<size_t>(cells[2])]);
        if (pay == 0) continue;
        r.win += int64_t{pay} * coins;
        r.lineWon[static_cast<size_t>(line)] = 1;
    }
    return r;
}

namespace {

// What the placeholder art writes on each symbol.
constexpr const char* kNames[kCells] = {"DART", "2 DARTS", "3 DARTS", "BAR",  "BULLSEYE",
                                        "STAR", "6",       "7",       "CROWN"};

std::string namesOf(bool (*inGroup)(int)) {
    std::string out;
    for (int s = 0; s < kCells; ++s) {
        if (!inGroup(s)) continue;
        out += (out.empty() ? "" : ", ") + std::string(kNames[s]);
    }
    return out;
}

}  // namespace

void paytableArt(std::vector<PaytableArt>& art) {
    const auto name = [](int symbol) { return std::string(kNames[symbol]); };
    PaytableArt page{BullseyeScreen::rules().files.paytablePage, {"LINES, PER COIN ON THE LINE", "PAYS"}, {}};
    for (const NineAlike& row : kThreeAlike) {
        page.rows.push_back(
            {name(row.symbol) + " / " + name(row.symbol) + " / " + name(row.symbol), {row.pay}});
    }
    page.rows.push_back({"ANY MIX OF " + namesOf(inLowGroup), {kMixedLowPay}});
    page.rows.push_back({"TWO " + name(kFive) + "S ON THE LINE", {kTwoFivesPay}});
    page.rows.push_back({"ONE " + name(kFive) + " ON THE LINE", {kOneFivePay}});
    page.rows.push_back({"WHOLE GRID, PER COIN BET", {}});
    for (const NineAlike& row : kNineAlike) page.rows.push_back({"NINE " + name(row.symbol), {row.pay}});
    page.rows.push_back({"NINE FROM " + namesOf(inLowGroup), {kLowGroupPay}});
    page.rows.push_back({"NINE FROM " + namesOf(inHighGroup), {kHighGroupPay}});
    page.rows.push_back({name(kSix) + "S ANYWHERE ON THE GRID, PER COIN BET", {}});
    for (int count = 1; count <= kCells; ++count) {
        if (kSixesPay[count] > 0)
            page.rows.push_back({std::to_string(count) + " x " + name(kSix), {kSixesPay[count]}});
    }
    art.push_back(std::move(page));
}

void stripArt(std::vector<StripArt>& art) {
    std::vector<std::string> sharp;
    std::vector<std::string> blurred;
    for (const char* name : kNames) {
        sharp.emplace_back(name);
        blurred.push_back(std::string("- ") + name + " -");
    }
    art.push_back({BullseyeScreen::rules().files.reelStrip, 96, 96, std::move(sharp), false});
    art.push_back({BullseyeScreen::rules().files.reelBlur, 96, 96, std::move(blurred), false});
}

}  // namespace bullseye

// ---- the machine ----

namespace {

using bullseye::kLines;

// The nine-stop strip: stop s shows symbol s.
constexpr std::array<int, bullseye::kCells> kStrip{0, 1, 2, 3, 4, 5, 6, 7, 8};

constexpr Box kCashier{172, 471, 32, 18};
constexpr Box kLobby{205, 471, 32, 17};
constexpr Box kBetOne{123, 489, 42, 28};
constexpr Box kMaxBet{165, 490, 45, 27};
constexpr Box kPerLine[5] = {
    {228, 490, 45, 26}, {278, 489, 45, 25}, {327, 489, 45, 25}, {376, 488, 45, 27}, {423, 488, 46, 27}};
constexpr Box kSpin{501, 490, 60, 21};
constexpr Box kClearBet{566, 485, 47, 26};
constexpr Box kHover[] = {kCashier,    kLobby,      kBetOne,     kSpin,       kMaxBet,  kPerLine[0],
                          kPerLine[1], kPerLine[2], kPerLine[3], kPerLine[4], kClearBet};
// Cell corners, in cell order.
constexpr Point kCellCorners[] = {{232, 105}, {330, 105}, {232, 203}, {428, 105}, {330, 203},
                                  {232, 301}, {428, 203}, {330, 301}, {428, 301}};
static_assert(std::size(kCellCorners) == bullseye::kCells, "one corner per cell");
constexpr int kCellSize = 96;

std::unique_ptr<BitmapFont> creditsAndAwardFont(Display* on) {
    return std::make_unique<CreditsAndAwardFont>(on);
}

constexpr three_reel::Layout kLayout{
    kCashier,
    kLobby,
    kBetOne,
    kSpin,
    kMaxBet,
    {528, 146, 65, 38},
    {507, 526, 109, 59},
    {546, 441, 60, 41},
    kHover,
    "..\\gfx\\Bullseye\\BullseyeMO.psd",
    kCellCorners,
    kCellSize,
    kCellSize,
    0,
    kCellSize,
    {"..\\gfx\\Bullseye\\Bullreeloverlay1.psd", "..\\gfx\\Bullseye\\Bullreeloverlay2.psd"},
    nullptr,
    {0, 0},
    {535, 338, 598, 363},
    {537, 399, 596, 425},
    {},
    {"..\\gfx\\SlotDenominations\\5cent.psd", "..\\gfx\\SlotDenominations\\10cent.psd",
     "..\\gfx\\SlotDenominations\\25cent.psd", "..\\gfx\\SlotDenominations\\50cent.psd",
     "..\\gfx\\SlotDenominations\\1.psd", "..\\gfx\\SlotDenominations\\5.psd",
     "..\\gfx\\SlotDenominations\\25.psd", "..\\gfx\\SlotDenominations\\100.psd",
     "..\\gfx\\SlotDenominations\\500.psd", "..\\gfx\\SlotDenominations\\1000.psd"},
    creditsAndAwardFont,
};

// Edges of each line's coin marker, then of the free-spin meters.
constexpr Rect kLineMarkers[] = {{208, 387, 234, 413}, {208, 335, 234, 361}, {208, 238, 234, 264},
                                 {208, 138, 234, 164}, {208, 85, 234, 111},  {267, 80, 293, 106},
                                 {363, 80, 389, 106},  {464, 80, 490, 106}};
static_assert(std::size(kLineMarkers) == kLines, "one marker per line");
constexpr Rect kFreeSpinsLeftMeter{156, 199, 219, 220};
constexpr Rect kFreeSpinTotalBox{244, 265, 391, 299};
constexpr Point kBannerPlace{233, 205};

// The four jingles keep the volume they are made with; only the count-up music follows the player's.
constexpr three_reel::Track kTracks[] = {
    {"..\\sounds\\Bullseye\\bull-intro.wav", three_reel::kIntroRole, false},
    {"..\\sounds\\Bullseye\\bull-jackpot.wav", three_reel::kJackpotRole, false},
    {"..\\sounds\\Bullseye\\bull-bigpay1.wav", three_reel::kBigPay1Role, false},
    {"..\\sounds\\Bullseye\\bull-bigpay2.wav", three_reel::kBigPay2Role, false},
    {"..\\sounds\\Bullseye\\bull-countup.wav", three_reel::kNoRole, true},
};

}  // namespace

const three_reel::MachineRules& BullseyeScreen::rules() {
    static const three_reel::MachineRules machine = [] {
        three_reel::MachineRules s;
        s.screenId = kScreenId;
        s.reelStrip = kStrip;
        s.reelCount = bullseye::kCells;
        for (auto& table : s.stopWeights) table = bullseye::kCellWeights;
        s.maxCoins = bullseye::kMaxBet;
        s.jingles = {1000, 250, 50};
        s.vipPointsPerSpin = 16;
        s.states = {.evaluate = kEvaluate, .countUp = kCountUp, .roundOver = kRoundOver};
        s.files.reelPlate = "..\\gfx\\Bullseye\\BullseyeReelPlate.psd";
        s.files.reelStrip = "..\\gfx\\Bullseye\\BullseyeReels.psd";
        s.files.reelBlur = "..\\gfx\\Bullseye\\BullseyeReelBlur.psd";
        s.files.paytablePage = "..\\gfx\\Bullseye\\BullseyePayglass.psd";
        s.files.reelStopSound = "..\\sounds\\Slots\\bullseyeHit1.wav";
        s.tracks = kTracks;
        s.spinBuzzVoices = 1;
        s.pickStopsOnStart = true;
        s.laterStopDelayMs = 100;
        s.countUp = {.stepMs = 8, .oneCredit = true, .tick = false};
        s.anyClickClearsRound = true;
        s.layout = &kLayout;
        return s;
    }();
    return machine;
}

const three_reel::LineBetRules& BullseyeScreen::lineBetRules() {
    static const three_reel::LineBetRules lines{
        .perLineButtons = kPerLine,
        .clearBet = kClearBet,
        .freeSpinStart = kFreeSpinStart,
        .freeSpinsComplete = kFreeSpinsComplete,
        .freeSpinsStarted = bullseye::kFreeSpinsStarted,
        .pauseMs = kFreeSpinPauseMs,
        .firstSpinMs = kFirstFreeSpinMs,
        .nextSpinMs = kNextFreeSpinMs,
        .completeBannerMs = kCompleteBannerMs,
    };
    return lines;
}

BullseyeScreen::BullseyeScreen() : LineBetLayer(rules(), lineBetRules()) {
    bullseyeSound.load(&soundSystem, "..\\sounds\\Bullseye\\bull-bullseye.wav", 2);
    lineChangeTime = timeGetTime();
}

BullseyeScreen::~BullseyeScreen() {
    BullseyeScreen::releaseImages();
    bullseyeSound.release();
}

bullseye::Grid BullseyeScreen::shownGrid() const {
    bullseye::Grid grid{};
    for (int cell = 0; cell < bullseye::kCells; ++cell)
        grid[static_cast<size_t>(cell)] = kStrip[static_cast<size_t>(reelPosition[cell])];
    return grid;
}

// ---- the spin ----

void BullseyeScreen::evaluateSpin() {
    const bullseye::GridResult r =
        bullseye::evaluateGrid(shownGrid(), lineBet, coins, freeSpins, freeSpinBet);
    lineWon = r.lineWon;
    if (r.startsFreeSpins) startFreeSpins();
    setWin(r.win);
}

void BullseyeScreen::onReelStop(int cell) {
    if (freeSpins > 0 && kStrip[static_cast<size_t>(reelPosition[cell])] == bullseye::kBullseye) {
        playEffect(bullseyeSound);
    }
}

void BullseyeScreen::afterEvaluate() {
    if (win > 0) loopTrack(track(kCountUpTrack));
}

int BullseyeScreen::stateAfterCountUp() {
    stopTrack(track(kCountUpTrack));
    return LineBetLayer::stateAfterCountUp();
}

// ---- pictures and drawing ----

void BullseyeScreen::loadMachineImages() {
    loadPictureInto(spinsBeginPicture, "..\\gfx\\Bullseye\\SpinsBegin.psd", true);
    loadPictureInto(spinsCompletePicture, "..\\gfx\\Bullseye\\SpinsComplete.psd", true);
    loadPictureInto(paySquarePicture, "..\\gfx\\Bullseye\\paySquare.psd", true);
    lineBetFont = std::make_unique<RedDotFont>(&display);
    totalFont = std::make_unique<BullseyeFont>(&display);
}

int BullseyeScreen::releaseImages() {
    LineBetLayer::releaseImages();
    spinsBeginPicture.reset();
    spinsCompletePicture.reset();
    paySquarePicture.reset();
    lineBetFont.reset();
    totalFont.reset();
    return 0;
}

// The line bets on their markers, then, while a round's wins show, the frames of one winning line at
// a time.
void BullseyeScreen::drawPaylines() {
    if (lineBetFont) {
        for (int line = 0; line < kLines; ++line) {
            lineBetFont->drawTextInRect(std::to_string(lineBet[static_cast<size_t>(line)]),
                                        kLineMarkers[line], BitmapFont::kAlignCenter,
                                        BitmapFont::kAlignCenter);
        }
    }
    if (spinState == kCountUp || spinState == kRoundOver) drawWinBoxes();
}

void BullseyeScreen::drawWinBoxes() {
    if (std::none_of(lineWon.begin(), lineWon.end(), [](int won) { return won != 0; })) return;
    const uint32_t now = timeGetTime();
    // A line that did not win is never framed: the first winning line shows at once.
    if (now - lineChangeTime > kWinLineMs || !lineWon[static_cast<size_t>(shownLine)]) {
        for (int step = 1; step <= kLines; ++step) {
            const int line = (shownLine + step) % kLines;
            if (lineWon[static_cast<size_t>(line)]) {
                shownLine = line;
                break;
            }
        }
        lineChangeTime = now;
    }
    for (const int cell : bullseye::kLineCells[static_cast<size_t>(shownLine)]) {
        drawWhole(paySquarePicture.get(), kCellCorners[cell].x, kCellCorners[cell].y);
    }
}

void BullseyeScreen::drawMachineMeters() {
    drawMeter(freeSpinsLeftShown(), kFreeSpinsLeftMeter);
    if (spinState == kFreeSpinStart && freeSpins == bullseye::kFreeSpinsStarted - 1) {
        drawWhole(spinsBeginPicture.get(), kBannerPlace.x, kBannerPlace.y);
    } else if (spinState == kFreeSpinsComplete) {
        drawWhole(spinsCompletePicture.get(), kBannerPlace.x, kBannerPlace.y);
        if (totalFont) {
            totalFont->drawTextInRect(std::to_string(paid), kFreeSpinTotalBox, BitmapFont::kAlignCenter,
                                      BitmapFont::kAlignCenter);
        }
    }
}
