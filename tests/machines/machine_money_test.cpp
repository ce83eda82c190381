// The one money path of every machine family: inserting money through each family's own popup, at every
// size from a dollar to the whole clamped bankroll and at every distance from the credit cap, never
// changes bankroll + credits × denomination; and the integer conversions themselves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "casino/player_record.h"
#include "engine/clock.h"
#include "machines/animated/bullseye.h"
#include "machines/animated/rerude_divez.h"
#include "machines/machine_money.h"
#include "machines/special_event/bottom_of_the_ninth.h"
#include "machines/special_event/vare_rizez.h"
#include "machines/traditional/five_times_dice_five_line.h"
#include "machines/traditional/rare_find.h"
#include "machines/video_poker/video_poker.h"
#include "tests/machines/reel_money_access.h"

namespace {

// Runs one table of purchases through the insert-money popup of each machine family and compares
// the bankroll and credits before and after. For each case a helper sets the global player's
// bankroll, builds a fresh screen, puts the denomination and credits straight into it, types the
// amount as keys and returns what is left as a Purse. The test then checks both the number of
// credits bought and the total worth in cents. A second test takes the conversion functions alone,
// with amounts where float arithmetic would go wrong.
struct Case {
    const char* name;
    float denomination;
    int64_t creditsBefore;
    int32_t bankroll;
    // Digits of a whole dollar amount, sent key by key. It may be more than fits under the cap;
    // the rest stays in the bankroll.
    const char* typed;
    int64_t reelBought;   // on a reel machine (the 10,000-credit cap)
    int64_t pokerBought;  // on video poker (no cap); -1: not a denomination of its menu
};

// Every purchase is worth exactly the dollars it takes, whatever the size and wherever the cap.
const Case kCases[] = {
    {"$3 at 5c", 0.05f, 0, 3000, "3", 60, 60},
    {"$7 at $5: $2 stay", 5.0f, 0, 3000, "7", 1, 1},
    {"$5 at $1000 buys nothing", 1000.0f, 0, 3000, "5", 0, 0},
    {"9,990 at 5c: less than a dollar's worth fits", 0.05f, 9990, 3000, "5", 0, 100},
    {"9,981 at 5c: 95 cents fit", 0.05f, 9981, 3000, "5", 0, 100},
    {"9,980 at 5c: $1 fits exactly", 0.05f, 9980, 3000, "5", 20, 100},
    {"9,970 at 5c: $1 of the $1.50 that fits", 0.05f, 9970, 3000, "5", 20, 100},
    {"9,999 at 10c", 0.10f, 9999, 3000, "1", 0, -1},
    {"9,985 at 10c: $1 of the $1.50", 0.10f, 9985, 3000, "5", 10, -1},
    {"9,998 at 25c: 50 cents fit", 0.25f, 9998, 3000, "9", 0, 36},
    {"9,990 at 25c: $2 of the $2.50", 0.25f, 9990, 3000, "9", 8, 36},
    {"9,999 at 50c", 0.50f, 9999, 3000, "3", 0, -1},
    {"9,997 at 50c: $1 of the $1.50", 0.50f, 9997, 3000, "3", 2, -1},
    {"9,999 at $1", 1.0f, 9999, 3000, "5", 1, 5},
    {"9,999 at $5", 5.0f, 9999, 3000, "100", 1, 20},
    {"at the cap", 0.05f, 10000, 3000, "100", 0, 2000},
    {"above the cap, where a win took it", 0.25f, 12500, 3000, "100", 0, 400},
    {"$3,355,444 at 5c", 0.05f, 0, 3355444, "3355444", 10000, 67108880},
    {"the whole clamped bankroll at 5c", 0.05f, 0, 999999999, "999999999", 10000, 19999999980},
    {"the whole clamped bankroll at 25c", 0.25f, 0, 999999999, "999999999", 10000, 3999999996},
    {"the whole clamped bankroll at $1000", 1000.0f, 0, 999999999, "999999999", 10000, 999999},
};

struct Purse {
    // 64 bits wide although the case holds 32: value() multiplies it by 100, and 999,999,999
    // dollars in cents does not fit an int32_t.
    int64_t bankroll;
    int64_t credits;
    int popupOpen;
};

// Total worth in cents, which an insertion must leave as it was. For $3 at 50c with 9,997 credits
// it is 300,000 + 499,850 = 799,850 before; $1 buys 2 credits, and 299,900 + 499,950 gives the
// same sum after.
int64_t value(const Purse& p, float denomination) {
    return p.bankroll * 100 + p.credits * machine_money::denominationCents(denomination);
}

// The screens take a denomination as an index into their table. The exact float comparison needs
// the case and the table to hold the same float value; a value that is not in the table gives -1.
int reelDenominationIndex(float denomination) {
    for (size_t i = 0; i < machine_money::kDenominationTable.size(); ++i)
        if (machine_money::kDenominationTable[i] == denomination) return static_cast<int>(i);
    return -1;
}

// Video poker has a menu of its own, so the same denomination can have another index here. Cases
// whose denomination it lacks carry pokerBought -1 and are skipped before this index would be
// used.
int pokerDenominationIndex(float denomination) {
    for (size_t i = 0; i < video_poker::kDenominations.size(); ++i)
        if (video_poker::kDenominations[i] == denomination) return static_cast<int>(i);
    return -1;
}

void type(Screen& m, const char* digits) {
    for (const char* c = digits; *c; ++c) m.handleKey(*c);
    // 13 is Enter, which confirms the typed amount.
    m.handleKey(13);
}

// A reel machine opens with its popup shown: the amount is typed and confirmed there.
template <class M>
Purse insertOnReels(const Case& c) {
    currentPlayer.bankroll = c.bankroll;
    M m;
    ReelMoneyTestAccess::setDenomination(m, reelDenominationIndex(c.denomination));
    // Written into the machine directly, because some cases start at or above the cap, where no
    // purchase could bring the meter.
    ReelMoneyTestAccess::setCredits(m, c.creditsBefore);
    type(m, c.typed);
    return {currentPlayer.bankroll, m.credits, m.insertMoneyOpen};
}

Purse insertOnPoker(const Case& c) {
    currentPlayer.bankroll = c.bankroll;
    VideoPokerScreen m(0);
    // Unlike the reel machines, the poker screen is put into its betting state and has its popup
    // opened by hand; the typed keys are meant for that popup.
    m.state = VideoPokerScreen::Betting;
    ReelMoneyTestAccess::setDenomination(m, pokerDenominationIndex(c.denomination));
    ReelMoneyTestAccess::setCredits(m, c.creditsBefore);
    ReelMoneyTestAccess::setInsertMoneyOpen(m, 1);
    type(m, c.typed);
    return {currentPlayer.bankroll, m.credits, m.popupOpen};
}

class MachineMoney : public ::testing::Test {
protected:
    // The player record is global and the cases leave bankrolls of up to 999,999,999 in it, so it
    // is reset before each test and again after it for whatever runs next.
    void SetUp() override { initPlayerRecord(currentPlayer); }
    void TearDown() override { initPlayerRecord(currentPlayer); }
    ManualClock clock{1000};
};

TEST_F(MachineMoney, EveryFamilysInsertKeepsTheValue) {
    using Insert = Purse (*)(const Case&);
    struct Family {
        const char* name;
        Insert insert;
    };
    const Family reels[] = {
        {"three-reel (DERI RIDI)", &insertOnReels<RareFindScreen>},
        {"five-line (5 DIDER EDOZ 5 ORIZ)", &insertOnReels<FiveTimesDiceFiveLineScreen>},
        {"three-reel bonus (VARE RIZEZ)", &insertOnReels<VareRizezScreen>},
        {"grid (DAVEZUVI)", &insertOnReels<BullseyeScreen>},
        {"hold and respin (ZEDOZI VA VUZ ORIZA)", &insertOnReels<BottomOfTheNinthScreen>},
        {"five-reel (RERUDE DIVEZ)", &insertOnReels<RerudeDivezScreen>},
    };
    for (const Case& c : kCases) {
        // The expected worth comes from the case itself, not from the screen, so it does not
        // depend on what a constructor does to the money.
        const Purse before{c.bankroll, c.creditsBefore, 1};
        for (const Family& f : reels) {
            const Purse after = f.insert(c);
            // The worth alone is not enough, since buying nothing also keeps it. At 25c with 9,990
            // credits there is room for 10 credits, or $2.50, so $2 of the typed $9 buys 8; video
            // poker, without the cap, turns all $9 into 36.
            EXPECT_EQ(after.credits - c.creditsBefore, c.reelBought) << f.name << ": " << c.name;
            EXPECT_EQ(value(after, c.denomination), value(before, c.denomination))
                << f.name << ": " << c.name;
            EXPECT_EQ(after.popupOpen, 0) << f.name << ": " << c.name;
        }
        // Only -1 skips the case. A 0, as for $5 at $1000, still runs and must leave the money
        // alone.
        if (c.pokerBought < 0) continue;
        const Purse after = insertOnPoker(c);
        EXPECT_EQ(after.credits - c.creditsBefore, c.pokerBought) << "video poker: " << c.name;
        EXPECT_EQ(value(after, c.denomination), value(before, c.denomination)) << "video poker: " << c.name;
        EXPECT_EQ(after.popupOpen, 0) << "video poker: " << c.name;
    }
}

TEST_F(MachineMoney, ConversionsAreWholeCents) {
    // Every denomination a machine offers is a whole number of cents.
    for (float d : machine_money::kDenominationTable)
        EXPECT_FLOAT_EQ(static_cast<float>(machine_money::denominationCents(d)) / 100.0f, d);
    for (float d : video_poker::kDenominations)
        EXPECT_FLOAT_EQ(static_cast<float>(machine_money::denominationCents(d)) / 100.0f, d);
    struct Conversion {
        int64_t credits;
        float denomination;
        int64_t dollars;
    };
    // Far beyond a meter's size the float product drifts (0.05f is a shade above 5 cents); cents do not.
    const Conversion cases[] = {{19999999980, 0.05f, 999999999},
                                {19999999999, 0.05f, 999999999},
                                {67108880, 0.05f, 3355444},
                                {3999999996, 0.25f, 999999999},
                                {-21, 0.25f, -5}};
    for (const Conversion& c : cases) {
        // Part dollars are dropped toward zero on both sides of it: 19,999,999,999 credits of 5
        // cents are $999,999,999.95 and give 999,999,999, and -21 quarters are -$5.25 and give -5.
        EXPECT_EQ(machine_money::creditsToDollars(c.credits, c.denomination), c.dollars) << c.credits;
        // The way back is exact only for whole dollars, which at 5 cents means a multiple of 20
        // credits. The case ending in 999 has lost its 95 cents and cannot return.
        if (c.credits > 0 && c.credits % 20 == 0 && c.denomination == 0.05f) {
            EXPECT_EQ(machine_money::dollarsToCredits(c.dollars, c.denomination), c.credits) << c.dollars;
        }
    }
    // The result has to stop at the top of the 64-bit range and not wrap. INT64_MAX is not a
    // multiple of 1000, so no plain product with this denomination could equal it.
    EXPECT_EQ(machine_money::creditsToDollars(machine_money::kCreditCeiling, 1000.0f), INT64_MAX);
}

}  // namespace
