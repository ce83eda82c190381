/*
 * Runs the bonus as a state machine with no clock or sound of its own: the caller passes the time
 * and a jingle callback into each update. start deals level 1, pickStone is the way out of the
 * picking state, update steps the animation, and endReveal leads on to the next level, the next
 * pick or the end. A dig keeps no phase variable; its phase follows from which frame counters are
 * full, so clearAnimation must zero them between picks.
 */
#include "machines/animated/digging_bonus.h"

#include <utility>

#include "engine/clock.h"

DiggingBonus::DiggingBonus() {
    setupBonusLevel();
}

void DiggingBonus::setupBonusLevel() {
    // bonusLevel counts from 1 and must stay within 1-3. Level 3 holds no advance stone, so the
    // increment in endReveal cannot run past the table.
    const auto& contents = kLevelContents[static_cast<size_t>(bonusLevel - 1)];
    for (size_t s = 0; s < contents.size(); ++s) {
        stoneKind[s] = contents[s].kind;
        stoneValue[s] = contents[s].value;
    }
    // The stones stay where they stand; only what each hides moves.
    for (int n = 0; n < 100; ++n) {
        // The two indexes may be equal, which changes nothing. Kind and value are swapped with the
        // same pair, so a stone's kind keeps its value.
        const auto i = static_cast<size_t>(rand15() % kStones);
        const auto j = static_cast<size_t>(rand15() % kStones);
        std::swap(stoneKind[i], stoneKind[j]);
        std::swap(stoneValue[i], stoneValue[j]);
    }
}

void DiggingBonus::standAll() {
    stoneAvailable.fill(1);
}

void DiggingBonus::clearAnimation() {
    stonesFrame = jumpFrame = landFrame = digFrame = digRepeats = 0;
    riseFrame = openFrame = skeletonFrame = collectFrame = advanceFrame = 0;
}

void DiggingBonus::start(uint32_t now) {
    standAll();
    bonusLevel = 1;
    setupBonusLevel();
    stoneAward = 0;
    collectedTotal = 0;
    bonusTotal = kStartTotal;
    clearAnimation();
    pickedStone = -1;
    frameTime = now;
    state = kStonesRise;
}

const DiggingBonus::StonePlaces& DiggingBonus::places(int stone) const {
    return kStonePlaces[static_cast<size_t>(bonusLevel - 1)][static_cast<size_t>(stone)];
}

int DiggingBonus::hitStone(int x, int y) const {
    for (int s = 0; s < kStones; ++s) {
        if (!stoneAvailable[static_cast<size_t>(s)]) continue;
        const Point at = places(s).stone;
        const Point size = kStoneSizes[static_cast<size_t>(s)];
        // Where boxes overlap the lower index wins: on level 1 the point (380, 220) lies in stones
        // 0 and 5, and 0 is returned while it stands.
        if (at.x < x && x < at.x + size.x && at.y < y && y < at.y + size.y) return s;
    }
    return -1;
}

bool DiggingBonus::pickStone(int x, int y, const JingleCue& jingle) {
    if (state != kPickStone) return false;
    const int stone = hitStone(x, y);
    if (stone < 0) return false;
    pickedStone = stone;
    if (stoneKind[static_cast<size_t>(stone)] == kCredit) {
        const int value = stoneValue[static_cast<size_t>(stone)];
        // Picks one of five opening sequences by value: 1, 2 and 3 give 0, 1 and 2, while 4 and 5
        // give 3, and 6 or 10 gives 4.
        casketAnim = value <= 1 ? 0 : value == 2 ? 1 : value == 3 ? 2 : value <= 5 ? 3 : 4;
    }
    jingle(kPickJingle);
    state = kDig;
    return true;
}

bool DiggingBonus::update(uint32_t now, int64_t totalBet, const JingleCue& jingle) {
    if (state == kPickStone || state == 0) return false;
    // Unsigned subtraction stays right when the millisecond clock wraps. A late call makes a
    // single step; missed frames are not caught up.
    if (now - frameTime < kFrameMs) return false;
    frameTime = now;
    switch (state) {
        case kStonesRise:
            if (stonesFrame == 0) jingle(kRumbleJingle);
            if (++stonesFrame >= kStoneRiseFrames) state = kPickStone;
            break;
        case kDig:
            dig(now, totalBet, jingle);
            break;
        case kStoneSinks:
            if (stonesFrame == kStoneRiseFrames - 1) jingle(kRumbleJingle);
            if (--stonesFrame < 0) state = kPickStone;
            break;
        case kReveal: {
            const int kind = stoneKind[static_cast<size_t>(pickedStone)];
            if (kind == kCredit) {
                const int length = kCasketAnimLength[static_cast<size_t>(casketAnim)];
                if (++openFrame >= length) openFrame = length - 4;
            } else if (kind == kAdvance && advanceFrame < kAdvanceBannerLast) {
                ++advanceFrame;
            }
            if (now - revealTime > kRevealMs) return endReveal();
            break;
        }
        default:
            break;
    }
    return false;
}

