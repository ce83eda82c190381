#include "machines/animated/balloon_bonus.h"

#include <numeric>
#include <utility>

#include "engine/clock.h"

Point BalloonBonus::balloonPlace(int balloon) {
    return {kColumnX[static_cast<size_t>(balloon % kColumns)],
            kRowY[static_cast<size_t>(balloon / kColumns)]};
}

Rect BalloonBonus::prizeTextBox(int balloon) {
    const Point at = balloonPlace(balloon);
    const auto row = static_cast<size_t>(balloon / kColumns);
    return {at.x, kPrizeTextTop[row], at.x + kWidth, kPrizeTextBottom[row]};
}

int64_t BalloonBonus::prizeSum() {
    return std::accumulate(kPrizeSet.begin(), kPrizeSet.end(), int64_t{0});
}

long double BalloonBonus::expectedTotalPickingAtRandom() {
    return static_cast<long double>(prizeSum()) / (kBusts + 1);
}

void BalloonBonus::setUp(uint32_t now) {
    visible.fill(1);
    shuffle();
    bonusTotal = 0;
    balloonTime = now;
    tabShown = 0;
    hitting = kNone;
    state = kAim;
}

void BalloonBonus::shuffle() {
    for (int i = 0; i < kBalloons; ++i) {
        const auto b = static_cast<size_t>(i);
        kind[b] = i < kBusts ? kBustKind : kPrizeKind;
        prize[b] = kPrizeSet[b];
    }
    for (int i = 0; i < kSwaps; ++i) {
        const auto a = static_cast<size_t>(rand15() & 31);
        const auto b = static_cast<size_t>(rand15() & 31);
        std::swap(kind[a], kind[b]);
        std::swap(prize[a], prize[b]);
    }
}

int BalloonBonus::hitBalloon(int x, int y) const {
    for (int i = 0; i < kBalloons; ++i) {
        if (!visible[static_cast<size_t>(i)]) continue;
        const Point at = balloonPlace(i);
        if (x > at.x && x < at.x + kWidth && y > at.y && y < at.y + kHitHeight) return i;
    }
    return kNone;
}

void BalloonBonus::throwDart(int x, int y) {
    if (state != kAim) return;
    hitting = hitBalloon(x, y);
    if (hitting == kNone) return;
    lastHit = hitting;
    state = kHit;
}

bool BalloonBonus::update(uint32_t now, const SoundCue& sound) {
    switch (state) {
        case kHit: {
            const auto b = static_cast<size_t>(hitting);
            visible[b] = 0;
            if (kind[b] == kPrizeKind) {
                sound(Sound::Pop);
                tabShown = 1;
                balloonTime = now;
                state = kPrize;
            } else {
                bustTime = now;
                tabShown = 0;
                sound(Sound::Bust);
                state = kBust;
            }
            return false;
        }
        case kPrize:
            if (now - balloonTime <= kPrizeMs) return false;
            sound(Sound::Cash);
            tabShown = 0;
            bonusTotal += prize[static_cast<size_t>(hitting)];
            hitting = kNone;
            state = kAim;
            return false;
        case kBust:
            visible.fill(0);  // the whole board shows what it hid
            return now - bustTime > kBustMs;
        default:
            return false;
    }
}
