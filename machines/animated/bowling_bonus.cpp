#include "machines/animated/bowling_bonus.h"

#include <numeric>

#include "engine/clock.h"

BowlingBonus::SetUp BowlingBonus::setUpFor(int strikeCount, int spareCount) {
    switch (strikeCount) {
        case 5:
            return {10, 2};
        case 4:
            return {8, 2};
        case 3:
            return {6, 2};
        default:
            break;
    }
    switch (spareCount) {
        case 5:
            return {8, 1};
        case 4:
            return {6, 1};
        case 3:
            return {4, 1};
        default:
            return {};
    }
}

void BowlingBonus::start(const SetUp& chosen, uint32_t now) {
    setUp = chosen;
    state = kAim;
    framesLeft = chosen.frames;
    multiplierBallsLeft = chosen.multiplierBalls;
    frameScores.fill(0);
    framesPlayed = 0;
    multiplierTotal = 0;
    indicatorsBlinking = 1;
    indicatorPhase = 1;
    indicatorTime = now;
    aimTime = now;
}

std::optional<BowlingBonus::Roll> BowlingBonus::click(int x, int y, uint32_t now) {
    if (state != kAim || !pointInBox(x, y, kRollButton)) return std::nullopt;
    indicatorsBlinking = 0;
    Roll r;
    r.pins = rand15() % kMaxPins + 1;
    r.variant = rand15() % 2 + 1;
    const int target = kPinTargets[static_cast<size_t>(r.variant - 1)][static_cast<size_t>(r.pins - 1)];
    // A fifteenth of the way per step, cut toward zero; fourteen steps leave the ball a little short.
    rollStep = static_cast<int>((target - ballX) * 0.06666667);
    lastPins = r.pins;
    lastVariant = r.variant;
    state = kRoll;
    rollFrame = 0;
    rollTime = now;
    return r;
}

bool BowlingBonus::update(uint32_t now, const StrikeCue& strike) {
    if (now - indicatorTime > kIndicatorMs) {
        indicatorPhase = !indicatorPhase;
        indicatorTime = now;
    }
    switch (state) {
        case kAim:
            aim(now);
            break;
        case kRoll:
            roll(now, strike);
            break;
        case kPins:
            if (now - pinTime >= kPinStepMs) {
                pinTime = now;
                if (++pinFrame >= kPinSteps) {
                    pinFrame = 0;
                    state = kScore;
                }
            }
            break;
        case kScore:
            score(now);
            break;
        case kAward:
            return now - awardTime > kAwardMs;
        default:
            break;
    }
    return false;
}

void BowlingBonus::aim(uint32_t now) {
    if (now - aimTime <= kAimStepMs) return;
    aimTime = now;
    ballX += kAimStep * ballDirection;
    // A ball outside the range (a roll can leave it there) is put on the nearer limit as it moves away.
    if (ballDirection > 0 && ballX > kAimRight) {
        ballX = kAimRight;
        ballDirection = -1;
    } else if (ballDirection < 0 && ballX < kAimLeft) {
        ballX = kAimLeft;
        ballDirection = 1;
    }
}

void BowlingBonus::roll(uint32_t now, const StrikeCue& strike) {
    if (now - rollTime < kRollStepMs) return;
    rollTime = now;
    if (++rollFrame < kRollSteps) {
        ballX += rollStep;
        return;
    }
    rollFrame = 0;
    pinFrame = 0;
    pinTime = now;
    const int variant = rand15() % 3;
    if (strike) strike(variant);
    state = kPins;
}

void BowlingBonus::score(uint32_t now) {
    if (framesLeft > 0) {
        --framesLeft;
        if (framesPlayed < kMaxFrames) frameScores[static_cast<size_t>(framesPlayed++)] = lastPins;
        state = kAim;
        return;
    }
    if (multiplierBallsLeft > 0) {
        multiplierTotal += lastPins;
        --multiplierBallsLeft;
    }
    if (multiplierBallsLeft > 0) {
        state = kAim;
    } else {
        state = kAward;
        awardTime = now;
    }
}

int BowlingBonus::frameTotal() const {
    return std::accumulate(frameScores.begin(), frameScores.begin() + framesPlayed, 0);
}

uint64_t BowlingBonus::expectedAwardOver2to30(const SetUp& s) {
    // E[frames' pins] × E[balls' pins] = F·M·E[pins]², with E[pins] = kPinSumOverDraws / 2^15.
    return static_cast<uint64_t>(s.frames) * static_cast<uint64_t>(s.multiplierBalls) * kPinSumOverDraws *
           kPinSumOverDraws;
}
