/*
 * Runs a bingo round as a state machine, from buying a ball to the reset after a win or a loss.
 * The buying methods draw a ball and set it rolling; update() then moves at most one animation
 * step per call, lands the ball, pays a bingo and plays the letter bonus. msUntilUpdate() tells
 * the caller how long update() would have nothing to do, so its cases have to follow the same
 * clocks and limits. Numbers are zero-based, 0 to 74, and cards, masks and daub bits share one
 * row-by-row cell order.
 */
#include "machines/special_event/bonus_bingo_game.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>

#include "engine/clock.h"
#include "engine/geometry.h"
#include "engine/step_timing.h"

namespace bingo {

namespace {

// A prize row as the pay table prints it: runs of equal pay, each given by its last n.
struct Run {
    int lastN;
    int pay;
};

using PrizeRow = std::array<int, kPrizeColumns>;

// n carries on from one run to the next, so runs must be listed by rising lastN. {6, 2500}, {7,
// 2000}, {8, 1000} fills n 1 to 6 with 2500, n 7 with 2000 and n 8 with 1000; n is stored at index
// n - 1.
constexpr PrizeRow fromRuns(std::initializer_list<Run> runs) {
    PrizeRow row{};
    int n = 1;
    for (const Run& run : runs) {
        for (; n <= run.lastN; ++n) row[static_cast<size_t>(n - 1)] = run.pay;
    }
    return row;  // beyond the last run: 0
}

// A mask from its five rows, X for a needed cell.
constexpr std::array<int, kCells> mask(const char (&rows)[30]) {
    // The 30 characters are 25 cells, four spaces between rows and the closing null. Spaces and
    // the null match neither 'X' nor '.', so they do not advance the cell, and a string of any
    // other length does not compile.
    std::array<int, kCells> m{};
    int cell = 0;
    for (char c : rows) {
        if (c == 'X' || c == '.') m[static_cast<size_t>(cell++)] = c == 'X' ? 1 : 0;
    }
    return m;
}

// The patterns each card type tests, ended by -1; anytwo needs two of its list complete.
constexpr int kTypePatterns[][13] = {
    {0, -1},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1},
    {13, -1},
    // The rows and columns that miss the free centre.
    {1, 2, 4, 5, 6, 7, 9, 10, -1},
    {14, 15, 16, 17, -1},
    {18, -1},
    {19, 20, 21, 22, -1},
    {23, -1},
    {24, 25, 26, 27, 28, 29, 30, 31, -1},
};
static_assert(std::size(kTypePatterns) == kCardTypes, "one pattern list per card type");

constexpr int kLetterChance = 100;  // draws below this, modulo the type's odds, are letter balls

// Packs each mask into one word with cell k at bit k, the order daubBits() uses. Four corners
// needs cells 0, 4, 20 and 24, which gives 0x1100011.
std::array<uint32_t, kPatterns> makePatternBits() {
    std::array<uint32_t, kPatterns> bits{};
    for (size_t k = 0; k < bits.size(); ++k) {
        for (size_t cell = 0; cell < kCells; ++cell) {
            if (kPatternMaskTable[k][cell]) bits[k] |= 1u << cell;
        }
    }
    return bits;
}

// The words are built on the first call and kept, so a win test costs one AND and one compare for
// each pattern.
const std::array<uint32_t, kPatterns>& allPatternBits() {
    static const std::array<uint32_t, kPatterns> bits = makePatternBits();
    return bits;
}

}  // namespace

const std::array<int, kPrices> kBingoPriceTable{1, 5, 10, 25, 50, 100, 250, 500, 1000};
// The count of numbers after which the next draw is the game-over ball. Each entry equals the last
// n of the same type's row in kBingoPrizeTable, so change the two together: a higher limit would
// allow a bingo that pays 0, a lower one would cut off paying entries.
const std::array<int, kCardTypes> kBingoMaxBallsTable{60, 48, 39, 73, 44, 55, 71, 59, 67, 57};
// The modulus of the letter draw in drawNextBall(): a larger value makes letter balls rarer. With
// 1961 about 100 draws in 1961, or 5.1%, are letters; with 1429 about 7%.
const std::array<int, kCardTypes> kLetterOddsTable{1961, 1550, 1250, 2381, 1429,
                                                   1786, 2299, 1912, 2179, 1852};
