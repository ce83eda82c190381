/*
 * Runs the cannon bonus as a state machine: a click lights a fuse, the cannon fires, the smoke
 * clears, the shot is resolved as a hit or a miss, its prize is shown, and the next aim or the
 * final award follows. pickCannon leaves Aim and update drives the later steps from the clock.
 * resolveShot settles the outcome and adds the prize before the impact is animated, so the
 * pictures follow a result already booked. Torch, water and sinking ships run on timers of their
 * own in whatever state the bonus is. expectedTotal repeats the odds and prizes of resolveShot
 * without random draws, so the two must be changed together.
 */
#include "machines/animated/cannon_bonus.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/clock.h"

CannonBonus::CannonBonus(uint32_t now) : waterTime(now), torchTime(now) {}

int CannonBonus::shotsFor(int scatters) {
    if (scatters >= 5) return 10;
    if (scatters == 4) return 8;
    return scatters == 3 ? 6 : 0;
}

// Recurses over the state (hits per ship, shots left) and weighs each outcome by its chance. With
// one shot a hit averages (100 + 50 + 50 + 50) / 4 = 62.5 and a miss pays 5, so the result is
// about 0.80005 × 62.5 + 0.19995 × 5 = 51.003. The factor 3277 arises because 32768 = 3276 × 10 +
// 8, which gives the remainders 0 to 7 one extra occurrence.
long double CannonBonus::expectedTotal(int shots) {
    // Hits per ship, as a state; an all-sunk state ends the bonus.
    const long double hit = 8.0L * 3277.0L / 32768.0L;  // rand15() % 10 < 8
    // Different orders of hits lead to the same state, so finished values are kept; without this
    // the calls would multiply with each further shot.
    std::map<std::pair<std::array<int, kShips>, int>, long double> known;
    std::function<long double(std::array<int, kShips>, int)> rest = [&](std::array<int, kShips> hits,
                                                                        int left) -> long double {
        const auto found = known.find({hits, left});
        if (found != known.end()) return found->second;
        int afloat = 0;
        for (int s = 0; s < kShips; ++s)
            afloat += hits[static_cast<size_t>(s)] < kHitsToSink[static_cast<size_t>(s)];
        if (left == 0 || afloat == 0) return 0.0L;
        long double onHit = 0.0L;
        for (int s = 0; s < kShips; ++s) {
            const auto i = static_cast<size_t>(s);
            if (hits[i] >= kHitsToSink[i]) continue;
            auto after = hits;
            ++after[i];
            // The hit that sinks a ship pays its sinking prize instead of the 50, not on top of
            // it: the frigate brings 50, 50 and 1000, the dingy 100 at once.
            const int prize = after[i] == kHitsToSink[i] ? kSinkingPrize[i] : kHitPrize;
            onHit += (prize + rest(after, left - 1)) / afloat;
        }
        const long double value = hit * onHit + (1.0L - hit) * (kMissPrize + rest(hits, left - 1));
        known[{hits, left}] = value;
        return value;
    };
    return rest({0, 0, 0, 0}, shots);
}

// Leaves shotsLeft and sinkHeight alone, so the caller has to set both. A sinkStart of 0 stands
// for "not yet seen sunk", which stepSinking relies on.
void CannonBonus::setUp(uint32_t now) {
    shipHits.fill(0);
    firingCannon = -1;
    fuseFrame = recoilFrame = smokeFrame = hitFrame = splashFrame = 0;
    fuseTime = recoilTime = smokeTime = hitTime = splashTime = now;
    sinkOffset.fill(0);
    sinking.fill(0);
    sinkStart.fill(0);
    bonusTotal = 0;
    state = kAim;
    sinkTime = now;
}

bool CannonBonus::pickCannon(int x, int y) {
    if (state != kAim) return false;
    for (size_t i = 0; i < kCannonBoxes.size(); ++i) {
        if (!pointInBox(x, y, kCannonBoxes[i])) continue;
        firingCannon = static_cast<int>(i);
        fuseFrame = 0;
        state = kFuse;
        return true;
    }
    return false;
}

bool CannonBonus::allSunk() const {
    for (int ship = 0; ship < kShips; ++ship) {
        if (!sunk(ship)) return false;
    }
    return true;
}

// Index i belongs to ship i + 1, as the dingy has no sinking of its own. A ship still in its pause
// does not count; the hit smoke and the 2000 ms prize display outlast that pause, so a ship sunk
// by the last shot is normally under way when Award asks.
bool CannonBonus::isSinking() const {
    for (size_t i = 0; i < sinking.size(); ++i) {
        if (sunk(static_cast<int>(i) + 1) && sinking[i] && sinkOffset[i] < sinkHeight[i]) return true;
    }
    return false;
}

void CannonBonus::stepTorch(uint32_t now) {
    if (now - torchTime <= kTorchStepMs) return;
    torchFrame = (torchFrame + 1) % 5;
    torchTime = now;
}

