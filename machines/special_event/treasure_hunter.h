/*
 * Declares a three-reel machine with a dial bonus, its reel strip, weights, timings and screen
 * places standing as constants beside the state of a running bonus. The spin fields are reset by
 * startBonus and change as the dials stop; the award fields are reset when the last spin ends and
 * advanced by updateAward; drawBonus reads both. Picture lists are filled by loadMachineImages and
 * emptied by releaseImages.
 */
#pragma once
// VERAVORA ZEVARU (screen id 25): one line, 1 to 3 coins, 6 and 7 wild (a 7 doubles the pay). Three 5s
// start the relic-dial bonus: five spins of three dials, each relic found counted, a multiplier symbol
// lighting a multiplier of 2 to 5, and coins × relics × multiplier paid at once.
#include <array>
#include <memory>

#include "machines/special_event/three_reel_bonus_machine.h"

class BingoCardFont;

class TreasureHunterScreen : public ThreeReelBonusMachine {
public:
    static constexpr int kScreenId = 25;

    // These numbers are passed on in rules(): 6 is the timed intro, 7 to 10 are the bonus. Because
    // the bonus is paid at once, kBonusAward leads to idle and not to kCountUp.
    enum State : int {
        kBonusIntro = 6,
        kBonusSpinStart = 7,
        kBonusSpinning = 8,
        kBonusSpinEnd = 9,
        kBonusAward = 10,
        kCountUp = 11,
        kRoundOver = 12,
    };
    enum TrackIndex : size_t { kTriggerTrack = 3, kBonusTrack = 4 };
    // Symbols 2, 3 and 4 are the bars, which evaluateLine uses by number.
    enum Symbol : int { kBlank = 1, kBonusSymbol = 5, kWild = 6, kDoublingWild = 7 };
    // Dial symbols, by picture.
    enum DialSymbol : int { kMultiplierDial = 4 };

