/*
 * Shows and sounds the bingo machine and turns clicks into calls on its game logic,
 * BonusBingoGame, whose state (gameState, currentBall, card, win) the drawing reads directly. Each
 * tick stamps the time, runs update and then draw, which paints the card screen or, in the bonus
 * states, a screen of its own. The pattern display and the hopper are stepped while drawing, so
 * msUntilNextStep has to know their timers too. Picture objects are created, then loaded, then
 * released. Leaving settles the round and writes the meter to the player's record.
 */
#include "machines/special_event/bonus_bingo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/window.h"
#include "machines/special_event/bonus_bingo_fonts.h"

using namespace bingo;

namespace {

constexpr const char* kDir = "..\\gfx\\BonusBingo\\";
constexpr const char* kBonusDir = "..\\gfx\\BonusBingo\\BonusGame\\";
constexpr const char* kSoundDir = "..\\sounds\\BonusBingo\\";
// Indexed by column (ball / 15 for a called number) and by letter ball, and spliced into picture
// file names, so the order of the letters matters.
constexpr const char kColumnLetters[] = "BINGO";
constexpr const char kTargetLetters[] = "BONUS";

constexpr Point kBallPlace{109, 192};
constexpr Point kPricePlace{270, 11};
constexpr Point kCardTypePlace{135, 66};
constexpr Point kPatternPlace{245, 95};
constexpr Point kNextBallPlace{5, 191};
constexpr Point kCheckMarkPlace{733, 569};
constexpr Point kHopperPlace{0, 273};
constexpr std::array<Point, 5> kLetterSlots{{{356, 471}, {446, 471}, {536, 471}, {623, 471}, {711, 471}}};
// The steps between the frames are uneven (90, 88, 88 and 89 across), so each position is listed
// instead of computed from one pitch.
constexpr std::array<int, 5> kFrameColumnX{348, 438, 526, 614, 703};
constexpr std::array<int, 5> kFrameRowY{99, 169, 240, 310, 380};
constexpr Point kBingoPlace{350, 99};
constexpr Point kAwardBannerPlace{341, 460};
constexpr Point kPopupPlace{290, 258};
// Text boxes as edges.
constexpr Rect kAwardTextBox{369, 500, 768, 535};
constexpr Rect kBallsDrawnBox{176, 149, 233, 184};
constexpr Rect kPrizeBox{205, 219, 334, 254};
constexpr Rect kNameBox{490, 548, 642, 570};
constexpr Rect kMeterBox{490, 570, 642, 592};
// The bonus screen.
constexpr Point kPanelPlace{195, 246};
constexpr Point kDestroyPlace{665, 300};
constexpr Point kPickedTargetPlace{328, 327};
constexpr Point kCountdownPlace{355, 250};
constexpr Rect kBonusAwardBox{201, 353, 602, 457};

// Both timers step once more than this many milliseconds have passed. msUntilNextStep waits on the
// same constants the drawing tests.
constexpr uint32_t kPatternStepMs = 750;
constexpr uint32_t kHopperStepMs = 67;
constexpr int kLobbyScreen = 100;

int volume() {
    // Read from the record at each sound, so a changed volume holds from the next sound on.
    return currentPlayer.soundVolume;
}
int mouseX() {
    return mainWindow.input.mouseX;
}
int mouseY() {
    return mainWindow.input.mouseY;
}

std::string format(const char* pattern, int value) {
    // snprintf cuts a longer path to the buffer and still ends it with a zero, so a finished path
    // must stay under 160 characters.
    char path[160];
    std::snprintf(path, sizeof path, pattern, value);
    return path;
}
std::string format(const char* pattern, char letter, int value) {
    char path[160];
    std::snprintf(path, sizeof path, pattern, letter, value);
    return path;
}

// The winner-combo picture files, by picture index 0-31.
std::string winnerComboPath(int picture) {
    struct Family {
        int first, count;
        const char* name;
    };
    // The ranges run from 0 to 31 without a gap or an overlap. Picture 16 falls in kite (14 to 17)
    // and gives number 002, the third file of that family.
    static constexpr Family kFamilies[] = {
        {0, 1, "4corners"},     {1, 12, "anyway"},       {13, 1, "coverall"},      {14, 4, "kite"},
        {18, 1, "lrgpicframe"}, {19, 4, "postagestamp"}, {23, 1, "smallpicframe"}, {24, 8, "super7"}};
    for (const Family& f : kFamilies) {
        if (picture >= f.first && picture < f.first + f.count) {
            char path[160];
            std::snprintf(path, sizeof path, "..\\gfx\\BonusBingo\\WinnerCombos\\anim_bingo_%s_%.3d.psd",
                          f.name, picture - f.first);
            return path;
        }
    }
    // An index outside every family gives an empty path.
    return {};
}

// Left edges advance by 89 a column and right edges by 90, so the boxes widen slightly to the
// right. Row 2, column 3 gives left 609, top 231, right 705 and bottom 304.
Rect cardNumberBox(int row, int column) {
    return Rect{342 + 89 * column, 91 + 70 * row, 435 + 90 * column, 164 + 70 * row};
}

void loadSound(Sound& sound, const char* name) {
    sound.load(&soundSystem, std::string(kSoundDir) + name, 1);
}

}  // namespace

