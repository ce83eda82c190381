#pragma once
// A paytable page's rows, laid out from a machine's own pay tables into the `pays` area of its picture.
#include <vector>

#include "machines/machine_art.h"
#include "tools/datagen/manifest.h"

namespace datagen {

// The heading and one line per row as text areas filling the box: the first column takes what is left
// beside the pay columns; a row without pays spans the box. A table too long to read in one block is
// set in two side by side, each under the heading.
std::vector<Area> payRowAreas(const PaytableArt& page, Box box);

}  // namespace datagen
