#include "machines/machine_art.h"

std::vector<StripArt> machineStripArt() {
    std::vector<StripArt> art;
    return art;
}
