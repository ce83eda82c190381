// Every figure of the statistics pages, on records filled by hand.
#include "casino/statistics_screen.h"

#include <gtest/gtest.h>

#include <map>

#include "casino/player_record.h"

namespace {

// Lets a test ask for a figure by its label instead of its position. Of two lines with the same
// label the later one wins, and looking up an absent label with [] adds an empty value, so the
// comparison fails without a crash.
std::map<std::string, std::string> byLabel(const std::vector<StatLine>& lines) {
    std::map<std::string, std::string> values;
    for (const StatLine& line : lines) values[line.label] = line.value;
    return values;
}

PlayerRecord freshRecord() {
    PlayerRecord r{};
    initPlayerRecord(r);
    return r;
}

TEST(StatsFigures, SlotPage) {
    PlayerRecord r = freshRecord();
    const int id = 20;  // DUVIZU RADOD keeps a bonus figure
    r.stat(PlayerStat::TimePlayed, id) = 1800;
    r.stat(PlayerStat::Bets, id) = 40;
    r.setStatFloat(PlayerStat::MoneyBet, id, 100.0f);
    r.setStatFloat(PlayerStat::WonLoss, id, -50.0f);
    r.stat(PlayerStat::Spins, id) = 40;
    r.stat(PlayerStat::SpinsWon, id) = 10;
    r.stat(PlayerStat::SpinsLost, id) = 30;
    r.stat(PlayerStat::WinningStreak, id) = 3;
    r.stat(PlayerStat::LosingStreak, id) = 7;
    r.stat(PlayerStat::LargestWin, id) = 25;
    r.stat(PlayerStat::HighPays, id) = 2;
    r.stat(PlayerStat::LowPays, id) = 8;
    r.stat(PlayerStat::LargestBonusWin, id) = 1500;

    const std::vector<StatLine> lines = slotStatLines(r, id);
    // Worked from the record above: 100 / 40 bets is $2.50 a bet, the return is (100 - 50) / 100 =
    // 50%, and -50 in 1800 seconds is -100 an hour. 10 and 30 of 40 spins give 25% and 75%. Rows
    // are 15 apart, with 165 and 345 left empty as gaps between blocks. The largest win is shown
    // as money, the largest bonus win as a plain number.
    const std::vector<std::pair<int, std::string>> expected = {
        {75, "40"},      {90, "$100.00"},   {105, "$2.50"}, {120, "-$50.00"},
        {135, "50.00%"}, {150, "-$100.00"},  // half an hour: the rate is scaled, not divided by zero hours
        {180, "40"},     {195, "10"},       {210, "30"},    {225, "25.00%"},
        {240, "75.00%"}, {255, "3"},        {270, "7"},     {285, "$25.00"},
        {300, "1500"},   {315, "2"},        {330, "8"},     {360, "0 hrs 30 min 0 sec"},
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].y, expected[i].first) << lines[i].label;
        EXPECT_EQ(lines[i].value, expected[i].second) << lines[i].label;
    }
    EXPECT_EQ(lines[4].label, "% Return on Bets:");
    EXPECT_EQ(lines[5].label, "Avg. Win/Loss per Hour:");
}

// Bets, money bet, spins and seconds are all zero here, so each ratio has a zero divisor. The
// short forms "$0" and "0%" are the results for that case; a computed figure has two decimals.
TEST(StatsFigures, AMachineNeverPlayed) {
    const PlayerRecord r = freshRecord();
    auto values = byLabel(slotStatLines(r, 0));
    EXPECT_EQ(values["Total # of Bets:"], "0");
    EXPECT_EQ(values["Total Money Bet:"], "$0.00");
    EXPECT_EQ(values["Average Bet:"], "$0");
    EXPECT_EQ(values["Total Won/Loss:"], "$0.00");
    EXPECT_EQ(values["% Return on Bets:"], "0%");
    EXPECT_EQ(values["Avg. Win/Loss per Hour:"], "$0.00");
    EXPECT_EQ(values["% Spins Won:"], "0%");
    EXPECT_EQ(values["% Spins Lost:"], "0%");
    EXPECT_EQ(values["Total Time Played:"], "0 hrs 0 min 0 sec");
    // Uses count, not [], because [] would insert the label and make it look present.
    EXPECT_EQ(values.count("Largest Bonus Win:"), 0u);
}

