#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "machines/animated/bullseye.h"
#include "machines/animated/carnival.h"
#include "machines/animated/dizaz_avarir.h"
#include "machines/animated/jolly_roger.h"
#include "machines/animated/pharaohs_prize.h"
#include "machines/animated/pig_pen.h"
#include "machines/animated/rerude_divez.h"
#include "machines/animated/spellbound.h"
#include "machines/animated/spunky_monkey.h"
#include "machines/animated/spy_games.h"
#include "machines/animated/zera_du_zuzized.h"
#include "machines/animated/zeze_z_ovez.h"
#include "machines/animated/zizizer_eride.h"
#include "machines/machine_art.h"
#include "machines/machine_registry.h"
#include "machines/special_event/bonus_bingo.h"
#include "machines/special_event/bottom_of_the_ninth.h"
#include "machines/special_event/dede_vuzu.h"
#include "machines/special_event/dedero_rurev.h"
#include "machines/special_event/duvizu_radod.h"
#include "machines/special_event/rida_za_zar.h"
#include "machines/special_event/treasure_hunter.h"
#include "machines/special_event/treasure_tower.h"
#include "machines/special_event/vare_rizez.h"
#include "machines/special_event/vedidev_aderira.h"
#include "machines/traditional/chili_peppers.h"
#include "machines/traditional/deja_vu.h"
#include "machines/traditional/diamond_dice.h"
#include "machines/traditional/five_times_dice_deluxe.h"
#include "machines/traditional/five_times_dice_five_line.h"
#include "machines/traditional/lightning_strikes.h"
#include "machines/traditional/music_bars.h"
#include "machines/traditional/power_play.h"
#include "machines/traditional/precious_metals.h"
#include "machines/traditional/precious_metals_deluxe.h"
#include "machines/traditional/question_marks.h"
#include "machines/traditional/quorvex_super_sevens.h"
#include "machines/traditional/rare_find.h"
#include "machines/traditional/three_reel_registry.h"
#include "machines/traditional/triple_lightning_strikes.h"
#include "machines/traditional/wacky_reels.h"
#include "machines/traditional/white_gold.h"
#include "machines/traditional/wild_dice.h"

