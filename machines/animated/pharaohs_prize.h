#pragma once
// ZERAROVO DUDEV (screen id 40): nine lines, no wild, scarab and pyramids paying from one on reel 1,
// and the pharaoh (8), a scatter that with one on reel 1 and one on reel 2 starts the hold-and-respin
// feature: three respins in which reels showing a pharaoh stay and the others are drawn again, each
// paying the pharaohs anew; more held reels give one respin back. A banner shows the feature's total.
#include <array>
#include <memory>

#include "machines/animated/five_reel_machine.h"
#include "machines/return_to_player.h"

class KenoFont;
class PharaohFont;

class PharaohsPrizeScreen : public FiveReelMachine {
public:
    static constexpr int kScreenId = 40;
    static constexpr int kPharaoh = 8;
    static constexpr int kSphinx = 9;
    static constexpr int kScarab = 10;
    static constexpr int kPyramids = 11;
    // States of the feature.
    static constexpr int kRespinsComplete = 4;
    static constexpr int kRespinStart = 7;
    static constexpr int kRespinning = 8;
    static constexpr int kRespinsAtTrigger = 3;
    static constexpr uint32_t kCounterBlinkMs = 750;
    static constexpr uint32_t kRespinStartMs = 2250;
    static constexpr uint32_t kBannerMs = 3500;
    static constexpr uint32_t kWinAnimMs = 125;
    static constexpr int kRespinBlurPeriod = 3;

    // Sheet row of each symbol (index = symbol id; 12 has none).
    static constexpr std::array<int, 14> kSymbolRows{-1, 2, 1, 6, 3, 0, 4, 5, 7, 10, 9, 8, -1, 11};
    // Entries of each symbol out of 100 (index = symbol id).
    static constexpr std::array<int, 14> kCounts12{0, 6, 4, 4, 4, 8, 20, 21, 4, 4, 10, 10, 0, 5};
    static constexpr std::array<int, 14> kCounts345{0, 6, 4, 4, 4, 8, 20, 20, 5, 4, 10, 10, 0, 5};
    static constexpr five_reel::ReelTable kReel12 = five_reel::tableOfCounts(kCounts12);
    static constexpr five_reel::ReelTable kReel345 = five_reel::tableOfCounts(kCounts345);
    // Coins per coin bet on a line for runs of 1 to 5.
    static constexpr std::array<std::array<int, 5>, 14> kPays{{
        {0, 0, 0, 0, 0},          // -
        {0, 0, 10, 40, 150},      // 1
        {0, 0, 40, 75, 500},      // 2
        {0, 0, 10, 50, 200},      // 3
        {0, 0, 40, 75, 500},      // 4
        {0, 0, 10, 40, 150},      // 5
        {0, 2, 5, 20, 120},       // 6
        {0, 0, 5, 20, 100},       // 7
        {0, 0, 0, 0, 0},          // 8 pharaoh: a scatter only
        {0, 5, 100, 250, 1000},   // 9 sphinx
        {1, 5, 120, 500, 2500},   // 10 scarab
        {1, 2, 300, 2000, 2500},  // 11 pyramids
        {0, 0, 0, 0, 0},          // 12: in no table
        {0, 5, 100, 250, 1000},   // 13
    }};
    static constexpr std::array<const char*, 14> kSymbolNames{
        "",    "LOTUS",   "URN",    "EYE",    "ANKH",     "REED", "JAR",
        "FAN", "PHARAOH", "SPHINX", "SCARAB", "PYRAMIDS", "",     "CAT"};
    static_assert(kCounts12.size() == kSymbolRows.size() && kCounts345.size() == kSymbolRows.size() &&
                      kPays.size() == kSymbolRows.size() && kSymbolNames.size() == kSymbolRows.size(),
                  "one entry per symbol");

    static int linePays(int symbol, int count);
    static int scatterPays(int count);
    static const five_reel::MachineRules& rules();
    // What the respins of one triggered feature pay on average, in total bets, computed exactly over
    // every course of the feature from the trigger's held reels on.
    static long double expectedRespinPays();
    // The chance that a spin starts the feature (a pharaoh on reel 1 and on reel 2).
    static long double triggerChance();
    // The feature's part of the return, beside the lines and the scatter.
    static void addFeatureReturn(ReturnReport& report);

    PharaohsPrizeScreen();
    ~PharaohsPrizeScreen() override;

    int respinActive = 0;
    int respinsLeft = 0;
    int heldReels = 0;
    std::array<int, five_reel::kReelCount> reelRedraw{};
    int featureOver = 0;
    uint32_t bannerTime = 0;
    int respinCounterVisible = 1;
    int winAnimFrame = 0;
    uint32_t winAnimTime = 0;
    int pyramidFrame = 0;
    uint32_t pyramidTime = 0;

    static constexpr Rect kRespinCounterBox{612, 411, 641, 438};  // edges

protected:
    void collectOrReset(Input from) override;
    void onLineCycleStep(uint32_t now) override;
    void updateOtherState(uint32_t now) override;
    void finishOwnPartNow(FinishNow what) override;
    void testsBeforeLines() override;
    void onReelStop(int reel) override;
    void startShowWinsAnimations(uint32_t now) override;
    void updateShowWinsAnimations(uint32_t now) override;
    uint32_t msUntilShowWinsAnimationStep(uint32_t now) const override;
    void onRoundReset() override;
    ReelLook reelLook(int reel) const override;
    Surface* animationFrame(int symbol) const override;
    void drawMachineMeters() override;
    void drawOverReels() override;
    void loadMachineImages() override;
    void loadMachineSounds() override;
    void releaseMachineImages() override;

private:
    // Held reels, the trigger and the extra respin, then the pharaohs' pay.
    void payPharaohs();
    void prepareRespin();
    void beginRespinReels(uint32_t now);
    // The reel whose turn has come stops (or, held, lets its turn pass); after the fifth the respin pays.
    void respinTurn(uint32_t now);
    void finishRespin(uint32_t now);

    std::unique_ptr<Surface> pharaohFrames[5];
    std::unique_ptr<Surface> sphinxFrames[5];
    std::unique_ptr<Surface> scarabFrames[5];
    std::unique_ptr<Surface> pyramidFrames[10];
    std::unique_ptr<Surface> spinsCompletePicture;
    std::unique_ptr<KenoFont> respinFont;
    std::unique_ptr<PharaohFont> totalFont;
    std::unique_ptr<Sound> bonusMusic;
    int bonusMusicVoice = -1;
};
