/*
 * Walks the registry in row order and lets each row that has an art function append its entries to
 * one shared list.
 */
#include "machines/machine_art.h"

#include "machines/machine_registry.h"

std::vector<StripArt> machineStripArt() {
    std::vector<StripArt> art;
    for (const MachineEntry& m : machineRegistry()) {
        if (m.stripArt) m.stripArt(art);
    }
    return art;
}

std::vector<PaytableArt> machinePaytableArt() {
    std::vector<PaytableArt> art;
    for (const MachineEntry& m : machineRegistry()) {
        if (m.paytableArt) m.paytableArt(art);
    }
    return art;
}