namespace {

struct FiveReelCase {
    int screenId;
    const five_reel::MachineRules& (*rules)();
    std::span<const char* const> symbolNames;
};

template <class M>
FiveReelCase fiveReel() {
    return {M::kScreenId, &M::rules, M::kSymbolNames};
}

// The machines whose paytable page the generator writes from their own tables.
std::vector<FiveReelCase> derivedPages() {
    return {fiveReel<ZizizerErideScreen>(), fiveReel<ZezeZOvezScreen>(),     fiveReel<CarnivalScreen>(),
            fiveReel<RerudeDivezScreen>(),  fiveReel<ZeraDuZuzizedScreen>(), fiveReel<DizazAvarirScreen>(),
            fiveReel<JollyRogerScreen>(),   fiveReel<PharaohsPrizeScreen>(), fiveReel<PigPenScreen>(),
            fiveReel<SpellboundScreen>(),   fiveReel<SpunkyMonkeyScreen>(),  fiveReel<SpyGamesScreen>()};
}

// A line that holds `count` of the symbol from reel 1 and then a symbol that neither continues nor
// takes the run; none where every other symbol would (a wild that stands in for all).
std::optional<five_reel::SymbolList> lineOf(const five_reel::MachineRules& rules, int symbols, int symbol,
                                            int count) {
    five_reel::SymbolList line{};
    line.fill(symbol);
    if (count == five_reel::kReelCount) return line;
    const five_reel::WildRule& wild = rules.pay.wild;
    for (int other = 1; other < symbols; ++other) {
        if (other == symbol || other == wild.wild) continue;
        if (symbol == wild.wild && wild.replaces(other)) continue;
        for (int reel = count; reel < five_reel::kReelCount; ++reel) line[static_cast<size_t>(reel)] = other;
        return line;
    }
    return std::nullopt;
}

struct ThreeReelCase {
    int screenId;
    const three_reel::MachineRules& (*rules)();
    std::span<const char* const> symbolNames;
    std::span<const three_reel::PageRow> rows;
};

template <class M>
ThreeReelCase threeReel() {
    return {M::kScreenId, &M::rules, M::kSymbolNames, M::kPageRows};
}

std::vector<ThreeReelCase> threeReelPages() {
    return {threeReel<FiveTimesDiceDeluxeScreen>(),
            threeReel<FiveTimesDiceFiveLineScreen>(),
            threeReel<QuestionMarksScreen>(),
            threeReel<ChiliPeppersScreen>(),
            threeReel<DejaVuScreen>(),
            threeReel<DiamondDiceScreen>(),
            threeReel<LightningStrikesScreen>(),
            threeReel<MusicBarsScreen>(),
            threeReel<QuorvexSuperSevensScreen>(),
            threeReel<PowerPlayScreen>(),
            threeReel<PreciousMetalsDeluxeScreen>(),
            threeReel<PreciousMetalsScreen>(),
            threeReel<RareFindScreen>(),
            threeReel<TripleLightningStrikesScreen>(),
            threeReel<WackyReelsScreen>(),
            threeReel<WhiteGoldScreen>(),
            threeReel<WildDiceScreen>(),
            threeReel<VedidevAderiraScreen>(),
            threeReel<DuvizuRadodScreen>(),
            threeReel<VareRizezScreen>(),
            threeReel<DederoRurevScreen>(),
            threeReel<DedeVuzuScreen>(),
            threeReel<RidaZaZarScreen>(),
            threeReel<TreasureHunterScreen>(),
            threeReel<TreasureTowerScreen>()};
}

// The label as one symbol name per reel ("RED 7 RED 7 RED 7"), or nothing; `first` is the lowest
// symbol id that has a name.
template <size_t N>
std::optional<std::array<int, N>> symbolsOf(const std::string& label, std::span<const char* const> names,
                                            size_t first) {
    std::vector<std::string> words;
    std::istringstream in(label);
    for (std::string w; in >> w;) words.push_back(w);
    std::array<int, N> symbols{};
    size_t at = 0;
    for (size_t reel = 0; reel < N; ++reel) {
        int found = 0;
        size_t longest = 0;
        for (size_t s = first; s < names.size(); ++s) {
            std::istringstream name(names[s]);
            std::vector<std::string> parts;
            for (std::string p; name >> p;) parts.push_back(p);
            if (parts.empty() || parts.size() <= longest || at + parts.size() > words.size()) continue;
            if (std::equal(parts.begin(), parts.end(), words.begin() + static_cast<ptrdiff_t>(at))) {
                found = static_cast<int>(s);
                longest = parts.size();
            }
        }
        if (!found) return std::nullopt;
        symbols[reel] = found;
        at += longest;
    }
    if (at != words.size()) return std::nullopt;
    return symbols;
}

// What the machine pays for `symbols` on the payline, each on the first stop that bears it.
int payOf(const three_reel::MachineRules& rules, const three_reel::Symbols& symbols, int coins) {
    three_reel::Spin spin;
    spin.strip = rules.reelStrip;
    spin.coins = coins;
    for (size_t reel = 0; reel < three_reel::kReelCount; ++reel) {
        const auto stop = std::find(rules.reelStrip.begin(), rules.reelStrip.end(), symbols[reel]);
        if (stop == rules.reelStrip.end()) return -1;
        spin.stops[reel] = static_cast<int>(stop - rules.reelStrip.begin());
    }
    return rules.evaluate(spin);
}

// A three-reel page: one column per coin count (one "PAYS" column on the five-line machines); every
// row that pays pays at every count, and a row naming one symbol per reel pays what those symbols pay
// on the payline, whatever line the machine chose to stand for the row.
void checkThreeReelPage(const ThreeReelCase& c, const PaytableArt& page) {
    const std::span<const three_reel::PageRow> rows = c.rows;
    const three_reel::MachineRules& rules = c.rules();
    const bool perLine = page.columns.size() == 2 && page.columns[1] == "PAYS";
    if (!perLine) {
        ASSERT_EQ(page.columns.size(), static_cast<size_t>(rules.maxCoins) + 1);
        for (int coins = 1; coins <= rules.maxCoins; ++coins)
            EXPECT_EQ(page.columns[static_cast<size_t>(coins)], std::to_string(coins));
    }
    ASSERT_EQ(page.rows.size(), rows.size());
    int named = 0, paying = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const PayRow& row = page.rows[i];
        SCOPED_TRACE(row.what);
        if (row.pays.empty()) continue;
        ++paying;
        ASSERT_EQ(row.pays.size(), page.columns.size() - 1);
        for (size_t column = 0; column < row.pays.size(); ++column) {
            const int coins = static_cast<int>(column) + 1;
            EXPECT_GT(row.pays[column], 0) << "at " << coins;
            EXPECT_EQ(row.pays[column], three_reel::pageRowPay(rules, rows[i], coins));
        }
        // A line that stands for a described row ("ANY 3 BARS") is one the reels can show; a named
        // line is the paytable's own, whether or not the weights ever draw it.
        for (int reel = 0; reel < three_reel::kReelCount && rows[i].what; ++reel) {
            const size_t r = static_cast<size_t>(reel);
            const std::span<const int> weights = rules.stopWeights[r];
            if (rows[i].stops[r] >= 0) {
                EXPECT_NE(std::find(weights.begin(), weights.end(), rows[i].stops[r]), weights.end())
                    << "stop " << rows[i].stops[r] << " never comes up on reel " << reel + 1;
            } else {
                EXPECT_GT(three_reel::symbolCounts(rules, reel)[static_cast<size_t>(rows[i].line[r])], 0)
                    << "symbol " << rows[i].line[r] << " never comes up on reel " << reel + 1;
            }
        }
        const auto symbols = symbolsOf<three_reel::kReelCount>(row.what, c.symbolNames, 2);
        if (!symbols) continue;
        ++named;
        for (size_t column = 0; column < row.pays.size(); ++column)
            EXPECT_EQ(row.pays[column], payOf(rules, *symbols, static_cast<int>(column) + 1))
                << "at " << column + 1;
    }
    EXPECT_GE(paying, 5);
    EXPECT_GT(named, 0) << "no row names one symbol per reel";
}

}  // namespace