const std::array<const char*, kCardTypes> kCardTypeNames{
    "4corners", "anytwo",      "anyway",       "coverall",      "hardway",
    "kite",     "lrgpicframe", "postagestamp", "smallpicframe", "super7"};

// clang-format off
const std::array<std::array<int, kCells>, kPatterns> kPatternMaskTable{
    mask("X...X ..... ..... ..... X...X"),  //  0 four corners
    mask("XXXXX ..... ..... ..... ....."),  //  1 row 0
    mask("..... XXXXX ..... ..... ....."),  //  2 row 1
    mask("..... ..... XXXXX ..... ....."),  //  3 row 2, through the centre
    mask("..... ..... ..... XXXXX ....."),  //  4 row 3
    mask("..... ..... ..... ..... XXXXX"),  //  5 row 4
    mask("X.... X.... X.... X.... X...."),  //  6 column B
    mask(".X... .X... .X... .X... .X..."),  //  7 column I
    mask("..X.. ..X.. ..X.. ..X.. ..X.."),  //  8 column N, through the centre
    mask("...X. ...X. ...X. ...X. ...X."),  //  9 column G
    mask("....X ....X ....X ....X ....X"),  // 10 column O
    mask("X.... .X... ..X.. ...X. ....X"),  // 11 diagonal down
    mask("....X ...X. ..X.. .X... X...."),  // 12 diagonal up
    mask("XXXXX XXXXX XXXXX XXXXX XXXXX"),  // 13 coverall
    mask("XX... XX... ..X.. ...X. ....X"),  // 14 kite, head top-left
    mask("...XX ...XX ..X.. .X... X...."),  // 15 kite, head top-right
    mask("X.... .X... ..X.. ...XX ...XX"),  // 16 kite, head bottom-right
    mask("....X ...X. ..X.. XX... XX..."),  // 17 kite, head bottom-left
    mask("XXXXX X...X X...X X...X XXXXX"),  // 18 large picture frame
    mask("..XXX ..XXX ..XXX ..... ....."),  // 19 stamp top-right
    mask("..... ..... ..XXX ..XXX ..XXX"),  // 20 stamp bottom-right
    mask("..... ..... XXX.. XXX.. XXX.."),  // 21 stamp bottom-left
    mask("XXX.. XXX.. XXX.. ..... ....."),  // 22 stamp top-left
    mask("..... .XXX. .X.X. .XXX. ....."),  // 23 small picture frame
    mask("XXXXX ...X. ..X.. .X... X...."),  // 24 seven
    mask("XXXXX .X... ..X.. ...X. ....X"),  // 25 seven, mirrored
    mask("X...X X..X. X.X.. XX... X...."),  // 26 seven, turned
    mask("X.... XX... X.X.. X..X. X...X"),  // 27
    mask("....X ...XX ..X.X .X..X X...X"),  // 28
    mask("X...X .X..X ..X.X ...XX ....X"),  // 29
    mask("....X ...X. ..X.. .X... XXXXX"),  // 30 seven, upside down
    mask("X.... .X... ..X.. ...X. XXXXX"),  // 31 upside down, mirrored
};

