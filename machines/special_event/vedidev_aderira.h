#pragma once
// VEDIDEV ADERIRA (screen id 17): the five-line layer, one coin per line, with a wild (8) and a bonus
// symbol (9). Three 9s on a played line start the board bonus instead of paying: a token runs along 43
// squares by the throws of a die; some squares send it up or down the board, some end the bonus with
// nothing, the last ends it with the top prize, and Collect ends it with the prize of the token's square.
#include <array>
#include <cstdint>
#include <memory>

#include "machines/special_event/three_reel_bonus_machine.h"
#include "machines/traditional/five_line_machine.h"

// The die's roll: a new face every more than 250 ms, until the roll's length has passed since its
// start; the face shown then is the throw. The machine and sv-rtp both step it.
struct DieRoll {
    static constexpr uint32_t kFaceMs = 250;
    enum class Step { None, Turned, Thrown };

    // One frame against the machine's step clock `lastStep`; a turned face is drawn by the caller.
    Step advance(uint32_t now, uint32_t& lastStep) const {
        if (now - lastStep <= kFaceMs) return Step::None;
        if (now - start < length) {
            lastStep = now;
            return Step::Turned;
        }
        return Step::Thrown;
    }

    uint32_t start = 0;
    uint32_t length = 0;
};

class VedidevAderiraScreen : public FiveLineLayer<ThreeReelBonusMachine> {
public:
    static constexpr int kScreenId = 17;
    static constexpr int kWild = 8;
    static constexpr int kBonusSymbol = 9;

    enum State : int {
        kEvaluate = 5,
        kCountUp = 6,
        kRoundOver = 7,
        kBonusIntro = 8,
        kBoardIntro = 9,
        kBoardWait = 10,
        kDieRolling = 11,
        kTokenMoving = 12,
        kBoardOver = 13,
    };

    // Symbol per stop, one strip for the three reels; the even stops are blanks, the 9 stands on stop 27.
    static constexpr std::array kReelStrip{1, 4, 1, 8, 1, 2, 1, 6, 1, 7, 1, 3, 1, 5, 1, 2,
                                           1, 6, 1, 8, 1, 3, 1, 5, 1, 4, 1, 9, 1, 7, 1};
    static constexpr std::array<int, kReelStrip.size()> kStopCounts{
        1, 2, 4, 1, 4, 5, 0, 2, 0, 1, 0, 4, 1, 1, 0, 5, 0, 2, 0, 1, 1, 3, 1, 1, 1, 2, 3, 15, 1, 1, 1};
    static constexpr std::array<int, 64> kStopWeights = three_reel::weightTable<64>(kStopCounts);
    static constexpr std::array<const char*, 10> kSymbolNames{"",       "",      "BAR",    "2BAR", "3BAR",
                                                              "CHERRY", "RED 7", "BLUE 7", "WILD", "BONUS"};
    // The paytable page, top to bottom: each row's line is paid as the paytable pays it.
    static constexpr three_reel::PageRow kPageRows[] = {
        {nullptr, {8, 8, 8}},
        {nullptr, {6, 6, 6}},
        {nullptr, {7, 7, 7}},
        {"ANY RED 7 AND BLUE 7", {6, 7, 6}},
        {"ANY 2 WILD", {8, 8, 1}},
        {nullptr, {4, 4, 4}},
        {nullptr, {3, 3, 3}},
        {nullptr, {2, 2, 2}},
        {nullptr, {5, 5, 5}},
        {"ANY BARS AND BLUE 7", {2, 3, 7}},
        {"ANY 2 CHERRY", {5, 5, 1}},
        {"ANY 1 CHERRY", {5, 1, 1}},
        {"BONUS BONUS BONUS ON A PLAYED LINE: THE BOARD BONUS"},
        {"WILD STANDS FOR ANY SYMBOL BUT BONUS"},
        {"ONE COIN PER LINE, UP TO FIVE LINES"},
    };
    static constexpr const char* kLineIndicatorFile =
        "..\\gfx\\VedidevAderira\\VedidevAderiraReelPlateHighlight.psd";

