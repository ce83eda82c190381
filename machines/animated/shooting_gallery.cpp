/*
 * Runs a shooting gallery as a state machine on a millisecond clock. setUp deals the targets and
 * enters kAim, a hit in shoot leads to kHit, and update carries the fall on to kHitResult. From
 * there a prize is booked and aiming resumes, or a bullet target passes through kBulletAward and
 * kCarnyShow first. A prize hit that leaves no bullet starts a closing animation, then kEnd. move
 * runs apart from these states, and the static functions work out the expected total from the same
 * constants.
 */
#include "machines/animated/shooting_gallery.h"

#include <map>
#include <tuple>
#include <utility>

#include "engine/clock.h"

// The rows must stay in the order of the Carny values, which animation() uses as indices. Elapsed
// time is whole milliseconds, so a step of 74.7731 is passed at 75 and one of 81.939 at 82.
const std::array<ShootingGallery::CarnyAnimation, 5> ShootingGallery::kCarnyAnimations{{
    {74.7731, 2, 65, 50, 67, "..\\gfx\\Carnival\\Anims\\bullets\\bullets%03d.PSD"},
    {81.939, 4, 48, 1, 49, "..\\gfx\\Carnival\\Anims\\maybe\\maybe%03d.PSD"},
    {76.3954, 15, 42, 1, 43, "..\\gfx\\Carnival\\Anims\\shootin\\shootin%03d.PSD"},
    {77.7647, 5, 84, 1, 85, "..\\gfx\\Carnival\\Anims\\Oakly\\oakley%03d.PSD"},
    {76.8823, 3, 84, 1, 85, "..\\gfx\\Carnival\\Anims\\deadeye\\deadeye%03d.PSD"},
}};

// Each bound belongs to the higher band: 274 gives Maybe, 275 Shootin, 300 Oakley, and 345 or more
// Deadeye.
ShootingGallery::Carny ShootingGallery::closingFor(int64_t total) {
    if (total < 275) return Carny::Maybe;
    if (total < 300) return Carny::Shootin;
    if (total < 345) return Carny::Oakley;
    return Carny::Deadeye;
}

// The extra draw of the low residues pulls the mean to about 54.49, just under the 54.5 of an even
// spread.
long double ShootingGallery::meanPrize() {
    // rand15() % 90 over the 32768 draws: residues 0-7 come up 365 times, the others 364.
    constexpr int kDraws = 32768;
    long double sum = 0;
    for (int r = 0; r < kPrizeSpread; ++r) {
        const int times = kDraws / kPrizeSpread + (r < kDraws % kPrizeSpread ? 1 : 0);
        sum += static_cast<long double>(times) * (kPrizeBase + r);
    }
    return sum / kDraws;
}

// Misses are left out because they cost no bullet in shoot, so they cannot change the number of
// hits.
long double ShootingGallery::expectedPrizesHit() {
    // Blind shots knock the targets down in a uniformly random order. The state: bullets left, whether
    // the 3-bullet target stands, how many 2-bullet targets stand, how many prizes stand.
    std::map<std::tuple<int, int, int, int>, long double> memo;
    // A std::function, so that the lambda can call itself. At most 5 + 9 = 14 shots can be fired
    // at 40 targets, so standing never reaches zero.
    std::function<long double(int, int, int, int)> expect = [&](int b, int three, int twos, int prizes) {
        if (b == 0) return 0.0L;
        const auto key = std::make_tuple(b, three, twos, prizes);
        if (const auto it = memo.find(key); it != memo.end()) return it->second;
        const long double standing = three + twos + prizes;
        long double e = 0;
        // Each branch is weighted by its share of the standing targets. On the first shot that is
        // 36/40 for a prize, 1/40 for the 3-bullet target and 3/40 for the 2-bullet ones. Only a
        // prize adds 1 to the count.
        if (prizes > 0) e += prizes / standing * (1 + expect(b - 1, three, twos, prizes - 1));
        // The shot costs one bullet and the target returns three, so 5 bullets become 7.
        if (three > 0) e += three / standing * expect(b - 1 + kBulletTargets[0], 0, twos, prizes);
        if (twos > 0) e += twos / standing * expect(b - 1 + kBulletTargets[1], three, twos - 1, prizes);
        // Different orders of the same hits meet in one state; storing its value saves working out
        // that branch again.
        memo[key] = e;
        return e;
    };
    // The literals 1 and 3 repeat the make-up of kBulletTargets (one 3, three 2s) and must change
    // with it.
    return expect(kStartBullets, 1, 3, kTargets - static_cast<int>(kBulletTargets.size()));
}

// The two means can be multiplied because a prize's value has no bearing on whether it is hit.
long double ShootingGallery::expectedTotal() {
    return expectedPrizesHit() * meanPrize();
}

