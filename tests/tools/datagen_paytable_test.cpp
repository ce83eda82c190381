// The paytable pages the manifest still writes by hand (the three-reel machines) pay what the machines
// pay: every row that names one symbol per reel is played through the machine's own paytable at each
// coin count its page lists. The five-reel pages are derived from their machines (paytable_art_test).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "machines/registry.h"
#include "machines/special_event/dede_vuzu.h"
#include "machines/special_event/dedero_rurev.h"
#include "machines/special_event/duvizu_radod.h"
#include "machines/special_event/rida_za_zar.h"
#include "machines/special_event/rorivavi_zizur.h"
#include "machines/special_event/vare_rizez.h"
#include "machines/special_event/vedidev_aderira.h"
#include "machines/special_event/veravora_zevaru.h"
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
#include "machines/traditional/triple_lightning_strikes.h"
#include "machines/traditional/wacky_reels.h"
#include "machines/traditional/white_gold.h"
#include "machines/traditional/wild_dice.h"
#include "tools/datagen/manifest.h"

namespace {

// One page to check. The rules stay behind a function pointer and are fetched only when the case
// runs. symbolNames is indexed by symbol number, so a position found in it is the value looked up
// on the reel strip.
struct ThreeReelCase {
    int screenId;
    const three_reel::MachineRules& (*rules)();
    std::span<const char* const> symbolNames;
};

// Works for a screen class that offers kScreenId, rules() and kSymbolNames as static members. The
// span only views the class's own array of names and copies nothing.
template <class M>
ThreeReelCase threeReel() {
    return {M::kScreenId, &M::rules, M::kSymbolNames};
}

// The machines whose page the manifest writes: by coins, or per line on the five-line machines.
std::vector<ThreeReelCase> handWrittenPages() {
    return {threeReel<FiveTimesDiceDeluxeScreen>(), threeReel<QuestionMarksScreen>(),
            threeReel<ChiliPeppersScreen>(),        threeReel<DejaVuScreen>(),
            threeReel<DiamondDiceScreen>(),         threeReel<LightningStrikesScreen>(),
            threeReel<MusicBarsScreen>(),           threeReel<QuorvexSuperSevensScreen>(),
            threeReel<PowerPlayScreen>(),           threeReel<PreciousMetalsDeluxeScreen>(),
            threeReel<PreciousMetalsScreen>(),      threeReel<RareFindScreen>(),
            threeReel<TripleLightningStrikesScreen>(), threeReel<WackyReelsScreen>(),
            threeReel<WhiteGoldScreen>(),           threeReel<WildDiceScreen>(),
            threeReel<DuvizuRadodScreen>(),         threeReel<VareRizezScreen>(),
            threeReel<DederoRurevScreen>(),         threeReel<DedeVuzuScreen>(),
            threeReel<RidaZaZarScreen>(),           threeReel<TreasureHunterScreen>(),
            threeReel<TreasureTowerScreen>(),       threeReel<FiveTimesDiceFiveLineScreen>(),
            threeReel<VedidevAderiraScreen>()};
}

// The label as one symbol name per reel ("RED 7 RED 7 RED 7"), or nothing.
std::optional<three_reel::Symbols> symbolsOf(const std::string& label, std::span<const char* const> names) {
    // Split on whitespace, so the spacing of a caption does not matter, only its words and their
    // order.
    std::vector<std::string> words;
    std::istringstream in(label);
    for (std::string w; in >> w;) words.push_back(w);
    three_reel::Symbols symbols{};
    // Index of the first word no reel has used yet. With "RED 7" as a name, the label "RED 7 RED 7
    // RED 7" moves it through 0, 2, 4 and 6.
    size_t at = 0;
    for (int reel = 0; reel < three_reel::kReelCount; ++reel) {
        // Zero means no name fitted. The search below starts at symbol 2, so 0 can never be a real
        // match.
        int found = 0;
        size_t longest = 0;
        for (size_t s = 2; s < names.size(); ++s) {
            std::istringstream name(names[s]);
            std::vector<std::string> parts;
            for (std::string p; name >> p;) parts.push_back(p);
            // The longest fitting name wins, so a short name cannot take the first word of a
            // longer one; of two equally long names the first stays. The last test keeps the
            // comparison below from running past the end of the label.
            if (parts.empty() || parts.size() <= longest || at + parts.size() > words.size()) continue;
            if (std::equal(parts.begin(), parts.end(), words.begin() + static_cast<ptrdiff_t>(at))) {
                found = static_cast<int>(s);
                longest = parts.size();
            }
        }
        // The choice made for an earlier reel is not revisited: once a reel finds no name, the
        // whole label is given up.
        if (!found) return std::nullopt;
        symbols[static_cast<size_t>(reel)] = found;
        at += longest;
    }
    // Words left over after the last reel mean the row says more than one symbol per reel, so it
    // is not played.
    if (at != words.size()) return std::nullopt;
    return symbols;
}

}  // namespace

