// The video poker screen's pictures, fonts and drawing.
#include <cmath>
#include <cstdio>
#include <string>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "casino/shell_pictures.h"
#include "engine/display.h"
#include "engine/window.h"
#include "machines/video_poker/video_poker.h"

namespace boxes = video_poker_boxes;
using namespace video_poker;

namespace {

// The row is the picture index divided by 4, with the ace in row 0; pictureIndex moves the ace
// there, while the other ranks use their rank number as the row.
constexpr const char* kRankNames[13] = {"ace",   "two",  "three", "four", "five",  "six", "seven",
                                        "eight", "nine", "ten",   "jack", "queen", "king"};
// Suits count from 1, so suit s reads entry s - 1. The same order fixes pictures 54-57, the wild
// deuces.
constexpr const char kSuitLetters[4] = {'H', 'C', 'D', 'S'};
// Indexed by the variant number, so the order must follow the game numbers; the assertion below
// checks the count and not the order.
constexpr const char* kGameIconFiles[] = {
    "..\\gfx\\VideoPoker\\GameIcons\\Jacks.psd", "..\\gfx\\VideoPoker\\GameIcons\\Double.psd",
    "..\\gfx\\VideoPoker\\GameIcons\\Triple.psd", "..\\gfx\\VideoPoker\\GameIcons\\Jokers.psd",
    "..\\gfx\\VideoPoker\\GameIcons\\Deuces.psd"};
static_assert(std::size(kGameIconFiles) == kVariantCount, "one icon per game");
// The drawing code counts on this order: entries 0 and 1 are the unlit pictures for speeds 0 and
// 2, and entries 2-4 the lit ones, found at 2 + speed.
constexpr const char* kSpeedFiles[5] = {"SpeedUnlit1", "SpeedUnlit3", "SpeedLit1", "SpeedLit2", "SpeedLit3"};

// Where each hand's small cards, bet marker and win box go (hand 0's cards are the large card boxes).
constexpr Point kSmallCardPlaces[] = {{0, 0},     {106, 6},   {307, 6},   {508, 6},   {106, 106},
                                      {307, 106}, {508, 106}, {106, 206}, {307, 206}, {508, 206}};
static_assert(std::size(kSmallCardPlaces) == VideoPokerScreen::kHands, "one place per hand");
constexpr Point kBetMarkerPlaces[] = {{76, 419},  {100, 0},   {298, 0},   {499, 0},   {100, 100},
                                      {300, 100}, {502, 100}, {100, 202}, {298, 202}, {499, 202}};
static_assert(std::size(kBetMarkerPlaces) == VideoPokerScreen::kHands, "one place per hand");
constexpr Point kWinBoxPlaces[] = {{367, 419}, {156, 57},  {357, 57},  {558, 57},  {156, 157},
                                   {357, 157}, {558, 157}, {156, 257}, {357, 257}, {558, 257}};
static_assert(std::size(kWinBoxPlaces) == VideoPokerScreen::kHands, "one place per hand");
constexpr int kHoldMarkerX[5] = {113, 235, 353, 474, 594};
constexpr int kHoldMarkerY = 303;
constexpr int kSmallCardStep = 20;

// A Rect holds left, top, right and bottom, unlike a Box, which holds a corner and a size: this
// field is 148 wide and 32 high.
constexpr Rect kCreditsValueBox{101, 562, 249, 594};  // edges
constexpr Rect kDenominationValueBox{511, 565, 666, 600};
constexpr Rect kTotalBetBox{17, 529, 129, 558};
constexpr Point kGameIconPlace{0, 440};
constexpr Point kMoreGamesHighlight{18, 443};
// The bankroll shows as whole dollars, without the reel machines' dollar sign.
constexpr MachineScreen::PopupLayout kPopupLayout{{278, 219}, {317, 274}, {317, 333}, false};
// Dollar amounts from here up switch from valueFont to bigValueFont, for the credits value and the
// total bet alike.
constexpr double kBigValue = 100000.0;

// The card picture file of one index 0-57, for a folder and set number.
std::string cardFile(int index, const char* folder, int set) {
    char name[64];
    // Picture indexes are not deck indexes: here 52 is the card back and 53 the joker, whereas the
    // deck keeps the joker at 52 and a blank card at 53. Index 4 gives "twoH", index 51 "kingS".
    if (index < 52) {
        std::snprintf(name, sizeof name, "%s%c%d.psd", kRankNames[index / 4], kSuitLetters[index % 4], set);
    } else if (index == 52) {
        // The back has no set number, so the three large sets load the same file for it.
        std::snprintf(name, sizeof name, "cardBack.psd");
    } else if (index == 53) {
        std::snprintf(name, sizeof name, "joker%d.psd", set);
    } else {
        std::snprintf(name, sizeof name, "two%cW%d.psd", kSuitLetters[index - 54], set);
    }
    return std::string("..\\gfx\\VideoPoker\\") + folder + "\\" + name;
}

void centred(BitmapFont* font, const std::string& text, const Rect& edges) {
    // The fonts exist from loadImages until releaseImages; without one the text is skipped and the
    // rest of the screen still draws.
    if (font) font->drawTextInRect(text, edges, BitmapFont::kAlignCenter, BitmapFont::kAlignCenter);
}

template <size_t N>
void makeAll(std::array<std::unique_ptr<Surface>, N>& pictures) {
    // Fills the empty slots and keeps the surfaces already there, so a repeated createImages does
    // not throw away loaded pictures.
    for (auto& p : pictures)
        if (!p) p = std::make_unique<Surface>();
}

template <size_t N>
void dropAll(std::array<std::unique_ptr<Surface>, N>& pictures) {
    for (auto& p : pictures) p.reset();
}

}  // namespace