// The game logic is handed the bankroll as it starts; the amount goes back to the record in
// settleBeforeLeaving.
BonusBingoScreen::BonusBingoScreen() : BonusBingoGame(currentPlayer.bankroll) {
    id = kScreenId;
    // Virtual calls in a constructor stop at this class, and the qualified names say so. Reset
    // comes first because createImages keeps any picture object that already exists.
    BonusBingoScreen::resetImages();
    BonusBingoScreen::createImages();
    seedRandom(currentTimeSeconds());
    // A name longer than the buffer is cut to fit and stays zero-terminated.
    std::snprintf(playerName, sizeof playerName, "%s", currentPlayer.firstName);
    restartPatternDisplay();
    loadSound(bangSound, "bingobang.wav");
    loadSound(countdownSound, "countdown.wav");
    loadSound(targetLockedSound, "targetlocked.wav");
    loadSound(targetDestroyedSound, "targetdestroyed.wav");
    loadSound(deathBallSound, "deathball.wav");
    loadSound(thoopSound, "thoop.wav");
    loadSound(letterBallSound, "bingoBall.wav");
}

BonusBingoScreen::~BonusBingoScreen() {
    // This drops the pictures but not the fonts, which is why those are dropped one by one below.
    BonusBingoScreen::releaseImages();
    cardFont.reset();
    ballsDrawnFont.reset();
    awardFont.reset();
    meterFont.reset();
    awardTextFont.reset();
    nameFont.reset();
    for (Sound* s : {&bangSound, &countdownSound, &targetLockedSound, &targetDestroyedSound, &deathBallSound,
                     &thoopSound, &letterBallSound, &callSound}) {
        s->release();
    }
}

void BonusBingoScreen::settleBeforeLeaving() {
    // Finishing comes before the meter is read, so whatever the finished round adds to it is in
    // the amount stored.
    finishRoundNow();
    // The meter has no cap while the machine is open; the bankroll holds 0-999,999,999.
    currentPlayer.bankroll = static_cast<int32_t>(std::clamp<int64_t>(meter, 0, kMaxBankroll));
}

// ---- pictures ----

template <class F>
void BonusBingoScreen::forEachPicture(F f) {
    // One list serves reset, create and release, so the three always treat the same pictures. A
    // new picture field needs its entry here, or createImages makes no Surface for it.
    f(cursorPicture);
    for (auto* p : {&backgroundPicture, &spoilerPicture, &daubPicture, &nextBallPicture, &checkMarkPicture,
                    &darkMaskPicture, &yellowFramePicture, &awardBannerPicture, &popupPicture,
                    &bonusBackgroundPicture, &rewardScreenPicture, &screenBlankPicture, &screenWaitingPicture,
                    &destroyArmedPicture, &destroyOnClickPicture, &interlacerPicture}) {
        f(*p);
    }
    // Generic, so it takes arrays of different lengths. The two-level sets are passed to it one
    // row at a time.
    const auto all = [&f](auto& pictures) {
        for (auto& p : pictures) f(p);
    };
    all(hopperPictures);
    all(redBallPictures);
    all(purpleBallPictures);
    all(yellowBallPictures);
    all(tensPictures);
    all(unitPictures);
    all(onePictures);
    all(columnLetterPictures);
    all(letterBallPictures);
    all(pricePictures);
    all(cardTypePictures);
    all(winnerComboPictures);
    for (auto& frames : letterAnimPictures) all(frames);
    all(bingoPictures);
    all(targetPictures);
    all(targetHoverPictures);
    for (auto& frames : lockOnPictures) all(frames);
    all(explosionPictures);
    all(countdownPictures);
}

int BonusBingoScreen::resetImages() {
    Screen::resetImages();
    forEachPicture([](std::unique_ptr<Surface>& p) { p.reset(); });
    return 0;
}

int BonusBingoScreen::createImages() {
    Screen::createImages();
    forEachPicture([](std::unique_ptr<Surface>& p) {
        // An object that exists is kept, so a second call does not swap a loaded picture for an
        // empty one.
        if (!p) p = std::make_unique<Surface>();
    });
    return 0;
}