    // The board: 43 squares, each with its prize in credits (whatever the bet) and the token's place.
    static constexpr int kSquares = 43;
    static constexpr int kLastSquare = kSquares - 1;
    static constexpr std::array<int, kSquares> kSquarePrizes{
        15, 17, 18, 19, 0,  20, 25, 27, 30, 32, 34,  35,  0,   40, 45,  50,  0, 55,  58, 62, 65, 68,
        70, 0,  85, 87, 90, 0,  92, 93, 95, 0,  100, 110, 125, 0,  180, 200, 0, 250, 0,  0,  500};
    static constexpr std::array<Point, kSquares> kSquarePlaces{{
        {214, 455}, {261, 455}, {314, 456}, {366, 453}, {418, 448}, {472, 443}, {521, 444}, {566, 432},
        {623, 413}, {657, 367}, {608, 348}, {558, 342}, {510, 342}, {461, 344}, {411, 348}, {352, 353},
        {298, 358}, {239, 361}, {181, 359}, {129, 352}, {94, 304},  {111, 265}, {151, 250}, {201, 253},
        {246, 250}, {297, 247}, {354, 247}, {400, 253}, {448, 248}, {491, 256}, {541, 253}, {592, 252},
        {630, 224}, {643, 189}, {584, 160}, {526, 160}, {470, 145}, {424, 129}, {378, 134}, {333, 129},
        {283, 142}, {229, 136}, {178, 142},
    }};
    // Hit boxes (x, y, width, height).
    static constexpr Box kRollBox{484, 522, 74, 69};
    static constexpr Box kCollectBox{133, 522, 81, 68};
    static constexpr Point kDiePlace{602, 503};
    static constexpr uint32_t kBoardIntroMs = 3000;
    static constexpr uint32_t kTokenStepMs = 500;
    static constexpr uint32_t kBoardOverMs = 2000;
    static constexpr uint32_t kBlinkMs = 700;
    static constexpr int kFaces = 6;

    // Where a move ending on `square` sends the token: up or down the board, or nowhere (-1).
    static int jumpTarget(int square);
    // A move ending on `square` ends the bonus with nothing.
    static bool endsBonus(int square);
    // The pay of one line's three symbols (the 9-9-9 line is the bonus, not a pay).
    static int linePay(const three_reel::Symbols& line);
    // A played line shows three 9s: the spin starts the bonus and pays nothing.
    static bool startsBonus(const three_reel::Stops& stops, int coins);
    // The spin's win: the played lines' pays, or 0 when the spin starts the bonus.
    static int spinPay(const three_reel::Spin& spin);
    // The face after `shown`: rand() % 6, drawn again until it differs.
    static int nextFace(int shown);
    // A roll's length from a draw: rand() % 1000 + 2000 ms.
    static uint32_t rollLength(int draw) { return static_cast<uint32_t>(draw % 1000 + 2000); }
    static const three_reel::MachineRules& rules();
    static const three_reel_bonus::BonusRules& bonus();

    VedidevAderiraScreen();
    ~VedidevAderiraScreen() override;

    int releaseImages() override;

    // Fills the squares' places and the two buttons' boxes.
    void setupBonus();

    std::array<Point, kSquares> squarePlaces{};
    Box rollBox{};
    Box collectBox{};
    int boardSquare = 0;
    int dieFace = 0;  // the die shows dieFace + 1
    int stepsLeft = 0;
    uint32_t rollStart = 0;
    uint32_t rollDuration = 0;
    uint32_t boardIntroStart = 0;
    uint32_t boardEndTime = 0;
    int tokenBlinkOn = 0;
    uint32_t tokenBlinkTime = 0;

    std::unique_ptr<Surface> boardPicture;
    std::unique_ptr<Surface> tokenPicture;
    PictureList diePictures;
    std::unique_ptr<Surface> collectHighlightPicture;
    std::unique_ptr<Surface> rollHighlightPicture;

protected:
    bool startsBonusWithoutPay() override;
    void startBonus(uint32_t now) override;
    void updateBonus() override;
    void drawBonus() override;
    int handleBonusClick(int x, int y) override;
    void loadMachineImages() override;

private:
    void updateTokenMove(uint32_t now);
    void endBoard(uint32_t now);
};
