// What holds for every three-reel machine: the factory builds it, its bet keys act with the paytable
// page shown only where its rules say so, and its strip picture holds every window it cuts, nudged ones
// included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "casino/player_record.h"
#include "casino/screen_factory.h"
#include "engine/clock.h"
#include "machines/machine_art.h"
#include "machines/machine_registry.h"
#include "machines/traditional/three_reel_machine.h"
#include "tests/machines/reel_money_access.h"
#include "tests/machines/traditional/three_reel_game_access.h"

namespace {

// The machines whose Enter, M and N also bet with the paytable page shown.
constexpr int kKeysOnPage[] = {6, 10, 11, 13, 14};

// The expected ids are listed in the test and not read from the machines' rules, so a machine that
// starts or stops taking bets on the page fails until kKeysOnPage agrees. An id that is not listed
// means the keys must do nothing.
bool betKeysOnPage(int id) {
    for (const int k : kKeysOnPage) {
        if (k == id) return true;
    }
    return false;
}

class ThreeReelMachinesTest : public ::testing::Test {
protected:
    // The seed pin is lifted around seedRandom and set for the test body, so the draws start from
    // the same seed in each test. The bankroll is set after initPlayerRecord, which would
    // otherwise reset it.
    void SetUp() override {
        registerMachines();
        pinRandomSeed(false);
        seedRandom(5);
        pinRandomSeed(true);
        initPlayerRecord(currentPlayer);
        currentPlayer.bankroll = 1000;
    }
    void TearDown() override {
        initPlayerRecord(currentPlayer);
        pinRandomSeed(false);
    }
    // Returns null if the screen is of another kind or was not built at all; a screen of another
    // kind is destroyed here by its unique_ptr.
    static std::unique_ptr<ThreeReelMachine> build(int id) {
        std::unique_ptr<Screen> screen = buildScreen(id, 0);
        auto* machine = dynamic_cast<ThreeReelMachine*>(screen.get());
        if (!machine) return nullptr;
        // The old owner lets go before the new one takes over the same object, so it is deleted
        // exactly once.
        screen.release();
        return std::unique_ptr<ThreeReelMachine>(machine);
    }

    // Every registered machine that is a three-reel machine.
    static std::vector<int> threeReelIds() {
        std::vector<int> ids;
        for (const MachineEntry& entry : machineRegistry()) {
            if (build(entry.screenId)) ids.push_back(entry.screenId);
        }
        return ids;
    }