// Turns a card into the index shared by smallCards and the three large sets. The face-down test
// comes first, so a hidden joker or wild deuce shows the back.
int VideoPokerScreen::pictureIndex(const Card& card, int variant) {
    if (!card.faceUp) return 52;
    if (card.suit == kJokerSuit) return 53;
    // With deuces wild, a two of suit 1 gives 54 and one of suit 4 gives 57; in the other games a
    // two falls through to its ordinary picture.
    if (variant == kDeucesWild && card.rank == kTwo) return 53 + card.suit;
    // Rank 12 of suit 4 gives 12 * 4 + 3 = 51, the last ordinary card; the aces take 0-3.
    return (card.rank == kAce ? 0 : card.rank) * 4 + card.suit - 1;
}

// ---- pictures ----

std::array<std::unique_ptr<Surface>*, 11> VideoPokerScreen::singlePictures() {
    // Hands out the addresses of the owning pointers, so that createImages can fill them and
    // dropPictures can empty them. A single picture added to the class must join this list, and
    // the array size must grow with it, or neither would reach it.
    return {&cursorPicture, &backgroundPicture, &backgroundHoverPicture,
            &exitPicture,   &moreGamesPicture,  &insertMoneyPicture,
            &holdPicture,   &menuPicture,       &smallRedBox,
            &bigRedBox,     &playHoverPicture};
}

void VideoPokerScreen::dropPictures() {
    for (auto* p : singlePictures()) p->reset();
    dropInsertMoneyPopup();
    dropAll(smallCards);
    for (auto& set : largeCards) dropAll(set);
    dropAll(flipFrames);
    dropAll(speedPictures);
    dropAll(betMarkers);
    dropAll(handBoxes);
    dropAll(winBoxes);
    dropAll(gameIcons);
}

// Unlike releaseImages, this keeps the two fonts. The picture slots stay null until createImages
// fills them again.
int VideoPokerScreen::resetImages() {
    dropPictures();
    return 0;
}

int VideoPokerScreen::releaseImages() {
    dropPictures();
    valueFont.reset();
    bigValueFont.reset();
    return 0;
}

int VideoPokerScreen::createImages() {
    for (auto* p : singlePictures())
        if (!*p) *p = std::make_unique<Surface>();
    createInsertMoneyPopup();
    makeAll(smallCards);
    for (auto& set : largeCards) makeAll(set);
    makeAll(flipFrames);
    makeAll(speedPictures);
    makeAll(betMarkers);
    makeAll(handBoxes);
    makeAll(winBoxes);
    makeAll(gameIcons);
    return 0;
}

void VideoPokerScreen::loadCard(std::unique_ptr<Surface>& picture, const std::string& path) {
    // The load stands left of the && so that it runs for later cards even after a failure; the
    // path kept is the first that failed.
    if (picture->loadPsd(&display, path, true) != 0 && failedCardPicture.empty()) failedCardPicture = path;
}