// Every machine's paytable page is derived through the registry and pays what the machine pays: a
// five-reel row what its own line evaluation pays for that run at one coin a line, a three-reel row
// what its paytable pays for the row's line at each coin count, a grid row what its row paytable pays.
TEST(PaytableArt, RowsPayWhatTheMachinePays) {
    std::map<std::string, PaytableArt> pages;
    for (const PaytableArt& page : machinePaytableArt()) pages[page.gamePath] = page;
    std::set<int> derived;
    for (const FiveReelCase& c : derivedPages()) {
        SCOPED_TRACE(c.screenId);
        derived.insert(c.screenId);
        const five_reel::MachineRules& rules = c.rules();
        ASSERT_TRUE(pages.count(rules.files.paytableGlass));
        const PaytableArt& page = pages[rules.files.paytableGlass];
        ASSERT_GE(page.columns.size(), 2u);
        const int shortest = std::stoi(page.columns[1]);
        std::map<std::string, int> symbolOf;
        const int symbols = static_cast<int>(c.symbolNames.size());
        for (int s = 1; s < symbols; ++s) symbolOf.emplace(c.symbolNames[static_cast<size_t>(s)], s);
        int lineRows = 0;
        for (const PayRow& row : page.rows) {
            SCOPED_TRACE(row.what);
            if (row.pays.empty() || !symbolOf.count(row.what)) continue;
            ++lineRows;
            const int symbol = symbolOf[row.what];
            ASSERT_EQ(row.pays.size(), page.columns.size() - 1);
            for (int count = shortest; count <= five_reel::kReelCount; ++count) {
                const auto line = lineOf(rules, symbols, symbol, count);
                if (!line) continue;
                EXPECT_EQ(row.pays[static_cast<size_t>(count - shortest)], rules.evaluateLine(*line, 1).win)
                    << count << " from reel 1";
            }
        }
        EXPECT_GE(lineRows, 5);
        if (rules.scatterPays) {
            const std::string scatterRow =
                std::string(c.symbolNames[static_cast<size_t>(rules.scatter)]) + ": X TOTAL BET";
            const auto scatter = std::find_if(page.rows.begin(), page.rows.end(),
                                              [&](const PayRow& r) { return r.what == scatterRow; });
            ASSERT_NE(scatter, page.rows.end());
            for (size_t i = 0; i < scatter->pays.size(); ++i)
                EXPECT_EQ(scatter->pays[i], rules.scatterPays(shortest + static_cast<int>(i)));
        }
    }
    for (const ThreeReelCase& c : threeReelPages()) {
        SCOPED_TRACE(c.screenId);
        derived.insert(c.screenId);
        ASSERT_TRUE(pages.count(c.rules().files.paytablePage));
        checkThreeReelPage(c, pages[c.rules().files.paytablePage]);
    }
    // ZEDOZI VA VUZ ORIZA pays each played row by its three symbols.
    derived.insert(19);
    {
        std::vector<PaytableArt> art;
        BottomOfTheNinthScreen::paytableArt(art);
        ASSERT_EQ(art.size(), 1u);
        int named = 0;
        for (const PayRow& row : art[0].rows) {
            SCOPED_TRACE(row.what);
            if (row.pays.empty()) continue;
            ASSERT_EQ(row.pays.size(), 1u);
            EXPECT_GT(row.pays[0], 0);
            const auto symbols =
                symbolsOf<bottom_of_the_ninth::kReels>(row.what, BottomOfTheNinthScreen::kSymbolNames, 1);
            if (!symbols) continue;
            ++named;
            EXPECT_EQ(row.pays[0], bottom_of_the_ninth::rowPay(*symbols));
        }
        EXPECT_GE(named, 10);
    }
    derived.insert(BullseyeScreen::kScreenId);  // below
    // Video poker and the bingo machine draw their pays themselves; every other machine's page is
    // derived.
    const std::set<int> drawsItsOwnPays{BonusBingoScreen::kScreenId, 27, 28, 29, 30, 31};
    for (const MachineEntry& e : machineRegistry()) {
        SCOPED_TRACE(e.screenId);
        EXPECT_NE(derived.count(e.screenId), drawsItsOwnPays.count(e.screenId));
        EXPECT_EQ(e.paytableArt != nullptr, derived.count(e.screenId) == 1);
    }
    EXPECT_EQ(machineRegistry().size(), 45u);
    EXPECT_EQ(pages.size(), derived.size());
}

