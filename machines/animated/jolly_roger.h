#pragma once
// DOZEZ OVAZO (screen id 39): nine lines; a wild (9) that doubles the pays it joins and pays alone, a
// scatter (10) that pays times the total bet and, three or more, arms the cannon bonus.
#include <array>
#include <memory>

#include "machines/animated/cannon_bonus.h"
#include "machines/animated/five_reel_machine.h"
#include "machines/return_to_player.h"

class CashierFont;
class JollyRogerFont;

class JollyRogerScreen : public FiveReelMachine {
public:
    static constexpr int kScreenId = 39;
    static constexpr int kWild = 9;
    static constexpr int kScatter = 10;
    static constexpr int kTreasure = 8;
    static constexpr int kCollected = 13;
    static constexpr uint32_t kFlagStepMs = 66;
    static constexpr int kFlagFrames = 20;

    // Sheet row of each symbol (index = symbol id).
    static constexpr std::array<int, 11> kSymbolRows{-1, 5, 0, 2, 6, 4, 7, 3, 1, 8, 9};
    // Every reel: entries of each symbol out of 100 (index = symbol id).
    static constexpr std::array<int, 11> kCounts{0, 20, 20, 13, 10, 10, 8, 6, 5, 5, 3};
    static constexpr five_reel::ReelTable kReel = five_reel::tableOfCounts(kCounts);
    // Coins per coin bet on a line for runs of 2, 3, 4 and 5; row 9 is the wilds alone.
    static constexpr std::array<std::array<int, 4>, 11> kPays{{
        {0, 0, 0, 0},           // -
        {2, 5, 20, 100},        // 1
        {0, 5, 20, 100},        // 2
        {0, 10, 20, 200},       // 3
        {0, 10, 20, 100},       // 4
        {0, 10, 20, 200},       // 5
        {0, 20, 50, 250},       // 6
        {0, 20, 50, 250},       // 7
        {0, 50, 250, 2500},     // 8
        {5, 100, 1000, 10000},  // 9 wild
        {0, 0, 0, 0},           // 10 scatter: nothing on a line
    }};
    static constexpr std::array<const char*, 11> kSymbolNames{
        "", "ANCHOR", "COMPASS", "MAP", "PARROT", "CHEST", "SWORD", "SHIP", "TREASURE", "WILD", "SCATTER"};
    static_assert(kCounts.size() == kSymbolRows.size() && kPays.size() == kSymbolRows.size() &&
                      kSymbolNames.size() == kSymbolRows.size(),
                  "one entry per symbol");

    static int linePays(int symbol, int count);
    // Multiples of the total bet for 2, 3, 4 and 5 or more scatters.
    static int scatterPays(int count);
    static const five_reel::MachineRules& rules();
    // The cannon bonus's part of the return, beside the lines and the scatter.
    static void addFeatureReturn(ReturnReport& report);

    JollyRogerScreen();
    ~JollyRogerScreen() override;

    CannonBonus cannon;
    int flagFrame = 0;
    uint32_t flagTime = 0;

    // Bonus scene places.
    static constexpr Point kWaterPlace{0, 319};
    static constexpr Point kCannonRowPlace{0, 450};
    static constexpr Point kSplashPlace{286, 220};
    static constexpr Rect kTotalBox{625, 17, 758, 55};  // edges
    static constexpr std::array<Point, CannonBonus::kShips> kShipPlaces{
        {{264, 347}, {492, 157}, {15, 150}, {204, 80}}};
    static constexpr std::array<Point, 5> kCannonPlaces{
        {{23, 363}, {188, 363}, {354, 363}, {499, 363}, {623, 363}}};
    static constexpr std::array<Point, 5> kFusePlaces{
        {{9, 414}, {174, 414}, {340, 414}, {504, 414}, {670, 414}}};
    static constexpr std::array<Point, 5> kSmokePlaces{
        {{60, 150}, {174, 150}, {282, 150}, {391, 150}, {503, 150}}};
    // Hit smoke by ship and its hit count after the hit (1-3).
    static constexpr std::array<std::array<Point, 3>, CannonBonus::kShips> kHitSmokePlaces{{
        {{{276, 251}, {}, {}}},
        {{{689, 228}, {612, 242}, {}}},
        {{{50, 222}, {82, 245}, {}}},
        {{{295, 198}, {431, 205}, {361, 220}}},
    }};

protected:
    void startBonus(uint32_t now) override;
    void testsBeforeLines() override;
    void onReelStop(int reel) override;
    void chooseWinJingle() override;
    void startShowWinsAnimations(uint32_t now) override;
    void updateShowWinsAnimations(uint32_t now) override;
    uint32_t msUntilShowWinsAnimationStep(uint32_t now) const override;
    void updateBonus() override;
    int handleBonusClick(int x, int y) override;
    void drawBonus() override;
    Surface* animationFrame(int symbol) const override;
    void loadMachineImages() override;
    void loadMachineSounds() override;
    void releaseMachineImages() override;

private:
    void drawShips();
    void drawCannons();

    std::unique_ptr<Surface> flagPictures[kFlagFrames];
    std::unique_ptr<Surface> bonusBackground;
    std::unique_ptr<Surface> waterPictures[5];
    std::unique_ptr<Surface> cannonRowPicture;
    std::unique_ptr<Surface> stillFusePicture;
    std::unique_ptr<Surface> fusePictures[CannonBonus::kFuseFrames];
    std::unique_ptr<Surface> smokePictures[CannonBonus::kSmokeFrames];
    std::unique_ptr<Surface> hitSmokePictures[CannonBonus::kHitSmokeFrames];
    std::unique_ptr<Surface> splashPictures[CannonBonus::kSplashFrames];
    std::unique_ptr<Surface> cannonballPicture;
    std::unique_ptr<Surface> torchPictures[5];
    std::unique_ptr<Surface> cannonStillPictures[5];
    std::unique_ptr<Surface> cannonFiringPictures[5][5];
    // Ship pictures by hits taken: the dingy has one, the others 3, 3 and 4.
    std::array<std::array<std::unique_ptr<Surface>, 4>, CannonBonus::kShips> shipPictures;
    std::unique_ptr<CashierFont> totalFont;
    std::unique_ptr<JollyRogerFont> prizeFont;

    std::unique_ptr<Sound> cannonSounds[3];
    std::unique_ptr<Sound> shipHitSounds[2];
    std::unique_ptr<Sound> splashSound;
    std::unique_ptr<Sound> bonusMusic;
    int bonusMusicVoice = -1;
};
