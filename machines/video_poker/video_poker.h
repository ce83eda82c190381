#pragma once
// The video poker machine (screen ids 27-31): five games on its own menu, up to ten hands a round
// sharing the holds of the large hand, wins paid into the credits at once. It draws its whole screen
// itself and shows none of the common overlay. Its money is every machine's (ReelMoney) with its own
// seven denominations, no credit cap and a silent popup.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/sound.h"
#include "engine/surface.h"
#include "machines/machine_screen.h"
#include "machines/reel_money.h"
#include "machines/video_poker/playing_card.h"
#include "machines/video_poker/poker_rules.h"

class KenoFont;
class MoneyFont;

namespace video_poker_boxes {
inline constexpr Box kGameIcons[5] = {{194, 211, 196, 111},
                                      {106, 80, 196, 111},
                                      {485, 80, 196, 111},
                                      {291, 80, 196, 111},
                                      {412, 211, 196, 111}};
inline constexpr int kDenominationX[7] = {45, 142, 231, 311, 401, 504, 637};
inline constexpr Box denominationBox(int i) {
    return {kDenominationX[i], 415, 96, 53};
}
inline constexpr Box kPlay{338, 499, 145, 70};
inline constexpr Box kExit{717, 559, 64, 34};
inline constexpr Box kSpeed{134, 513, 116, 46};
inline constexpr Box kBetOne{252, 513, 116, 46};
inline constexpr Box kBetAllHands{370, 513, 116, 46};
inline constexpr Box kMaxBet{484, 513, 116, 46};
inline constexpr Box kDealDraw{665, 513, 116, 46};
inline constexpr Box kMoreGames{10, 440, 115, 75};
inline constexpr Box kInsertMoney{320, 560, 166, 33};
inline constexpr int kCardX[5] = {98, 218, 339, 459, 579};
inline constexpr Box cardBox(int i) {
    return {kCardX[i], 334, 122, 177};
}
}  // namespace video_poker_boxes

class VideoPokerScreen : public MachineScreen, public ReelMoney {
public:
    enum State : int { Menu = 7, Betting = 1, Dealing = 2, Holding = 3, Drawing = 4, RoundOver = 6 };
    static constexpr int kHands = 10;
    static constexpr int kCardsPerHand = 5;
    static constexpr int kDeckCards = 54;  // 52 cards, the joker (52), the blank card (53)
    static constexpr int kJokerIndex = 52;
    static constexpr int kBlankIndex = 53;
    static constexpr int kVipPointsPerRound = 11;
    static constexpr uint32_t kFlipStepMs = 67;
    static constexpr int kCardPictures = 58;

    // variant: the game preselected on the menu (the factory's 4, 1, 0, 3, 2 for ids 27-31).
    explicit VideoPokerScreen(int variant);
    ~VideoPokerScreen() override;

    int resetImages() override;
    int releaseImages() override;
    int createImages() override;
    int tick() override;
    // Dealing and drawing step every frame; between them only the caret blinks.
    uint32_t msUntilNextStep(uint32_t now) const override;
    int draw() override;
    int loadImages() override;
    int drawHover() override;
    int handleClick(int x, int y) override;
    int handleKey(int ch) override;
    // Leaving: bets not yet dealt go back to the credits, a dealt round is drawn with the current holds
    // and paid, then the credits are paid out.
    void settleBeforeLeaving() override;

    void update() override;
    // Clears the table for the next round (bets, cards, holds, results).
    void resetRound();
    // RoundOver to Betting: the dealt round's VIP points, then a cleared table.
    void closeRound();
    // Play on the menu: the selected game at the selected denomination, the insert-money popup open.
    void playSelectedGame();
    void dealHand();
    void startDeal();
    void startDraw();
    int totalBet() const;
    int totalLastBet() const;
    void playCardFlip();
    // Counts, classifies, pays and books one hand (the paytable of the game in play).
    void evaluateHand(int hand);
    void countHand(int hand);
    int testCategory(int hand, int category) const;
    void recordStats(int category, int hand);
    // Replaces the blank cards of one hand from the deck not dealt this round, never twice the same card.
    void drawReplacements(int hand);
    // The screen id whose statistics the game in play counts under.
    int statisticsScreenId() const { return video_poker::kStatisticsScreenId[variant]; }
    // Credits on the table not yet paid or lost: the bets of hands whose draw has not been evaluated.
    int64_t creditsInPlay() const;
    static int pictureIndex(const Card& card, int variant);