int BonusBingoScreen::releaseImages() {
    Screen::releaseImages();
    forEachPicture([](std::unique_ptr<Surface>& p) { p.reset(); });
    return 0;
}

int BonusBingoScreen::loadSounds() {
    // Each number is called by loading its file as it lands: decoded on a thread of their own, off the
    // main thread and past the loading screen, that is a lookup (at most a wait for that one file).
    std::vector<std::string> calls;
    // The paths must come from ballCallPath, as callBall's do: a path spelled otherwise would not
    // match the file decoded ahead.
    for (int number = 0; number < kFirstLetterBall; ++number) calls.push_back(ballCallPath(number));
    ballCalls.start(&soundSystem, std::move(calls));
    return 0;
}

int BonusBingoScreen::loadImages() {
    Screen::loadImages();
    const std::string dir = kDir;
    loadPictureInto(backgroundPicture, dir + "bonus_bingo_back.psd", false);
    // The hopper and the three ball colours share one frame count. Hopper files are numbered from
    // 1 and ball files from 0, hence f + 1 in the first name alone.
    for (int f = 0; f < kBallFrames; ++f) {
        const size_t i = static_cast<size_t>(f);
        loadPictureInto(hopperPictures[i],
                        format("..\\gfx\\BonusBingo\\HopperAnimation\\ballanim%.2d.psd", f + 1), true);
        loadPictureInto(redBallPictures[i],
                        format("..\\gfx\\BonusBingo\\BallAnimations\\anim_bingo_ball_red_%.3d.psd", f), true);
        loadPictureInto(purpleBallPictures[i],
                        format("..\\gfx\\BonusBingo\\BallAnimations\\anim_bingo_ball_purple_%.3d.psd", f),
                        true);
        loadPictureInto(yellowBallPictures[i],
                        format("..\\gfx\\BonusBingo\\BallAnimations\\anim_bingo_ball_yellow_%.3d.psd", f),
                        true);
    }
    // Tens start at 1: numbers below 10 are drawn from onePictures, so entry 0 of this set gets no
    // file.
    for (int d = 1; d <= 7; ++d)
        loadPictureInto(tensPictures[static_cast<size_t>(d)],
                        format("..\\gfx\\BonusBingo\\balls\\L%.1d.psd", d), true);
    for (int d = 0; d <= 9; ++d)
        loadPictureInto(unitPictures[static_cast<size_t>(d)],
                        format("..\\gfx\\BonusBingo\\balls\\R%.1d.psd", d), true);
    for (int d = 1; d <= 9; ++d)
        loadPictureInto(onePictures[static_cast<size_t>(d)],
                        format("..\\gfx\\BonusBingo\\balls\\C%.1d.psd", d), true);
    loadPictureInto(daubPicture, dir + "Blot.psd", true);
    loadPictureInto(spoilerPicture, dir + "balls\\Spoiler.psd", true);
    for (size_t l = 0; l < 5; ++l) {
        loadPictureInto(columnLetterPictures[l], dir + "balls\\T" + kColumnLetters[l] + ".psd", true);
        loadPictureInto(letterBallPictures[l], dir + "balls\\Bonus" + kColumnLetters[l] + ".psd", true);
    }
    // The file is named by the price itself, but the picture is stored by its place in the price
    // table, which is what priceIndex counts.
    for (size_t p = 0; p < kBingoPriceTable.size(); ++p)
        loadPictureInto(pricePictures[p],
                        format("..\\gfx\\BonusBingo\\gfx_bingo_card_price_%d.psd", kBingoPriceTable[p]),
                        true);
    for (size_t t = 0; t < kCardTypeNames.size(); ++t)
        loadPictureInto(cardTypePictures[t], dir + "gfx_bingo_card_type_" + kCardTypeNames[t] + ".psd", true);

    // Until here the fonts are null, which is why the drawing methods and awardColour test them
    // first.
    cardFont = std::make_unique<BingoCardFont>(&display);
    ballsDrawnFont = std::make_unique<BallsDrawnFont>(&display);
    awardFont = std::make_unique<BonusAwardFont>(&display);
    meterFont = std::make_unique<MoneyFont>(&display);
    awardTextFont = std::make_unique<KenoFont>(&display);
    awardTextFont->setColor(246, 234, 39);
    nameFont = std::make_unique<PlayerBoxFont>(&display);
    nameFont->setColor(0, 0, 0);

    // winnerComboPath knows 32 pictures; a larger kPatterns would ask it for empty paths.
    for (int p = 0; p < kPatterns; ++p)
        loadPictureInto(winnerComboPictures[static_cast<size_t>(p)], winnerComboPath(p), true);
    loadPictureInto(cursorPicture, "..\\gfx\\Cursors\\Cursor.psd", true);
    loadPictureInto(nextBallPicture, dir + "button_bingo_std_nextball.psd", true);
    loadPictureInto(checkMarkPicture, dir + "gfx_autoblotchecked.psd", true);
    for (size_t l = 0; l < 5; ++l) {
        for (int f = 0; f < kLetterFrames; ++f)
            loadPictureInto(letterAnimPictures[l][static_cast<size_t>(f)],
                            format("..\\gfx\\BonusBingo\\anim_bingo_%c_%.3d.psd", kColumnLetters[l], f),
                            true);
    }

    const std::string bonus = kBonusDir;
    loadPictureInto(bonusBackgroundPicture, bonus + "BonusBackground.psd", false);
    for (size_t t = 0; t < 5; ++t) {
        loadPictureInto(targetPictures[t], bonus + kTargetLetters[t] + ".psd", true);
        loadPictureInto(targetHoverPictures[t], bonus + kTargetLetters[t] + "MO.psd", true);
    }
    loadPictureInto(rewardScreenPicture, bonus + "RewardScreen.psd", false);
    loadPictureInto(screenBlankPicture, bonus + "ScreenBlank.psd", false);
    loadPictureInto(screenWaitingPicture, bonus + "ScreenWaiting.psd", false);
    loadPictureInto(destroyArmedPicture, bonus + "DestroyArmed.psd", true);
    loadPictureInto(destroyOnClickPicture, bonus + "DestroyOnClick.psd", true);
    loadPictureInto(interlacerPicture, bonus + "BonusScreenInterlacer.psd", true);
    for (size_t t = 0; t < 5; ++t) {
        // The lock-on files start at number 02, so frame 0 of the first target is B02.psd.
        for (int f = 0; f < kLockOnFrames; ++f)
            loadPictureInto(
                lockOnPictures[t][static_cast<size_t>(f)],
                format("..\\gfx\\BonusBingo\\BonusGame\\BallAnims\\%c%.2d.psd", kTargetLetters[t], f + 2),
                true);
    }
    for (int f = 0; f < kExplosionFrames; ++f)
        loadPictureInto(explosionPictures[static_cast<size_t>(f)],
                        format("..\\gfx\\BonusBingo\\BonusGame\\BallExplode\\Bang%.2d.psd", f + 1), false);
    // Index and file number differ by one: entry 0 holds Countdown1 and entry 4 holds Countdown5.
    for (int d = 0; d < 5; ++d)
        loadPictureInto(countdownPictures[static_cast<size_t>(d)],
                        format("..\\gfx\\BonusBingo\\BonusGame\\Countdown%d.psd", d + 1), true);

    loadPictureInto(darkMaskPicture, dir + "DarkMaskFrame.psd", true);
    loadPictureInto(yellowFramePicture, dir + "YellowFrame.psd", true);
    for (int f = 0; f < 32; ++f)
        loadPictureInto(bingoPictures[static_cast<size_t>(f)],
                        format("..\\gfx\\BonusBingo\\BingoAnimation\\BINGO%.4d.psd", f + 1), true);
    loadPictureInto(awardBannerPicture, dir + "AwardedCredits.psd", true);
    loadPictureInto(popupPicture, dir + "BonusBingoPopup.psd", true);
    return 0;
}