// state stays 0, which is none of the gallery's states, so shoot and update do nothing until setUp
// has run.
ShootingGallery::ShootingGallery() {
    for (int i = 0; i < kTargets; ++i)
        targets[static_cast<size_t>(i)].y = kRowY[static_cast<size_t>(rowOf(i))];
}

// Contents are dealt first and positions set last; the index alone fixes a target's row and
// column. The order of the rand15 calls, 36 for prizes and then 312 for swaps, decides the layout
// a given random sequence yields.
void ShootingGallery::setUp(uint32_t now) {
    for (int i = 0; i < kTargets; ++i) {
        Target& t = targets[static_cast<size_t>(i)];
        if (i < static_cast<int>(kBulletTargets.size())) {
            t.kind = kBulletTarget;
            t.value = kBulletTargets[static_cast<size_t>(i)];
        } else {
            t.kind = kPrize;
            t.value = rand15() % kPrizeSpread + kPrizeBase;
        }
    }
    for (int n = 0; n < kSwaps; ++n) {
        // i and j may be equal, which leaves that target as it was.
        const int i = rand15() % kTargets;
        const int j = rand15() % kTargets;
        std::swap(targets[static_cast<size_t>(i)].kind, targets[static_cast<size_t>(j)].kind);
        std::swap(targets[static_cast<size_t>(i)].value, targets[static_cast<size_t>(j)].value);
    }
    waterFrame = 0;
    waterRising = 1;
    hitStep = 0;
    blinkFrame = 0;
    bonusTotal = 0;
    bullets = kStartBullets;
    selectedTarget = -1;
    pendingBullets = 0;
    bulletsAdded = 0;
    carnyFrame = 0;
    // awardTime and endTime need no reset, since each is set just before the state that reads it
    // is entered.
    waterTime = now;
    lastBlink = now;
    blinkStart = now;
    fallTime = now;
    carnyTime = now;
    carnyBlinking = 0;
    carny = Carny::None;
    for (int i = 0; i < kTargets; ++i) {
        Target& t = targets[static_cast<size_t>(i)];
        const RowMotion& row = kRowMotion[static_cast<size_t>(rowOf(i))];
        t.standing = 1;
        t.knockedDown = 0;
        // Target 13 is the fourth of row 1, so it starts at -134 + 134 × 3 = 268.
        t.x = row.start + row.step * (i % kPerRow);
        t.y = kRowY[static_cast<size_t>(rowOf(i))];
    }
    state = kAim;
}

void ShootingGallery::move(uint32_t now) {
    if (now - waterTime > kWaterStepMs) {
        // The index runs 0 to 14 and back: the direction flips on reaching an end, before the next
        // step could leave the range.
        waterFrame += waterRising ? 1 : -1;
        if (waterFrame >= kWaterFrames - 1) waterRising = 0;
        if (waterFrame <= 0) waterRising = 1;
        waterTime = now;
    }
    for (int i = 0; i < kTargets; ++i) {
        Target& t = targets[static_cast<size_t>(i)];
        const RowMotion& row = kRowMotion[static_cast<size_t>(rowOf(i))];
        // The limit itself is still inside: in row 0 a target moves on from -460 to -461, and the
        // next tick puts it at 940.
        const bool out = row.direction < 0 ? t.x < row.limit : t.x > row.limit;
        t.x = out ? row.wrapTo : t.x + row.direction;
    }
    // The threshold is drawn anew on each call, from 5000 to 12999 ms, and no draw is made while
    // an animation runs. A blink starts as soon as the elapsed time exceeds the current draw.
    if (!isCarnyAnimating() &&
        now - lastBlink > static_cast<uint32_t>(rand15() % kBlinkSpreadMs) + kBlinkMinMs) {
        lastBlink = now;
        blinkStart = now;
        carnyBlinking = 1;
    }
    if (carnyBlinking) {
        const uint32_t since = now - blinkStart;
        // Tested from the longest time down, so frame 1 shows from 76 to 150 ms after the start.
        if (since > 150) {
            blinkFrame = 0;
            carnyBlinking = 0;
        } else if (since > 75) {
            blinkFrame = 1;
        } else if (since > 10) {
            blinkFrame = 0;
        }
    }
}

int ShootingGallery::targetAt(int px, int py) const {
    if (pointInBox(px, py, kCarnyBox)) return -1;
    if (px <= kShotMinX || px >= kShotMaxX) return -1;
    // Rows overlap in height, and the lower index wins: a point at y 370 lies within both row 0
    // (366 to 458) and row 1 (291 to 383), and row 0 is tried first.
    for (int i = 0; i < kTargets; ++i) {
        const Target& t = targets[static_cast<size_t>(i)];
        if (!t.standing) continue;
        if (t.x < px && px < t.x + kTargetWidth && t.y < py && py < t.y + kTargetHeight) return i;
    }
    return -1;
}

