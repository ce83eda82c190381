#pragma once
// ZERUR ADEDI (screen id 18): one-card 75-ball bingo played straight from the player's dollars. The game
// is BonusBingoGame; this is its face: the card screen and the bonus screen, the pictures, fonts and
// sounds, and the clicks. It has no credits, no denomination, no statistics and no VIP points; the
// bankroll is copied into `meter` when the machine opens and written back when the player leaves.
#include <array>
#include <memory>

#include "engine/sound.h"
#include "engine/surface.h"
#include "machines/machine_screen.h"
#include "machines/special_event/bonus_bingo_game.h"

class BingoCardFont;
class BallsDrawnFont;
class BonusAwardFont;
class MoneyFont;
class KenoFont;
class PlayerBoxFont;

class BonusBingoScreen : public MachineScreen, public bingo::BonusBingoGame {
public:
    static constexpr int kScreenId = 18;

    // Hit boxes (x, y, width, height).
    static constexpr Box kPlayBox{5, 191, 89, 87};
    static constexpr Box kPriceBox{235, 11, 86, 37};
    static constexpr Box kCardTypeBox{245, 95, 79, 81};
    static constexpr Box kNewCardBox{39, 17, 95, 112};
    static constexpr Box kCardBox{345, 94, 450, 350};
    static constexpr Box kAutoDaubBox{706, 545, 86, 51};
    static constexpr Box kLobbyBox{367, 562, 32, 32};
    static constexpr Box kSpareButtonBox{429, 544, 32, 32};  // on the background; does nothing
    static constexpr Box kPopupConfirmBox{337, 319, 30, 13};
    static constexpr Box kPopupCancelBox{428, 320, 30, 13};

    BonusBingoScreen();
    ~BonusBingoScreen() override;

    int resetImages() override;
    int releaseImages() override;
    int createImages() override;
    int tick() override;
    // The card screen's hopper and pattern display step on their own clocks, the game's balls, letters,
    // bingo and bonus on theirs.
    uint32_t msUntilNextStep(uint32_t now) const override;
    int draw() override;
    int loadImages() override;
    int loadSounds() override;
    int drawHover() override;
    int poll() override;
    int handleClick(int x, int y) override;
    // A ball already bought lands and a bingo is paid; then meter becomes the bankroll.
    void settleBeforeLeaving() override;

    // Drawing steps of the card screen.
    void drawCalledBall(int ball);
    void drawCardNumbers();
    void drawDaubs();
    void drawLetters();
    void drawBallsDrawn();
    void drawPrizeMeter();
    void drawNameplate();
    void drawWinningPatterns();
    void drawBonusScreen();

    // The pattern display: the place in the card type's show list, the picture shown, its step time.
    int patternShowIndex = 0;
    int patternPicture = 0;
    uint32_t patternStepTime = 0;
    int hopperFrame = 0;
    uint32_t hopperStepTime = 0;
    int newCardPopupOpen = 0;
    char playerName[24] = {};

    // Pictures.
    std::unique_ptr<Surface> backgroundPicture;
    std::array<std::unique_ptr<Surface>, bingo::kBallFrames> hopperPictures;
    std::array<std::unique_ptr<Surface>, bingo::kBallFrames> redBallPictures;
    std::array<std::unique_ptr<Surface>, bingo::kBallFrames> purpleBallPictures;
    std::array<std::unique_ptr<Surface>, bingo::kBallFrames> yellowBallPictures;
    std::array<std::unique_ptr<Surface>, 8> tensPictures;   // L1-L7 (index 0 unused)
    std::array<std::unique_ptr<Surface>, 10> unitPictures;  // R0-R9
    std::array<std::unique_ptr<Surface>, 10> onePictures;   // C1-C9 (index 0 unused)
    std::array<std::unique_ptr<Surface>, 5> columnLetterPictures;
    std::array<std::unique_ptr<Surface>, 5> letterBallPictures;
    std::unique_ptr<Surface> spoilerPicture;
    std::unique_ptr<Surface> daubPicture;
    std::array<std::unique_ptr<Surface>, bingo::kPrices> pricePictures;
    std::array<std::unique_ptr<Surface>, bingo::kCardTypes> cardTypePictures;
    std::array<std::unique_ptr<Surface>, bingo::kPatterns> winnerComboPictures;
    std::unique_ptr<Surface> nextBallPicture;
    std::unique_ptr<Surface> checkMarkPicture;
    std::array<std::array<std::unique_ptr<Surface>, bingo::kLetterFrames>, 5> letterAnimPictures;
    std::unique_ptr<Surface> darkMaskPicture;
    std::array<std::unique_ptr<Surface>, 32> bingoPictures;
    std::unique_ptr<Surface> yellowFramePicture;
    std::unique_ptr<Surface> awardBannerPicture;
    std::unique_ptr<Surface> popupPicture;
    // The bonus screen.
    std::unique_ptr<Surface> bonusBackgroundPicture;
    std::array<std::unique_ptr<Surface>, 5> targetPictures;
    std::array<std::unique_ptr<Surface>, 5> targetHoverPictures;
    std::unique_ptr<Surface> rewardScreenPicture;
    std::unique_ptr<Surface> screenBlankPicture;
    std::unique_ptr<Surface> screenWaitingPicture;
    std::unique_ptr<Surface> destroyArmedPicture;
    std::unique_ptr<Surface> destroyOnClickPicture;
    std::unique_ptr<Surface> interlacerPicture;
    std::array<std::array<std::unique_ptr<Surface>, bingo::kLockOnFrames>, 5> lockOnPictures;
    std::array<std::unique_ptr<Surface>, bingo::kExplosionFrames> explosionPictures;
    std::array<std::unique_ptr<Surface>, 5> countdownPictures;

    // Fonts.
    std::unique_ptr<BingoCardFont> cardFont;
    std::unique_ptr<BallsDrawnFont> ballsDrawnFont;
    std::unique_ptr<BonusAwardFont> awardFont;
    std::unique_ptr<MoneyFont> meterFont;
    std::unique_ptr<KenoFont> awardTextFont;
    std::unique_ptr<PlayerBoxFont> nameFont;

    // Sounds, one voice each; the call voice is reloaded for every number.
    Sound bangSound;
    Sound countdownSound;
    Sound targetLockedSound;
    Sound targetDestroyedSound;
    Sound deathBallSound;
    Sound thoopSound;
    Sound letterBallSound;
    Sound callSound;
    // The number calls, decoded beside play so that entering does not wait for 75 files.
    SoundPrefetch ballCalls;

protected:
    void cue(Cue what, int index) override;
    void callBall(int number) override;
    void awardColour(int r, int g, int b) override;

private:
    template <class F>
    void forEachPicture(F f);
    void stepPatternDisplay();
    void restartPatternDisplay();

    uint32_t lastTickTime_ = 0;  // when the last frame was ticked: the award's steady colour is set on one
};
