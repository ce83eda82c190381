#pragma once
// Sets a three-reel round up for a test: the bet a player would have made, the state a round would
// reach, the reels and timers where a step is due, given at once. Assertions read the game's own views,
// and the reels and timers (which only the machines see) here.
#include <cstdint>
#include <memory>

#include "machines/special_event/three_reel_bonus_machine.h"
#include "machines/traditional/three_reel_game.h"
#include "machines/traditional/three_reel_machine.h"

struct ThreeReelGameTestAccess {
    using Reels = int[three_reel::kMaxReels];

    static void setState(ThreeReelGame& m, int state) { m.spinState_ = state; }
    static void setCoins(ThreeReelGame& m, int coins) { m.coins_ = coins; }
    static void setLastBet(ThreeReelGame& m, int bet) { m.lastBet_ = bet; }
    static void setPaytableOpen(ThreeReelGame& m, int open) { m.setPaytableOpen(open != 0); }

    // The reels and the spin's timers, to set up or to read.
    static Reels& reelPosition(ThreeReelGame& m) { return m.reelPosition; }
    static Reels& targetStop(ThreeReelGame& m) { return m.targetStop; }
    static int& reelsStopped(ThreeReelGame& m) { return m.reelsStopped; }
    static uint32_t& stopDelay(ThreeReelGame& m) { return m.stopDelay; }
    static uint32_t& stopDelayStart(ThreeReelGame& m) { return m.stopDelayStart; }
    static uint32_t& spinRequestTime(ThreeReelGame& m) { return m.spinRequestTime; }
    static uint32_t& lastStepTime(ThreeReelGame& m) { return m.lastStepTime; }

    // The screen's pictures and marquee, for a test that draws with its own.
    using Picture = std::unique_ptr<Surface>;
    static Picture& reelStripPicture(ThreeReelMachine& m) { return m.reelStripPicture; }
    static Picture& reelBlurPicture(ThreeReelMachine& m) { return m.reelBlurPicture; }
    static Picture (&laterReelStripPictures(ThreeReelMachine& m))[2] { return m.laterReelStripPictures; }
    static Picture (&laterReelBlurPictures(ThreeReelMachine& m))[2] { return m.laterReelBlurPictures; }
    static Picture& buttonHighlightPicture(ThreeReelMachine& m) { return m.buttonHighlightPicture; }
    static Picture& paylinePicture(ThreeReelMachine& m) { return m.paylinePicture; }
    static Picture& paytableButtonPicture(ThreeReelMachine& m) { return m.paytableButtonPicture; }
    static Picture& marqueeFramePicture(ThreeReelMachine& m) { return m.marqueeFramePicture; }
    static Marquee* marquee(ThreeReelMachine& m) { return m.marquee.get(); }
    static SlotCabinet& cabinet(ThreeReelMachine& m) { return m.cabinet; }

    static void setBonusTriggered(ThreeReelBonusMachine& m, int armed) { m.bonusTriggered_ = armed; }
    static uint32_t& bonusIntroStart(ThreeReelBonusMachine& m) { return m.bonusIntroStart; }
};
