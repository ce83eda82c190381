#pragma once
// DIZAZ AVARIR (screen id 38): nine lines in a graveyard. The digger (1) is wild for all but the moon
// and the bonus symbol, and only leading diggers pay as wilds; the moon (11) pays anywhere; a casket (12)
// on reels 1 and 5 of one row opens the row's caskets for a random multiple of the total bet; three
// bonus symbols (13) from reel 1 on a played line start the digging bonus, announced by a church bell
// that tolls louder at each reel stop while such a line can still come.
#include <array>
#include <memory>

#include "machines/animated/digging_bonus.h"
#include "machines/animated/five_reel_machine.h"
#include "machines/frame_cycler.h"
#include "machines/picture_list.h"
#include "machines/return_to_player.h"

class CreditsFont;
class CreditsFontHalfSized;

class DizazAvarirScreen : public FiveReelMachine {
public:
    static constexpr int kScreenId = 38;
    static constexpr int kWild = 1;
    static constexpr int kLaugh = 2;  // its win plays the laugh
    static constexpr int kGhost = 3;  // its win plays the ghost's moan
    static constexpr int kScatter = 11;
    static constexpr int kCasket = 12;
    static constexpr int kBonusSymbol = 13;

    static constexpr int kIdle = 1;
    static constexpr int kSpinStart = 2;
    static constexpr int kSpinning = 3;
    static constexpr int kCasketRows = 4;
    static constexpr int kShowWins = 5;
    static constexpr int kCollected = 6;
    static constexpr uint32_t kCasketStepMs = 100;
    static constexpr uint32_t kCasketShownMs = 1250;
    static constexpr int kCasketLastStep = 13;
    static constexpr int kCasketClickStep = 10;

    // Sheet row of each symbol (index = symbol id); the casket has another row on reel 5.
    static constexpr std::array<int, 14> kSymbolRows{-1, 12, 2, 7, 9, 0, 1, 3, 5, 6, 4, 10, 11, 13};
    static constexpr int kCasketReel5Row = 8;
    // Each reel's table as counts out of 100 per symbol (index = symbol id).
    static constexpr std::array<std::array<int, 14>, 5> kCounts{{
        {0, 8, 7, 7, 7, 9, 8, 8, 8, 8, 6, 2, 8, 14},
        {0, 8, 2, 8, 8, 9, 8, 8, 8, 11, 10, 4, 0, 16},
        {0, 6, 2, 8, 8, 9, 8, 8, 8, 11, 12, 4, 0, 16},
        {0, 6, 2, 9, 9, 10, 9, 9, 9, 13, 20, 4, 0, 0},
        {0, 6, 2, 8, 8, 9, 8, 8, 8, 11, 12, 4, 16, 0},
    }};
    // Coins per coin bet on a line for runs of 2, 3, 4 and 5; row 1 is the diggers alone.
    static constexpr std::array<std::array<int, 4>, 14> kPays{{
        {0, 0, 0, 0},         // -
        {5, 250, 500, 3000},  // 1 wild, leading diggers only
        {5, 100, 150, 500},   // 2
        {2, 20, 100, 400},    // 3
        {2, 20, 100, 400},    // 4
        {0, 10, 50, 200},     // 5
        {0, 10, 50, 200},     // 6
        {0, 5, 50, 150},      // 7
        {0, 5, 40, 100},      // 8
        {0, 5, 40, 100},      // 9
        {2, 5, 25, 50},       // 10
        {0, 0, 0, 0},         // 11 moon: anywhere only
        {0, 0, 0, 0},         // 12 casket: its rows
        {0, 0, 0, 0},         // 13 bonus symbol: the digging bonus
    }};
    // What the placeholder art writes on each symbol (index = symbol id).
    static constexpr std::array<const char*, 14> kSymbolNames{
        "",    "DIGGER WILD", "WITCH", "GHOST",  "TOMBSTONE", "SKULL",  "BAT",
        "OWL", "BLACK CAT",   "RAVEN", "CANDLE", "MOON",      "CASKET", "BONUS"};
    static_assert(kCounts[0].size() == kSymbolRows.size() && kPays.size() == kSymbolRows.size() &&
                      kSymbolNames.size() == kSymbolRows.size(),
                  "one entry per symbol");

    static int linePays(int symbol, int count);
    // Two moons anywhere pay twice the total bet, three 5 times, four 10 times, five or more 100 times.
    static int scatterPays(int count);
    // A line's pay: the run as the shared walker reads it, against the pay of the leading diggers alone.
    static five_reel::LinePay linePay(const five_reel::SymbolList& line, int betPerLine, int multiplier);
    // Three or more bonus symbols from reel 1 arm the digging bonus.
    static bool armsBonus(const five_reel::SymbolList& line);
    static int symbolRow(int reel, int symbol);
    static const five_reel::MachineRules& rules();
    // sv-rtp: the casket rows, the digging bonus and its trigger chance, and the totals (exact).
    static void addFeatureReturn(ReturnReport& report);

