#include "machines/machine_art.h"

std::vector<StripArt> machineStripArt() {
    std::vector<StripArt> art;
    // Each machine appends the pictures of its strips and symbol sheets here, made from its own tables:
    //   for (const StripArt& a : DeriRidiScreen::stripArt()) art.push_back(a);
    return art;
}
