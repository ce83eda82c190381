// What the video poker screen draws where: card pictures by card and game, the hands by state, hold
// markers, win boxes and the paytable's columns. Pictures are one-colour stand-ins, so a pixel tells
// which picture was drawn there.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "casino/bitmap_font.h"
#include "casino/player_record.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/surface.h"
#include "engine/window.h"
#include "machines/video_poker/video_poker.h"
#include "tests/machines/reel_money_access.h"

namespace {

using namespace video_poker;
using VP = VideoPokerScreen;
namespace boxes = video_poker_boxes;

// Reads one 32-bit pixel of the back surface. Nothing checks the position, so it must lie inside
// the 800 x 600 picture.
uint32_t pixel(int x, int y) {
    return reinterpret_cast<uint32_t*>(display.backSurface->row(y))[x];
}

std::unique_ptr<Surface> solid(int w, int h, uint32_t colour) {
    auto s = std::make_unique<Surface>();
    s->create(&display, w, h);
    s->fill(colour);
    return s;
}

constexpr uint32_t kBackground = 0x000001;
constexpr uint32_t kLargeBack = 0x0000B0;
constexpr uint32_t kSmallBack = 0x0000C0;
constexpr uint32_t kHold = 0x00D000;
constexpr uint32_t kWinBox = 0x00E000;
// The top hex digit names the picture set and the low digits the card: index 5 of the second set
// is 0x200005. Sets 1 to 3, the small faces at 5 and the paytable boxes at 6 cannot collide, so
// one pixel identifies both the kind of picture and its index.
uint32_t largeFace(int set, int index) {
    return 0x100000 * static_cast<uint32_t>(set + 1) + static_cast<uint32_t>(index);
}
uint32_t smallFace(int index) {
    return 0x500000 + static_cast<uint32_t>(index);
}
uint32_t handBox(int category) {
    return 0x600000 + static_cast<uint32_t>(category);
}

class VideoPokerDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        pinRandomSeed(false);
        seedRandom(3);
        pinRandomSeed(true);
        initPlayerRecord(currentPlayer);
        display.pixelFormat = std::make_unique<PixelFormat>();
        // With these masks a colour is stored as 0xRRGGBB, so the value read back equals the one a
        // picture was filled with.
        display.pixelFormat->setMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
        display.backSurface = std::make_unique<Surface>();
        display.backSurface->create(&display, 800, 600);
        m = std::make_unique<VP>(0);
        m->backgroundPicture = solid(800, 600, kBackground);
        for (int i = 0; i < VP::kCardPictures; ++i) {
            // Index 52 is the card back. It gets one colour in all three large sets, because a
            // back is drawn before any set is chosen.
            m->smallCards[static_cast<size_t>(i)] = solid(60, 86, i == 52 ? kSmallBack : smallFace(i));
            for (int set = 0; set < 3; ++set)
                m->largeCards[static_cast<size_t>(set)][static_cast<size_t>(i)] =
                    solid(122, 177, i == 52 ? kLargeBack : largeFace(set, i));
        }
        m->holdPicture = solid(92, 28, kHold);
        for (int c = 0; c < kCategoryCount; ++c) {
            // Paytable boxes get a colour for each category, but all win boxes share one, so a
            // test can see that a win box is there but not which hand it names.
            m->handBoxes[static_cast<size_t>(c)] = solid(95, 64, handBox(c));
            m->winBoxes[static_cast<size_t>(c)] = solid(60, 48, kWinBox);
        }
        // Parks the mouse in the top right corner, away from every spot these tests read.
        mainWindow.input.mouseX = 790;
        mainWindow.input.mouseY = 5;
        m->state = VP::Betting;
        ReelMoneyTestAccess::setDenomination(*m, 2);  // $1
    }
    void TearDown() override {
        // The screen goes first because its pictures were created on the display; the back surface
        // and the pixel format follow.
        m.reset();
        display.backSurface.reset();
        display.pixelFormat.reset();
        initPlayerRecord(currentPlayer);
        pinRandomSeed(false);
    }

    ManualClock clock{100};
    std::unique_ptr<VP> m;
};

