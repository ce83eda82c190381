// Prize prices, purchase and the slot under a click.
#include "casino/prize_vault.h"

#include <gtest/gtest.h>

#include <array>

#include "casino/player_record.h"
#include "engine/load_errors.h"
#include "engine/sound.h"
#include "platform/mixer.h"

namespace {

// The array has 29 entries, more than the 24 prizes with a price, and -1 is what a new player's
// record holds for a prize not owned.
std::array<int32_t, 29> noPrizes() {
    std::array<int32_t, 29> owned;
    owned.fill(-1);
    return owned;
}

// The points must exceed the price, so a purchase leaves at least one: 101 points buy the mug at
// 100 and leave 1, while exactly 100 buy nothing.
TEST(PrizeVault, BuyingNeedsMoreThanThePrice) {
    struct Case {
        const char* name;
        int prize;
        int32_t points;
        PrizeClick expected;
        int32_t pointsAfter;
    };
    const Case cases[] = {
        {"coffee mug at exactly its price", 0, 100, PrizeClick::Ignored, 100},
        {"coffee mug one point above", 0, 101, PrizeClick::Bought, 1},
        {"state of Iowa at 73,000", 23, 73000, PrizeClick::Ignored, 73000},
        {"state of Iowa at 73,001", 23, 73001, PrizeClick::Bought, 1},
        {"no points", 6, 0, PrizeClick::Ignored, 0},
    };
    for (const Case& c : cases) {
        auto owned = noPrizes();
        int32_t points = c.points;
        EXPECT_EQ(clickPrize(c.prize, points, owned), c.expected) << c.name;
        EXPECT_EQ(points, c.pointsAfter) << c.name;
        // Ownership may change only together with a purchase; an ignored click must not leave the
        // prize marked.
        EXPECT_EQ(owned[c.prize] == 1, c.expected == PrizeClick::Bought) << c.name;
    }
}

// Ownership is decided before the points are looked at, so the same click gives Selected with 0
// points and with 5000, and spends nothing.
TEST(PrizeVault, AnOwnedPrizeIsSelectedAndNotBoughtAgain) {
    auto owned = noPrizes();
    owned[2] = 1;
    int32_t points = 0;  // too few to buy it now: it stays owned
    EXPECT_TRUE(isPrizeOwned(owned, 2));
    EXPECT_EQ(clickPrize(2, points, owned), PrizeClick::Selected);
    points = 5000;
    EXPECT_EQ(clickPrize(2, points, owned), PrizeClick::Selected);
    EXPECT_EQ(points, 5000);
    owned[3] = 0;  // anything but 1 is not owned
    EXPECT_FALSE(isPrizeOwned(owned, 3));
}

// Slots run down a column of six before moving right, and the second panel starts at 12: 23 is 12
// + 6 + 5, its second column and bottom row. Right and bottom edges belong to the slot, so x = 98
// is still the mug and x = 99 is the calling card.
TEST(PrizeVault, SlotsOnTheScreen) {
    struct Case {
        const char* name;
        int x, y;
        int expected;
    };
    const Case cases[] = {
        {"coffee mug top left corner", 10, 90, 0},
        {"left of the left panel", 9, 90, -1},
        {"calling card", 99, 90, 6},
        {"coffee mug right edge", 98, 90, 0},
        {"GPS receiver", 617, 90, 12},
        {"state of Iowa bottom right", 616 + 90 + 88, 87 + 344 + 67, 23},
        {"below the panels", 10, 87 + 344 + 68, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(prizeSlotAt(c.x, c.y), c.expected) << c.name;
}

TEST(PrizeVault, OneClickOnASharedEdgeBuysOnePrize) {
    // Coffee mug (y 90-157) and tennis racquet (y 157-224) share row 157.
    const int x = 20, y = 87 + 70;
    ASSERT_TRUE(pointInBox(x, y, prizeSlotBox(0)));
    ASSERT_TRUE(pointInBox(x, y, prizeSlotBox(1)));
    auto owned = noPrizes();
    int32_t points = 10000;
    // Both boxes contain the point, and the lower slot wins. Asking for one slot, instead of
    // testing each box in turn, keeps a click from also taking 500 for the racquet: 10000 - 100 =
    // 9900.
    const int prize = prizeSlotAt(x, y);
    EXPECT_EQ(prize, 0);
    EXPECT_EQ(clickPrize(prize, points, owned), PrizeClick::Bought);
    EXPECT_EQ(points, 9900);
    EXPECT_NE(owned[1], 1);
}

// A prize's index is its slot on the screen and its place in the player's record, so the order
// matters as much as the amounts. Prices rise down each column of six.
TEST(PrizeVault, PricesInPanelOrder) {
    const int prices[kPrizeCount] = {100,   500,   1150, 2200, 3300, 4200,  200,   850,
                                     2000,  3100,  3800, 5000, 5500, 7200,  8300,  10450,
                                     21700, 48000, 6000, 7900, 8950, 15000, 30000, 73000};
    for (int i = 0; i < kPrizeCount; ++i) {
        EXPECT_EQ(kPrizes[i].price, prices[i]) << kPrizes[i].name;
        EXPECT_EQ(kPrizes[i].panel, i < 12 ? 0 : 1) << kPrizes[i].name;
    }
}

}  // namespace

namespace {

// The screen works on the global player, sound system and list of load errors, so each test starts
// and ends with these reset.
class PrizeVaultScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        initPlayerRecord(currentPlayer);
        // A mixer nobody drains: there are no sound files here, so each prize sound loaded is recorded.
        soundSystem.device = &mixer;
        clearLoadErrors();
    }
    void TearDown() override {
        // The mixer is a member of the fixture and is destroyed after this, so the global pointer
        // must be dropped first.
        soundSystem.device = nullptr;
        clearLoadErrors();
        initPlayerRecord(currentPlayer);
    }
    // How many times the prize sounds were loaded since the last call.
    static int prizeSoundsLoaded() {
        int count = 0;
        // rfind with position 0 matches only at the start of the path, so other failed loads are
        // not counted.
        for (const std::string& path : loadErrors()) count += path.rfind("..\\sounds\\PrizeVault\\", 0) == 0;
        // Emptying the list makes each call count only what happened after the one before.
        clearLoadErrors();
        return count;
    }
    platform::Mixer mixer;
};

// The steps build on each other: 150 points pay for the mug at 100, and the 50 left are too few
// for the racquet at 500.
TEST_F(PrizeVaultScreenTest, ABoughtPrizeIsSelectedAndTheViewsFollowIt) {
    currentPlayer.vipPoints = 150;
    PrizeVaultScreen vault;
    const int viewX = PrizeVaultScreen::kButtonStrip.x + 300, viewY = PrizeVaultScreen::kButtonStrip.y + 30;
    vault.handleClick(viewX, viewY);  // nothing selected yet
    vault.handleClick(560, 150);      // nor a sound to replay
    EXPECT_EQ(vault.secondView, 0);
    EXPECT_EQ(prizeSoundsLoaded(), 0);

    vault.handleClick(20, 100);  // coffee mug
    EXPECT_EQ(prizeSoundsLoaded(), 1);
    EXPECT_EQ(currentPlayer.vipPoints, 50);
    EXPECT_EQ(currentPlayer.prizeOwned[0], 1);
    EXPECT_EQ(vault.selectedPrize, 0);

    vault.handleClick(20, 170);  // tennis racquet: too dear
    // A click that buys nothing keeps the earlier selection, so the view button still has a prize
    // to act on.
    EXPECT_EQ(vault.selectedPrize, 0);
    EXPECT_NE(currentPlayer.prizeOwned[1], 1);

    vault.handleClick(viewX, viewY);
    EXPECT_EQ(vault.secondView, 1);
    vault.handleClick(20, 100);  // the owned mug again: view 1, nothing spent, its sound stopped
    // Selecting a prize returns to the first view, even when it is the prize already selected.
    EXPECT_EQ(vault.secondView, 0);
    EXPECT_EQ(currentPlayer.vipPoints, 50);
    EXPECT_EQ(prizeSoundsLoaded(), 0);
    vault.handleClick(560, 150);  // sound replay
    EXPECT_EQ(prizeSoundsLoaded(), 1);
    vault.tick();
}

TEST_F(PrizeVaultScreenTest, ButtonsLeadToTheLobbyAndTheStatistics) {
    PrizeVaultScreen vault;
    vault.handleClick(PrizeVaultScreen::kButtonStrip.x + 10, PrizeVaultScreen::kButtonStrip.y + 30);
    EXPECT_EQ(vault.nextScreenId, kLobbyScreenId);
    // The same screen object is used again, so the second click must replace the lobby as the next
    // screen.
    vault.handleClick(PrizeVaultScreen::kButtonStrip.x + 650, PrizeVaultScreen::kButtonStrip.y + 30);
    EXPECT_EQ(vault.nextScreenId, kStatsScreenId);
}

}  // namespace