// The ids with a bonus figure are not one run: 17, 20 and 26 have it while 19 between them does
// not, and it is back at 32 and 44.
TEST(StatsFigures, BonusRowOnlyForBonusMachines) {
    struct Case {
        int id;
        bool shown;
    };
    const Case cases[] = {{17, true},  {19, false}, {20, true}, {26, true}, {12, false}, {27, false},
                          {31, false}, {32, true},  {44, true}, {0, false}, {16, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(StatsScreen::hasBonusStat(c.id), c.shown) << c.id;
        // Ids 27 to 31 are the video poker machines, whose page comes from pokerStatLines, so for
        // them just the predicate is checked.
        if (c.id < 27 || c.id > 31) {
            EXPECT_EQ(byLabel(slotStatLines(freshRecord(), c.id)).count("Largest Bonus Win:"),
                      c.shown ? 1u : 0u)
                << c.id;
        }
    }
}

// 3725 seconds are 3600 + 2 * 60 + 5. The hourly rate is the amount times 3600 over the seconds:
// 7200 in 7200 seconds gives 3,600 and 10 in one second gives 36,000. Zero and negative divisors
// both give the zero text.
TEST(StatsFigures, Formats) {
    EXPECT_EQ(formatTimePlayed(3725), "1 hrs 2 min 5 sec");
    EXPECT_EQ(formatTimePlayed(59), "0 hrs 0 min 59 sec");
    EXPECT_EQ(formatStatPercent(1, 3), "33.33%");
    EXPECT_EQ(formatStatPercent(5, 0), "0%");
    EXPECT_EQ(formatStatPercent(5, -1), "0%");
    EXPECT_EQ(formatWinPerHour(7200.0f, 7200), "$3,600.00");
    EXPECT_EQ(formatWinPerHour(10.0f, 1), "$36,000.00");
    EXPECT_EQ(formatWinPerHour(10.0f, 0), "$0.00");
    EXPECT_EQ(formatWinPerHour(10.0f, -5), "$0.00");
}

// The amount won is a positive 20 while nothing was bet, so the zero divisor must decide the
// result even though the numerator is not zero.
TEST(StatsFigures, ReturnWithNoMoneyBetAndALoss) {
    PlayerRecord r = freshRecord();
    r.stat(PlayerStat::Bets, 3) = 0;
    r.setStatFloat(PlayerStat::WonLoss, 3, 20.0f);  // a bonus counted without a bet
    auto values = byLabel(slotStatLines(r, 3));
    EXPECT_EQ(values["% Return on Bets:"], "0%");
    EXPECT_EQ(values["Average Bet:"], "$0");
}

TEST(StatsFigures, PokerPage) {
    PlayerRecord r = freshRecord();
    const int id = 29;
    r.stat(PlayerStat::Bets, id) = 10;
    r.setStatFloat(PlayerStat::MoneyBet, id, 12.5f);
    r.setStatFloat(PlayerStat::WonLoss, id, 2.5f);
    r.stat(PlayerStat::Spins, id) = 10;
    r.stat(PlayerStat::SpinsWon, id) = 4;
    r.stat(PlayerStat::SpinsLost, id) = 99;  // not shown: the lost count is derived
    r.stat(PlayerStat::LargestWin, id) = 4000;
    r.stat(PlayerStat::JacksOrBetterPairs, id) = 1234;
    r.stat(PlayerStat::RoyalFlushes, id) = 1;
    // Set although no expected row shows it: the poker page has neither a time nor an hourly
    // figure.
    r.stat(PlayerStat::TimePlayed, id) = 100;

    const std::vector<StatLine> lines = pokerStatLines(r, id);
    // 12.50 / 10 is $1.25 a bet, and the return is (12.50 + 2.50) / 12.50 = 120%. Lost spins are
    // 10 - 4 = 6, hence 60%. Labels are compared letter by letter, including the space before the
    // colon in the four-of-a-kind row.
    const std::vector<std::tuple<int, std::string, std::string>> expected = {
        {75, "Total # of Bets:", "10"},
        {90, "Total Money Bet:", "$12.50"},
        {105, "Average Bet:", "$1.25"},
        {120, "Total Won/Loss:", "$2.50"},
        {135, "% Return on Bets:", "120.00%"},
        {165, "Total Spins:", "10"},
        {180, "Spins Won:", "4"},
        {195, "Spins Lost:", "6"},
        {210, "% Spins Won:", "40.00%"},
        {225, "% Spins Lost:", "60.00%"},
        {240, "Largest Single Win (credits):", "4,000"},
        {255, "# of Pairs (Jacks or Better):", "1,234"},
        {270, "# of Two Pairs:", "0"},
        {285, "# of Three-of-a-kinds:", "0"},
        {300, "# of Straights:", "0"},
        {315, "# of Flushes:", "0"},
        {330, "# of Full Houses:", "0"},
        {345, "# of Four-of-a-kinds :", "0"},
        {360, "# of Straight Flushes:", "0"},
        {375, "# of Royal Flushes:", "1"},
        {390, "# of Five-of-a-kinds:", "0"},
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].y, std::get<0>(expected[i])) << i;
        EXPECT_EQ(lines[i].label, std::get<1>(expected[i])) << i;
        EXPECT_EQ(lines[i].value, std::get<2>(expected[i])) << i;
    }
}

// The four lists together must hold as many entries as there are machine ids, 0 to 44. A list's
// entries count up from firstId, so a wrong count or start would open the wrong machine.
TEST(StatsMenus, ListsCoverTheirIds) {
    int total = 0;
    for (StatsGroup g :
         {StatsGroup::Traditional, StatsGroup::SpecialEvent, StatsGroup::Animated, StatsGroup::VideoPoker}) {
        total += statsMachineList(g).count;
    }
    EXPECT_EQ(total, 45);
    EXPECT_EQ(statsMachineList(StatsGroup::VideoPoker).firstId, 27);
    EXPECT_EQ(statsMachineList(StatsGroup::Animated).firstId, 32);
}

}  // namespace

