#pragma once
// DOZEZ OVAZO's cannon bonus as logic alone: five cannons, four ships, a shot at a time, on the engine
// clock and rand15. The machine draws it from these fields, hands it clicks and plays its sounds; the
// bonus only says which sound a moment calls for.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/geometry.h"

class CannonBonus {
public:
    // The machine's spin states while the bonus runs.
    static constexpr int kAim = 7;
    static constexpr int kFuse = 8;
    static constexpr int kFire = 9;
    static constexpr int kImpact = 10;
    static constexpr int kShotPrize = 11;
    static constexpr int kAward = 12;

    // Ships 1-4: dingy, small boat, galleon, frigate.
    static constexpr int kShips = 4;
    static constexpr std::array<int, kShips> kHitsToSink{1, 2, 2, 3};
    static constexpr std::array<int, kShips> kSinkingPrize{100, 250, 500, 1000};
    static constexpr int kHitPrize = 50;
    static constexpr int kMissPrize = 5;
    // Cannons 1-5, tested in this order (3 and 4 overlap: the lower number wins).
    static constexpr std::array<Box, 5> kCannonBoxes{{{23, 363, 158, 219},
                                                      {188, 363, 158, 219},
                                                      {354, 363, 158, 219},
                                                      {499, 363, 158, 219},
                                                      {623, 363, 158, 219}}};

    static constexpr uint32_t kFrameMs = 67;
    static constexpr int kFuseFrames = 17;
    static constexpr int kRecoilStill = 5;
    static constexpr int kSmokeFrames = 9;
    static constexpr int kHitSmokeFrames = 24;
    static constexpr int kSplashFrames = 29;
    static constexpr uint32_t kShotPrizeMs = 2000;
    static constexpr uint32_t kAwardMs = 1500;
    static constexpr uint32_t kSinkStepMs = 50;
    static constexpr uint32_t kSinkPauseMs = 2000;
    static constexpr int kSinkStep = 3;
    static constexpr uint32_t kWaterStepMs = 40;
    static constexpr uint32_t kTorchStepMs = 125;

    enum class Sound { Cannon, ShipHit, Splash };
    // A sound the moment calls for; `variant` picks among the cannon (0-2) or ship-hit (0-1) sounds.
    using SoundCue = std::function<void(Sound, int variant)>;

    explicit CannonBonus(uint32_t now);

    // Three scatters or more: 6, 8 or 10 shots.
    static int shotsFor(int scatters);
    // The total a bonus of this many shots pays on average, computed exactly over every course of the
    // shots (a hit 26216 times in 32768, each ship afloat equally likely).
    static long double expectedTotal(int shots);
    // A fresh bonus at Aim: hits, frames, sinking and the total cleared (water and torch run on).
    void setUp(uint32_t now);
    // A click in Aim on a cannon lights its fuse; true when it did.
    bool pickCannon(int x, int y);
    // One frame; true once the award is due (the total is then final and the state left at Award).
    bool update(uint32_t now, const SoundCue& sound);

    bool sunk(int ship) const {
        return shipHits[static_cast<size_t>(ship)] >= kHitsToSink[static_cast<size_t>(ship)];
    }
    bool allSunk() const;
    // A sunk ship of 2-4 still going down behind the water.
    bool isSinking() const;

    int state = 0;
    int shotsLeft = 0;
    int64_t bonusTotal = 0;
    int shotPrize = 0;
    std::array<int, kShips> shipHits{};
    int firingCannon = -1;
    int shotTarget = 0;  // 0 missed, 1-4 the ship hit
    int fuseFrame = 0;
    int recoilFrame = 0;
    int smokeFrame = 0;
    int hitFrame = 0;
    int splashFrame = 0;
    // Ships 2-4 (index 0 the small boat): first seen sunk, going down, pixels gone down, and the height
    // of their first picture, which the machine sets from its pictures.
    std::array<uint32_t, 3> sinkStart{};
    std::array<int, 3> sinking{};
    std::array<int, 3> sinkOffset{};
    std::array<int, 3> sinkHeight{};
    std::array<int, 5> waterAlpha{255, 0, 0, 0, 0};
    int waterPhase = 0;
    int torchFrame = 0;
    uint32_t fuseTime = 0;
    uint32_t recoilTime = 0;
    uint32_t smokeTime = 0;
    uint32_t hitTime = 0;
    uint32_t splashTime = 0;
    uint32_t shotEndTime = 0;
    uint32_t awardTime = 0;
    uint32_t sinkTime = 0;
    uint32_t waterTime = 0;
    uint32_t torchTime = 0;

private:
    void stepTorch(uint32_t now);
    void stepSinking(uint32_t now);
    void stepWater(uint32_t now);
    void resolveShot(uint32_t now);
};