// Does one step of the first unfinished phase and returns, so the order of these blocks is the
// order on screen. Jump and landing take 8 steps each and four digs of 16 take 64, so the stone's
// content first moves on step 81.
void DiggingBonus::dig(uint32_t now, int64_t totalBet, const JingleCue& jingle) {
    if (jumpFrame < kJumpFrames) {
        if (++jumpFrame == 7) jingle(kJumpJingle);
        return;
    }
    if (landFrame < kLandFrames) {
        ++landFrame;
        return;
    }
    if (digFrame < kDigFrames) {
        // digRepeats goes up in mid-swing together with the sound, because the drawing also takes
        // the hole picture from it.
        if (digFrame == 5) {
            jingle(rand15() % 2 != 0 ? kDirtJingle : kDigJingle);
            ++digRepeats;
        }
        if (++digFrame == kDigFrames && digRepeats < kDigs) digFrame = 0;
        return;
    }
    const auto stone = static_cast<size_t>(pickedStone);
    switch (stoneKind[stone]) {
        case kCredit: {
            if (riseFrame < kCasketRiseFrames) {
                if (riseFrame == 0) jingle(kRumbleJingle);
                ++riseFrame;
                return;
            }
            const int length = kCasketAnimLength[static_cast<size_t>(casketAnim)];
            if (openFrame == 0) {
                jingle(kSqueakJingle);
            } else if (openFrame == length - 5) {
                jingle(rand15() % 2 != 0 ? kShimmer2Jingle : kShimmerJingle);
            }
            if (++openFrame == length) {
                stoneAward = stoneValue[stone] * totalBet;
                openFrame = length - 4;
                revealTime = now;
                state = kReveal;
            }
            break;
        }
        case kAdvance:
            if (skeletonFrame == 0) jingle(kScreamJingle);
            if (++skeletonFrame == kSkeletonFrames) {
                stoneAward = kAdvanceUnit * (bonusLevel + 1);
                revealTime = now;
                state = kReveal;
            }
            break;
        default:
            if (collectFrame == 0) jingle(kRattleJingle);
            if (++collectFrame == kCollectFrames) {
                collectFrame = kCollectFrames - 1;
                revealTime = now;
                state = kReveal;
            }
            break;
    }
}

bool DiggingBonus::endReveal() {
    const auto stone = static_cast<size_t>(pickedStone);
    const int kind = stoneKind[stone];
    // Has to come before the credit branch sets stonesFrame to 9, or the stone would have no
    // frames left to sink through.
    clearAnimation();
    bool ended = false;
    if (kind == kAdvance) {
        bonusTotal += stoneAward;
        stoneAward = 0;
        ++bonusLevel;
        standAll();
        setupBonusLevel();
        state = kStonesRise;
    } else if (kind == kCredit) {
        bonusTotal += stoneAward;
        stoneAward = 0;
        lastCreditStone = pickedStone;
        stonesFrame = kStoneRiseFrames - 1;
        stoneAvailable[stone] = 0;
        state = kStoneSinks;
    } else {
        collectedTotal = bonusTotal;
        bonusTotal = 0;
        state = 0;
        ended = true;
    }
    pickedStone = -1;
    return ended;
}

Rect DiggingBonus::diggerRect() const {
    const auto box = [](Point at, Point size) { return Rect{at.x, at.y, at.x + size.x, at.y + size.y}; };
    if (pickedStone < 0 || jumpFrame < kJumpFrames) return box(kDiggerRest, kRestSize);
    const StonePlaces& at = places(pickedStone);
    if (landFrame < kLandFrames) return box(at.landing, kLandingSize);
    if (digFrame < kDigFrames) return box(at.digging, kDiggingSize);
    return box(at.reaction, kReactionSize);
}

// Compares with the current pose, so a stone can change sides during a dig. On level 1 with stone
// 0 being dug, stone 2 ends at 252 + 111 = 363: behind the resting digger (417) but in front of
// the digging one (123 + 166 = 289).
bool DiggingBonus::isStoneInFront(int stone) const {
    return places(stone).stone.y + kStoneSizes[static_cast<size_t>(stone)].y > diggerRect().bottom;
}