    ManualClock clock{2000};
};

TEST_F(ThreeReelMachinesTest, TheFactoryBuildsEachMachine) {
    const std::vector<int> ids = threeReelIds();
    // The fixed ids guard the search itself: the other tests loop over what threeReelIds finds and
    // would pass without checking anything if it came back empty. Further ids are allowed.
    for (const int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) {
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << "screen id " << id;
    }
    for (const int id : ids) {
        auto m = build(id);
        ASSERT_NE(m, nullptr) << "screen id " << id;
        EXPECT_EQ(m->id, id);
        EXPECT_EQ(m->machineRules().screenId, id);
        EXPECT_EQ(m->insertMoneyOpen, 1) << "screen id " << id;
        EXPECT_EQ(m->spinState, 1) << "screen id " << id;
        for (int r = 0; r < 3; ++r) {
            EXPECT_GE(ThreeReelGameTestAccess::reelPosition(*m)[r], 0);
            EXPECT_LT(ThreeReelGameTestAccess::reelPosition(*m)[r], m->stopCount());
        }
    }
}

// Each key is tried on a newly built machine, both idle and after a finished round, so no bet
// carries over from one case to the next.
TEST_F(ThreeReelMachinesTest, BetKeysWithThePaytablePageShown) {
    struct Key {
        int ch;
        bool spins;  // false: bets one coin
    };
    const Key keys[] = {{13, true}, {'M', true}, {'m', true}, {'N', false}, {'n', false}};
    for (const int id : threeReelIds()) {
        for (const bool fromRoundOver : {false, true}) {
            for (const Key& k : keys) {
                auto m = build(id);
                // A new machine opens with this popup shown, and Enter would go to the popup
                // instead of placing a bet.
                ReelMoneyTestAccess::setInsertMoneyOpen(*m, 0);
                ReelMoneyTestAccess::setIntroPlayed(*m, 1);
                ReelMoneyTestAccess::setCredits(*m, 20);
                ThreeReelGameTestAccess::setLastBet(*m, 2);
                ThreeReelGameTestAccess::setPaytableOpen(*m, 1);
                if (fromRoundOver) {
                    ThreeReelGameTestAccess::setState(*m, m->machineRules().states.roundOver);
                    // These 2 coins stand for the round just played. A single-coin key must start
                    // a new bet from them: the checks below want 1 coin and 19 credits, not 3
                    // coins, and no refund of the old bet.
                    ThreeReelGameTestAccess::setCoins(*m, 2);
                }
                m->handleKey(k.ch);
                const std::string what = "screen id " + std::to_string(id) + ", key " + std::to_string(k.ch) +
                                         (fromRoundOver ? " after a spin" : "");
                const auto& s = m->machineRules().states;
                if (!betKeysOnPage(id)) {
                    // On these machines the page swallows the key: neither the state nor the
                    // credits may move.
                    EXPECT_EQ(m->spinState, fromRoundOver ? s.roundOver : s.idle) << what;
                    EXPECT_EQ(m->credits, 20) << what;
                } else if (k.spins) {
                    EXPECT_EQ(m->spinState, s.spinStart) << what;
                    // Enter repeats the last bet, set to 2 above, while M and m bet the machine's
                    // maximum whatever was bet before.
                    EXPECT_EQ(m->coins, k.ch == 13 ? 2 : m->machineRules().maxCoins) << what;
                } else {
                    EXPECT_EQ(m->spinState, s.idle) << what;
                    EXPECT_EQ(m->coins, 1) << what;
                    EXPECT_EQ(m->credits, 19) << what;
                }
                EXPECT_EQ(m->paytableOpen, 1) << what;  // a spin runs behind the page
            }
        }
    }
}

// A reel window is cut out of a tall strip picture, so a stop whose window ran past either end
// would be drawn from rows that do not exist. A nudge moves the window further, which matters most
// at the first and last stops.
TEST_F(ThreeReelMachinesTest, StripPicturesHoldEveryWindowAndEveryNudge) {
    const std::vector<StripArt> art = machineStripArt();
    for (const int id : threeReelIds()) {
        auto m = build(id);
        const auto& rules = m->machineRules();
        const StripArt* strip = nullptr;
        for (const StripArt& a : art) {
            // The pointer refers into art, which must stay alive and unchanged for as long as
            // strip is used.
            if (a.gamePath == rules.files.reelStrip) strip = &a;
        }
        ASSERT_NE(strip, nullptr) << "screen id " << id;
        // Every reel's own strip and blur are drawn too, each file once.
        for (int reel = 0; reel < 3; ++reel) {
            for (const char* file : {rules.files.stripFile(reel), rules.files.blurFile(reel)}) {
                int found = 0;
                // Counts the matches: 0 means the file is never drawn, 2 that it is drawn twice.
                for (const StripArt& a : art) found += a.gamePath == file;
                EXPECT_EQ(found, 1) << "screen id " << id << ", " << file;
            }
        }
        // The standard face's strips run on past both ends; a face of its own (the grid's cells) cuts
        // one cell per stop.
        const three_reel::Layout& face = m->layout;
        // Compares addresses, not contents, so face must stay a reference. A machine with its own
        // layout object takes the other branch even if the numbers are equal.
        if (&face == &three_reel::kStandardLayout) {
            ASSERT_EQ(strip->stopLabels.size(), three_reel::stripPictureStops(rules).size());
        } else {
            ASSERT_EQ(strip->stopLabels.size(), static_cast<size_t>(m->stopCount()));
        }
        const int rows = strip->pictureHeight();
        for (int stop = 0; stop < m->stopCount(); ++stop) {
            // The pitch may be fractional, so the row is rounded down after multiplying; rounding
            // the pitch first would let the error grow with each stop.
            const int top = face.stripTop + static_cast<int>(std::floor(face.stripPitch * stop));
            // The sign of the direction decides which end is at risk: with -1 the window moves up
            // 34 rows, so a top below 34 would fail the first check.
            const int shift = 34 * three_reel::nudgeDirection(rules, stop);
            EXPECT_GE(top + shift, 0) << "screen id " << id << ", stop " << stop;
            EXPECT_LE(top + shift + face.reelHeight, rows) << "screen id " << id << ", stop " << stop;
        }
    }
}

}  // namespace