int VideoPokerScreen::loadImages() {
    // The surfaces must exist before the loads below, since loadCard dereferences its slot without
    // a null test.
    createImages();
    loadPictureInto(backgroundPicture, "..\\gfx\\VideoPoker\\BackGround.psd", false);
    loadPictureInto(backgroundHoverPicture, "..\\gfx\\VideoPoker\\BackGroundMO.psd", true);
    loadPictureInto(cursorPicture, "..\\gfx\\Cursors\\Cursor.psd", true);
    // Four files per index, 232 in all: the small cards come from set 3 alone, the large ones from
    // sets 1-3, stored at set - 1.
    for (int i = 0; i < kCardPictures; ++i) {
        loadCard(smallCards[static_cast<size_t>(i)], cardFile(i, "HalfCards", 3));
        for (int set = 0; set < 3; ++set)
            loadCard(largeCards[static_cast<size_t>(set)][static_cast<size_t>(i)],
                     cardFile(i, "Cards", set + 1));
    }
    for (int i = 0; i < 4; ++i) {
        char path[64];
        // Slot 0 holds vpCards2 and slot 3 vpCards5; drawHand0 shows them as flip frames 1-4.
        std::snprintf(path, sizeof path, "..\\gfx\\VideoPoker\\Cards\\vpCards%d.psd", i + 2);
        loadPictureInto(flipFrames[static_cast<size_t>(i)], path, true);
    }
    for (size_t i = 0; i < speedPictures.size(); ++i)
        loadPictureInto(speedPictures[i],
                        std::string("..\\gfx\\VideoPoker\\Buttons\\") + kSpeedFiles[i] + ".psd", true);
    loadPictureInto(exitPicture, "..\\gfx\\VideoPoker\\Buttons\\Exit.psd", true);
    loadPictureInto(moreGamesPicture, "..\\gfx\\VideoPoker\\Buttons\\MoreGames.psd", true);
    loadPictureInto(insertMoneyPicture, "..\\gfx\\VideoPoker\\Buttons\\InsertMoney.psd", true);
    for (size_t i = 0; i < betMarkers.size(); ++i) {
        char path[64];
        // Slot i holds picture i + 1, which is why drawHands subtracts one from the bet.
        std::snprintf(path, sizeof path, "..\\gfx\\VideoPoker\\CreditDots\\CreditDot%zu.psd", i + 1);
        loadPictureInto(betMarkers[i], path, true);
    }
    loadPictureInto(holdPicture, "..\\gfx\\VideoPoker\\Extras\\Hold.psd", true);
    for (int c = 0; c < kCategoryCount; ++c) {
        loadPictureInto(
            handBoxes[static_cast<size_t>(c)],
            std::string("..\\gfx\\VideoPoker\\HandBoxes\\") + kHandBoxNames[static_cast<size_t>(c)] + ".psd",
            true);
        loadPictureInto(
            winBoxes[static_cast<size_t>(c)],
            std::string("..\\gfx\\VideoPoker\\WinBoxes\\") + kWinBoxNames[static_cast<size_t>(c)] + ".psd",
            true);
    }
    loadPictureInto(menuPicture, "..\\gfx\\VideoPoker\\Menu\\MenuScreen.psd", true);
    loadPictureInto(smallRedBox, "..\\gfx\\VideoPoker\\Menu\\SmallRedBox.psd", true);
    loadPictureInto(bigRedBox, "..\\gfx\\VideoPoker\\Menu\\BigRedBox.psd", true);
    loadPictureInto(playHoverPicture, "..\\gfx\\VideoPoker\\Menu\\PlayMO.psd", true);
    for (int v = 0; v < kVariantCount; ++v)
        loadPictureInto(gameIcons[static_cast<size_t>(v)], kGameIconFiles[v], true);

    // Both fonts are built anew on each load, so their colour has to be set again here.
    valueFont = std::make_unique<KenoFont>(&display, "..\\Fonts\\KenoFont29X26.psd");
    valueFont->setColor(240, 255, 2);
    bigValueFont = std::make_unique<MoneyFont>(&display);
    bigValueFont->setColor(240, 255, 2);
    loadInsertMoneyPopup();
    return 0;
}

// ---- drawing ----

