#include "casino/screen_factory.h"

#include <map>

// Each screen class's header goes here, one line per class.
#include "casino/cashier.h"
#include "casino/credits.h"
#include "casino/lobby.h"
#include "casino/movie_screen.h"
#include "casino/prize_vault.h"
#include "casino/statistics_screen.h"
#include "machines/special_event/bottom_of_the_ninth.h"
#include "machines/traditional/deja_vu.h"
#include "machines/traditional/five_times_dice_deluxe.h"
#include "machines/traditional/music_bars.h"
#include "machines/traditional/precious_metals.h"
#include "machines/traditional/precious_metals_deluxe.h"
#include "machines/traditional/quorvex_super_sevens.h"
#include "machines/traditional/rare_find.h"
#include "machines/traditional/wacky_reels.h"
#include "machines/traditional/wild_dice.h"

namespace {

// One line per screen id. A class that exists replaces its nullptr with its builder (the comment names it).
const ScreenFactoryEntry kScreenTable[] = {
    {0, buildPlain<FiveTimesDiceDeluxeScreen>},
    {1, nullptr},  // buildPlain<FiveTimesDiceFiveLineScreen>
    {2, nullptr},  // buildPlain<QuestionMarksScreen>
    {3, nullptr},  // buildPlain<ChiliPeppersScreen>
    {4, buildPlain<DejaVuScreen>},
    {5, nullptr},  // buildPlain<DiamondDiceScreen>
    {6, nullptr},  // buildPlain<LightningStrikesScreen>
    {7, buildPlain<MusicBarsScreen>},
    {8, buildPlain<QuorvexSuperSevensScreen>},
    {9, nullptr},  // buildPlain<PowerPlayScreen>
    {10, buildPlain<PreciousMetalsDeluxeScreen>},
    {11, buildPlain<PreciousMetalsScreen>},
    {12, buildPlain<RareFindScreen>},
    {13, nullptr},  // buildPlain<TripleLightningStrikesScreen>
    {14, buildPlain<WackyReelsScreen>},
    {15, nullptr},  // buildPlain<WhiteGoldScreen>
    {16, buildPlain<WildDiceScreen>},
    {17, nullptr},  // buildPlain<VedidevAderiraScreen>
    {18, nullptr},  // buildPlain<BonusBingoScreen>
    {19, buildPlain<BottomOfTheNinthScreen>},
    {20, nullptr},  // buildPlain<DuvizuRadodScreen>
    {21, nullptr},  // buildPlain<VareRizezScreen>
    {22, nullptr},  // buildPlain<DederoRurevScreen>
    {23, nullptr},  // buildPlain<DedeVuzuScreen>
    {24, nullptr},  // buildPlain<RidaZaZarScreen>
    {25, nullptr},  // buildPlain<TreasureHunterScreen>
    {26, nullptr},  // buildPlain<TreasureTowerScreen>
    {27, nullptr},  // buildVideoPoker<VideoPokerScreen>
    {28, nullptr},  // buildVideoPoker<VideoPokerScreen>
    {29, nullptr},  // buildVideoPoker<VideoPokerScreen>
    {30, nullptr},  // buildVideoPoker<VideoPokerScreen>
    {31, nullptr},  // buildVideoPoker<VideoPokerScreen>
    {32, nullptr},  // buildPlain<ZizizerErideScreen>
    {33, nullptr},  // buildPlain<ZezeZOvezScreen>
    {34, nullptr},  // buildPlain<BullseyeScreen>
    {35, nullptr},  // buildPlain<CarnivalScreen>
    {36, nullptr},  // buildPlain<RerudeDivezScreen>
    {37, nullptr},  // buildPlain<ZeraDuZuzizedScreen>
    {38, nullptr},  // buildPlain<DizazAvarirScreen>
    {39, nullptr},  // buildPlain<JollyRogerScreen>
    {40, nullptr},  // buildPlain<PharaohsPrizeScreen>
    {41, nullptr},  // buildPlain<PigPenScreen>
    {42, nullptr},  // buildPlain<SpellboundScreen>
    {43, nullptr},  // buildPlain<SpunkyMonkeyScreen>
    {44, nullptr},  // buildPlain<SpyGamesScreen>
    {94, buildWithLastMachine<StatsScreen>},
    {95, buildPlain<PrizeVaultScreen>},
    {96, buildPlain<CashierScreen>},
    {97, buildPlain<CreditsScreen>},
    {98, buildPlain<EndMovieScreen>},
    {99, buildPlain<IntroMovieScreen>},
    {100, buildPlain<LobbyScreen>},
};

std::map<int, ScreenBuilder>& overrides() {
    static std::map<int, ScreenBuilder> table;
    return table;
}

ScreenBuilder builderFor(int id) {
    auto o = overrides().find(id);
    if (o != overrides().end()) return o->second;
    for (const ScreenFactoryEntry& e : kScreenTable) {
        if (e.id == id) return e.build;
    }
    return nullptr;
}

}  // namespace

const char machineNames[kMachineCount][32] = {
    "5 VEVOD IZIZ URIRIR",
    "5 DIDER EDOZ 5 ORIZ",
    "ZUDIZOZI DAVOR",
    "ZAREZ ADAZARU",
    "DOZO RI",
    "ZIRIRID ODAV",
    "VIVURUZUD EDIVORI",
    "ZODED ARAD",
    "QUORVEX SUPER SEVENS",
    "RIZIV ORID",
    "DIZUZADI RAVAZU VEVODE",
    "ROZUVARO DIDURI",
    "DERI RIDI",
    "DEZODE DIVIZODIR AZARUVA",
    "RODUZ OREVI",
    "RIDEV EVIR",
    "VERU ZARO",
    "VEDIDEV ADERIRA",
    "ZERUR ADEDI",
    "ZEDOZI VA VUZ ORIZA",
    "DUVIZU RADOD",
    "VARE RIZEZ",
    "DEDERO RUREV",
    "DEDE VUZU",
    "RIDA ZA ZAR",
    "VERAVORA ZEVARU",
    "RORIVAVI ZIZUR",
    "DEUCES WILD",
    "DOUBLE PREMIUM POKER",
    "JACKS OR BETTER",
    "JOKERS WILD",
    "TRIPLE PREMIUM POKER",
    "ZIZIZER ERIDE",
    "ZEZE-Z-OVEZ",
    "DAVEZUVI",
    "ZUZEZURI",
    "RERUDE DIVEZ",
    "ZERA DU ZUZIZED",
    "DIZAZ AVARIR",
    "DOZEZ OVAZO",
    "ZERAROVO DUDEV",
    "VOD IZI",
    "VOZIZARORU",
    "DADERE ZUDEDE",
    "REV ORIRI",
};

int videoPokerVariant(int id) {
    static constexpr int kVariants[] = {4, 1, 0, 3, 2};
    return id >= 27 && id <= 31 ? kVariants[id - 27] : -1;
}

const ScreenFactoryEntry* findScreenEntry(int id) {
    for (const ScreenFactoryEntry& e : kScreenTable) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

bool canBuildScreen(int id) {
    return builderFor(id) != nullptr;
}

std::unique_ptr<Screen> buildScreen(int id, int lastMachineId) {
    ScreenBuilder build = builderFor(id);
    return build ? build(id, lastMachineId) : nullptr;
}

void overrideScreenBuilder(int id, ScreenBuilder build) {
    overrides()[id] = build;
}

void clearScreenBuilderOverrides() {
    overrides().clear();
}