namespace {

// Menu boxes are relative to the menu's origin while clicks are in screen coordinates. The 2
// pixels move the point inside the box, off its edge.
Point menuItem(const Box& box) {
    return {StatsScreen::kMenuOrigin.x + box.x + 2, StatsScreen::kMenuOrigin.y + box.y + 2};
}

// StatsScreen works on the global currentPlayer, so the record is reset before each test and again
// after it; otherwise filled columns would leak into other tests.
class StatsScreenTest : public ::testing::Test {
protected:
    void SetUp() override { initPlayerRecord(currentPlayer); }
    void TearDown() override { initPlayerRecord(currentPlayer); }
};

// The arrows step through the ids with wrap-around, 44 to 0 and 0 to 44, and take no notice of the
// groups: from 26 they run through the poker ids 27 to 31 and on to 32.
TEST_F(StatsScreenTest, ArrowsWrapThroughAllMachines) {
    StatsScreen stats(44);
    EXPECT_EQ(stats.machineId, 44);
    stats.handleClick(600, 530);  // right
    EXPECT_EQ(stats.machineId, 0);
    stats.handleClick(560, 530);  // left
    EXPECT_EQ(stats.machineId, 44);
    StatsScreen fresh(0);
    fresh.handleClick(560, 530);
    EXPECT_EQ(fresh.machineId, 44);
    StatsScreen special(26);  // on into the video poker ids, and on past them
    for (int expected = 27; expected <= 32; ++expected) {
        special.handleClick(600, 530);
        EXPECT_EQ(special.machineId, expected);
    }
}

// Columns 5 and 6 get row + 1, so no cell is zero beforehand and a row the reset missed would
// show. Column 6 proves that the neighbouring machine keeps its figures.
TEST_F(StatsScreenTest, ResetClearsTheShownColumnOnly) {
    for (int row = 0; row < kStatRows; ++row) {
        currentPlayer.stats[row][5] = row + 1;
        currentPlayer.stats[row][6] = row + 1;
    }
    StatsScreen stats(5);
    stats.handleClick(380, 540);
    for (int row = 0; row < kStatRows; ++row) {
        EXPECT_EQ(currentPlayer.stats[row][5], 0) << row;
        EXPECT_EQ(currentPlayer.stats[row][6], row + 1) << row;
    }
}

// Follows one path through the screen: page, group menu, machine list, page again, then close. The
// clicks depend on the state left by the ones before, so their order cannot change.
TEST_F(StatsScreenTest, MenusPickAMachineAndHoldTheArrows) {
    StatsScreen stats(3);
    stats.handleClick(600, 420);  // menu button
    EXPECT_EQ(stats.groupMenuOpen, 1);
    EXPECT_EQ(stats.pageActive, 0);
    stats.handleClick(600, 530);  // the arrows do nothing while a menu is open
    stats.handleClick(380, 540);
    EXPECT_EQ(stats.machineId, 3);

    const StatsMachineList& poker = statsMachineList(StatsGroup::VideoPoker);
    const Point group = menuItem(Box{154, 271, 208, 33});  // video poker
    stats.handleClick(group.x, group.y);
    EXPECT_EQ(stats.groupMenuOpen, 0);
    EXPECT_EQ(stats.openList(), static_cast<int>(StatsGroup::VideoPoker));
    // Gives the shown machine a figure to lose, so a reset click that got through would be
    // noticed.
    currentPlayer.stat(PlayerStat::Spins, 3) = 9;
    stats.handleClick(600, 530);  // neither the arrows nor reset while a list is open
    stats.handleClick(380, 540);
    EXPECT_EQ(stats.machineId, 3);
    EXPECT_EQ(currentPlayer.stat(PlayerStat::Spins, 3), 9);

    // Entry 2 of the list that starts at 27 is machine 29. Picking it closes the list, which
    // openList reports as -1, and makes the page active again.
    const Point item = menuItem(poker.items[2]);
    stats.handleClick(item.x, item.y);
    EXPECT_EQ(stats.openList(), -1);
    EXPECT_EQ(stats.machineId, 29);
    EXPECT_EQ(stats.pageActive, 1);

    // Closing leaves a request in two fields, the flag and the id of the next screen, and the test
    // reads them from the same object afterwards.
    stats.handleClick(170, 540);  // close
    EXPECT_EQ(stats.switchRequested, 1);
    EXPECT_EQ(stats.nextScreenId, kLobbyScreenId);
}

TEST_F(StatsScreenTest, OpensOnMachineZeroWithoutALastMachine) {
    StatsScreen stats(0);
    EXPECT_EQ(stats.machineId, 0);
    stats.tick();  // draws without pictures or a display
}

}  // namespace
