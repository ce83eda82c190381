#pragma once
// ZUZEZURI (screen id 35): nine lines of wilds (1) and line symbols (2-8); the feature symbols 9, 10
// and 11 pay times the total bet wherever they stand and arm the shooting gallery; the bell-ringer
// symbol 12 stands only on reels 1 and 5, and a row holding it at both ends wins a multiple of the total
// bet straight into the credits. The mouse-button bodies are the shell's (Screen::onMouseUp and
// Screen::onMouseDown, kept by the base), which DIZAZ AVARIR shares.
#include <array>
#include <memory>

#include "casino/bitmap_font.h"
#include "machines/animated/five_reel_machine.h"
#include "machines/animated/shooting_gallery.h"
#include "machines/return_to_player.h"

// The bell-ringer award's digits; its glyph order (1-9, then 0) serves CarnyBonusFont too.
class TokenFont : public BitmapFont {
public:
    static constexpr const char* kSheet = "..\\Fonts\\TokenFont36x36.psd";
    explicit TokenFont(Display* display);
    // '1'-'9' → cells 0-8, '0' → 9, anything else → cell 0 (drawn with no width).
    int glyphIndex(char c) override;
    int glyphWidth(char c) override;

protected:
    // widths: '0'-'9'.
    TokenFont(Display* display, const std::string& sheet, int cellWidth, int cellHeight,
              const std::array<int, 10>& widths);

private:
    std::array<int, 10> widths_;
};

// The gallery's prizes and total.
class CarnyBonusFont : public TokenFont {
public:
    static constexpr const char* kSheet = "..\\Fonts\\CarnyBonusFont45x49.psd";
    explicit CarnyBonusFont(Display* display);
};

class CarnivalScreen : public FiveReelMachine {
public:
    static constexpr int kScreenId = 35;
    static constexpr int kWild = 1;
    static constexpr int kNine = 9;
    static constexpr int kTen = 10;
    static constexpr int kEleven = 11;
    static constexpr int kBell = 12;
    static constexpr int kEight = 8;

    // States beside the pattern's (Idle 1, SpinStart 2, Spinning 3, ShowWins 6, Collected 7).
    static constexpr int kBellRinger = 4;
    static constexpr int kBellRingerIntro = 5;
    static constexpr int kShowWins = 6;
    static constexpr int kCollected = 7;

    static constexpr uint32_t kCollectedMs = 750;
    static constexpr uint32_t kBellIntroMs = 1500;
    static constexpr uint32_t kBellStepMs = 50;
    static constexpr uint32_t kBellWaitMs = 2000;
    static constexpr int kBellFrames = 16;
    static constexpr int kTokenFrames = 20;
    static constexpr int kBellThudFrame = 11;
    static constexpr uint32_t kEightStepMs = 100;
    static constexpr uint32_t kWildStepMs = 90;
    static constexpr uint32_t kWildRestMs = 1000;
    static constexpr int kAnimationFrames = 10;

    // Entries of each symbol out of 100 by reel (index = symbol id).
    static constexpr std::array<std::array<int, 13>, 5> kCounts{{
        {0, 5, 16, 12, 11, 10, 9, 7, 5, 3, 3, 9, 10},
        {0, 5, 20, 14, 15, 10, 9, 7, 5, 3, 3, 9, 0},
        {0, 5, 20, 14, 15, 10, 9, 7, 5, 3, 3, 9, 0},
        {0, 5, 24, 18, 15, 10, 9, 7, 5, 7, 0, 0, 0},
        {0, 5, 18, 14, 15, 10, 9, 7, 5, 7, 0, 0, 10},
    }};
    // Coins per coin bet on a line for runs of 1-5 of symbols 2-8.
    static constexpr std::array<std::array<int, 5>, 9> kPays{{
        {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 5, 20, 50},
        {0, 0, 10, 40, 100},
        {0, 0, 15, 60, 150},
        {0, 0, 25, 80, 200},
        {0, 0, 25, 100, 250},
        {2, 10, 25, 100, 500},
        {2, 10, 25, 100, 500},
    }};
    // The wild's pay by leading wilds (1-5), and of an all-wild run by its length.
    static constexpr std::array<int, 6> kWildPays{0, 2, 20, 100, 500, 2500};
    // Multiples of the total bet for the longest run of adjacent reels holding a 9 (index = run).
    static constexpr std::array<int, 6> kNineRunPays{0, 0, 0, 3, 25, 100};
    static constexpr int kTripleFeaturePay = 3;  // a 10 (or an 11) on each of reels 1-3
    // Lines 8 and 9 dip to the middle row instead of the top and bottom ones.
    static constexpr std::array<five_reel::LineRows, 9> kLines{{
        {1, 1, 1, 1, 1},
        {0, 0, 0, 0, 0},
        {2, 2, 2, 2, 2},
        {0, 1, 2, 1, 0},
        {2, 1, 0, 1, 2},
        {0, 0, 1, 2, 2},
        {2, 2, 1, 0, 0},
        {0, 1, 1, 1, 0},
        {2, 1, 1, 1, 2},
    }};
    // Sheet row of each symbol (index = symbol id); the bell-ringer has its own row on reel 5.
    static constexpr std::array<int, 13> kSymbolRows{-1, 12, 5, 1, 3, 2, 0, 4, 6, 8, 9, 7, 10};
    static constexpr int kBellRowOnReel5 = 11;
    static constexpr std::array<const char*, 13> kSymbolNames{
        "",       "WILD",   "PEANUTS", "BALLOON", "POPCORN", "CANDY", "HOT DOG",
        "TICKET", "FERRIS", "TARGET",  "DUCK",    "RIFLE",   "BELL"};
    static_assert(kCounts[0].size() == kSymbolRows.size() && kSymbolNames.size() == kSymbolRows.size(),
                  "one entry per symbol");