// DAVEZUVI's rows of three alike pay what its lines pay, and its rows of nine what its grid pays.
TEST(PaytableArt, DavezuviRowsPayWhatItsLinesAndGridPay) {
    std::vector<PaytableArt> art;
    bullseye::paytableArt(art);
    ASSERT_EQ(art.size(), 1u);
    EXPECT_STREQ(BullseyeScreen::rules().files.paytablePage, art[0].gamePath.c_str());
    std::vector<StripArt> strips;
    bullseye::stripArt(strips);
    ASSERT_FALSE(strips.empty());
    const std::vector<std::string>& symbols = strips[0].stopLabels;
    int threes = 0, nines = 0;
    for (const PayRow& row : art[0].rows) {
        SCOPED_TRACE(row.what);
        for (int s = 0; s < bullseye::kCells; ++s) {
            const std::string& n = symbols[static_cast<size_t>(s)];
            if (row.what == n + " / " + n + " / " + n) {
                ASSERT_EQ(row.pays.size(), 1u);
                EXPECT_EQ(row.pays[0], bullseye::linePay(s, s, s));
                ++threes;
            }
            if (row.what == "NINE " + n) {
                bullseye::Grid grid;
                grid.fill(s);
                ASSERT_EQ(row.pays.size(), 1u);
                EXPECT_EQ(row.pays[0], bullseye::gridPay(grid));
                ++nines;
            }
        }
    }
    EXPECT_EQ(threes, 9);
    EXPECT_EQ(nines, 8);
}
