/*
 * Holds the table of machines and answers every question about it: the whole list, one row by
 * screen id, and the builders for the screen factory. Most rows come from a family helper that
 * fills them from the screen class; the others are written out field by field. The table is a
 * compile-time constant, so it can be read before registerMachines() has run, but that call is
 * what hands the builders to the factory. Video poker needs one more step, because five ids share
 * a class: videoPokerVariant() turns the id into the game, both for the builder and for the return
 * report.
 */
#include "machines/machine_registry.h"

#include <algorithm>
#include <iterator>

#include "machines/animated/five_reel_registry.h"
#include "machines/traditional/three_reel_registry.h"

// Each machine's header, one line per class, and its return where it has one of its own.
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
#include "machines/special_event/bonus_bingo.h"
#include "machines/special_event/bonus_bingo_return.h"
#include "machines/special_event/bottom_of_the_ninth.h"
#include "machines/special_event/bottom_of_the_ninth_return.h"
#include "machines/special_event/dede_vuzu.h"
#include "machines/special_event/dede_vuzu_return.h"
#include "machines/special_event/dedero_rurev.h"
#include "machines/special_event/dedero_rurev_return.h"
#include "machines/special_event/duvizu_radod.h"
#include "machines/special_event/duvizu_radod_return.h"
#include "machines/special_event/rida_za_zar.h"
#include "machines/special_event/rida_za_zar_return.h"
#include "machines/special_event/treasure_hunter.h"
#include "machines/special_event/treasure_hunter_return.h"
#include "machines/special_event/treasure_tower.h"
#include "machines/special_event/treasure_tower_return.h"
#include "machines/special_event/vare_rizez.h"
#include "machines/special_event/vare_rizez_return.h"
#include "machines/special_event/vedidev_aderira.h"
#include "machines/special_event/vedidev_aderira_return.h"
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
#include "machines/video_poker/video_poker.h"
#include "machines/video_poker/video_poker_return.h"