// ---- frame ----

int BonusBingoScreen::tick() {
    // Taken before update, and used by msUntilNextStep to tell whether a frame has run since the
    // award's steady colour fell due.
    lastTickTime_ = timeGetTime();
    Screen::tick();
    update();
    draw();
    return 0;
}

uint32_t BonusBingoScreen::msUntilNextStep(uint32_t now) const {
    // The shortest wait is the one returned, so no timer is overslept.
    uint32_t wait = std::min(msUntilBaseStep(now), msUntilUpdate(now));
    // With the award at 1000 and the last tick at 3990, a call at 4000 returns 0. The tick that
    // follows stamps a time past the limit and the condition goes false, so this asks for one
    // frame and not a stream of them.
    if (gameState == kBonusAward && now - awardTime >= kAwardSteadyMs &&
        lastTickTime_ - awardTime < kAwardSteadyMs)
        return 0;  // the award takes its steady colour on the first frame past 3 s
    // In the bonus states draw returns before it steps these two timers, so their times go stale.
    // Waiting on them there would ask for frames that change nothing.
    if (!isBonusState()) {
        wait = std::min({wait, msUntilAfter(now, patternStepTime, kPatternStepMs),
                         msUntilAfter(now, hopperStepTime, kHopperStepMs)});
    }
    return wait;
}

int BonusBingoScreen::poll() {
    return 0;
}

