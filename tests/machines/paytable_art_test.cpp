#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "machines/animated/dadere_zudede.h"
#include "machines/animated/davezuvi.h"
#include "machines/animated/dizaz_avarir.h"
#include "machines/animated/dozez_ovazo.h"
#include "machines/animated/pig_pen.h"
#include "machines/animated/rerude_divez.h"
#include "machines/animated/spellbound.h"
#include "machines/animated/spy_games.h"
#include "machines/animated/zera_du_zuzized.h"
#include "machines/animated/zerarovo_dudev.h"
#include "machines/animated/zeze_z_ovez.h"
#include "machines/animated/zizizer_eride.h"
#include "machines/animated/zuzezuri.h"
#include "machines/registry.h"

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
    return {fiveReel<ZizizerErideScreen>(), fiveReel<ZezeZOvezScreen>(),   fiveReel<CarnivalScreen>(),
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

}  // namespace

// Every row of a derived page pays what the machine's own line evaluation pays for that run at one coin
// a line, and every machine whose page is not derived keeps it in the manifest.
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
    derived.insert(BullseyeScreen::kScreenId);  // below
    for (const MachineEntry& e : machineRegistry()) {
        SCOPED_TRACE(e.screenId);
        EXPECT_EQ(e.paytableArt != nullptr, derived.count(e.screenId) == 1);
    }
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
