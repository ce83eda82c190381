#pragma once
// Pieces every three-reel bonus machine builds its bonus from, apart from the screen: the rules a bonus
// machine adds to the three-reel ones and the three-window spinner (the window animations step on the
// common FrameCycler). Nothing here touches the screen, the player record or the engine but the
// generator, so tools and tests use it as is.
#include <array>
#include <cstdint>

#include "machines/traditional/three_reel_rules.h"

namespace three_reel_bonus {

// Where the bonus starts: at the evaluation of the triggering spin, or when its win has been counted up.
enum class BonusEntry { FromEvaluate, AfterCountUp };

// The line starts the bonus (at the coins bet); a pure test of the payline symbols.
using TriggerTest = bool (*)(const three_reel::Symbols& symbols, int coins);
// The stops the reels rest on start the bonus (at the coins bet): for a machine that marks stops rather
// than symbols.
using three_reel::Stops;
using StopTriggerTest = bool (*)(const Stops& stops, int coins);

// What a bonus machine adds to its three-reel rules.
struct BonusRules {
    BonusEntry entry = BonusEntry::FromEvaluate;
    TriggerTest triggers = nullptr;
    StopTriggerTest triggersAtStops = nullptr;
    // The machine's own effect (goose, thermometer, whoosh) and its voices.
    const char* effectSound = nullptr;
    int effectVoices = 1;
    // The paytable page's window is drawn under the close button instead of over it.
    bool pageWindowUnderClose = false;
    // The triggering spin goes to BonusIntro from Evaluate: its line pays nothing, no jingle plays and it
    // earns no VIP points; its bet is booked as a lost spin.
    bool triggerWithoutPay = false;
    // BonusIntro lasts more than this before the bonus starts.
    uint32_t introMs = 1500;
};

// Three bonus windows turning their six blur pictures and stopping left to right, each 300-1199 ms
// after the one before, as the reels do.
class WindowSpinner {
public:
    static constexpr int kWindows = 3;
    static constexpr int kBlurFrames = 6;
    static constexpr uint32_t kStepMs = 33;
    // The windows show the blur frames out of step with one another.
    static constexpr std::array<int, kWindows> kBlurOffset{0, 4, 2};

    // The first window's delay (rand() % 900 + 300) starts now; no window stopped; blur frame 0.
    void start(uint32_t now);
    // One frame; the window that stopped in it, or -1. Moves only when more than 33 ms passed since
    // its last step.
    int update(uint32_t now);

    bool stopped(int window) const { return window < windowsStopped; }
    bool allStopped() const { return windowsStopped >= kWindows; }
    // The blur picture a turning window shows.
    int blurFrame(int window) const {
        return (frame + kBlurOffset[static_cast<size_t>(window)]) % kBlurFrames;
    }

    int windowsStopped = 0;
    int frame = 0;
    uint32_t delay = 0;
    uint32_t delayStart = 0;
    uint32_t lastStep = 0;
};

// A window's stop delay: rand() % 900 + 300, as every reel's.
uint32_t windowStopDelay();

}  // namespace three_reel_bonus
