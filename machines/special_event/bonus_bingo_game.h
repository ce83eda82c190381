#pragma once
// ZERUR ADEDI's game without its face: the card and its patterns, the cage and the ball draw, the
// charging and the pay, the game cycle and the letter bonus. It plays from `meter`, the player's dollars
// while the machine is open; the screen (bonus_bingo.h) copies the bankroll in and writes it back. Sounds
// and the award colour go out through hooks, so the whole game runs in tests without pictures.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace bingo {

constexpr int kCells = 25;
constexpr int kCentre = 12;    // the free cell: no number, always daubed
constexpr int kNoNumber = -1;  // what the centre holds
constexpr int kCardTypes = 10;
constexpr int kPatterns = 32;
constexpr int kPrices = 9;
constexpr int kPrizeColumns = 85;  // numbers drawn 1-85
constexpr int kLetterCount = 5;
constexpr int kFirstLetterBall = 75;  // 75-79: the letter balls B, I, N, G, O
constexpr int kGameOverBall = 80;
constexpr int kShowListLength = 12;

// Card types, as their pictures name them.
enum CardType {
    kFourCorners = 0,
    kAnyTwo = 1,
    kAnyWay = 2,
    kCoverall = 3,
    kHardWay = 4,
    kKite = 5,
    kLargeFrame = 6,
    kPostageStamp = 7,
    kSmallFrame = 8,
    kSuperSeven = 9,
};

// Dollars per ball bought.
extern const std::array<int, kPrices> kBingoPriceTable;
// Per card type: the numbers a game may draw, the letter odds (a ball is a letter when a draw modulo the
// odds is below 100), and the file-name word of its pictures.
extern const std::array<int, kCardTypes> kBingoMaxBallsTable;
extern const std::array<int, kCardTypes> kLetterOddsTable;
extern const std::array<const char*, kCardTypes> kCardTypeNames;
// 1 where a pattern needs a daub, row-major like the card.
extern const std::array<std::array<int, kCells>, kPatterns> kPatternMaskTable;
// The winner-combo pictures each type's pattern display cycles through, ended by -1.
extern const std::array<std::array<int, kShowListLength>, kCardTypes> kPatternShowList;
// Pay per ball per price unit by card type and numbers drawn (column n - 1).
extern const std::array<std::array<int, kPrizeColumns>, kCardTypes> kBingoPrizeTable;

// The prize entry for n numbers drawn (0 for n outside 1-85).
int prizeEntry(int cardType, int numbersDrawn);
// The win test of a card type on a set of daubed cells (bit i = cell i). On a bingo the framed patterns
// go into `framed` (-1 where none) and the result is true; otherwise `framed` is left alone.
bool evaluateDaubs(int cardType, uint32_t daubBits, int framed[2]);
// Bit i set for every cell the pattern needs.
uint32_t patternBits(int pattern);
// The patterns a card type tests, ended by -1.
const int* typePatterns(int cardType);

// gameState numbers.
enum GameState {
    kIdle = 1,
    kBallRolling = 2,
    kAwaitBall = 3,
    kLetterCaught = 4,
    kGameEnd = 5,
    kGameEndShow = 6,
    kBonusIntro = 7,
    kBonusPick = 8,
    kBonusLockOn = 9,
    kBonusArmed = 10,
    kBonusCountdown = 11,
    kBonusExplode = 12,
    kBonusAward = 13,
};

// Timings in milliseconds: a step is taken once more than this has passed.
constexpr uint32_t kBallFrameMs = 67;
constexpr int kBallFrames = 15;
constexpr int kThoopFrame = 7;
constexpr uint32_t kLetterFrameMs = 100;
constexpr int kLetterFrames = 3;
constexpr uint32_t kBingoFrameMs = 40;
constexpr int kBingoFrames = 50;
constexpr uint32_t kResetAfterMs = 4000;
constexpr uint32_t kTargetLightMs = 200;
constexpr uint32_t kLockOnFrameMs = 67;
constexpr int kLockOnFrames = 12;
constexpr uint32_t kCountdownMs = 5000;
constexpr uint32_t kExplosionFrameMs = 40;
constexpr int kExplosionFrames = 30;
constexpr uint32_t kAwardShownMs = 6000;
constexpr uint32_t kAwardSteadyMs = 3000;
constexpr uint32_t kPulseStepMs = 30;
constexpr int kFirstBonusAward = 100;

// The card box and its cells.
constexpr int kCardLeft = 345;
constexpr int kCardTop = 94;
constexpr int kCellWidth = 89;
constexpr int kCellHeight = 70;