    // Drawing parts.
    void drawPaytable();
    void drawCreditsValue();

    int state = Menu;
    int variant = 0;
    int selectedGame = 0;
    int selectedDenomination = 0;  // the menu's pick; the denomination in play is chosen by Play
    std::array<int, kHands> bets{};
    std::array<int, kHands> lastBets{};
    int betCursor = 0;
    int speed = 1;
    std::array<int, kDeckCards> dealtFlag{};
    std::array<std::array<Card*, kCardsPerHand>, kHands> hands{};
    std::array<int, kCardsPerHand> holds{};
    std::array<int, kCardsPerHand> flipFrame{};
    std::array<int, kCardsPerHand> replacedOrder{};
    int drawPrepared = 0;
    int drawHand = 0;
    uint32_t lastStepTime = 0;
    std::array<int, kHands> categories{};
    std::array<int64_t, kHands> wins{};
    // The insert-money popup under this machine's names.
    const int& popupOpen{insertMoneyOpen};
    const std::string& typedAmount{moneyDigits};
    const int& caretVisible{caretOn};
    video_poker::HandCounts counts;
    std::array<std::unique_ptr<Card>, kDeckCards> deck;
    // The first card picture that failed to load (the game cannot go on without its cards).
    std::string failedCardPicture;

    // Sounds: numbered 1-15, three voices each; the rest one voice.
    std::array<Sound, 15> numberedSounds;
    Sound whooshSound;
    Sound fanfareSound;
    Sound cardFlipSound;

    // Pictures (the cursor is the base's cursorPicture).
    std::unique_ptr<Surface> backgroundPicture;
    std::unique_ptr<Surface> backgroundHoverPicture;
    std::array<std::unique_ptr<Surface>, kCardPictures> smallCards;
    std::array<std::array<std::unique_ptr<Surface>, kCardPictures>, 3> largeCards;
    std::array<std::unique_ptr<Surface>, 4> flipFrames;     // vpCards2-5
    std::array<std::unique_ptr<Surface>, 5> speedPictures;  // unlit 1, unlit 3, lit 1-3
    std::unique_ptr<Surface> exitPicture;
    std::unique_ptr<Surface> moreGamesPicture;
    std::unique_ptr<Surface> insertMoneyPicture;
    std::array<std::unique_ptr<Surface>, 10> betMarkers;
    std::unique_ptr<Surface> holdPicture;
    std::array<std::unique_ptr<Surface>, video_poker::kCategoryCount> handBoxes;
    std::array<std::unique_ptr<Surface>, video_poker::kCategoryCount> winBoxes;
    std::unique_ptr<Surface> menuPicture;
    std::unique_ptr<Surface> smallRedBox;
    std::unique_ptr<Surface> bigRedBox;
    std::unique_ptr<Surface> playHoverPicture;
    std::array<std::unique_ptr<Surface>, video_poker::kVariantCount> gameIcons;
    std::unique_ptr<KenoFont> valueFont;
    std::unique_ptr<MoneyFont> bigValueFont;

protected:
    void moneyCue(MoneyCue what) override;
    // Only bets not yet dealt (Menu, Betting) go back; a dealt round plays out.
    void returnBetToCredits() override;

private:
    void clickMenu(int x, int y);
    void clickBetting(int x, int y);
    void clickHolding(int x, int y);
    // More games: the credits cashed out, back to the menu.
    void moreGames();
    void betOne();
    void betAllHands();
    void maxBet();
    void dealOrRepeat();
    void toggleHold(int position);
    void updateDealing(uint32_t now);
    void updateDrawing(uint32_t now);
    void prepareFirstDraw();
    void advanceFlips(std::span<const int> positions);
    void finishHand(int hand);
    void playWinSound(int row);
    void payOut();
    void drawHands();
    void drawHand0(bool showHolds);
    void drawSmallHand(int hand, bool faces);
    void dropPictures();
    std::array<std::unique_ptr<Surface>*, 11> singlePictures();
    void loadCard(std::unique_ptr<Surface>& picture, const std::string& path);
    void awardRoundPoints();
    bool settling_ = false;        // leaving: the round plays out without sounds
    bool dealtRoundOpen_ = false;  // a round was dealt and has not yet earned its VIP points
};