TEST(VideoPokerPictures, PictureIndexByCardAndGame) {
    struct Case {
        Card card;
        int variant;
        int index;
    };
    // Ordinary cards run in fours from the ace, suits in the order H, C, D, S: the two of clubs is
    // 4 + 1 = 5 and the king of diamonds 12 x 4 + 2 = 50. After the 52 faces come the back, 52,
    // and the joker, 53. In Deuces Wild the twos have their own pictures from 54, so the two of
    // clubs becomes 55 there, while the king keeps its number.
    const Case cases[] = {
        {Card(kAce, kHearts, 1), kJacksOrBetter, 0},
        {Card(kAce, kSpades, 1), kJacksOrBetter, 3},
        {Card(kTwo, kClubs, 1), kJacksOrBetter, 5},
        {Card(kTwo, kClubs, 1), kDeucesWild, 55},
        {Card(kTwo, kHearts, 1), kDeucesWild, 54},
        {Card(kTwo, kSpades, 1), kDeucesWild, 57},
        {Card(kKing, kDiamonds, 1), kDeucesWild, 50},
        {Card(kAce, kJokerSuit, 1), kJokersWild, 53},
        {Card(0, 0, 0), kJokersWild, 52},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VP::pictureIndex(c.card, c.variant), c.index) << c.card.rank << "/" << c.card.suit;
}

TEST_F(VideoPokerDrawTest, BettingShowsBacksOnTheHandsWithABet) {
    // Hand 0 is drawn with the large cards and the others with the small ones. Hand 4 is the first
    // without a bet, so its place must still show the background.
    m->bets = {1, 2, 1, 5, 0, 0, 0, 0, 0, 0};
    m->draw();
    for (int j = 0; j < 5; ++j) EXPECT_EQ(pixel(boxes::kCardX[j] + 60, 400), kLargeBack) << "card " << j;
    EXPECT_EQ(pixel(106 + 80 + 30, 50), kSmallBack);  // hand 1's last card
    EXPECT_EQ(pixel(508 + 30, 50), kSmallBack);       // hand 3
    EXPECT_EQ(pixel(106 + 30, 150), kBackground);     // hand 4 has no bet
}