const std::array<std::array<int, kShowListLength>, kCardTypes> kPatternShowList{{
    {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
    {13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {1, 2, 4, 5, 8, 9, 11, 12, -1, -1, -1, -1},
    {14, 15, 16, 17, -1, -1, -1, -1, -1, -1, -1, -1},
    {18, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {19, 20, 21, 22, -1, -1, -1, -1, -1, -1, -1, -1},
    {23, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {24, 25, 26, 27, 28, 29, 30, 31, -1, -1, -1, -1},
}};

// Pay for each number bought, not for the whole round: payBingo() multiplies the entry by the
// count drawn and by the price. An entry of 1 therefore returns exactly what the numbers cost.
const std::array<PrizeRow, kCardTypes> kBingoPrizeTable{
    fromRuns({{6, 2500}, {7, 2000}, {8, 1000}, {10, 500}, {12, 250}, {13, 100}, {15, 50}, {17, 25},
              {19, 15}, {21, 10}, {25, 7}, {31, 5}, {39, 3}, {49, 2}, {60, 1}}),                  // 4corners
    fromRuns({{14, 2500}, {16, 2000}, {17, 1000}, {19, 500}, {21, 250}, {22, 125}, {23, 100}, {24, 50},
              {25, 25}, {26, 20}, {28, 10}, {34, 5}, {41, 2}, {48, 1}}),                          // anytwo
    fromRuns({{4, 2500}, {5, 1000}, {6, 500}, {7, 250}, {8, 125}, {11, 100}, {12, 50}, {14, 25},
              {15, 20}, {18, 10}, {21, 5}, {26, 3}, {30, 2}, {39, 1}}),                           // anyway
    fromRuns({{45, 2500}, {49, 2000}, {52, 1000}, {54, 500}, {56, 250}, {58, 100}, {60, 50}, {63, 20},
              {65, 10}, {67, 5}, {70, 2}, {73, 1}}),                                              // coverall
    fromRuns({{5, 2500}, {6, 2000}, {7, 1500}, {8, 1000}, {11, 500}, {13, 100}, {15, 50}, {18, 20},
              {21, 10}, {25, 5}, {30, 3}, {38, 2}, {44, 1}}),                                     // hardway
    fromRuns({{8, 2500}, {11, 1000}, {13, 500}, {16, 250}, {18, 100}, {22, 50}, {25, 25}, {27, 20},
              {32, 10}, {37, 5}, {41, 3}, {48, 2}, {55, 1}}),                                     // kite
    fromRuns({{37, 2500}, {39, 2000}, {41, 1500}, {42, 1000}, {45, 500}, {49, 250}, {52, 100}, {54, 50},
              {56, 25}, {58, 15}, {60, 10}, {63, 5}, {65, 2}, {71, 1}}),                          // lrgpicframe
    fromRuns({{17, 2500}, {19, 1000}, {22, 500}, {24, 250}, {27, 100}, {29, 50}, {31, 25}, {33, 20},
              {38, 10}, {44, 5}, {48, 3}, {53, 2}, {59, 1}}),                                     // postagestamp
    fromRuns({{20, 2500}, {23, 1000}, {26, 500}, {29, 250}, {31, 125}, {34, 100}, {38, 50}, {40, 25},
              {42, 10}, {48, 5}, {54, 3}, {61, 2}, {67, 1}}),                                     // smallpicframe
    fromRuns({{17, 2500}, {18, 2000}, {19, 1500}, {20, 1000}, {21, 500}, {23, 250}, {25, 125}, {27, 100},
              {29, 50}, {31, 25}, {34, 10}, {41, 5}, {49, 2}, {57, 1}}),                          // super7
};
// clang-format on

int prizeEntry(int cardType, int numbersDrawn) {
    // numbersDrawn counts from 1, while the row is indexed from 0. A type or count outside the
    // table pays 0 instead of reading past it.
    if (cardType < 0 || cardType >= kCardTypes || numbersDrawn < 1 || numbersDrawn > kPrizeColumns) return 0;
    return kBingoPrizeTable[static_cast<size_t>(cardType)][static_cast<size_t>(numbersDrawn - 1)];
}

uint32_t patternBits(int pattern) {
    return allPatternBits()[static_cast<size_t>(pattern)];
}

// The list has no length; walk it until the -1. The type is not range-checked here.
const int* typePatterns(int cardType) {
    return kTypePatterns[cardType];
}

// framed is written only on a win, and a type that needs one pattern sets just framed[0]. The
// caller should fill both with -1 first, as resetGame() and msUntilUpdate() do, or an old second
// pattern would remain.
bool evaluateDaubs(int cardType, uint32_t daubBits, int framed[2]) {
    const std::array<uint32_t, kPatterns>& bits = allPatternBits();
    const auto complete = [daubBits, &bits](int k) {
        const uint32_t need = bits[static_cast<size_t>(k)];
        // Extra daubs do no harm: only the cells the pattern needs have to be set.
        return (daubBits & need) == need;
    };
    const int* list = kTypePatterns[cardType];
    if (cardType == kAnyTwo) {
        // The first complete line is framed with the last complete one.
        int first = -1, last = -1, count = 0;
        for (; *list >= 0; ++list) {
            if (!complete(*list)) continue;
            if (count++ == 0) {
                first = *list;
            } else {
                last = *list;
            }
        }
        if (count < 2) return false;
        framed[0] = first;
        framed[1] = last;
        return true;
    }
    for (; *list >= 0; ++list) {
        if (complete(*list)) {
            framed[0] = *list;
            return true;
        }
    }
    return false;
}

std::string ballCallPath(int number) {
    static const char kColumns[] = "bingo";
    char path[80];
    // Each column owns 15 numbers, so number / 15 picks its letter, and the file name uses the
    // printed number, one higher. 37 gives 37 / 15 = 2, 'n', and so n38.wav; 74 gives o75.wav.
    std::snprintf(path, sizeof path, "..\\sounds\\BonusBingo\\BingoNumbers\\%c%d.wav", kColumns[number / 15],
                  number + 1);
    return path;
}

// ---- card ----

BonusBingoGame::BonusBingoGame(int64_t dollars) : meter(dollars) {
    refillCage();
    newCard();
    daubs.fill(0);
    // The free centre counts as daubed from the start, so a pattern through it needs one number
    // fewer.
    daubs[kCentre] = 1;
    letters.fill(0);
    targetLit.fill(0);
    bonusStepTime = timeGetTime();
}

// Each column draws from its own 15 numbers and throws back repeats until its rows are full. Five
// picks at most from 15 values always leave a free one, so the loop can end. The daubs are not
// touched here.
void BonusBingoGame::newCard() {
    seedRandom(currentTimeSeconds());
    for (int column = 0; column < 5; ++column) {
        int found[5];
        int count = 0;
        const int rows = column == 2 ? 4 : 5;
        while (count < rows) {
            const int value = rand15() % 15 + 15 * column;
            // Column 2 gives 30 to 44, which are the printed numbers 31 to 45.
            bool taken = false;
            for (int i = 0; i < count; ++i) taken = taken || found[i] == value;
            if (!taken) found[count++] = value;
        }
        // The N column skips the free centre: its four numbers go to rows 0, 1, 3 and 4.
        for (int i = 0; i < rows; ++i) {
            const int row = column == 2 && i >= 2 ? i + 1 : i;
            card[static_cast<size_t>(row * 5 + column)] = found[i];
        }
    }
    card[kCentre] = kNoNumber;
}

// A number counts as drawn once takeBall() has listed it. Letter balls and the game-over ball
// never enter this list.
bool BonusBingoGame::isDrawn(int number) const {
    for (int n : drawnBalls) {
        if (n == number) return true;
    }
    return false;
}

// Catches the card up with the whole drawn list, whereas daubNumber() marks a single ball. Daubs
// already set stay set.
void BonusBingoGame::daubDrawnNumbers() {
    for (int cell = 0; cell < kCells; ++cell) {
        if (cell != kCentre && isDrawn(card[static_cast<size_t>(cell)])) daubs[static_cast<size_t>(cell)] = 1;
    }
}

void BonusBingoGame::daubNumber(int number) {
    // Without a branch per cell (the simulation of the return daubs every ball it draws); the free centre
    // keeps its own daub.
    const int centre = daubs[kCentre];
    // The OR keeps earlier daubs: a cell that does not match adds 0 and is left as it was.
    for (size_t cell = 0; cell < kCells; ++cell) daubs[cell] |= static_cast<int>(card[cell] == number);
    daubs[kCentre] = centre;
}

// Turns a click into a cell and daubs it if its number has been drawn. True means the cell is now
// daubed, even if it was before; a click off the grid, on the centre or on an undrawn number
// returns false.
bool BonusBingoGame::daubAt(int x, int y) {
    const int column = (x - kCardLeft) / kCellWidth;
    const int row = (y - kCardTop) / kCellHeight;
    if (column < 0 || row < 0 || column > 4 || row > 4) return false;
    const int cell = row * 5 + column;
    // The free centre has no number: a click only shows its daub.
    if (cell == kCentre) {
        centreShown = 1;
        return false;
    }
    if (!isDrawn(card[static_cast<size_t>(cell)])) return false;
    daubs[static_cast<size_t>(cell)] = 1;
    return true;
}

uint32_t BonusBingoGame::daubBits() const {
    uint32_t bits = 0;
    // Without a branch per cell, and unrolled: the simulation of the return asks this after every ball.
#pragma GCC unroll 25
    for (size_t cell = 0; cell < kCells; ++cell) bits |= static_cast<uint32_t>(daubs[cell] != 0) << cell;
    return bits;
}

bool BonusBingoGame::checkWin() {
    // On a win this also stores the patterns to frame in winningPatterns, so it is more than a
    // query.
    return evaluateDaubs(cardType, daubBits(), winningPatterns);
}

// ---- game ----

void BonusBingoGame::refillCage() {
    cage.clear();
    drawnBalls.clear();
    // Cage and drawn list are reset together because a number must be in just one of them;
    // otherwise it could be drawn twice in a round.
    for (int n = 74; n >= 0; --n) cage.push_back(n);
}

int BonusBingoGame::drawNextBall() {
    // The limit counts numbers only, so letter balls do not bring the end of the round closer. It
    // is tested before anything is drawn.
    if (static_cast<int>(drawnBalls.size()) >= maxBalls) return kGameOverBall;
    // The limits in kBingoMaxBallsTable go up to 73 of the 75 numbers, so a round ends before the
    // cage runs out.
    if (cage.empty()) return 0;
    const int r = rand15() % kLetterOddsTable[static_cast<size_t>(cardType)];
    int caught = 0;
    for (int l : letters) caught += l;
    // Once all the letters are lit no more letter balls come. The test on caught also guards the
    // loop below, which would never end without an unlit letter to find.
    if (r < kLetterChance && caught < kLetterCount) {
        int k;
        do {
            k = rand15() % kLetterCount;
        } while (letters[static_cast<size_t>(k)]);
        return kFirstLetterBall + k;
    }
    const size_t k = static_cast<size_t>(rand15()) % cage.size();
    const int number = cage[k];
    cage.erase(cage.begin() + static_cast<std::ptrdiff_t>(k));
    return number;
}

// Draws the next ball; a number is charged and joins the drawn list, a letter or the game-over ball is free.
int BonusBingoGame::takeBall() {
    gameState = kBallRolling;
    currentBall = drawNextBall();
    // Ball codes are ordered: numbers first, then one code for each letter from kFirstLetterBall,
    // then kGameOverBall. The charge falls when the ball starts to roll, not when it lands, which
    // is why finishRoundNow() has to land it before the player leaves.
    if (currentBall < kFirstLetterBall) {
        meter -= price();
        drawnBalls.push_back(currentBall);
    }
    return currentBall;
}

void BonusBingoGame::startGame() {
    // With too little money nothing changes at all. Otherwise the drawn list must be empty and
    // maxBalls set before takeBall(), since the draw compares the two.
    if (meter < price()) return;
    refillCage();
    maxBalls = kBingoMaxBallsTable[static_cast<size_t>(cardType)];
    takeBall();
    centreShown = 0;
    letters.fill(0);
}

void BonusBingoGame::buyNextBall() {
    // Adds a ball to the running round and keeps its cage, drawn list and letters. gameState is
    // not checked here or in startGame(), so the caller must decide when a ball may be bought.
    if (meter < price()) return;
    takeBall();
}

// Clears the round but keeps the card, the card type and the meter, so the player can start again
// on the same card.
void BonusBingoGame::resetGame() {
    daubs.fill(0);
    daubs[kCentre] = 1;
    letters.fill(0);
    centreShown = 0;
    refillCage();
    win = 0;
    bingoAnimOn = 0;
    winningPatterns[0] = winningPatterns[1] = -1;
    gameState = kIdle;
}

// The rolled ball has landed.
void BonusBingoGame::landBall(bool quiet, uint32_t now) {
    // Sorts the landed ball by its code and picks the next state. quiet drops only the voice and
    // the sounds; the state changes are the same, so finishRoundNow() can use this too.
    ballFrame = 0;
    if (currentBall < kFirstLetterBall) {
        if (!quiet) callBall(currentBall);
        gameState = kAwaitBall;
        // Every number drawn before was daubed when it landed or when auto-daub was switched on.
        if (autoDaubOn) daubNumber(currentBall);
    } else if (currentBall < kGameOverBall) {
        letterFrame = 0;
        gameState = kLetterCaught;
        if (!quiet) cue(Cue::LetterBall);
        letterTime = now;
    } else {
        if (!quiet) cue(Cue::DeathBall);
        gameState = kGameEnd;
        // No bingo animation is running after a lost round, so the wait before resetGame() is
        // measured from here.
        endTime = now;
    }
}

// The letter ball's animation has ended: its letter lights; the fifth starts the bonus.
void BonusBingoGame::catchLetter() {
    // The letter's index is its distance from the first letter code, the reverse of the sum
    // drawNextBall() returned.
    letters[static_cast<size_t>(currentBall - kFirstLetterBall)] = 1;
    letterFrame = 0;
    int caught = 0;
    for (int l : letters) caught += l;
    if (caught == kLetterCount) {
        // The targets start dark because updateBonus() lights them one at a time and opens the
        // pick when the last one is lit.
        targetLit.fill(0);
        gameState = kBonusIntro;
    } else {
        gameState = kAwaitBall;
    }
}

bool BonusBingoGame::payBingo(bool quiet, uint32_t now) {
    // Called on every frame while the game waits for a ball, so a bingo the player completes by a
    // click is paid without a further draw. The change to kGameEnd keeps it from being paid twice.
    if (!checkWin()) return false;
    gameState = kGameEnd;
    bingoAnimOn = 1;
    endTime = now;
    bingoTime = now;
    // The cheer is drawn even when quiet, so both ways use up the same count of random numbers.
    const int cheer = rand15() % 4;
    if (!quiet) cue(Cue::BigPay, cheer);
    const int n = static_cast<int>(drawnBalls.size());
    // Four corners on the 20th number at a price of 5: the entry is 10, so the win is 10 * 20 * 5
    // = 1000.
    win = static_cast<int64_t>(prizeEntry(cardType, n)) * n * price();
    meter += win;
    return true;
}

void BonusBingoGame::update() {
    const uint32_t now = timeGetTime();
    switch (gameState) {
        case kBallRolling:
            // The unsigned difference stays right when the millisecond clock wraps to 0. This
            // pattern is used for all the timed steps here.
            if (now - ballFrameTime > kBallFrameMs) {
                if (ballFrame == kThoopFrame) cue(Cue::Thoop);
                if (++ballFrame == kBallFrames) landBall(false, now);
                // The clock restarts from now, not from when the step was due, so a late frame
                // delays the animation instead of skipping pictures.
                ballFrameTime = now;
            }
            break;
        case kAwaitBall:
            payBingo(false, now);
            break;
        case kLetterCaught:
            if (now - letterTime > kLetterFrameMs) {
                if (++letterFrame == kLetterFrames) catchLetter();
                letterTime = now;
            }
            break;
        case kGameEnd:
            // kGameEnd lasts for a single update, then the end display takes over.
            gameState = kGameEndShow;
            break;
        case kGameEndShow:
            if (bingoAnimOn) {
                if (now - bingoTime > kBingoFrameMs) {
                    bingoTime = now;
                    if (++bingoFrame == kBingoFrames) {
                        bingoFrame = 0;
                        bingoAnimOn = 0;
                        // The reset delay starts afresh when the animation ends, so the winning
                        // card stays up for the full kResetAfterMs.
                        endTime = now;
                    }
                }
            }
            if (!bingoAnimOn && now - endTime > kResetAfterMs) resetGame();
            break;
        default:
            if (isBonusState()) updateBonus(now);
            break;
    }
}

// Each state returns the wait for the same test that update() makes, and kNoStep where only a
// click can move the game on. A new timed step in update() needs its case here too, or it may run
// late.
uint32_t BonusBingoGame::msUntilUpdate(uint32_t now) const {
    switch (gameState) {
        case kBallRolling:
            return msUntilAfter(now, ballFrameTime, kBallFrameMs);
        case kAwaitBall: {
            // A card that has won is paid on the next frame; otherwise the next ball is the player's.
            int framed[2] = {-1, -1};
            // The result goes to a local array, because this query must not change
            // winningPatterns.
            return evaluateDaubs(cardType, daubBits(), framed) ? 0 : kNoStep;
        }
        case kLetterCaught:
            return msUntilAfter(now, letterTime, kLetterFrameMs);
        case kGameEndShow:
            return bingoAnimOn ? msUntilAfter(now, bingoTime, kBingoFrameMs)
                               : msUntilAfter(now, endTime, kResetAfterMs);
        case kBonusIntro:
            return msUntilAfter(now, bonusStepTime, kTargetLightMs);
        case kBonusPick:
        case kBonusArmed:
        case kIdle:
            return kNoStep;
        case kBonusLockOn:
            return msUntilAfter(now, bonusStepTime, kLockOnFrameMs);
        case kBonusCountdown: {
            // The digit shown follows the whole seconds elapsed; the explosion starts at the fifth.
            const uint32_t e = now - countdownStart;
            // A digit that lags behind the clock is due at once. At e = 2300 the digit should be 4
            // - 2 = 2; if it is, the next change is 1000 - 300 = 700 ms away.
            if (e >= kCountdownMs || countdownDigit != 4 - static_cast<int>(e / 1000)) return 0;
            return 1000 - e % 1000;
        }
        case kBonusExplode:
            return msUntilAfter(now, bonusStepTime, kExplosionFrameMs);
        case kBonusAward:
            // In the steady phase only the end of the display is left to wait for. Before it, the
            // next event is the earlier of a pulse step and the start of the steady phase; the two
            // helpers match the > and >= tests in updateBonus().
            return now - awardTime >= kAwardSteadyMs
                       ? msUntilAfter(now, awardTime, kAwardShownMs)
                       : std::min(msUntilAfter(now, bonusStepTime, kPulseStepMs),
                                  msUntilAtLeast(now, awardTime, kAwardSteadyMs));
        default:  // GameEnd turns into GameEndShow on the next frame
            return 0;
    }
}

void BonusBingoGame::finishRoundNow() {
    const uint32_t now = timeGetTime();
    // The checks run in this order because each can lead into the next: a rolling ball may land as
    // a letter, and a caught letter or a landed number leaves the game in kAwaitBall, where a
    // bingo is paid.
    if (gameState == kBallRolling) landBall(true, now);
    if (gameState == kLetterCaught) {
        catchLetter();
        // The bonus it would start is not played on the way out.
        if (isBonusState()) gameState = kAwaitBall;
    }
    if (gameState == kAwaitBall) payBingo(true, now);
}

// ---- letter bonus ----

void BonusBingoGame::updateBonus(uint32_t now) {
    switch (gameState) {
        case kBonusIntro:
            if (now - bonusStepTime > kTargetLightMs) {
                for (size_t t = 0; t < targetLit.size(); ++t) {
                    // Skips the targets already lit and lights the first dark one, then breaks, so
                    // each step adds one. Lighting the last index opens the pick.
                    if (targetLit[t]) continue;
                    targetLit[t] = 1;
                    if (t == targetLit.size() - 1) gameState = kBonusPick;
                    break;
                }
                bonusStepTime = now;
            }
            break;
        case kBonusLockOn:
            if (now - bonusStepTime > kLockOnFrameMs) {
                // The frames run up to the last, then back down to 0, and only then is the target
                // armed. The clamp at the turn holds the last frame for one more step and keeps
                // the index inside the pictures.
                if (lockForward) {
                    if (++lockOnFrame == kLockOnFrames) {
                        lockOnFrame = kLockOnFrames - 1;
                        lockForward = 0;
                        lockBack = 1;
                    }
                } else if (--lockOnFrame < 0) {
                    lockOnFrame = 0;
                    lockForward = lockBack = 0;
                    cue(Cue::TargetLocked);
                    gameState = kBonusArmed;
                }
                bonusStepTime = now;
            }
            break;
        case kBonusCountdown: {
            const uint32_t e = now - countdownStart;
            if (e < kCountdownMs) {
                // Whole seconds count down from 4: 0 to 999 ms shows 4, 1000 to 1999 ms shows 3.
                countdownDigit = 4 - static_cast<int>(e / 1000);
            } else {
                gameState = kBonusExplode;
                explosionFrame = 0;
                cue(Cue::Bang);
                bonusStepTime = now;
            }
            break;
        }
        case kBonusExplode:
            if (now - bonusStepTime > kExplosionFrameMs) {
                if (++explosionFrame == kExplosionFrames) {
                    explosionFrame = 0;
                    cue(Cue::TargetDestroyed);
                    gameState = kBonusAward;
                    // The pulse starts at full brightness and falls, and each step moves it by 10
                    // between 100 and 0.
                    pulseLevel = 100;
                    pulseFalling = 1;
                    awardTime = now;
                    bonusAward += rand15() % 5 + 20;
                    // The money is added as the award display begins, so the length of the display
                    // has no effect on the payment.
                    meter += static_cast<int64_t>(bonusAward) * price();
                }
                bonusStepTime = now;
            }
            break;
        case kBonusAward: {
            const uint32_t a = now - awardTime;
            if (a > kAwardShownMs) {
                // The round goes on where it stopped, with the same drawn list and cage. The
                // letters stay lit, so drawNextBall() gives no more letter balls in this round.
                gameState = kAwaitBall;
            } else if (a >= kAwardSteadyMs) {
                awardColour(0, 187, 48);
            } else if (now - bonusStepTime > kPulseStepMs) {
                if (pulseFalling) {
                    pulseLevel -= 10;
                    if (pulseLevel <= 0) {
                        pulseLevel = 0;
                        pulseFalling = 0;
                    }
                } else {
                    pulseLevel += 10;
                    if (pulseLevel >= 100) {
                        pulseLevel = 100;
                        pulseFalling = 1;
                    }
                }
                // Multiplying before dividing keeps the integer result from dropping to 0 below
                // full level. Level 50 gives green 93 and blue 24; level 100 gives 187 and 48, the
                // steady colour, so the change to it does not jump in hue.
                awardColour(0, pulseLevel * 187 / 100, pulseLevel * 48 / 100);
                bonusStepTime = now;
            }
            break;
        }
        default:  // BonusPick and BonusArmed wait for a click
            break;
    }
}

void BonusBingoGame::pickTarget(int x, int y) {
    // Clicks count only while a pick is awaited, so a second click cannot change the target during
    // the lock-on. A click between the targets leaves the state as it is.
    if (gameState != kBonusPick) return;
    for (size_t t = 0; t < kTargetPlaces.size(); ++t) {
        if (pointInBox(x, y, kTargetPlaces[t][0], kTargetPlaces[t][1], kTargetSize, kTargetSize)) {
            pickedTarget = static_cast<int>(t);
            // The chosen target goes dark and the lock-on starts from frame 0, running forward.
            targetLit[t] = 0;
            lockOnFrame = 0;
            lockForward = 1;
            lockBack = 0;
            gameState = kBonusLockOn;
            return;
        }
    }
}

void BonusBingoGame::pressDestroy(int x, int y) {
    if (gameState != kBonusArmed) return;
    if (!pointInBox(x, y, kDestroyBox)) return;
    // 4 is the digit for zero elapsed time, so the first frame does not show one left from an
    // earlier countdown.
    countdownDigit = 4;
    gameState = kBonusCountdown;
    cue(Cue::Countdown);
    // The clock is read after the cue, so time spent starting the sound is not taken off the
    // countdown.
    countdownStart = timeGetTime();
}

}  // namespace bingo
