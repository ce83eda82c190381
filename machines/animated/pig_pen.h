#pragma once
// VOD IZI (screen id 41): nine lines, a wild pig on reels 2-4 that stands on every line through its reel
// and spreads over the reel when a paid run crosses it, a pay for any five pigs on a line, and animated
// pigs on the winning cells.
#include <array>
#include <memory>

#include "machines/animated/five_reel_machine.h"
#include "machines/frame_cycler.h"
#include "machines/picture_list.h"

class PigPenScreen : public FiveReelMachine {
public:
    static constexpr int kScreenId = 41;
    static constexpr int kWild = 6;
    static constexpr int kNerdPig = 5;
    static constexpr int kCoolPig = 7;
    static constexpr int kPrettyPig = 8;
    static constexpr int kRichPig = 9;
    static constexpr int kAnyFivePigs = 15;

    // Sheet row of each symbol (index = symbol id).
    static constexpr std::array<int, 10> kSymbolRows{-1, 3, 1, 2, 0, 6, 8, 5, 7, 4};
    // Each table as counts per symbol (index = symbol id); the wild pig stands only on reels 2-4.
    static constexpr std::array<int, 10> kOuterCounts{0, 19, 15, 17, 13, 12, 0, 8, 10, 6};
    static constexpr std::array<int, 10> kInnerCounts{0, 19, 15, 17, 13, 12, 2, 8, 10, 4};
    static constexpr five_reel::ReelTable kOuterReel = five_reel::tableOfCounts(kOuterCounts);
    static constexpr five_reel::ReelTable kInnerReel = five_reel::tableOfCounts(kInnerCounts);
    // Coins per coin bet on a line for runs of 2, 3, 4 and 5.
    static constexpr std::array<std::array<int, 4>, 10> kPays{{
        {0, 0, 0, 0},           // -
        {0, 5, 20, 100},        // 1
        {0, 10, 20, 100},       // 2
        {0, 5, 20, 100},        // 3
        {0, 10, 20, 150},       // 4
        {5, 20, 50, 200},       // 5 nerd pig
        {0, 0, 0, 0},           // 6 wild pig: no pay of its own
        {10, 40, 200, 2000},    // 7 cool pig
        {10, 40, 100, 1000},    // 8 pretty pig
        {10, 100, 1000, 2500},  // 9 rich pig
    }};
    // What the placeholder art writes on each symbol (index = symbol id).
    static constexpr std::array<const char*, 10> kSymbolNames{
        "", "CORN", "TROUGH", "MUD", "BARN", "NERD PIG", "WILD PIG", "COOL PIG", "PRETTY PIG", "RICH PIG"};
    static_assert(kOuterCounts.size() == kSymbolRows.size() && kInnerCounts.size() == kSymbolRows.size() &&
                      kPays.size() == kSymbolRows.size() && kSymbolNames.size() == kSymbolRows.size(),
                  "one entry per symbol");

    static int linePays(int symbol, int count);
    // The common line pay, else any five pigs: 15 a coin, shown on all five cells.
    static five_reel::LinePay evaluateLine(const five_reel::SymbolList& line, int betPerLine, int multiplier);
    static const five_reel::MachineRules& rules();

    PigPenScreen();

    // ShowWins animations: the pigs loop (all but the cool pig from their frame 1), the wild pig swings
    // 0 ... 8, 8 ... 0, each end frame shown twice.
    FrameCycler nerdCycle{6, 200, FrameCycler::Mode::Wrap, 1};
    FrameCycler prettyCycle{5, 200, FrameCycler::Mode::Wrap, 1};
    FrameCycler coolCycle{6, 150, FrameCycler::Mode::Wrap};
    FrameCycler richCycle{6, 150, FrameCycler::Mode::Wrap, 1};
    FrameCycler wildCycle{9, 100, FrameCycler::Mode::Swing};
    const int& coolFrame{coolCycle.frame()};
    const int& nerdFrame{nerdCycle.frame()};
    const int& prettyFrame{prettyCycle.frame()};
    const int& richFrame{richCycle.frame()};
    const int& wildFrame{wildCycle.frame()};

    // The pigs' animation pictures: nerd 0-5, wild 0-8, cool 0-5, pretty 0-4, rich 0-5.
    PictureList nerdFrames;
    PictureList wildFrames;
    PictureList coolFrames;
    PictureList prettyFrames;
    PictureList richFrames;

protected:
    void chooseWinJingle() override;
    void startShowWinsAnimations(uint32_t now) override;
    void updateShowWinsAnimations(uint32_t now) override;
    uint32_t msUntilShowWinsAnimationStep(uint32_t now) const override;
    void onRoundReset() override;
    Surface* animationFrame(int symbol) const override;
    void loadMachineImages() override;
    void releaseMachineImages() override;
};
