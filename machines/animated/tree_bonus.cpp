/*
 * Runs a timed bonus round as a state machine: pick a tree, climb, then up to three shakes that
 * drop prizes, with a choice to take or shake again after the first two. update moves the timed
 * states on and click answers the waiting ones; either returns true when the round is over.
 * dropPrizes plans a whole fall ahead as start times, and fall later turns the clock into frames
 * and adds each prize to bonusTotal as it lands. start must run first.
 */
#include "machines/animated/tree_bonus.h"

#include "engine/clock.h"

namespace {
// The next blink begins 3000 to 7999 ms from now, drawn separately per tree so the monkeys do not
// blink together.
uint32_t nextBlink(uint32_t now) {
    return now + 3000 + static_cast<uint32_t>(rand15() % 5000);
}
}  // namespace

// Follows the chance of each prize count through the same 16 draws as dropPrizes, so a change to
// the odds, order or limit there must be made here too.
long double TreeBonus::expectedFall() {
    // For rand15() from 0 to 32767, the 32 full thousands give 500 hits each, 16000 in all, and
    // 32500 to 32767 add 268.
    const long double take = 16268.0L / 32768.0L;      // rand15() % 1000 >= 500
    std::array<long double, kMaxPrizes + 1> fallen{};  // chance that this many prizes fell so far
    fallen[0] = 1.0L;
    long double total = 0.0L;
    for (int n = 0; n < 16; ++n) {
        const auto kind = static_cast<size_t>(n / 2);
        const long double value = kPrizeBase[kind] + kPrizeExtra[kind] / 2.0L;
        std::array<long double, kMaxPrizes + 1> next{};
        for (int c = 0; c <= kMaxPrizes; ++c) {
            const long double p = fallen[static_cast<size_t>(c)];
            // dropPrizes stops drawing at kMaxPrizes, so this share carries over and adds no
            // value.
            if (c == kMaxPrizes) {
                next[static_cast<size_t>(c)] += p;  // the fall is full
                continue;
            }
            total += p * take * value;
            next[static_cast<size_t>(c) + 1] += p * take;
            next[static_cast<size_t>(c)] += p * (1.0L - take);
        }
        fallen = next;
    }
    return total;
}

// Restarting stepTime gives the first frame of the new state a full step.
void TreeBonus::enter(int next, uint32_t now) {
    state = next;
    stateTime = now;
    stepTime = now;
}

void TreeBonus::start(uint32_t now) {
    enter(kPickTree, now);
    for (int tree = 0; tree < kTrees; ++tree) {
        monkeyBlink[static_cast<size_t>(tree)] = 0;
        nextBlinkTime[static_cast<size_t>(tree)] = nextBlink(now);
    }
    promptOn = 0;
    promptTime = now;
    chosenTree = monkeyFrame = shakeFrame = 0;
    bonusTotal = 0;
}

void TreeBonus::dropPrizes(uint32_t now) {
    // A start time of 0 marks an empty slot, so a shorter fall does not replay prizes from the one
    // before.
    for (Prize& p : prizes) p.startTime = 0;
    uint32_t t = now;
    int count = 0;
    const auto tree = static_cast<size_t>(chosenTree);
    for (int n = 0; n < 16 && count < kMaxPrizes; ++n) {
        const int kind = n / 2;  // two chances per kind, kinds in increasing order
        if (rand15() % 1000 < 500) continue;
        Prize& p = prizes[static_cast<size_t>(count++)];
        // Each prize starts 500 to 999 ms after the previous one: from now = 10000, draws of 200
        // and 0 give 10700 and 11200.
        t += 500 + static_cast<uint32_t>(rand15() % 500);
        p.startTime = t;
        p.kind = kind;
        const auto k = static_cast<size_t>(kind);
        p.x = kPrizeOrigin[k][tree].x + rand15() % kPrizeSpread[k][tree].x;
        p.y = kPrizeOrigin[k][tree].y + rand15() % kPrizeSpread[k][tree].y;
        p.frame = 0;
        p.value = kPrizeBase[k] + (rand15() % 2 == 1 ? kPrizeExtra[k] : 0);
    }
    // If no draw succeeds, t is still now and the tree shakes for kFallEndMs with nothing falling.
    dropEndTime = t + kFallEndMs;
}

void TreeBonus::blink(uint32_t now, bool chosenToo) {
    for (int tree = 0; tree < kTrees; ++tree) {
        if (!chosenToo && tree == chosenTree) continue;
        const auto i = static_cast<size_t>(tree);
        // This test must come first, because the unsigned subtraction below would wrap for a time
        // still ahead.
        if (now <= nextBlinkTime[i]) continue;
        if (now - nextBlinkTime[i] <= kBlinkMs) {
            monkeyBlink[i] = 1;
        } else {
            monkeyBlink[i] = 0;
            nextBlinkTime[i] = nextBlink(now);
        }
    }
}

