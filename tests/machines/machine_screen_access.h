#pragma once
// The machine screen's insert-money popup picture, for a test that draws with its own.
#include <memory>

#include "engine/surface.h"
#include "machines/machine_screen.h"

struct MachineScreenTestAccess {
    static std::unique_ptr<Surface>& popupPicture(MachineScreen& s) { return s.moneyPopupPicture; }
};
