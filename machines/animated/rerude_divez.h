#pragma once
// RERUDE DIVEZ (screen id 36): nine lines, a wild that pays on its own and doubles the pays it joins,
// and a scatter whose three anywhere (with every line played) give 16 free spins at triple pay.
#include <array>
#include <memory>

#include "casino/bitmap_font.h"
#include "machines/animated/five_reel_machine.h"

// The free-spin total's digits ("..\Fonts\CupidFont32x38.psd", cells 32 × 38).
class CupidFont : public BitmapFont {
public:
    static constexpr const char* kSheet = "..\\Fonts\\CupidFont32x38.psd";
    explicit CupidFont(Display* display, const std::string& sheetPath = kSheet, int cellWidth = 32,
                       int cellHeight = 38)
        : BitmapFont(display, sheetPath, cellWidth, cellHeight) {}
    int glyphIndex(char c) override;
    int glyphWidth(char c) override;
};

class RerudeDivezScreen : public FiveReelMachine {
public:
    static constexpr int kScreenId = 36;
    static constexpr int kWild = 11;
    static constexpr int kScatter = 12;
    static constexpr int kFreeSpins = 16;
    static constexpr int kFreeSpinMultiplier = 3;

    // Sheet row of each symbol (index = symbol id).
    static constexpr std::array<int, 13> kSymbolRows{-1, 1, 4, 10, 8, 5, 11, 6, 2, 3, 7, 0, 9};
    // Every reel draws from the same table, written as its runs.
    static constexpr five_reel::ReelTable kReel =
        five_reel::tableOfRuns(std::array<five_reel::Run, 12>{{{19, 2},
                                                               {17, 1},
                                                               {13, 6},
                                                               {10, 8},
                                                               {10, 7},
                                                               {9, 9},
                                                               {6, 3},
                                                               {3, 4},
                                                               {3, 5},
                                                               {5, 10},
                                                               {3, 11},
                                                               {2, 12}}});
    // Coins per coin bet on a line for runs of 2, 3, 4 and 5 (the free spins pay three times this).
    static constexpr std::array<std::array<int, 4>, 13> kPays{{
        {0, 0, 0, 0},           // -
        {0, 5, 25, 100},        // 1
        {2, 5, 25, 100},        // 2
        {0, 15, 70, 225},       // 3
        {0, 15, 75, 325},       // 4
        {2, 15, 100, 750},      // 5
        {0, 5, 25, 100},        // 6
        {0, 5, 40, 100},        // 7
        {0, 5, 25, 100},        // 8
        {0, 10, 50, 125},       // 9
        {4, 50, 300, 1500},     // 10
        {10, 150, 1500, 3000},  // 11 wild
        {0, 0, 0, 0},           // 12 scatter: nothing on a line
    }};
    // What the placeholder art writes on each symbol (index = symbol id).
    static constexpr std::array<const char*, 13> kSymbolNames{"",        "ROSE", "HEART",  "BOW",  "ARROW",
                                                              "RING",    "DOVE", "LYRE",   "HARP", "CAKE",
                                                              "DIAMOND", "WILD", "SCATTER"};
    static_assert(kPays.size() == kSymbolRows.size() && kSymbolNames.size() == kSymbolRows.size(),
                  "one entry per symbol");

    static int linePays(int symbol, int count);
    static const five_reel::MachineRules& rules();

    RerudeDivezScreen();
    ~RerudeDivezScreen() override;

    std::unique_ptr<Surface> spinsStartPicture;
    std::unique_ptr<Surface> spinsCompletePicture;
    std::unique_ptr<RouletteNumbersFont> freeSpinFont;
    std::unique_ptr<CupidFont> cupidFont;
    std::unique_ptr<Sound> landingSound;

    static constexpr Point kBannerPlace{116, 159};
    static constexpr Rect kFreeSpinTotalBox{149, 201, 360, 254};  // edges
    static constexpr Rect kFreeSpinsMeter{214, 385, 259, 419};    // edges

protected:
    void onReelStop(int reel) override;
    void testsAfterAllLines() override;
    void chooseWinJingle() override;
    void drawMachineMeters() override;
    void drawOverReels() override;
    void loadMachineImages() override;
    void loadMachineSounds() override;
    void releaseMachineImages() override;
};