void TreeBonus::fall(uint32_t now, const SoundCue& sound) {
    for (Prize& p : prizes) {
        if (p.startTime == 0) continue;
        if (now < p.startTime) {
            p.frame = 0;
            continue;
        }
        const uint32_t f = (now - p.startTime) / kDropStepMs;
        // p.frame still holds the previous frame, so a prize is credited once, on crossing the
        // landing frame, even when a slow update skips frames. Only shake calls this, so
        // kFallEndMs has to leave the last prize time to land.
        if (p.frame <= kLandingFrame - 1 && f >= kLandingFrame) {
            bonusTotal += p.value;
            sound(Sound::Thud, rand15() % 2);
        }
        p.frame = f > kLandingFrame ? kLandingFrame : static_cast<int>(f);
    }
}

void TreeBonus::shake(uint32_t now, int next, bool jingleAtRest, const SoundCue& sound) {
    blink(now, false);
    fall(now, sound);
    if (now - stepTime <= kShakeStepMs) return;
    stepTime = now;
    if (jingleAtRest && shakeFrame == 0) sound(Sound::Jingle, 6);
    shakeFrame = (shakeFrame + 1) % kShakeFrames;
    // Leaving only at frame 0 lets the tree finish its swing, even if the fall ended midway.
    if (shakeFrame == 0 && now >= dropEndTime) enter(next, now);
}

void TreeBonus::down(uint32_t now, int next) {
    if (now - stepTime < kDropStepMs) return;
    stepTime = now;
    // Frames 0, 1 and 2 each last a step; the monkey then stays at 2, where up later starts
    // counting back.
    if (++monkeyFrame > 2) {
        monkeyFrame = 2;
        enter(next, now);
    }
}

void TreeBonus::up(uint32_t now, int next) {
    if (now - stepTime < kDropStepMs) return;
    stepTime = now;
    if (--monkeyFrame < 0) {
        monkeyFrame = 0;
        enter(next, now);
    }
}

// Shaking again gives up the previous fall's total. Start times already run while the monkey goes
// up, and fall catches up from the clock once the shake begins.
void TreeBonus::shakeAgain(uint32_t now, int next, const SoundCue& sound) {
    bonusTotal = 0;
    sound(Sound::Jingle, 7);
    dropPrizes(now);
    enter(next, now);
}

bool TreeBonus::click(int x, int y, uint32_t now, const SoundCue& sound) {
    if (state == kPickTree) {
        for (int tree = 0; tree < kTrees; ++tree) {
            if (!pointInBox(x, y, kTreeBoxes[static_cast<size_t>(tree)])) continue;
            sound(Sound::Jingle, 9);
            chosenTree = tree;
            enter(kClimb, now);
            return false;
        }
    } else if (state == kFirstChoice || state == kSecondChoice) {
        // Taking the prize ends the round with bonusTotal as it stands.
        if (pointInBox(x, y, kTakePrizeBox)) return true;
        if (pointInBox(x, y, kShakeAgainBox))
            shakeAgain(now, state == kFirstChoice ? kSecondUp : kThirdUp, sound);
    }
    return false;
}

bool TreeBonus::update(uint32_t now, const SoundCue& sound) {
    switch (state) {
        case kPickTree:
            if (now - promptTime > kPromptMs) {
                promptOn = !promptOn;
                promptTime = now;
            }
            blink(now, true);
            break;
        case kClimb:
            blink(now, false);
            if (now - stepTime > kClimbStepMs) {
                stepTime = now;
                // The frame goes back to 0 because down counts from there.
                if (++monkeyFrame == kClimbFrames) {
                    monkeyFrame = 0;
                    dropPrizes(now);
                    sound(Sound::Jingle, 6);
                    enter(kFirstShake, now);
                }
            }
            break;
        case kFirstShake:
            shake(now, kFirstDown, false, sound);
            break;
        case kSecondShake:
            shake(now, kSecondDown, true, sound);
            break;
        case kThirdShake:
            shake(now, kFinalTotal, true, sound);
            break;
        case kFirstDown:
            down(now, kFirstChoice);
            break;
        case kSecondDown:
            down(now, kSecondChoice);
            break;
        case kSecondUp:
            up(now, kSecondShake);
            break;
        case kThirdUp:
            up(now, kThirdShake);
            break;
        case kFirstChoice:
        case kSecondChoice:
            blink(now, true);
            break;
        case kFinalTotal:
            // The third fall offers no choice; its total is shown for kFinalTotalMs before the
            // round ends.
            return now - stateTime > kFinalTotalMs;
        default:
            break;
    }
    return false;
}