void ShootingGallery::shoot(int px, int py) {
    if (state != kAim || bullets < 1) return;
    // Sounds before the target is looked up, so a miss is heard too.
    if (sounds.airgun) sounds.airgun();
    selectedTarget = targetAt(px, py);
    if (selectedTarget < 0) return;  // a miss costs no bullet
    --bullets;
    state = kHit;
    if (sounds.hit) sounds.hit();
}

// Runs one handler per call, so a state set by a handler is acted on in the next call. In kEnd the
// result stays true on later calls until setUp starts afresh.
bool ShootingGallery::update(uint32_t now) {
    switch (state) {
        case kHit:
            updateHit(now);
            break;
        case kHitResult:
            updateHitResult(now);
            break;
        case kBulletAward:
            updateBulletAward(now);
            break;
        case kCarnyShow:
            updateCarnyShow(now);
            break;
        case kEnd:
            return now - endTime > kEndMs;
        default:
            break;
    }
    return false;
}

void ShootingGallery::updateHit(uint32_t now) {
    if (selectedTarget < 0 || selectedTarget >= kTargets) return;
    Target& t = targets[static_cast<size_t>(selectedTarget)];
    // Cleared at once, so targetAt passes over the target from the first frame of its fall.
    t.standing = 0;
    if (sounds.jinglePlaying && !sounds.jinglePlaying() && sounds.hit) sounds.hit();
    if (now - fallTime <= kFallStepMs) return;
    fallTime = now;
    // hitStep goes 0, 1, 2 and the third timed step ends the fall. fallTime still holds the
    // previous step's time, so a new fall may take its first step without waiting.
    if (hitStep < 2) {
        ++hitStep;
        return;
    }
    hitStep = 0;
    t.knockedDown = 1;
    state = kHitResult;
}

void ShootingGallery::updateHitResult(uint32_t now) {
    if (selectedTarget < 0 || selectedTarget >= kTargets) {
        state = kAim;
        return;
    }
    const Target& t = targets[static_cast<size_t>(selectedTarget)];
    // selectedTarget is kept on this path because updateCarnyShow needs it to pick the bullets
    // animation. The prize path clears it, which leads to a closing animation instead.
    if (t.kind == kBulletTarget) {
        pendingBullets += t.value;
        bulletsAdded = 0;
        awardTime = now;
        state = kBulletAward;
        return;
    }
    bonusTotal += t.value;
    carnyFrame = 0;
    carnyTime = now;
    state = kAim;
    selectedTarget = -1;
    // shoot has already taken the bullet, so zero here means that the last one was just spent.
    if (bullets == 0) {
        carnyFrame = 0;
        carnyTime = now;
        state = kCarnyShow;
    }
}

// Pays one bullet per interval of just over 500 ms. A target worth 3 takes three intervals, and a
// fourth passes before the carny's animation starts.
void ShootingGallery::updateBulletAward(uint32_t now) {
    if (now - awardTime <= kBulletAwardMs) return;
    awardTime = now;
    if (pendingBullets > 0) {
        ++bullets;
        ++bulletsAdded;
        --pendingBullets;
        if (bulletsAdded <= 3) jingle(5 + bulletsAdded, 100);  // tone1-tone3
        return;
    }
    carnyFrame = 0;
    carnyTime = now;
    state = kCarnyShow;
}

void ShootingGallery::updateCarnyShow(uint32_t now) {
    if (carny == Carny::None) {
        // The bullets animation for a bullet target just paid; a closing one once no bullet is left.
        const bool bulletTarget = selectedTarget >= 0 && selectedTarget < kTargets &&
                                  targets[static_cast<size_t>(selectedTarget)].kind == kBulletTarget;
        if (bulletTarget) {
            carny = Carny::Bullets;
        } else if (bullets == 0) {
            carny = closingFor(bonusTotal);
        } else {
            state = kAim;
            return;
        }
        carnyFrame = 0;
    }
    const CarnyAnimation& a = animation(carny);
    // Also delays the first step, so the jingle below sounds one interval after the animation is
    // chosen, and only once, because carnyFrame then leaves 0.
    if (static_cast<double>(now - carnyTime) <= a.stepMs) return;
    carnyTime = now;
    if (carnyFrame == 0) jingle(a.jingle, 100);
    if (carnyFrame < a.lastFrame) {
        ++carnyFrame;
        return;
    }
    // The step that passes the last frame ends the animation: nothing draws a frame beyond it.
    const bool closing = carny != Carny::Bullets;
    // Back to None, which lets move start blinks again and makes the next show choose afresh.
    carny = Carny::None;
    carnyFrame = 0;
    if (closing) {
        endTime = now;
        state = kEnd;
    } else {
        selectedTarget = -1;
        state = kAim;
    }
}