int BonusBingoScreen::drawHover() {
    return Screen::drawHover();
}

void BonusBingoScreen::restartPatternDisplay() {
    // The lists belong to card types, so an index kept from the old type could land on the new
    // list's end marker. The first entry is taken unchecked and must be a real picture.
    patternShowIndex = 0;
    patternPicture = kPatternShowList[static_cast<size_t>(cardType)][0];
    patternStepTime = timeGetTime();
}

void BonusBingoScreen::stepPatternDisplay() {
    const uint32_t now = timeGetTime();
    if (now - patternStepTime <= kPatternStepMs) return;
    const auto& list = kPatternShowList[static_cast<size_t>(cardType)];
    // A negative entry ends a short list: with four pictures and then -1 the index runs 0, 1, 2,
    // 3, 0. The length is tested first, so a full list is not read past its end.
    if (++patternShowIndex >= kShowListLength || list[static_cast<size_t>(patternShowIndex)] < 0)
        patternShowIndex = 0;
    patternPicture = list[static_cast<size_t>(patternShowIndex)];
    // Counted from this frame and not from when the step was due, so a late frame does not set off
    // a burst of catch-up steps.
    patternStepTime = now;
}

int BonusBingoScreen::draw() {
    // The bonus covers the whole screen and draws its own menu and cursor.
    if (isBonusState()) {
        drawBonusScreen();
        return 0;
    }
    const uint32_t now = timeGetTime();
    // The order from here is back to front: whatever is drawn later covers what already stands.
    drawWhole(backgroundPicture.get(), 0, 0);
    if (gameState != kIdle) drawWhole(nextBallPicture.get(), kNextBallPlace.x, kNextBallPlace.y);
    if (autoDaubOn) drawWhole(checkMarkPicture.get(), kCheckMarkPlace.x, kCheckMarkPlace.y);
    drawWhole(pricePictures[static_cast<size_t>(priceIndex)].get(), kPricePlace.x, kPricePlace.y);
    drawWhole(cardTypePictures[static_cast<size_t>(cardType)].get(), kCardTypePlace.x, kCardTypePlace.y);
    drawBallsDrawn();
    drawPrizeMeter();
    drawNameplate();

    stepPatternDisplay();
    drawWhole(winnerComboPictures[static_cast<size_t>(patternPicture)].get(), kPatternPlace.x,
              kPatternPlace.y);

    // One frame at most per draw, however long the gap, and the modulo closes the loop.
    if (now - hopperStepTime > kHopperStepMs) {
        hopperFrame = (hopperFrame + 1) % kBallFrames;
        hopperStepTime = now;
    }
    drawWhole(hopperPictures[static_cast<size_t>(hopperFrame)].get(), kHopperPlace.x, kHopperPlace.y);

    if (gameState == kBallRolling) {
        // Held to the last frame in case the count has already run past the end of the set.
        const size_t frame = static_cast<size_t>(std::min(ballFrame, kBallFrames - 1));
        // Ball values fall in three bands: numbers below kFirstLetterBall, letter balls from there
        // up to kGameOverBall, and the game-over ball.
        auto& rolling = currentBall < kFirstLetterBall ? purpleBallPictures
                        : currentBall < kGameOverBall  ? yellowBallPictures
                                                       : redBallPictures;
        drawWhole(rolling[frame].get(), kBallPlace.x, kBallPlace.y);
    }
    // The ball is no longer rolling in these states, so it stands on its last frame with its label
    // on top.
    if (gameState == kAwaitBall || gameState == kLetterCaught || gameState == kGameEndShow)
        drawCalledBall(currentBall);
    drawCardNumbers();
    drawDaubs();
    // The caught letter plays its animation in its own slot. The last frame is also the picture
    // drawLetters shows for a letter held, so the two join without a jump.
    if (gameState == kLetterCaught && currentBall >= kFirstLetterBall && currentBall < kGameOverBall) {
        const size_t letter = static_cast<size_t>(currentBall - kFirstLetterBall);
        const size_t frame = static_cast<size_t>(std::min(letterFrame, kLetterFrames - 1));
        drawWhole(letterAnimPictures[letter][frame].get(), kLetterSlots[letter].x, kLetterSlots[letter].y);
    }
    drawLetters();
    if (gameState == kGameEndShow) {
        // The bingo animation comes first, over a darkened card. The yellow frames and the award
        // banner show once bingoAnimOn is off, and a game without a win shows neither.
        if (bingoAnimOn) {
            drawWhole(darkMaskPicture.get(), kBingoPlace.x, kBingoPlace.y);
            drawWhole(bingoPictures[static_cast<size_t>(std::min(bingoFrame, 31))].get(), kBingoPlace.x,
                      kBingoPlace.y);
        } else if (win > 0) {
            drawWinningPatterns();
            drawWhole(awardBannerPicture.get(), kAwardBannerPlace.x, kAwardBannerPlace.y);
            if (awardTextFont) {
                // The win divided by the price gives credits: a win of 500 at a price of 25 reads
                // "20 CREDITS".
                awardTextFont->drawTextInRect(BitmapFont::formatThousands(win / price()) + " CREDITS",
                                              kAwardTextBox, BitmapFont::kAlignCenter,
                                              BitmapFont::kAlignCenter);
            }
        }
    }
    // The dropdown goes over the game and the new-card popup over that, with the cursor last so
    // nothing hides it.
    drawDropdown();
    Screen::draw();
    if (newCardPopupOpen) drawWhole(popupPicture.get(), kPopupPlace.x, kPopupPlace.y);
    drawHover();
    drawCursor();
    return 0;
}