void VideoPokerScreen::drawHand0(bool showHolds) {
    for (int j = 0; j < kCardsPerHand; ++j) {
        const int x = boxes::kCardX[j];
        const int y = boxes::cardBox(j).y;
        // A card turns over by its frame number: 0 shows the back, 1-4 the turning pictures, and
        // 5-7 its face from large set 0-2. Frame 6, for example, takes the face from
        // largeCards[1]. A frame above 7 would index past the last set.
        const int frame = flipFrame[static_cast<size_t>(j)];
        const Card* card = hands[0][static_cast<size_t>(j)];
        // The back is the fallback, which also covers a frame of 5 or more with no card in the
        // place.
        Surface* picture = largeCards[0][52].get();
        if (frame >= 1 && frame <= 4) {
            picture = flipFrames[static_cast<size_t>(frame - 1)].get();
        } else if (frame >= 5 && card) {
            picture =
                largeCards[static_cast<size_t>(frame - 5)][static_cast<size_t>(pictureIndex(*card, variant))]
                    .get();
        }
        drawWhole(picture, x, y);
        if (showHolds && holds[static_cast<size_t>(j)])
            drawWhole(holdPicture.get(), kHoldMarkerX[j], kHoldMarkerY);
    }
}

void VideoPokerScreen::drawSmallHand(int hand, bool faces) {
    const Point at = kSmallCardPlaces[hand];
    for (int j = 0; j < kCardsPerHand; ++j) {
        const Card* card = hands[static_cast<size_t>(hand)][static_cast<size_t>(j)];
        // Without faces, or where no card has been dealt, the back is shown. A dealt card that is
        // still face down gets it too, through pictureIndex.
        const int index = faces && card ? pictureIndex(*card, variant) : 52;
        drawWhole(smallCards[static_cast<size_t>(index)].get(), at.x + kSmallCardStep * j, at.y);
    }
}

void VideoPokerScreen::drawHands() {
    for (int h = 0; h < kHands; ++h) {
        const int bet = bets[static_cast<size_t>(h)];
        // A hand without a bet is not in the round and leaves its place empty; this also keeps the
        // marker index below from going under 0.
        if (bet <= 0) continue;
        // The small hands show faces once the draw has begun; while the player chooses holds, only
        // the large hand is open.
        const bool drawn = state == Drawing || state == RoundOver;
        if (h == 0) {
            // While betting, the large hand shows five backs whatever the flip frames hold.
            if (state == Betting) {
                for (int j = 0; j < kCardsPerHand; ++j)
                    drawWhole(largeCards[0][52].get(), boxes::kCardX[j], boxes::cardBox(j).y);
            } else {
                drawHand0(state != Dealing);
            }
        } else {
            drawSmallHand(h, drawn);
        }
        // A bet of 3 takes slot 2, CreditDot3; the cap keeps a larger bet on the last marker.
        drawWhole(betMarkers[static_cast<size_t>(std::min(bet, kMaxBetPerHand) - 1)].get(),
                  kBetMarkerPlaces[h].x, kBetMarkerPlaces[h].y);
        const int64_t win = wins[static_cast<size_t>(h)];
        const int category = categories[static_cast<size_t>(h)];
        // The category indexes winBoxes, so a negative one must be kept out. The box follows the
        // cards because the large hand's box lies on top of them.
        if (drawn && win > 0 && category >= 0) {
            const Point at = kWinBoxPlaces[h];
            drawWhole(winBoxes[static_cast<size_t>(category)].get(), at.x, at.y);
            centred(bigValueFont.get(), BitmapFont::formatThousands(win),
                    Rect{at.x, at.y + 23, at.x + 59, at.y + 46});
        }
    }
}

void VideoPokerScreen::drawPaytable() {
    int k = 0;
    for (int row = kPaytableRows - 1; row >= 0; --row) {
        // A negative category marks a row this game does not use. k counts the rows shown, so
        // skipped ones leave no gap.
        const int category = kRowCategory[variant][row];
        if (category < 0) continue;
        // The first six boxes go down the left side and the rest down the right, 66 pixels apart:
        // the seventh has k = 6 and lands at (703, 26).
        const int x = k < 6 ? 7 : 703;
        const int top = 26 + 66 * (k < 6 ? k : k - 6);
        drawWhole(handBoxes[static_cast<size_t>(category)].get(), x, top);
        // The amounts follow the large hand's bet, even when other hands carry different bets.
        centred(valueFont.get(), BitmapFont::formatThousands(categoryWin(variant, category, bets[0])),
                Rect{x + 7, top + 31, x + 88, top + 60});
        ++k;
    }
}

void VideoPokerScreen::drawCreditsValue() {
    const double value = static_cast<double>(credits) * denomination;
    // The cast gives both branches one pointer type, as KenoFont and MoneyFont are different
    // classes.
    BitmapFont* font = value < kBigValue ? static_cast<BitmapFont*>(valueFont.get()) : bigValueFont.get();
    centred(font, BitmapFont::formatDollarsCents(value), kCreditsValueBox);
}

