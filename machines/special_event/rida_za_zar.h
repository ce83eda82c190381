#pragma once
// RIDA ZA ZAR (screen id 24): one line, 1 to 3 coins, no wild. Three 8s start the tag bonus, which runs
// by itself: three bonus windows spin and score like a small slot machine, again and again while they
// score; the sum of the scores times the coins bet is counted up into the credits.
#include <array>
#include <memory>

#include "machines/special_event/three_reel_bonus_machine.h"

class CashierFont;
class KenoFont;

class RidaZaZarScreen : public ThreeReelBonusMachine {
public:
    static constexpr int kScreenId = 24;

    enum State : int {
        kTagSpinStart = 7,
        kTagSpinning = 8,
        kTagResult = 9,
        kTagAward = 10,
        kCountUp = 11,
        kRoundOver = 12,
    };
    enum TrackIndex : size_t { kBonusMusicTrack = 2, kTriggerTrack = 3 };
    // Bonus window symbols.
    enum WindowSymbol : int { kBar, kDoubleBar, kTripleBar, kCherries, kBlackSeven, kRedSeven };

    static constexpr int kBonusSymbol = 8;
    static constexpr std::array kReelStrip{1, 5, 1, 8, 1, 3, 1, 4, 1, 2, 1, 4, 1, 5, 1, 3, 1, 8, 1, 2, 1};
    // One table for all three reels.
    static constexpr std::array<int, 64> kStopWeights{
        0,  0,  1,  2,  2,  3,  3,  3,  3,  3,  3,  3,  4,  4,  5,  5,  5,  5,  5,  6,  6,  7,
        7,  7,  7,  8,  8,  9,  9,  9,  9,  9,  9,  10, 11, 11, 11, 11, 11, 12, 13, 14, 15, 15,
        15, 15, 15, 16, 17, 17, 17, 17, 17, 17, 17, 17, 18, 19, 19, 19, 19, 19, 19, 20};
    static constexpr std::array<const char*, 9> kSymbolNames{"",       "", "BAR", "2BAR", "3BAR",
                                                             "CHERRY", "", "",    "BONUS"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},
        {nullptr, {2, 2, 2}},
        {nullptr, {5, 5, 5}},
        {"ANY 3 BARS", {2, 2, 3}},
        {"ANY 2 CHERRY", {5, 5, 1}},
        {"ANY 1 CHERRY", {5, 1, 1}},
        {"BONUS BONUS BONUS: THE TAG BONUS"},
        {"THE TAGS PAY THEIR TOTAL x COINS BET"},
    };
    // What each bonus window shows, drawn as BonusWindowTable[rand() % 64].
    static constexpr std::array<int, 64> kBonusWindowTable{
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // sixteen bars
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1,                    // ten double bars
        2, 2, 2, 2, 2, 2,                                // six triple bars
        3, 3, 3, 3, 3, 3, 3, 3, 3,                       // nine cherries
        0, 0, 0, 1, 1, 1, 2, 2, 2, 2,                    // three bars, three double, four triple
        4, 4, 4, 4, 4, 5, 5, 5, 5, 5,                    // five black and five red sevens
        0, 0, 0};
    // The scores a bonus spin can make, in the order of their tag pictures.
    static constexpr std::array<int, 8> kTagTable{2, 5, 10, 20, 50, 100, 400, 1250};

    static constexpr uint32_t kWindowFrameMs = 100;
    static constexpr int kWindowFrames = 12;
    static constexpr uint32_t kResultMs = 1500;
    static constexpr uint32_t kAwardMs = 2000;
    static constexpr std::array<Point, 3> kWindowPlaces{{{107, 433}, {303, 433}, {499, 433}}};
    static constexpr Point kTagPlace{268, 395};
    static constexpr Rect kTotalBox{100, 540, 230, 585};
    static constexpr Rect kCoinsBox{408, 540, 447, 585};
    static constexpr Rect kAwardBox{574, 540, 694, 585};
    static constexpr Rect kScoringSpinsBox{388, 470, 470, 515};
    static constexpr Rect kRunningTotalBox{551, 350, 713, 379};

    // Evaluate's pay: three 8s pay nothing (they start the bonus).
    static int evaluateLine(const three_reel::Symbols& symbols, int coins);
    static bool triggersBonus(const three_reel::Symbols& symbols, int coins);
    // The score of three bonus windows.
    static int scoreBonusSpin(const std::array<int, 3>& windows);
    // A score's place in the tag table, -1 for 0.
    static int tagIndexOf(int score);
    static const three_reel::MachineRules& rules();
    static const three_reel_bonus::BonusRules& bonus();

    RidaZaZarScreen();
    ~RidaZaZarScreen() override;

    int releaseImages() override;

    FrameCycler windowAnimation{kWindowFrames, kWindowFrameMs, FrameCycler::Mode::Wrap};
    // The tag bonus.
    std::array<int, 3> windowSymbol{};
    three_reel_bonus::WindowSpinner spinner;
    uint32_t resultTime = 0;
    uint32_t awardTime = 0;
    int64_t tagTotal = 0;  // per coin
    int winningBonusSpins = 0;
    int tagIndex = -1;

    PictureList windowPictures;  // ScrollFrame1-12
    PictureList symbolPictures;  // by window symbol
    PictureList blurPictures;
    PictureList tagPictures;  // by tag index
    std::unique_ptr<Surface> bonusBackPicture;
    std::unique_ptr<Surface> awardBackPicture;
    std::unique_ptr<Surface> awardOverlayPicture;
    std::unique_ptr<CashierFont> awardFont;
    std::unique_ptr<KenoFont> runningTotalFont;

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
    void drawBonusWindow(int window);
};
