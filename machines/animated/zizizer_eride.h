#pragma once
// ZIZIZER ERIDE (screen id 32): five lines bet 1, 3, 5, 7 or 9 coins a line; a wild (1) that stands only
// for 2 and 6, doubles them and pays alone from three; a scatter (9) paying times the total bet whatever
// the lines, which on three adjacent reels starts the balloon-dart bonus.
#include <array>
#include <memory>

#include "machines/animated/balloon_bonus.h"
#include "machines/animated/five_reel_machine.h"
#include "machines/return_to_player.h"

class CashierFont;
class PlayerBoxFont;

class ZizizerErideScreen : public FiveReelMachine {
public:
    static constexpr int kScreenId = 32;
    static constexpr int kWild = 1;
    static constexpr int kScatter = 9;
    static constexpr int kCollected = 6;      // RoundOver
    static constexpr int kJackpotJingle = 5;  // the circus tune
    static constexpr int kBigWinJingle = 1;   // the intro

    // Sheet row of each symbol (index = symbol id).
    static constexpr std::array<int, 10> kSymbolRows{-1, 5, 2, 3, 6, 1, 7, 4, 0, 8};
    // Entries of each symbol out of 100 (index = symbol id): reels 1 and 5, and reels 2-4.
    static constexpr std::array<int, 10> kOuterCounts{0, 4, 8, 23, 16, 15, 8, 12, 10, 4};
    static constexpr std::array<int, 10> kInnerCounts{0, 4, 8, 20, 16, 13, 8, 11, 10, 10};
    static constexpr five_reel::ReelTable kOuterReel = five_reel::tableOfCounts(kOuterCounts);
    static constexpr five_reel::ReelTable kInnerReel = five_reel::tableOfCounts(kInnerCounts);
    // Coins per coin bet on a line for runs of 2, 3, 4 and 5; row 1 is the wilds alone.
    static constexpr std::array<std::array<int, 4>, 10> kPays{{
        {0, 0, 0, 0},         // -
        {0, 75, 1000, 5000},  // 1 wild
        {0, 50, 100, 500},    // 2
        {2, 5, 15, 75},       // 3
        {5, 10, 25, 100},     // 4
        {0, 10, 50, 150},     // 5
        {0, 60, 500, 2500},   // 6
        {0, 15, 60, 200},     // 7
        {0, 25, 150, 275},    // 8
        {0, 0, 0, 0},         // 9 scatter: nothing on a line
    }};
    static constexpr std::array<const char*, 10> kSymbolNames{"",     "WILD", "CLOWN", "BALL", "HORN",
                                                              "DRUM", "LION", "HAT",   "TENT", "BALLOON"};
    static_assert(kOuterCounts.size() == kSymbolRows.size() && kInnerCounts.size() == kSymbolRows.size() &&
                      kPays.size() == kSymbolRows.size() && kSymbolNames.size() == kSymbolRows.size(),
                  "one entry per symbol");
    // The line-number boxes of the five lines (x, y, width, height).
    static constexpr std::array<Box, 5> kNumberBoxes{
        {{68, 194, 26, 25}, {68, 89, 26, 25}, {68, 298, 26, 25}, {68, 41, 26, 25}, {68, 347, 26, 27}}};

    static int linePays(int symbol, int count);
    // Multiples of the total bet for 3, 4 and 5 or more scatters anywhere.
    static int scatterPays(int count);
    // The bonus starts when reels 1-3, 2-4 or 3-5 each show a scatter somewhere.
    static bool triggersBonus(const five_reel::Window& window);
    static const five_reel::MachineRules& rules();
    // The balloon bonus's part of the return, beside the lines and the scatter.
    static void addFeatureReturn(ReturnReport& report);

    ZizizerErideScreen();
    ~ZizizerErideScreen() override;

    int handleKey(int character) override;

    BalloonBonus balloons;

    static constexpr Rect kPoppedBoard{69, 140, 639, 496};  // edges
    static constexpr Point kTabPlace{669, 364};
    static constexpr Rect kTabTextBox{673, 389, 759, 424};  // edges
    static constexpr Rect kTotalBox{408, 508, 528, 548};    // edges
    static constexpr Point kBustTextOffset{5, 20};
    static constexpr int kDartRise = 46;  // the dart's point sits this far below the picture's corner

protected:
    void testsBeforeLines() override;
    void chooseWinJingle() override;
    void onRoundReset() override;
    void startBonus(uint32_t now) override;
    void updateBonus() override;
    int handleBonusClick(int x, int y) override;
    std::optional<int64_t> shownBonusAward() const override;
    void onBonusEnd(BonusEnd how) override;
    void drawBonus() override;
    void loadMachineImages() override;
    void loadMachineSounds() override;
    void releaseMachineImages() override;

private:
    void drawBalloonPrizes();

    std::unique_ptr<Surface> boardPicture;
    std::unique_ptr<Surface> poppedBoardPicture;
    std::unique_ptr<Surface> tabPicture;
    std::unique_ptr<Surface> dartPicture;
    std::unique_ptr<CashierFont> totalFont;
    std::unique_ptr<PlayerBoxFont> bustFont;

    std::unique_ptr<Sound> popSound;
    std::unique_ptr<Sound> bustSound;
    std::unique_ptr<Sound> cashSound;
    std::unique_ptr<Sound> circusSound;
};
