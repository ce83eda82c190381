#pragma once
// ZERA DU ZUZIZED (screen id 37): nine lines, no wild on its reels, symbols 2, 6 and 7 paying from one on
// reel 1, and the bonus symbol (1) on reels 1, 3 and 5 arming the quiz: once the spin's win is counted or
// collected, statements are judged fact or fiction for a prize of up to 300 times the total bet.
#include <array>
#include <memory>

#include "machines/animated/five_reel_machine.h"
#include "machines/animated/quiz_bonus.h"
#include "machines/return_to_player.h"

class BingoCardFont;
class FactFont;

class ZeraDuZuzizedScreen : public FiveReelMachine {
public:
    static constexpr int kScreenId = 37;
    static constexpr int kBonusSymbol = 1;
    static constexpr int kWild = 9;  // the run rule's wild; no table holds it
    static constexpr int kCash = 2;
    static constexpr int kGlobe = 4;
    static constexpr int kGreenQuestion = 6;
    static constexpr int kRedQuestion = 7;
    static constexpr int kRoundOver = 13;
    static constexpr uint32_t kAnimationMs = 100;
    static constexpr int kGlobeFrames = 10;
    static constexpr int kQuestionFrames = 7;
    static constexpr int kLogoFrames = 2;

    // Sheet row of each symbol (index = symbol id; the wild has none).
    static constexpr std::array<int, 11> kSymbolRows{-1, 2, 0, 1, 3, 4, 5, 6, 7, -1, 8};
    // Reels 1, 3 and 5 share one table, reels 2 and 4 another (no bonus symbol there).
    static constexpr five_reel::ReelTable kReel135 = five_reel::tableOfRuns(std::array<five_reel::Run, 9>{
        {{15, 10}, {10, 8}, {24, 3}, {21, 5}, {8, 4}, {5, 7}, {4, 6}, {3, 2}, {10, kBonusSymbol}}});
    static constexpr five_reel::ReelTable kReel24 = five_reel::tableOfRuns(
        std::array<five_reel::Run, 8>{{{17, 10}, {13, 8}, {26, 3}, {24, 5}, {8, 4}, {5, 7}, {4, 6}, {3, 2}}});
    // Coins per coin bet on a line for runs of 1 to 5.
    static constexpr std::array<std::array<int, 5>, 11> kPays{{
        {0, 0, 0, 0, 0},          // -
        {0, 0, 0, 0, 0},          // 1 bonus symbol: nothing on a line
        {2, 20, 100, 500, 2500},  // 2
        {0, 0, 15, 60, 150},      // 3
        {0, 0, 25, 100, 250},     // 4
        {0, 0, 25, 80, 200},      // 5
        {2, 10, 25, 100, 500},    // 6
        {2, 10, 25, 100, 500},    // 7
        {0, 0, 10, 40, 100},      // 8
        {0, 0, 0, 0, 0},          // 9 wild: nothing of its own
        {0, 0, 5, 20, 50},        // 10
    }};
    static constexpr std::array<const char*, 11> kSymbolNames{
        "", "BONUS", "CASH", "BOOK", "GLOBE", "ATOM", "GREEN ?", "RED ?", "LAMP", "", "STAR"};
    static_assert(kPays.size() == kSymbolRows.size() && kSymbolNames.size() == kSymbolRows.size(),
                  "one entry per symbol");

    static int linePays(int symbol, int count);
    static const five_reel::MachineRules& rules();
    // The chance that a spin arms the quiz: the bonus symbol on reels 1, 3 and 5, whatever the lines.
    static long double triggerChance();
    // The quiz's part of the return, answered at random, beside the lines.
    static void addFeatureReturn(ReturnReport& report);

    ZeraDuZuzizedScreen();
    ~ZeraDuZuzizedScreen() override;

    QuizBonus quiz;
    int globeFrame = 0;
    int redQuestionFrame = 0;
    int greenQuestionFrame = 0;
    int logoFrame = 0;
    uint32_t animationTime = 0;

    // Quiz screen places.
    static constexpr Point kStartPlace{41, 110};
    static constexpr Point kAnswerPlace{42, 165};
    static constexpr Point kAmountPlace{567, 276};
    static constexpr Rect kPrizeBox{69, 190, 381, 269};  // edges
    static constexpr Point kStatementPlace{49, 118};
    static constexpr int kStatementLineHeight = 30;

protected:
    void testsBeforeLines() override;
    void onReelStop(int reel) override;
    void chooseWinJingle() override;
    void startShowWinsAnimations(uint32_t now) override;
    void updateShowWinsAnimations(uint32_t now) override;
    uint32_t msUntilShowWinsAnimationStep(uint32_t now) const override;
    void startBonus(uint32_t now) override;
    void onRoundReset() override;
    void updateBonus() override;
    int handleBonusClick(int x, int y) override;
    std::optional<int64_t> shownBonusAward() const override;
    void onBonusEnd(BonusEnd how) override;
    void drawBonus() override;
    Surface* animationFrame(int symbol) const override;
    void loadMachineImages() override;
    void loadMachineSounds() override;
    void releaseMachineImages() override;

private:
    void syncQuizState();
    void drawStatement();

    std::unique_ptr<Surface> globePictures[kGlobeFrames];
    std::unique_ptr<Surface> redQuestionPictures[kQuestionFrames];
    std::unique_ptr<Surface> greenQuestionPictures[kQuestionFrames];
    std::unique_ptr<Surface> logoPictures[kLogoFrames];
    std::unique_ptr<Surface> quizBackground;
    std::unique_ptr<Surface> quizLitButtons;
    std::unique_ptr<Surface> startPicture;
    std::unique_ptr<Surface> correctPicture;
    std::unique_ptr<Surface> wrongPicture;
    std::unique_ptr<Surface> perfectPicture;
    std::unique_ptr<Surface> congratsPicture;
    std::unique_ptr<Surface> amountPictures[10];
    std::unique_ptr<FactFont> factFont;
    std::unique_ptr<BingoCardFont> prizeFont;
    std::unique_ptr<Sound> bonusMusic;
    int bonusMusicVoice = -1;
};