int VideoPokerScreen::draw() {
    if (!display.backSurface) return 0;
    const int mx = mainWindow.input.mouseX;
    const int my = mainWindow.input.mouseY;
    if (state == Menu) {
        drawPicture(menuPicture.get(), 0, 0);
        const Box game = boxes::kGameIcons[selectedGame];
        drawWhole(bigRedBox.get(), game.x, game.y);
        const Box denominationBox = boxes::denominationBox(selectedDenomination);
        drawWhole(smallRedBox.get(), denominationBox.x, denominationBox.y);
    } else {
        drawPicture(backgroundPicture.get(), 0, 0);
        // The game's icon gives way under the mouse, because drawHover puts the more-games picture
        // in the same corner.
        if (!pointInBox(mx, my, boxes::kMoreGames))
            drawWhole(gameIcons[static_cast<size_t>(variant)].get(), kGameIconPlace.x, kGameIconPlace.y);
        centred(valueFont.get(), BitmapFont::formatDollarsCents(denomination), kDenominationValueBox);
        const double bet = static_cast<double>(totalBet()) * denomination;
        // Below a dollar the bet needs its cents: 45 credits at 0.25 make 11.25. From a dollar up,
        // whole dollars are shown and a fraction is cut off.
        if (denomination < 1.0f) {
            centred(valueFont.get(), BitmapFont::formatDollarsCents(bet), kTotalBetBox);
        } else {
            BitmapFont* font =
                bet < kBigValue ? static_cast<BitmapFont*>(valueFont.get()) : bigValueFont.get();
            centred(font, BitmapFont::formatDollars(static_cast<long long>(std::trunc(bet))), kTotalBetBox);
        }
        // Speed 1 has no unlit picture of its own, so the background shows through.
        if (speed == 0) drawWhole(speedPictures[0].get(), boxes::kSpeed.x, boxes::kSpeed.y);
        if (speed == 2) drawWhole(speedPictures[1].get(), boxes::kSpeed.x, boxes::kSpeed.y);
        drawHands();
        drawPaytable();
        drawCreditsValue();
    }
    // The order is the stacking: the popup covers the table, highlights go over it, and the cursor
    // comes last to stay on top.
    if (popupOpen) drawInsertMoney(*this, kPopupLayout);
    drawHover();
    drawCursor();
    return 0;
}

int VideoPokerScreen::drawHover() {
    const int mx = mainWindow.input.mouseX;
    const int my = mainWindow.input.mouseY;
    if (state == Menu) {
        if (pointInBox(mx, my, boxes::kPlay)) {
            drawWhole(playHoverPicture.get(), boxes::kPlay.x, boxes::kPlay.y);
        } else if (pointInBox(mx, my, boxes::kExit)) {
            drawWhole(exitPicture.get(), boxes::kExit.x, boxes::kExit.y);
        }
        return 0;
    }
    bool lit = false;
    if (pointInBox(mx, my, boxes::kSpeed)) {
        drawWhole(speedPictures[static_cast<size_t>(2 + speed)].get(), boxes::kSpeed.x, boxes::kSpeed.y);
        lit = true;
    }
    for (const Box& box : {boxes::kBetOne, boxes::kBetAllHands, boxes::kMaxBet, boxes::kDealDraw}) {
        // One highlight at a time: kBetAllHands ends at 370 + 116 = 486 while kMaxBet starts at
        // 484, so at x = 485 the earlier box in the list wins.
        if (lit || !pointInBox(mx, my, box)) continue;
        drawSheetBox(backgroundHoverPicture.get(), box);
        lit = true;
    }
    if (!lit && pointInBox(mx, my, boxes::kExit)) {
        drawWhole(exitPicture.get(), boxes::kExit.x, boxes::kExit.y);
    } else if (!lit && pointInBox(mx, my, boxes::kInsertMoney)) {
        drawWhole(insertMoneyPicture.get(), boxes::kInsertMoney.x, boxes::kInsertMoney.y);
    }
    // Stands apart from lit because its box ends at x = 125, left of the other buttons.
    if (pointInBox(mx, my, boxes::kMoreGames))
        drawWhole(moreGamesPicture.get(), kMoreGamesHighlight.x, kMoreGamesHighlight.y);
    return 0;
}