TEST_F(VideoPokerDrawTest, HandsByState) {
    m->bets = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    m->startDeal();
    // The frame picks the picture: 0 is still the back, 5, 6 and 7 step through the three large
    // sets, and 7 is the finished card. The different frames let one draw check all of them.
    m->flipFrame = {7, 6, 5, 0, 7};
    m->draw();
    // Looks up the picture of the card actually dealt, so the checks hold whatever the seed deals.
    const auto face = [&](int hand, int j) {
        return VP::pictureIndex(*m->hands[static_cast<size_t>(hand)][static_cast<size_t>(j)], 0);
    };
    EXPECT_EQ(pixel(boxes::kCardX[0] + 60, 400), largeFace(2, face(0, 0))) << "frame 7: the third set";
    EXPECT_EQ(pixel(boxes::kCardX[1] + 60, 400), largeFace(1, face(0, 1)));
    EXPECT_EQ(pixel(boxes::kCardX[2] + 60, 400), largeFace(0, face(0, 2)));
    EXPECT_EQ(pixel(boxes::kCardX[3] + 60, 400), kLargeBack);
    EXPECT_EQ(pixel(106 + 80 + 30, 50), kSmallBack) << "the small hands stay face down until the draw";

    // Setting the state and the last flip frame by hand skips the animation. Cards 1 and 4 are
    // held, so markers appear at their places but not at card 0's.
    m->state = VP::Holding;
    m->flipFrame.fill(7);
    m->holds = {0, 1, 0, 0, 1};
    m->draw();
    EXPECT_EQ(pixel(235 + 10, 303 + 10), kHold);
    EXPECT_EQ(pixel(594 + 10, 303 + 10), kHold);
    EXPECT_NE(pixel(113 + 10, 303 + 10), kHold);

    // Replacements are drawn by hand for the two hands that have a bet. The wins and categories
    // are written afterwards, so the win box checks do not depend on which cards came up.
    m->startDraw();
    m->state = VP::RoundOver;
    m->drawReplacements(0);
    m->drawReplacements(1);
    m->wins = {0, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    m->categories = {-1, kTwoPair, -1, -1, -1, -1, -1, -1, -1, -1};
    m->draw();
    // This reads at height 30 because hand 1's win box begins at 57 and must not be what the pixel
    // shows.
    EXPECT_EQ(pixel(106 + 80 + 30, 30), smallFace(face(1, 4))) << "hand 1 shows its own cards";
    EXPECT_EQ(pixel(156 + 5, 57 + 5), kWinBox);
    EXPECT_NE(pixel(367 + 5, 419 + 5), kWinBox) << "hand 0 won nothing";
}

TEST_F(VideoPokerDrawTest, PaytableColumns) {
    // k counts paytable rows from the top, best hand first: 0 to 5 fill the left column and the
    // rest the right one, 66 pixels apart. Jacks or Better has nine rows, so its last k is 8 and
    // sits at 26 + 66 x 2 = 158.
    struct Case {
        int variant;
        int leftTopCategory;   // k = 0
        int rightTopCategory;  // k = 6
        int rightLastCategory;
        int rightLastK;
    };
    const Case cases[] = {
        {kJacksOrBetter, kNaturalRoyalFlush, kThreeOfAKind, kJacksOrBetterPair, 8},
        {kTriplePremiumPoker, kNaturalRoyalFlush, kFourFivesToKings, kJacksOrBetterPair, 12},
        {kDeucesWild, kNaturalRoyalFlush, kFullHouse, kThreeOfAKind, 9},
    };
    for (const Case& c : cases) {
        m->variant = c.variant;
        m->draw();
        EXPECT_EQ(pixel(7 + 3, 26 + 3), handBox(c.leftTopCategory)) << c.variant;
        EXPECT_EQ(pixel(703 + 3, 26 + 3), handBox(c.rightTopCategory)) << c.variant;
        EXPECT_EQ(pixel(703 + 3, 26 + 66 * (c.rightLastK - 6) + 3), handBox(c.rightLastCategory))
            << c.variant;
    }
}

// Text read back off the screen: each font gets a sheet whose pixels name the font, the cell and the
// column, so a row of pixels spells the glyphs drawn and the font that drew them.
constexpr uint32_t kValueFontTag = 0xA, kBigValueFontTag = 0xB;

// A pixel holds the tag, the cell plus 1 and the column in the glyph: the value font's cell 3
// begins with 0xA04000. Adding 1 keeps cell 0 from looking like an empty cell field.
void giveCodedSheet(BitmapFont& font, uint32_t tag) {
    constexpr int kCells = 41;  // every cell the two fonts use
    auto sheet = solid(kCells * font.cellWidth, font.cellHeight, 0);
    sheet->createAlphaMask();
    for (int y = 0; y < sheet->height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(sheet->row(y));
        for (int x = 0; x < sheet->width; ++x)
            row[x] = tag << 20 | uint32_t(x / font.cellWidth + 1) << 12 | uint32_t(x % font.cellWidth);
    }
    // A fully opaque mask keeps the codes from being blended with what lies beneath, which would
    // make them unreadable.
    std::fill(sheet->alphaMask->bytes.begin(), sheet->alphaMask->bytes.end(), uint8_t(255));
    font.sheet = std::move(sheet);
}

// The glyphs that font (tagged tag) drew on row y between x0 and x1.
std::string textOnRow(BitmapFont& font, uint32_t tag, int y, int x0, int x1) {
    std::string text;
    for (int x = x0; x < x1; ++x) {
        const uint32_t v = pixel(x, y);
        // Only a glyph's first column counts, so each glyph is read once however wide it is. A
        // glyph that starts left of x0 is therefore missed.
        if (v >> 20 != tag || (v & 0xFF) != 0) continue;
        const int cell = int((v >> 12) & 0xFF) - 1;
        // Turns the cell back into a character by asking the font where it keeps each one. A glyph
        // outside this set is skipped, so a new symbol in an amount must be added here to be seen.
        for (char c : std::string("$0123456789,.")) {
            if (font.glyphIndex(c) == cell) {
                text += c;
                break;
            }
        }
    }
    return text;
}

// Adds readable fonts to the screen of the base fixture, whose SetUp must run first because it
// creates that screen.
class VideoPokerTextTest : public VideoPokerDrawTest {
protected:
    void SetUp() override {
        VideoPokerDrawTest::SetUp();
        m->valueFont = std::make_unique<KenoFont>(&display);
        m->bigValueFont = std::make_unique<MoneyFont>(&display);
        giveCodedSheet(*m->valueFont, kValueFontTag);
        giveCodedSheet(*m->bigValueFont, kBigValueFontTag);
    }
    // What each font drew in a box (left, top, right, bottom), read across its middle row.
    std::pair<std::string, std::string> textIn(int left, int top, int right, int bottom) {
        // One row is enough, since the coded sheet repeats the same values on every row. An empty
        // string in the result means that font drew nothing in the box.
        const int y = (top + bottom) / 2;
        return {textOnRow(*m->valueFont, kValueFontTag, y, left, right),
                textOnRow(*m->bigValueFont, kBigValueFontTag, y, left, right)};
    }
};

// The natural royal's row shows 8000 at hand 0's maximum bet of 10 credits in every game, the table pay
// times the bet below it.
TEST_F(VideoPokerTextTest, TheRoyalRowShows8000AtTheMaximumBet) {
    struct Case {
        int variant;
        int bet;
        const char* shown;
    };
    // Below the maximum the amount is the table pay times the bet: 250 x 9 = 2,250 in Jacks or
    // Better and 400 x 9 = 3,600 in the triple game. At 10 the fixed 8,000 replaces it, where 250
    // x 10 would have shown 2,500.
    const Case cases[] = {
        {kJacksOrBetter, 10, "8,000"},      {kJacksOrBetter, 9, "2,250"},
        {kJacksOrBetter, 5, "1,250"},       {kJacksOrBetter, 1, "250"},
        {kDoublePremiumPoker, 10, "8,000"}, {kTriplePremiumPoker, 10, "8,000"},
        {kTriplePremiumPoker, 9, "3,600"},  {kJokersWild, 10, "8,000"},
        {kDeucesWild, 10, "8,000"},
    };
    for (const Case& c : cases) {
        m->variant = c.variant;
        // Only hand 0 has a bet, so the amount shown must come from that hand.
        m->bets = {c.bet, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        m->draw();
        // The royal is the left column's first row: its amount box (14,57)-(95,86).
        EXPECT_EQ(textIn(14, 57, 95, 86), std::make_pair(std::string(c.shown), std::string()))
            << "game " << c.variant << ", bet " << c.bet;
    }
}

// From $100,000 the total bet and the credits' value are drawn in the money font.
TEST_F(VideoPokerTextTest, ValuesFrom100000AreDrawnInTheMoneyFont) {
    ReelMoneyTestAccess::setDenomination(*m, 6);  // $1000
    struct Case {
        int betPerHand;  // on all ten hands
        int64_t credits;
        std::pair<std::string, std::string> totalBet, creditsValue;  // {in the value font, in the money font}
    };
    // The cases sit on both sides of the limit: ten hands at 9 credits of $1000 make $90,000, at
    // 10 they make $100,000; 99 credits are worth $99,000 and 100 reach the limit. The credits'
    // value is written with cents and the total bet without. Each pair leaves one side empty,
    // which also proves that the amount is not drawn in both fonts.
    const Case cases[] = {
        {9, 99, {"$90,000", ""}, {"$99,000.00", ""}},
        {10, 100, {"", "$100,000"}, {"", "$100,000.00"}},
    };
    for (const Case& c : cases) {
        m->bets.fill(c.betPerHand);
        ReelMoneyTestAccess::setCredits(*m, c.credits);
        m->draw();
        EXPECT_EQ(textIn(17, 529, 129, 558), c.totalBet) << "bet " << c.betPerHand;
        EXPECT_EQ(textIn(101, 562, 249, 594), c.creditsValue) << "credits " << c.credits;
    }
}

}  // namespace