    // Blanks on the even stops alternate with symbols on the odd ones, 21 stops in all. The
    // weights below need one entry for each stop and add up to 64, the size of the table; the only
    // 5, at stop 15, has 15 of the 64.
    static constexpr std::array kReelStrip{1, 6, 1, 2, 1, 7, 1, 4, 1, 3, 1, 6, 1, 4, 1, 5, 1, 2, 1, 3, 1};
    // One table for all three reels; stop 5, the strip's only 7, is never drawn.
    static constexpr std::array<int, 64> kStopWeights = three_reel::weightTable<64>(
        std::array<int, kReelStrip.size()>{2, 3, 2, 5, 3, 0, 3, 2, 2, 3, 2, 2, 2, 2, 2, 15, 2, 4, 2, 4, 2});
    static constexpr std::array<const char*, 8> kSymbolNames{"",     "",      "BAR",  "2BAR",
                                                             "3BAR", "RELIC", "WILD", "WILD x2"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {7, 7, 7}},      {nullptr, {6, 6, 6}},       {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},      {nullptr, {2, 2, 2}},       {"ANY 3 BARS / ANY 2 WILD", {2, 2, 3}},
        {"ANY 1 WILD", {6, 1, 1}}, {"WILDx2 DOUBLES THE PAY"}, {"RELIC RELIC RELIC: THE DIAL BONUS"},
    };

    static constexpr int kBonusSpins = 5;
    static constexpr int kDialSymbols = 10;
    // Five spins x three dials; raising kBonusSpins needs more places in kRelicPoints and more
    // relic pictures.
    static constexpr int kMaxRelics = 15;
    static constexpr uint32_t kFirstSpinWaitMs = 1500;
    static constexpr uint32_t kSpinEndMs = 1500;
    // Waits between award steps: 400 ms for each relic, 1000 ms before the base and again before
    // the multiplier, 200 ms for each credit counted. A step is taken once more than its wait has
    // passed.
    static constexpr uint32_t kRelicStepMs = 400;
    static constexpr uint32_t kAwardPauseMs = 1000;
    static constexpr uint32_t kAwardStepMs = 200;
    static constexpr uint32_t kAwardPaidMs = 2000;
    static constexpr uint32_t kLogoFrameMs = 100;
    static constexpr int kLogoFrames = 8;
    static constexpr std::array<Point, 3> kDialPlaces{{{105, 401}, {242, 401}, {380, 401}}};
    static constexpr Point kSpinsLeftPlace{446, 541};
    static constexpr Point kMultiplierOnPlace{632, 545};
    static constexpr Point kAwardMultiplierPlace{544, 476};
    // Three rows of five, filled from the left and from the top as relics are found.
    static constexpr std::array<Point, kMaxRelics> kRelicPoints{{{516, 431},
                                                                 {552, 431},
                                                                 {587, 431},
                                                                 {624, 431},
                                                                 {660, 431},
                                                                 {516, 469},
                                                                 {552, 469},
                                                                 {588, 469},
                                                                 {624, 469},
                                                                 {660, 469},
                                                                 {516, 506},
                                                                 {552, 506},
                                                                 {588, 506},
                                                                 {624, 506},
                                                                 {659, 506}}};
    static constexpr Rect kRelicsBox{110, 469, 192, 522};
    static constexpr Rect kCoinsBox{279, 469, 361, 522};
    static constexpr Rect kAwardBox{277, 529, 372, 582};
    static constexpr Rect kBaseBox{452, 469, 534, 522};

    // Returns 0 for a losing line, for three 5s and when no coins are bet; otherwise the pay
    // already includes the coins.
    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    static bool triggersBonus(const three_reel::Symbols& symbols, int coins);
    // The symbol numbers with a relic picture in kDialNames, 4 of the 10.
    static bool isRelic(int dialSymbol) {
        return dialSymbol == 1 || dialSymbol == 3 || dialSymbol == 7 || dialSymbol == 9;
    }
    static const three_reel::MachineRules& rules();
    static const three_reel_bonus::BonusRules& bonus();

    TreasureHunterScreen();
    ~TreasureHunterScreen() override;

    int releaseImages() override;

    FrameCycler logoAnimation{kLogoFrames, kLogoFrameMs, FrameCycler::Mode::BackAndForth};
    int bonusSpinsLeft = 0;
    std::array<int, 3> dialSymbol{};
    three_reel_bonus::WindowSpinner spinner;
    uint32_t bonusStartTime = 0;
    uint32_t spinEndTime = 0;
    int relicsFound = 0;
    int multiplierLit = 0;
    int relicsShown = 0;
    int awardBaseShown = 0;
    int awardMultiplied = 0;
    // Set to coins x relics first, then climbs to bonusAward one credit a step.
    int64_t shownAward = 0;
    int64_t bonusAward = 0;
    int bonusMultiplier = 1;

    PictureList logoPictures;
    PictureList dialPictures;  // by dial symbol
    PictureList blurPictures;
    PictureList spinsLeftPictures;   // 1-5 spins
    PictureList relicPictures;       // one per relic place
    PictureList multiplierPictures;  // 1X-5X
    std::unique_ptr<Surface> dialPanelPicture;
    std::unique_ptr<Surface> multiplierOnPicture;
    std::unique_ptr<Surface> awardBackPicture;
    std::unique_ptr<Surface> awardOverlayPicture;
    std::unique_ptr<BingoCardFont> awardFont;

protected:
    void updateIdleAnimation() override;
    void onReelStop(int reel) override;
    void startBonus(uint32_t now) override;
    void updateBonus() override;
    void drawBonus() override;
    void drawPageWindow() override;
    uint32_t msUntilPageWindowStep(uint32_t now) const override;
    void loadMachineImages() override;

private:
    // Runs on each update in kBonusAward and leaves that state by paying.
    void updateAward(uint32_t now);
    void drawDial(int dial);
};
