/*
 * Maps a screen id to the function that builds that screen, and calls it. A lookup asks the
 * overrides first, then the shell's fixed table, then the table filled by registerMachineBuilders,
 * and stops at the first hit. canBuildScreen and buildScreen share that lookup, so both see
 * overrides, while findScreenEntry reads the two tables alone. A machine id without an override
 * can be built only after registerMachineBuilders has run.
 */
#include "casino/screen_factory.h"

#include <map>
#include <vector>

// Each shell screen class's header goes here, one line per class.
#include "casino/cashier.h"
#include "casino/credits.h"
#include "casino/lobby.h"
#include "casino/movie_screen.h"
#include "casino/prize_vault.h"
#include "casino/statistics_screen.h"

namespace {

// One line per shell screen.
const ScreenFactoryEntry kScreenTable[] = {
    {94, buildWithLastMachine<StatsScreen>}, {95, buildPlain<PrizeVaultScreen>},
    {96, buildPlain<CashierScreen>},         {97, buildPlain<CreditsScreen>},
    {98, buildPlain<EndMovieScreen>},        {99, buildPlain<IntroMovieScreen>},
    {100, buildPlain<LobbyScreen>},
};

// Local static, built on first use, so it is ready even when another file's static initialiser
// calls in.
std::vector<ScreenFactoryEntry>& machineTable() {
    static std::vector<ScreenFactoryEntry> table;
    return table;
}

std::map<int, ScreenBuilder>& overrides() {
    static std::map<int, ScreenBuilder> table;
    return table;
}

const ScreenFactoryEntry* entryFor(int id) {
    for (const ScreenFactoryEntry& e : kScreenTable) {
        if (e.id == id) return &e;
    }
    for (const ScreenFactoryEntry& e : machineTable()) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

ScreenBuilder builderFor(int id) {
    auto o = overrides().find(id);
    // An override of nullptr ends the lookup too: the id then counts as unbuildable even if a
    // table has a builder for it.
    if (o != overrides().end()) return o->second;
    const ScreenFactoryEntry* e = entryFor(id);
    return e ? e->build : nullptr;
}

}  // namespace

// constexpr, so the compiler sees a short list: its missing names would be empty.
constexpr char machineNames[kMachineCount][32] = {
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
// Names fill the array from the front and a short list leaves the tail zeroed, so testing the last
// slot is enough.
static_assert(machineNames[kMachineCount - 1][0] != '\0', "one name per machine");

void registerMachineBuilders(std::span<const ScreenFactoryEntry> machines) {
    std::vector<ScreenFactoryEntry>& table = machineTable();
    table.clear();
    for (const ScreenFactoryEntry& e : machines) {
        if (isMachineId(e.id)) table.push_back(e);
    }
}

// The pointer may lead into machineTable, so it holds only until the next registerMachineBuilders
// refills that vector.
const ScreenFactoryEntry* findScreenEntry(int id) {
    return entryFor(id);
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