// A value outside the three bands, such as a negative one, draws nothing.
void BonusBingoScreen::drawCalledBall(int ball) {
    const int x = kBallPlace.x, y = kBallPlace.y;
    const size_t last = kBallFrames - 1;
    // Balls count from 0 and show from 1, fifteen to a column. Ball 36 takes letter 36 / 15 = 2
    // (N) and shows 37: tens picture 3, unit picture 7. Ball 8 shows 9 and takes one single-digit
    // picture instead.
    if (ball >= 0 && ball < kFirstLetterBall) {
        drawWhole(purpleBallPictures[last].get(), x, y);
        drawWhole(columnLetterPictures[static_cast<size_t>(ball / 15)].get(), x, y);
        const int shown = ball + 1;
        if (shown < 10) {
            drawWhole(onePictures[static_cast<size_t>(shown)].get(), x, y);
        } else {
            drawWhole(tensPictures[static_cast<size_t>(shown / 10)].get(), x, y);
            drawWhole(unitPictures[static_cast<size_t>(shown % 10)].get(), x, y);
        }
    } else if (ball >= kFirstLetterBall && ball < kGameOverBall) {
        drawWhole(yellowBallPictures[last].get(), x, y);
        drawWhole(letterBallPictures[static_cast<size_t>(ball - kFirstLetterBall)].get(), x, y);
    } else if (ball == kGameOverBall) {
        drawWhole(redBallPictures[last].get(), x, y);
        drawWhole(spoilerPicture.get(), x, y);
    }
}

void BonusBingoScreen::drawCardNumbers() {
    if (!cardFont) return;
    for (int cell = 0; cell < kCells; ++cell) {
        // The centre square carries no number. Cells run row by row, so cell 13 is row 2, column
        // 3, and card holds its numbers from 0, hence the plus one.
        if (cell == kCentre) continue;
        cardFont->drawTextInRect(std::to_string(card[static_cast<size_t>(cell)] + 1),
                                 cardNumberBox(cell / 5, cell % 5), BitmapFont::kAlignCenter,
                                 BitmapFont::kAlignCenter);
    }
}

void BonusBingoScreen::drawDaubs() {
    for (int cell = 0; cell < kCells; ++cell) {
        // The centre may already be daubed in the game's state; its mark is held back until
        // centreShown is set.
        if (!daubs[static_cast<size_t>(cell)] || (cell == kCentre && !centreShown)) continue;
        drawWhole(daubPicture.get(), kCardLeft + kCellWidth * (cell % 5),
                  kCardTop + kCellHeight * (cell / 5));
    }
}

void BonusBingoScreen::drawLetters() {
    for (size_t l = 0; l < 5; ++l) {
        if (letters[l])
            drawWhole(letterAnimPictures[l][kLetterFrames - 1].get(), kLetterSlots[l].x, kLetterSlots[l].y);
    }
}