    DizazAvarirScreen();
    ~DizazAvarirScreen() override;

    int scatterWon = 0;
    std::array<int, 3> casketRowHit{};    // rows top, middle, bottom
    std::array<int, 3> casketRowAward{};  // credits
    int featureStep = 0;
    int featureDone = 0;
    uint32_t featureStepTime = 0;
    uint32_t featureDoneTime = 0;
    int bellCount = 0;
    // Win-symbol animations: the candle flickers at random, the ghost, tombstone and cat swing, the moon
    // and the digger run once and rest.
    int flickerFrame = 0;
    uint32_t animTime = 0;
    FrameCycler pingPong{5, 100, FrameCycler::Mode::Swing};
    FrameCycler moon{5, 110, FrameCycler::Mode::RunAndRest, 600};
    FrameCycler digger{5, 90, FrameCycler::Mode::RunAndRest, 800};
    const int& pingPongFrame{pingPong.frame()};
    const int& moonFrame{moon.frame()};
    const int& diggerFrame{digger.frame()};
    DiggingBonus digging;

    // Some played line holds 13 on every reel from reel 1 to `reel`.
    bool hasBonusLineSoFar(int reel) const;
    void collectOrReset(Input from) override;
    // The casket rows' awards into the credits, booked as won; once per spin.
    void creditCasketRows();

protected:
    int payLine(const five_reel::SymbolList& line, int lineIndex) override;
    void onReelStop(int reel) override;
    void testsBeforeLines() override;
    void chooseWinJingle() override;
    int stateAfterSpinning() override;
    void startShowWinsAnimations(uint32_t now) override;
    void updateShowWinsAnimations(uint32_t now) override;
    uint32_t msUntilShowWinsAnimationStep(uint32_t now) const override;
    void updateOtherState(uint32_t now) override;
    void startBonus(uint32_t now) override;
    void updateBonus() override;
    int handleBonusClick(int x, int y) override;
    void onRoundReset() override;
    void finishOwnPartNow(FinishNow what) override;
    void drawBonus() override;
    void drawAfterReels() override;
    void drawSymbolAnimations() override;
    void loadMachineImages() override;
    void loadMachineSounds() override;
    void releaseMachineImages() override;

private:
    void collectByClick();
    void resetAnimations(uint32_t now);
    void updateCasketRows(uint32_t now);
    void endDigging();
    void bonusJingle(int index);
    void drawWinAnimations();
    Surface* animationFrame(int symbol) const override;
    void drawStone(int stone, int frame);
    void drawDigger();
    void drawBonusTotal();

    std::unique_ptr<Sound> clickSound;
    // Win-symbol animations by symbol.
    PictureList diggerFrames;     // 1-5
    PictureList ghostFrames;      // 1-4
    PictureList tombstoneFrames;  // 1-5
    PictureList catFrames;        // 1-5
    PictureList candleFrames;     // 1-4
    PictureList moonFrames;       // 1-5
    // Casket rows: reels 1-5, frames 01-14.
    std::array<std::array<std::unique_ptr<Surface>, 14>, 5> casketRowFrames;
    std::unique_ptr<Surface> creditsSmallPicture;
    std::unique_ptr<CreditsFontHalfSized> smallDigits;
    // The digging bonus.
    std::unique_ptr<Surface> bonusBackground;
    std::array<std::array<std::unique_ptr<Surface>, 10>, DiggingBonus::kStones> stoneFrames;
    std::array<std::unique_ptr<Surface>, DiggingBonus::kStones> stoneGlows;
    std::unique_ptr<Surface> diggerStart;
    std::unique_ptr<Surface> diggerReact;
    PictureList jumpFrames;        // 1 to kJumpFrames
    PictureList landFrames;        // 1 to kLandFrames
    PictureList digFrames;         // 1 to kDigFrames
    PictureList holeFrames;        // 1 to kDigs
    PictureList casketRiseFrames;  // 1 to kCasketRiseFrames
    std::array<std::array<std::unique_ptr<Surface>, 23>, 5> casketFrames;
    std::array<std::unique_ptr<Surface>, DiggingBonus::kSkeletonFrames> skeletonFrames;
    PictureList collectFrames;  // 2 to kCollectFrames + 1
    PictureList advanceFrames;  // 1 to kAdvanceBannerLast + 1
    std::unique_ptr<Surface> creditsBox;
    std::unique_ptr<CreditsFont> awardDigits;
};
