#include "machines/registry.h"

#include <algorithm>

// Each machine's header, one line per class.
#include "machines/traditional/rare_find.h"
#include "machines/traditional/three_reel_registry.h"

namespace {

// One row per machine, in screen id order. A three-reel machine's row comes from threeReelMachine;
// another family gives its builder and, where it has them, its return report and strip pictures.
// The five video poker ids share one class: {27, "VideoPokerScreen", file, buildVideoPoker<...>, ...}.
constexpr MachineEntry kMachines[] = {
    threeReelMachine<RareFindScreen>("RareFindScreen", "machines/traditional/rare_find.cpp"),
};

}  // namespace

std::span<const MachineEntry> machineRegistry() {
    return kMachines;
}

const MachineEntry* findMachine(int screenId) {
    for (const MachineEntry& m : kMachines) {
        if (m.screenId == screenId) return &m;
    }
    return nullptr;
}

void registerMachines() {
    std::vector<ScreenFactoryEntry> builders;
    for (const MachineEntry& m : kMachines) builders.push_back({m.screenId, m.build});
    registerMachineBuilders(builders);
}

int videoPokerVariant(int id) {
    static constexpr int kVariants[] = {4, 1, 0, 3, 2};
    return id >= 27 && id <= 31 ? kVariants[id - 27] : -1;
}