void CannonBonus::stepSinking(uint32_t now) {
    if (now - sinkTime <= kSinkStepMs) return;
    sinkTime = now;
    for (int i = 2; i >= 0; --i) {
        if (sunk(i + 1) && sinkStart[static_cast<size_t>(i)] == 0) sinkStart[static_cast<size_t>(i)] = now;
    }
    for (size_t i = 0; i < sinkStart.size(); ++i) {
        if (sinkStart[i] != 0 && now - sinkStart[i] > kSinkPauseMs) sinking[i] = 1;
    }
    for (size_t i = 0; i < sinkStart.size(); ++i) {
        if (sunk(static_cast<int>(i) + 1) && sinking[i]) {
            // The inner max keeps an offset already past the height from jumping back up. With a
            // height of 100, an offset of 99 goes to 100 and stays there.
            sinkOffset[i] = std::min(sinkOffset[i] + kSinkStep, std::max(sinkOffset[i], sinkHeight[i]));
        }
    }
}

// Crossfades five layers in a ring. Layer k + 1 gains 16 a step, and once it is above 128 layer k
// + 2 starts too. From 0 the first layer needs 16 steps, of which the last 8 bring its follower to
// 128; later phases start from that 128 and take 8 steps.
void CannonBonus::stepWater(uint32_t now) {
    if (now - waterTime <= kWaterStepMs) return;
    waterTime = now;
    const auto at = [&](int k) -> int& { return waterAlpha[static_cast<size_t>(k % 5)]; };
    const int k = waterPhase;
    at(k + 1) += 16;
    if (at(k + 1) > 128) at(k + 2) += 16;
    if (at(k + 1) >= 255) {
        at(k + 1) = 255;
        at(k) = 0;
        at(k + 2) = 128;
        waterPhase = (k + 1) % 5;
    }
}

void CannonBonus::resolveShot(uint32_t now) {
    recoilFrame = smokeFrame = 0;
    hitTime = now;
    hitFrame = 0;
    state = kImpact;
    int prize = kMissPrize;
    shotTarget = 0;
    // A hit needs a ship afloat; the bonus ends before all are sunk, so there always is one.
    if (rand15() % 10 < 8 && !allSunk()) {
        int ship = 0;
        // Redraws until a ship afloat comes up, which keeps the choice even among those left. The
        // allSunk test above is what guarantees that this loop can end.
        do {
            ship = rand15() % kShips;
        } while (sunk(ship));
        shotTarget = ship + 1;
        ++shipHits[static_cast<size_t>(ship)];
        prize = sunk(ship) ? kSinkingPrize[static_cast<size_t>(ship)] : kHitPrize;
    }
    shotPrize = prize;
    bonusTotal += prize;
}

bool CannonBonus::update(uint32_t now, const SoundCue& sound) {
    stepTorch(now);
    stepSinking(now);
    stepWater(now);
    switch (state) {
        case kFuse:
            if (now - fuseTime > kFrameMs) {
                fuseTime = now;
                if (++fuseFrame == kFuseFrames) {
                    fuseFrame = recoilFrame = smokeFrame = 0;
                    recoilTime = smokeTime = now;
                    sound(Sound::Cannon, rand15() % 3);
                    state = kFire;
                }
            }
            break;
        case kFire:
            if (now - recoilTime > kFrameMs) {
                recoilTime = now;
                recoilFrame = std::min(recoilFrame + 1, kRecoilStill);
            }
            if (now - smokeTime > kFrameMs) {
                smokeTime = now;
                if (++smokeFrame == kSmokeFrames) resolveShot(now);
            }
            break;
        case kImpact:
            if (shotTarget != 0) {
                if (now - hitTime > kFrameMs) {
                    hitTime = now;
                    if (hitFrame == 0) sound(Sound::ShipHit, rand15() % 2);
                    if (++hitFrame == kHitSmokeFrames) {
                        hitFrame = 0;
                        shotEndTime = now;
                        state = kShotPrize;
                    }
                }
            } else if (now - splashTime > kFrameMs) {
                splashTime = now;
                if (splashFrame == 0) sound(Sound::Splash, 0);
                if (++splashFrame == kSplashFrames) {
                    splashFrame = 0;
                    shotEndTime = now;
                    state = kShotPrize;
                }
            }
            break;
        case kShotPrize:
            if (now - shotEndTime > kShotPrizeMs) {
                --shotsLeft;
                // Shots left over once the whole fleet is sunk are forfeited.
                if (shotsLeft > 0 && !allSunk()) {
                    state = kAim;
                } else {
                    awardTime = now;
                    state = kAward;
                }
            }
            break;
        case kAward:
            return now - awardTime > kAwardMs && !isSinking();
        default:
            break;
    }
    return false;
}