    // A shown line's payline picture in pieces: the whole picture at the anchor for a single cell;
    // else connectors 1 to run - 1, then the rest after the last connector while the run is short of 5.
    struct PaylineCut {
        Point anchor;
        std::array<five_reel::PaylinePiece, 4> connectors;
        std::array<five_reel::PaylinePiece, 3> rests;
        int connector3YAtFive;  // connector 3's y when the run is 5
    };
    static const std::array<PaylineCut, 9> kPaylineCuts;
    static std::vector<five_reel::PaylinePiece> cutPayline(const PaylineCut& cut, int run, int pictureWidth);

    static int linePays(int symbol, int count);
    static five_reel::LinePay payLineOf(const five_reel::SymbolList& line, int betPerLine, int multiplier);
    static int reelSymbolRow(int symbol, int reel);
    static const five_reel::MachineRules& rules();
    // The features, the bell-ringer and the gallery beside the line pays (carnival_return.cpp).
    static void addFeatureReturn(ReturnReport& report);

    CarnivalScreen();
    ~CarnivalScreen() override;

    // The feature pays of 9, 10 and 11 (times the total bet) and the gallery they arm.
    void payFeatures();
    // Rows with the bell-ringer at both ends, middle row first: each wins 2-4 times the total bet.
    void checkBellRows();
    // Whether one of the first lineRun cells of a line holds the wild.
    bool lineHasWild(int line) const;
    void playWinJingle();
    // ShowWins from a feature's wait, its timers and animations started afresh.
    void enterShowWins(uint32_t now);

    ShootingGallery gallery;
    std::array<int, 5> reelHasNine{};
    std::array<int, 3> reelHasTen{};
    std::array<int, 3> reelHasEleven{};
    std::array<int, 3> bellRow{};    // by row: top, middle, bottom
    std::array<int, 3> bellAward{};  // coins
    int64_t bellTotal = 0;
    int bellFrame = 0;
    int tokenFrame = 0;
    int bellDone = 0;
    uint32_t bellIntroTime = 0;
    uint32_t bellStepTime = 0;
    uint32_t bellAwardTime = 0;
    int eightFrame = 0;
    uint32_t eightTime = 0;
    int wildFrame = 0;
    int wildRunning = 1;
    uint32_t wildTime = 0;
    uint32_t wildStopTime = 0;

protected:
    void cue(Cue what) override;
    void testsBeforeLines() override;
    void chooseWinJingle() override;
    int stateAfterSpinning() override;
    void startShowWinsAnimations(uint32_t now) override;
    void updateShowWinsAnimations(uint32_t now) override;
    uint32_t msUntilShowWinsAnimationStep(uint32_t now) const override;
    void collectOrReset(Input from) override;
    void updateBonus() override;
    int handleBonusClick(int x, int y) override;
    void startBonus(uint32_t now) override;
    void updateOtherState(uint32_t now) override;
    void onRoundReset() override;
    void finishOwnPartNow(FinishNow what) override;

    void drawBonus() override;
    void drawSymbolAnimations() override;
    void drawScatterBoxes() override;
    void drawOverReels() override;
    ReelLook reelLook(int reel) const override;
    void drawPointer() override;
    std::vector<five_reel::PaylinePiece> winLinePieces(int line, int run, int pictureWidth) const override;
    void loadMachineImages() override;
    void loadMachineSounds() override;
    void releaseMachineImages() override;

private:
    void updateBellRinger(uint32_t now);
    // The rows' awards into the credits, booked as won.
    void payBellAward();
    void drawCellAnimations();
    void drawBellScene();
    void drawGallery();
    void drawTarget(int target);
    // A frame the machine cannot run without: a failure ends the program once loading is over.
    void loadRequired(std::unique_ptr<Surface>& picture, const std::string& path);

    std::unique_ptr<Surface> eightPictures[kAnimationFrames];
    std::unique_ptr<Surface> wildPictures[kAnimationFrames];
    std::unique_ptr<Surface> bellPictures[2][kBellFrames];
    std::unique_ptr<Surface> tokenPictures[kTokenFrames];
    std::unique_ptr<Surface> reelsOverlayPicture;
    std::unique_ptr<Surface> thinLinePicture;
    std::unique_ptr<Surface> crosshairPicture;
    std::unique_ptr<Surface> frontLayerPicture;
    std::unique_ptr<Surface> waterPictures[ShootingGallery::kWaterFrames];
    std::unique_ptr<Surface> blinkPictures[2];
    std::unique_ptr<Surface> fallingPictures[ShootingGallery::kRows][4];  // pictures 2-4 falling, 5 down
    std::unique_ptr<Surface> standingPictures[ShootingGallery::kRows];
    std::array<std::vector<std::unique_ptr<Surface>>, 5> carnyPictures;
    std::unique_ptr<Surface> carnyStillPicture;
    std::unique_ptr<Surface> bulletPicture;
    std::unique_ptr<Surface> grassPictures[3];
    std::unique_ptr<Surface> mountainsPicture;
    std::unique_ptr<Surface> bulletLabelPicture;
    std::unique_ptr<TokenFont> tokenFont;
    std::unique_ptr<CarnyBonusFont> prizeFont;
    std::unique_ptr<CarnyBonusFont> totalFont;

    std::unique_ptr<Sound> bonusLoopSound;
    std::unique_ptr<Sound> countSound;
    std::unique_ptr<Sound> hitSound;
    std::unique_ptr<Sound> stepRightUpSound;
    std::unique_ptr<Sound> thudSound;
    int bonusLoopVoice = -1;
};