namespace {

// The five video poker ids share one class; each preselects its game and reports that game's return.
template <int Id>
ReturnReport videoPokerReturn(uint64_t /*rounds*/) {
    // The id is a template parameter because a report is called with a round count alone and has
    // no other way to learn its game. Each id so gets a function of its own: for 28 the variant is
    // 1, and the report is the one for variant 1. The round count plays no part in the result.
    return rtp::videoPokerReport(videoPokerVariant(Id));
}
// Makes a row whose class name, source path and builder are the same for all five ids; only the id
// and the report differ. The strip and paytable art are left out, and the gathering loops in
// machine_art.cpp test for them before calling.
template <int Id>
constexpr MachineEntry videoPokerMachine() {
    // One builder can serve all five rows because it receives the screen id when it is called and
    // looks the variant up then, while the report has its id fixed at compile time.
    return {Id, "VideoPokerScreen", "machines/video_poker/video_poker.cpp",
            &buildVideoPoker<VideoPokerScreen>, &videoPokerReturn<Id>};
}

// One row per machine, in screen id order. A three-reel machine's row comes from threeReelMachine;
// another family gives its builder and, where it has them, its return report and strip pictures.
constexpr MachineEntry kMachines[] = {
    threeReelMachine<FiveTimesDiceDeluxeScreen>("FiveTimesDiceDeluxeScreen",
                                                "machines/traditional/five_times_dice_deluxe.cpp"),
    threeReelMachine<FiveTimesDiceFiveLineScreen>("FiveTimesDiceFiveLineScreen",
                                                  "machines/traditional/five_times_dice_five_line.cpp"),
    threeReelMachine<QuestionMarksScreen>("QuestionMarksScreen", "machines/traditional/question_marks.cpp"),
    threeReelMachine<ChiliPeppersScreen>("ChiliPeppersScreen", "machines/traditional/chili_peppers.cpp"),
    threeReelMachine<DejaVuScreen>("DejaVuScreen", "machines/traditional/deja_vu.cpp"),
    threeReelMachine<DiamondDiceScreen>("DiamondDiceScreen", "machines/traditional/diamond_dice.cpp"),
    threeReelMachine<LightningStrikesScreen>("LightningStrikesScreen",
                                             "machines/traditional/lightning_strikes.cpp"),
    threeReelMachine<MusicBarsScreen>("MusicBarsScreen", "machines/traditional/music_bars.cpp"),
    threeReelMachine<QuorvexSuperSevensScreen>("QuorvexSuperSevensScreen",
                                               "machines/traditional/quorvex_super_sevens.cpp"),
    threeReelMachine<PowerPlayScreen>("PowerPlayScreen", "machines/traditional/power_play.cpp"),
    threeReelMachine<PreciousMetalsDeluxeScreen>("PreciousMetalsDeluxeScreen",
                                                 "machines/traditional/precious_metals_deluxe.cpp"),
    threeReelMachine<PreciousMetalsScreen>("PreciousMetalsScreen",
                                           "machines/traditional/precious_metals.cpp"),
    threeReelMachine<RareFindScreen>("RareFindScreen", "machines/traditional/rare_find.cpp"),
    threeReelMachine<TripleLightningStrikesScreen>("TripleLightningStrikesScreen",
                                                   "machines/traditional/triple_lightning_strikes.cpp"),
    threeReelMachine<WackyReelsScreen>("WackyReelsScreen", "machines/traditional/wacky_reels.cpp"),
    threeReelMachine<WhiteGoldScreen>("WhiteGoldScreen", "machines/traditional/white_gold.cpp"),
    threeReelMachine<WildDiceScreen>("WildDiceScreen", "machines/traditional/wild_dice.cpp"),
    threeReelMachine<VedidevAderiraScreen>(
        "VedidevAderiraScreen", "machines/special_event/vedidev_aderira.cpp", &rtp::boardMachineReport),
    {BonusBingoScreen::kScreenId, "BonusBingoScreen", "machines/special_event/bonus_bingo.cpp",
     &buildPlain<BonusBingoScreen>, &bingo::bonusBingoReport},
    {BottomOfTheNinthScreen::kScreenId, "BottomOfTheNinthScreen",
     "machines/special_event/bottom_of_the_ninth.cpp", &buildPlain<BottomOfTheNinthScreen>,
     &bottom_of_the_ninth::returnReport, &BottomOfTheNinthScreen::stripArt,
     &BottomOfTheNinthScreen::paytableArt},
    threeReelMachine<DuvizuRadodScreen>("DuvizuRadodScreen", "machines/special_event/duvizu_radod.cpp",
                                        &rtp::wheelMachineReport),
    threeReelMachine<VareRizezScreen>("VareRizezScreen", "machines/special_event/vare_rizez.cpp",
                                      &rtp::ringBonusReport),
    threeReelMachine<DederoRurevScreen>("DederoRurevScreen", "machines/special_event/dedero_rurev.cpp",
                                        &rtp::eggBonusReport),
    threeReelMachine<DedeVuzuScreen>("DedeVuzuScreen", "machines/special_event/dede_vuzu.cpp",
                                     &rtp::thermometerBonusReport),
    threeReelMachine<RidaZaZarScreen>("RidaZaZarScreen", "machines/special_event/rida_za_zar.cpp",
                                      &rtp::tagBonusReport),
    threeReelMachine<TreasureHunterScreen>(
        "TreasureHunterScreen", "machines/special_event/treasure_hunter.cpp", &rtp::relicDialBonusReport),
    threeReelMachine<TreasureTowerScreen>("TreasureTowerScreen", "machines/special_event/treasure_tower.cpp",
                                          &rtp::towerClimbReport),
    videoPokerMachine<27>(),
    videoPokerMachine<28>(),
    videoPokerMachine<29>(),
    videoPokerMachine<30>(),
    videoPokerMachine<31>(),
    fiveReelMachine<ZizizerErideScreen>("ZizizerErideScreen", "machines/animated/zizizer_eride.cpp"),
    fiveReelMachine<ZezeZOvezScreen>("ZezeZOvezScreen", "machines/animated/zeze_z_ovez.cpp"),
    {BullseyeScreen::kScreenId, "BullseyeScreen", "machines/animated/bullseye.cpp",
     &buildPlain<BullseyeScreen>, &bullseye::returnReport, &bullseye::stripArt, &bullseye::paytableArt},
    fiveReelMachine<CarnivalScreen>("CarnivalScreen", "machines/animated/carnival.cpp"),
    fiveReelMachine<RerudeDivezScreen>("RerudeDivezScreen", "machines/animated/rerude_divez.cpp"),
    fiveReelMachine<ZeraDuZuzizedScreen>("ZeraDuZuzizedScreen", "machines/animated/zera_du_zuzized.cpp"),
    fiveReelMachine<DizazAvarirScreen>("DizazAvarirScreen", "machines/animated/dizaz_avarir.cpp"),
    fiveReelMachine<JollyRogerScreen>("JollyRogerScreen", "machines/animated/jolly_roger.cpp"),
    fiveReelMachine<PharaohsPrizeScreen>("PharaohsPrizeScreen", "machines/animated/pharaohs_prize.cpp"),
    fiveReelMachine<PigPenScreen>("PigPenScreen", "machines/animated/pig_pen.cpp"),
    fiveReelMachine<SpellboundScreen>("SpellboundScreen", "machines/animated/spellbound.cpp"),
    fiveReelMachine<SpunkyMonkeyScreen>("SpunkyMonkeyScreen", "machines/animated/spunky_monkey.cpp"),
    fiveReelMachine<SpyGamesScreen>("SpyGamesScreen", "machines/animated/spy_games.cpp"),
};
// The array takes its size from its rows, so a forgotten or surplus row would otherwise compile
// unnoticed. Only the number is compared: unique ids and their order remain the duty of whoever
// edits the table.
static_assert(std::size(kMachines) == kMachineCount, "one row per machine screen id");

}  // namespace

// The span points into the constant table, which lives as long as the program, so callers may keep
// it, or pointers to its rows, without owning anything.
std::span<const MachineEntry> machineRegistry() {
    return kMachines;
}

// A plain scan from the top, so a position in the table need not match a screen id, and with a
// repeated id the first row would win. The pointer leads into the table itself and stays valid; a
// caller has to test for nullptr before using it, since an id that belongs to no machine ends
// there.
const MachineEntry* findMachine(int screenId) {
    for (const MachineEntry& m : kMachines) {
        if (m.screenId == screenId) return &m;
    }
    return nullptr;
}

// Reduces each row to its id and builder and hands over the full list in one call. A new row in
// the table is picked up here with no further change; reports and art are not passed on, as their
// users read them from the registry.
void registerMachines() {
    std::vector<ScreenFactoryEntry> builders;
    for (const MachineEntry& m : kMachines) builders.push_back({m.screenId, m.build});
    registerMachineBuilders(builders);
}

// The builder and the return report both take the variant from here, so the game a screen opens
// with and the return printed for its id stay in step. Reordering the values changes both
// together. The mapping is not in numeric order, hence a table and not a subtraction.
int videoPokerVariant(int id) {
    static constexpr int kVariants[] = {4, 1, 0, 3, 2};
    // The range is tested before the index is formed, so no id can read outside the five values.
    // For 30 the index is 3 and the variant 3; for 31 the index is 4 and the variant 2; 26 and 32
    // give -1. A further id needs the bounds here, the array and a row in kMachines changed
    // together.
    return id >= 27 && id <= 31 ? kVariants[id - 27] : -1;
}