void BonusBingoScreen::drawBallsDrawn() {
    if (!ballsDrawnFont) return;
    ballsDrawnFont->drawTextInRect(std::to_string(drawnBalls.size()), kBallsDrawnBox,
                                   BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
}

void BonusBingoScreen::drawPrizeMeter() {
    if (!ballsDrawnFont) return;
    // The pay is the ball count times the table entry for that count, so 40 balls at an entry of
    // 25 read 1,000. The product is formed as long long to keep it from overflowing an int.
    const int n = static_cast<int>(drawnBalls.size());
    // The bingo's pay in price units, were the card to win now.
    const std::string text =
        gameState == kIdle ? "0"
                           : BitmapFont::formatThousands(static_cast<long long>(n) * prizeEntry(cardType, n));
    ballsDrawnFont->drawTextInRect(text, kPrizeBox, BitmapFont::kAlignRight, BitmapFont::kAlignCenter);
}

void BonusBingoScreen::drawNameplate() {
    if (nameFont)
        nameFont->drawTextInRect(playerName, kNameBox, BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
    if (meterFont) {
        // This is the game's own meter, not the record's bankroll, which settleBeforeLeaving
        // brings up to date.
        meterFont->drawTextInRect(BitmapFont::formatDollars(meter), kMeterBox, BitmapFont::kAlignCenter,
                                  BitmapFont::kAlignCenter);
    }
}

void BonusBingoScreen::drawWinningPatterns() {
    for (int pattern : winningPatterns) {
        // A negative entry stands for no pattern and would index outside the mask table.
        if (pattern < 0) continue;
        for (int cell = 0; cell < kCells; ++cell) {
            if (!kPatternMaskTable[static_cast<size_t>(pattern)][static_cast<size_t>(cell)]) continue;
            drawWhole(yellowFramePicture.get(), kFrameColumnX[static_cast<size_t>(cell % 5)],
                      kFrameRowY[static_cast<size_t>(cell / 5)]);
        }
    }
}

void BonusBingoScreen::drawBonusScreen() {
    drawWhole(bonusBackgroundPicture.get(), 0, 0);
    for (size_t t = 0; t < 5; ++t) {
        if (targetLit[t]) drawWhole(targetPictures[t].get(), kTargetPlaces[t][0], kTargetPlaces[t][1]);
    }
    // Used as an index in the lock-on, armed and countdown states alone, so a value from before a
    // pick does no harm here.
    const size_t picked = static_cast<size_t>(pickedTarget);
    switch (gameState) {
        case kBonusIntro:
            drawWhole(screenBlankPicture.get(), kPanelPlace.x, kPanelPlace.y);
            break;
        case kBonusPick:
            drawWhole(screenWaitingPicture.get(), kPanelPlace.x, kPanelPlace.y);
            drawWhole(interlacerPicture.get(), kPanelPlace.x, kPanelPlace.y);
            // No target lights up while the menu takes clicks, because handleClick would give the
            // click to the menu and not to the target.
            for (size_t t = 0; t < 5 && !menuTakesClicks(); ++t) {
                if (pointInBox(mouseX(), mouseY(), kTargetPlaces[t][0], kTargetPlaces[t][1], kTargetSize,
                               kTargetSize)) {
                    drawWhole(targetHoverPictures[t].get(), kTargetPlaces[t][0], kTargetPlaces[t][1]);
                    break;
                }
            }
            drawMenuOverView();
            drawCursor();
            // Returns here because the interlacer is already drawn; a second one below would cover
            // the hover picture.
            return;
        case kBonusLockOn: {
            drawWhole(screenWaitingPicture.get(), kPanelPlace.x, kPanelPlace.y);
            Surface* frame =
                lockOnPictures[picked][static_cast<size_t>(std::clamp(lockOnFrame, 0, kLockOnFrames - 1))]
                    .get();
            // Forward frames play where the target stands in the scene. The others play at
            // kPickedTargetPlace, where the armed and countdown states draw the target too, so it
            // is already in place when they begin.
            if (lockForward) {
                drawWhole(frame, kTargetPlaces[picked][0], kTargetPlaces[picked][1]);
            } else {
                drawWhole(frame, kPickedTargetPlace.x, kPickedTargetPlace.y);
            }
            break;
        }
        case kBonusArmed:
            drawWhole(screenBlankPicture.get(), kPanelPlace.x, kPanelPlace.y);
            drawWhole(destroyArmedPicture.get(), kDestroyPlace.x, kDestroyPlace.y);
            drawWhole(targetPictures[picked].get(), kPickedTargetPlace.x, kPickedTargetPlace.y);
            break;
        case kBonusCountdown:
            drawWhole(screenBlankPicture.get(), kPanelPlace.x, kPanelPlace.y);
            drawWhole(destroyOnClickPicture.get(), kDestroyPlace.x, kDestroyPlace.y);
            drawWhole(targetPictures[picked].get(), kPickedTargetPlace.x, kPickedTargetPlace.y);
            // Held to 0 to 4, the five pictures loaded; a value of 4 shows Countdown5.
            drawWhole(countdownPictures[static_cast<size_t>(std::clamp(countdownDigit, 0, 4))].get(),
                      kCountdownPlace.x, kCountdownPlace.y);
            break;
        case kBonusExplode:
            drawWhole(screenBlankPicture.get(), kPanelPlace.x, kPanelPlace.y);
            drawWhole(
                explosionPictures[static_cast<size_t>(std::clamp(explosionFrame, 0, kExplosionFrames - 1))]
                    .get(),
                kPanelPlace.x, kPanelPlace.y);
            break;
        case kBonusAward:
            drawWhole(rewardScreenPicture.get(), kPanelPlace.x, kPanelPlace.y);
            if (awardFont) {
                // Printed as a bare number, in the colour awardColour last set on the font.
                awardFont->drawTextInRect(std::to_string(bonusAward), kBonusAwardBox,
                                          BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
            }
            break;
        default:
            break;
    }
    // The states that broke out of the switch share this step, which lays the interlacer over
    // whatever the panel shows.
    drawWhole(interlacerPicture.get(), kPanelPlace.x, kPanelPlace.y);
    // The menu works during the bonus (leaving by it abandons the bonus), so it shows over the screen.
    drawMenuOverView();
    drawCursor();
}

// ---- input ----

int BonusBingoScreen::handleClick(int x, int y) {
    // The order decides who gets a click: the open menu, then the menu button, then the new-card
    // popup, then the machine itself.
    if (menuTakesClicks()) return passClickToMenu(x, y);
    if (openMenuAt(x, y)) return 0;
    // While the popup is up, a click outside its two boxes is swallowed, so no ball can be bought
    // beneath it.
    if (newCardPopupOpen) {
        if (pointInBox(x, y, kPopupConfirmBox)) {
            newCardPopupOpen = 0;
            resetGame();
        } else if (pointInBox(x, y, kPopupCancelBox)) {
            newCardPopupOpen = 0;
        }
        return 0;
    }
    if (gameState == kIdle && pointInBox(x, y, kLobbyBox)) requestSwitch(kLobbyScreen);

    // Both are taken before any action and the tests are chained with else, so one click does one
    // thing: if startGame changes gameState, the same click still cannot go on to buy a ball.
    const bool idle = gameState == kIdle;
    const bool awaiting = gameState == kAwaitBall;
    if (idle && pointInBox(x, y, kCardTypeBox)) {
        cardType = (cardType + 1) % kCardTypes;
        restartPatternDisplay();
    } else if (idle && pointInBox(x, y, kPriceBox)) {
        priceIndex = (priceIndex + 1) % kPrices;
    } else if (idle && pointInBox(x, y, kPlayBox)) {
        startGame();
    } else if (awaiting && pointInBox(x, y, kPlayBox)) {
        buyNextBall();
    } else if (idle && pointInBox(x, y, kNewCardBox)) {
        newCard();
    } else if (awaiting && pointInBox(x, y, kNewCardBox)) {
        // A game is under way, so the card is not swapped at once; resetGame waits for the popup's
        // confirm box.
        newCardPopupOpen = 1;
    } else if (awaiting && pointInBox(x, y, kCardBox)) {
        daubAt(x, y);
    } else if (pointInBox(x, y, kAutoDaubBox)) {
        autoDaubOn = !autoDaubOn;
        // Switching it on also deals with numbers drawn earlier, which would otherwise stay
        // unmarked until daubed by hand.
        if (autoDaubOn) daubDrawnNumbers();
    }
    // The spare small button beside the lobby button is tested by nothing: a click there does nothing.
    if (gameState == kBonusPick) pickTarget(x, y);
    if (gameState == kBonusArmed) pressDestroy(x, y);
    return 0;
}

// ---- sounds ----

void BonusBingoScreen::cue(Cue what, int index) {
    switch (what) {
        case Cue::Thoop:
            playSound(&thoopSound, volume());
            break;
        case Cue::LetterBall:
            playSound(&letterBallSound, volume());
            break;
        case Cue::DeathBall:
            playSound(&deathBallSound, volume());
            break;
        case Cue::BigPay:
            // The mask keeps the index within 0 to 3 (5 becomes 1), and an empty slot stays
            // silent.
            if (bigPaySounds[index & 3]) playSound(bigPaySounds[index & 3].get(), volume());
            break;
        case Cue::TargetLocked:
            playSound(&targetLockedSound, volume());
            break;
        case Cue::Countdown:
            playSound(&countdownSound, volume());
            break;
        case Cue::Bang:
            playSound(&bangSound, volume());
            break;
        case Cue::TargetDestroyed:
            playSound(&targetDestroyedSound, volume());
            break;
    }
}

void BonusBingoScreen::callBall(int number) {
    // One Sound object serves all the calls, so the previous call is released before the next file
    // goes into it.
    callSound.release();
    callSound.load(&soundSystem, ballCallPath(number), 1);
    playSound(&callSound, volume());
}

void BonusBingoScreen::awardColour(int r, int g, int b) {
    // Before loadImages there is no font, and a colour set then is dropped, not kept for later.
    if (awardFont) awardFont->setColor(r, g, b);
}