// Bonus targets B, O, N, U, S: top-left corners of their 148 x 148 boxes.
constexpr int kTargetSize = 148;
constexpr std::array<std::array<int, 2>, 5> kTargetPlaces{
    {{25, 77}, {173, 78}, {320, 79}, {468, 78}, {618, 78}}};
constexpr Box kDestroyBox{665, 300, 103, 79};

class BonusBingoGame {
public:
    // What the game asks its face to play.
    enum class Cue {
        Thoop,            // the rolling ball
        LetterBall,       // a letter ball landed
        DeathBall,        // the game-over ball landed
        BigPay,           // a bingo: one of the base's four cheers (index given)
        TargetLocked,     // the bonus ball locked on
        Countdown,        // Destroy pressed
        Bang,             // the target explodes
        TargetDestroyed,  // the award is paid
    };

    // The card is made, the cage filled; meter starts at the dollars given.
    explicit BonusBingoGame(int64_t dollars);
    virtual ~BonusBingoGame() = default;

    // ---- card ----
    // A new card from the generator reseeded with the seconds clock: two cards in one second are equal.
    void newCard();
    bool isDrawn(int number) const;
    void daubDrawnNumbers();
    // Daubs the cell holding this number, if the card has it.
    void daubNumber(int number);
    // A manual daub at a click in the card box (only in AwaitBall); true when a drawn number was daubed.
    bool daubAt(int x, int y);
    bool checkWin();
    uint32_t daubBits() const;

    // ---- game ----
    int price() const { return kBingoPriceTable[static_cast<size_t>(priceIndex)]; }
    void refillCage();
    int drawNextBall();
    void startGame();
    void buyNextBall();
    void resetGame();
    // One frame of the state machine at the clock's time.
    void update();
    // Until update next changes something by itself (kNoStep: it waits for the player). The award's
    // steady colour, set on the first frame 3 s into the award, is the face's to schedule.
    uint32_t msUntilUpdate(uint32_t now) const;
    bool isBonusState() const { return gameState >= kBonusIntro && gameState <= kBonusAward; }
    // Bonus clicks: a target in BonusPick, Destroy in BonusArmed.
    void pickTarget(int x, int y);
    void pressDestroy(int x, int y);
    // Leaving: a ball already bought lands at once, without animation or sound, and the card is tested
    // and a bingo paid; a bonus in progress is abandoned (an award already paid stays in meter).
    void finishRoundNow();

    // ---- fields ----
    std::array<int, kCells> card{};
    std::array<int, kCells> daubs{};
    int centreShown = 0;
    int cardType = kAnyWay;
    int priceIndex = 0;
    int winningPatterns[2] = {-1, -1};

    // Whole dollars in 64 bits: a visit of large bingos passes any 32-bit count.
    int64_t meter = 0;
    int gameState = kIdle;
    std::vector<int> cage;
    std::vector<int> drawnBalls;
    int currentBall = -1;
    int maxBalls = 0;
    std::array<int, kLetterCount> letters{};
    int autoDaubOn = 0;
    int64_t win = 0;
    int ballFrame = 0;
    uint32_t ballFrameTime = 0;
    int letterFrame = 0;
    uint32_t letterTime = 0;
    uint32_t endTime = 0;
    int bingoAnimOn = 0;
    int bingoFrame = 0;
    uint32_t bingoTime = 0;

    // Bonus.
    int bonusAward = kFirstBonusAward;  // per price unit; grows before every payment, for the object's life
    std::array<int, 5> targetLit{};
    int pickedTarget = 0;
    int lockOnFrame = 0;
    int lockForward = 0;
    int lockBack = 0;
    uint32_t countdownStart = 0;
    int countdownDigit = 4;
    int explosionFrame = 0;
    int pulseLevel = 100;
    int pulseFalling = 1;
    uint32_t awardTime = 0;
    uint32_t bonusStepTime = 0;

protected:
    virtual void cue(Cue /*what*/, int /*index*/ = 0) {}
    // The spoken call of a number 0-74.
    virtual void callBall(int /*number*/) {}
    // The bonus award's colour changed.
    virtual void awardColour(int /*r*/, int /*g*/, int /*b*/) {}

private:
    int takeBall();
    void landBall(bool quiet, uint32_t now);
    void catchLetter();
    bool payBingo(bool quiet, uint32_t now);
    void updateBonus(uint32_t now);
};

// The sound file of a number's call: "..\sounds\BonusBingo\BingoNumbers\b1.wav" ... "o75.wav".
std::string ballCallPath(int number);

}  // namespace bingo