TEST(HandWrittenPaytables, RowsOfOneSymbolPerReelPayWhatTheMachinePays) {
    std::ifstream in(SV_DATAGEN_MANIFEST);
    std::string error;
    const auto manifest = datagen::parseManifest(in, &error);
    ASSERT_TRUE(manifest) << error;
    // The pointers refer into the manifest's own vector, which must stay unchanged while the map
    // is in use. Both the keys and the later lookup go through foldPath, so the two spellings of a
    // path are compared in one form.
    std::map<std::string, const datagen::Entry*> entries;
    for (const datagen::Entry& e : manifest->entries) entries[datagen::foldPath(e.path)] = &e;
    for (const ThreeReelCase& c : handWrittenPages()) {
        SCOPED_TRACE(c.screenId);
        ASSERT_NE(findMachine(c.screenId), nullptr);
        const three_reel::MachineRules& rules = c.rules();
        ASSERT_NE(rules.files.paytablePage, nullptr);
        const auto page = entries.find(datagen::foldPath(rules.files.paytablePage));
        ASSERT_NE(page, entries.end()) << rules.files.paytablePage;
        // Rows by their top: the label at x 110, the pays beside it; the "COINS" row heads the columns.
        std::map<int, std::string> labels;
        // Keyed by the exact top of each text, so a pay belongs to a row only when its y equals
        // the label's y.
        std::map<int, std::map<int, std::string>> cells;  // y -> x -> text
        for (const datagen::Area& a : page->second->areas) {
            if (a.type != "text") continue;
            if (a.box.x == 110) labels[a.box.y] = a.caption;
            if (a.box.x > 110) cells[a.box.y][a.box.x] = a.caption;
        }
        std::map<int, int> coinsAt;  // column x -> coins
        // A column's x is what ties a heading to the pays below it. std::stoi throws on text that
        // does not start with a number, so the cells right of "COINS" have to be coin counts.
        for (const auto& [y, label] : labels) {
            if (label == "COINS")
                for (const auto& [x, text] : cells[y]) coinsAt[x] = std::stoi(text);
            // A line's pay is one coin's, on the middle row.
            if (label == "LINE")
                for (const auto& [x, text] : cells[y])
                    if (text == "PAYS PER LINE") coinsAt[x] = 1;
        }
        // Without columns the loop over the rows would compare nothing.
        ASSERT_FALSE(coinsAt.empty()) << "no COINS or LINE heading";
        int checked = 0;
        for (const auto& [y, label] : labels) {
            // Headings drop out here too: "COINS" or "LINE" is a single word, and a match needs at
            // least one word for each reel.
            const auto symbols = symbolsOf(label, c.symbolNames);
            if (!symbols) continue;
            three_reel::Spin spin;
            // All reels share this one strip, and a stop is an index into it. The first stop that
            // shows the wanted symbol serves, since the row is about symbols and not positions.
            spin.strip = rules.reelStrip;
            for (int reel = 0; reel < three_reel::kReelCount; ++reel) {
                const auto stop = std::find(rules.reelStrip.begin(), rules.reelStrip.end(),
                                            (*symbols)[static_cast<size_t>(reel)]);
                // A symbol the page names but the strip lacks ends the whole test, including the
                // machines still to come.
                ASSERT_NE(stop, rules.reelStrip.end()) << label;
                spin.stops[static_cast<size_t>(reel)] = static_cast<int>(stop - rules.reelStrip.begin());
            }
            for (const auto& [x, coins] : coinsAt) {
                // A cell that names a bonus or a range instead of a pay is the page's own wording.
                const std::string& text = cells[y][x];
                // cells[y][x] adds an empty string where the row has no text in this column, and
                // the empty test then skips it.
                if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) continue;
                spin.coins = coins;
                // Compared as text, so the page must write the pay exactly as to_string does:
                // "0100" would not match 100.
                EXPECT_EQ(text, std::to_string(rules.evaluate(spin))) << label << " at " << coins;
                ++checked;
            }
        }
        // Guards against a pass that proves nothing, as when reworded labels no longer match the
        // symbol names.
        EXPECT_GT(checked, 0) << "no row names one symbol per reel";
    }
}
