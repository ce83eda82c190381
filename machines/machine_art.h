#pragma once
// Every row's strip pictures and paytable pages, gathered from the registry for the data generator.
#include <vector>

#include "machines/machine_row.h"

// One entry per strip or sheet picture, from every machine in the registry (machines/machine_registry.h) that
// draws its strips from its own tables.
std::vector<StripArt> machineStripArt();

// One entry per paytable page that a machine in the registry derives from its own tables.
std::vector<PaytableArt> machinePaytableArt();
